#pragma once
// The MIME types of the audio and video files that the installed GStreamer plug-ins play.
// Initialises GStreamer when it has not been yet.
#include <QByteArray>
#include <QStringList>

// Sorted, each once: the audio/ and video/ types that GStreamer recognises in a file and
// that some installed demuxer, parser or decoder takes.
QStringList PlayableMimeTypes();

// Whether the file holds one of those types, judged without a pipeline: its name ends in an
// extension that GStreamer's type finders give for one of them or for the Ogg container
// (".flac", ".ogg", ...; compared without regard to case), and the type finders see such a type
// (or Ogg, or a tag block in front of the media) in its first 64 KiB. The extension alone is
// not enough: some are common names of other files too (".dat"). The extensions are gathered
// on the first call. Any thread.
bool HoldsPlayableType(const QByteArray& path);
