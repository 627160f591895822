// PlayList.ypl and the playlist window's Save playlist and Load playlist commands.
#include "playlist/PlaylistFiles.h"

#include "platform/Errors.h"
#include "platform/ReportReason.h"
#include "platform/files/AtomicReplace.h"
#include "platform/files/ExecutablePath.h"
#include "platform/files/Folders.h"
#include "platform/files/LineReader.h"
#include "platform/files/PlaylistBytes.h"
#include "platform/forms/Application.h"
#include "platform/shell/XdgFolders.h"
#include "playlist/FileErrorReport.h"
#include "playlist/NameRows.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kAutoPlaylistName[] = "PlayList.ypl";

// The paths list in the playlist format. A list whose rows still stand in the bytes of the
// file they were read from, each followed by CR LF, is those bytes, taken without a copy: they
// stay unchanged while the handler that writes them runs.
QByteArray PathsListBytes() {
    const TListItems& paths = Form2->ListBox3->Items;
    if (const QByteArrayView inPlace = paths.JoinedInPlace("\r\n"); !inPlace.isEmpty())
        return QByteArray::fromRawData(inPlace.data(), inPlace.size());
    return PlaylistBytes(paths.Count(),
                         [&paths](qsizetype row) { return paths.View(static_cast<int>(row)); });
}

QByteArray WithSlash(QByteArray folder) {
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

// Load playlist: appends the lines of the first chosen file to the names list and the paths
// list, then names, numbers and sizes every row with the given height step and selects row 0
// in the names and numbers lists. A read error leaves the lines read so far appended, as
// they are, and leaves to the caller. Returns false when the dialog was cancelled.
bool LoadChosenPlaylist(int heightStep) {
    if (!Form2->OpenDialog1.Execute())
        return false;
    TListItems& names = Form2->ListBox1->Items;
    TListItems& paths = Form2->ListBox3->Items;
    const int before = names.Count();
    try {
        LineReader reader(Form2->OpenDialog1.FileName);
        while (!reader.Eof()) {
            const QByteArray line = reader.ReadLine();
            names.Add(line);
            paths.Add(line);
        }
    } catch (const EInOutError& error) {
        ReportReason("cannot load playlist", error.Path(), error.Reason());
        if (names.Count() > before)
            SetNameRowsUnfinished(true);
        throw;
    }
    RebuildNamesAndNumbers(names, heightStep);
    Form2->ListBox1->SetItemIndex(0);
    Form2->ListBox2->SetItemIndex(0);
    return true;
}

// Save playlist: writes the paths list to the name chosen in the save dialog with ending
// appended, whatever the name already ends with.
void SaveChosenPlaylist(const char* ending) {
    if (Form2->SaveDialog1.Execute())
        WritePlaylist(Form2->SaveDialog1.FileName + ending);
}

} // namespace

bool PlaylistBesideExecutable(const QByteArray& folder, bool ownedByUser, bool writable) {
    // The folders that hold installed programs, where no file of a user's belongs.
    static const QByteArray systemFolders[] = {"/usr/", "/opt/",   "/bin/",   "/sbin/",
                                               "/lib/", "/lib32/", "/lib64/", "/libx32/"};
    const QByteArray path = WithSlash(folder);
    if (!path.startsWith('/') || path == "/")
        return false;
    for (const QByteArray& system : systemFolders) {
        if (path.startsWith(system))
            return false;
    }
    return ownedByUser && writable;
}

QByteArray AutoPlaylistFolder(const QByteArray& executableFolder) {
    struct stat info {};
    if (!executableFolder.isEmpty() && ::stat(executableFolder.constData(), &info) == 0 &&
        PlaylistBesideExecutable(executableFolder, info.st_uid == ::geteuid(),
                                 ::access(executableFolder.constData(), W_OK) == 0))
        return WithSlash(executableFolder);
    const QByteArray folder = WithSlash(XdgDataHome()) + "yarvikmp/";
    try {
        MakeFolders(folder);
    } catch (const EInOutError&) {
        // A folder that cannot be made shows as the write's own error.
    }
    return folder;
}

QByteArray AutoPlaylistPath() {
    const QByteArray override = qgetenv("YARVIK_PLAYLIST_DIR");
    const QByteArray folder =
        override.isEmpty() ? AutoPlaylistFolder(ExecutableFolder()) : WithSlash(override);
    return folder + kAutoPlaylistName;
}

void WritePlaylist(const QByteArray& path) {
    ReportingFileErrors("cannot save playlist", [&] { AtomicReplace(path, PathsListBytes()); });
}

// Writes PlayList.ypl; a previous list of other content stays beside it as PlayList.ypl.bak.
void SaveAndQuit() {
    ReportingFileErrors("cannot save playlist",
                        [] { AtomicReplaceKeepingPrevious(AutoPlaylistPath(), PathsListBytes()); });
    Application->Terminate();
}

// Close (main window): saves PlayList.ypl and ends the program.
void TForm1::Label6Click() {
    SaveAndQuit();
}

// Save playlist (label): the chosen name + ".ypl".
void TForm2::Label4Click() {
    SaveChosenPlaylist(".ypl");
}

// Save playlist (menu): the chosen name + "_Playlist.txt".
void TForm2::Saveplaylist1Click() {
    SaveChosenPlaylist("_Playlist.txt");
}

// Load playlist (label): appends the file's tracks at the row height and makes row 0 current.
void TForm2::Label5Click() {
    if (LoadChosenPlaylist(ListRowHeight))
        ListBox3->SetItemIndex(0);
}

// Load playlist (menu): appends the file's tracks at height step 13; the current row stays.
// Kept as it is: the menu's step is 13 against the label's 10, and its current row is left alone.
void TForm2::Openplaylist1Click() {
    LoadChosenPlaylist(13);
}
