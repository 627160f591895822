#include "platform/forms/SessionBusConnect.h"

#include <QDBusConnection>

// The connection is shared: whoever asks for the session bus later gets this one, or waits for
// it while it is being made.
SessionBusConnect::SessionBusConnect() : thread_([] { QDBusConnection::sessionBus(); }) {}

SessionBusConnect::~SessionBusConnect() = default;
