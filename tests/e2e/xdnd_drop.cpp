// A drag source for the end-to-end tests: drags a text/uri-list onto an X window by the XDND
// protocol (version 5), as a file manager does, and reports the target's answers.
//
//   xdnd_drop [--move] [--timeout SECONDS] X Y URI...
//
// X Y is the pointer's place on the screen. The target is found there as a file manager finds
// it: the innermost window under the point, from the root down, that carries XdndAware (through a
// window manager's frame to the client). The helper enters, sends one position with the copy action
// (the move action with
// --move) and waits for the target's status; a target that accepts gets the drop, and the helper
// waits for its finish. The data is served whenever the target asks for it. Prints
//   status accept=0|1 action=NAME
//   finished accept=0|1 action=NAME      (only after a drop)
// and exits 0 after a finished drop, 2 when the target refused the drag (the helper then leaves,
// and ends once the X server has delivered its leave), 1 on a usage error, no XdndAware window at
// the point or an answer that did not come in time.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <vector>

namespace {

Display* display;
Window source;
Window target;
Atom uriList;
std::string payload;
std::chrono::steady_clock::time_point deadline;

Atom Intern(const char* name) {
    return XInternAtom(display, name, False);
}

std::string AtomName(Atom atom) {
    if (atom == None)
        return "none";
    char* name = XGetAtomName(display, atom);
    std::string text = name ? name : "?";
    XFree(name);
    return text;
}

void Send(const char* type, long l1, long l2, long l3, long l4) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = Intern(type);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(source);
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

// Serves a request for the selection: the URIs for text/uri-list, else a refusal.
void Serve(const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    if (request.target == uriList && request.property != None) {
        XChangeProperty(display, request.requestor, request.property, uriList, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(payload.data()),
                        static_cast<int>(payload.size()));
        reply.xselection.property = request.property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

// Waits for the client message of this type from the target, serving the data meanwhile.
bool Await(const char* type, XClientMessageEvent& message) {
    const Atom wanted = Intern(type);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionRequest)
                Serve(event.xselectionrequest);
            else if (event.type == ClientMessage && event.xclient.message_type == wanted) {
                message = event.xclient;
                return true;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            std::fprintf(stderr, "xdnd_drop: no %s within the time allowed\n", type);
            return false;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(left.count()));
    }
}

// A server time stamp for the selection and the messages, from a property change of our own.
Time ServerTime() {
    XSelectInput(display, source, PropertyChangeMask);
    XChangeProperty(display, source, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>("xdnd_drop"), 9);
    XEvent event;
    do
        XWindowEvent(display, source, PropertyChangeMask, &event);
    while (event.type != PropertyNotify);
    return event.xproperty.time;
}

bool XdndAware(Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool aware =
        XGetWindowProperty(display, window, Intern("XdndAware"), 0, 1, False, AnyPropertyType,
                           &type, &format, &count, &after, &data) == Success &&
        count == 1;
    if (data)
        XFree(data);
    return aware;
}

// The window at the point that takes XDND: the first one that carries XdndAware on the way from
// the root down through the windows that hold the point; None when there is none.
Window TargetAt(long x, long y) {
    const Window root = DefaultRootWindow(display);
    Window window = root;
    for (;;) {
        int wx = 0, wy = 0;
        Window child = None;
        if (!XTranslateCoordinates(display, root, window, static_cast<int>(x), static_cast<int>(y),
                                   &wx, &wy, &child) ||
            child == None)
            return None;
        if (XdndAware(child))
            return child;
        window = child;
    }
}

} // namespace

int main(int argc, char** argv) {
    bool move = false;
    double timeout = 5;
    int arg = 1;
    for (; arg < argc && std::strncmp(argv[arg], "--", 2) == 0; ++arg) {
        if (std::strcmp(argv[arg], "--move") == 0)
            move = true;
        else if (std::strcmp(argv[arg], "--timeout") == 0 && arg + 1 < argc)
            timeout = std::atof(argv[++arg]);
        else
            break;
    }
    if (argc - arg < 3) {
        std::fprintf(stderr, "usage: xdnd_drop [--move] [--timeout SECONDS] X Y URI...\n");
        return 1;
    }
    display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xdnd_drop: cannot open the display\n");
        return 1;
    }
    const long x = std::atol(argv[arg]);
    const long y = std::atol(argv[arg + 1]);
    for (int i = arg + 2; i < argc; ++i)
        payload += std::string(argv[i]) + "\r\n";
    deadline = std::chrono::steady_clock::now() +
               std::chrono::milliseconds(static_cast<long>(timeout * 1000));
    target = TargetAt(x, y);
    if (target == None) {
        std::fprintf(stderr, "xdnd_drop: no window at %ld, %ld carries XdndAware\n", x, y);
        return 1;
    }
    uriList = Intern("text/uri-list");
    source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Time time = ServerTime();
    XSetSelectionOwner(display, Intern("XdndSelection"), source, time);

    Send("XdndEnter", 5L << 24, static_cast<long>(uriList), None, None);
    Send("XdndPosition", 0, (x << 16) | (y & 0xffff), static_cast<long>(time),
         static_cast<long>(Intern(move ? "XdndActionMove" : "XdndActionCopy")));
    XClientMessageEvent status{};
    if (!Await("XdndStatus", status))
        return 1;
    const bool accepted = status.data.l[1] & 1;
    std::printf("status accept=%d action=%s\n", accepted ? 1 : 0,
                AtomName(static_cast<Atom>(status.data.l[4])).c_str());
    std::fflush(stdout);
    if (!accepted) {
        Send("XdndLeave", 0, 0, 0, 0);
        // The server drops the requests that it has not read yet of a client that has gone, and
        // a leave that never came keeps the target in this drag, refusing the next one. Closing
        // waits until the server has carried the leave out, as a file manager's window outlives it.
        XCloseDisplay(display);
        return 2;
    }
    Send("XdndDrop", 0, static_cast<long>(time), 0, 0);
    XClientMessageEvent finished{};
    if (!Await("XdndFinished", finished))
        return 1;
    std::printf("finished accept=%d action=%s\n", finished.data.l[1] & 1 ? 1 : 0,
                AtomName(static_cast<Atom>(finished.data.l[2])).c_str());
    XCloseDisplay(display);
    return 0;
}
