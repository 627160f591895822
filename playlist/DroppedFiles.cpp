#include "playlist/DroppedFiles.h"

#include "platform/files/FolderWalks.h"
#include "platform/forms/Dialogs.h"
#include "platform/media/PlayableTypes.h"
#include "playlist/ListOps.h"
#include "ui/Unit1.h"

#include <memory>

void AppendDroppedFiles(const QList<QByteArray>& paths) {
    const auto filter = std::make_shared<const TFileFilter>(Form1->OpenDialog1.Spec.Filter);
    WalkFoldersAside(
        paths,
        [filter](const QByteArray& file) { return filter->Shows(file) || HoldsPlayableType(file); },
        [](const QList<QByteArray>& tracks) {
            // The windows are gone when a walk ends after they were torn down.
            if (Form1 && !tracks.isEmpty())
                AppendTracks(tracks);
        });
}
