#pragma once
// The files that a list of paths names, folders opened: what a folder dropped on the player
// stands for. UI thread (it reads the folders while the caller waits).
#include <QByteArray>
#include <QList>

// The files named by paths, in their order, where a folder stands for the files in it and in
// its subfolders, depth first, each folder's entries in name order as a file manager shows
// them (letters without regard to case, digits by their number, so "2" before "10"). Names
// that begin with a dot (hidden files and folders) are left out inside a folder; a path given
// is taken even when it is hidden. Symbolic links are followed, and a folder met again (a link
// that loops back, or the same folder reached twice) is read only the first time. Paths and
// entries that are neither a file nor a folder, or that cannot be read, are left out.
QList<QByteArray> FilesUnder(const QList<QByteArray>& paths);
