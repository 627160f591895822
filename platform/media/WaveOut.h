#pragma once
// The process-wide wave output volume: one level for the whole program, applied at once to the
// device that plays and to every device opened later. Setting it never fails visibly. The level
// is linear, a word's mean of its two channels over 65535; a level that the desktop's mixer gives
// the playing device's output becomes the level too, and is told to the observer.
#include <cstdint>
#include <functional>

class IMediaDevice;

void WaveOutSetVolume(uint32_t volumeWord);
// The word last set.
uint32_t WaveOutGetVolume();
// The level that devices get: the last word's, or the one set outside the program since.
double WaveOutLevel();
// The device that the level is applied to while it exists (null for none); its level set
// outside the program is taken from then on.
void WaveOutAttach(IMediaDevice* device);
// Runs observer through the dispatcher with the new level when the attached device's level was
// set outside the program. Null for none.
void WaveOutSetLevelObserver(std::function<void(double)> observer);
