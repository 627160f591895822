#include "platform/media/GstDevice.h"

#include "platform/DirectVideoOutput.h"
#include "platform/Errors.h"
#include "platform/VideoDisplay.h"
#include "platform/media/CoverStore.h"
#include "platform/media/GstAudioOutput.h"
#include "platform/media/GstSetup.h"
#include "platform/media/GstTags.h"
#include "platform/media/GstVideoOutput.h"
#include "platform/media/MediaFileCheck.h"
#include "platform/media/MidiFileCheck.h"
#include "platform/media/OpenDeadline.h"
#include "platform/media/PipelineStop.h"
#include "platform/media/TrialErrors.h"
#include "platform/media/WaveOut.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>
#include <malloc.h>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kSeekLimit = std::chrono::milliseconds(2000);
// A pipeline takes a few milliseconds to stop; one that takes longer than this is stuck.
constexpr auto kStopLimit = std::chrono::milliseconds(500);
constexpr auto kLengthPoll = std::chrono::milliseconds(50);
// How often an open looks whether an element that failed on trial in a decodebin has been kept.
constexpr auto kTrialPoll = std::chrono::milliseconds(10);
constexpr int kFramesInFlight = 2;
// Pictures up to 1280x720 are decoded on one thread: a pool of one thread per core costs more
// hand-offs (and a frame buffer each) than it saves there. Larger ones keep the decoder's default.
constexpr gint kOneThreadPixels = 1280 * 720;
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// playbin's flags: decode audio and video only; no subtitles, visualisation or downloading. The
// native flags keep playbin from adding its own converters in front of our outputs, which
// convert where they need to.
constexpr unsigned kPlayAudio = 1u << 0;
constexpr unsigned kPlayVideo = 1u << 1;
constexpr unsigned kPlayNativeAudio = 1u << 5;
constexpr unsigned kPlayNativeVideo = 1u << 6;
constexpr unsigned kPlayFlags = kPlayAudio | kPlayVideo | kPlayNativeAudio | kPlayNativeVideo;

// Queues all of song to an appsrc, then the end of the stream: the parser sees exactly the
// bytes that were checked, whatever happens to the file afterwards.
void FeedWhole(GstElement* source, const QByteArray& song) {
    GstCaps* caps = gst_caps_new_empty_simple("audio/midi");
    g_object_set(source, "caps", caps, "format", GST_FORMAT_BYTES, "size", gint64(song.size()),
                 nullptr);
    gst_caps_unref(caps);
    auto* held = new QByteArray(song);
    GstBuffer* buffer = gst_buffer_new_wrapped_full(
        GST_MEMORY_FLAG_READONLY, const_cast<char*>(held->constData()),
        static_cast<gsize>(held->size()), 0, static_cast<gsize>(held->size()), held,
        [](gpointer data) { delete static_cast<QByteArray*>(data); });
    GstFlowReturn flow = GST_FLOW_OK;
    g_signal_emit_by_name(source, "push-buffer", buffer, &flow);
    gst_buffer_unref(buffer);
    g_signal_emit_by_name(source, "end-of-stream", &flow);
}

// The text for a missing-plug-in message, such as "a GStreamer plug-in is missing: MPEG-1
// Layer 3 (MP3) decoder". Called on a streaming thread.
std::string MissingPluginText(GstMessage* message) {
    static std::once_flag descriptions;
    std::call_once(descriptions, [] { gst_pb_utils_init(); });
    gchar* description = gst_missing_plugin_message_get_description(message);
    std::string text = "a GStreamer plug-in is missing: ";
    text += description ? description : "unknown";
    g_free(description);
    return text;
}

GstElement* MakeElement(const char* factory) {
    GstElement* element = gst_element_factory_make(factory, nullptr);
    if (!element)
        throw EMCIDeviceError(std::string("The GStreamer element ") + factory +
                              " is not installed");
    return element;
}

} // namespace

