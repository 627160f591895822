#pragma once
// The index of an applications folder that update-desktop-database writes as mimeinfo.cache:
// for every MIME type that the folder's desktop entries declare, the desktop-file IDs that
// open it. Launchers that do not read every entry themselves (xdg-mime and xdg-open outside a
// known desktop, older file managers) look a type up there, so an index that misses an entry
// hides the entry from them. The entries are read as GLib's key-file parser reads them; an
// entry that it would refuse, a hidden entry (Hidden=true) and a type that is no valid MIME
// type are left out. Any thread.
#include <QByteArray>
#include <vector>

// The MIME types that the desktop entry text adds to the index, as declared (trailing blanks
// dropped, invalid types left out); none for an entry that does not parse or is hidden.
std::vector<QByteArray> IndexedMimeTypes(const QByteArray& entryText);

// The text of mimeinfo.cache for the entries in applicationsFolder and the folders below it
// (an entry in sub/dir/x.desktop has the ID sub-dir-x.desktop): "[MIME Cache]", then one line
// per type in byte order, "type=id;id;", its IDs in byte order. Entries that cannot be read are
// left out; a folder that cannot be read gives an index of no types.
QByteArray MimeInfoCache(const QByteArray& applicationsFolder);
