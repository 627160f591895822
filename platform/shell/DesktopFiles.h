#pragma once
// The texts of the freedesktop files through which the shell registration takes effect: the
// shared-mime-info package, the desktop entry, the file-manager actions and the default
// application line of mimeapps.list. Exec lines quote every argument as the Desktop Entry
// rules require, so paths with blanks, quotes, '$' or '%' work. Pure apart from the reading of
// the packaged desktop entry, which the program carries; safe on any thread.
#include <QByteArray>
#include <utility>
#include <vector>

// The MIME type that playlist files get, and the name of the player's desktop entry.
inline constexpr char kPlaylistMimeType[] = "application/x-yarvikmp-playlist";
inline constexpr char kDesktopEntryName[] = "yarvikmp.desktop";

// One Exec argument, quoted and escaped for a desktop entry's Exec key.
QByteArray DesktopExecArgument(const QByteArray& arg);
// Text for a single-quoted POSIX shell word.
QByteArray ShellQuote(const QByteArray& arg);
// A menu text without its access-key marks: a single '&' goes, "&&" becomes '&'.
QByteArray WithoutAccessMark(const QByteArray& text);
// The executable that a command value of the form <path>,"%1" starts.
QByteArray CommandExecutable(const QByteArray& command);

// The shared-mime-info package that gives files matching the glob (such as "*.ypl") the
// playlist type.
QByteArray MimePackage(const QByteArray& glob);
// The desktop entry that the package installs (packaging/yarvikmp.desktop, carried in the
// program): its name, icon, the media types of the open dialog and the playlist type.
QByteArray PackagedDesktopEntry();
// The packaged desktop entry with its Exec line starting executable instead of the one found
// on PATH: the user's own entry, which takes the packaged one's place under the same ID.
QByteArray PlayerDesktopEntry(const QByteArray& executable);
// The pictures of the entry's icon "yarvikmp" as the package installs them in the hicolor icon
// theme: each file's path below the theme's folder ("48x48/apps/yarvikmp.png") and its PNG
// bytes, from the pictures that the program carries.
std::vector<std::pair<QByteArray, QByteArray>> ProgramIconFiles();
// A KDE service menu offering actionText on all files. serviceTypes selects the older form.
QByteArray ServiceMenu(const QByteArray& executable, const QByteArray& actionText,
                       bool serviceTypes);
// A GNOME Files script that plays each selected file with executable.
QByteArray FileManagerScript(const QByteArray& executable);
// mimeapps.list text with the default application of mimeType set to desktopId under
// [Default Applications]; every other line is kept byte for byte.
QByteArray WithDefaultApplication(const QByteArray& mimeApps, const QByteArray& mimeType,
                                  const QByteArray& desktopId);
