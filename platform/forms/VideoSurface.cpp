#include "platform/forms/VideoSurface.h"

#include <QPainter>

VideoSurface::VideoSurface(QWidget* parent) : QWidget(parent) {
    connect(&video_, &VideoDisplay::Changed, this, &VideoSurface::OnChanged);
}

void VideoSurface::OnChanged(bool layoutChanged) {
    if (!layoutChanged) {
        update(Target() & rect());
        return;
    }
    UpdateCover();
    update();
}

QRect VideoSurface::Target() const {
    const QRect displayRect = video_.DisplayRect();
    return displayRect.isEmpty() ? rect() : displayRect;
}

// A frame that covers the whole widget hides what lies below it, so Qt need not paint the
// parent (the panel's colour, bevels and caption) under every frame.
void VideoSurface::UpdateCover() {
    setAttribute(Qt::WA_OpaquePaintEvent, video_.HasFrame() && Target().contains(rect()));
}

void VideoSurface::PaintVideo(QPainter& painter) {
    const QImage& frame = video_.Frame();
    if (frame.isNull())
        return;
    const QRect target = Target();
    if (target.size() == frame.size())
        painter.drawImage(target.topLeft(), frame);
    else
        painter.drawImage(target, frame);
}

void VideoSurface::resizeEvent(QResizeEvent*) {
    UpdateCover();
}

void VideoSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintVideo(painter);
}
