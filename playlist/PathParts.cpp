#include "playlist/PathParts.h"

#include <cstring>

namespace {
// Index of the last separator, or -1. Each kind is looked for from the end with memrchr, which
// takes many bytes a step; the next kind only in the bytes after the last separator found.
qsizetype LastSeparator(QByteArrayView path) {
    const char* first = path.data();
    const char* from = first;
    const char* last = nullptr;
    for (const char separator : {'/', '\\', ':'}) {
        const size_t length = static_cast<size_t>(path.size() - (from - first));
        if (const void* found = length ? ::memrchr(from, separator, length) : nullptr) {
            last = static_cast<const char*>(found);
            from = last + 1;
        }
    }
    return last ? last - first : -1;
}
} // namespace

QByteArrayView FileNamePartOf(QByteArrayView path) {
    return path.sliced(LastSeparator(path) + 1);
}

QByteArray FileNamePart(const QByteArray& path) {
    return path.mid(LastSeparator(path) + 1);
}

QByteArray ExtensionOf(const QByteArray& path) {
    const qsizetype dot = path.lastIndexOf('.');
    return dot > LastSeparator(path) ? path.mid(dot) : QByteArray();
}
