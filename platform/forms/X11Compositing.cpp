/*
 * Asks the X server whether the default screen has a 32-bit TrueColor visual and whether that
 * screen's compositing-manager selection has an owner; both must hold.
 */
#include "platform/forms/X11Compositing.h"

#include <QByteArray>
#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

bool TranslucentWindowsAvailable() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    const int screen = DefaultScreen(display);
    XVisualInfo visual;
    if (!XMatchVisualInfo(display, screen, 32, TrueColor, &visual))
        return false;
    // Screen 0 gives _NET_WM_CM_S0, a selection that a running compositor owns.
    const QByteArray manager = "_NET_WM_CM_S" + QByteArray::number(screen);
    return XGetSelectionOwner(display, XInternAtom(display, manager.constData(), False)) != None;
}
