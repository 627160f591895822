#pragma once
// A media device with a clock that the test moves. Files are "opened" from a table of
// lengths kept by the test; a path in the failing set throws like a bad file would. A track
// that runs to its end plays on into the file that follows without a gap, as the GStreamer
// device does: the device asks for it nextLead ms before the end and again at the end, and
// plays on into it only when both answers name the same file and that file opens.
#include "platform/Errors.h"
#include "platform/media/MediaDevice.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

struct FakeMediaWorld {
    std::map<QByteArray, int64_t> lengths; // path -> length in ms; unknown paths are 10 s
    std::set<QByteArray> failing;          // paths whose Open throws
    std::vector<QByteArray> opened;        // every path opened, in order
    std::vector<std::string> calls;        // "open", "close", "play", "pause", "seek <ms>"
    double level = -1;                     // the level last applied to a device
    QRect displayRect;
    VideoDisplay* display = nullptr;
    TMediaTags tags;                // the tags of every file
    bool playReportsPlaying = true; // false: Mode stays stopped after Play (slow device)
    int64_t nextLead = 1000;        // how long before a track's end the device asks what follows
    class FakeMediaDevice* current = nullptr;
};

class FakeMediaDevice : public IMediaDevice {
  public:
    explicit FakeMediaDevice(FakeMediaWorld& world) : world_(world) {}
    ~FakeMediaDevice() override {
        if (world_.current == this)
            world_.current = nullptr;
    }

    void Open(const QByteArray& path) override {
        world_.calls.push_back("open");
        world_.opened.push_back(path);
        if (world_.failing.count(path))
            throw EMCIDeviceError("The specified file cannot be played");
        length_ = LengthOf(path);
        open_ = true;
        mode_ = TMPModes::mpStopped;
        position_ = 0;
        handed_.clear();
        playingOn_.clear();
        world_.current = this;
    }
    void Close() override {
        world_.calls.push_back("close");
        open_ = false;
    }
    bool IsOpen() const override { return open_; }
    void Play() override {
        world_.calls.push_back("play");
        mode_ = world_.playReportsPlaying ? TMPModes::mpPlaying : TMPModes::mpStopped;
    }
    void Pause() override {
        world_.calls.push_back("pause");
        mode_ = TMPModes::mpPaused;
    }
    TMPModes Mode() const override { return mode_; }
    int64_t Position() const override { return position_; }
    int64_t Length() const override { return length_; }
    void Seek(int64_t target) override {
        world_.calls.push_back("seek " + std::to_string(target));
        position_ = target;
        handed_.clear();
        playingOn_.clear();
    }
    bool HasVideo() const override { return true; }
    TMediaTags Tags() const override { return open_ ? world_.tags : TMediaTags(); }
    void SetTagsObserver(std::function<void()> observer) override {
        tagsObserver_ = std::move(observer);
    }
    void SetDisplay(VideoDisplay* display) override { world_.display = display; }
    void SetDisplayRect(const QRect& rect) override { world_.displayRect = rect; }
    void SetLevel(double level) override { world_.level = level; }
    void SetLevelObserver(std::function<void(double)> observer) override {
        levelObserver_ = std::move(observer);
    }
    void SetNextTrackSource(std::function<QByteArray()> next) override { next_ = std::move(next); }
    bool TakeNextTrack(const QByteArray& path) override {
        if (playingOn_.isEmpty() || playingOn_ != path)
            return false;
        world_.calls.push_back("take");
        world_.opened.push_back(path);
        length_ = LengthOf(path);
        position_ = 0;
        handed_.clear();
        playingOn_.clear();
        return true;
    }

    // Moves the clock: while playing, the position runs on to the end, where the track stops or
    // plays on into the file that follows.
    void Advance(int64_t ms) {
        if (mode_ != TMPModes::mpPlaying)
            return;
        const int64_t before = position_;
        position_ = std::min(position_ + ms, length_);
        const int64_t asked = std::max<int64_t>(length_ - world_.nextLead, 0);
        if (next_ && before <= asked && position_ >= asked)
            handed_ = next_();
        if (position_ < length_)
            return;
        const QByteArray still = next_ ? next_() : QByteArray();
        if (!handed_.isEmpty() && still == handed_ && !world_.failing.count(handed_))
            playingOn_ = handed_;
        mode_ = TMPModes::mpStopped;
        handed_.clear();
    }
    // The file that the device asked for before the end, until the end.
    const QByteArray& Handed() const { return handed_; }
    void SetPositionForTest(int64_t ms) { position_ = ms; }
    // The desktop's mixer gives the output another level.
    void MixerSets(double level) {
        world_.level = level;
        if (levelObserver_)
            levelObserver_(level);
    }
    // Tags that arrive after the open, as a stream's late tags do.
    void ArriveTags(const TMediaTags& tags) {
        world_.tags = tags;
        if (tagsObserver_)
            tagsObserver_();
    }

  private:
    int64_t LengthOf(const QByteArray& path) const {
        const auto it = world_.lengths.find(path);
        return it == world_.lengths.end() ? 10000 : it->second;
    }

    FakeMediaWorld& world_;
    bool open_ = false;
    TMPModes mode_ = TMPModes::mpNotReady;
    int64_t position_ = 0;
    int64_t length_ = 0;
    std::function<void()> tagsObserver_;
    std::function<void(double)> levelObserver_;
    std::function<QByteArray()> next_;
    QByteArray handed_;    // the file asked for before the end
    QByteArray playingOn_; // the file the track has played on into, until it is taken
};
