#include "platform/forms/X11Window.h"

#include <QGuiApplication>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <vector>

namespace {

Display* X11Display() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

} // namespace

void SetSkipTaskbar(QWidget* window) {
    Display* display = X11Display();
    if (!display)
        return;
    const Window id = static_cast<Window>(window->winId());
    // The three names in one round trip to the server.
    char* names[3] = {const_cast<char*>("_NET_WM_STATE"),
                      const_cast<char*>("_NET_WM_STATE_SKIP_TASKBAR"),
                      const_cast<char*>("_NET_WM_STATE_SKIP_PAGER")};
    Atom atoms[3] = {};
    XInternAtoms(display, names, 3, False, atoms);
    XChangeProperty(display, id, atoms[0], XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms + 1), 2);
    XFlush(display);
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
