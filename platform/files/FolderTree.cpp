#include "platform/files/FolderTree.h"

#include <QFile>
#include <QString>

#include <algorithm>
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

class TreeWalk {
  public:
    explicit TreeWalk(QList<QByteArray>& files) : files_(files) {}

    void Take(const QByteArray& path) {
        struct stat info {};
        if (::stat(path.constData(), &info) != 0)
            return;
        if (S_ISREG(info.st_mode))
            files_ << path;
        else if (S_ISDIR(info.st_mode) && seen_.insert({info.st_dev, info.st_ino}).second)
            Walk(path.endsWith('/') ? path : path + '/');
    }

  private:
    void Walk(const QByteArray& folder) {
        for (const QByteArray& name : SortedEntries(folder))
            Take(folder + name);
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
    std::set<std::pair<dev_t, ino_t>> seen_;
};

} // namespace

QList<QByteArray> FilesUnder(const QList<QByteArray>& paths) {
    QList<QByteArray> files;
    TreeWalk walk(files);
    for (const QByteArray& path : paths)
        walk.Take(path);
    return files;
}
