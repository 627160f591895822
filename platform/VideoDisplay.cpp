/*
 * Keeps the current frame and its target rectangle and emits Changed on each update: false for a
 * frame of the same size as the last, true for the rest.
 */
#include "platform/VideoDisplay.h"

#include "platform/DirectVideoOutput.h"

void VideoDisplay::ShowFrame(const QImage& image) {
    const bool sameLayout = !frame_.isNull() && image.size() == frame_.size();
    frame_ = image;
    emit Changed(!sameLayout);
}

void VideoDisplay::SetDisplayRect(const QRect& rect) {
    if (rect == displayRect_)
        return;
    displayRect_ = rect;
    emit Changed(true);
}

void VideoDisplay::ClearFrame() {
    if (frame_.isNull())
        return;
    frame_ = QImage();
    emit Changed(true);
}

std::shared_ptr<DirectVideoOutput> VideoDisplay::DirectOutput() {
    if (makeDirect_) {
        // The maker is dropped after one call, so a null result is kept too and not tried again
        // until a new maker is set.
        direct_ = makeDirect_();
        makeDirect_ = nullptr;
    }
    return direct_;
}

void VideoDisplay::SetDirectOutputMaker(std::function<std::shared_ptr<DirectVideoOutput>()> maker) {
    makeDirect_ = std::move(maker);
}
