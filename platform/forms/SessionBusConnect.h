#pragma once
// Connects the process to the D-Bus session bus on a thread of its own. The toolkit's
// accessibility bridge connects as the first window's controls are shown, and waits for it
// there (tens of milliseconds where the bus has to be started); begun right after the
// application object, the connection is made while the windows are built. Made and destroyed
// on the UI thread, after the application object; the destructor waits for the thread.
#include <thread>

class SessionBusConnect {
  public:
    SessionBusConnect();
    ~SessionBusConnect();
    SessionBusConnect(const SessionBusConnect&) = delete;
    SessionBusConnect& operator=(const SessionBusConnect&) = delete;

  private:
    std::jthread thread_;
};
