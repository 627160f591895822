#pragma once
// The process-wide wave output volume: one level for the whole program, applied at once to the
// device that plays and to every device opened later. Setting it never fails visibly.
#include <cstdint>

class IMediaDevice;

void WaveOutSetVolume(uint32_t volumeWord);
uint32_t WaveOutGetVolume();
// The device that the level is applied to while it exists (null for none).
void WaveOutAttach(IMediaDevice* device);
