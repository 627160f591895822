#include "platform/files/FolderTree.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace {

// Compares two names as a file manager orders them, the same in every locale: letters without
// regard to case, a run of digits by its number ("2" before "10"; "02" after "2" when both are
// worth the same). Negative, zero or positive.
int CompareNames(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            qsizetype si = i, sj = j; // the digits after the leading zeros
            while (si + 1 < ei && a[si].digitValue() == 0)
                ++si;
            while (sj + 1 < ej && b[sj].digitValue() == 0)
                ++sj;
            if (ei - si != ej - sj)
                return ei - si < ej - sj ? -1 : 1;
            for (; si < ei; ++si, ++sj)
                if (a[si].digitValue() != b[sj].digitValue())
                    return a[si].digitValue() < b[sj].digitValue() ? -1 : 1;
            if (ei - i != ej - j)
                return ei - i < ej - j ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        const char32_t ca = a[i].toCaseFolded().unicode(), cb = b[j].toCaseFolded().unicode();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    return (i < a.size()) - (j < b.size());
}

// Folders of the system itself, never music: a link into one of them is not followed.
bool IsSystemFolder(const QByteArray& real) {
    static const char* const folders[] = {"/bin",   "/boot",  "/dev",    "/etc",  "/lib",
                                          "/lib32", "/lib64", "/libx32", "/proc", "/run",
                                          "/sbin",  "/sys",   "/usr",    "/var"};
    if (real == "/run/media" || real.startsWith("/run/media/"))
        return false;
    for (const char* folder : folders)
        if (real == folder || real.startsWith(QByteArray(folder) + '/'))
            return true;
    return false;
}

// Whether inner is outer or lies in outer's tree; both resolved paths.
bool IsWithin(const QByteArray& inner, const QByteArray& outer) {
    return inner == outer || outer == "/" ||
           (inner.startsWith(outer) && inner.size() > outer.size() && inner[outer.size()] == '/');
}

QByteArray RealPath(const QByteArray& path) {
    char* real = ::realpath(path.constData(), nullptr);
    const QByteArray resolved(real ? real : "");
    std::free(real);
    return resolved;
}

class TreeWalk {
  public:
    TreeWalk(QList<QByteArray>& files, const TKeepFile& keep, const std::atomic<bool>* stop)
        : files_(files), keep_(keep), stop_(stop) {}

    void TakeRoot(const QByteArray& path) {
        const QByteArray real = RealPath(path);
        if (!real.isEmpty())
            roots_ << real;
        Take(path, 0, false);
    }

  private:
    bool Stopped() const { return files_.size() >= kMaxDroppedFiles || (stop_ && stop_->load()); }

    void Take(const QByteArray& path, int depth, bool inFolder) {
        struct stat info {};
        if (Stopped() || ::stat(path.constData(), &info) != 0)
            return;
        if (S_ISREG(info.st_mode)) {
            if (keep_(path))
                files_ << path;
        } else if (S_ISDIR(info.st_mode) && depth <= kMaxFolderDepth &&
                   (!inFolder || Follows(path)) &&
                   seen_.insert({info.st_dev, info.st_ino}).second) {
            Walk(path.endsWith('/') ? path : path + '/', depth + 1);
        }
    }

    // A folder met inside a dropped one is read when it is no link, or when the link leads into
    // a dropped folder's tree, or elsewhere but neither to a dropped folder, nor above one (a
    // link to "/" or ".."), nor into the system's own folders.
    bool Follows(const QByteArray& path) const {
        struct stat link {};
        if (::lstat(path.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
            return true;
        const QByteArray real = RealPath(path);
        if (real.isEmpty())
            return false;
        bool inside = false;
        for (const QByteArray& root : roots_) {
            if (IsWithin(root, real))
                return false;
            inside = inside || IsWithin(real, root);
        }
        return inside || !IsSystemFolder(real);
    }

    void Walk(const QByteArray& folder, int depth) {
        for (const QByteArray& name : SortedEntries(folder))
            Take(folder + name, depth, true);
    }

    // The folder's entries but the hidden ones, in name order; ties (names that differ only in
    // case) fall back to their bytes, so the order is the same on every run.
    static QList<QByteArray> SortedEntries(const QByteArray& folder) {
        QList<std::pair<QString, QByteArray>> entries;
        if (DIR* dir = ::opendir(folder.constData())) {
            while (const dirent* entry = ::readdir(dir))
                if (entry->d_name[0] != '.')
                    entries.append({QFile::decodeName(entry->d_name), QByteArray(entry->d_name)});
            ::closedir(dir);
        }
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            const int order = CompareNames(a.first, b.first);
            return order != 0 ? order < 0 : a.second < b.second;
        });
        QList<QByteArray> names;
        names.reserve(entries.size());
        for (auto& entry : entries)
            names << std::move(entry.second);
        return names;
    }

    QList<QByteArray>& files_;
    const TKeepFile& keep_;
    const std::atomic<bool>* stop_;
    QList<QByteArray> roots_; // the dropped paths, resolved
    std::set<std::pair<dev_t, ino_t>> seen_;
};

} // namespace

QList<QByteArray> FilesUnder(const QList<QByteArray>& paths, const TKeepFile& keep,
                             const std::atomic<bool>* stop) {
    QList<QByteArray> files;
    TreeWalk walk(files, keep, stop);
    for (const QByteArray& path : paths)
        walk.TakeRoot(path);
    return files;
}
