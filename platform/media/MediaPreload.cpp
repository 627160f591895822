#include "platform/media/MediaPreload.h"

#include "platform/media/GstDevice.h"
#include "platform/media/GstSetup.h"

namespace {

// The preload of this process, while it exists; set and read on the UI thread.
MediaPreload* current = nullptr;

} // namespace

MediaPreload::MediaPreload(const QByteArray& path) : path_(path), thread_([this] { Run(); }) {
    current = this;
}

MediaPreload::~MediaPreload() {
    current = nullptr;
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
}

void MediaPreload::BeginOpen() {
    // Made here: the device reads the program's output level, which belongs to the UI thread.
    auto device = std::make_unique<GstMediaDevice>();
    {
        std::lock_guard lock(mutex_);
        if (asked_)
            return;
        device_ = std::move(device);
        asked_ = true;
    }
    wake_.notify_all();
}

void MediaPreload::Run() {
    EnsureGStreamer();
    GstMediaDevice* device = nullptr;
    {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return asked_ || ending_; });
        if (!asked_)
            return;
        device = device_.get();
    }
    // The UI thread leaves the device alone until begun_ is set.
    device->BeginOpen(path_);
    {
        std::lock_guard lock(mutex_);
        begun_ = true;
    }
    wake_.notify_all();
}

std::unique_ptr<GstMediaDevice> TakeBegunDevice() {
    if (!current)
        return nullptr;
    std::unique_lock lock(current->mutex_);
    if (!current->asked_)
        return nullptr;
    current->wake_.wait(lock, [] { return current->begun_; });
    return std::move(current->device_);
}
