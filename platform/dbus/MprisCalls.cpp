/*
 * Answers the MPRIS object's bus calls from the raw messages. Answer picks Get, GetAll, Set or
 * Method by interface and member; reads are built from the player at once, while commands have
 * their arguments checked and go through Offer into the command queue. The queue's verdict becomes
 * the reply, so an empty reply says that a command was taken, not what it achieved. The two seek
 * commands leave a mark that TakeSeekDue collects, and track ids come from a serial that moves on
 * when the track's URL changes.
 */
#include "platform/dbus/MprisCalls.h"

#include "platform/dbus/MprisNumbers.h"

#include <QDBusError>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Kind = MprisCommandQueue::Kind;

const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// GetAll looks up each name of these two lists through Property and uses the result unchecked, so
// a name added here needs a branch there as well.
constexpr std::array kRootProperties = {"CanQuit",           "CanRaise",     "HasTrackList",
                                        "Identity",          "DesktopEntry", "SupportedUriSchemes",
                                        "SupportedMimeTypes"};
constexpr std::array kPlayerProperties = {
    "PlaybackStatus", "LoopStatus", "Rate",     "MinimumRate", "MaximumRate",
    "Shuffle",        "Metadata",   "Volume",   "Position",    "CanGoNext",
    "CanGoPrevious",  "CanPlay",    "CanPause", "CanSeek",     "CanControl"};

// Whether the call's arguments are, in order, of the types T as the session bus library hands
// them over (int64 as qlonglong, an object path as QDBusObjectPath, a variant as QDBusVariant).
template <typename... T> bool Takes(const QDBusMessage& call) {
    const QVariantList arguments = call.arguments();
    // The count is tested first, so the indexing below stays within the list.
    if (arguments.size() != qsizetype(sizeof...(T)))
        return false;
    qsizetype i = 0;
    // The fold runs from left to right and stops at the first mismatch, so i stays in step with
    // the types. With no types it is true, which makes Takes<>() the test for a call without
    // arguments.
    return ((arguments[i++].metaType() == QMetaType::fromType<T>()) && ...);
}

// The text begins with the called member, for example "Seek takes an int64 offset"; for a wrong
// property value that member is Set, as in "Set takes Shuffle as a boolean".
QDBusMessage WrongArguments(const QDBusMessage& call, const QString& wanted) {
    return call.createErrorReply(QDBusError::InvalidArgs,
                                 call.member() + QStringLiteral(" takes ") + wanted);
}

} // namespace

