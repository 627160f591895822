/*
 * Filters mouse events on their way to a window and resends those whose position is not already
 * the whole window pixel that holds their device pixel. The filter sits on the application object,
 * so it sees the events of every window. The replacement's accepted state is copied back to the
 * original, which is then stopped.
 */
#include "platform/forms/DevicePixelPointer.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <cmath>

namespace {

// The first device pixel of a window pixel: at a ratio of 1.5, pixels 0, 1 and 2 start at 0, 2 and
// 3.
int Edge(int pixel, double ratio) {
    return static_cast<int>(std::lround(pixel * ratio));
}

int WindowPixelAt(double position, double ratio) {
    const int device = static_cast<int>(std::lround(position * ratio));
    // The division is only a first guess, since the edges are rounded. At a ratio of 1.25, device
    // pixel 1 gives 0, but pixel 1 already starts at 1, so the loop moves up to it.
    int pixel = static_cast<int>(std::floor(device / ratio));
    while (Edge(pixel + 1, ratio) <= device)
        ++pixel;
    while (Edge(pixel, ratio) > device)
        --pixel;
    return pixel;
}

// A mouse event moved to another point, keeping everything else of the original, also whether
// it made a double-click (the window then leaves the press out and delivers the double-click).
class MovedMouseEvent : public QMouseEvent {
  public:
    MovedMouseEvent(const QMouseEvent& from, QPointF local, QPointF global)
        : QMouseEvent(from.type(), local, local, global, from.button(), from.buttons(),
                      from.modifiers(), from.source(), from.pointingDevice()) {
        m_doubleClick = from.flags().testFlag(Qt::MouseEventCreatedDoubleClick);
        setTimestamp(from.timestamp());
    }
};

class DevicePixelPointer : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // Only events from the window system are spontaneous; the one sent below is not, so it
        // passes through here without being replaced again. The window type check also makes the
        // cast to QWindow valid.
        if (!event->spontaneous() || !watched->isWindowType() ||
            (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
             type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove))
            return false;
        auto* window = static_cast<QWindow*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF position = mouse->position();
        // At a ratio of 2, position 5.5 is device pixel 11 and gives 5, where plain rounding would
        // give 6.
        const QPointF pixel = WindowPixelAt(position, window->devicePixelRatio());
        if (pixel == position)
            return false;
        // The global position shifts by the same amount, so both positions still describe one
        // point.
        MovedMouseEvent moved(*mouse, pixel, mouse->globalPosition() + (pixel - position));
        QCoreApplication::sendEvent(window, &moved);
        mouse->setAccepted(moved.isAccepted());
        return true;
    }
};

} // namespace

QPoint WindowPixelAt(QPointF position, double ratio) {
    return {WindowPixelAt(position.x(), ratio), WindowPixelAt(position.y(), ratio)};
}

// One filter for the application, which owns it, as the key preview's.
void InstallDevicePixelPointer() {
    // The pointer turns null when the application deletes the filter, so a later application
    // object can get its own.
    static QPointer<DevicePixelPointer> filter;
    if (filter)
        return;
    filter = new DevicePixelPointer(qApp);
    qApp->installEventFilter(filter);
}
