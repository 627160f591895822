#pragma once
// The MIME types of the audio and video files that the installed GStreamer plug-ins play.
// Initialises GStreamer when it has not been yet; UI thread.
#include <QStringList>

// Sorted, each once: the audio/ and video/ types that GStreamer recognises in a file and
// that some installed demuxer, parser or decoder takes.
QStringList PlayableMimeTypes();
