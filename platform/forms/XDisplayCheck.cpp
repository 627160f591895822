#include "platform/forms/XDisplayCheck.h"

#include <QtGlobal>

#include <X11/Xlib.h>

namespace {

constexpr char kNeedsX[] = "the player needs an X display (XWayland on a Wayland session)\n";

} // namespace

std::optional<QByteArray> ChooseWindowPlatform() {
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (!chosen.isEmpty() && !chosen.startsWith("xcb"))
        return std::nullopt;
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QByteArray("yarvikmp: DISPLAY is not set; ") + kNeedsX;
    Display* x = XOpenDisplay(display.constData());
    if (!x)
        return "yarvikmp: cannot open the X display \"" + display + "\"; " + kNeedsX;
    XCloseDisplay(x);
    if (chosen.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    return std::nullopt;
}
