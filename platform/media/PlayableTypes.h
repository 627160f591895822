#pragma once
// The MIME types of the audio and video files that the installed GStreamer plug-ins play.
// Initialises GStreamer when it has not been yet; UI thread.
#include <QByteArray>
#include <QStringList>

// Sorted, each once: the audio/ and video/ types that GStreamer recognises in a file and
// that some installed demuxer, parser or decoder takes.
QStringList PlayableMimeTypes();

// Whether the file's name ends in an extension that GStreamer's type finders give for one of
// those types or for the Ogg container (".ogg", ".oga", ...), compared without regard to
// case. The extensions are gathered on the first call.
bool HasPlayableExtension(const QByteArray& path);
