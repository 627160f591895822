#include "platform/media/VideoSurface.h"

#include <QPainter>

VideoSurface::VideoSurface(QWidget* parent) : QWidget(parent) {}

void VideoSurface::ShowFrame(const QImage& image) {
    const bool sameSize = image.size() == frame_.size();
    frame_ = image;
    if (!sameSize)
        UpdateCover();
    update(Target() & rect());
}

void VideoSurface::SetDisplayRect(const QRect& rect) {
    if (rect == displayRect_)
        return;
    displayRect_ = rect;
    UpdateCover();
    update();
}

void VideoSurface::ClearFrame() {
    if (frame_.isNull())
        return;
    frame_ = QImage();
    UpdateCover();
    update();
}

QRect VideoSurface::Target() const {
    return displayRect_.isEmpty() ? rect() : displayRect_;
}

// A frame that covers the whole widget hides what lies below it, so Qt need not paint the
// parent (the panel's colour, bevels and caption) under every frame.
void VideoSurface::UpdateCover() {
    setAttribute(Qt::WA_OpaquePaintEvent, !frame_.isNull() && Target().contains(rect()));
}

void VideoSurface::PaintVideo(QPainter& painter) {
    if (frame_.isNull())
        return;
    const QRect target = Target();
    if (target.size() == frame_.size())
        painter.drawImage(target.topLeft(), frame_);
    else
        painter.drawImage(target, frame_);
}

void VideoSurface::resizeEvent(QResizeEvent*) {
    UpdateCover();
}

void VideoSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintVideo(painter);
}
