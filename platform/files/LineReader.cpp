#include "platform/files/LineReader.h"

#include "platform/files/FileErrors.h"

#include <cstring>

namespace {
constexpr qsizetype kBufferSize = 64 * 1024;
constexpr char kCtrlZ = 26;

// Appends bytes to line, leaving out every CR.
void AppendWithoutCr(QByteArray& line, const char* from, const char* to) {
    while (from < to) {
        const char* cr = static_cast<const char*>(std::memchr(from, '\r', to - from));
        const char* stop = cr ? cr : to;
        line.append(from, stop - from);
        from = cr ? cr + 1 : to;
    }
}
} // namespace

LineReader::LineReader(const QByteArray& path) : LineReader(OpenForReading(path), path) {}

LineReader::LineReader(FileHandle file, const QByteArray& name)
    : file_(std::move(file)), name_(name), buffer_(kBufferSize, Qt::Uninitialized) {}

// Makes sure that unread bytes are in the buffer; false at the end of the text.
bool LineReader::Fill() {
    if (pos_ < end_)
        return true;
    if (endOfText_)
        return false;
    pos_ = 0;
    end_ = static_cast<qsizetype>(
        ReadSome(file_.Get(), buffer_.data(), static_cast<size_t>(buffer_.size()), name_));
    if (end_ == 0)
        endOfText_ = true;
    read_ += end_;
    if (read_ > kMostReadBytes)
        throw FileError("read", name_, kTooLargeReason);
    return end_ > 0;
}

bool LineReader::Eof() {
    return !Fill() || buffer_.at(pos_) == kCtrlZ;
}

QByteArray LineReader::ReadLine() {
    QByteArray line;
    while (Fill()) {
        const char* from = buffer_.constData() + pos_;
        const char* to = buffer_.constData() + end_;
        const char* stop = from;
        while (stop < to && *stop != '\n' && *stop != kCtrlZ)
            ++stop;
        AppendWithoutCr(line, from, stop);
        pos_ += stop - from;
        if (stop == to)
            continue;
        if (*stop == kCtrlZ) {
            // The text ends here: nothing after the Ctrl-Z is ever read.
            endOfText_ = true;
            end_ = pos_ + 1;
            break;
        }
        ++pos_;
        break;
    }
    // No path holds a NUL byte: a row keeps the text before it, as a list of C strings would,
    // so that a playlist written back from the rows reads the same with either reader.
    if (const qsizetype nul = line.indexOf('\0'); nul >= 0)
        line.truncate(nul);
    return line;
}
