// The shell registration: the keys and values it writes, its failures, and the freedesktop
// files that the desktop backend makes of them under a scratch data and config home.
#include "app/ShellRegistration.h"
#include "ByteStrings.h"
#include "ScratchFolder.h"
#include "platform/Errors.h"
#include "platform/shell/DesktopRegistryRoot.h"
#include "platform/shell/MemoryRegistryRoot.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {
// The space in this path matters: a desktop entry must put it in quotes on its Exec line, while a
// path such as /usr/local/bin/yarvikmp is written bare. The registry commands carry it unquoted.
const QByteArray kExe = "/opt/My Player/yarvikmp";

// Turns the exception into its message, so a test can tell which step of the registration failed.
// A normal return gives "no error"; an exception of another type passes through and fails the
// test.
std::string RegistrationError(IRegistryRoot& root) {
    try {
        RegisterFileTypes(root, kExe);
    } catch (const ERegistryException& error) {
        return error.what();
    }
    return "no error";
}

TEST(ShellRegistration, WritesTheKeysAndValues) {
    MemoryRegistryRoot root;
    // The extension already belongs to another program. The table below expects yplfile here, so
    // registering must replace an existing value and not keep it.
    root.CreateKey(".ypl");
    root.SetValue(".ypl", "", "otherfile");
    RegisterFileTypes(root, kExe);

    // A null value means that the key exists but holds no values, as the parents of deeper keys
    // do; otherwise the text is the key's one default value. The rows stand in the byte order that
    // Keys() returns: '*' sorts before '.', and the backslash before '_', which puts yplfile_qox
    // last.
    const std::vector<std::pair<std::string, const char*>> expected = {
        {"*", nullptr},
        {"*\\shell", nullptr},
        {"*\\shell\\rootexplore", "&Play file in YarvikMP"},
        {"*\\shell\\rootexplore\\command", "/opt/My Player/yarvikmp,\"%1\""},
        {".ypl", "yplfile"},
        {"yplfile", nullptr},
        {"yplfile\\defaulticon", "/opt/My Player/yarvikmp,0"},
        {"yplfile\\shell", nullptr},
        {"yplfile\\shell\\open", nullptr},
        {"yplfile\\shell\\open\\command", "/opt/My Player/yarvikmp,\"%1\""},
        {"yplfile_qox", nullptr},
    };
    std::vector<std::string> keys;
    for (const auto& [key, value] : expected) {
        keys.push_back(key);
        const QByteArray path = QByteArray::fromStdString(key);
        // The count catches an extra named value, which reading only the default value would not
        // show.
        EXPECT_EQ(root.ValueCount(path), value ? 1u : 0u) << key;
        if (value) {
            EXPECT_EQ(AsString(root.Value(path, "").value_or("(none)")), value) << key;
        }
    }
    // The loop looks up expected keys only, so the full list is compared as well to catch a key
    // that should not be there.
    EXPECT_EQ(AsStrings(root.Keys()), keys);
}

TEST(ShellRegistration, AnUnknownExecutablePathWritesNothingAndKeepsTheRegistration) {
    MemoryRegistryRoot root;
    RegisterFileTypes(root, kExe);
    const auto keys = root.Keys();
    // An empty path must end the registration before its first write, leaving the earlier one in
    // force.
    RegisterFileTypes(root, "");
    EXPECT_EQ(root.Keys(), keys);
    // Overwriting a value does not change the list of keys, so the command itself is compared too.
    EXPECT_EQ(AsString(root.Value("yplfile\\shell\\open\\command", "").value_or("(none)")),
              "/opt/My Player/yarvikmp,\"%1\"");

    MemoryRegistryRoot empty;
    RegisterFileTypes(empty, "");
    EXPECT_TRUE(empty.Keys().empty());
}

