#include "platform/forms/Control.h"

#include "platform/forms/Dispatcher.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/Screen.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPointer>

bool IsHandledButton(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

TMouseButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return TMouseButton::mbLeft;
    }
}

TControl::TControl(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    show();
}

void TControl::SetCursorSlot(int slot) {
    if (slot == 0)
        unsetCursor();
    else
        setCursor(Screen->Cursors(slot));
}

void TControl::mousePressEvent(QMouseEvent* event) {
    if (!IsHandledButton(event->button()))
        return;
    const QPoint p = event->position().toPoint();
    clickArmed_ = event->button() == Qt::LeftButton;
    Dispatch([&] {
        if (OnMouseDown)
            OnMouseDown(ButtonOf(event->button()), p.x(), ClientY(p.y()));
    });
}

void TControl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    Dispatch([&] {
        if (OnMouseMove)
            OnMouseMove(p.x(), ClientY(p.y()));
    });
}

void TControl::mouseReleaseEvent(QMouseEvent* event) {
    if (!IsHandledButton(event->button()))
        return;
    const QPoint p = event->position().toPoint();
    const bool inside = rect().contains(p);
    const bool click = clickArmed_ && event->button() == Qt::LeftButton && inside;
    if (event->button() == Qt::LeftButton)
        clickArmed_ = false;
    QPointer<TControl> self(this);
    if (click)
        Dispatch(OnClick);
    if (!self)
        return;
    Dispatch([&] {
        if (OnMouseUp)
            OnMouseUp(ButtonOf(event->button()), p.x(), ClientY(p.y()));
    });
    // The popup menu opens at the release of the right button, after the release handler.
    if (self && popupMenu_ && event->button() == Qt::RightButton && inside)
        popupMenu_->Popup(event->globalPosition().toPoint());
}

void TControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Dispatch(OnDblClick);
    mousePressEvent(event);
}

void TControl::contextMenuEvent(QContextMenuEvent* event) {
    // A mouse's menu request is answered at the right button's release; the keyboard's here.
    event->accept();
    if (popupMenu_ && event->reason() != QContextMenuEvent::Mouse)
        popupMenu_->Popup(event->globalPos());
}
