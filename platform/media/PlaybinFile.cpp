#include "platform/media/PlaybinFile.h"

#include "platform/media/KnownMediaTypes.h"
#include "platform/media/MediaFile.h"
#include "platform/media/MediaFileSource.h"

#include <cstring>

namespace {

// The playbin's data: the file handed over last, and the mark of the type hook.
constexpr const char* kHandedFile = "yarvik-handed-file";
constexpr const char* kTypeHook = "yarvik-type-hook";

bool IsFactory(GstElement* element, const char* name) {
    GstElementFactory* factory = gst_element_get_factory(element);
    return factory && std::strcmp(gst_plugin_feature_get_name(factory), name) == 0;
}

// A decodebin added under a uridecodebin whose source reads a MediaFile of a known type is
// given that type: its type finder then takes it without running a single type finder. It is
// added before it is linked or started, so the type is there before the first byte is read.
void OnElementAdded(GstBin*, GstBin* parent, GstElement* element, gpointer) {
    if (!IsFactory(element, "decodebin") || !IsFactory(GST_ELEMENT(parent), "uridecodebin"))
        return;
    GstElement* source = nullptr;
    g_object_get(parent, "source", &source, nullptr);
    const std::shared_ptr<const MediaFile> file = SourceMediaFile(source);
    if (source)
        gst_object_unref(source);
    if (!file)
        return;
    const QByteArray known = KnownMediaCaps(file->Head());
    if (known.isEmpty())
        return;
    GstCaps* caps = gst_caps_from_string(known.constData());
    g_object_set(element, "sink-caps", caps, nullptr);
    gst_caps_unref(caps);
}

} // namespace

void HandFileToPlaybin(GstElement* playbin, std::shared_ptr<const MediaFile> file) {
    RegisterMediaFileSource();
    if (!g_object_get_data(G_OBJECT(playbin), kTypeHook)) {
        g_object_set_data(G_OBJECT(playbin), kTypeHook, playbin);
        g_signal_connect(playbin, "deep-element-added", G_CALLBACK(OnElementAdded), nullptr);
    }
    const QByteArray uri = MediaFileUri(*file);
    g_object_set_data_full(
        G_OBJECT(playbin), kHandedFile, new std::shared_ptr<const MediaFile>(std::move(file)),
        [](gpointer data) { delete static_cast<std::shared_ptr<const MediaFile>*>(data); });
    g_object_set(playbin, "uri", uri.constData(), nullptr);
}
