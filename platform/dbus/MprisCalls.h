#pragma once
// The calls on the MPRIS2 object answered: the properties of its two interfaces (Get, GetAll,
// Set) and their methods, each argument's D-Bus type checked as the interfaces declare it, so
// that a value of another type is refused with an error instead of converted. Reads answer from
// the player's state at once. A command is answered at once and handed to the command queue,
// which carries it out later through the dispatcher; a command the queue does not take (a box or
// dialog is open, or too many wait) is answered with an error. UI thread only.
#include "platform/dbus/MprisCommandQueue.h"
#include "platform/dbus/MprisPlayer.h"

#include <QDBusMessage>
#include <QVariantMap>

#include <functional>
#include <optional>

// The MPRIS2 texts of PlaybackStatus and LoopStatus.
QString PlaybackStatusName(TMprisStatus status);
QString LoopStatusName(bool repeat);

class MprisCalls {
  public:
    MprisCalls(IMprisPlayer& player, MprisCommandQueue& commands);

    // The reply to a method call on the object: a return, or an error for a call refused.
    QDBusMessage Answer(const QDBusMessage& call);
    // The Metadata property of the state: the track's id, length, URL and title, and what its
    // tags tell (artists, album, album artists, track number, cover picture) where they tell it.
    QVariantMap Metadata(const TMprisState& state) const;
    // Whether a seek was carried out since the last call: Seeked follows even a small move.
    bool TakeSeekDue();

  private:
    QString TrackId(const TMprisState& state) const;
    std::optional<QVariant> Property(const QString& interface, const QString& name) const;
    QDBusMessage Get(const QDBusMessage& call) const;
    QDBusMessage GetAll(const QDBusMessage& call) const;
    QDBusMessage Set(const QDBusMessage& call);
    QDBusMessage Method(const QDBusMessage& call);
    QDBusMessage Offer(const QDBusMessage& call, MprisCommandQueue::Kind kind,
                       std::function<void()> command);
    void Seek(int64_t offsetUs);
    void SetPosition(const QString& trackId, int64_t positionUs);

    IMprisPlayer& player_;
    MprisCommandQueue& commands_;
    mutable QStringList mimeTypes_; // asked of the player at the first read and kept
    mutable QString trackUrl_;
    mutable int trackSerial_ = 0;
    bool seekDue_ = false;
};
