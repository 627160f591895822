#include "platform/media/GstAudioOutput.h"

#include "platform/media/GstSetup.h"

#include <cstring>

namespace {

bool ProbeAudioOutput() {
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
        return ProbeAudioOutput();
    }();
    return have;
}

GstElement* MakeAudioOutput(GstElement** volume) {
    GstElement* bin = gst_bin_new("audio-output");
    GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement* resample = gst_element_factory_make("audioresample", nullptr);
    *volume = gst_element_factory_make("volume", "volume");
    GstElement* sink = nullptr;
    if (HaveAudioOutput()) {
        sink = gst_element_factory_make("autoaudiosink", nullptr);
    } else {
        sink = gst_element_factory_make("fakesink", nullptr);
        g_object_set(sink, "sync", TRUE, nullptr);
    }
    gst_bin_add_many(GST_BIN(bin), convert, resample, *volume, sink, nullptr);
    gst_element_link_many(convert, resample, *volume, sink, nullptr);
    GstPad* pad = gst_element_get_static_pad(convert, "sink");
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", pad));
    gst_object_unref(pad);
    return bin;
}
