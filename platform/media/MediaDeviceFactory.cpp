#include "platform/media/GstDevice.h"
#include "platform/media/MediaDevice.h"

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
    return std::make_unique<GstMediaDevice>();
}
