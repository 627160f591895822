#include "platform/media/GstSetup.h"

#include <cstring>
#include <mutex>
#include <string>

namespace {

// Demuxers whose class holds "Adaptive" read a manifest and open its URLs with network sources.
void DemoteAdaptiveDemuxers() {
    GList* factories =
        gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_DEMUXER, GST_RANK_NONE);
    for (GList* item = factories; item; item = item->next) {
        auto* factory = GST_ELEMENT_FACTORY(item->data);
        const char* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
        if (klass && std::strstr(klass, "Adaptive"))
            gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(factory), GST_RANK_NONE);
    }
    gst_plugin_feature_list_free(factories);
}

// Decoders that GStreamer ranks no higher than the libav ones for the same streams, but that need
// only a small library: with them an MP3 (or the MPEG audio of a video file) plays without
// loading libav and the codec, filter and format libraries it links, some 30 MB of mappings.
constexpr const char* kLeanDecoders[] = {"mpg123audiodec"};

void PreferLeanDecoders() {
    for (const char* name : kLeanDecoders) {
        GstPluginFeature* feature = gst_registry_lookup_feature(gst_registry_get(), name);
        if (!feature)
            continue;
        if (gst_plugin_feature_get_rank(feature) < GST_RANK_PRIMARY)
            gst_plugin_feature_set_rank(feature, GST_RANK_PRIMARY);
        gst_object_unref(feature);
    }
}

} // namespace

void EnsureGStreamer() {
    static std::once_flag once;
    std::call_once(once, [] {
        gst_init(nullptr, nullptr);
        DemoteAdaptiveDemuxers();
        PreferLeanDecoders();
    });
}

std::string ErrorText(GstMessage* error) {
    GError* err = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_error(error, &err, &debug);
    std::string text = err && err->message ? err->message : "Unknown media error";
    g_clear_error(&err);
    g_free(debug);
    return text;
}
