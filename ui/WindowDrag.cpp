/*
 * Turns pointer positions into window moves, measured from the grip that Press stores.
 */
#include "ui/WindowDrag.h"

#include "platform/forms/Form.h"

void TWindowDrag::Press(TMouseButton button, int x, int y) {
    if (button != TMouseButton::mbLeft)
        return;
    dragging_ = true;
    gripX_ = x;
    gripY_ = y;
}

void TWindowDrag::Move(int x, int y) {
    if (!dragging_)
        return;
    // With Left 100, grip 10 and x 25, Left becomes 115.
    form_.SetLeft(form_.Left() + x - gripX_);
    form_.SetTop(form_.Top() + y - gripY_);
}
