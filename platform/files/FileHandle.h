#pragma once
// A file descriptor that is closed when its owner goes away, and the checked opening of a
// file for reading that both readers share. Not shared between threads.
#include <QByteArray>

class FileHandle {
  public:
    explicit FileHandle(int fd = -1) : fd_(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    FileHandle(FileHandle&& other) noexcept : fd_(other.Release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    ~FileHandle();

    int Get() const { return fd_; }
    int Release();

  private:
    int fd_;
};

// The largest file that the readers take, 1.5 GiB: 20 million rows of 80 bytes, and, being
// under 2 GiB, fewer rows than a list can count even of one-byte lines. A larger file is
// refused before anything is allocated for it.
constexpr qint64 kMostReadBytes = qint64{3} << 29;
// The reason given for a file over that size.
extern const char kTooLargeReason[];

// Opens a regular file at path for reading. Throws EInOutError "Cannot open file ..." when it
// is missing, unreadable, a directory, anything else that is no regular file (a FIFO, a
// device, a socket), or larger than kMostReadBytes. Never blocks, whether or not a FIFO has a
// writer.
FileHandle OpenForReading(const QByteArray& path);

// Reads up to size bytes at the descriptor's position, retrying on EINTR. Returns the count,
// 0 at the end of the file. Throws EInOutError "Cannot read file ..." naming path.
size_t ReadSome(int fd, char* buffer, size_t size, const QByteArray& path);
