#include "platform/dbus/MprisService.h"

#include "platform/dbus/MprisIntrospection.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include <unistd.h>

namespace {

const char* const kObjectPath = "/org/mpris/MediaPlayer2";
const char* const kPlayerInterface = "org.mpris.MediaPlayer2.Player";
// A position that differs from the expected one by more than this was moved by a seek.
constexpr int64_t kJumpUs = 1500000;

bool OwnName(QDBusConnection& bus, const QString& name) {
    QDBusConnectionInterface* names = bus.interface();
    if (!names)
        return false;
    const auto reply = names->registerService(name, QDBusConnectionInterface::DontQueueService,
                                              QDBusConnectionInterface::DontAllowReplacement);
    return reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
}

} // namespace

// The object is on the connection before the name is asked for: a client that follows the
// names on the bus (a desktop's media-key bridge) looks the player up as soon as its name
// appears, and one that found no object there would leave the player out.
std::unique_ptr<MprisService> MprisService::Start(IMprisPlayer& player) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return nullptr;
    std::unique_ptr<MprisService> service(new MprisService(player, bus));
    if (!bus.registerVirtualObject(QString::fromLatin1(kObjectPath), service.get()))
        return nullptr;
    QString name = QStringLiteral("org.mpris.MediaPlayer2.yarvikmp");
    if (!OwnName(bus, name)) {
        name += QStringLiteral(".instance") + QString::number(::getpid());
        if (!OwnName(bus, name))
            return nullptr;
    }
    service->name_ = name;
    MprisService* self = service.get();
    service->afterHandlers_.emplace([self] { self->Refresh(); });
    return service;
}

MprisService::MprisService(IMprisPlayer& player, const QDBusConnection& bus)
    : player_(player), bus_(bus), calls_(player, commands_) {
    announced_ = player_.State();
    lastPositionUs_ = player_.PositionUs();
    sinceRefresh_.start();
}

MprisService::~MprisService() {
    afterHandlers_.reset();
    bus_.unregisterObject(QString::fromLatin1(kObjectPath));
    if (!name_.isEmpty())
        bus_.unregisterService(name_);
}

QString MprisService::introspect(const QString&) const {
    return MprisInterfacesXml();
}

// The bus library answers introspection and pings itself.
bool MprisService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    const QString interface = message.interface();
    if (interface == QLatin1String("org.freedesktop.DBus.Introspectable") ||
        interface == QLatin1String("org.freedesktop.DBus.Peer"))
        return false;
    connection.send(calls_.Answer(message));
    return true;
}

void MprisService::Refresh() {
    const TMprisState now = player_.State();
    const TMprisState before = announced_;
    announced_ = now;

    QVariantMap changed;
    if (now.status != before.status)
        changed.insert(QStringLiteral("PlaybackStatus"), PlaybackStatusName(now.status));
    if (now.repeat != before.repeat)
        changed.insert(QStringLiteral("LoopStatus"), LoopStatusName(now.repeat));
    if (now.random != before.random)
        changed.insert(QStringLiteral("Shuffle"), now.random);
    if (now.volume != before.volume)
        changed.insert(QStringLiteral("Volume"), now.volume);
    const bool sameTrack = now.hasTrack == before.hasTrack && now.url == before.url;
    if (!sameTrack || now.title != before.title || now.lengthUs != before.lengthUs ||
        now.tags != before.tags)
        changed.insert(QStringLiteral("Metadata"), calls_.Metadata(now));
    const auto flag = [&](const char* name, bool TMprisState::*member) {
        if (now.*member != before.*member)
            changed.insert(QString::fromLatin1(name), now.*member);
    };
    flag("CanGoNext", &TMprisState::canGoNext);
    flag("CanGoPrevious", &TMprisState::canGoPrevious);
    flag("CanPlay", &TMprisState::canPlay);
    flag("CanPause", &TMprisState::canPause);
    flag("CanSeek", &TMprisState::canSeek);
    if (!changed.isEmpty()) {
        QDBusMessage signal = QDBusMessage::createSignal(
            QString::fromLatin1(kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("PropertiesChanged"));
        signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
        bus_.send(signal);
    }

    // The position runs on with the clock while playing; a jump away from that is a seek
    // (an arrow key, the thumb, a restart of the same track, or a seek asked over the bus).
    const int64_t position = player_.PositionUs();
    const int64_t elapsedUs = sinceRefresh_.restart() * 1000;
    const int64_t expected =
        lastPositionUs_ + (before.status == TMprisStatus::Playing ? elapsedUs : 0);
    const bool atEnd = now.lengthUs > 0 && position >= now.lengthUs;
    const bool jumped = position > expected + kJumpUs || (position + kJumpUs < expected && !atEnd);
    const bool seekDue = calls_.TakeSeekDue();
    if (now.hasTrack && sameTrack && (seekDue || jumped)) {
        QDBusMessage seeked = QDBusMessage::createSignal(QString::fromLatin1(kObjectPath),
                                                         QString::fromLatin1(kPlayerInterface),
                                                         QStringLiteral("Seeked"));
        seeked << qlonglong(position);
        bus_.send(seeked);
    }
    lastPositionUs_ = position;
}
