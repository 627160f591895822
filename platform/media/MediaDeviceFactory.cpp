/*
 * Picks the media device in a fixed order: the factory last set, else a device already begun by
 * the preload, else a new GstMediaDevice; setting an empty factory brings back the last two.
 */
#include "platform/media/GstDevice.h"
#include "platform/media/MediaDevice.h"
#include "platform/media/MediaPreload.h"

namespace {

MediaDeviceFactory& Factory() {
    static MediaDeviceFactory factory;
    return factory;
}

} // namespace

void SetMediaDeviceFactory(MediaDeviceFactory factory) {
    Factory() = std::move(factory);
}

std::unique_ptr<IMediaDevice> MakeMediaDevice() {
    if (Factory())
        return Factory()();
    if (auto begun = TakeBegunDevice())
        return begun;
    return std::make_unique<GstMediaDevice>();
}
