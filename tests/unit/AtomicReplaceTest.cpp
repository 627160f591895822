// The atomic replace under attack and at its edges: which symbolic links it follows and which
// it writes through, what a second user may plant beside the list (links, folders, FIFOs,
// guessed temporary names, a file of that user's own: those cases play the second user as
// root only), the mode, owner and group a replaced file passes on, the temporary files of
// interrupted saves, and the backup of the previous file.
#include "platform/files/AtomicReplace.h"
#include "ByteStrings.h"
#include "ScratchFolder.h"

#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A user and group id that no file of the test's own has.
constexpr uid_t kOther = 65534;

#define REQUIRE_ROOT()                                                                             \
    if (::geteuid() != 0)                                                                          \
    GTEST_SKIP() << "a second user's files can be made only as root"

struct stat Lstat(const QByteArray& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.constData(), &info), 0) << path.constData();
    return info;
}

std::set<std::string> Entries(const ScratchFolder& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path().constData()))
        names.insert(entry.path().filename().string());
    return names;
}

// The pid of a process that has ended.
pid_t EndedPid() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(AtomicReplace, FollowsALinkOnlyWhereTheKernelsProtectedSymlinksRuleWould) {
    REQUIRE_ROOT();
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    } cases[] = {
        {"another user's link in a sticky world-writable folder", 01777, 0, kOther, false},
        {"another user's link in a group-writable folder", 0775, 0, kOther, false},
        {"another user's link in that user's own folder", 0755, kOther, kOther, false},
        {"the user's own link in a sticky world-writable folder", 01777, 0, 0, true},
        {"another user's link in a folder no one else can write", 0755, 0, kOther, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder victimHome;
        const QByteArray victim = victimHome.Write("notes.sh", "#!/bin/sh\necho mine\n");
        ScratchFolder shared;
        const QByteArray link = shared / "PlayList.ypl";
        ASSERT_EQ(::symlink(victim.constData(), link.constData()), 0);
        ASSERT_EQ(::lchown(link.constData(), c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(::chown(shared.Path().constData(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(shared.Path().constData(), c.folderMode), 0);

        AtomicReplace(link, "touch /tmp/x #\r\n");
        if (c.followed) {
            EXPECT_EQ(ScratchFolder::Read(victim), "touch /tmp/x #\r\n");
            EXPECT_TRUE(S_ISLNK(Lstat(link).st_mode));
        } else {
            EXPECT_EQ(ScratchFolder::Read(victim), "#!/bin/sh\necho mine\n");
            EXPECT_TRUE(S_ISREG(Lstat(link).st_mode)) << "the link itself is replaced";
            EXPECT_EQ(ScratchFolder::Read(link), "touch /tmp/x #\r\n");
        }
    }
}

TEST(AtomicReplace, AChainOfLinksStopsAtTheFirstThatMayNotBeFollowed) {
    REQUIRE_ROOT();
    ScratchFolder home;
    const QByteArray victim = home.Write("victim", "victim's own");
    ScratchFolder shared;
    ASSERT_EQ(::chmod(shared.Path().constData(), 01777), 0);
    const QByteArray planted = shared / "list.ypl";
    ASSERT_EQ(::symlink(victim.constData(), planted.constData()), 0);
    ASSERT_EQ(::lchown(planted.constData(), kOther, kOther), 0);
    const QByteArray own = home / "PlayList.ypl";
    ASSERT_EQ(::symlink(planted.constData(), own.constData()), 0);

    AtomicReplaceKeepingPrevious(own, "new rows\r\n");
    EXPECT_EQ(ScratchFolder::Read(victim), "victim's own");
    EXPECT_TRUE(S_ISLNK(Lstat(own).st_mode)) << "the user's own link is written through";
    EXPECT_TRUE(S_ISREG(Lstat(planted).st_mode));
    EXPECT_EQ(ScratchFolder::Read(planted), "new rows\r\n");
    EXPECT_FALSE(std::filesystem::exists((own + ".bak").constData()))
        << "the planted link's target is not copied";
}

TEST(AtomicReplace, AReplacedFileKeepsItsMode) {
    ScratchFolder folder;
    const QByteArray path = folder.Write("PlayList.ypl", "old\r\n");
    for (const mode_t mode : {0600, 0640, 0444}) {
        ASSERT_EQ(::chmod(path.constData(), mode), 0);
        AtomicReplace(path, "new\r\n");
        EXPECT_EQ(Lstat(path).st_mode & 07777, mode);
        EXPECT_EQ(ScratchFolder::Read(path), "new\r\n");
    }
    // An executable mode asked for adds the execute bits to a file that lacked them.
    const QByteArray script = folder.Write("script", "old");
    ASSERT_EQ(::chmod(script.constData(), 0600), 0);
    AtomicReplace(script, "#!/bin/sh\n", 0755);
    EXPECT_EQ(Lstat(script).st_mode & 0700, 0700u);
}

// Root saves where another user can write. The old file passes on its owner, group and mode
// only when root's own or the folder owner's; a file that another user planted in a shared
// folder gives nothing (the new list is root's, in the mode of a new file, and not kept as
// a backup), so the planter can neither read the list through the mode it chose nor replace it.
TEST(AtomicReplace, OnlyTheWritersOrTheFolderOwnersFilePassesOnOwnerGroupAndMode) {
    REQUIRE_ROOT();
    const mode_t umaskWas = ::umask(022);
    struct Case {
        const char* what;
        uid_t folderOwner;
        mode_t folderMode;
        uid_t fileOwner;
        bool passesOn;
    } cases[] = {
        {"root's own file", 0, 0755, 0, true},
        {"the file of the folder's owner", kOther, 0755, kOther, true},
        {"a file planted in a sticky shared folder", 0, 01777, kOther, false},
        {"a file planted in root's group-writable folder", 0, 0775, kOther, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const QByteArray path = folder.Write("PlayList.ypl", "old\r\n");
        ASSERT_EQ(::chown(path.constData(), c.fileOwner, c.fileOwner + 1), 0);
        ASSERT_EQ(::chmod(path.constData(), 0666), 0);
        ASSERT_EQ(::chown(folder.Path().constData(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(folder.Path().constData(), c.folderMode), 0);

        AtomicReplaceKeepingPrevious(path, "root's list\r\n");
        const struct stat info = Lstat(path);
        EXPECT_EQ(ScratchFolder::Read(path), "root's list\r\n");
        EXPECT_EQ(info.st_uid, c.passesOn ? c.fileOwner : 0);
        EXPECT_EQ(info.st_gid, c.passesOn ? c.fileOwner + 1 : 0);
        EXPECT_EQ(info.st_mode & 07777, c.passesOn ? 0666u : 0644u);
        EXPECT_EQ(std::filesystem::exists((path + ".bak").constData()), c.passesOn);
    }
    ::umask(umaskWas);
}

TEST(AtomicReplace, RemovesOnlyItsOwnStaleTemporaryFiles) {
    ScratchFolder folder;
    folder.Write("PlayList.ypl", "old\r\n");
    const QByteArray ended = QByteArray::number(EndedPid());
    const QByteArray stale = "PlayList.ypl.tmp-" + ended + "-0";
    folder.Write(stale, "left by a killed save");
    folder.Write("PlayList.ypl.bak.tmp-" + ended + "-9e3f", "a killed save's backup name");
    const std::set<std::string> kept = {
        "PlayList.ypl.tmp-1-0", // its process lives
        "PlayList.ypl.tmp-" + QByteArray::number(::getpid()).toStdString() + "-9", // ours
        "mix.ypl.tmp-" + ended.toStdString() + "-0",                               // another file's
        "PlayList.ypl.tmp-" + ended.toStdString() + "-x", // not of our making
    };
    for (const std::string& name : kept)
        folder.Write(QByteArray::fromStdString(name), "x");
    const QByteArray linkName = "PlayList.ypl.tmp-" + ended + "-1";
    ASSERT_EQ(::symlink("PlayList.ypl", (folder / linkName).constData()), 0);
    std::set<std::string> expected = kept;
    expected.insert(linkName.toStdString()); // not a regular file
    if (::geteuid() == 0) {
        const QByteArray others = "PlayList.ypl.tmp-" + ended + "-2";
        ASSERT_EQ(::chown(folder.Write(others, "theirs").constData(), kOther, kOther), 0);
        expected.insert(others.toStdString());
    }
    expected.insert("PlayList.ypl");

    AtomicReplace(folder / "PlayList.ypl", "new\r\n");
    EXPECT_EQ(Entries(folder), expected);
}

TEST(AtomicReplace, KeepingThePreviousFileRenamesItOnlyWhenTheBytesDiffer) {
    ScratchFolder folder;
    const QByteArray path = folder / "PlayList.ypl";
    const QByteArray backup = path + ".bak";

    AtomicReplaceKeepingPrevious(path, "first\r\n");
    EXPECT_FALSE(std::filesystem::exists(backup.constData())) << "nothing was there to keep";

    ASSERT_EQ(::chmod(path.constData(), 0600), 0);
    const ino_t first = Lstat(path).st_ino;
    folder.Write("PlayList.ypl.bak", "an older copy");
    AtomicReplaceKeepingPrevious(path, "second\r\n");
    EXPECT_EQ(ScratchFolder::Read(path), "second\r\n");
    EXPECT_EQ(ScratchFolder::Read(backup), "first\r\n");
    EXPECT_EQ(Lstat(backup).st_ino, first) << "the old file itself, not a copy";
    EXPECT_EQ(Lstat(backup).st_mode & 07777, 0600u);
    EXPECT_EQ(Lstat(backup).st_nlink, 1u);

    AtomicReplaceKeepingPrevious(path, "second\r\n");
    EXPECT_EQ(ScratchFolder::Read(backup), "first\r\n") << "the same bytes keep the old backup";

    // A link at the backup's name is replaced, not followed.
    const QByteArray elsewhere = folder.Write("kept.ypl", "kept");
    std::filesystem::remove(backup.constData());
    ASSERT_EQ(::symlink("kept.ypl", backup.constData()), 0);
    AtomicReplaceKeepingPrevious(path, "third\r\n");
    EXPECT_EQ(ScratchFolder::Read(elsewhere), "kept");
    EXPECT_TRUE(S_ISREG(Lstat(backup).st_mode));
    EXPECT_EQ(ScratchFolder::Read(backup), "second\r\n");
    EXPECT_EQ(Entries(folder),
              (std::set<std::string>{"PlayList.ypl", "PlayList.ypl.bak", "kept.ypl"}));

    // A backup that is already a second name of the list keeps it, and leaves no other name.
    std::filesystem::remove(backup.constData());
    ASSERT_EQ(::link(path.constData(), backup.constData()), 0);
    AtomicReplaceKeepingPrevious(path, "fourth\r\n");
    EXPECT_EQ(ScratchFolder::Read(backup), "third\r\n");
    EXPECT_EQ(Entries(folder),
              (std::set<std::string>{"PlayList.ypl", "PlayList.ypl.bak", "kept.ypl"}));
}

// However large the old list, keeping it writes nothing: a sparse file of 1 GiB stays sparse.
TEST(AtomicReplace, AHugeOldListIsKeptWithoutACopy) {
    ScratchFolder folder;
    const QByteArray path = folder.Write("PlayList.ypl", "");
    ASSERT_EQ(::truncate(path.constData(), off_t{1} << 30), 0);
    const ino_t old = Lstat(path).st_ino;
    AtomicReplaceKeepingPrevious(path, "new\r\n");
    EXPECT_EQ(ScratchFolder::Read(path), "new\r\n");
    const struct stat backup = Lstat(path + ".bak");
    EXPECT_EQ(backup.st_ino, old);
    EXPECT_EQ(backup.st_size, off_t{1} << 30);
    EXPECT_LT(backup.st_blocks, 64);
}

// The peer-user cases: as root, the writer is uid 2002 in a forked child, and what it meets was
// planted by uid 2003; as another user, the user plays both (so the cases that need a second
// user show less).
constexpr uid_t kWriter = 2002;
constexpr uid_t kPlanter = 2003;

// Gives path to the planter, when there is one.
void Plant(const QByteArray& path) {
    if (::geteuid() == 0) {
        ASSERT_EQ(::lchown(path.constData(), kPlanter, kPlanter), 0) << path.constData();
    }
}

// Runs body as the writer and returns its text: empty when everything it checked held.
std::string AsWriter(const std::function<std::string()>& body) {
    if (::geteuid() != 0)
        return body();
    int fds[2];
    if (::pipe(fds) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const bool became = ::setgroups(0, nullptr) == 0 &&
                            ::setresgid(kWriter, kWriter, kWriter) == 0 &&
                            ::setresuid(kWriter, kWriter, kWriter) == 0;
        std::string text = "could not become the writer";
        try {
            if (became)
                text = body();
        } catch (const std::exception& error) {
            text = std::string("thrown: ") + error.what();
        }
        const bool sent =
            ::write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        text += " (the writer's process ended with status " + std::to_string(status) + ")";
    return text;
}

// What step writes on stderr; an exception it throws is told as its text.
std::string StderrOf(const std::function<void()>& step) {
    std::FILE* file = std::tmpfile();
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(file), STDERR_FILENO);
    std::string text;
    try {
        step();
    } catch (const std::exception& error) {
        text = std::string("thrown: ") + error.what() + "\n";
    }
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

// A folder that everyone may write, sticky as /tmp is.
struct SharedFolder {
    SharedFolder() { EXPECT_EQ(::chmod(folder.Path().constData(), 01777), 0); }
    ScratchFolder folder;
};

// Whatever stands at the backup's name, and temporary names guessed ahead, never stop Close's
// save: the list is written, and a backup that cannot be made costs one line on stderr.
TEST(AtomicReplace, EntriesPlantedBesideTheListNeverStopTheSave) {
    enum class Planted { Folder, Fifo, LinkToTheWritersFile, GuessedTemporaryNames };
    const struct {
        const char* what;
        Planted planted;
    } cases[] = {
        {"a folder at the backup's name", Planted::Folder},
        {"a FIFO at the backup's name", Planted::Fifo},
        {"a link at the backup's name to a file of the writer's", Planted::LinkToTheWritersFile},
        {"200 temporary names of the list and of its backup", Planted::GuessedTemporaryNames},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SharedFolder shared;
        const QByteArray path = shared.folder / "PlayList.ypl";
        const QByteArray backup = path + ".bak";
        const QByteArray victim = shared.folder / "victim";
        if (c.planted == Planted::Folder) {
            ASSERT_EQ(::mkdir(backup.constData(), 0755), 0);
            Plant(backup);
        } else if (c.planted == Planted::Fifo) {
            ASSERT_EQ(::mkfifo(backup.constData(), 0666), 0);
            Plant(backup);
        } else if (c.planted == Planted::LinkToTheWritersFile) {
            ASSERT_EQ(::symlink(victim.constData(), backup.constData()), 0);
            Plant(backup);
        }
        const std::string failures = AsWriter([&]() -> std::string {
            std::string failed;
            const auto check = [&](bool held, const char* what) {
                if (!held)
                    failed += std::string(what) + "; ";
            };
            const QByteArray writersFile = "the writer's own\n";
            std::ofstream(victim.constData()) << writersFile.constData();
            std::ofstream(path.constData(), std::ios::binary) << "old\r\n";
            if (c.planted == Planted::GuessedTemporaryNames) {
                const QByteArray pid = QByteArray::number(::getpid());
                for (int n = 0; n < 200; ++n) {
                    for (const QByteArray& name : {path, backup})
                        std::ofstream(
                            (name + ".tmp-" + pid + "-" + QByteArray::number(n)).constData());
                }
            }
            const std::string err =
                StderrOf([&] { AtomicReplaceKeepingPrevious(path, "new\r\n"); });
            check(ScratchFolder::Read(path) == "new\r\n", "the list was not saved");
            check(std::count(err.begin(), err.end(), '\n') <= 1, "more than one line on stderr");
            check(err.empty() || err.find("yarvikmp: cannot keep the previous list as \"" +
                                          backup.toStdString() + "\": ") == 0,
                  "stderr names something else");
            check(ScratchFolder::Read(victim) == writersFile, "the link's target was written");
            struct stat info {};
            const bool kept = ::lstat(backup.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
                              ScratchFolder::Read(backup) == "old\r\n";
            check(kept == err.empty(), "the backup was neither made nor told of");
            for (const auto& entry :
                 std::filesystem::directory_iterator(shared.folder.Path().constData())) {
                const std::string name = entry.path().filename().string();
                check(name.find(".tmp-") == std::string::npos ||
                          c.planted == Planted::GuessedTemporaryNames,
                      "a temporary file was left behind");
            }
            return failed.empty() ? std::string() : failed + "stderr: " + err;
        });
        EXPECT_EQ(failures, "");
    }
}

// A followed link to something that is no regular file is written through and stays what it
// is: a device such as /dev/null (the writer's own link to it, so that it is not followed as
// root even on a tree that would replace it) and a FIFO with a reader.
TEST(AtomicReplace, AFollowedLinkToANonFileIsWrittenInPlace) {
    SharedFolder shared;
    const QByteArray toNull = shared.folder / "PlayList.ypl";
    const std::string nullFailures = AsWriter([&]() -> std::string {
        if (::symlink("/dev/null", toNull.constData()) != 0)
            return "no link";
        const std::string err = StderrOf([&] {
            AtomicReplaceKeepingPrevious(toNull, "rows\r\n");
            AtomicReplace(toNull, "rows\r\n");
        });
        struct stat info {};
        if (::lstat("/dev/null", &info) != 0 || !S_ISCHR(info.st_mode))
            return "/dev/null is no device now";
        return err;
    });
    EXPECT_EQ(nullFailures, "");
    EXPECT_TRUE(S_ISLNK(Lstat(toNull).st_mode));

    ScratchFolder folder;
    const QByteArray fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const QByteArray link = folder / "PlayList.ypl";
    ASSERT_EQ(::symlink("fifo", link.constData()), 0);
    AtomicReplaceKeepingPrevious(link, "rows\r\n");
    char got[16] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 6);
    EXPECT_STREQ(got, "rows\r\n");
    ::close(reader);
    EXPECT_TRUE(S_ISFIFO(Lstat(fifo).st_mode));
    EXPECT_TRUE(S_ISLNK(Lstat(link).st_mode));
    EXPECT_EQ(Entries(folder), (std::set<std::string>{"fifo", "PlayList.ypl"}));
}

// The writer may write a folder of another user's whose list belongs to that user: the new
// list cannot be given to its owner, so it is the writer's own, and stderr says so.
TEST(AtomicReplace, AListThatCannotKeepItsOwnerIsTheWritersAndStderrSaysSo) {
    REQUIRE_ROOT();
    ScratchFolder folder;
    const QByteArray path = folder.Write("PlayList.ypl", "old\r\n");
    ASSERT_EQ(::chown(path.constData(), kPlanter, kPlanter), 0);
    ASSERT_EQ(::chmod(path.constData(), 0640), 0);
    ASSERT_EQ(::chown(folder.Path().constData(), kPlanter, kPlanter), 0);
    ASSERT_EQ(::chmod(folder.Path().constData(), 0777), 0);
    const std::string err =
        AsWriter([&] { return StderrOf([&] { AtomicReplace(path, "new\r\n"); }); });
    EXPECT_EQ(err, "yarvikmp: cannot keep the owner of \"" + path.toStdString() +
                       "\": operation not permitted; the new file is the writer's own\n");
    EXPECT_EQ(ScratchFolder::Read(path), "new\r\n");
    EXPECT_EQ(Lstat(path).st_uid, kWriter);
    EXPECT_EQ(Lstat(path).st_mode & 07777, 0640u);
}

} // namespace
