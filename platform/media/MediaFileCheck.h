#pragma once
// Checks on a media file made before any decoder sees it. Pure functions on the calling thread;
// they only look at the file system, so a FIFO or device file never blocks the caller.
#include <QByteArray>

// The path made absolute against the working folder; the bytes are kept as they are, so a name
// like "http://host/x.mp3" stays a relative file name.
QByteArray AbsoluteMediaPath(const QByteArray& path);
// Throws EMCIDeviceError whose text is the reason, such as "It is a FIFO, not a file", unless
// path names a readable, non-empty regular file (following symbolic links).
void CheckMediaFile(const QByteArray& absolutePath);
// True for a MIDI file: its first bytes, head, start with "MThd" or are a RIFF RMID file's, or
// the name ends in .mid/.midi.
bool IsMidiFile(const QByteArray& absolutePath, const QByteArray& head);
