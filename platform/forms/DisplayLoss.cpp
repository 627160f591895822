#include "platform/forms/DisplayLoss.h"

#include <QGuiApplication>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* connection = nullptr;
QtMessageHandler nextHandler = nullptr;
std::function<void()> lastWork;
bool ending = false;

// The toolkit warns just before it exits on a broken connection, from both of its paths (its
// own event processing and the X library's error handler), on the UI thread; any message seen
// there with the connection broken is taken as that warning.
void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (ending || !xcb_connection_has_error(connection) ||
        QThread::currentThread() != qGuiApp->thread()) {
        nextHandler(type, context, message);
        return;
    }
    ending = true;
    std::fprintf(stderr,
                 "yarvikmp: the connection to the X display \"%s\" was lost; the player ends "
                 "(the playlist is not saved)\n",
                 qgetenv("DISPLAY").constData());
    lastWork();
    std::fflush(nullptr);
    _exit(1);
}

void IgnoreBrokenPipe(int) {}

} // namespace

TDisplayLossEnd::TDisplayLossEnd(std::function<void()> work) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    connection = x11->connection();
    lastWork = std::move(work);
    // A write to the closed server's socket fails with EPIPE, which marks the connection
    // broken, instead of ending the process by SIGPIPE. A handler rather than SIG_IGN, which
    // programs started from here would inherit.
    struct sigaction action = {};
    action.sa_handler = IgnoreBrokenPipe;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
    nextHandler = qInstallMessageHandler(OnMessage);
}

// The connection goes with the application object; messages after that are not looked at.
TDisplayLossEnd::~TDisplayLossEnd() {
    if (nextHandler)
        qInstallMessageHandler(nextHandler);
}
