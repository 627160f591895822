#pragma once
// Walks of dropped folders on a thread of their own, so that the UI thread keeps handling events
// while a large folder is read. The walks run one at a time in the order they were asked for, and
// their files come back on the UI thread in that order.
#include "platform/files/FolderTree.h"

// The files that a walk found, handed over on the UI thread.
using TFilesFound = std::function<void(const QList<QByteArray>& files)>;

// Queues a walk of paths as FilesUnder walks them (keep runs on the walking thread). Once it is
// done, and the walks asked for before it have handed over their files, found runs on the UI
// thread through Dispatch. A walk still running when the application object goes is abandoned:
// it stops at the next entry and found never runs. UI thread.
void WalkFoldersAside(const QList<QByteArray>& paths, TKeepFile keep, TFilesFound found);

// Whether a walk is queued or running, or its files wait to be handed over. UI thread.
bool FolderWalksPending();
