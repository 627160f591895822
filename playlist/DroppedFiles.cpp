#include "playlist/DroppedFiles.h"

#include "platform/files/FolderTree.h"
#include "platform/media/PlayableTypes.h"
#include "playlist/ListOps.h"
#include "ui/Unit1.h"

void AppendDroppedFiles(const QList<QByteArray>& paths) {
    QList<QByteArray> tracks;
    for (const QByteArray& file : FilesUnder(paths))
        if (FilterShows(Form1->OpenDialog1.Spec.Filter, file) || HasPlayableExtension(file))
            tracks << file;
    if (!tracks.isEmpty())
        AppendTracks(tracks);
}
