#pragma once
// IMediaDevice on GStreamer: playbin for every file type that the installed plug-ins decode,
// midiparse + fluiddec for MIDI files, which are checked and read whole first. Every public
// call but BeginOpen is made on the UI thread. GStreamer's streaming threads only wake a waiting
// Open or Seek, queue bus messages to the UI thread through the Qt event loop (tags read into
// the shared state first), hand a newly found embedded picture to a pool thread that copies it
// to the cache, and put video pictures on the display's direct output (or queue them as frames
// where it has none); the device's state changes on the UI thread alone. Close waits for the
// pipeline to stop for at most half a second, and leaves one that is stuck to stop in the
// background.
#include "platform/media/MediaDevice.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <memory>

class DirectVideoOutput;
class MediaFile;
class VideoDisplay;
typedef struct _GstElement GstElement;

class GstMediaDevice : public IMediaDevice {
  public:
    GstMediaDevice();
    ~GstMediaDevice() override;
    GstMediaDevice(const GstMediaDevice&) = delete;
    GstMediaDevice& operator=(const GstMediaDevice&) = delete;

    // The first half of an Open made ahead of it, for the file that the start-up will open:
    // checks the file, builds its pipeline and starts it towards PAUSED without waiting for
    // that, its decoded sound held in front of the output level. May run on any thread, while
    // no other thread uses the device. An Open of the same path then sets the level, lets the
    // sound on and waits for the rest of the preroll; any other Open starts afresh. A file that
    // fails here is left for the Open to fail with.
    void BeginOpen(const QByteArray& path);
    void Open(const QByteArray& path) override;
    void Close() override;
    bool IsOpen() const override;
    void Play() override;
    void Pause() override;
    TMPModes Mode() const override;
    int64_t Position() const override;
    int64_t Length() const override;
    void Seek(int64_t target) override;
    bool HasVideo() const override;
    TMediaTags Tags() const override;
    void SetTagsObserver(std::function<void()> observer) override;
    void SetDisplay(VideoDisplay* display) override;
    void SetDisplayRect(const QRect& rect) override;
    // The level is the sound server's stream volume where the sink has one, else a volume
    // element's.
    void SetLevel(double level) override;
    void SetLevelObserver(std::function<void(double)> observer) override;
    // playbin's next file, handed over when its stream has been read to the end (its
    // about-to-finish) and confirmed when the last sound of the track reaches the output; a
    // file not confirmed then is cut off at its start, and the track ends as if nothing
    // followed. Tracks with video and MIDI files hand nothing over. A seek after a hand-over
    // opens the track afresh, since playbin would seek in the next file.
    void SetNextTrackSource(std::function<QByteArray()> next) override;
    bool TakeNextTrack(const QByteArray& path) override;

    // The output level that the open pipeline has now, or -1 when nothing is open.
    double AppliedVolume() const;
    // The factory names of every element in the open pipeline, nested bins included.
    QStringList ElementNames() const;
    // The open pipeline, or null, for tests that reach into it; the device keeps it.
    GstElement* PipelineElement() const;

  private:
    struct Shared;
    struct Pipeline;

    void Start(const QByteArray& absolutePath, bool holdSound);
    void ReleaseSound();
    void Build(const std::shared_ptr<const MediaFile>& file);
    void WaitForPreroll();
    void SeekTo(int64_t target);
    void ApplyVolume();
    void TakeOutsideLevel();
    void AttachSurface();
    void DetachSurface();
    void OnBusMessage(int type, int seekSerial);
    void OnFrame(const QImage& image);
    void MarkEnded();
    void CountBuffers(GstElement* output);
    // The hand-over of the next file (GstDeviceNext.cpp).
    void WatchHandOvers(GstElement* output, bool sound);
    void AnswerNext(int ask);
    bool HandedOver() const;
    void ReopenAfterHandOver();
    void EndAfterFailedHandOver();
    void WatchForStall();
    void CheckForStall();
    int64_t QueryLength() const;
    int64_t EstimateLength() const;

    std::unique_ptr<Pipeline> pipeline_;
    // The file whose open BeginOpen started; empty once an Open has taken it over.
    QByteArray begun_;
    // The change towards PAUSED failed at once: there is nothing to wait for.
    bool startFailed_ = false;
    std::shared_ptr<Shared> shared_;
    QPointer<VideoDisplay> display_;
    QPointer<VideoDisplay> surface_;
    std::shared_ptr<DirectVideoOutput> direct_;
    uint64_t ticket_ = 0;
    double level_;
    TMPModes mode_ = TMPModes::mpNotReady;
    bool ended_ = false;
    bool hasVideo_ = false;
    int64_t length_ = 0;
    mutable int64_t lastPosition_ = 0;
    TMediaTags tags_;
    std::function<void()> tagsObserver_;
    std::function<void(double)> levelObserver_;
    // The open file; the file that the track has played on into, until TakeNextTrack; and how
    // many hand-overs of this pipeline have been taken.
    QByteArray path_;
    QByteArray playingOn_;
    int taken_ = 0;
    int unansweredAsk_ = 0; // asked while playingOn_ was not yet taken
    std::function<QByteArray()> nextTrack_;
    std::unique_ptr<QTimer> stallWatch_;
    int stalledLooks_ = 0;
    int64_t stalledAt_ = -1;
    // The user's cache folder for embedded pictures, found on the UI thread that makes the device.
    QByteArray coverFolder_;
};
