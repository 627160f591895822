#pragma once
// The player on the session bus as an MPRIS2 media player: the name
// org.mpris.MediaPlayer2.yarvikmp (org.mpris.MediaPlayer2.yarvikmp.instance<pid> when another
// player holds it) with the object /org/mpris/MediaPlayer2 and its two interfaces. Calls are
// answered at once (MprisCalls); the commands they ask for are carried out after, one at a
// time, on the UI thread, through the platform dispatcher (MprisCommandQueue). After every
// dispatched handler that may have changed the state (a label, a key, the tick or a command
// from the bus), and when the program calls Refresh (as the loaded track's tags arrive), the
// service compares the player's state with what it last announced and sends PropertiesChanged
// for what differs, and Seeked when the position jumped.
// UI thread only.
#include "platform/dbus/MprisCalls.h"
#include "platform/dbus/MprisCommandQueue.h"
#include "platform/dbus/MprisPlayer.h"
#include "platform/forms/Dispatcher.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QElapsedTimer>

#include <memory>
#include <optional>

class MprisService : public QDBusVirtualObject {
  public:
    // Registers on the session bus; null, silently, when there is no session bus or neither
    // name can be had.
    static std::unique_ptr<MprisService> Start(IMprisPlayer& player);
    ~MprisService() override;

    // Announces what changed since the last call (see above).
    void Refresh();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

  private:
    MprisService(IMprisPlayer& player, const QDBusConnection& bus);

    IMprisPlayer& player_;
    QDBusConnection bus_;
    QString name_; // empty until the name is had
    MprisCommandQueue commands_;
    MprisCalls calls_;
    TMprisState announced_;
    int64_t lastPositionUs_ = 0;
    QElapsedTimer sinceRefresh_;
    std::optional<TDispatchSubscription> afterHandlers_; // from the start on the bus
};
