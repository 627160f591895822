// libFuzzer target for the two playlist readers and the command-line splitter. The input is
// put into a memory file and read back by path through /proc/self/fd, so the readers run
// their real file code; every result is checked against the rules it must follow.
#include "platform/files/LineReader.h"
#include "platform/files/WholeFileReader.h"
#include "platform/shell/CommandLine.h"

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
    const std::vector<QByteArray> lines = ReadWholeFileLines(path);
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
    for (const QByteArray& line : lines) {
        Check(!line.contains('\r') && !line.contains('\n') && !line.contains('\0'));
        joined += line;
    }
    Check(joined == WithoutLineEnds(text));
    Check(lines == SplitWholeFileText(bytes));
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
        Check(!line.contains('\r') && !line.contains('\n') && !line.contains('\x1a'));
        joined += line;
    }
    Check(joined == WithoutLineEnds(text));
}

void CheckSplitter(const QByteArray& bytes) {
    const std::vector<QByteArray> args = SplitCommandLine(bytes);
    const QByteArray text = UpTo(bytes, '\0');
    qsizetype total = 0;
    for (const QByteArray& arg : args) {
        Check(!arg.contains('"') && !arg.contains('\0'));
        total += arg.size();
    }
    Check(total <= text.size());
    // Without quotes, splitting is cutting at the blanks.
    if (!text.contains('"')) {
        QByteArray unblanked;
        for (const char c : text)
            if (c < 1 || c > 32)
                unblanked += c;
        QByteArray joined;
        for (const QByteArray& arg : args) {
            Check(!arg.isEmpty());
            joined += arg;
        }
        Check(joined == unblanked);
    }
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
    CheckSplitter(bytes);
    return 0;
}
