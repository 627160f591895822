#include "platform/media/GstDeviceShared.h"

#include "platform/Errors.h"
#include "platform/media/GstAudioOutput.h"
#include "platform/media/GstSetup.h"
#include "platform/media/GstVideoOutput.h"
#include "platform/media/MediaFile.h"
#include "platform/media/MediaFileCheck.h"
#include "platform/media/MidiFileCheck.h"
#include "platform/media/PlaybinFile.h"

#include <cstring>
#include <gst/gst.h>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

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

GstElement* MakeElement(const char* factory) {
    GstElement* element = gst_element_factory_make(factory, nullptr);
    if (!element)
        throw EMCIDeviceError(std::string("The GStreamer element ") + factory +
                              " is not installed");
    return element;
}

} // namespace

// Counts the buffers that reach an output, so that an open can tell a file whose streams
// end before any data from one that prerolled on its first sound or picture.
GstPadProbeReturn GstMediaDevice::Shared::OnBuffer(GstPad*, GstPadProbeInfo*, gpointer data) {
    static_cast<Shared*>(data)->buffers.fetch_add(1);
    return GST_PAD_PROBE_REMOVE;
}

// Called for the events that reach a video decoder that can decode on several threads; on
// the stream's format it limits a decoder of small pictures to one thread.
GstPadProbeReturn GstMediaDevice::Shared::OnDecoderEvent(GstPad* pad, GstPadProbeInfo* info,
                                                         gpointer) {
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
void GstMediaDevice::Shared::WatchPictureSize(GstElement* decoder) {
    GstPad* pad = gst_element_get_static_pad(decoder, "sink");
    if (!pad)
        return;
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, OnDecoderEvent, nullptr, nullptr);
    gst_object_unref(pad);
}

// Called for every element that enters the pipeline. A decoder that can use several threads
// gets the number that fits its picture size (OnDecoderEvent). An element that reads from the
// network is locked in the NULL state, so it never opens a connection, and the open fails.
void GstMediaDevice::Shared::OnElementAdded(GstBin*, GstBin* bin, GstElement* element,
                                            gpointer data) {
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
void GstMediaDevice::Shared::Refuse(GstElement* element, gpointer data, const char* text) {
    gst_element_set_locked_state(element, TRUE);
    auto* self = static_cast<Shared*>(data);
    {
        std::lock_guard lock(self->mutex);
        if (self->error.empty())
            self->error = text;
    }
    self->wake.notify_all();
}

// Opens and checks the file, builds its pipeline and starts it towards PAUSED; with holdSound,
// the decoded sound waits in front of the level's element until ReleaseSound. Its stream's start
// and format wait too, so that a sound server's stream starts only then, with the level.
void GstMediaDevice::Start(const QByteArray& absolutePath, bool holdSound) {
    const std::shared_ptr<const MediaFile> file = MediaFile::Open(absolutePath);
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
    Build(file);
    if (holdSound && pipeline_->level) {
        GstPad* pad = gst_element_get_static_pad(pipeline_->level->Element(), "sink");
        pipeline_->hold = gst_pad_add_probe(
            pad, GST_PAD_PROBE_TYPE_BLOCK_DOWNSTREAM,
            [](GstPad*, GstPadProbeInfo*, gpointer) { return GST_PAD_PROBE_OK; }, nullptr, nullptr);
        gst_object_unref(pad);
    }
    startFailed_ =
        gst_element_set_state(pipeline_->element, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE;
}

// Lets the held sound on to the level's element, which by then has the program's level: the
// sound that a sink prerolls keeps the level that it had there, and a sound server's stream
// starts at the level.
void GstMediaDevice::ReleaseSound() {
    if (!pipeline_->hold)
        return;
    GstPad* pad = gst_element_get_static_pad(pipeline_->level->Element(), "sink");
    gst_pad_remove_probe(pad, pipeline_->hold);
    gst_object_unref(pad);
    pipeline_->hold = 0;
}

// Makes the pipeline for the file: midiparse + fluiddec for MIDI, playbin for all else. Both
// read the file through its open descriptor alone.
void GstMediaDevice::Build(const std::shared_ptr<const MediaFile>& file) {
    AudioOutput audio;
    GstElement* outputs[2] = {};
    if (IsMidiFile(file->Path(), file->Head())) {
        if (access(kSoundFont, R_OK) != 0)
            throw EMCIDeviceError(std::string("MIDI files need the General MIDI sound font ") +
                                  kSoundFont + " (package fluid-soundfont-gm)");
        const QByteArray song = ReadCheckedMidiFile(*file);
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
        audio = MakeAudioOutput();
        outputs[0] = audio.bin;
        gst_bin_add(GST_BIN(pipeline_->element), outputs[0]);
        gst_element_link_many(source, parse, synth, outputs[0], nullptr);
    } else {
        pipeline_ = std::make_unique<Pipeline>(MakeElement("playbin"));
        std::weak_ptr<Shared> weak = shared_;
        audio = MakeAudioOutput();
        outputs[0] = audio.bin;
        outputs[1] = MakeVideoOutput([weak](const VideoPicture& picture) {
            if (auto shared = weak.lock())
                Shared::OnPicture(shared, picture);
        });
        g_object_set(pipeline_->element, "flags", kPlayFlags, "audio-sink", outputs[0],
                     "video-sink", outputs[1], nullptr);
        GstElement* batcher = MakeAudioBatcher();
        if (batcher)
            g_object_set(pipeline_->element, "audio-filter", batcher, nullptr);
        HandFileToPlaybin(pipeline_->element, file);
        pipeline_->soundEntry = batcher ? batcher : outputs[0];
        g_signal_connect_data(
            pipeline_->element, "about-to-finish", G_CALLBACK(Shared::OnAboutToFinish),
            new std::shared_ptr<Shared>(shared_),
            [](gpointer data, GClosure*) { delete static_cast<std::shared_ptr<Shared>*>(data); },
            GConnectFlags(0));
        WatchHandOvers(outputs[0], true);
        WatchHandOvers(outputs[1], false);
    }
    pipeline_->level =
        std::make_unique<AudioOutputLevel>(audio, [weak = std::weak_ptr<Shared>(shared_)] {
            if (const auto shared = weak.lock())
                Shared::PostMessage(shared, GST_MESSAGE_PROPERTY_NOTIFY, 0);
        });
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

void GstMediaDevice::SetLevel(double level) {
    level_ = level;
    ApplyVolume();
}

void GstMediaDevice::SetLevelObserver(std::function<void(double)> observer) {
    levelObserver_ = std::move(observer);
}

void GstMediaDevice::ApplyVolume() {
    if (pipeline_ && pipeline_->level)
        pipeline_->level->Set(level_);
}

// Keeps a level that the sound server's stream was given outside the program, and tells it.
void GstMediaDevice::TakeOutsideLevel() {
    const std::optional<double> level = pipeline_->level->TakeOutsideChange();
    if (!level)
        return;
    level_ = *level;
    if (levelObserver_)
        levelObserver_(*level);
}