// State shared with GStreamer's threads. The mutex guards the fields that Open and Seek wait
// on and the tags, pictureMutex where pictures go; device is used on the UI thread only and
// cleared when the pipeline is torn down.
struct GstMediaDevice::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    int asyncDone = 0;
    int durationChanges = 0;
    int seekSerial = 0;
    int trialErrors = 0;          // how many errors trials has noted
    Clock::time_point progressed; // when the pipeline last posted a message or added an element
    std::string error;
    std::string missing;        // what a missing plug-in would have done, told before the error
    TMediaTags tags;            // what the tag messages told so far
    GstBuffer* cover = nullptr; // the picture last handed to the cache, held
    QByteArray coverFolder;     // where the cache keeps pictures; set before the pipeline runs
    std::atomic<int> framesInFlight{0};
    std::atomic<int> buffers{0};
    GstMediaDevice* device = nullptr;
    std::unique_ptr<TrialErrors> trials; // set before the pipeline runs
    std::mutex pictureMutex;
    VideoPicture last;                         // the newest picture, for a display attached later
    std::shared_ptr<DirectVideoOutput> output; // where the streaming thread puts each picture
    uint64_t ticket = 0;                       // output's ticket for this device
    bool postFrames = false;                   // else queue each picture to the UI thread

    ~Shared() {
        if (cover)
            gst_buffer_unref(cover);
    }

    // Bus sync handler, called on whichever thread posts the message. It records what Open and
    // Seek wait for, queues the kinds the UI thread handles, and drops (and so frees) them all.
    static GstBusSyncReply OnSync(GstBus*, GstMessage* message, gpointer data) {
        const auto& self = *static_cast<std::shared_ptr<Shared>*>(data);
        const GstMessageType type = GST_MESSAGE_TYPE(message);
        if (type == GST_MESSAGE_TAG) {
            TakeTags(self, message);
            gst_message_unref(message);
            return GST_BUS_DROP;
        }
        int serial = 0;
        bool relevant = true;
        {
            std::lock_guard lock(self->mutex);
            self->progressed = Clock::now();
            if (type == GST_MESSAGE_ELEMENT && gst_is_missing_plugin_message(message))
                self->missing = MissingPluginText(message);
            else if (type == GST_MESSAGE_ERROR && self->error.empty())
                self->error = self->missing.empty() ? ErrorText(message) : self->missing;
            else if (type == GST_MESSAGE_ASYNC_DONE)
                ++self->asyncDone;
            else if (type == GST_MESSAGE_DURATION_CHANGED)
                ++self->durationChanges;
            else if (type != GST_MESSAGE_ERROR && type != GST_MESSAGE_EOS)
                relevant = false;
            serial = self->seekSerial;
        }
        gst_message_unref(message);
        if (!relevant)
            return GST_BUS_DROP;
        self->wake.notify_all();
        if (type != GST_MESSAGE_ASYNC_DONE)
            PostMessage(self, type, serial);
        return GST_BUS_DROP;
    }

    // Merges a tag message into the tags and tells the UI thread. A picture not seen before is
    // handed to the cache on a pool thread, so that neither this streaming thread nor an Open
    // waiting for it waits for the hash and the write; the cache's path follows as more tags.
    static void TakeTags(const std::shared_ptr<Shared>& self, GstMessage* message) {
        GstTagList* list = nullptr;
        gst_message_parse_tag(message, &list);
        GstSample* sample = CoverSample(list);
        GstBuffer* picture = sample ? gst_sample_get_buffer(sample) : nullptr;
        if (picture && gst_buffer_get_size(picture) > gsize(kCoverBytesLimit))
            picture = nullptr;
        QByteArray type;
        if (const GstCaps* caps = picture ? gst_sample_get_caps(sample) : nullptr;
            caps && gst_caps_get_size(caps) > 0)
            type = gst_structure_get_name(gst_caps_get_structure(caps, 0));
        int serial = 0;
        bool store = false;
        QByteArray folder;
        {
            std::lock_guard lock(self->mutex);
            self->progressed = Clock::now();
            MergeTags(list, self->tags);
            if (picture && picture != self->cover) {
                if (self->cover)
                    gst_buffer_unref(self->cover);
                self->cover = gst_buffer_ref(picture);
                store = true;
            }
            folder = self->coverFolder;
            serial = self->seekSerial;
        }
        if (store)
            StoreCoverLater(self, gst_buffer_ref(picture), type, folder);
        gst_tag_list_unref(list);
        PostMessage(self, GST_MESSAGE_TAG, serial);
    }

    // Writes the picture (a reference that the task drops) to the cache on a pool thread.
    static void StoreCoverLater(const std::shared_ptr<Shared>& self, GstBuffer* picture,
                                const QByteArray& type, const QByteArray& folder) {
        QThreadPool::globalInstance()->start([weak = std::weak_ptr<Shared>(self), picture, type,
                                              folder] {
            QByteArray path;
            GstMapInfo map;
            if (gst_buffer_map(picture, &map, GST_MAP_READ)) {
                path = StoreCover(folder,
                                  QByteArray::fromRawData(reinterpret_cast<const char*>(map.data),
                                                          static_cast<qsizetype>(map.size)),
                                  type);
                gst_buffer_unmap(picture, &map);
            }
            gst_buffer_unref(picture);
            const auto shared = weak.lock();
            if (!shared || path.isEmpty())
                return;
            int serial = 0;
            {
                std::lock_guard lock(shared->mutex);
                shared->tags.coverPath = path;
                serial = shared->seekSerial;
            }
            PostMessage(shared, GST_MESSAGE_TAG, serial);
        });
    }

    // Queues the kind of message to the UI thread, where the device (if still open) handles it.
    // Only the kind travels: a message would keep its source, and so the pipeline, alive.
    static void PostMessage(const std::shared_ptr<Shared>& self, GstMessageType type, int serial) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [weak = std::weak_ptr<Shared>(self), type, serial] {
                if (auto shared = weak.lock(); shared && shared->device)
                    shared->device->OnBusMessage(type, serial);
            },
            Qt::QueuedConnection);
    }

    // Called on the video streaming thread for each picture: puts it on the direct output, or
    // queues it to the UI thread for a display without one.
    static void OnPicture(const std::shared_ptr<Shared>& self, const VideoPicture& picture) {
        std::shared_ptr<DirectVideoOutput> output;
        uint64_t ticket = 0;
        bool post = false;
        {
            std::lock_guard lock(self->pictureMutex);
            self->last = picture;
            output = self->output;
            ticket = self->ticket;
            post = self->postFrames;
        }
        if (output)
            output->Present(picture, ticket);
        else if (post)
            PostFrame(self, picture);
    }

    // Queues a video frame to the UI thread; drops it while two are still waiting there.
    static void PostFrame(const std::shared_ptr<Shared>& self, const VideoPicture& picture) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || self->framesInFlight.fetch_add(1) >= kFramesInFlight) {
            self->framesInFlight.fetch_sub(1);
            return;
        }
        QMetaObject::invokeMethod(
            app,
            [weak = std::weak_ptr<Shared>(self), image = PictureImage(picture)] {
                if (auto shared = weak.lock()) {
                    shared->framesInFlight.fetch_sub(1);
                    if (shared->device)
                        shared->device->OnFrame(image);
                }
            },
            Qt::QueuedConnection);
    }

    // Counts the buffers that reach an output, so that an open can tell a file whose streams
    // end before any data from one that prerolled on its first sound or picture.
    static GstPadProbeReturn OnBuffer(GstPad*, GstPadProbeInfo*, gpointer data) {
        static_cast<Shared*>(data)->buffers.fetch_add(1);
        return GST_PAD_PROBE_REMOVE;
    }

    // Called for the events that reach a video decoder that can decode on several threads; on
    // the stream's format it limits a decoder of small pictures to one thread.
    static GstPadProbeReturn OnDecoderEvent(GstPad* pad, GstPadProbeInfo* info, gpointer) {
        GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
        if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
            return GST_PAD_PROBE_OK;
        GstCaps* caps = nullptr;
        gst_event_parse_caps(event, &caps);
        const GstStructure* format = caps ? gst_caps_get_structure(caps, 0) : nullptr;
        gint width = 0;
        gint height = 0;
        if (format && gst_structure_get_int(format, "width", &width) &&
            gst_structure_get_int(format, "height", &height) &&
            gint64(width) * height <= kOneThreadPixels) {
            if (GstObject* decoder = gst_pad_get_parent(pad)) {
                g_object_set(decoder, "max-threads", 1, nullptr);
                gst_object_unref(decoder);
            }
        }
        return GST_PAD_PROBE_OK;
    }

    // Puts OnDecoderEvent on the decoder's input; called as the decoder enters the pipeline.
    static void WatchPictureSize(GstElement* decoder) {
        GstPad* pad = gst_element_get_static_pad(decoder, "sink");
        if (!pad)
            return;
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, OnDecoderEvent, nullptr,
                          nullptr);
        gst_object_unref(pad);
    }

    // Called for every element that enters the pipeline. A decoder that can use several threads
    // gets the number that fits its picture size (OnDecoderEvent). An element that reads from the
    // network is locked in the NULL state, so it never opens a connection, and the open fails.
    static void OnElementAdded(GstBin*, GstBin* bin, GstElement* element, gpointer data) {
        auto* self = static_cast<Shared*>(data);
        {
            std::lock_guard lock(self->mutex);
            self->progressed = Clock::now();
        }
        self->trials->Watch(bin, element);
        GstElementFactory* factory = gst_element_get_factory(element);
        const char* klass =
            factory ? gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS) : "";
        if (klass && std::strstr(klass, "Decoder") &&
            g_object_class_find_property(G_OBJECT_GET_CLASS(element), "max-threads"))
            WatchPictureSize(element);
        if (klass && std::strstr(klass, "Network"))
            Refuse(element, data, "The file refers to a network stream, which is not played");
        else if (factory && std::strcmp(gst_plugin_feature_get_name(factory), "midiparse") == 0)
            Refuse(element, data,
                   "The file holds MIDI data inside another format, which is not "
                   "played");
    }

    // Locks element in the NULL state, so that it never runs, and fails the open with text.
    static void Refuse(GstElement* element, gpointer data, const char* text) {
        gst_element_set_locked_state(element, TRUE);
        auto* self = static_cast<Shared*>(data);
        {
            std::lock_guard lock(self->mutex);
            if (self->error.empty())
                self->error = text;
        }
        self->wake.notify_all();
    }
};