// The message names .ypl, which pins it as the first key created, and the empty key list shows
// that the exception ended the registration there.
TEST(ShellRegistration, UnwritableRootFailsAtTheFirstKey) {
    MemoryRegistryRoot root;
    root.SetWritable(false);
    EXPECT_EQ(RegistrationError(root), "Failed to create key .ypl");
    EXPECT_TRUE(root.Keys().empty());
}

// A root on which creating one key fails.
class RefusingRoot : public MemoryRegistryRoot {
  public:
    explicit RefusingRoot(QByteArray refused) : refused_(std::move(refused)) {}
    // Only the exact path is refused, and before the base class sees it, so the base class does
    // not create the missing parents of a refused key either.
    bool CreateKey(const QByteArray& path) override {
        return path != refused_ && MemoryRegistryRoot::CreateKey(path);
    }

  private:
    QByteArray refused_;
};

TEST(ShellRegistration, FailedOpenMakesTheNextWriteFail) {
    RefusingRoot iconRefused("yplfile\\defaulticon");
    // The refused key is not reported when it is opened. The failure surfaces at the write that
    // follows, so the message names the empty value name and not defaulticon.
    EXPECT_EQ(RegistrationError(iconRefused), "Failed to set data for ''");
    // The .ypl and yplfile_qox keys come before the icon and stay after the failure. Plain yplfile
    // is absent, because it would only have come into being as the parent of the refused key.
    EXPECT_EQ(AsStrings(iconRefused.Keys()), (std::vector<std::string>{".ypl", "yplfile_qox"}));

    RefusingRoot verbRefused("*\\shell\\rootexplore");
    // Here the creation itself is reported, with the last part of the path and not the whole of
    // it.
    EXPECT_EQ(RegistrationError(verbRefused), "Failed to create key rootexplore");
    EXPECT_FALSE(verbRefused.KeyExists("*\\shell\\rootexplore"));
    // The playlist type is complete before the entry for all files is begun, and a later failure
    // does not undo it.
    EXPECT_TRUE(verbRefused.KeyExists("yplfile\\shell\\open\\command"));
}

// A data and config home of their own, with a counter of MIME database updates.
class ShellRegistrationDesktop : public testing::Test {
  protected:
    QByteArray Data(const QByteArray& name) const { return folder_ / "data/" + name; }
    QByteArray Config(const QByteArray& name) const { return folder_ / "config/" + name; }

    void Register(const QByteArray& exe = kExe) {
        // Each call builds a new root, as a new start of the program would, so whatever a second
        // registration skips has to be decided from the files on disk. The callback only records
        // the folder; the MIME database itself is not built here.
        DesktopRegistryRoot root(folder_ / "data", folder_ / "config",
                                 [this](const QByteArray& mime) { updates_.push_back(mime); });
        RegisterFileTypes(root, exe);
    }

    static timespec ModTime(const QByteArray& path) {
        // Zeroed first, so that a failed stat reads as time zero and not as leftover memory.
        struct stat info {};
        ::stat(path.constData(), &info);
        return info.st_mtim;
    }

    static bool Executable(const QByteArray& path) { return ::access(path.constData(), X_OK) == 0; }

    ScratchFolder folder_;
    // One entry for each requested update, added up over all calls of Register within a test.
    std::vector<QByteArray> updates_;
};

// The tests pick files by index, so the order is fixed: 0 the MIME package, 1 the application
// entry, 2 and 3 the service menus, 4 the script, 5 the applications index and 6 one icon. The
// mimeapps.list file is checked apart, as it lies under the config home.
const QByteArray kFiles[] = {
    "mime/packages/yarvikmp-ypl.xml",         "applications/yarvikmp.desktop",
    "kio/servicemenus/yarvikmp-play.desktop", "kservices5/ServiceMenus/yarvikmp-play.desktop",
    "nautilus/scripts/Play file in YarvikMP", "applications/mimeinfo.cache",
    "icons/hicolor/48x48/apps/yarvikmp.png"};
