#pragma once
// The media player component: one device at a time, opened per file. Its operations and
// failures are those the transport commands rely on:
//  - Open closes any open device, then opens FileName; afterwards stopped at position 0. On
//    failure it throws EMCIDeviceError with the device's text and nothing is open.
//  - Close ends sound and video; with nothing open it does nothing.
//  - Play plays on from the position (from the start when the position equals the length);
//    Pause pauses while playing and resumes while paused. Both, Length and a Position write
//    throw EMCIDeviceError "No MCI device open" when nothing is open.
//  - A Position write outside 0 .. Length is refused silently; seeks wait until done.
//  - Mode reports mpNotReady when nothing is open; Position reads 0 then.
//  - Display is where video is shown, the video panel's display (remembered for later opens);
//    DisplayRect scales the video into a rectangle of it (no effect without an open device with
//    video).
//  - TimeFormat is stored; every device starts in milliseconds, its own default format.
// UI thread only. Open, Close and seeks block until done, Open for at most about 3 s.
#include "platform/media/MediaDevice.h"

#include <QByteArray>
#include <QRect>
#include <functional>
#include <memory>

class VideoDisplay;

enum class TMPTimeFormats { tfMilliseconds, tfHMS, tfMSF, tfFrames };

class TMediaPlayer {
  public:
    TMediaPlayer();
    ~TMediaPlayer();

    QByteArray FileName;

    void Open();
    // As Open, but a track that has already played on into FileName without a gap is kept as it
    // plays instead of being opened afresh.
    void OpenNext();
    void Close();
    void Play();
    void Pause();
    int64_t Position() const;
    void SetPosition(int64_t target);
    int64_t Length() const;
    TMPModes Mode() const;
    bool DeviceOpen() const;
    // The open stream's tags; empty when nothing is open.
    TMediaTags Tags() const;
    // Runs observer on the UI thread whenever the open stream's tags change after its Open.
    void SetTagsObserver(std::function<void()> observer);
    // Where every device asks which file follows its track without a gap
    // (IMediaDevice::SetNextTrackSource).
    void SetNextTrackSource(std::function<QByteArray()> next);
    TMPTimeFormats TimeFormat() const { return timeFormat_; }
    void SetTimeFormat(TMPTimeFormats format) { timeFormat_ = format; }
    VideoDisplay* Display() const { return display_; }
    void SetDisplay(VideoDisplay* display);
    QRect DisplayRect() const { return displayRect_; }
    void SetDisplayRect(const QRect& rect);
    // The device behind the component (tests read the fake's state through it).
    IMediaDevice* Device() const { return device_.get(); }

  private:
    void RequireOpen() const;
    std::unique_ptr<IMediaDevice> device_;
    VideoDisplay* display_ = nullptr;
    std::function<void()> tagsObserver_;
    std::function<QByteArray()> nextTrack_;
    QRect displayRect_;
    TMPTimeFormats timeFormat_ = TMPTimeFormats::tfMilliseconds;
};
