#include "platform/forms/LeadingText.h"

#include <algorithm>

QString LeadingText(QByteArrayView bytes, qsizetype maxBytes) {
    if (bytes.size() <= maxBytes)
        return QString::fromUtf8(bytes);
    qsizetype end = std::max<qsizetype>(maxBytes, 0);
    // Continuation bytes (10xxxxxx) belong to the character that starts before them.
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
        --end;
    return QString::fromUtf8(bytes.first(end));
}

QString TextForWidth(QByteArrayView bytes, int width) {
    return LeadingText(bytes, 4 * (qsizetype{std::max(width, 0)} + 1));
}