// The types of the packaged entry, which the user's entry carries.
const char kEntryTypes[] = "audio/x-wav;audio/mpeg;video/x-msvideo;video/mpeg;audio/midi;"
                           "audio/x-ms-wma;application/x-yarvikmp-playlist;";

TEST_F(ShellRegistrationDesktop, WritesTheFreedesktopFiles) {
    Register();
    for (const QByteArray& name : kFiles)
        EXPECT_FALSE(ScratchFolder::Read(Data(name)).isEmpty()) << AsString(name);
    // One update is expected, and for the mime folder itself, not for the packages folder inside
    // it.
    EXPECT_EQ(updates_, std::vector<QByteArray>{folder_ / "data/mime"});

    const QByteArray package = ScratchFolder::Read(Data(kFiles[0]));
    EXPECT_TRUE(package.contains("<mime-type type=\"application/x-yarvikmp-playlist\">"));
    EXPECT_TRUE(package.contains("<glob pattern=\"*.ypl\" case-sensitive=\"true\"/>"));

    const QByteArray entry = ScratchFolder::Read(Data(kFiles[1]));
    // The newlines at both ends pin the whole line, so anything added before or after the command
    // would fail the check.
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/My Player/yarvikmp\" %f\n"));
    EXPECT_TRUE(entry.contains(QByteArray("\nMimeType=") + kEntryTypes + '\n'));
    EXPECT_TRUE(entry.contains("\nIcon=yarvikmp\n"));
    EXPECT_TRUE(entry.contains("\nName=YarvikMP\n"));
    // The index turns the entry round: one line for each type, sorted by type, with the entries
    // that handle it. The seven types of kEntryTypes give seven lines, and audio/x-wav, first in
    // the entry, comes fifth here.
    EXPECT_EQ(AsString(ScratchFolder::Read(Data(kFiles[5]))),
              "[MIME Cache]\napplication/x-yarvikmp-playlist=yarvikmp.desktop;\n"
              "audio/midi=yarvikmp.desktop;\naudio/mpeg=yarvikmp.desktop;\n"
              "audio/x-ms-wma=yarvikmp.desktop;\naudio/x-wav=yarvikmp.desktop;\n"
              "video/mpeg=yarvikmp.desktop;\nvideo/x-msvideo=yarvikmp.desktop;\n");
    // The icon that the entry names, at the sizes that the package installs.
    for (const char* size : {"16", "32", "48", "128"}) {
        // A missing or unreadable file gives a null image of width 0, so the size checks below
        // also prove that the icon exists.
        const QImage icon(QString::fromUtf8(
            Data(QByteArray("icons/hicolor/") + size + 'x' + size + "/apps/yarvikmp.png")));
        EXPECT_EQ(icon.width(), QByteArray(size).toInt()) << size;
        EXPECT_EQ(icon.height(), QByteArray(size).toInt()) << size;
    }

    // Both menus must say the same, since newer and older KDE versions look in different folders.
    for (const QByteArray& menu : {kFiles[2], kFiles[3]}) {
        const QByteArray text = ScratchFolder::Read(Data(menu));
        EXPECT_TRUE(text.contains("\nMimeType=all/allfiles;\n")) << AsString(menu);
        EXPECT_TRUE(text.contains("\nName=Play file in YarvikMP\n")) << AsString(menu);
        EXPECT_TRUE(text.contains("\nExec=\"/opt/My Player/yarvikmp\" %f\n")) << AsString(menu);
        // KDE wants the executable bit on a service menu in the user's own folder before it runs
        // the command.
        EXPECT_TRUE(Executable(Data(menu))) << AsString(menu);
    }
    // Nautilus offers only executable files from its scripts folder.
    EXPECT_TRUE(Executable(Data(kFiles[4])));
    EXPECT_EQ(AsString(ScratchFolder::Read(Config("mimeapps.list"))),
              "[Default Applications]\napplication/x-yarvikmp-playlist=yarvikmp.desktop\n");
}

