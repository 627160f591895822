#include "platform/media/GstAudioOutput.h"

#include "platform/media/GstSetup.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Decoded sound travels in blocks of 1/5 s: an MP3 frame is only 26 ms, and every block costs
// a hand-off between playbin's streaming threads and a wait on the clock.
constexpr int kBatchesPerSecond = 5;
// The device's ring buffer: written in 50 ms segments (the default 10 ms wakes the writing
// thread a hundred times a second), 250 ms in all.
constexpr gint64 kDeviceSegmentUs = 50000;
constexpr gint64 kDeviceBufferUs = 250000;

// Called for each element that autoaudiosink makes; sizes the ring buffer of the real sink.
void SizeDeviceBuffer(GstBin*, GstBin*, GstElement* element, gpointer) {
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

bool ProbeAudioOutput() {
    if (!AudioOutputMayExist())
        return false;
    GstElement* sink = gst_element_factory_make("autoaudiosink", nullptr);
    if (!sink)
        return false;
    gst_object_ref_sink(sink);
    bool usable = gst_element_set_state(sink, GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS;
    if (usable) {
        // autoaudiosink settles for a fake sink when no real one opens.
        GstIterator* children = gst_bin_iterate_elements(GST_BIN(sink));
        GValue child = G_VALUE_INIT;
        usable = false;
        while (gst_iterator_next(children, &child) == GST_ITERATOR_OK) {
            GstElementFactory* factory =
                gst_element_get_factory(GST_ELEMENT(g_value_get_object(&child)));
            const char* name = factory ? gst_plugin_feature_get_name(factory) : "";
            usable = usable || std::strcmp(name, "fakesink") != 0;
            g_value_reset(&child);
        }
        g_value_unset(&child);
        gst_iterator_free(children);
    }
    gst_element_set_state(sink, GST_STATE_NULL);
    gst_object_unref(sink);
    return usable;
}

} // namespace

bool HaveAudioOutput() {
    static const bool have = [] {
        EnsureGStreamer();
        const bool found = ProbeAudioOutput();
        if (!found)
            std::fputs("yarvikmp: no sound output could be opened (no sound server or sound "
                       "device answered); playing without sound\n",
                       stderr);
        return found;
    }();
    return have;
}

GstElement* MakeAudioBatcher() {
    GstElement* split = gst_element_factory_make("audiobuffersplit", nullptr);
    if (split)
        g_object_set(split, "output-buffer-duration", 1, kBatchesPerSecond, nullptr);
    return split;
}

GstElement* MakeAudioOutput(GstElement** volume) {
    GstElement* bin = gst_bin_new("audio-output");
    GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
    *volume = gst_element_factory_make("volume", "volume");
    gst_bin_add_many(GST_BIN(bin), convert, *volume, nullptr);
    GstElement* sink = nullptr;
    if (HaveAudioOutput()) {
        // A device may need another rate; a fake sink takes any.
        GstElement* resample = gst_element_factory_make("audioresample", nullptr);
        sink = gst_element_factory_make("autoaudiosink", nullptr);
        g_signal_connect(sink, "deep-element-added", G_CALLBACK(SizeDeviceBuffer), nullptr);
        gst_bin_add_many(GST_BIN(bin), resample, sink, nullptr);
        gst_element_link_many(convert, resample, *volume, sink, nullptr);
    } else {
        sink = gst_element_factory_make("fakesink", nullptr);
        g_object_set(sink, "sync", TRUE, "enable-last-sample", FALSE, nullptr);
        gst_bin_add(GST_BIN(bin), sink);
        gst_element_link_many(convert, *volume, sink, nullptr);
    }
    GstPad* pad = gst_element_get_static_pad(convert, "sink");
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", pad));
    gst_object_unref(pad);
    return bin;
}
