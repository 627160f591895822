#pragma once
// The device behind TMediaPlayer: one opened file at a time. GstDevice plays for real; tests
// use a fake with a controllable clock. Every call is made on the UI thread. Open, Close and
// Seek may block until done (Open at most about 3 s); everything else returns at once.
#include "platform/media/MediaTags.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class VideoDisplay;

enum class TMPModes { mpNotReady, mpStopped, mpPlaying, mpRecording, mpSeeking, mpPaused, mpOpen };

class IMediaDevice {
  public:
    virtual ~IMediaDevice() = default;
    // Opens the local file at path (bytes, never a URI). Afterwards the device is stopped at
    // position 0 with its length known. Throws EMCIDeviceError with the device's text on failure,
    // and then nothing is open.
    virtual void Open(const QByteArray& path) = 0;
    // Ends sound and video; does nothing when nothing is open.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Starts or resumes playback from the current position; returns at once.
    virtual void Play() = 0;
    virtual void Pause() = 0;
    // Stopped after Open and after the end of the stream; playing or paused otherwise.
    virtual TMPModes Mode() const = 0;
    // Position and length in milliseconds. Position stays below Length while the stream plays
    // and equals it once its last sample has been played.
    virtual int64_t Position() const = 0;
    virtual int64_t Length() const = 0;
    // Moves to target (0 .. Length, checked by the caller) and waits until it is done.
    virtual void Seek(int64_t target) = 0;
    virtual bool HasVideo() const = 0;
    // What the stream's tags have told so far; empty when nothing is open. Tags found after
    // Open (late tags, the embedded picture once it is in the cache) arrive on the UI thread,
    // which then runs the observer.
    virtual TMediaTags Tags() const = 0;
    virtual void SetTagsObserver(std::function<void()> observer) = 0;
    // Where video frames are shown (may be null), and the rectangle of the panel, in its own
    // pixels, into which they are scaled.
    virtual void SetDisplay(VideoDisplay* display) = 0;
    virtual void SetDisplayRect(const QRect& rect) = 0;
    // Output level, linear and the same for both channels: 0 is silence, 1 the sound as decoded.
    virtual void SetLevel(double level) = 0;
    // Runs observer on the UI thread with the new level when the output's level was changed
    // outside the program (the desktop's mixer, on a sound server's stream); the device keeps
    // that level. Null for none.
    virtual void SetLevelObserver(std::function<void(double)> observer) = 0;
    // Where the device asks, on the UI thread, which file is to follow the open track without a
    // gap: its path, or empty for none. It asks once the track's stream has been read to its
    // end and again as its last sample passes, when the answer must still be the same file.
    // The file then plays on from the track's last sample, and the track counts as ended
    // (stopped, Position equal to Length) until TakeNextTrack. A device that cannot play files in a
    // row never asks.
    virtual void SetNextTrackSource(std::function<QByteArray()> next) = 0;
    // When the open track has played on into path, makes that the open track, as it plays, and
    // returns true; otherwise returns false and changes nothing.
    virtual bool TakeNextTrack(const QByteArray& path) = 0;
};

using MediaDeviceFactory = std::function<std::unique_ptr<IMediaDevice>()>;
// The factory that TMediaPlayer uses to make its device; GStreamer unless a test sets another.
void SetMediaDeviceFactory(MediaDeviceFactory factory);
std::unique_ptr<IMediaDevice> MakeMediaDevice();
