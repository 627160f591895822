#pragma once
// The volume thumb's level and readout. UI thread only.
#include <cstdint>

// Sets the wave output volume from the volume thumb's Top and writes the percentage.
void ApplyVolume();
// Steps the volume thumb by delta pixels (-1 louder, +1 softer), clamped to 70 .. 120.
void StepVolume(int delta);
// Steps 1 .. 4 of ApplyVolume for a thumb Top: the level sent to the wave output.
uint32_t VolumeWordForTop(int top);
// Called once by the main window's creation: sends the level of the thumb's designed place
// (VolumeDesignTop) to the wave output; the percentage keeps its designed caption.
void SetInitialVolume();
