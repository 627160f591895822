#include "platform/shell/DesktopRegistryRoot.h"

#include "platform/Errors.h"
#include "platform/files/WholeFileReader.h"
#include "platform/shell/DesktopFiles.h"
#include "platform/shell/FileSync.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
constexpr char kPlaylistExtension[] = ".ypl";
constexpr char kFileVerb[] = "*\\shell\\rootexplore";
constexpr char kServiceMenuName[] = "yarvikmp-play.desktop";
} // namespace

void StartMimeDatabaseUpdate(const QByteArray& mimeFolder) {
    // The shell puts the update in the background and ends at once, so the only wait is for
    // the shell, never for the update itself.
    const char* script = "update-mime-database \"$1\" >/dev/null 2>&1 </dev/null &";
    QByteArray folder = mimeFolder;
    char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(script),
                    const_cast<char*>("sh"), folder.data(),           nullptr};
    pid_t shell = 0;
    if (::posix_spawn(&shell, "/bin/sh", nullptr, nullptr, argv, environ) == 0)
        ::waitpid(shell, nullptr, 0);
}

DesktopRegistryRoot::DesktopRegistryRoot(const QByteArray& dataHome, const QByteArray& configHome,
                                         MimeDatabaseUpdater updater)
    : dataHome_(dataHome), configHome_(configHome), updater_(std::move(updater)) {}

bool DesktopRegistryRoot::CreateKey(const QByteArray& path) {
    try {
        MakeFolders(dataHome_);
    } catch (const EInOutError&) {
        return false;
    }
    return ::access(dataHome_.constData(), W_OK) == 0 && store_.CreateKey(path);
}

bool DesktopRegistryRoot::KeyExists(const QByteArray& path) const {
    return store_.KeyExists(path);
}

bool DesktopRegistryRoot::SetValue(const QByteArray& path, const QByteArray& valueName,
                                   const QByteArray& value) {
    if (!store_.SetValue(path, valueName, value))
        return false;
    try {
        WriteFiles();
    } catch (const EInOutError&) {
        return false;
    }
    return true;
}

// Writes every file whose keys and values are complete.
void DesktopRegistryRoot::WriteFiles() {
    const auto type = store_.Value(kPlaylistExtension, "");
    if (type) {
        const QByteArray package = dataHome_ + "/mime/packages/yarvikmp-ypl.xml";
        if (WriteIfChanged(package, MimePackage(QByteArray("*") + kPlaylistExtension)))
            updater_(dataHome_ + "/mime");
    }
    if (const auto open =
            type ? store_.Value(*type + "\\shell\\open\\command", "") : std::nullopt) {
        WriteIfChanged(dataHome_ + "/applications/" + kDesktopEntryName,
                       PlayerDesktopEntry(CommandExecutable(*open)));
        const QByteArray mimeApps = configHome_ + "/mimeapps.list";
        QByteArray existing;
        if (::access(mimeApps.constData(), F_OK) == 0)
            existing = ReadWholeFile(mimeApps);
        WriteIfChanged(mimeApps,
                       WithDefaultApplication(existing, kPlaylistMimeType, kDesktopEntryName));
    }
    const auto text = store_.Value(kFileVerb, "");
    const auto command = store_.Value(QByteArray(kFileVerb) + "\\command", "");
    if (text && command) {
        const QByteArray executable = CommandExecutable(*command);
        // Current KDE only runs service menus of the user's own that are executable.
        WriteIfChanged(dataHome_ + "/kio/servicemenus/" + kServiceMenuName,
                       ServiceMenu(executable, *text, false), 0755);
        WriteIfChanged(dataHome_ + "/kservices5/ServiceMenus/" + kServiceMenuName,
                       ServiceMenu(executable, *text, true), 0755);
        const QByteArray scriptName = WithoutAccessMark(*text).replace('/', '-');
        WriteIfChanged(dataHome_ + "/nautilus/scripts/" + scriptName, FileManagerScript(executable),
                       0755);
    }
}
