#include "platform/media/MediaPreload.h"

#include "platform/media/GstSetup.h"

namespace {

// Element factories that an open of an audio or video file brings in: playbin and its
// decodebin chain, the file source and queues, the MP3 and AVI parsers, the MP3 decoder and the
// outputs with their converters. Each names its plug-in; the typefinders come with their own.
constexpr const char* kCommonFactories[] = {
    "playbin",  "filesrc",  "queue",        "id3demux",      "mpegaudioparse", "mpg123audiodec",
    "avidemux", "wavparse", "audioconvert", "audioresample", "volume",         "autoaudiosink",
    "fakesink", "appsink",  "videoconvert", "videoscale",    "ximagesink"};

void LoadCommonPlugins() {
    gst_plugin_load_by_name("typefindfunctions");
    for (const char* name : kCommonFactories) {
        GstElementFactory* factory = gst_element_factory_find(name);
        if (!factory)
            continue;
        GstPluginFeature* loaded = gst_plugin_feature_load(GST_PLUGIN_FEATURE(factory));
        if (loaded)
            gst_object_unref(loaded);
        gst_object_unref(factory);
    }
}

} // namespace

MediaPreload::MediaPreload()
    : thread_([] {
          EnsureGStreamer();
          LoadCommonPlugins();
      }) {}

MediaPreload::~MediaPreload() {
    thread_.join();
}
