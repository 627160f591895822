#include "platform/VideoDisplay.h"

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
