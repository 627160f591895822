#pragma once
// The media types that the player tells from a file's first bytes alone, so that playing them
// needs no search through the type finders. Pure functions; any thread.
#include <QByteArray>

// The GStreamer caps, as text, of the file that starts with head, for the formats told here:
// WAV ("audio/x-wav"), MP3 (an ID3v2 tag, or two MPEG audio layer III frames in a row), AVI,
// an MPEG-1 or MPEG-2 program stream, and ASF (WMA, WMV). The same caps that GStreamer's type
// finders give such a file. Empty for anything else, which is left to them.
QByteArray KnownMediaCaps(const QByteArray& head);
