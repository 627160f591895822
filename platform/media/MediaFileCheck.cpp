/*
 * Makes media paths absolute, refuses unusable files by exception and recognises MIDI files.
 * CheckMediaFile goes from the path to the file's kind, its permission and its size, and the first
 * failed step decides the reason thrown.
 */
#include "platform/media/MediaFileCheck.h"

#include "platform/Errors.h"
#include "platform/files/FileErrors.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The text is only the reason: who catches it knows the path.
[[noreturn]] void Refuse(const std::string& why) {
    throw EMCIDeviceError(why);
}

} // namespace

QByteArray AbsoluteMediaPath(const QByteArray& path) {
    if (path.startsWith('/'))
        return path;
    QByteArray folder = QFile::encodeName(QDir::currentPath());
    if (!folder.endsWith('/'))
        folder += '/';
    return folder + path;
}

void CheckMediaFile(const QByteArray& absolutePath) {
    // The system calls stop at the first zero byte, so a path holding one would have a shorter,
    // different path checked in its place.
    if (absolutePath.isEmpty() || absolutePath.contains('\0'))
        Refuse("the file was not found");
    struct stat info {};
    if (stat(absolutePath.constData(), &info) != 0)
        Refuse(errno == ENOENT || errno == ENOTDIR ? "the file was not found"
                                                   : "the file cannot be reached");
    if (const std::string why = NotAFileReason(info.st_mode); !why.empty())
        Refuse(why);
    if (access(absolutePath.constData(), R_OK) != 0)
        Refuse("permission to read the file is denied");
    // Comes after the kind check, because st_size tells the content's length for a regular file
    // but not for a device or FIFO.
    if (info.st_size == 0)
        Refuse("the file is empty");
}

bool IsMidiFile(const QByteArray& absolutePath, const QByteArray& head) {
    const QByteArray lower = absolutePath.toLower();
    // In a RIFF file the form type follows the four-byte tag and the four-byte size, hence offset
    // 8.
    return lower.endsWith(".mid") || lower.endsWith(".midi") || head.startsWith("MThd") ||
           (head.startsWith("RIFF") && head.mid(8, 4) == "RMID");
}
