// The file that follows the open track without a gap. playbin asks for it on a streaming thread
// once the track's stream has been read to its end (about-to-finish); the UI thread answers from
// the player's next-track source, and the file is handed to playbin at once. When the track's
// last sound reaches the output, the UI thread is asked again: a file that is still the answer
// plays on, and the UI thread is told that the track has ended into it; any other answer cuts the
// file off at its start and ends the stream there, as if nothing had been handed over.
#include "platform/media/GstDeviceShared.h"

#include "platform/Errors.h"
#include "platform/media/KnownMediaTypes.h"
#include "platform/media/MediaFile.h"
#include "platform/media/MediaFileCheck.h"
#include "platform/media/PlaybinFile.h"

#include <QCoreApplication>
#include <QTimer>
#include <gst/gst.h>
#include <mutex>
#include <utility>

namespace {

// Whether a file that starts with head is WAV or MP3, sound alone.
bool HoldsSoundAlone(const QByteArray& head) {
    const QByteArray caps = KnownMediaCaps(head);
    return caps.startsWith("audio/x-wav") || caps.startsWith("application/x-id3") ||
           caps.startsWith("audio/mpeg");
}

// How long a streaming thread waits for the UI thread's answer. The sound already decoded plays
// on meanwhile: a second before the end when the file is handed over, and the output's buffer
// (a quarter of a second) when it is confirmed, after which the earlier answer stands.
constexpr auto kHandOverWait = std::chrono::milliseconds(1000);
constexpr auto kConfirmWait = std::chrono::milliseconds(100);
// How long the video output waits for the sound to confirm or withdraw the file it starts.
constexpr auto kVideoWait = std::chrono::milliseconds(2000);
// Whether the next file is handed to playbin before the open track ends. Off: on a loaded
// machine the open track's last few hundred milliseconds were lost at the hand-over, which is
// worse than the short silence of opening each track after the last one's end. Until that is
// mended, every track ends its stream and the tick opens the next one.
constexpr bool kHandOverNextFile = false;

// How often, and how many times in a row, the position is looked at for a stall.
constexpr auto kStallCheck = std::chrono::milliseconds(100);
constexpr int kStallChecks = 4;

} // namespace

// What a probe on one output's input knows of the hand-overs.
struct GstMediaDevice::Shared::OutputWatch {
    std::weak_ptr<Shared> shared;
    bool sound = false;
    int seen = 0;          // the last hand-over whose stream started on this output
    bool starting = false; // its stream has started and its first segment is still to come
    bool dropping = false; // a withdrawn file: everything that follows is dropped
};

// Puts the question to the UI thread and waits for the answer; false when none came in time, or
// the pipeline is closing or seeking meanwhile.
bool GstMediaDevice::Shared::Ask(const std::shared_ptr<Shared>& self,
                                 std::chrono::milliseconds wait, QByteArray& path,
                                 std::shared_ptr<const MediaFile>& file) {
    QCoreApplication* app = QCoreApplication::instance();
    std::unique_lock lock(self->mutex);
    if (!app || self->closing)
        return false;
    const int ask = ++self->asks;
    const int seekSerial = self->seekSerial;
    lock.unlock();
    QMetaObject::invokeMethod(
        app,
        [weak = std::weak_ptr<Shared>(self), ask] {
            if (auto shared = weak.lock(); shared && shared->device)
                shared->device->AnswerNext(ask);
        },
        Qt::QueuedConnection);
    lock.lock();
    const bool answered = self->wake.wait_for(lock, wait, [&] {
        return self->answers >= ask || self->closing || self->seekSerial != seekSerial;
    });
    if (!answered || self->answers < ask)
        return false;
    path = self->answerPath;
    file = self->answerFile;
    return true;
}

// playbin has read the open track's stream to its end: the file to follow is handed over now.
void GstMediaDevice::Shared::OnAboutToFinish(GstElement* playbin, gpointer data) {
    const auto& self = *static_cast<std::shared_ptr<Shared>*>(data);
    QByteArray path;
    std::shared_ptr<const MediaFile> file;
    if (!Ask(self, kHandOverWait, path, file) || !file)
        return;
    {
        std::lock_guard lock(self->mutex);
        ++self->handOvers;
        self->handedPath = path;
        self->withdrawn = false;
        self->handOverFailed = false;
    }
    HandFileToPlaybin(playbin, file);
}

