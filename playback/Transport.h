#pragma once
// Operations of the transport commands that other windows use.

// Loads the paths list's current row into the media player (the caller makes sure it is a
// row), attaching the video panel when asked. On a device error it closes the device, empties
// the file name, shows "Error" and returns false.
bool LoadTrack(bool attachDisplay);
// Forgets the loaded track and blanks the main window's title, clocks and position thumb.
void ClearNowPlaying();
// Moves the position by delta ms and plays; nothing when no track is loaded.
void SeekBy(int delta);
