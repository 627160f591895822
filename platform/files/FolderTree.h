#pragma once
// The files that a list of paths names, folders opened: what a folder dropped on the player
// stands for. Only reads the file system, so it may run on any thread.
#include <QByteArray>
#include <QList>

#include <atomic>
#include <functional>

// Whether a file found goes into the list; called on the thread that walks.
using TKeepFile = std::function<bool(const QByteArray& path)>;

// A walk ends once it has kept this many files, and reads no folder deeper than this below a
// path given.
constexpr qsizetype kMaxDroppedFiles = 100000;
constexpr int kMaxFolderDepth = 32;

// The files named by paths that keep takes, in their order, where a folder stands for the files
// in it and in its subfolders, depth first, each folder's entries in name order as a file
// manager shows them (letters without regard to case, digits by their number, so "2" before
// "10"). Names that begin with a dot (hidden files and folders) are left out inside a folder; a
// path given is taken even when it is hidden. A linked folder inside a given one is followed
// when its target lies in a given folder's tree, or elsewhere when the target is neither a
// given folder nor above one (so never a link to "/" or "..") nor in the system's own folders
// (/usr, /etc, /proc, ...; /run/media, where removable drives appear, is not one). A folder met
// again (the same folder reached twice) is read only the first time. Paths and entries that are
// neither a file nor a folder, or that cannot be read, are left out. The walk ends early, with
// what it has, when stop becomes true.
QList<QByteArray> FilesUnder(const QList<QByteArray>& paths, const TKeepFile& keep,
                             const std::atomic<bool>* stop = nullptr);
