/*
 * Turns property reads and method calls from the session bus into calls on the player behind the
 * service. A read takes a fresh state from the player and converts the field it needs; a command
 * is wrapped in a lambda and handed to the service's Run. Input that can be judged without the
 * player's state is checked before Run, while seeks are judged inside the lambda against the state
 * at that moment.
 */
#include "platform/dbus/MprisAdaptors.h"

#include "platform/dbus/MprisNumbers.h"
#include "platform/dbus/MprisService.h"

#include <QDBusError>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

QString PlaybackStatusName(TMprisStatus status) {
    // Without a default label a compiler can warn when a status is added; a value that no case
    // returns for reads as Stopped.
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

MprisRootAdaptor::MprisRootAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service), service_(service) {}

QStringList MprisRootAdaptor::SupportedMimeTypes() const {
    // An empty answer is not kept: the next read asks the player again.
    if (mimeTypes_.isEmpty())
        mimeTypes_ = service_->Player().MimeTypes();
    return mimeTypes_;
}

void MprisRootAdaptor::Raise() {
    service_->Run([this] { service_->Player().Raise(); });
}

void MprisRootAdaptor::Quit() {
    service_->Run([this] { service_->Player().Quit(); });
}

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service), service_(service) {}

QString MprisPlayerAdaptor::PlaybackStatus() const {
    return PlaybackStatusName(service_->Player().State().status);
}

QString MprisPlayerAdaptor::LoopStatus() const {
    return LoopStatusName(service_->Player().State().repeat);
}

void MprisPlayerAdaptor::SetLoopStatus(const QString& status) {
    // Other texts end here, before Run, so they do not reach the player even as a command without
    // effect.
    if (status != QLatin1String("Playlist") && status != QLatin1String("None"))
        return;
    const bool on = status == QLatin1String("Playlist");
    service_->Run([this, on] { service_->Player().SetRepeat(on); });
}

bool MprisPlayerAdaptor::Shuffle() const {
    return service_->Player().State().random;
}

void MprisPlayerAdaptor::SetShuffle(bool on) {
    service_->Run([this, on] { service_->Player().SetRandom(on); });
}

QVariantMap MprisPlayerAdaptor::Metadata() const {
    return service_->Metadata(service_->Player().State());
}

double MprisPlayerAdaptor::Volume() const {
    return service_->Player().State().volume;
}

void MprisPlayerAdaptor::SetVolume(double volume) {
    // No level means that the number cannot be used as a volume; the write is then dropped without
    // an error.
    const std::optional<double> level = VolumeLevel(volume);
    if (!level)
        return;
    service_->Run([this, level = *level] { service_->Player().SetVolume(level); });
}

qlonglong MprisPlayerAdaptor::Position() const {
    return service_->Player().PositionUs();
}

bool MprisPlayerAdaptor::CanGoNext() const {
    return service_->Player().State().canGoNext;
}

bool MprisPlayerAdaptor::CanGoPrevious() const {
    return service_->Player().State().canGoPrevious;
}

bool MprisPlayerAdaptor::CanPlay() const {
    return service_->Player().State().canPlay;
}

bool MprisPlayerAdaptor::CanPause() const {
    return service_->Player().State().canPause;
}

bool MprisPlayerAdaptor::CanSeek() const {
    return service_->Player().State().canSeek;
}

void MprisPlayerAdaptor::Next() {
    service_->Run([this] { service_->Player().Next(); });
}

void MprisPlayerAdaptor::Previous() {
    service_->Run([this] { service_->Player().Previous(); });
}

void MprisPlayerAdaptor::Pause() {
    service_->Run([this] { service_->Player().Pause(); });
}

void MprisPlayerAdaptor::PlayPause() {
    service_->Run([this] { service_->Player().PlayPause(); });
}

void MprisPlayerAdaptor::Stop() {
    service_->Run([this] { service_->Player().Stop(); });
}

void MprisPlayerAdaptor::Play() {
    service_->Run([this] { service_->Player().Play(); });
}

// A relative seek; a target before the start goes to the start, one beyond the end moves on
// to the next track.
void MprisPlayerAdaptor::Seek(qlonglong offset) {
    // State and position are read inside the lambda, so the offset counts from where the player is
    // when the command runs.
    service_->Run([this, offset] {
        IMprisPlayer& player = service_->Player();
        const TMprisState state = player.State();
        if (!state.canSeek)
            return;
        const int64_t target = std::max<int64_t>(0, OffsetPosition(player.PositionUs(), offset));
        // A length of 0 sets no upper limit. With a length of 200000000, a target of 200000000
        // still seeks to the end, and 200000001 moves to the next track.
        if (state.lengthUs > 0 && target > state.lengthUs) {
            player.Next();
            return;
        }
        // Told before SeekTo, so the service already knows of the seek while the player carries it
        // out. The branch to Next above does not announce one.
        service_->SeekDue();
        player.SeekTo(target);
    });
}

// An absolute seek within the track that TrackId names; any other id, or a target outside
// the track, changes nothing.
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& trackId, qlonglong position) {
    service_->Run([this, id = trackId.path(), position] {
        IMprisPlayer& player = service_->Player();
        const TMprisState state = player.State();
        // The id is compared with the current track's, so a request meant for a track that has
        // since changed is dropped. With a length of 0 only position 0 passes.
        if (!state.canSeek || id != service_->TrackId(state) || position < 0 ||
            position > state.lengthUs)
            return;
        service_->SeekDue();
        player.SeekTo(position);
    });
}

void MprisPlayerAdaptor::OpenUri(const QString& uri) {
    // Strict parsing makes a malformed URI invalid instead of repairing it, so it is refused
    // below.
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile()) {
        service_->Refuse(QDBusError::NotSupported,
                         QStringLiteral("Only file:// URIs can be opened: ") + uri);
        return;
    }
    const QString path = url.toLocalFile();
    // False for a folder as well as for a missing path, so both get the same error.
    if (!QFileInfo(path).isFile()) {
        service_->Refuse(QDBusError::InvalidArgs, QStringLiteral("No such file: ") + path);
        return;
    }
    // The path is captured in the file system's encoding, by value, so the command does not depend
    // on the arguments of this call.
    service_->Run([this, file = QFile::encodeName(path)] { service_->Player().OpenFile(file); });
}
