#include "platform/media/GstDevice.h"

#include "platform/media/CoverStore.h"
#include "platform/media/GstDeviceShared.h"
#include "platform/media/MediaFileCheck.h"
#include "platform/media/PipelineStop.h"
#include "platform/media/WaveOut.h"

#include <algorithm>
#include <chrono>
#include <gst/gst.h>
#include <malloc.h>
#include <mutex>

namespace {

constexpr auto kSeekLimit = std::chrono::milliseconds(2000);
// A pipeline takes a few milliseconds to stop; one that takes longer than this is stuck.
constexpr auto kStopLimit = std::chrono::milliseconds(500);

} // namespace

GstMediaDevice::Pipeline::~Pipeline() {
    StopPipeline(element, kStopLimit);
}

GstMediaDevice::GstMediaDevice() : level_(WaveOutLevel()), coverFolder_(CoverFolder()) {}

GstMediaDevice::~GstMediaDevice() {
    Close();
    WaveOutAttach(nullptr);
}

void GstMediaDevice::BeginOpen(const QByteArray& path) {
    Close();
    const QByteArray absolutePath = AbsoluteMediaPath(path);
    try {
        Start(absolutePath, true);
        begun_ = absolutePath;
    } catch (...) {
        Close();
    }
}

void GstMediaDevice::Open(const QByteArray& path) {
    const QByteArray absolutePath = AbsoluteMediaPath(path);
    const bool begun = pipeline_ && begun_ == absolutePath;
    if (!begun)
        Close();
    begun_.clear();
    try {
        // Checked again when the open was begun ahead: the file may have gone since.
        CheckMediaFile(absolutePath);
        level_ = WaveOutLevel();
        if (begun) {
            ApplyVolume();
            ReleaseSound();
        } else {
            Start(absolutePath, false);
        }
        // Messages and frames queued to the UI thread reach the device from now on.
        shared_->device = this;
        WaitForPreroll();
    } catch (...) {
        Close();
        throw;
    }
    {
        // The tags that came before the first sound; later ones arrive as messages.
        std::lock_guard lock(shared_->mutex);
        tags_ = shared_->tags;
    }
    mode_ = TMPModes::mpStopped;
    path_ = absolutePath;
    AttachSurface();
    WaveOutAttach(this);
}

TMediaTags GstMediaDevice::Tags() const {
    return pipeline_ ? tags_ : TMediaTags();
}

void GstMediaDevice::SetTagsObserver(std::function<void()> observer) {
    tagsObserver_ = std::move(observer);
}

void GstMediaDevice::Close() {
    begun_.clear();
    if (!pipeline_)
        return;
    // A pipeline left stopping in the background may still queue messages and frames; they
    // find no device, and its pictures no output. A streaming thread that waits for an answer
    // of the UI thread stops waiting.
    shared_->device = nullptr;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->closing = true;
    }
    shared_->wake.notify_all();
    DetachSurface();
    pipeline_.reset();
    shared_.reset();
    // The pipeline's buffers and decoder state were freed; give the heap pages back.
    malloc_trim(0);
    mode_ = TMPModes::mpNotReady;
    startFailed_ = false;
    ended_ = false;
    hasVideo_ = false;
    length_ = 0;
    lastPosition_ = 0;
    tags_ = {};
    path_.clear();
    playingOn_.clear();
    taken_ = 0;
    unansweredAsk_ = 0;
}

bool GstMediaDevice::IsOpen() const {
    return pipeline_ != nullptr;
}

void GstMediaDevice::Play() {
    if (!pipeline_)
        return;
    if (ended_ && HandedOver())
        ReopenAfterHandOver();
    else if (ended_)
        SeekTo(0);
    gst_element_set_state(pipeline_->element, GST_STATE_PLAYING);
    mode_ = TMPModes::mpPlaying;
}

void GstMediaDevice::Pause() {
    if (!pipeline_ || mode_ != TMPModes::mpPlaying)
        return;
    gst_element_set_state(pipeline_->element, GST_STATE_PAUSED);
    mode_ = TMPModes::mpPaused;
}

TMPModes GstMediaDevice::Mode() const {
    return mode_;
}

int64_t GstMediaDevice::Position() const {
    if (!pipeline_)
        return 0;
    if (ended_ || !playingOn_.isEmpty())
        return length_;
    gint64 position = 0;
    if (gst_element_query_position(pipeline_->element, GST_FORMAT_TIME, &position))
        lastPosition_ = std::clamp<int64_t>(position / GST_MSECOND, 0, length_ - 1);
    return lastPosition_;
}

int64_t GstMediaDevice::Length() const {
    return length_;
}

void GstMediaDevice::Seek(int64_t target) {
    if (!pipeline_)
        return;
    if (HandedOver())
        ReopenAfterHandOver();
    target = std::clamp<int64_t>(target, 0, length_);
    if (target >= length_) {
        MarkEnded();
        return;
    }
    SeekTo(target);
}

// A flushing, accurate seek; waits until the pipeline has prerolled at the target.
void GstMediaDevice::SeekTo(int64_t target) {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->asyncDone = 0;
        ++shared_->seekSerial;
    }
    // A streaming thread that waits for an answer of the UI thread would hold the seek up.
    shared_->wake.notify_all();
    const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    if (gst_element_seek_simple(pipeline_->element, GST_FORMAT_TIME, flags, target * GST_MSECOND)) {
        std::unique_lock lock(shared_->mutex);
        shared_->wake.wait_for(lock, kSeekLimit,
                               [&] { return shared_->asyncDone > 0 || !shared_->error.empty(); });
    }
    ended_ = false;
    lastPosition_ = target;
}

// The end of the stream: stopped, with the position at the length.
void GstMediaDevice::MarkEnded() {
    ended_ = true;
    mode_ = TMPModes::mpStopped;
    lastPosition_ = length_;
    gst_element_set_state(pipeline_->element, GST_STATE_PAUSED);
}
