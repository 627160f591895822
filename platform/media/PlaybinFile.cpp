// decodebin's autoplug-factories signal answers with a GValueArray, which GLib deprecates.
#define GLIB_DISABLE_DEPRECATION_WARNINGS
#include "platform/media/PlaybinFile.h"

#include "platform/media/KnownMediaTypes.h"
#include "platform/media/MediaFile.h"
#include "platform/media/MediaFileSource.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// The playbin's data: the file handed over last, and the mark of the type hook.
constexpr const char* kHandedFile = "yarvik-handed-file";
constexpr const char* kTypeHook = "yarvik-type-hook";

// The element that playbin's search picks for each step of the known formats: the stream's
// caps (a stream whose caps lie within them), then the element's factory. Any other stream,
// such as the pictures and sound inside a container, is searched for as before.
// decodebin's GstAutoplugSelectResult, which no public header declares: try the element.
constexpr gint kSelectTry = 0;

struct KnownStep {
    const char* caps;
    const char* factory;
};
constexpr KnownStep kKnownSteps[] = {
    {"audio/x-wav", "wavparse"},
    {"application/x-id3", "id3demux"},
    {"audio/mpeg, mpegversion=(int)1, layer=(int)3, parsed=(boolean)false", "mpegaudioparse"},
    {"audio/mpeg, mpegversion=(int)1, layer=(int)3, parsed=(boolean)true", "mpg123audiodec"},
    {"video/x-msvideo", "avidemux"},
    {"video/mpeg, systemstream=(boolean)true", "mpegpsdemux"},
    {"video/x-ms-asf", "asfdemux"},
};

bool IsFactory(GstElement* element, const char* name) {
    GstElementFactory* factory = gst_element_get_factory(element);
    return factory && std::strcmp(gst_plugin_feature_get_name(factory), name) == 0;
}

// The factory of the known step that caps take, or null.
GstElementFactory* KnownFactory(GstCaps* caps) {
    if (!caps)
        return nullptr;
    for (const KnownStep& step : kKnownSteps) {
        GstCaps* known = gst_caps_from_string(step.caps);
        const bool within = gst_caps_is_subset(caps, known);
        gst_caps_unref(known);
        if (!within)
            continue;
        // One that is not installed, or ranked below what playbin would try, is left to it.
        GstElementFactory* factory = gst_element_factory_find(step.factory);
        if (factory && gst_plugin_feature_get_rank(GST_PLUGIN_FEATURE(factory)) < GST_RANK_MARGINAL)
            gst_clear_object(&factory);
        return factory;
    }
    return nullptr;
}

// The decodebin's question which elements may take a stream, asked of a decodebin that reads a
// known format: the known step's element at once, without the search through every decoder's
// caps that playbin makes (the dearest part of a first open), and anything else asked of the
// uridecodebin, which passes it to playbin as it would have.
GValueArray* OnAutoplugFactories(GstElement*, GstPad* pad, GstCaps* caps, gpointer uridecodebin) {
    if (GstElementFactory* factory = KnownFactory(caps)) {
        GValueArray* factories = g_value_array_new(1);
        GValue value = G_VALUE_INIT;
        g_value_init(&value, GST_TYPE_ELEMENT_FACTORY);
        g_value_take_object(&value, factory);
        g_value_array_append(factories, &value);
        g_value_unset(&value);
        return factories;
    }
    GValueArray* factories = nullptr;
    g_signal_emit_by_name(uridecodebin, "autoplug-factories", pad, caps, &factories);
    return factories;
}

// Whether factory is the element of a known step.
bool IsKnownStep(GstElementFactory* factory) {
    const char* name = gst_plugin_feature_get_name(factory);
    return std::any_of(std::begin(kKnownSteps), std::end(kKnownSteps),
                       [&](const KnownStep& step) { return std::strcmp(step.factory, name) == 0; });
}

// The decodebin's question whether to try an element: a known step's element is tried, as
// playbin would try it (its decoders put out the raw sound that the player's output takes);
// playbin's own check would look for it in the lists that only its search makes. Anything
// else is asked of the uridecodebin, as before.
gint OnAutoplugSelect(GstElement*, GstPad* pad, GstCaps* caps, GstElementFactory* factory,
                      gpointer uridecodebin) {
    if (IsKnownStep(factory))
        return kSelectTry;
    gint result = kSelectTry;
    g_signal_emit_by_name(uridecodebin, "autoplug-select", pad, caps, factory, &result);
    return result;
}

// Puts handler in place of the uridecodebin's for the decodebin's question: the uridecodebin
// passes each question up to itself, with itself as the handler's data.
void AnswerInstead(GstElement* decodebin, GstBin* uridecodebin, const char* question,
                   GCallback handler) {
    const guint id = g_signal_lookup(question, G_OBJECT_TYPE(decodebin));
    g_signal_handlers_block_matched(
        decodebin, static_cast<GSignalMatchType>(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA), id, 0,
        nullptr, nullptr, uridecodebin);
    g_signal_connect(decodebin, question, handler, uridecodebin);
}

// A decodebin added under a uridecodebin whose source reads a MediaFile of a known type is
// given that type, so that its type finder takes it without running a single type finder, and
// answers the questions for the known steps' elements itself (OnAutoplugFactories,
// OnAutoplugSelect) in place of the uridecodebin's handlers. It is added before it is linked or
// started, so both are in place before the first byte is read.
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
    AnswerInstead(element, parent, "autoplug-factories", G_CALLBACK(OnAutoplugFactories));
    AnswerInstead(element, parent, "autoplug-select", G_CALLBACK(OnAutoplugSelect));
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
