/*
 * Turns Qt's mouse events into the control's own handlers. A left press arms a click, and a
 * release inside the widget runs OnClick before the mouse-up handler, with the popup menu last.
 * Handlers get points passed through ClientY, while the inside test uses the widget's own
 * coordinates.
 */
#include "platform/forms/Control.h"

#include "platform/forms/Dispatcher.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/Screen.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPointer>

TControl::TControl(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt reports moves only while a button is held down.
    setMouseTracking(true);
    // Qt leaves a child hidden when it is added to a parent already on screen, so it is shown
    // explicitly.
    show();
}

void TControl::SetCursorSlot(int slot) {
    if (slot == 0)
        unsetCursor();
    else
        setCursor(Screen->Cursors(slot));
}

QPoint TControl::ClientPoint(const QMouseEvent& event) const {
    const QPoint p = event.position().toPoint();
    return {p.x(), ClientY(p.y())};
}

void TControl::mousePressEvent(QMouseEvent* event) {
    if (!IsHandledButton(event->button()))
        return;
    clickArmed_ = event->button() == Qt::LeftButton;
    RunMouseDown(*event, ClientPoint(*event));
}

void TControl::mouseMoveEvent(QMouseEvent* event) {
    RunMouseMove(*event, ClientPoint(*event));
}

void TControl::mouseReleaseEvent(QMouseEvent* event) {
    if (!IsHandledButton(event->button()))
        return;
    const QPoint p = event->position().toPoint();
    const bool inside = rect().contains(p);
    const bool click = clickArmed_ && event->button() == Qt::LeftButton && inside;
    if (event->button() == Qt::LeftButton)
        clickArmed_ = false;
    // A click handler may delete this control; the guarded pointer then turns null and no member
    // is touched afterwards.
    QPointer<TControl> self(this);
    if (click)
        Dispatch(OnClick);
    if (!self)
        return;
    RunMouseUp(*event, ClientPoint(*event));
    // The popup menu opens at the release of the right button, after the release handler.
    if (self && popupMenu_ && event->button() == Qt::RightButton && inside)
        popupMenu_->Popup(event->globalPosition().toPoint());
}

void TControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Dispatch(OnDblClick);
    // Qt sends the double-click in place of the second press, so passing it on arms the click
    // again: a left double-click runs OnClick, OnDblClick, then OnClick once more.
    mousePressEvent(event);
}

void TControl::contextMenuEvent(QContextMenuEvent* event) {
    // A mouse's menu request is answered at the right button's release; the keyboard's here.
    event->accept();
    if (popupMenu_ && event->reason() != QContextMenuEvent::Mouse)
        popupMenu_->Popup(event->globalPos());
}
