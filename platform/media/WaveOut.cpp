#include "platform/media/WaveOut.h"

#include "platform/media/MediaDevice.h"

namespace {

// Both channels at full level until the program sets one.
uint32_t level = 0xFFFFFFFFu;
IMediaDevice* attached = nullptr;

} // namespace

void WaveOutSetVolume(uint32_t volumeWord) {
    level = volumeWord;
    if (attached)
        attached->SetVolume(volumeWord);
}

uint32_t WaveOutGetVolume() {
    return level;
}

void WaveOutAttach(IMediaDevice* device) {
    attached = device;
    if (attached)
        attached->SetVolume(level);
}
