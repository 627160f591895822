/*
 * Reads the running program's link target into a growing buffer; the folder is cut from that path.
 */
#include "platform/files/ExecutablePath.h"

#include <unistd.h>

QByteArray ExecutablePath() {
    QByteArray buffer(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return QByteArray();
        // readlink truncates silently, so a completely filled 256-byte buffer is retried at 512.
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

QByteArray ExecutableFolder() {
    const QByteArray path = ExecutablePath();
    return path.left(path.lastIndexOf('/') + 1);
}
