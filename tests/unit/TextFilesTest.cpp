// The two playlist readers, the atomic writer and the playlist bytes, on real files.
#include "ByteStrings.h"
#include "ScratchFolder.h"
#include "platform/Errors.h"
#include "platform/files/AtomicReplace.h"
#include "platform/files/ExecutablePath.h"
#include "platform/files/LineReader.h"
#include "platform/files/PlaylistBytes.h"
#include "platform/files/WholeFileReader.h"

#include <QFileInfo>
#include <cctype>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using Lines = std::vector<std::string>;

// The playlist file of rows.
QByteArray BytesOf(const std::vector<QByteArray>& rows) {
    // PlaylistBytes takes a row count and a callback that returns the row at an index, so rows is
    // only borrowed for the length of this call.
    return PlaylistBytes(static_cast<qsizetype>(rows.size()),
                         [&rows](qsizetype i) { return rows[static_cast<size_t>(i)]; });
}

// Asks Eof before each ReadLine, so an empty file gives no lines at all. An error from the reader
// passes through to the caller, and the lines read so far are lost with it.
std::vector<QByteArray> ReadAllLines(const QByteArray& path) {
    LineReader reader(path);
    std::vector<QByteArray> lines;
    while (!reader.Eof())
        lines.push_back(reader.ReadLine());
    return lines;
}

// The error text that action on path raises.
template <typename Action> std::string ErrorText(Action action) {
    // Only EInOutError is turned into text; another exception type goes on to Google Test. When
    // nothing is thrown, the result "no error" makes the caller's comparison fail with a readable
    // text.
    try {
        action();
    } catch (const EInOutError& error) {
        return error.what();
    }
    return "no error";
}

// One input with two expected results, because the readers differ on purpose at a lone CR, a NUL
// and a Ctrl-Z.
struct ReaderCase {
    const char* name;
    QByteArray bytes;
    Lines wholeFile;
    Lines lineReader;
};

// Takes the size from the caller, since building a QByteArray from the pointer alone would stop at
// the first NUL.
QByteArray Bytes(const char* text, size_t size) {
    return QByteArray(text, static_cast<qsizetype>(size));
}
// Works on string literals only: sizeof counts the inner NULs, and the 1 taken off is the closing
// NUL. "ab\0cd\nef" gives 8 bytes, where strlen would give 2.
#define BYTES(literal) Bytes(literal, sizeof(literal) - 1)

// A lone CR ends a line for the whole-file reader but is dropped by the line reader, so "a\rb\r"
// gives a and b in one and ab in the other. Literals are split after \x1a where a hex digit such
// as c follows, because the escape would otherwise swallow that digit too.
const ReaderCase kReaderCases[] = {
    {"empty file", "", {}, {}},
    {"CR LF", "a\r\nb\r\n", {"a", "b"}, {"a", "b"}},
    {"LF alone, no final end", "a\nb", {"a", "b"}, {"a", "b"}},
    {"CR alone", "a\rb\r", {"a", "b"}, {"ab"}},
    {"CR CR LF", "a\r\r\nb", {"a", "", "b"}, {"a", "b"}},
    {"only CR LF", "\r\n", {""}, {""}},
    {"only CR", "\r", {""}, {""}},
    {"empty lines kept", "a\n\nb\n\n", {"a", "", "b", ""}, {"a", "", "b", ""}},
    {"blanks kept", " a \t\r\n\t", {" a \t", "\t"}, {" a \t", "\t"}},
    // The whole-file text ends at a NUL; the line reader keeps a line's text before its NUL.
    {"NUL ends the whole-file text", BYTES("ab\0cd\nef"), {"ab"}, {"ab", "ef"}},
    {"NUL after CR", BYTES("a\r\0b"), {"a"}, {"a"}},
    {"NUL first in a line", BYTES("\0x\r\nb\r\n"), {}, {"", "b"}},
    {"NUL before a Ctrl-Z",
     BYTES("a\0b\x1a"
           "c\r\nd"),
     {"a"},
     {"a"}},
    {"Ctrl-Z ends the line reader's text",
     "ab\x1a"
     "cd\nef",
     {"ab\x1a"
      "cd",
      "ef"},
     {"ab"}},
    {"Ctrl-Z first", "\x1a\n", {"\x1a"}, {}},
    {"Ctrl-Z after a line end", "a\r\n\x1a", {"a", "\x1a"}, {"a"}},
    {"bytes that are not UTF-8",
     "\xff\xfe\x80 x\r\n\xc3",
     {"\xff\xfe\x80 x", "\xc3"},
     {"\xff\xfe\x80 x", "\xc3"}},
};

