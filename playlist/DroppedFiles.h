#pragma once
// Files and folders dropped on the main or the playlist window.
#include <QByteArray>
#include <QList>

// Appends the playable files among paths to the playlist as Open tracks appends the files
// chosen in its dialog (the first of them becomes the current row; nothing plays). A folder
// stands for the playable files in it and in its subfolders, in name order, hidden ones left
// out (see FilesUnder for the linked folders it follows). The folders are read on the walking
// thread and the files appended once the walk is done, in the order of the drops. Playable: the
// open dialog's filter shows it, or it holds a type that the installed media plug-ins play
// (HoldsPlayableType). With no playable file among them nothing changes.
void AppendDroppedFiles(const QList<QByteArray>& paths);
