#include "platform/media/VideoSurface.h"

#include <QPainter>

VideoSurface::VideoSurface(QWidget* parent) : QWidget(parent) {}

void VideoSurface::ShowFrame(const QImage& image) {
    frame_ = image;
    update();
}

void VideoSurface::SetDisplayRect(const QRect& rect) {
    if (rect == displayRect_)
        return;
    displayRect_ = rect;
    update();
}

void VideoSurface::ClearFrame() {
    if (frame_.isNull())
        return;
    frame_ = QImage();
    update();
}

void VideoSurface::PaintVideo(QPainter& painter) {
    if (frame_.isNull())
        return;
    painter.drawImage(displayRect_.isEmpty() ? rect() : displayRect_, frame_);
}

void VideoSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintVideo(painter);
}
