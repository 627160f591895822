/*
 * Passes Qt mouse events on to the handlers through Dispatch. Presses and releases share one path
 * that filters and translates the button, while moves go straight to their handler.
 */
#include "platform/forms/MouseHandlers.h"

#include "platform/forms/Dispatcher.h"

#include <QMouseEvent>

namespace {
void RunButtonHandler(const TMouseEvent& handler, const QMouseEvent& event, QPoint p) {
    // Tested before Dispatch, so that an unreported button causes no dispatch at all, whereas a
    // missing handler still does.
    if (!IsHandledButton(event.button()))
        return;
    Dispatch([&] {
        if (handler)
            handler(ButtonOf(event.button()), p.x(), p.y());
    });
}
} // namespace

bool IsHandledButton(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

TMouseButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    // Any other button also ends up as left, so callers check IsHandledButton first.
    default:
        return TMouseButton::mbLeft;
    }
}

void TMouseHandlers::RunMouseDown(const QMouseEvent& event, QPoint p) const {
    RunButtonHandler(OnMouseDown, event, p);
}

void TMouseHandlers::RunMouseMove(const QMouseEvent& event, QPoint p) const {
    // buttons() gives the buttons held during the move; button() is NoButton for every move event.
    Dispatch(
        [&] {
            if (OnMouseMove)
                OnMouseMove(p.x(), p.y());
        },
        event.buttons() == Qt::NoButton ? TDispatchEffect::Hover : TDispatchEffect::MayChangeState);
}

void TMouseHandlers::RunMouseUp(const QMouseEvent& event, QPoint p) const {
    RunButtonHandler(OnMouseUp, event, p);
}
