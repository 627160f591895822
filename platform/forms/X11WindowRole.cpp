/*
 * Writes the role as an 8-bit string property on the widget's X window, replacing any earlier
 * value.
 */
#include "platform/forms/X11WindowRole.h"

#include <QGuiApplication>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

void SetWindowRole(QWidget* window, const QByteArray& role) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    // internalWinId() gives 0 while the widget has no native window, where winId() would create
    // one.
    const WId id = window->internalWinId();
    if (!display || !id || role.isEmpty())
        return;
    XChangeProperty(display, static_cast<Window>(id), XInternAtom(display, "WM_WINDOW_ROLE", False),
                    XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(role.constData()), role.size());
    XFlush(display);
}
