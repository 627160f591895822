#include "platform/forms/X11Window.h"

#include <QGuiApplication>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <vector>

namespace {

Display* X11Display() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// The atoms of the taskbar state, asked for in one round trip to the server.
struct StateAtoms {
    Atom state;
    Atom skipTaskbar;
    Atom skipPager;
};

StateAtoms TaskbarStateAtoms(Display* display) {
    char* names[3] = {const_cast<char*>("_NET_WM_STATE"),
                      const_cast<char*>("_NET_WM_STATE_SKIP_TASKBAR"),
                      const_cast<char*>("_NET_WM_STATE_SKIP_PAGER")};
    Atom atoms[3] = {};
    XInternAtoms(display, names, 3, False, atoms);
    return {atoms[0], atoms[1], atoms[2]};
}

// Sends a client message about the window to the root window, where the window manager takes it.
void SendToWindowManager(Display* display, Window id, Atom type, const long (&data)[5]) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    for (int i = 0; i < 5; ++i)
        event.xclient.data.l[i] = data[i];
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

} // namespace

void SetSkipTaskbar(QWidget* window) {
    Display* display = X11Display();
    if (!display)
        return;
    const StateAtoms atoms = TaskbarStateAtoms(display);
    const Atom states[2] = {atoms.skipTaskbar, atoms.skipPager};
    // Replaces what a showing before left there; Qt adds its own states to these as it maps.
    XChangeProperty(display, static_cast<Window>(window->winId()), atoms.state, XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(states), 2);
    XFlush(display);
}

void SetMapNormal(QWidget* window) {
    Display* display = X11Display();
    if (!display)
        return;
    const Window id = static_cast<Window>(window->winId());
    XWMHints* hints = XGetWMHints(display, id);
    if (!hints)
        return;
    if ((hints->flags & StateHint) && hints->initial_state == IconicState) {
        hints->initial_state = NormalState;
        XSetWMHints(display, id, hints);
        XFlush(display);
    }
    XFree(hints);
}

void KeepSkipTaskbar(QWidget* window) {
    Display* display = X11Display();
    if (!display)
        return;
    const StateAtoms atoms = TaskbarStateAtoms(display);
    constexpr long add = 1;
    constexpr long fromApplication = 1;
    SendToWindowManager(display, static_cast<Window>(window->winId()), atoms.state,
                        {add, static_cast<long>(atoms.skipTaskbar),
                         static_cast<long>(atoms.skipPager), fromApplication, 0});
}

void ActivateWindow(QWidget* window) {
    Display* display = X11Display();
    if (!display)
        return;
    // Sent for a click or key of the user's on the player, or a raise asked for over the session
    // bus: the source is given as a pager's, whose requests window managers carry out at once
    // rather than weigh against focus stealing, which could leave the window minimized.
    constexpr long fromPager = 2;
    SendToWindowManager(display, static_cast<Window>(window->winId()),
                        XInternAtom(display, "_NET_ACTIVE_WINDOW", False),
                        {fromPager, CurrentTime, 0, 0, 0});
}

void SetWindowShape(QWidget* window, const QRegion& deviceRegion) {
    Display* display = X11Display();
    if (!display)
        return;
    const Window id = static_cast<Window>(window->winId());
    std::vector<XRectangle> rects;
    rects.reserve(static_cast<size_t>(deviceRegion.rectCount()));
    for (const QRect& r : deviceRegion)
        rects.push_back({static_cast<short>(r.x()), static_cast<short>(r.y()),
                         static_cast<unsigned short>(r.width()),
                         static_cast<unsigned short>(r.height())});
    if (rects.empty()) {
        XShapeCombineMask(display, id, ShapeBounding, 0, 0, None, ShapeSet);
        XShapeCombineMask(display, id, ShapeInput, 0, 0, None, ShapeSet);
    } else {
        XShapeCombineRectangles(display, id, ShapeBounding, 0, 0, rects.data(),
                                static_cast<int>(rects.size()), ShapeSet, YXSorted);
        XShapeCombineRectangles(display, id, ShapeInput, 0, 0, rects.data(),
                                static_cast<int>(rects.size()), ShapeSet, YXSorted);
    }
    XFlush(display);
}

QByteArray X11DisplayName() {
    Display* display = X11Display();
    return display ? QByteArray(DisplayString(display)) : QByteArray();
}
