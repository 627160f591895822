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
// (VolumeDesignTop) to the wave output; the percentage keeps its designed caption. From then on
// the thumb shows a level that the desktop's mixer gives the output (ShowOutsideLevel).
void SetInitialVolume();
// The thumb place for an output level (linear, 1 the sound as decoded): the place whose share of
// the track from silent to loudest is nearest the level's share of the loudest level, 70 for any
// level above that. Each of the six levels lands on a place that sends that level.
int VolumeTopForLevel(double level);
// Puts the thumb at the place for a level set outside the program and writes its percentage;
// sends nothing, so the output keeps that level until the thumb or a key sets another.
void ShowOutsideLevel(double level);
