/*
 * Compares a generated text with the file on disk and replaces it only on a difference, so callers
 * can tie follow-up work to the result.
 */
#include "platform/shell/FileSync.h"

#include "platform/Errors.h"
#include "platform/files/AtomicReplace.h"
#include "platform/files/Folders.h"
#include "platform/files/WholeFileReader.h"

#include <sys/stat.h>

bool WriteIfChanged(const QByteArray& path, const QByteArray& content, mode_t mode) {
    struct stat info {};
    // With 0755, equal content without the owner's execute bit is still rewritten.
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
