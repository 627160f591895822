// libFuzzer target for the two playlist readers and the command-line arguments. The input is
// put into a memory file and read back by path through /proc/self/fd, so the readers run
// their real file code; every result is checked against the rules it must follow.
#include "platform/files/LineReader.h"
#include "platform/files/WholeFileReader.h"
#include "platform/shell/CommandLine.h"

#include <QList>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {
void Check(bool condition) {
    if (!condition)
        std::abort();
}

// text up to the first stop byte.
QByteArray UpTo(const QByteArray& text, char stop) {
    const qsizetype at = text.indexOf(stop);
    return at < 0 ? text : text.left(at);
}

QByteArray WithoutLineEnds(QByteArray text) {
    return text.replace('\r', "").replace('\n', "");
}

void CheckWholeFileReader(const QByteArray& path, const QByteArray& bytes) {
    const TextLines read = ReadWholeFileLines(path);
    const std::vector<QByteArrayView>& lines = read.Lines;
    const QByteArray text = UpTo(bytes, '\0');
    // One line per line end (CR LF counting once) plus a last line without one.
    size_t ends = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r')
            ++ends;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    const bool openLast = !text.isEmpty() && !text.endsWith('\n') && !text.endsWith('\r');
    Check(lines.size() == ends + (openLast ? 1 : 0));
    QByteArray joined;
    for (const QByteArrayView line : lines) {
        Check(!line.contains('\r') && !line.contains('\n') && !line.contains('\0'));
        joined += line;
    }
    Check(joined == WithoutLineEnds(text));
    const std::vector<QByteArrayView> split = SplitWholeFileText(bytes);
    Check(std::equal(lines.begin(), lines.end(), split.begin(), split.end()));
}

void CheckLineReader(const QByteArray& path, const QByteArray& bytes) {
    LineReader reader(path);
    std::vector<QByteArray> lines;
    while (!reader.Eof())
        lines.push_back(reader.ReadLine());
    Check(reader.ReadLine().isEmpty());
    const QByteArray text = UpTo(bytes, '\x1a');
    const bool openLast = !text.isEmpty() && !text.endsWith('\n');
    Check(lines.size() == static_cast<size_t>(text.count('\n')) + (openLast ? 1 : 0));
    QByteArray joined;
    for (const QByteArray& line : lines) {
        Check(!line.contains('\r') && !line.contains('\n') && !line.contains('\x1a') &&
              !line.contains('\0'));
        joined += line;
    }
    // Each line keeps its text before its first NUL byte.
    QByteArray kept;
    for (const QByteArray& line : text.split('\n'))
        kept += UpTo(WithoutLineEnds(line), '\0');
    Check(joined == kept);
}

// The bytes as the kernel hands a command line over: arguments each ended by a NUL byte, the
// first the program's name. The arguments come back whole, and the start-up target is the last
// one or what follows its last comma.
void CheckArguments(const QByteArray& bytes) {
    const QList<QByteArray> pieces = bytes.split('\0');
    std::vector<const char*> argv;
    for (const QByteArray& piece : pieces)
        argv.push_back(piece.constData());
    const std::vector<QByteArray> args = ArgumentsOf(static_cast<int>(argv.size()), argv.data());
    Check(args.size() == argv.size() - 1);
    for (size_t i = 0; i < args.size(); ++i)
        Check(args[i] == pieces[static_cast<qsizetype>(i + 1)]);
    const QByteArray target = LastArgumentTarget(args, [](const QByteArray&) { return false; });
    if (args.empty()) {
        Check(target.isEmpty());
        return;
    }
    Check(args.back().endsWith(target) && !target.contains(','));
    Check(args.back().contains(',') || target == args.back());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int fd = ::memfd_create("fuzz-input", MFD_CLOEXEC);
    static const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
    Check(fd >= 0);
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Check(::ftruncate(fd, 0) == 0);
    Check(::pwrite(fd, data, size, 0) == static_cast<ssize_t>(size));
    CheckWholeFileReader(path, bytes);
    CheckLineReader(path, bytes);
    CheckArguments(bytes);
    return 0;
}