class ReaderTable : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTable, BothReadersFollowTheirLineRules) {
    const ReaderCase& c = GetParam();
    ScratchFolder folder;
    const QByteArray path = folder.Write("mix.ypl", c.bytes);
    // Lines holds views, which do not own their bytes. The temporary result lives until the end of
    // this full expression, long enough for AsStrings to go through them.
    EXPECT_EQ(AsStrings(ReadWholeFileLines(path).Lines), c.wholeFile);
    EXPECT_EQ(AsStrings(ReadAllLines(path)), c.lineReader);
}

INSTANTIATE_TEST_SUITE_P(TextFiles, ReaderTable, testing::ValuesIn(kReaderCases),
                         [](const testing::TestParamInfo<ReaderCase>& info) {
                             std::string name = info.param.name;
                             // Google Test accepts only letters, digits and underscores in a
                             // parameter's name, and the names must differ. "CR LF" becomes CR_LF,
                             // so two case names that differ only in punctuation would collide.
                             // The cast matters because isalnum is undefined for negative char
                             // values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(TextFiles, LineOfOneMegabyteAcrossBufferRefills) {
    ScratchFolder folder;
    QByteArray big(1024 * 1024, 'x');
    // The whole-file reader splits here into 300000 and 748575 bytes, the CR itself belonging to
    // neither part; the line reader gives one line of 1048575 bytes.
    big[300000] = '\r'; // a lone CR deep inside the line
    const QByteArray path = folder.Write("big.ypl", big + "\r\nlast");
    QByteArray withoutCr = big;
    withoutCr.remove(300000, 1);

    // Kept in a named variable because the views in Lines are used over several statements below.
    const TextLines text = ReadWholeFileLines(path);
    const std::vector<QByteArrayView>& whole = text.Lines;
    ASSERT_EQ(whole.size(), 3u);
    EXPECT_EQ(whole[0], big.left(300000));
    EXPECT_EQ(whole[1], big.mid(300001));
    EXPECT_EQ(whole[2], "last");

    const auto lines = ReadAllLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], withoutCr);
    EXPECT_EQ(lines[1], "last");
}

// A file this large is read in slices by several threads: every byte lands in its place, the
// slices' joins included (the size is no multiple of their count).
TEST(TextFiles, LargeFileIsReadWholeAndInOrder) {
    ScratchFolder folder;
    // The size is 17825795 bytes. The array starts uninitialized, which is fine only because the
    // loop below sets every byte.
    QByteArray bytes(17 * 1024 * 1024 + 3, Qt::Uninitialized);
    // Each byte is 7 letters further on than the one before, modulo 23: a, h, o, v, f and so on.
    // The pattern repeats only every 23 bytes, so a slice put in the wrong place shows up unless
    // it is off by a multiple of 23.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + (i * 7919) % 23);
    const QByteArray path = folder.Write("large.ypl", bytes);
    // Compared inside EXPECT_TRUE, so a failure does not print two arrays of 17 MiB.
    EXPECT_TRUE(ReadWholeFile(path) == bytes);
}

TEST(TextFiles, HundredThousandLines) {
    ScratchFolder folder;
    std::vector<QByteArray> rows;
    for (int i = 0; i < 100000; ++i)
        rows.push_back("/music/track " + QByteArray::number(i) + ".mp3");
    // Written by the playlist writer and read back by both readers, so this also checks that the
    // three agree on line ends.
    const QByteArray path = folder.Write("many.ypl", BytesOf(rows));
    EXPECT_EQ(AsStrings(ReadWholeFileLines(path).Lines), AsStrings(rows));
    EXPECT_EQ(ReadAllLines(path), rows);
}

TEST(TextFiles, MissingFileAndDirectoryGiveClearErrors) {
    ScratchFolder folder;
    const QByteArray missing = folder / "mix.ypl";
    const std::string missingText =
        "Cannot open file \"" + AsString(missing) + "\". No such file or directory";
    EXPECT_EQ(ErrorText([&] { ReadWholeFileLines(missing); }), missingText);
    // The constructor alone must throw: the file is opened there and not at the first ReadLine.
    EXPECT_EQ(ErrorText([&] { LineReader reader(missing); }), missingText);

    const std::string folderText =
        "Cannot open file \"" + AsString(folder.Path()) + "\". Is a directory";
    EXPECT_EQ(ErrorText([&] { ReadWholeFileLines(folder.Path()); }), folderText);
    EXPECT_EQ(ErrorText([&] { LineReader reader(folder.Path()); }), folderText);
}

