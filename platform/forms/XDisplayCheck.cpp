#include "platform/forms/XDisplayCheck.h"

#include "platform/forms/InstalledPlatforms.h"
#include "platform/forms/PlatformChoice.h"

#include <QtGlobal>

#include <xcb/xcb.h>

namespace {

constexpr char kNeedsX[] = "the player needs an X display (XWayland on a Wayland session)";

} // namespace

std::optional<QByteArray> ChooseWindowPlatform() {
    const QByteArray named = qgetenv("QT_QPA_PLATFORM");
    const PlatformChoice choice =
        ChoosePlatform(named, !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"), InstalledPlatforms);
    if (choice.kind == PlatformChoice::Kind::NotInstalled)
        return "QT_QPA_PLATFORM=\"" + named +
               "\" names no installed Qt platform (installed: " + choice.platform + "); " + kNeedsX;
    if (choice.kind == PlatformChoice::Kind::Named)
        return std::nullopt;
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QByteArray("DISPLAY is not set; ") + kNeedsX;
    // The X library would end the process with its own message, were the server to go between
    // the opening and the closing; the connection library only marks the connection broken.
    xcb_connection_t* x = xcb_connect(display.constData(), nullptr);
    const bool opened = xcb_connection_has_error(x) == 0;
    xcb_disconnect(x);
    if (!opened)
        return "cannot open the X display \"" + display + "\"; " + kNeedsX;
    if (!choice.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", choice.platform);
    return std::nullopt;
}