// The pipeline of the open file. Tearing it down stops every streaming thread first, waiting
// for that no longer than kStopLimit.
struct GstMediaDevice::Pipeline {
    GstElement* element = nullptr;
    GstElement* volume = nullptr;
    // The probe that holds decoded sound in front of the volume element, while it is held.
    gulong hold = 0;

    explicit Pipeline(GstElement* pipeline) : element(GST_ELEMENT(gst_object_ref_sink(pipeline))) {}
    ~Pipeline() { StopPipeline(element, kStopLimit); }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;
};

GstMediaDevice::GstMediaDevice() : volume_(WaveOutGetVolume()), coverFolder_(CoverFolder()) {}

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
        volume_ = WaveOutGetVolume();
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
    AttachSurface();
    WaveOutAttach(this);
}

// Checks the file, builds its pipeline and starts it towards PAUSED; with holdSound, the
// decoded sound waits in front of the volume element until ReleaseSound.
void GstMediaDevice::Start(const QByteArray& absolutePath, bool holdSound) {
    CheckMediaFile(absolutePath);
    EnsureGStreamer();
    shared_ = std::make_shared<Shared>();
    shared_->coverFolder = coverFolder_;
    shared_->trials = std::make_unique<TrialErrors>([weak = std::weak_ptr<Shared>(shared_)] {
        if (const auto shared = weak.lock()) {
            {
                std::lock_guard lock(shared->mutex);
                ++shared->trialErrors;
            }
            shared->wake.notify_all();
        }
    });
    Build(absolutePath);
    if (holdSound && pipeline_->volume) {
        GstPad* pad = gst_element_get_static_pad(pipeline_->volume, "sink");
        pipeline_->hold = gst_pad_add_probe(
            pad,
            static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BLOCK | GST_PAD_PROBE_TYPE_BUFFER |
                                         GST_PAD_PROBE_TYPE_BUFFER_LIST),
            [](GstPad*, GstPadProbeInfo*, gpointer) { return GST_PAD_PROBE_OK; }, nullptr, nullptr);
        gst_object_unref(pad);
    }
    startFailed_ =
        gst_element_set_state(pipeline_->element, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE;
}

