#pragma once
// The structure check of a MIDI file, made before any GStreamer element sees its bytes: the
// MIDI parser trusts chunk lengths, track counts and event sizes, and a file that lies about
// them makes it read outside the file or loop for ever. Pure functions on the calling thread.
#include <QByteArray>

// The largest MIDI file that is played; no song comes near it.
constexpr qint64 kLargestMidiFile = 64 * 1024 * 1024;

// Empty when song (a whole Standard MIDI File, or one wrapped in a RIFF RMID file) can be
// parsed without reading past a chunk or an event: every chunk within the file, exactly one
// header first, format 0 or 1 with at least one track and no more than the MTrk chunks
// present, a time division in ticks above 0, and every event of those tracks whole, of a known
// kind and within its track. Otherwise the reason, for example "a chunk runs past the end of
// the file".
QByteArray MidiStructureFault(const QByteArray& song);

class MediaFile;

// Reads the opened file through its descriptor and returns its bytes when MidiStructureFault
// finds nothing. Throws EMCIDeviceError "Cannot open "<path>": <reason>" otherwise, or when it
// is larger than kLargestMidiFile, grew since it was opened or cannot be read.
QByteArray ReadCheckedMidiFile(const MediaFile& file);
