#pragma once
// The press, move and release handlers that controls and forms share, and how a Qt mouse
// event reaches them: through the dispatcher, with the point in the receiver's own pixels.
// Left, right and middle reach the press and release handlers; other buttons (back, forward)
// are not reported. Moves are reported with or without a button held. UI thread only.
#include "platform/forms/Events.h"

#include <QPoint>
#include <Qt>

class QMouseEvent;

class TMouseHandlers {
  public:
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

  protected:
    // Each runs its handler for the event at p, the point as the handlers see it; the press
    // and release only for a reported button. A move with no button held only hovers.
    void RunMouseDown(const QMouseEvent& event, QPoint p) const;
    void RunMouseMove(const QMouseEvent& event, QPoint p) const;
    void RunMouseUp(const QMouseEvent& event, QPoint p) const;
};

// Whether a button reaches the press and release handlers.
bool IsHandledButton(Qt::MouseButton button);
// The button of a Qt mouse event as the handlers see it.
TMouseButton ButtonOf(Qt::MouseButton button);