// Only regular files are read: a FIFO (with or without a writer) or a device is refused at
// once with its reason, and neither reader waits for a writer or reads without end.
TEST(TextFiles, ReadersRefuseFifosAndDevices) {
    ScratchFolder folder;
    const QByteArray fifo = folder / "fifo.ypl";
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const QByteArray zero = folder / "zero.ypl";
    ASSERT_EQ(::symlink("/dev/zero", zero.constData()), 0);
    const std::string fifoText =
        "Cannot open file \"" + AsString(fifo) + "\". It is a FIFO, not a file";
    const std::string zeroText =
        "Cannot open file \"" + AsString(zero) + "\". It is a device, not a file";
    // The two passes catch different hangs. Without a writer, a plain blocking open for reading
    // would wait; with one held, the open would succeed and the read would wait for bytes that
    // never come.
    for (bool writer : {false, true}) {
        SCOPED_TRACE(writer ? "with a writer" : "without a writer");
        // O_RDWR opens a FIFO without waiting and keeps a writer on it.
        const FileHandle held(writer ? ::open(fifo.constData(), O_RDWR | O_CLOEXEC) : -1);
        EXPECT_EQ(ErrorText([&] { ReadWholeFileLines(fifo); }), fifoText);
        EXPECT_EQ(ErrorText([&] { LineReader reader(fifo); }), fifoText);
    }
    EXPECT_EQ(ErrorText([&] { ReadWholeFileLines(zero); }), zeroText);
    EXPECT_EQ(ErrorText([&] { LineReader reader(zero); }), zeroText);
    // The message is also available in parts: the bare path without quotes, and the reason without
    // a final period.
    try {
        ReadWholeFileLines(fifo);
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Path(), AsString(fifo));
        EXPECT_EQ(error.Reason(), "It is a FIFO, not a file");
    }
}

// A file larger than the readers take is refused at its opening, before a byte is read.
TEST(TextFiles, ReadersRefuseAFileOverTheLimit) {
    ScratchFolder folder;
    const QByteArray huge = folder.Write("huge.ypl", "/m/a.mp3\r\n");
    // Extending with truncate leaves a hole instead of writing data, so a file one byte over the
    // limit costs hardly any disk space or time.
    ASSERT_EQ(::truncate(huge.constData(), kMostReadBytes + 1), 0);
    const std::string text = "Cannot open file \"" + AsString(huge) +
                             "\". It is larger than 1.5 GiB, the largest file the player reads";
    EXPECT_EQ(ErrorText([&] { ReadWholeFileLines(huge); }), text);
    EXPECT_EQ(ErrorText([&] { LineReader reader(huge); }), text);
    EXPECT_GT(kMostReadBytes, qint64{10'000'000} * 100) << "10 million rows of 100 bytes fit";
}

TEST(TextFiles, FailingReadGivesReadError) {
    // /proc/self/mem opens, but reading at offset 0 (never mapped) fails.
    EXPECT_EQ(ErrorText([] { ReadWholeFileLines("/proc/self/mem"); }),
              "Cannot read file \"/proc/self/mem\". Input/output error");
    EXPECT_EQ(ErrorText([] { ReadAllLines("/proc/self/mem"); }),
              "Cannot read file \"/proc/self/mem\". Input/output error");
}