// Lets the held sound on through the volume element, which by then has the program's level: the
// sound that a sink prerolls has passed the volume element, and keeps the level it had there.
void GstMediaDevice::ReleaseSound() {
    if (!pipeline_->hold)
        return;
    GstPad* pad = gst_element_get_static_pad(pipeline_->volume, "sink");
    gst_pad_remove_probe(pad, pipeline_->hold);
    gst_object_unref(pad);
    pipeline_->hold = 0;
}

// Makes the pipeline for the file: midiparse + fluiddec for MIDI, playbin for all else.
void GstMediaDevice::Build(const QByteArray& absolutePath) {
    GstElement* volume = nullptr;
    GstElement* outputs[2] = {};
    if (IsMidiFile(absolutePath)) {
        if (access(kSoundFont, R_OK) != 0)
            throw EMCIDeviceError(std::string("MIDI files need the General MIDI sound font ") +
                                  kSoundFont + " (package fluid-soundfont-gm)");
        const QByteArray song = ReadCheckedMidiFile(absolutePath);
        pipeline_ = std::make_unique<Pipeline>(gst_pipeline_new("midi"));
        auto add = [&](const char* factory) {
            GstElement* element = MakeElement(factory);
            gst_bin_add(GST_BIN(pipeline_->element), element);
            return element;
        };
        GstElement* source = add("appsrc");
        GstElement* parse = add("midiparse");
        GstElement* synth = add("fluiddec");
        FeedWhole(source, song);
        g_object_set(synth, "soundfont", kSoundFont, nullptr);
        outputs[0] = MakeAudioOutput(&volume);
        gst_bin_add(GST_BIN(pipeline_->element), outputs[0]);
        gst_element_link_many(source, parse, synth, outputs[0], nullptr);
    } else {
        GError* error = nullptr;
        gchar* uri = g_filename_to_uri(absolutePath.constData(), nullptr, &error);
        if (!uri) {
            const std::string text = error->message;
            g_error_free(error);
            throw EMCIDeviceError(text);
        }
        pipeline_ = std::make_unique<Pipeline>(MakeElement("playbin"));
        std::weak_ptr<Shared> weak = shared_;
        outputs[0] = MakeAudioOutput(&volume);
        outputs[1] = MakeVideoOutput([weak](const VideoPicture& picture) {
            if (auto shared = weak.lock())
                Shared::OnPicture(shared, picture);
        });
        g_object_set(pipeline_->element, "uri", uri, "flags", kPlayFlags, "audio-sink", outputs[0],
                     "video-sink", outputs[1], nullptr);
        if (GstElement* batcher = MakeAudioBatcher())
            g_object_set(pipeline_->element, "audio-filter", batcher, nullptr);
        g_free(uri);
    }
    pipeline_->volume = volume;
    for (GstElement* output : outputs)
        CountBuffers(output);
    ApplyVolume();
    g_signal_connect(pipeline_->element, "deep-element-added", G_CALLBACK(Shared::OnElementAdded),
                     shared_.get());
    GstBus* bus = gst_element_get_bus(pipeline_->element);
    gst_bus_set_sync_handler(
        bus, Shared::OnSync, new std::shared_ptr<Shared>(shared_),
        [](gpointer data) { delete static_cast<std::shared_ptr<Shared>*>(data); });
    gst_object_unref(bus);
}

