#include "platform/media/GstDeviceShared.h"

#include "platform/DirectVideoOutput.h"
#include "platform/VideoDisplay.h"

#include <QCoreApplication>
#include <mutex>

namespace {

constexpr int kFramesInFlight = 2;

} // namespace

// Called on the video streaming thread for each picture: puts it on the direct output, or
// queues it to the UI thread for a display without one.
void GstMediaDevice::Shared::OnPicture(const std::shared_ptr<Shared>& self,
                                       const VideoPicture& picture) {
    std::shared_ptr<DirectVideoOutput> output;
    uint64_t ticket = 0;
    bool post = false;
    {
        std::lock_guard lock(self->pictureMutex);
        self->last = picture;
        output = self->output;
        ticket = self->ticket;
        post = self->postFrames;
    }
    if (output)
        output->Present(picture, ticket);
    else if (post)
        PostFrame(self, picture);
}

// Queues a video frame to the UI thread; drops it while two are still waiting there.
void GstMediaDevice::Shared::PostFrame(const std::shared_ptr<Shared>& self,
                                       const VideoPicture& picture) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || self->framesInFlight.fetch_add(1) >= kFramesInFlight) {
        self->framesInFlight.fetch_sub(1);
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [weak = std::weak_ptr<Shared>(self), image = PictureImage(picture)] {
            if (auto shared = weak.lock()) {
                shared->framesInFlight.fetch_sub(1);
                if (shared->device)
                    shared->device->OnFrame(image);
            }
        },
        Qt::QueuedConnection);
}

bool GstMediaDevice::HasVideo() const {
    return hasVideo_;
}

void GstMediaDevice::SetDisplay(VideoDisplay* display) {
    display_ = display;
    AttachSurface();
}

// Sends pictures to the display if there is one and the file has video: straight from the
// streaming thread to the display's direct output where it has one, else as frames queued to
// the UI thread. The newest picture so far is shown at once.
void GstMediaDevice::AttachSurface() {
    VideoDisplay* surface = hasVideo_ ? display_.data() : nullptr;
    if (surface == surface_ && (surface || !direct_))
        return;
    DetachSurface();
    if (!surface || !shared_)
        return;
    surface_ = surface;
    direct_ = surface->DirectOutput();
    ticket_ = direct_ ? direct_->Attach() : 0;
    VideoPicture last;
    {
        std::lock_guard lock(shared_->pictureMutex);
        shared_->output = direct_;
        shared_->ticket = ticket_;
        shared_->postFrames = !direct_;
        last = shared_->last;
    }
    if (last.IsNull())
        return;
    if (direct_)
        direct_->Present(last, ticket_);
    else
        surface->ShowFrame(PictureImage(last));
}

// Stops sending pictures to the display, which then shows its panel again.
void GstMediaDevice::DetachSurface() {
    if (shared_) {
        std::lock_guard lock(shared_->pictureMutex);
        shared_->output = nullptr;
        shared_->postFrames = false;
    }
    if (direct_)
        direct_->Detach(ticket_);
    else if (surface_)
        surface_->ClearFrame();
    direct_ = nullptr;
    ticket_ = 0;
    surface_ = nullptr;
}

void GstMediaDevice::SetDisplayRect(const QRect& rect) {
    if (hasVideo_ && surface_)
        surface_->SetDisplayRect(rect);
}

void GstMediaDevice::OnFrame(const QImage& image) {
    if (surface_ && !direct_)
        surface_->ShowFrame(image);
}
