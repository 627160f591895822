#include "platform/shell/XdgFolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
// The folder that Qt finds for location. A relative value of the variable is no base folder
// (the base directory rules ignore it), which Qt 6.4 would still take as it is.
QByteArray BaseFolder(QStandardPaths::StandardLocation location, const char* variable,
                      const char* underHome) {
    const QByteArray value = qgetenv(variable);
    if (!value.isEmpty() && !value.startsWith('/'))
        return QFile::encodeName(QDir::homePath()) + underHome;
    return QFile::encodeName(QStandardPaths::writableLocation(location));
}
} // namespace

QByteArray XdgDataHome() {
    return BaseFolder(QStandardPaths::GenericDataLocation, "XDG_DATA_HOME", "/.local/share");
}

QByteArray XdgConfigHome() {
    return BaseFolder(QStandardPaths::GenericConfigLocation, "XDG_CONFIG_HOME", "/.config");
}

QByteArray XdgCacheHome() {
    return BaseFolder(QStandardPaths::GenericCacheLocation, "XDG_CACHE_HOME", "/.cache");
}
