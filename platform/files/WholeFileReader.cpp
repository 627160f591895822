#include "platform/files/WholeFileReader.h"

#include "platform/files/FileErrors.h"
#include "platform/files/FileHandle.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
// Lines of a playlist are rarely shorter than this; room for the lines of a file made of such
// lines is taken at once, so that the list of lines does not move while it grows. Room that
// no line takes is never touched and costs address space, not memory.
constexpr qsizetype kShortLine = 24;

// A file at least this large is read by several threads at once, each its own slice: filling
// fresh memory costs a page fault per page, and those are taken in parallel.
constexpr qsizetype kParallelRead = 16 * 1024 * 1024;
constexpr unsigned kMostReaders = 4;

// Reads size bytes from offset into buffer; false when the file ended before them.
bool ReadSlice(int fd, char* buffer, qsizetype size, off_t offset, const QByteArray& path) {
    while (size > 0) {
        const ssize_t got = ::pread(fd, buffer, static_cast<size_t>(size), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw FileError("read", path, errno);
        if (got == 0)
            return false;
        buffer += got;
        size -= got;
        offset += got;
    }
    return true;
}

// Reads the first size bytes of the file in slices on several threads; false when the file
// ended before them (it shrank since its size was taken).
bool ReadInSlices(int fd, char* buffer, qsizetype size, const QByteArray& path) {
    const unsigned readers = std::clamp(std::thread::hardware_concurrency(), 1u, kMostReaders);
    const qsizetype slice = (size + readers - 1) / readers;
    std::vector<std::exception_ptr> errors(readers);
    std::vector<char> whole(readers, 0);
    {
        std::vector<std::jthread> threads;
        for (unsigned i = 0; i < readers; ++i) {
            const qsizetype from = std::min(size, slice * i);
            const qsizetype to = std::min(size, from + slice);
            threads.emplace_back([&, i, from, to] {
                try {
                    whole[i] = ReadSlice(fd, buffer + from, to - from, from, path);
                } catch (...) {
                    errors[i] = std::current_exception();
                }
            });
        }
    }
    for (const std::exception_ptr& error : errors) {
        if (error)
            std::rethrow_exception(error);
    }
    return std::all_of(whole.begin(), whole.end(), [](char w) { return w != 0; });
}
} // namespace

QByteArray ReadWholeFile(const QByteArray& path) {
    const FileHandle file = OpenForReading(path);
    struct stat info {};
    // One byte more than the reported size, so that the end is seen without growing.
    qsizetype capacity = 64 * 1024;
    if (::fstat(file.Get(), &info) == 0 && info.st_size > 0)
        capacity = static_cast<qsizetype>(info.st_size) + 1;
    QByteArray bytes(capacity, Qt::Uninitialized);
    qsizetype used = 0;
    // The slices read at once end where the reported size does; the rest (a file that grew
    // since) is read on from there, and a file that shrank is read again from its start.
    if (capacity > kParallelRead && ReadInSlices(file.Get(), bytes.data(), capacity - 1, path) &&
        ::lseek(file.Get(), capacity - 1, SEEK_SET) == capacity - 1)
        used = capacity - 1;
    else if (capacity > kParallelRead && ::lseek(file.Get(), 0, SEEK_SET) != 0)
        throw FileError("read", path, errno);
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