// On an output's input, for every buffer and downstream event. A handed-over file's stream
// begins there with its stream start, after which the open track's last sound may still come,
// and then its segment: that is where the track has ended.
GstPadProbeReturn GstMediaDevice::Shared::OnOutputData(GstPad*, GstPadProbeInfo* info,
                                                       gpointer data) {
    auto& watch = *static_cast<Shared::OutputWatch*>(data);
    if (watch.dropping)
        return GST_PAD_PROBE_DROP;
    if (!(GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM))
        return GST_PAD_PROBE_OK;
    const auto self = watch.shared.lock();
    if (!self)
        return GST_PAD_PROBE_OK;
    const GstEventType type = GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info));
    if (type == GST_EVENT_STREAM_START) {
        std::lock_guard lock(self->mutex);
        if (watch.seen < self->handOvers) {
            watch.seen = self->handOvers;
            watch.starting = true;
        }
        return GST_PAD_PROBE_OK;
    }
    if (type != GST_EVENT_SEGMENT || !watch.starting)
        return GST_PAD_PROBE_OK;
    watch.starting = false;
    bool withdrawn = false;
    if (watch.sound) {
        QByteArray path;
        std::shared_ptr<const MediaFile> file;
        const bool answered = Ask(self, kConfirmWait, path, file);
        int serial = 0;
        {
            std::lock_guard lock(self->mutex);
            self->withdrawn = answered && path != self->handedPath;
            self->reached = watch.seen;
            withdrawn = self->withdrawn;
            if (!withdrawn) {
                // The tags from here on are the new file's.
                self->tags = {};
                if (self->cover)
                    gst_buffer_unref(self->cover);
                self->cover = nullptr;
            }
            serial = self->seekSerial;
        }
        self->wake.notify_all();
        if (!withdrawn)
            PostMessage(self, GST_MESSAGE_STREAM_START, serial);
    } else {
        std::unique_lock lock(self->mutex);
        self->wake.wait_for(lock, kVideoWait,
                            [&] { return self->reached >= watch.seen || self->closing; });
        withdrawn = self->withdrawn && self->reached >= watch.seen;
    }
    if (!withdrawn)
        return GST_PAD_PROBE_OK;
    // The output ends here, after the open track's last sound; the withdrawn file goes nowhere.
    watch.dropping = true;
    gst_event_unref(GST_PAD_PROBE_INFO_EVENT(info));
    GST_PAD_PROBE_INFO_DATA(info) = gst_event_new_eos();
    return GST_PAD_PROBE_OK;
}

void GstMediaDevice::WatchHandOvers(GstElement* output, bool sound) {
    if (!output)
        return;
    GstPad* pad = gst_element_get_static_pad(output, "sink");
    auto* watch = new Shared::OutputWatch;
    watch->shared = shared_;
    watch->sound = sound;
    gst_pad_add_probe(pad,
                      static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                                                   GST_PAD_PROBE_TYPE_BUFFER |
                                                   GST_PAD_PROBE_TYPE_BUFFER_LIST),
                      Shared::OnOutputData, watch,
                      [](gpointer data) { delete static_cast<Shared::OutputWatch*>(data); });
    gst_object_unref(pad);
}

// Answers a question of a streaming thread with the file that is to follow, opened and checked
// for playbin as a first file is. Only sound follows sound: playbin can stall when a file brings
// a video stream that the track before it lacked, and MIDI files play in a pipeline of their
// own; so a file is handed over only when its first bytes tell WAV or MP3. A file that fails its
// checks is not handed over; its open fails when the tick reaches it.
void GstMediaDevice::AnswerNext(int ask) {
    if (!playingOn_.isEmpty()) {
        // The file that has played on asks for its own follower before the tick has taken it
        // as the open track: the answer waits for that.
        unansweredAsk_ = ask;
        return;
    }
    const QByteArray path =
        kHandOverNextFile && nextTrack_ && !hasVideo_ ? nextTrack_() : QByteArray();
    std::shared_ptr<const MediaFile> file;
    if (!path.isEmpty()) {
        try {
            file = MediaFile::Open(AbsoluteMediaPath(path));
        } catch (const EMCIDeviceError&) {
            file.reset();
        }
    }
    if (file && !HoldsSoundAlone(file->Head()))
        file.reset();
    if (file)
        WatchForStall();
    {
        std::lock_guard lock(shared_->mutex);
        if (ask > shared_->answers) {
            shared_->answers = ask;
            shared_->answerPath = file ? path : QByteArray();
            shared_->answerFile = file;
        }
    }
    shared_->wake.notify_all();
}