TEST_F(ShellRegistrationDesktop, AnUnknownExecutablePathLeavesAGoodRegistrationAsItIs) {
    Register();
    std::vector<QByteArray> before;
    for (const QByteArray& name : kFiles)
        before.push_back(ScratchFolder::Read(Data(name)));
    // The list of defaults is not among kFiles, so it is kept separately.
    const QByteArray listBefore = ScratchFolder::Read(Config("mimeapps.list"));
    Register("");
    for (size_t i = 0; i < std::size(kFiles); ++i)
        EXPECT_EQ(AsString(ScratchFolder::Read(Data(kFiles[i]))), AsString(before[i]))
            << AsString(kFiles[i]);
    EXPECT_EQ(AsString(ScratchFolder::Read(Config("mimeapps.list"))), AsString(listBefore));
    // The single update comes from the first registration; the second, with no path, must not add
    // one.
    EXPECT_EQ(updates_.size(), 1u);
}

TEST_F(ShellRegistrationDesktop, UnchangedFilesAreLeftAlone) {
    ::mkdir((folder_ / "config").constData(), 0700);
    // The user's own choices, in two groups. The new default has to go at the end of the first
    // group, not at the end of the file, where it would count as an added association.
    folder_.Write("config/mimeapps.list",
                  "[Default Applications]\ntext/plain=ed.desktop\n[Added Associations]\n"
                  "audio/mpeg=other.desktop;\n");
    Register();
    std::vector<timespec> before;
    for (const QByteArray& name : kFiles)
        before.push_back(ModTime(Data(name)));
    const timespec listBefore = ModTime(Config("mimeapps.list"));
    // File times advance in coarse steps. Without the pause a rewritten file could get the same
    // time as before, and the comparison below would not notice the write.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));

    Register();
    for (size_t i = 0; i < std::size(kFiles); ++i) {
        // Both halves of the time are compared, as a rewrite in a later second could by chance
        // have the same nanoseconds.
        EXPECT_EQ(ModTime(Data(kFiles[i])).tv_nsec, before[i].tv_nsec) << AsString(kFiles[i]);
        EXPECT_EQ(ModTime(Data(kFiles[i])).tv_sec, before[i].tv_sec) << AsString(kFiles[i]);
    }
    EXPECT_EQ(ModTime(Config("mimeapps.list")).tv_nsec, listBefore.tv_nsec);
    EXPECT_EQ(updates_.size(), 1u) << "the unchanged MIME package needs no update";
    EXPECT_EQ(AsString(ScratchFolder::Read(Config("mimeapps.list"))),
              "[Default Applications]\ntext/plain=ed.desktop\n"
              "application/x-yarvikmp-playlist=yarvikmp.desktop\n[Added Associations]\n"
              "audio/mpeg=other.desktop;\n");

    // Started from elsewhere: the files that name the executable change, the package not.
    Register("/usr/local/bin/yarvikmp");
    // This path has nothing to quote, so the Exec line has no quotation marks.
    EXPECT_TRUE(ScratchFolder::Read(Data(kFiles[1])).contains("Exec=/usr/local/bin/yarvikmp %f"));
    EXPECT_EQ(updates_.size(), 1u);

    // A changed package is rewritten and the database updated once more.
    folder_.Write("data/mime/packages/yarvikmp-ypl.xml", "stale");
    // The package exists but its text differs, so this shows that the contents are compared and
    // not just the file's presence. The count of two includes the update from the first
    // registration.
    Register();
    EXPECT_EQ(updates_.size(), 2u);
}

