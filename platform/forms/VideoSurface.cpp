#include "platform/forms/VideoSurface.h"

#include "platform/forms/X11VideoWindow.h"
#include "platform/forms/X11Window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSocketNotifier>
#include <cmath>

namespace {

// r in the device pixels of a window with the given ratio, its edges rounded one by one.
QRect DeviceRect(const QRect& r, qreal ratio) {
    const int left = int(std::lround(r.x() * ratio));
    const int top = int(std::lround(r.y() * ratio));
    const int right = int(std::lround((r.x() + r.width()) * ratio));
    const int bottom = int(std::lround((r.y() + r.height()) * ratio));
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

VideoSurface::VideoSurface(QWidget* parent) : QWidget(parent) {
    connect(&video_, &VideoDisplay::Changed, this, &VideoSurface::OnChanged);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        video_.SetDirectOutputMaker([this] { return MakeWindow(); });
}

VideoSurface::~VideoSurface() = default;

// The X window below the top-level window's, made when the media device first asks for it.
std::shared_ptr<DirectVideoOutput> VideoSurface::MakeWindow() {
    const QByteArray display = X11DisplayName();
    if (display.isEmpty())
        return nullptr;
    window_ = X11VideoWindow::Create(display.constData(), uint32_t(window()->winId()));
    if (!window_)
        return nullptr;
    windowEvents_ = new QSocketNotifier(window_->EventDescriptor(), QSocketNotifier::Read, this);
    connect(windowEvents_, &QSocketNotifier::activated, this, [this] {
        if (!window_->HandleEvents())
            windowEvents_->setEnabled(false);
    });
    PlaceWindow();
    return window_;
}

void VideoSurface::PlaceWindow() {
    if (!window_)
        return;
    const qreal ratio = devicePixelRatioF();
    const QPoint origin = mapTo(window(), QPoint(0, 0));
    window_->SetLayout(DeviceRect(Target().translated(origin), ratio),
                       DeviceRect(rect().translated(origin), ratio), isVisible());
}

void VideoSurface::OnChanged(bool layoutChanged) {
    if (!layoutChanged) {
        update(Target() & rect());
        return;
    }
    UpdateCover();
    PlaceWindow();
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
    PlaceWindow();
}

void VideoSurface::moveEvent(QMoveEvent*) {
    PlaceWindow();
}

void VideoSurface::showEvent(QShowEvent*) {
    PlaceWindow();
}

void VideoSurface::hideEvent(QHideEvent*) {
    PlaceWindow();
}

void VideoSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintVideo(painter);
}
