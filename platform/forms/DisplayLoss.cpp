#include "platform/forms/DisplayLoss.h"

#include "platform/ReportReason.h"

#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <X11/Xlib.h>

namespace {

// The application object's connection, once it is made.
xcb_connection_t* connection = nullptr;
QtMessageHandler nextHandler = nullptr;
std::thread::id uiThread;
std::function<void()> lastWork;
bool ending = false;
// The one line that tells of the end, made beforehand.
QByteArray lostLine;

// Whether the server has gone: the application's connection broken, or, before there is one,
// the display refusing a new connection.
bool DisplayGone() {
    if (connection)
        return xcb_connection_has_error(connection) != 0;
    xcb_connection_t* probe = xcb_connect(nullptr, nullptr);
    const bool gone = xcb_connection_has_error(probe) != 0;
    xcb_disconnect(probe);
    return gone;
}

// The toolkit warns just before it exits on a broken connection, from both of its paths (its
// own event processing and the X library's error handler), and fails fatally when the server
// goes while the application object is being made, all on the UI thread; any message seen
// there with the server gone is taken as that warning.
void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (ending || std::this_thread::get_id() != uiThread || !DisplayGone()) {
        nextHandler(type, context, message);
        return;
    }
    ending = true;
    std::fputs(lostLine.constData(), stderr);
    lastWork();
    std::fflush(nullptr);
    _exit(1);
}

void IgnoreBrokenPipe(int) {}

// The X library ends the process with exit() on a broken connection, unless told otherwise;
// the toolkit tells it otherwise only once its own display is open.
int OnXlibConnectionBroken(Display*) {
    std::fputs(lostLine.constData(), stderr);
    std::fflush(nullptr);
    _exit(1);
}

// The toolkit reads replies to its first requests without looking whether they came, so a
// server that goes away while the application object is being made can make it fault. Until
// the object is made, a fault is taken as the server's end when the local display refuses
// connections within a few seconds (a server that is ending may still take them for a while);
// everything the handler uses is made beforehand.
sockaddr_un displaySocket = {};
struct sigaction faultDefaults[2];
constexpr int kFaults[2] = {SIGSEGV, SIGBUS};

bool LocalDisplayRefuses() {
    const int probe = socket(AF_UNIX, SOCK_STREAM, 0);
    if (probe < 0)
        return false;
    const bool refused = connect(probe, reinterpret_cast<const sockaddr*>(&displaySocket),
                                 sizeof displaySocket) != 0;
    close(probe);
    return refused;
}

void OnFaultWhileMaking(int signal) {
    constexpr timespec kStep = {0, 10'000'000};
    bool refused = LocalDisplayRefuses();
    for (int step = 0; !refused && step < 300; ++step) {
        nanosleep(&kStep, nullptr);
        refused = LocalDisplayRefuses();
    }
    if (refused) {
        [[maybe_unused]] const ssize_t written =
            write(STDERR_FILENO, lostLine.constData(), static_cast<size_t>(lostLine.size()));
        _exit(1);
    }
    for (int i = 0; i < 2; ++i)
        sigaction(kFaults[i], &faultDefaults[i], nullptr);
    raise(signal);
}

// The socket of a local display (":N", "unix:N", with or without ".screen"); false for any
// other, whose faults are left alone.
bool FindLocalDisplaySocket(const QByteArray& display) {
    QByteArray number = display.startsWith("unix:") ? display.mid(5)
                        : display.startsWith(':')   ? display.mid(1)
                                                    : QByteArray();
    number = number.left(number.indexOf('.') < 0 ? number.size() : number.indexOf('.'));
    if (number.isEmpty() || number.size() > 8)
        return false;
    for (const char digit : number)
        if (digit < '0' || digit > '9')
            return false;
    displaySocket.sun_family = AF_UNIX;
    const QByteArray path = "/tmp/.X11-unix/X" + number;
    std::memcpy(displaySocket.sun_path, path.constData(), static_cast<size_t>(path.size()) + 1);
    return true;
}

void GuardFaultsWhileMaking() {
    if (!FindLocalDisplaySocket(qgetenv("DISPLAY")))
        return;
    struct sigaction action = {};
    action.sa_handler = OnFaultWhileMaking;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 2; ++i)
        sigaction(kFaults[i], &action, &faultDefaults[i]);
}

void EndFaultGuard() {
    if (displaySocket.sun_family == AF_UNIX)
        for (int i = 0; i < 2; ++i)
            sigaction(kFaults[i], &faultDefaults[i], nullptr);
    displaySocket = {};
}

} // namespace

TDisplayLossEnd::TDisplayLossEnd(std::function<void()> work) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return;
    uiThread = std::this_thread::get_id();
    lastWork = std::move(work);
    lostLine = QByteArray::fromStdString(
        ComplaintLine("the connection to the X display \"" + qgetenv("DISPLAY").toStdString() +
                      "\" was lost; the player ends (the playlist is not saved)"));
    // A write to the closed server's socket fails with EPIPE, which marks the connection
    // broken, instead of ending the process by SIGPIPE. A handler rather than SIG_IGN, which
    // programs started from here would inherit.
    struct sigaction action = {};
    action.sa_handler = IgnoreBrokenPipe;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
    nextHandler = qInstallMessageHandler(OnMessage);
    XSetIOErrorHandler(OnXlibConnectionBroken);
    GuardFaultsWhileMaking();
}

void TDisplayLossEnd::WatchApplicationConnection() {
    if (!nextHandler)
        return;
    EndFaultGuard();
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        connection = x11->connection();
        return;
    }
    qInstallMessageHandler(nextHandler);
    nextHandler = nullptr;
}

// The connection goes with the application object; messages after that are not looked at.
TDisplayLossEnd::~TDisplayLossEnd() {
    EndFaultGuard();
    if (nextHandler)
        qInstallMessageHandler(nextHandler);
    nextHandler = nullptr;
    connection = nullptr;
}
