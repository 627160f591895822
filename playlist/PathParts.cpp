#include "playlist/PathParts.h"

namespace {
// Index of the last separator, or -1.
qsizetype LastSeparator(QByteArrayView path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        const char c = path[i];
        if (c == '\\' || c == ':' || c == '/')
            return i;
    }
    return -1;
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
