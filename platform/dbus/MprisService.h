#pragma once
// The player on the session bus as an MPRIS2 media player: the name
// org.mpris.MediaPlayer2.yarvikmp (org.mpris.MediaPlayer2.yarvikmp.instance<pid> when another
// player holds it) with the object /org/mpris/MediaPlayer2 and its two interfaces. Calls from
// the bus are answered at once; the command they ask for runs right after, on the UI thread,
// through the platform dispatcher. After every dispatched handler that may have changed the
// state (a label, a key, the tick or a command from the bus), and when the program calls Refresh (as the loaded track's tags
// arrive), the service compares the player's state with what it last announced and sends
// PropertiesChanged for what differs, and Seeked when the position jumped.
// UI thread only.
#include "platform/dbus/MprisPlayer.h"
#include "platform/forms/Dispatcher.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QElapsedTimer>
#include <QObject>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class MprisPlayerAdaptor;

class MprisService : public QObject, protected QDBusContext {
    Q_OBJECT
  public:
    // Registers on the session bus; null, silently, when there is no session bus or neither
    // name can be had.
    static std::unique_ptr<MprisService> Start(IMprisPlayer& player);
    ~MprisService() override;

    IMprisPlayer& Player() const { return player_; }
    // The Metadata property of the state: the track's id, length, URL and title, and what its
    // tags tell (artists, album, album artists, track number, cover picture) where they tell it.
    QVariantMap Metadata(const TMprisState& state) const;
    QString TrackId(const TMprisState& state) const;
    // Runs command through the dispatcher once the current call has been answered.
    void Run(std::function<void()> command);
    // Called by a command that seeks: Seeked follows even when the position moved only a little.
    void SeekDue() { seekDue_ = true; }
    // Answers the call being handled with an error instead of a reply.
    void Refuse(QDBusError::ErrorType type, const QString& text) const {
        sendErrorReply(type, text);
    }
    // Announces what changed since the last call (see above).
    void Refresh();

  private:
    MprisService(IMprisPlayer& player, const QDBusConnection& bus);

    IMprisPlayer& player_;
    QDBusConnection bus_;
    QString name_; // empty until the name is had
    MprisPlayerAdaptor* playerAdaptor_ = nullptr;
    TMprisState announced_;
    mutable QString trackUrl_;
    mutable int trackSerial_ = 0;
    int64_t lastPositionUs_ = 0;
    QElapsedTimer sinceRefresh_;
    bool seekDue_ = false;
    std::optional<TDispatchSubscription> afterHandlers_; // from the start on the bus
};
