#pragma once
// The window drag of the four frameless windows. A left press on the window's drag surface
// starts it at the pressed point (in the surface's pixels); while it lasts, each move puts the
// pressed point back under the pointer, Left first and then Top, each moving the window at
// once; a release of any button ends it. Positions are not limited. Form is a window class
// with the fields WindowDragging, WindowGripX and WindowGripY. UI thread only.
#include "platform/forms/Events.h"

template <class Form> void WindowDragPress(Form& form, TMouseButton button, int x, int y) {
    if (button != TMouseButton::mbLeft)
        return;
    form.WindowDragging = true;
    form.WindowGripX = x;
    form.WindowGripY = y;
}

template <class Form> void WindowDragMove(Form& form, int x, int y) {
    if (!form.WindowDragging)
        return;
    form.SetLeft(form.Left() + x - form.WindowGripX);
    form.SetTop(form.Top() + y - form.WindowGripY);
}

template <class Form> void WindowDragRelease(Form& form) {
    form.WindowDragging = false;
}
