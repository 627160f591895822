#include "platform/shell/FileSync.h"

#include "platform/files/AtomicReplace.h"
#include "platform/files/FileErrors.h"
#include "platform/files/WholeFileReader.h"

#include <cerrno>
#include <sys/stat.h>

void MakeFolders(const QByteArray& folder) {
    for (qsizetype cut = folder.indexOf('/', 1);; cut = folder.indexOf('/', cut + 1)) {
        const QByteArray part = cut < 0 ? folder : folder.left(cut);
        struct stat info {};
        if (!part.isEmpty() && ::mkdir(part.constData(), 0700) != 0 &&
            (errno != EEXIST || ::stat(part.constData(), &info) != 0 || !S_ISDIR(info.st_mode)))
            throw FileError("create", part, errno == EEXIST ? ENOTDIR : errno);
        if (cut < 0)
            return;
    }
}

bool WriteIfChanged(const QByteArray& path, const QByteArray& content, mode_t mode) {
    struct stat info {};
    if (::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
        ((mode & S_IXUSR) == 0 || (info.st_mode & S_IXUSR) != 0)) {
        try {
            if (ReadWholeFile(path) == content)
                return false;
        } catch (const EInOutError&) {
            // Unreadable: replaced below like a file of other content.
        }
    }
    MakeFolders(path.left(path.lastIndexOf('/')));
    AtomicReplace(path, content, mode);
    return true;
}
