#include "platform/media/GstAudioOutput.h"

#include "platform/ReportReason.h"
#include "platform/media/GstSetup.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <gst/audio/streamvolume.h>
#include <string>
#include <unistd.h>

namespace {

// Decoded sound travels in blocks of 1/5 s: an MP3 frame is only 26 ms, and every block costs
// a hand-off between playbin's streaming threads and a wait on the clock.
constexpr int kBatchesPerSecond = 5;
// The device's ring buffer: written in 50 ms segments (the default 10 ms wakes the writing
// thread a hundred times a second), 250 ms in all.
constexpr gint64 kDeviceSegmentUs = 50000;
constexpr gint64 kDeviceBufferUs = 250000;
// The program as the sound server names its stream: the application and its desktop entry's icon.
constexpr const char* kApplicationName = "YarvikMP";
constexpr const char* kIconName = "yarvikmp";

// Sizes the ring buffer of a device's sink.
void SizeDeviceBuffer(GstElement* element) {
    GObjectClass* klass = G_OBJECT_GET_CLASS(element);
    if (g_object_class_find_property(klass, "latency-time") &&
        g_object_class_find_property(klass, "buffer-time"))
        g_object_set(element, "buffer-time", kDeviceBufferUs, "latency-time", kDeviceSegmentUs,
                     nullptr);
}

bool AnyEntry(const char* folder, const QStringList& patterns) {
    return !QDir(QString::fromLatin1(folder))
                .entryList(patterns, QDir::System | QDir::Files)
                .isEmpty();
}

// True unless the machine plainly has no sound output: no sound server socket, no ALSA or OSS
// playback device, no ALSA configuration that could route elsewhere and no JACK server. Probing
// autoaudiosink there would only load every sink plug-in and its libraries (PulseAudio, JACK,
// OpenAL, ALSA) to end up with none of them.
bool AudioOutputMayExist() {
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER") ||
        !qEnvironmentVariableIsEmpty("ALSA_CONFIG_PATH"))
        return true;
    QStringList paths = {QStringLiteral("/run/pulse/native"),
                         QStringLiteral("/var/run/pulse/native")};
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    for (const QString& folder : {runtime, QStringLiteral("/run/user/%1").arg(getuid())}) {
        if (!folder.isEmpty())
            paths << folder + "/pulse/native" << folder + "/pipewire-0";
    }
    paths << QStringLiteral("/etc/asound.conf") << QDir::homePath() + "/.asoundrc"
          << QStringLiteral("/dev/dsp");
    for (const QString& path : paths) {
        if (QFile::exists(path))
            return true;
    }
    return AnyEntry("/dev/snd", {QStringLiteral("pcmC*p")}) ||
           AnyEntry("/dev/shm", {QStringLiteral("jack*")});
}

// The factory of the sink that autoaudiosink picks, or empty when it finds none but its fake sink.
std::string ProbeAudioOutput() {
    if (!AudioOutputMayExist())
        return {};
    GstElement* sink = gst_element_factory_make("autoaudiosink", nullptr);
    if (!sink)
        return {};
    gst_object_ref_sink(sink);
    std::string found;
    if (gst_element_set_state(sink, GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS) {
        // autoaudiosink settles for a fake sink when no real one opens.
        GstIterator* children = gst_bin_iterate_elements(GST_BIN(sink));
        GValue child = G_VALUE_INIT;
        while (gst_iterator_next(children, &child) == GST_ITERATOR_OK) {
            GstElementFactory* factory =
                gst_element_get_factory(GST_ELEMENT(g_value_get_object(&child)));
            const char* name = factory ? gst_plugin_feature_get_name(factory) : "";
            if (found.empty() && std::strcmp(name, "fakesink") != 0)
                found = name;
            g_value_reset(&child);
        }
        g_value_unset(&child);
        gst_iterator_free(children);
    }
    gst_element_set_state(sink, GST_STATE_NULL);
    gst_object_unref(sink);
    return found;
}

// The sink factory that every audio branch uses, probed once; empty for none.
const std::string& DeviceSinkFactory() {
    static const std::string factory = [] {
        EnsureGStreamer();
        std::string found = ProbeAudioOutput();
        if (found.empty())
            ReportReason("no sound output could be opened (no sound server or sound device "
                         "answered); playing without sound");
        return found;
    }();
    return factory;
}

// Names the sound server's stream (and its client) for the program, as the desktop's mixer
// shows it, and gives it the role that a music player's streams have.
void NameServerStream(GstElement* sink) {
    GObjectClass* klass = G_OBJECT_GET_CLASS(sink);
    if (g_object_class_find_property(klass, "client-name"))
        g_object_set(sink, "client-name", kApplicationName, nullptr);
    if (!g_object_class_find_property(klass, "stream-properties"))
        return;
    GstStructure* properties = gst_structure_new(
        "properties", "application.name", G_TYPE_STRING, kApplicationName, "application.icon_name",
        G_TYPE_STRING, kIconName, "media.role", G_TYPE_STRING, "music", nullptr);
    g_object_set(sink, "stream-properties", properties, nullptr);
    gst_structure_free(properties);
}

} // namespace

bool HaveAudioOutput() {
    return !DeviceSinkFactory().empty();
}

GstElement* MakeAudioBatcher() {
    GstElement* split = gst_element_factory_make("audiobuffersplit", nullptr);
    if (split)
        g_object_set(split, "output-buffer-duration", 1, kBatchesPerSecond, nullptr);
    return split;
}

AudioOutput MakeAudioOutput() {
    AudioOutput output;
    output.bin = gst_bin_new("audio-output");
    GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
    gst_bin_add(GST_BIN(output.bin), convert);
    GstElement* sink = nullptr;
    GstElement* last = convert;
    const std::string& factory = DeviceSinkFactory();
    if (!factory.empty())
        sink = gst_element_factory_make(factory.c_str(), nullptr);
    if (sink) {
        // A device may need another rate; a fake sink takes any.
        GstElement* resample = gst_element_factory_make("audioresample", nullptr);
        gst_bin_add(GST_BIN(output.bin), resample);
        gst_element_link(last, resample);
        last = resample;
        SizeDeviceBuffer(sink);
        output.serverStream = GST_IS_STREAM_VOLUME(sink);
        if (output.serverStream) {
            NameServerStream(sink);
            output.level = sink;
        }
    } else {
        sink = gst_element_factory_make("fakesink", nullptr);
        g_object_set(sink, "sync", TRUE, "enable-last-sample", FALSE, nullptr);
    }
    if (!output.level) {
        output.level = gst_element_factory_make("volume", "volume");
        gst_bin_add(GST_BIN(output.bin), output.level);
        gst_element_link(last, output.level);
        last = output.level;
    }
    gst_bin_add(GST_BIN(output.bin), sink);
    gst_element_link(last, sink);
    GstPad* pad = gst_element_get_static_pad(convert, "sink");
    gst_element_add_pad(output.bin, gst_ghost_pad_new("sink", pad));
    gst_object_unref(pad);
    return output;
}
