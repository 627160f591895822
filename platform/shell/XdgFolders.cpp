#include "platform/shell/XdgFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {
QByteArray HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

QByteArray BaseFolder(const char* variable, const char* underHome) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    QByteArray home = HomeFolder();
    if (!home.endsWith('/'))
        home += '/';
    return home + underHome;
}
} // namespace

QByteArray XdgDataHome() {
    return BaseFolder("XDG_DATA_HOME", ".local/share");
}

QByteArray XdgConfigHome() {
    return BaseFolder("XDG_CONFIG_HOME", ".config");
}
