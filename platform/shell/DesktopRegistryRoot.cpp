/*
 * Each accepted SetValue stores its value in memory and then runs WriteFiles, which looks at the
 * whole store and writes whichever files have their inputs by then. The values may therefore
 * arrive in any order, as long as CreateKey has made their key first. Repeated passes leave equal
 * files alone, because WriteIfChanged compares before it writes. Nothing on disk is read back into
 * the store, so a new object starts without keys.
 */
#include "platform/shell/DesktopRegistryRoot.h"

#include "platform/Errors.h"
#include "platform/files/Folders.h"
#include "platform/files/WholeFileReader.h"
#include "platform/shell/DesktopFiles.h"
#include "platform/shell/FileSync.h"
#include "platform/shell/MimeInfoCache.h"

#include <QFile>
#include <QProcess>
#include <unistd.h>

namespace {
// Serves both as the key's name and, with "*" in front, as the glob "*.ypl" of the MIME package.
constexpr char kPlaylistExtension[] = ".ypl";
constexpr char kFileVerb[] = "*\\shell\\rootexplore";
constexpr char kServiceMenuName[] = "yarvikmp-play.desktop";
} // namespace

void StartMimeDatabaseUpdate(const QByteArray& mimeFolder) {
    // Started on its own, with no channel to this process, so that nothing ever waits for it.
    QProcess updater;
    updater.setProgram("update-mime-database");
    updater.setArguments({QFile::decodeName(mimeFolder)});
    updater.setStandardInputFile(QProcess::nullDevice());
    updater.setStandardOutputFile(QProcess::nullDevice());
    updater.setStandardErrorFile(QProcess::nullDevice());
    // The result is not looked at: a failed start, such as a missing tool, does not make SetValue
    // fail.
    updater.startDetached();
}

DesktopRegistryRoot::DesktopRegistryRoot(const QByteArray& dataHome, const QByteArray& configHome,
                                         MimeDatabaseUpdater updater)
    : dataHome_(dataHome), configHome_(configHome), updater_(std::move(updater)) {}

bool DesktopRegistryRoot::CreateKey(const QByteArray& path) {
    // The folder has to exist before the access check below, which fails on a missing path.
    try {
        MakeFolders(dataHome_);
    } catch (const EInOutError&) {
        return false;
    }
    // The store comes last, so a key refused for an unwritable folder does not show up in
    // KeyExists.
    return ::access(dataHome_.constData(), W_OK) == 0 && store_.CreateKey(path);
}

bool DesktopRegistryRoot::KeyExists(const QByteArray& path) const {
    return store_.KeyExists(path);
}

bool DesktopRegistryRoot::SetValue(const QByteArray& path, const QByteArray& valueName,
                                   const QByteArray& value) {
    if (!store_.SetValue(path, valueName, value))
        return false;
    // On failure the value stays in the store, so the next accepted SetValue tries the same files
    // again.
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
    // The type's own name leads to the command: if ".ypl" holds "T", the key looked up is
    // "T\shell\open\command".
    if (const auto open =
            type ? store_.Value(*type + "\\shell\\open\\command", "") : std::nullopt) {
        // The entry must be on disk before the index is built, because MimeInfoCache reads the
        // folder itself.
        const QByteArray applications = dataHome_ + "/applications";
        const QByteArray cache = applications + "/mimeinfo.cache";
        // The folder's index follows a change of the entry; an index that another tool keeps
        // is otherwise left to it.
        if (WriteIfChanged(applications + '/' + kDesktopEntryName,
                           PlayerDesktopEntry(CommandExecutable(*open))) ||
            ::access(cache.constData(), F_OK) != 0)
            WriteIfChanged(cache, MimeInfoCache(applications));
        // The entry's icon, for a copy of the program that no package installed.
        for (const auto& [path, picture] : ProgramIconFiles())
            WriteIfChanged(dataHome_ + "/icons/hicolor/" + path, picture);
        const QByteArray mimeApps = configHome_ + "/mimeapps.list";
        // A missing file counts as empty text. One that exists but cannot be read throws here,
        // before the write below could replace the user's other defaults.
        QByteArray existing;
        if (::access(mimeApps.constData(), F_OK) == 0)
            existing = ReadWholeFile(mimeApps);
        WriteIfChanged(mimeApps,
                       WithDefaultApplication(existing, kPlaylistMimeType, kDesktopEntryName));
    }
    const auto text = store_.Value(kFileVerb, "");
    const auto command = store_.Value(QByteArray(kFileVerb) + "\\command", "");
    // The text and the command arrive in separate SetValue calls, and the menus need both.
    if (text && command) {
        const QByteArray executable = CommandExecutable(*command);
        // Current KDE only runs service menus of the user's own that are executable.
        WriteIfChanged(dataHome_ + "/kio/servicemenus/" + kServiceMenuName,
                       ServiceMenu(executable, *text, false), 0755);
        WriteIfChanged(dataHome_ + "/kservices5/ServiceMenus/" + kServiceMenuName,
                       ServiceMenu(executable, *text, true), 0755);
        // The text becomes a file name, where '/' would start a subfolder: "&Play A/B" gives "Play
        // A-B".
        const QByteArray scriptName = WithoutAccessMark(*text).replace('/', '-');
        WriteIfChanged(dataHome_ + "/nautilus/scripts/" + scriptName, FileManagerScript(executable),
                       0755);
    }
}