QString PlaybackStatusName(TMprisStatus status) {
    switch (status) {
    case TMprisStatus::Playing:
        return QStringLiteral("Playing");
    case TMprisStatus::Paused:
        return QStringLiteral("Paused");
    case TMprisStatus::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

QString LoopStatusName(bool repeat) {
    return repeat ? QStringLiteral("Playlist") : QStringLiteral("None");
}

MprisCalls::MprisCalls(IMprisPlayer& player, MprisCommandQueue& commands)
    : player_(player), commands_(commands) {
    // Starts from the track that is already loaded, so the first TrackId for it does not count as
    // a change.
    trackUrl_ = player_.State().url;
}

bool MprisCalls::TakeSeekDue() {
    // Reads and clears in one step, so a mark is reported once; two seeks before a call here are
    // reported as one.
    return std::exchange(seekDue_, false);
}

// Gives the track an id that stays the same while its URL does. Playing a, then b, then a again
// gives three different serials if an id is asked for during each, so an old id for a does not
// match its second turn. The members it updates are changed even though the method is const.
QString MprisCalls::TrackId(const TMprisState& state) const {
    // Returns before the URL is compared, so a spell without a track does not use up a serial: the
    // same URL afterwards keeps its id.
    if (!state.hasTrack)
        return QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
    if (state.url != trackUrl_) {
        trackUrl_ = state.url;
        ++trackSerial_;
    }
    return QStringLiteral("/org/yarvikmp/track/") + QString::number(trackSerial_);
}

// Builds the map from the state passed in, and leaves out optional tags that are empty or zero
// instead of sending blank values. Title and URL are present whenever there is a track.
QVariantMap MprisCalls::Metadata(const TMprisState& state) const {
    QVariantMap map;
    // Wrapped as QDBusObjectPath so that it goes out as an object path; a plain QString would go
    // out as a string.
    map.insert(QStringLiteral("mpris:trackid"),
               QVariant::fromValue(QDBusObjectPath(TrackId(state))));
    if (!state.hasTrack)
        return map;
    // The cast matters: int64_t is long on 64-bit Linux, which Qt holds as a different type from
    // the qlonglong that it sends as a D-Bus int64.
    if (state.lengthUs > 0)
        map.insert(QStringLiteral("mpris:length"), QVariant::fromValue(qlonglong(state.lengthUs)));
    map.insert(QStringLiteral("xesam:url"), state.url);
    map.insert(QStringLiteral("xesam:title"), state.title);
    const TMprisTrackTags& tags = state.tags;
    if (!tags.artists.isEmpty())
        map.insert(QStringLiteral("xesam:artist"), tags.artists);
    if (!tags.album.isEmpty())
        map.insert(QStringLiteral("xesam:album"), tags.album);
    if (!tags.albumArtists.isEmpty())
        map.insert(QStringLiteral("xesam:albumArtist"), tags.albumArtists);
    if (tags.trackNumber > 0)
        map.insert(QStringLiteral("xesam:trackNumber"), tags.trackNumber);
    if (!tags.artUrl.isEmpty())
        map.insert(QStringLiteral("mpris:artUrl"), tags.artUrl);
    return map;
}

// Each property as a value of its declared D-Bus type; none for a name the interface lacks.
std::optional<QVariant> MprisCalls::Property(const QString& interface, const QString& name) const {
    if (interface == kRoot) {
        if (name == QLatin1String("CanQuit") || name == QLatin1String("CanRaise"))
            return true;
        if (name == QLatin1String("HasTrackList"))
            return false;
        if (name == QLatin1String("Identity"))
            return QStringLiteral("YarvikMP");
        if (name == QLatin1String("DesktopEntry"))
            return QStringLiteral("yarvikmp");
        if (name == QLatin1String("SupportedUriSchemes"))
            return QStringList{QStringLiteral("file")};
        if (name == QLatin1String("SupportedMimeTypes")) {
            // Only a non-empty list is kept, so an empty one is asked for again at the next read.
            if (mimeTypes_.isEmpty())
                mimeTypes_ = player_.MimeTypes();
            return mimeTypes_;
        }
        return std::nullopt;
    }
    if (interface != kPlayer)
        return std::nullopt;
    if (name == QLatin1String("Rate") || name == QLatin1String("MinimumRate") ||
        name == QLatin1String("MaximumRate"))
        return 1.0;
    if (name == QLatin1String("CanControl"))
        return true;
    // The position has its own call on the player and is not taken from the state below.
    if (name == QLatin1String("Position"))
        return QVariant::fromValue(qlonglong(player_.PositionUs()));
    // One state serves the remaining names. It is fetched after the constants, so reading those
    // does not ask the player for it.
    const TMprisState state = player_.State();
    if (name == QLatin1String("PlaybackStatus"))
        return PlaybackStatusName(state.status);
    if (name == QLatin1String("LoopStatus"))
        return LoopStatusName(state.repeat);
    if (name == QLatin1String("Shuffle"))
        return state.random;
    if (name == QLatin1String("Metadata"))
        return Metadata(state);
    if (name == QLatin1String("Volume"))
        return state.volume;
    if (name == QLatin1String("CanGoNext"))
        return state.canGoNext;
    if (name == QLatin1String("CanGoPrevious"))
        return state.canGoPrevious;
    if (name == QLatin1String("CanPlay"))
        return state.canPlay;
    if (name == QLatin1String("CanPause"))
        return state.canPause;
    if (name == QLatin1String("CanSeek"))
        return state.canSeek;
    return std::nullopt;
}

QDBusMessage MprisCalls::Answer(const QDBusMessage& call) {
    // A member of the properties interface other than these three matches no return here and falls
    // to the unknown-method error at the end.
    if (call.interface() == kProperties) {
        if (call.member() == QLatin1String("Get"))
            return Get(call);
        if (call.member() == QLatin1String("GetAll"))
            return GetAll(call);
        if (call.member() == QLatin1String("Set"))
            return Set(call);
    } else if (call.interface().isEmpty() || call.interface() == kRoot ||
               call.interface() == kPlayer) {
        // A D-Bus call may leave out its interface; Method then looks in both MPRIS interfaces.
        return Method(call);
    }
    return call.createErrorReply(QDBusError::UnknownMethod,
                                 QStringLiteral("No method ") + call.member() +
                                     QStringLiteral(" in ") + call.interface());
}

QDBusMessage MprisCalls::Get(const QDBusMessage& call) const {
    if (!Takes<QString, QString>(call))
        return WrongArguments(call, QStringLiteral("an interface and a property name"));
    const QString interface = call.arguments()[0].toString();
    const QString name = call.arguments()[1].toString();
    std::optional<QVariant> value = Property(interface, name);
    // Without an interface the player's properties are tried first, then the root's. The two share
    // no name, so the order does not change which property is found.
    if (!value && interface.isEmpty())
        value = Property(kPlayer, name) ? Property(kPlayer, name) : Property(kRoot, name);
    if (!value)
        return call.createErrorReply(QDBusError::UnknownProperty,
                                     QStringLiteral("No property ") + name);
    // Get answers with a variant, so the value is wrapped in QDBusVariant; unwrapped it would go
    // out as its bare type, such as a plain boolean.
    return call.createReply(QVariant::fromValue(QDBusVariant(*value)));
}

QDBusMessage MprisCalls::GetAll(const QDBusMessage& call) const {
    if (!Takes<QString>(call))
        return WrongArguments(call, QStringLiteral("an interface name"));
    const QString interface = call.arguments()[0].toString();
    QVariantMap all;
    // The interface is checked before this runs, because the dereference relies on Property
    // knowing each name. Every name is looked up on its own, so the player's state is fetched
    // again for each one that needs it.
    const auto add = [&](const auto& names) {
        for (const char* name : names)
            all.insert(QString::fromLatin1(name), *Property(interface, QString::fromLatin1(name)));
    };
    if (interface == kRoot)
        add(kRootProperties);
    else if (interface == kPlayer)
        add(kPlayerProperties);
    else
        return call.createErrorReply(QDBusError::UnknownInterface,
                                     QStringLiteral("No interface ") + interface);
    return call.createReply(QVariant::fromValue(all));
}

// The writable properties take exactly their declared type: a client's "false" as a string, or
// 1 as an integer, is refused rather than read as true.
QDBusMessage MprisCalls::Set(const QDBusMessage& call) {
    if (!Takes<QString, QString, QDBusVariant>(call))
        return WrongArguments(call, QStringLiteral("an interface, a property name and a value"));
    const QString interface = call.arguments()[0].toString();
    const QString name = call.arguments()[1].toString();
    // The value arrives inside a variant; its inner type is the one compared below, since
    // QVariant's own conversions would accept much more.
    const QVariant value = call.arguments()[2].value<QDBusVariant>().variant();
    const QMetaType type = value.metaType();
    if (interface == kPlayer && name == QLatin1String("LoopStatus")) {
        if (type != QMetaType::fromType<QString>())
            return WrongArguments(call, QStringLiteral("LoopStatus as a string"));
        const QString status = value.toString();
        // "Track" is not offered: it changes nothing.
        if (status == QLatin1String("Track"))
            return call.createReply();
        // An unknown text gets an error, so the client learns that its write had no effect.
        if (status != QLatin1String("Playlist") && status != QLatin1String("None"))
            return call.createErrorReply(QDBusError::InvalidArgs,
                                         QStringLiteral("No loop status ") + status);
        const bool on = status == QLatin1String("Playlist");
        return Offer(call, Kind::LoopStatus, [this, on] { player_.SetRepeat(on); });
    }
    if (interface == kPlayer && name == QLatin1String("Shuffle")) {
        if (type != QMetaType::fromType<bool>())
            return WrongArguments(call, QStringLiteral("Shuffle as a boolean"));
        const bool on = value.toBool();
        return Offer(call, Kind::Shuffle, [this, on] { player_.SetRandom(on); });
    }
    if (interface == kPlayer && name == QLatin1String("Volume")) {
        if (type != QMetaType::fromType<double>())
            return WrongArguments(call, QStringLiteral("Volume as a double"));
        const std::optional<double> level = VolumeLevel(value.toDouble());
        // A number that gives no level is answered as a success and changes nothing; only a wrong
        // type is an error here.
        if (!level)
            return call.createReply();
        return Offer(call, Kind::Volume, [this, level = *level] { player_.SetVolume(level); });
    }
    // The writable properties have all returned by now, so a name that Property still knows is
    // read-only, and the rest are unknown.
    if (Property(interface, name))
        return call.createErrorReply(QDBusError::PropertyReadOnly, name + " is read-only");
    return call.createErrorReply(QDBusError::UnknownProperty,
                                 QStringLiteral("No property ") + name);
}

// Finds the command by name, checks its argument types and offers it to the queue. Checks that
// depend on the player's state are left to the command itself, so a seek that turns out to be
// impossible has still been answered as taken.
QDBusMessage MprisCalls::Method(const QDBusMessage& call) {
    const QString& name = call.member();
    const QString interface = call.interface();
    // An empty interface sets both flags, so either set of methods can match; a named one limits
    // the search to its own.
    const bool root = interface.isEmpty() || interface == kRoot;
    const bool player = interface.isEmpty() || interface == kPlayer;
    // The lambdas below capture this by reference, which binds them to the player itself and not
    // to a local variable, so they stay usable after this method returns.
    IMprisPlayer& p = player_;
    // The commands without arguments, by name, so that one loop gives them the same argument check
    // and the same way into the queue.
    const std::pair<const char*, void (IMprisPlayer::*)()> plain[] = {
        {"Next", &IMprisPlayer::Next},   {"Previous", &IMprisPlayer::Previous},
        {"Pause", &IMprisPlayer::Pause}, {"PlayPause", &IMprisPlayer::PlayPause},
        {"Stop", &IMprisPlayer::Stop},   {"Play", &IMprisPlayer::Play},
    };
    if (root && (name == QLatin1String("Raise") || name == QLatin1String("Quit"))) {
        if (!Takes<>(call))
            return WrongArguments(call, QStringLiteral("no arguments"));
        const auto command =
            name == QLatin1String("Raise") ? &IMprisPlayer::Raise : &IMprisPlayer::Quit;
        return Offer(call, Kind::Once, [&p, command] { (p.*command)(); });
    }
    if (player) {
        for (const auto& [method, command] : plain) {
            if (name != QLatin1String(method))
                continue;
            if (!Takes<>(call))
                return WrongArguments(call, QStringLiteral("no arguments"));
            // The pointer is copied into the lambda, because the table it comes from ends with
            // this method.
            return Offer(call, Kind::Once, [&p, command = command] { (p.*command)(); });
        }
        if (name == QLatin1String("Seek")) {
            if (!Takes<qlonglong>(call))
                return WrongArguments(call, QStringLiteral("an int64 offset"));
            const int64_t offset = call.arguments()[0].toLongLong();
            // Only the offset is stored; the target is worked out when the command runs, from the
            // position at that time. SetPosition is offered under the same kind.
            return Offer(call, Kind::Seek, [this, offset] { Seek(offset); });
        }
        if (name == QLatin1String("SetPosition")) {
            if (!Takes<QDBusObjectPath, qlonglong>(call))
                return WrongArguments(call, QStringLiteral("a track id and an int64 position"));
            const QString id = call.arguments()[0].value<QDBusObjectPath>().path();
            const int64_t position = call.arguments()[1].toLongLong();
            return Offer(call, Kind::Seek, [this, id, position] { SetPosition(id, position); });
        }
        if (name == QLatin1String("OpenUri")) {
            if (!Takes<QString>(call))
                return WrongArguments(call, QStringLiteral("a URI"));
            // Only file:// URIs of existing files.
            const QString uri = call.arguments()[0].toString();
            // Checked before the command is offered, so the client gets the reason in the reply to
            // its own call. Strict mode refuses a malformed URI instead of repairing it.
            const QUrl url(uri, QUrl::StrictMode);
            if (!url.isValid() || !url.isLocalFile())
                return call.createErrorReply(QDBusError::NotSupported,
                                             QStringLiteral("Only file:// URIs can be opened: ") +
                                                 uri);
            const QString path = url.toLocalFile();
            // A folder fails this test too. It describes the moment of the call: the file may be
            // gone by the time the command runs.
            if (!QFileInfo(path).isFile())
                return call.createErrorReply(QDBusError::InvalidArgs,
                                             QStringLiteral("No such file: ") + path);
            return Offer(call, Kind::Once,
                         [&p, file = QFile::encodeName(path)] { p.OpenFile(file); });
        }
    }
    return call.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("No method ") + name);
}

// Hands the command to the queue and turns the verdict into the reply. The refusals return from
// inside the switch, so the empty reply at the end is reached only when the command was taken.
QDBusMessage MprisCalls::Offer(const QDBusMessage& call, Kind kind, std::function<void()> command) {
    switch (commands_.Offer(kind, std::move(command))) {
    case MprisCommandQueue::Taken::Yes:
        break;
    case MprisCommandQueue::Taken::ModalOpen:
        return call.createErrorReply(
            QDBusError::Failed,
            QStringLiteral("The player waits for its open box or dialog to be answered"));
    case MprisCommandQueue::Taken::Full:
        return call.createErrorReply(QDBusError::LimitsExceeded,
                                     QStringLiteral("Too many commands wait to be carried out"));
    }
    return call.createReply();
}

// A relative seek; a target before the start goes to the start, one beyond the end moves on
// to the next track.
void MprisCalls::Seek(int64_t offsetUs) {
    const TMprisState state = player_.State();
    if (!state.canSeek)
        return;
    // A result below zero is raised to 0 before the end is tested, so rewinding too far restarts
    // the track.
    const int64_t target = std::max<int64_t>(0, OffsetPosition(player_.PositionUs(), offsetUs));
    // A length of 0 puts no upper limit on the target. A target equal to the length is still a
    // seek; one microsecond more moves on.
    if (state.lengthUs > 0 && target > state.lengthUs) {
        // Leaves without setting the mark, since this changes the track and is not a seek within
        // it.
        player_.Next();
        return;
    }
    // Set before SeekTo, so that code which the seek itself sets off already finds the mark.
    seekDue_ = true;
    player_.SeekTo(target);
}

// An absolute seek within the track that the id names; any other id, or a target outside the
// track, changes nothing.
void MprisCalls::SetPosition(const QString& trackId, int64_t positionUs) {
    const TMprisState state = player_.State();
    // TrackId may move the serial on at this point if the URL has changed since it was last asked,
    // so an id handed out for the earlier track no longer matches. Both ends of the track are
    // allowed; with a length of 0 only position 0 is.
    if (!state.canSeek || trackId != TrackId(state) || positionUs < 0 ||
        positionUs > state.lengthUs)
        return;
    seekDue_ = true;
    player_.SeekTo(positionUs);
}
