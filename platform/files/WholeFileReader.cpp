#include "platform/files/WholeFileReader.h"

#include "platform/files/FileErrors.h"
#include "platform/files/FileHandle.h"
#include "platform/files/HugePages.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace {
// Lines of a playlist are rarely shorter than this; room for the lines of a file made of such
// lines is taken at once, so that the list of lines does not move while it grows. Room that
// no line takes is never touched and costs address space, not memory.
constexpr qsizetype kShortLine = 24;
} // namespace

QByteArray ReadWholeFile(const QByteArray& path) {
    const FileHandle file = OpenForReading(path);
    struct stat info {};
    // One byte more than the reported size, so that the end is seen without growing.
    qsizetype capacity = 64 * 1024;
    if (::fstat(file.Get(), &info) == 0 && info.st_size > 0)
        capacity = static_cast<qsizetype>(info.st_size) + 1;
    QByteArray bytes(capacity, Qt::Uninitialized);
    AdviseHugePages(bytes.data(), static_cast<size_t>(capacity));
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size()) {
            // A file that grows past its reported size, or has none (/proc), is bounded here.
            if (used > kMostReadBytes)
                throw FileError("read", path, kTooLargeReason);
            bytes.resize(static_cast<qsizetype>(std::min<qint64>(used * 2, kMostReadBytes + 1)));
        }
        const size_t got = ReadSome(file.Get(), bytes.data() + used,
                                    static_cast<size_t>(bytes.size() - used), path);
        if (got == 0)
            break;
        used += static_cast<qsizetype>(got);
    }
    bytes.resize(used);
    return bytes;
}

// Lines end at the first CR or LF; the next of each is looked for with memchr, which takes
// many bytes a step, and kept until the scan passes it.
std::vector<QByteArrayView> SplitWholeFileText(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return {};
    const char* text = bytes.data();
    const char* nul = static_cast<const char*>(std::memchr(text, '\0', bytes.size()));
    const char* end = nul ? nul : text + bytes.size();
    const auto next = [end](const char* from, char c) {
        const char* at = static_cast<const char*>(std::memchr(from, c, end - from));
        return at ? at : end;
    };
    std::vector<QByteArrayView> lines;
    lines.reserve(static_cast<size_t>(bytes.size() / kShortLine + 1));
    AdviseHugePages(lines.data(), lines.capacity() * sizeof(QByteArrayView));
    const char* start = text;
    const char* cr = next(start, '\r');
    const char* lf = next(start, '\n');
    while (start < end) {
        if (cr < start)
            cr = next(start, '\r');
        if (lf < start)
            lf = next(start, '\n');
        const char* stop = std::min(cr, lf);
        lines.emplace_back(start, stop - start);
        if (stop == end)
            break;
        start = stop + (*stop == '\r' && stop + 1 < end && stop[1] == '\n' ? 2 : 1);
    }
    return lines;
}

TextLines ReadWholeFileLines(const QByteArray& path) {
    TextLines text{ReadWholeFile(path), {}};
    text.Lines = SplitWholeFileText(text.Bytes);
    return text;
}