void GstMediaDevice::CountBuffers(GstElement* output) {
    if (!output)
        return;
    GstPad* pad = gst_element_get_static_pad(output, "sink");
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, Shared::OnBuffer, shared_.get(), nullptr);
    gst_object_unref(pad);
}

// Waits until the started pipeline is PAUSED with the first data decoded and the length known,
// or throws.
void GstMediaDevice::WaitForPreroll() {
    const auto begun = Clock::now();
    const bool failed = startFailed_;
    std::unique_lock lock(shared_->mutex);
    const auto settled = [&] { return shared_->asyncDone > 0 || !shared_->error.empty(); };
    // Progress moves the deadline on without waking the wait, which looks again when the
    // deadline it knew comes. An error held back by a decodebin's trial counts once the element
    // is kept, which nothing announces: while one is noted, the wait looks every few milliseconds.
    for (;;) {
        const auto deadline = OpenDeadline(begun, shared_->progressed);
        if (failed || settled() || Clock::now() >= deadline)
            break;
        const int noted = shared_->trialErrors;
        const auto until = noted > 0 ? std::min(deadline, Clock::now() + kTrialPoll) : deadline;
        shared_->wake.wait_until(lock, until,
                                 [&] { return settled() || shared_->trialErrors != noted; });
        if (settled() || shared_->trialErrors == 0)
            continue;
        lock.unlock();
        const std::string kept = shared_->trials->Kept();
        lock.lock();
        if (!kept.empty() && shared_->error.empty())
            shared_->error = shared_->missing.empty() ? kept : shared_->missing;
    }
    if (!shared_->error.empty())
        throw EMCIDeviceError(shared_->error);
    if (failed)
        throw EMCIDeviceError("The file cannot be played");
    if (shared_->asyncDone == 0)
        throw EMCIDeviceError("The file took too long to open");
    if (shared_->buffers == 0)
        throw EMCIDeviceError("The file holds no playable sound or picture");
    // A stream without a length header (MP3) learns its length only from later data; until then
    // it is computed from the bit rate, and the pipeline reports the true one as it plays.
    for (;;) {
        const int changes = shared_->durationChanges;
        lock.unlock();
        length_ = QueryLength();
        if (length_ <= 0)
            length_ = EstimateLength();
        lock.lock();
        const auto deadline = OpenDeadline(begun, shared_->progressed);
        if (length_ > 0 || !shared_->error.empty() || Clock::now() >= deadline)
            break;
        shared_->wake.wait_until(lock, std::min(deadline, Clock::now() + kLengthPoll), [&] {
            return shared_->durationChanges != changes || !shared_->error.empty();
        });
    }
    if (!shared_->error.empty())
        throw EMCIDeviceError(shared_->error);
    if (length_ <= 0)
        throw EMCIDeviceError("The file holds no playable sound or picture");
    lock.unlock();
    gint videos = 0;
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(pipeline_->element), "n-video"))
        g_object_get(pipeline_->element, "n-video", &videos, nullptr);
    hasVideo_ = videos > 0;
}

