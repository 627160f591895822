#include "platform/files/WholeFileReader.h"

#include "platform/files/FileHandle.h"

#include <sys/stat.h>

QByteArray ReadWholeFile(const QByteArray& path) {
    const FileHandle file = OpenForReading(path);
    struct stat info {};
    // One byte more than the reported size, so that the end is seen without growing.
    qsizetype capacity = 64 * 1024;
    if (::fstat(file.Get(), &info) == 0 && info.st_size > 0)
        capacity = static_cast<qsizetype>(info.st_size) + 1;
    QByteArray bytes(capacity, Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(used * 2);
        const size_t got = ReadSome(file.Get(), bytes.data() + used,
                                    static_cast<size_t>(bytes.size() - used), path);
        if (got == 0)
            break;
        used += static_cast<qsizetype>(got);
    }
    bytes.resize(used);
    return bytes;
}

std::vector<QByteArray> SplitWholeFileText(const QByteArray& bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    const qsizetype end = nul < 0 ? bytes.size() : nul;
    const char* text = bytes.constData();
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < end) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.emplace_back(text + start, i - start);
        i += (c == '\r' && i + 1 < end && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < end)
        lines.emplace_back(text + start, end - start);
    return lines;
}

std::vector<QByteArray> ReadWholeFileLines(const QByteArray& path) {
    return SplitWholeFileText(ReadWholeFile(path));
}
