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

} // namespace

void EnsureGStreamer() {
    static std::once_flag once;
    std::call_once(once, [] {
        gst_init(nullptr, nullptr);
        DemoteAdaptiveDemuxers();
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
