// The atomic replace under attack and at its edges: which symbolic links it follows (a second
// user plants links, so those cases run as root only), the mode, owner and group a replaced
// file keeps, the temporary files of interrupted saves, and the copy of the previous file.
#include "platform/files/AtomicReplace.h"
#include "ByteStrings.h"
#include "ScratchFolder.h"

#include <QByteArray>
#include <filesystem>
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

TEST(AtomicReplace, AReplacedFileKeepsItsModeOwnerAndGroup) {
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
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.constData(), kOther, kOther + 1), 0);
        AtomicReplace(path, "newer\r\n");
        EXPECT_EQ(Lstat(path).st_uid, kOther);
        EXPECT_EQ(Lstat(path).st_gid, kOther + 1);
    }
}

TEST(AtomicReplace, RemovesOnlyItsOwnStaleTemporaryFiles) {
    ScratchFolder folder;
    folder.Write("PlayList.ypl", "old\r\n");
    const QByteArray ended = QByteArray::number(EndedPid());
    const QByteArray stale = "PlayList.ypl.tmp-" + ended + "-0";
    folder.Write(stale, "left by a killed save");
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

TEST(AtomicReplace, KeepingThePreviousFileCopiesItOnlyWhenTheBytesDiffer) {
    ScratchFolder folder;
    const QByteArray path = folder / "PlayList.ypl";
    const QByteArray backup = path + ".bak";

    AtomicReplaceKeepingPrevious(path, "first\r\n");
    EXPECT_FALSE(std::filesystem::exists(backup.constData())) << "nothing was there to keep";

    ASSERT_EQ(::chmod(path.constData(), 0600), 0);
    folder.Write("PlayList.ypl.bak", "an older copy");
    ASSERT_EQ(::chmod(backup.constData(), 0644), 0);
    AtomicReplaceKeepingPrevious(path, "second\r\n");
    EXPECT_EQ(ScratchFolder::Read(path), "second\r\n");
    EXPECT_EQ(ScratchFolder::Read(backup), "first\r\n");
    EXPECT_EQ(Lstat(backup).st_mode & 07777, 0600u) << "the copy has the kept file's mode";

    AtomicReplaceKeepingPrevious(path, "second\r\n");
    EXPECT_EQ(ScratchFolder::Read(backup), "first\r\n") << "the same bytes keep the old copy";

    // A copy that is the user's own link is written through.
    const QByteArray elsewhere = folder.Write("kept.ypl", "");
    std::filesystem::remove(backup.constData());
    ASSERT_EQ(::symlink("kept.ypl", backup.constData()), 0);
    AtomicReplaceKeepingPrevious(path, "third\r\n");
    EXPECT_EQ(ScratchFolder::Read(elsewhere), "second\r\n");
    EXPECT_EQ(Entries(folder),
              (std::set<std::string>{"PlayList.ypl", "PlayList.ypl.bak", "kept.ypl"}));
}

} // namespace
