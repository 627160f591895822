#pragma once
// Operations of the transport commands that other windows use.

// Loads the paths list's current row into the media player (the caller makes sure it is a
// row), attaching the video panel when asked. On a device error it closes the device, empties
// the file name, shows "Error" and returns false.
bool LoadTrack(bool attachDisplay);
// LoadTrack without the video panel, as the tick loads the track that follows: when the open
// track has already played on into the row's file without a gap, that keeps playing.
bool LoadNextTrack();
// Forgets the loaded track and blanks the main window's title, clocks and position thumb.
void ClearNowPlaying();
// Moves the position by delta ms and plays; nothing when no track is loaded.
void SeekBy(int delta);
