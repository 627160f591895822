#pragma once
// A media file opened once for playing. The descriptor is opened without blocking and checked
// through itself, and every later read (the structure checks, the decoders) goes through it:
// whatever is done to the path afterwards, the object checked is the object played. Any thread.
#include <QByteArray>
#include <memory>

class MediaFile {
  public:
    // How many bytes of the file's start Head holds.
    static constexpr qint64 kHeadBytes = 4096;

    // Opens absolutePath for reading without blocking (a FIFO without a writer, a device) and
    // checks the opened object: a readable, non-empty regular file (symbolic links followed).
    // Throws EMCIDeviceError whose text is the reason, as CheckMediaFile gives it.
    static std::shared_ptr<const MediaFile> Open(const QByteArray& absolutePath);

    // The open file whose descriptor is fd, or null: only files opened by Open are found.
    static std::shared_ptr<const MediaFile> Find(int fd);

    ~MediaFile();
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;

    int Descriptor() const { return fd_; }
    const QByteArray& Path() const { return path_; }
    // The size when the file was opened.
    qint64 Size() const { return size_; }
    // The first kHeadBytes of the file (all of it when it is shorter).
    const QByteArray& Head() const { return head_; }

    // Reads up to size bytes at offset, retrying on EINTR; the count, 0 at the end, or -1 with
    // errno set.
    qint64 ReadAt(qint64 offset, char* buffer, qint64 size) const;

  private:
    MediaFile(int fd, QByteArray path, qint64 size);

    int fd_;
    QByteArray path_;
    qint64 size_;
    QByteArray head_;
};
