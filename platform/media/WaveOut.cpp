/*
 * Keeps the volume twice, as the word last set and as the linear level worked out from it, and
 * pushes the level to the one attached device. A level reported by that device replaces only the
 * level, so the word still reads back as set.
 */
#include "platform/media/WaveOut.h"

#include "platform/forms/Dispatcher.h"
#include "platform/media/MediaDevice.h"

namespace {

// Both channels at full level until the program sets one.
uint32_t word = 0xFFFFFFFFu;
double level = 1.0;
IMediaDevice* attached = nullptr;
std::function<void(double)> observer;

double WordLevel(uint32_t volumeWord) {
    // A word of 0x0000FFFF gives 65535 / 2 / 65535 = 0.5.
    return ((volumeWord & 0xFFFFu) + (volumeWord >> 16)) / 2.0 / 65535.0;
}

} // namespace

void WaveOutSetVolume(uint32_t volumeWord) {
    word = volumeWord;
    level = WordLevel(volumeWord);
    if (attached)
        attached->SetLevel(level);
}

uint32_t WaveOutGetVolume() {
    return word;
}

double WaveOutLevel() {
    return level;
}

void WaveOutAttach(IMediaDevice* device) {
    // A device left behind must stop reporting, or it would still overwrite the shared level.
    if (attached && attached != device)
        attached->SetLevelObserver(nullptr);
    attached = device;
    if (!attached)
        return;
    attached->SetLevel(level);
    attached->SetLevelObserver([](double outside) {
        level = outside;
        if (observer)
            Dispatch([outside] { observer(outside); });
    });
}

void WaveOutSetLevelObserver(std::function<void(double)> levelObserver) {
    observer = std::move(levelObserver);
}