// The applications folder's index lists every entry in it, the user's others too; it is
// rebuilt when the player's entry changes or when it is missing, and an index that another tool
// keeps is otherwise left as it is.
TEST_F(ShellRegistrationDesktop, TheApplicationsIndexFollowsThePlayersEntry) {
    ::mkdir((folder_ / "data").constData(), 0700);
    ::mkdir((folder_ / "data/applications").constData(), 0700);
    // This entry shares audio/mpeg with the player and has text/plain to itself, so the index must
    // show one joined line and one line of its own.
    folder_.Write("data/applications/other.desktop",
                  "[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\n"
                  "MimeType=audio/mpeg;text/plain;\n");
    const QByteArray cache = Data("applications/mimeinfo.cache");
    Register();
    const QByteArray index = ScratchFolder::Read(cache);
    EXPECT_TRUE(index.contains("\naudio/mpeg=other.desktop;yarvikmp.desktop;\n"))
        << AsString(index);
    EXPECT_TRUE(index.contains("\ntext/plain=other.desktop;\n")) << AsString(index);

    // No entry in the folder is called kept.desktop, so a rebuild would drop this line and be
    // noticed.
    folder_.Write("data/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=kept.desktop;\n");
    Register();
    EXPECT_EQ(AsString(ScratchFolder::Read(cache)), "[MIME Cache]\ntext/plain=kept.desktop;\n")
        << "an unchanged entry leaves the index alone";

    // Only the Exec line changes and the types do not, so the rebuilt index must equal the first
    // one.
    Register("/usr/local/bin/yarvikmp");
    EXPECT_EQ(AsString(ScratchFolder::Read(cache)), AsString(index)) << "a changed entry";

    ::unlink(cache.constData());
    // The path is the same as in the call before, so the entry is unchanged and only the missing
    // index can cause the rebuild.
    Register("/usr/local/bin/yarvikmp");
    EXPECT_EQ(AsString(ScratchFolder::Read(cache)), AsString(index)) << "a missing index";
}

TEST_F(ShellRegistrationDesktop, DataHomeThatCannotBeWrittenFailsAtTheFirstKey) {
    // A plain file in the folder's place stops the creation of anything below it even for root,
    // which permission bits would not.
    folder_.Write("data", "a file where the data home should be");
    try {
        Register();
        FAIL() << "no error";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Failed to create key .ypl");
    }
    EXPECT_TRUE(updates_.empty());
}

TEST_F(ShellRegistrationDesktop, ConfigHomeThatCannotBeWrittenFailsTheWrite) {
    // The keys under the data home can be created, so the failure appears only when a value is
    // set, and the message differs from that of the test above.
    folder_.Write("config", "a file");
    try {
        Register();
        FAIL() << "no error";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for ''");
    }
}

// Runs program with args and the scratch homes; returns its standard output.
QByteArray RunTool(const ScratchFolder& folder, const QString& program, const QStringList& args) {
    QProcess process;
    // The rest of the environment is kept, so that PATH still finds the tools and they still see
    // the system's shared MIME data.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", QString::fromUtf8(folder / "data"));
    env.insert("XDG_CONFIG_HOME", QString::fromUtf8(folder / "config"));
    // With this desktop name xdg-mime takes its generic route, which reads the files, and does not
    // ask the tools of the desktop that runs the tests.
    env.insert("XDG_CURRENT_DESKTOP", "X-Generic");
    // Drops the inherited address of the running session's bus, whose services work with the real
    // homes and not the scratch ones.
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    process.setProcessEnvironment(env);
    process.start(program, args);
    // A failed start or a timeout is not reported here; the caller sees it as missing output.
    process.waitForFinished(30000);
    return process.readAllStandardOutput();
}

// The tools are optional on a test machine, so the tests skip the checks that need one that PATH
// does not hold.
bool Installed(const char* tool) {
    return !QStandardPaths::findExecutable(tool).isEmpty();
}