// The length from the size of the stream and its bit rate, or 0 when either is unknown.
int64_t GstMediaDevice::EstimateLength() const {
    if (!g_signal_lookup("get-audio-tags", G_OBJECT_TYPE(pipeline_->element)))
        return 0;
    GstTagList* tags = nullptr;
    g_signal_emit_by_name(pipeline_->element, "get-audio-tags", 0, &tags);
    guint bitrate = 0;
    if (tags) {
        if (!gst_tag_list_get_uint(tags, GST_TAG_BITRATE, &bitrate))
            gst_tag_list_get_uint(tags, GST_TAG_NOMINAL_BITRATE, &bitrate);
        gst_tag_list_unref(tags);
    }
    gint64 bytes = 0;
    if (bitrate == 0 || !gst_element_query_duration(pipeline_->element, GST_FORMAT_BYTES, &bytes))
        return 0;
    return bytes * 8000 / bitrate;
}

TMediaTags GstMediaDevice::Tags() const {
    return pipeline_ ? tags_ : TMediaTags();
}

void GstMediaDevice::SetTagsObserver(std::function<void()> observer) {
    tagsObserver_ = std::move(observer);
}

int64_t GstMediaDevice::QueryLength() const {
    gint64 duration = 0;
    if (!gst_element_query_duration(pipeline_->element, GST_FORMAT_TIME, &duration) ||
        duration <= 0)
        return 0;
    return duration / GST_MSECOND;
}

void GstMediaDevice::Close() {
    begun_.clear();
    if (!pipeline_)
        return;
    // A pipeline left stopping in the background may still queue messages and frames; they
    // find no device, and its pictures no output.
    shared_->device = nullptr;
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
}

bool GstMediaDevice::IsOpen() const {
    return pipeline_ != nullptr;
}

void GstMediaDevice::Play() {
    if (!pipeline_)
        return;
    if (ended_)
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
    if (ended_)
        return length_;
    gint64 position = 0;
    if (gst_element_query_position(pipeline_->element, GST_FORMAT_TIME, &position))
        lastPosition_ = std::clamp<int64_t>(position / GST_MSECOND, 0, length_);
    return lastPosition_;
}

int64_t GstMediaDevice::Length() const {
    return length_;
}

