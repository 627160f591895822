#include "platform/media/PlayableTypes.h"

#include "platform/media/GstSetup.h"

#include <set>

namespace {

bool IsMediaType(const QString& name) {
    return name.startsWith(QLatin1String("audio/")) || name.startsWith(QLatin1String("video/"));
}

// Calls f with the media-type name of every structure of caps (which it takes).
template <typename F> void ForEachName(GstCaps* caps, F f) {
    if (!caps)
        return;
    for (guint i = 0; i < gst_caps_get_size(caps); ++i)
        f(QString::fromUtf8(gst_structure_get_name(gst_caps_get_structure(caps, i))));
    gst_caps_unref(caps);
}

// The media types that the sink pads of the installed demuxers, parsers and decoders take.
std::set<QString> AcceptedTypes() {
    std::set<QString> accepted;
    GList* factories = gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_DEMUXER |
                                                                 GST_ELEMENT_FACTORY_TYPE_PARSER |
                                                                 GST_ELEMENT_FACTORY_TYPE_DECODER,
                                                             GST_RANK_MARGINAL);
    for (GList* item = factories; item; item = item->next) {
        const GList* templates =
            gst_element_factory_get_static_pad_templates(GST_ELEMENT_FACTORY(item->data));
        for (; templates; templates = templates->next) {
            auto* pad = static_cast<GstStaticPadTemplate*>(templates->data);
            if (pad->direction == GST_PAD_SINK)
                ForEachName(gst_static_caps_get(&pad->static_caps),
                            [&](const QString& name) { accepted.insert(name); });
        }
    }
    gst_plugin_feature_list_free(factories);
    return accepted;
}

} // namespace

QStringList PlayableMimeTypes() {
    EnsureGStreamer();
    const std::set<QString> accepted = AcceptedTypes();
    std::set<QString> playable;
    GList* finders = gst_type_find_factory_get_list();
    for (GList* item = finders; item; item = item->next) {
        GstCaps* caps = gst_type_find_factory_get_caps(GST_TYPE_FIND_FACTORY(item->data));
        if (caps)
            gst_caps_ref(caps);
        ForEachName(caps, [&](const QString& name) {
            if (IsMediaType(name) && accepted.count(name))
                playable.insert(name);
        });
    }
    gst_plugin_feature_list_free(finders);
    return QStringList(playable.begin(), playable.end());
}