// A stand-in player that records its arguments, NUL-separated, in a folder whose name needs
// every kind of quoting. No '%': GLib cannot start a program whose path holds one, however
// the Exec line writes it.
QByteArray MakeRecordingPlayer(const ScratchFolder& folder) {
    // A shell would expand $HOME if it were left open to it. The name ends in one backslash, right
    // before the slash of the path, so quoting that loses it leads to another folder.
    const QByteArray dir = "My 'Player' \"x\" $HOME \\";
    ::mkdir((folder / dir).constData(), 0755);
    // The arguments go to a temporary file first and are then renamed, so a reader that sees the
    // .args file finds it complete. $0 is the script's own path, which puts the record beside the
    // player.
    const QByteArray player = folder.Write(
        dir + "/yarvikmp",
        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$0.args.tmp\"\n"
        "mv \"$0.args.tmp\" \"$0.args\"\n");
    ::chmod(player.constData(), 0755);
    return player;
}

// The player may still be running when its launcher has returned, so this polls for up to 100
// times 50 ms, five seconds. The file's existence is enough to wait for, because the player
// renames it into place.
QByteArray WaitForArgs(const QByteArray& player) {
    for (int i = 0; i < 100 && ::access((player + ".args").constData(), F_OK) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return ScratchFolder::Read(player + ".args");
}

TEST_F(ShellRegistrationDesktop, ExecAndScriptHandOverAnAwkwardFileName) {
    const QByteArray player = MakeRecordingPlayer(folder_);
    // The file stays empty, as the recording player never opens it; only its name matters.
    const QByteArray song = folder_.Write("a \"b\" $c.mp3", "");
    Register(player);

    QProcess script;
    // The script gets a bare file name relative to the working directory, as Nautilus passes it,
    // yet the player must receive the full path.
    script.setWorkingDirectory(QString::fromUtf8(folder_.Path()));
    script.start(QString::fromUtf8(Data(kFiles[4])), {"a \"b\" $c.mp3"});
    ASSERT_TRUE(script.waitForFinished(10000));
    // One name and one NUL: a name split at its spaces would leave several shorter arguments.
    EXPECT_EQ(AsString(WaitForArgs(player)), AsString(song + '\0'));
    ::unlink((player + ".args").constData());

    if (!Installed("gio"))
        GTEST_SKIP() << "gio is not installed";
    RunTool(folder_, "gio",
            {"launch", QString::fromUtf8(Data(kFiles[1])), QString::fromUtf8(song)});
    // The record of the script's run was deleted above, so this one can only come from the launch
    // through the entry.
    EXPECT_EQ(AsString(WaitForArgs(player)), AsString(song + '\0'));
}

TEST_F(ShellRegistrationDesktop, FilesPassTheValidatorAndTheDesktopFindsThePlayer) {
    Register();
    // A missing validator skips just this check, while the tools below are needed by all that
    // follows.
    if (Installed("desktop-file-validate")) {
        QProcess validate;
        // Merged, so that the failure message below holds what the validator writes to either
        // stream.
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start("desktop-file-validate", {QString::fromUtf8(Data(kFiles[1]))});
        validate.waitForFinished(10000);
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
    }
    if (!Installed("update-mime-database") || !Installed("xdg-mime") || !Installed("gio"))
        GTEST_SKIP() << "update-mime-database, xdg-mime or gio is not installed";
    // Registering only recorded the request for an update, so the real database has to be built
    // here before a type can be looked up.
    RunTool(folder_, "update-mime-database", {QString::fromUtf8(folder_ / "data/mime")});
    EXPECT_EQ(RunTool(folder_, "xdg-mime", {"query", "default", "application/x-yarvikmp-playlist"})
                  .trimmed(),
              "yarvikmp.desktop");
    // The text would pass for plain text; it is the .ypl name that must lead to the playlist type.
    const QByteArray playlist = folder_.Write("mix.ypl", "/m/a.mp3\r\n");
    EXPECT_TRUE(RunTool(folder_, "gio",
                        {"info", "-a", "standard::content-type", QString::fromUtf8(playlist)})
                    .contains("application/x-yarvikmp-playlist"));
}
} // namespace
