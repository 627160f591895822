/*
 * Creates a path from the top down: "/a/b" tries "/a", then "/a/b".
 */
#include "platform/files/Folders.h"

#include "platform/files/FileErrors.h"

#include <cerrno>
#include <sys/stat.h>

void MakeFolders(const QByteArray& folder) {
    for (qsizetype cut = folder.indexOf('/', 1);; cut = folder.indexOf('/', cut + 1)) {
        const QByteArray part = cut < 0 ? folder : folder.left(cut);
        struct stat info {};
        // An existing folder passes; errno still EEXIST after stat succeeds means a non-folder
        // holds the name, reported as ENOTDIR.
        if (!part.isEmpty() && ::mkdir(part.constData(), 0700) != 0 &&
            (errno != EEXIST || ::stat(part.constData(), &info) != 0 || !S_ISDIR(info.st_mode)))
            throw FileError("create", part, errno == EEXIST ? ENOTDIR : errno);
        if (cut < 0)
            return;
    }
}
