#pragma once
// The automatic playlist PlayList.ypl and the writing of the paths list. UI thread only.
#include <QByteArray>

// The path of PlayList.ypl, for reading and writing alike: in the folder named by the
// environment variable YARVIK_PLAYLIST_DIR when it is set (used as it is, for tests and trial
// runs), else in AutoPlaylistFolder(ExecutableFolder()).
QByteArray AutoPlaylistPath();
// The folder (ending with '/') of PlayList.ypl for an executable in executableFolder: that
// folder when PlaylistBesideExecutable holds for it (the owner being the effective user), else
// $XDG_DATA_HOME/yarvikmp/, which is created when missing.
QByteArray AutoPlaylistFolder(const QByteArray& executableFolder);
// Whether PlayList.ypl stands beside an executable in folder (an absolute path): only in a
// folder that the user owns and can write, and never in a system folder (/ itself, or under
// /usr, /opt, /bin, /sbin or /lib), which belongs to the installed packages even when the
// user (root) owns it. A portable copy in a folder of the user's own keeps its list beside it.
bool PlaylistBesideExecutable(const QByteArray& folder, bool ownedByUser, bool writable);
// Writes the paths list to path in the playlist format, replacing the file in one step.
// Throws EInOutError when it cannot be written; the old file then stays as it was.
void WritePlaylist(const QByteArray& path);
// Writes the paths list to PlayList.ypl and ends the program. When writing fails, the
// EInOutError leaves to the caller (the default error display) and the program stays open.
void SaveAndQuit();
