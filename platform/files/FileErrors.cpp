/*
 * Builds, but does not throw, the exception for a failed file action; an errno is first turned
 * into text and then handled like a ready-made reason.
 */
#include "platform/files/FileErrors.h"

#include <cstring>
#include <string>
#include <sys/stat.h>

EInOutError FileError(const char* action, const QByteArray& path, int errorNumber) {
    return FileError(action, path, std::string(std::strerror(errorNumber)));
}

EInOutError FileError(const char* action, const QByteArray& path, const std::string& reason) {
    // The explicit size keeps a path whole even when it contains a NUL byte.
    std::string file(path.constData(), static_cast<size_t>(path.size()));
    std::string text = "Cannot ";
    text += action;
    text += " file \"";
    text += file;
    text += "\". ";
    text += reason;
    return EInOutError(text, std::move(file), reason);
}

std::string NotAFileReason(mode_t mode) {
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return "It is a folder, not a file";
    if (S_ISFIFO(mode))
        return "It is a FIFO, not a file";
    if (S_ISSOCK(mode))
        return "It is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "It is a device, not a file";
    // Reached by a symbolic link's mode, for example, as lstat reports it.
    return "It is not a regular file";
}
