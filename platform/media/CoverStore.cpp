/*
 * Finds or makes a cover image file and returns its path, an empty path meaning no cover. Embedded
 * pictures are named by a hash of their content, so equal bytes with the same extension share one
 * file, and storing them again ends at the size check without a write. The lookup beside the track
 * only tests a few fixed names and writes nothing.
 */
#include "platform/media/CoverStore.h"

#include "platform/Errors.h"
#include "platform/files/AtomicReplace.h"
#include "platform/files/Folders.h"
#include "platform/shell/XdgFolders.h"

#include <QCryptographicHash>

#include <mutex>
#include <sys/stat.h>

namespace {

// The extension for a declared picture type; null for any other type.
const char* Extension(const QByteArray& mimeType) {
    const struct {
        const char* type;
        const char* extension;
    } Known[] = {{"image/jpeg", "jpg"}, {"image/jpg", "jpg"},   {"image/png", "png"},
                 {"image/gif", "gif"},  {"image/webp", "webp"}, {"image/bmp", "bmp"}};
    // Case is ignored, so "IMAGE/PNG" gives png, but a type with parameters after it matches
    // nothing.
    for (const auto& known : Known)
        if (mimeType.compare(known.type, Qt::CaseInsensitive) == 0)
            return known.extension;
    return nullptr;
}

bool IsRegularFile(const QByteArray& path, qsizetype* size = nullptr) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts as one.
    if (::stat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (size)
        *size = static_cast<qsizetype>(info.st_size);
    return true;
}

} // namespace

QByteArray CoverFolder() {
    return XdgCacheHome() + "/yarvikmp/covers";
}

QByteArray StoreCover(const QByteArray& folder, const QByteArray& picture,
                      const QByteArray& mimeType) {
    const char* extension = Extension(mimeType);
    if (!extension || picture.isEmpty() || picture.size() > kCoverBytesLimit)
        return {};
    const QByteArray path = folder + '/' +
                            QCryptographicHash::hash(picture, QCryptographicHash::Sha256).toHex() +
                            '.' + extension;
    // Two opens of one file may store its picture at once; the second finds the first's file.
    static std::mutex storing;
    std::lock_guard lock(storing);
    qsizetype size = 0;
    // A file of another length under this name, such as a truncated one, fails the size test and
    // is replaced.
    if (IsRegularFile(path, &size) && size == picture.size())
        return path;
    try {
        MakeFolders(folder);
        AtomicReplace(path, picture, 0600);
    } catch (const EInOutError&) {
        return {}; // a cache that cannot be written shows no cover
    }
    return path;
}

QByteArray CoverBeside(const QByteArray& mediaPath) {
    const qsizetype cut = mediaPath.lastIndexOf('/');
    if (cut < 0)
        return {};
    for (const char* name : {"cover.jpg", "folder.jpg", "Cover.jpg", "Folder.jpg"}) {
        // cut + 1 keeps the slash: for "/m/a.mp3" cut is 2, so the first path tried is
        // "/m/cover.jpg".
        const QByteArray path = mediaPath.left(cut + 1) + name;
        if (IsRegularFile(path))
            return path;
    }
    return {};
}
