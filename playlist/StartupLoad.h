#pragma once
// The start-up load, run by the main window's first showing: the file that the last command
// line argument names (a ".ypl" playlist is loaded, any other file becomes a one-row playlist
// and plays), or PlayList.ypl without arguments. Later showings (the return from mini mode)
// load nothing. UI thread only.
#include <QByteArray>
#include <optional>
#include <vector>

// Forgets that the start-up load has run, so that the next showing of the main window runs it
// again; part of the main window unit's reset.
void ResetStartupLoad();

// Replaces the process's arguments as the start-up load reads them (tests); nullopt brings
// back the process's own.
void SetStartupArgumentsForTest(std::optional<std::vector<QByteArray>> args);

// The media file that the start-up load will open and play: the target of the process's last
// argument when that is not a ".ypl" playlist; empty when the load opens no media file. Reads
// the process's own arguments; safe on any thread.
QByteArray StartupMediaFile();

// The playlist that the start-up load will read: the target of the process's last argument
// when that is a ".ypl" playlist, PlayList.ypl without arguments, empty when the load opens a
// media file. Reads the process's own arguments.
QByteArray StartupPlaylistFile();
