#pragma once
// The program behind the MPRIS2 service: its state read from the main and playlist windows
// and the media player, and each command run by the handler of the label or key that does the
// same (Play, Pause, Stop, Next, Prev, the position thumb's seek, Repeat, Random, the volume
// keys, Open tracks' append, Close). UI thread only; the windows must exist.
#include "platform/dbus/MprisPlayer.h"
#include "platform/media/MediaTags.h"

#include <memory>

class MprisService;

class ProgramMprisPlayer : public IMprisPlayer {
  public:
    TMprisState State() const override;
    int64_t PositionUs() const override;
    QStringList MimeTypes() const override;

    // Play only while stopped; a paused track resumes where it was through Pause, as the Pause
    // label resumes it; while playing nothing changes.
    void Play() override;
    // Pause while playing; otherwise nothing changes (a paused track stays paused).
    void Pause() override;
    // Pause (which resumes a paused track) while playing or paused, else Play.
    void PlayPause() override;
    void Stop() override;
    void Next() override;
    void Previous() override;
    // Puts the position thumb at the place nearest the target (within the track) and releases
    // it there, as a drag of the thumb would.
    void SeekTo(int64_t targetUs) override;
    void OpenFile(const QByteArray& path) override;
    void SetRepeat(bool on) override;
    void SetRandom(bool on) override;
    // Steps the volume thumb, as the keypad's keys do, to the place whose percentage is
    // nearest, then releases the readout as a key release does.
    void SetVolume(double volume) override;
    // Shows the main window, or the mini window in mini mode, and brings it to the front.
    void Raise() override;
    void Quit() override;

  private:
    mutable QByteArray trackFile_;
    mutable TMediaTags tags_;
    mutable int64_t lengthUs_ = 0;
    mutable QByteArray coverBeside_;
};

// The player on the session bus while this lives, the media player telling it when the loaded
// track's tags arrive; nothing happens without a session bus. Making one before the windows
// exist, or destroying the windows before it, is an error. UI thread only.
class MediaControl {
  public:
    MediaControl();
    ~MediaControl();
    MediaControl(const MediaControl&) = delete;
    MediaControl& operator=(const MediaControl&) = delete;

  private:
    ProgramMprisPlayer program_;
    std::unique_ptr<MprisService> service_;
};