void GstMediaDevice::SetNextTrackSource(std::function<QByteArray()> next) {
    nextTrack_ = std::move(next);
}

bool GstMediaDevice::TakeNextTrack(const QByteArray& path) {
    if (!pipeline_ || playingOn_.isEmpty() || playingOn_ != path)
        return false;
    int64_t length = QueryLength();
    if (length <= 0)
        length = EstimateLength();
    if (length <= 0)
        return false;
    playingOn_.clear();
    ++taken_;
    path_ = AbsoluteMediaPath(path);
    length_ = length;
    lastPosition_ = 0;
    gint videos = 0;
    g_object_get(pipeline_->element, "n-video", &videos, nullptr);
    hasVideo_ = videos > 0;
    AttachSurface();
    TMediaTags tags;
    {
        std::lock_guard lock(shared_->mutex);
        tags = shared_->tags;
    }
    if (tags != tags_) {
        tags_ = tags;
        if (tagsObserver_)
            tagsObserver_();
    }
    if (const int ask = std::exchange(unansweredAsk_, 0))
        AnswerNext(ask);
    return true;
}

// A file has been handed to playbin and not yet taken as the open track: playbin now plays, and
// would seek in, that file.
bool GstMediaDevice::HandedOver() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->handOvers > taken_;
}

// Opens the track afresh, keeping playing or paused, so that a seek finds its own stream.
void GstMediaDevice::ReopenAfterHandOver() {
    const QByteArray path = path_;
    const bool playing = mode_ == TMPModes::mpPlaying;
    Close();
    Open(path);
    if (playing) {
        gst_element_set_state(pipeline_->element, GST_STATE_PLAYING);
        mode_ = TMPModes::mpPlaying;
    }
}

// The handed-over file failed before it started: playbin would wait for it for ever, so the
// open track's stream is ended after its last sound.
void GstMediaDevice::EndAfterFailedHandOver() {
    if (!pipeline_ || !pipeline_->soundEntry)
        return;
    GstPad* pad = gst_element_get_static_pad(pipeline_->soundEntry, "sink");
    gst_pad_send_event(pad, gst_event_new_eos());
    gst_object_unref(pad);
}

// A handed-over file that never starts (one that takes for ever to open) leaves the track's
// last sound played and playbin waiting for the file: while playing, a position that stands
// still for kStallChecks looks ends the track's stream as after a failed hand-over.
void GstMediaDevice::WatchForStall() {
    if (!stallWatch_) {
        stallWatch_ = std::make_unique<QTimer>();
        stallWatch_->setInterval(kStallCheck);
        QObject::connect(stallWatch_.get(), &QTimer::timeout, [this] { CheckForStall(); });
    }
    stalledLooks_ = 0;
    stalledAt_ = -1;
    stallWatch_->start();
}

void GstMediaDevice::CheckForStall() {
    if (!pipeline_ || ended_ || !playingOn_.isEmpty()) {
        stallWatch_->stop();
        return;
    }
    bool pending = false;
    {
        std::lock_guard lock(shared_->mutex);
        pending = shared_->handOvers > shared_->reached;
    }
    if (!pending || mode_ != TMPModes::mpPlaying) {
        stalledLooks_ = 0;
        return;
    }
    // A position that cannot be read (playbin between two files) is no stall.
    gint64 position = -1;
    if (!gst_element_query_position(pipeline_->element, GST_FORMAT_TIME, &position)) {
        stalledLooks_ = 0;
        return;
    }
    stalledLooks_ = position == stalledAt_ ? stalledLooks_ + 1 : 0;
    stalledAt_ = position;
    if (stalledLooks_ < kStallChecks)
        return;
    stallWatch_->stop();
    EndAfterFailedHandOver();
}
