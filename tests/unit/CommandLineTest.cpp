// The process's own arguments, and how the start-up load picks
// the file and its extension from the last argument.
#include "platform/shell/CommandLine.h"
#include "ByteStrings.h"
#include "ScratchFolder.h"
#include "platform/files/ExecutablePath.h"
#include "playlist/PathParts.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

// Starts the test program a second time with awkward arguments and compares what that child wrote
// to a scratch file with what it was given; tables of paths then exercise the cutting of targets,
// names and extensions. YARVIK_ARGS_OUT joins the two halves of the first check: it names the
// file, and without it the child's half skips itself.
extern char** environ;

namespace {
// When YARVIK_ARGS_OUT is set, this test writes the process's arguments to that file, each
// followed by a NUL byte; ProcessArgumentsAreExact runs the test program with it set.
TEST(CommandLine, WriteOwnArguments) {
    const char* out = std::getenv("YARVIK_ARGS_OUT");
    if (!out)
        GTEST_SKIP() << "only run as the child of ProcessArgumentsAreExact";
    QByteArray bytes;
    for (const QByteArray& arg : ProcessArguments())
        bytes += arg + '\0';
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the process exits.
    std::ofstream(out, std::ios::binary)
        .write(bytes.constData(), static_cast<std::streamsize>(bytes.size()));
}

TEST(CommandLine, ProcessArgumentsAreExact) {
    ScratchFolder folder;
    const QByteArray out = folder.Write("args", "");
    const QByteArray self = ExecutablePath();
    // argv borrows the bytes of these strings and of self, so both must outlive the spawn. The
    // filter flag is expected back with the rest, but the program path in argv[0] is not.
    const std::vector<QByteArray> args = {
        "--gtest_filter=CommandLine.WriteOwnArguments", "a b", "say \"hi\"", "", "\xff\x01", "x,y"};
    std::vector<char*> argv{const_cast<char*>(self.constData())};
    for (const QByteArray& arg : args)
        argv.push_back(const_cast<char*>(arg.constData()));
    argv.push_back(nullptr);
    ::setenv("YARVIK_ARGS_OUT", out.constData(), 1);
    posix_spawn_file_actions_t quiet;
    ::posix_spawn_file_actions_init(&quiet);
    ::posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned =
        ::posix_spawn(&child, self.constData(), &quiet, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&quiet);
    ::unsetenv("YARVIK_ARGS_OUT");
    // Checked only after the clean-up, because a failed ASSERT_EQ leaves the test at once and the
    // variable would stay set.
    ASSERT_EQ(spawned, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A skipped test exits with 0 as well, so only the comparison of the file shows that the child
    // wrote its arguments.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    QByteArray expected;
    for (const QByteArray& arg : args)
        expected += arg + '\0';
    EXPECT_EQ(AsString(ScratchFolder::Read(out)), AsString(expected));
}

TEST(CommandLine, LastArgumentTargetCutsAtTheLastCommaUnlessTheFileExists) {
    const auto nothingExists = [](const QByteArray&) { return false; };
    const struct {
        std::vector<QByteArray> args;
        std::string target;
    } cases[] = {
        {{}, ""},
        {{"C:\\Music\\song.mp3"}, "C:\\Music\\song.mp3"},
        {{"C:\\a,b\\song.mp3"}, "b\\song.mp3"},
        {{",/path/x.mp3"}, "/path/x.mp3"},
        {{"/opt/My Player/yarvikmp,/m/a.ypl"}, "/m/a.ypl"},
        {{"first.ypl", "-x", "/m/last.mp3"}, "/m/last.mp3"},
        {{"ends with comma,"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsString(LastArgumentTarget(c.args, nothingExists)), c.target);
}

TEST(CommandLine, ExistingFileWithCommaIsUsedWhole) {
    ScratchFolder folder;
    const QByteArray file = folder.Write("Best of 1990,1991.mp3", "");
    ::mkdir((folder / "dir,x").constData(), 0700);
    // The comma stays because the whole path names a file; the directory "dir,x" does not count as
    // one, so its path is cut to "x".
    EXPECT_EQ(AsString(LastArgumentTarget({"other", file})), AsString(file));
    EXPECT_EQ(AsString(LastArgumentTarget({folder / "dir,x"})), "x");
    EXPECT_EQ(AsString(LastArgumentTarget({folder / "gone,1.mp3"})), "1.mp3");
}

// Slash, backslash and a drive's colon all end the folder part. The extension runs from the name's
// last dot, dot included and case kept: "b.tar.gz" gives ".gz", while the dot in "/home/u/a.b/c"
// gives nothing.
TEST(CommandLine, FileNamePartAndExtension) {
    const struct {
        QByteArray path;
        std::string name;
        std::string extension;
    } cases[] = {
        {"C:\\Music\\song.mp3", "song.mp3", ".mp3"},
        {"C:\\Music\\MIX.YPL", "MIX.YPL", ".YPL"},
        {"b\\song.mp3", "song.mp3", ".mp3"},
        {"/home/u/a.b/c", "c", ""},
        {"a.b\\c", "c", ""},
        {"C:x.ypl", "x.ypl", ".ypl"},
        {"/m/b.tar.gz", "b.tar.gz", ".gz"},
        {".ypl", ".ypl", ".ypl"},
        {"/m/x.", "x.", "."},
        {"/m/dir/", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AsString(FileNamePart(c.path)), c.name) << AsString(c.path);
        EXPECT_EQ(AsString(ExtensionOf(c.path)), c.extension) << AsString(c.path);
    }
}
} // namespace