void GstMediaDevice::Seek(int64_t target) {
    if (!pipeline_)
        return;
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

void GstMediaDevice::OnBusMessage(int type, int seekSerial) {
    switch (type) {
    case GST_MESSAGE_EOS:
        // An end reached before the last seek is stale: the seek moved away from it.
        if (seekSerial == shared_->seekSerial)
            MarkEnded();
        break;
    case GST_MESSAGE_ERROR:
        // Playback cannot go on; report the track as ended so the player moves to the next one.
        MarkEnded();
        break;
    case GST_MESSAGE_TAG: {
        TMediaTags tags;
        {
            std::lock_guard lock(shared_->mutex);
            tags = shared_->tags;
        }
        if (tags == tags_)
            break;
        tags_ = tags;
        if (tagsObserver_)
            tagsObserver_();
        break;
    }
    case GST_MESSAGE_DURATION_CHANGED:
        if (!ended_)
            if (const int64_t length = QueryLength(); length > 0)
                length_ = length;
        break;
    default:
        break;
    }
}

bool GstMediaDevice::HasVideo() const {
    return hasVideo_;
}

void GstMediaDevice::SetDisplay(VideoDisplay* display) {
    display_ = display;
    AttachSurface();
}

// Sends pictures to the display if there is one and the file has video: straight from the
// streaming thread to the display's direct output where it has one, else as frames queued to
// the UI thread. The newest picture so far is shown at once.
void GstMediaDevice::AttachSurface() {
    VideoDisplay* surface = hasVideo_ ? display_.data() : nullptr;
    if (surface == surface_ && (surface || !direct_))
        return;
    DetachSurface();
    if (!surface || !shared_)
        return;
    surface_ = surface;
    direct_ = surface->DirectOutput();
    ticket_ = direct_ ? direct_->Attach() : 0;
    VideoPicture last;
    {
        std::lock_guard lock(shared_->pictureMutex);
        shared_->output = direct_;
        shared_->ticket = ticket_;
        shared_->postFrames = !direct_;
        last = shared_->last;
    }
    if (last.IsNull())
        return;
    if (direct_)
        direct_->Present(last, ticket_);
    else
        surface->ShowFrame(PictureImage(last));
}

// Stops sending pictures to the display, which then shows its panel again.
void GstMediaDevice::DetachSurface() {
    if (shared_) {
        std::lock_guard lock(shared_->pictureMutex);
        shared_->output = nullptr;
        shared_->postFrames = false;
    }
    if (direct_)
        direct_->Detach(ticket_);
    else if (surface_)
        surface_->ClearFrame();
    direct_ = nullptr;
    ticket_ = 0;
    surface_ = nullptr;
}

void GstMediaDevice::SetDisplayRect(const QRect& rect) {
    if (hasVideo_ && surface_)
        surface_->SetDisplayRect(rect);
}

void GstMediaDevice::OnFrame(const QImage& image) {
    if (surface_ && !direct_)
        surface_->ShowFrame(image);
}

void GstMediaDevice::SetVolume(uint32_t volumeWord) {
    volume_ = volumeWord;
    ApplyVolume();
}

void GstMediaDevice::ApplyVolume() {
    if (!pipeline_ || !pipeline_->volume)
        return;
    const double left = volume_ & 0xFFFFu;
    const double right = volume_ >> 16;
    g_object_set(pipeline_->volume, "volume", (left + right) / 2.0 / 65535.0, nullptr);
}

double GstMediaDevice::AppliedVolume() const {
    if (!pipeline_ || !pipeline_->volume)
        return -1.0;
    gdouble level = 0.0;
    g_object_get(pipeline_->volume, "volume", &level, nullptr);
    return level;
}

GstElement* GstMediaDevice::PipelineElement() const {
    return pipeline_ ? pipeline_->element : nullptr;
}

QStringList GstMediaDevice::ElementNames() const {
    QStringList names;
    if (!pipeline_)
        return names;
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(pipeline_->element));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
        GstElementFactory* factory =
            gst_element_get_factory(GST_ELEMENT(g_value_get_object(&item)));
        if (factory)
            names << QString::fromUtf8(gst_plugin_feature_get_name(factory));
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    return names;
}