TEST(TextFiles, LineReaderKeepsLinesReadBeforeAFailure) {
    // A readable page followed by an unmapped one, read through /proc/self/mem: the first
    // read returns the page, the next one fails, like a file vanishing while it is read.
    const long page = ::sysconf(_SC_PAGESIZE);
    // Two pages are mapped together and the second is given back, which leaves a hole directly
    // behind the first.
    char* memory = static_cast<char*>(
        ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(memory, MAP_FAILED);
    // Every fifth byte ends a line. A page of 4096 bytes holds 819 lines of "aaaa" and one more
    // "a" without an end, and that last piece must not be returned as a line when the next read
    // fails.
    for (long i = 0; i < page; ++i)
        memory[i] = i % 5 == 4 ? '\n' : 'a';
    ASSERT_EQ(::munmap(memory + page, page), 0);
    FileHandle mem(::open("/proc/self/mem", O_RDONLY | O_CLOEXEC));
    ASSERT_GE(mem.Get(), 0);
    // In /proc/self/mem the file offset is the address, so reading starts at the first byte of the
    // mapped page.
    ASSERT_EQ(::lseek(mem.Get(), reinterpret_cast<off_t>(memory), SEEK_SET),
              reinterpret_cast<off_t>(memory));

    // The reader takes over the open handle; the path given here is not opened and appears only in
    // the error text.
    LineReader reader(std::move(mem), "/x/mix.ypl");
    std::vector<QByteArray> lines;
    // The vector lives outside the lambda, so the lines collected before the exception are still
    // there to be counted.
    const std::string error = ErrorText([&] {
        while (!reader.Eof())
            lines.push_back(reader.ReadLine());
    });
    ::munmap(memory, page);
    EXPECT_EQ(error, "Cannot read file \"/x/mix.ypl\". Input/output error");
    EXPECT_EQ(lines.size(), static_cast<size_t>(page / 5));
    EXPECT_EQ(lines.back(), "aaaa");
}

TEST(TextFiles, PlaylistBytesEndEveryRowWithCrLf) {
    EXPECT_EQ(BytesOf({}), QByteArray());
    // One empty row is not the same as no rows: it still gets its line end.
    EXPECT_EQ(BytesOf({""}), "\r\n");
    EXPECT_EQ(BytesOf({"C:\\a b.mp3", "", "/x/\xff.mp3"}), "C:\\a b.mp3\r\n\r\n/x/\xff.mp3\r\n");
}

TEST(TextFiles, AtomicReplaceWritesAndReplaces) {
    ScratchFolder folder;
    const QByteArray path = folder / "PlayList.ypl";
    AtomicReplace(path, "first\r\n");
    EXPECT_EQ(ScratchFolder::Read(path), "first\r\n");
    AtomicReplace(path, QByteArray());
    EXPECT_EQ(QFileInfo(QString::fromUtf8(path)).size(), 0);

    // The link is relative, so its target must be found from the link's own folder.
    ASSERT_EQ(::symlink("PlayList.ypl", (folder / "link.ypl").constData()), 0);
    AtomicReplace(folder / "link.ypl", "through the link");
    EXPECT_EQ(ScratchFolder::Read(path), "through the link");
    // The target's content changes while the link stays a link; a rename onto the link's own name
    // would have put a regular file there.
    EXPECT_TRUE(QFileInfo(QString::fromUtf8(folder / "link.ypl")).isSymLink());

    AtomicReplace(folder / "script", "#!/bin/sh\n", 0755);
    EXPECT_EQ(::access((folder / "script").constData(), X_OK), 0);
    // The entries are PlayList.ypl, link.ypl and script; a fourth would be a temporary file left
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path().constData()),
                            std::filesystem::directory_iterator()),
              3);
}

// Runs AtomicReplace on path and returns the error text.
std::string ReplaceError(const QByteArray& path, const QByteArray& content) {
    return ErrorText([&] { AtomicReplace(path, content); });
}

TEST(TextFiles, AtomicReplaceKeepsTheOldFileOnFailure) {
    ScratchFolder folder;
    const QByteArray path = folder.Write("PlayList.ypl", "old\r\n");
    const auto entries = [&] {
        return std::distance(std::filesystem::directory_iterator(folder.Path().constData()),
                             std::filesystem::directory_iterator());
    };

    // A write that fails partway: the file size limit stops the temporary file, even as root.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process. While it is ignored, a write over the limit fails with
    // an error that AtomicReplace can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // The new content has 13 bytes, so the write cannot complete under a limit of 3.
    tiny.rlim_cur = 3;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    // Only the text is kept here. The limit holds for the whole process, Google Test's own output
    // to a file included, so it is lifted before anything is checked.
    const std::string tooLarge = ReplaceError(path, "new content\r\n");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(tooLarge, "Cannot create file \"" + AsString(path) + "\". File too large");
    EXPECT_EQ(ScratchFolder::Read(path), "old\r\n");
    // Only the old file remains, so the unfinished temporary file was removed.
    EXPECT_EQ(entries(), 1);

    // The rename fails: the target is a directory.
    ::mkdir((folder / "dir.ypl").constData(), 0700);
    EXPECT_EQ(ReplaceError(folder / "dir.ypl", "x"),
              "Cannot create file \"" + AsString(folder / "dir.ypl") + "\". Is a directory");
    EXPECT_EQ(entries(), 2);

    // The folder is missing, or is a file.
    EXPECT_EQ(ReplaceError(folder / "none/mix.ypl", "x"), "Cannot create file \"" +
                                                              AsString(folder / "none/mix.ypl") +
                                                              "\". No such file or directory");
    EXPECT_EQ(ReplaceError(path + "/mix.ypl", "x"),
              "Cannot create file \"" + AsString(path) + "/mix.ypl\". Not a directory");
    EXPECT_EQ(ScratchFolder::Read(path), "old\r\n");
    EXPECT_EQ(entries(), 2);
}

TEST(TextFiles, ExecutablePathNamesThisTestProgram) {
    const QByteArray path = ExecutablePath();
    EXPECT_TRUE(path.startsWith('/'));
    EXPECT_TRUE(path.endsWith("/yarvik_tests"));
    // The folder keeps its closing slash: for /b/yarvik_tests it is /b/.
    EXPECT_EQ(ExecutableFolder(), path.left(path.size() - QByteArray("yarvik_tests").size()));
}
} // namespace
