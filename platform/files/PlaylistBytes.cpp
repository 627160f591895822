#include "platform/files/PlaylistBytes.h"

// Two passes, sizes first, so that the bytes are made once at their full size; each view is
// used before the next row is asked for, so a view that lasts only until then is enough.
QByteArray PlaylistBytes(qsizetype count, const std::function<QByteArrayView(qsizetype)>& row) {
    qsizetype size = 0;
    for (qsizetype i = 0; i < count; ++i)
        size += row(i).size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (qsizetype i = 0; i < count; ++i)
        bytes.append(row(i)).append("\r\n", 2);
    return bytes;
}
