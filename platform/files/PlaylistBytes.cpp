#include "platform/files/PlaylistBytes.h"

QByteArray PlaylistBytes(const std::vector<QByteArray>& rows) {
    qsizetype size = 0;
    for (const QByteArray& row : rows)
        size += row.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QByteArray& row : rows) {
        bytes += row;
        bytes += "\r\n";
    }
    return bytes;
}
