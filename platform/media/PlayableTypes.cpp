#include "platform/media/PlayableTypes.h"

#include "platform/media/GstSetup.h"

#include <QFile>
#include <gst/base/gsttypefindhelper.h>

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

// Calls f with each installed type finder and the name of each type it finds that an
// installed demuxer, parser or decoder takes.
template <typename F> void ForEachTakenType(F f) {
    const std::set<QString> accepted = AcceptedTypes();
    GList* finders = gst_type_find_factory_get_list();
    for (GList* item = finders; item; item = item->next) {
        GstTypeFindFactory* finder = GST_TYPE_FIND_FACTORY(item->data);
        GstCaps* caps = gst_type_find_factory_get_caps(finder);
        if (caps)
            gst_caps_ref(caps);
        ForEachName(caps, [&](const QString& name) {
            if (accepted.count(name))
                f(finder, name);
        });
    }
    gst_plugin_feature_list_free(finders);
}

// A type that a file of a playable extension may show in its first bytes: a media type, the Ogg
// container, or a tag block in front of the media (ID3, APE).
bool IsPlayableHead(const QString& name) {
    return IsMediaType(name) || name == QLatin1String("application/ogg") ||
           name == QLatin1String("application/x-id3") ||
           name == QLatin1String("application/x-apetag");
}

std::set<QByteArray> PlayableExtensions() {
    EnsureGStreamer();
    std::set<QByteArray> extensions;
    ForEachTakenType([&](GstTypeFindFactory* finder, const QString& name) {
        if (!IsMediaType(name) && name != QLatin1String("application/ogg"))
            return;
        const gchar* const* list = gst_type_find_factory_get_extensions(finder);
        for (; list && *list; ++list)
            extensions.insert(QByteArray(*list).toLower());
    });
    return extensions;
}

} // namespace

QStringList PlayableMimeTypes() {
    EnsureGStreamer();
    std::set<QString> playable;
    ForEachTakenType([&](GstTypeFindFactory*, const QString& name) {
        if (IsMediaType(name))
            playable.insert(name);
    });
    return QStringList(playable.begin(), playable.end());
}

bool HoldsPlayableType(const QByteArray& path) {
    static const std::set<QByteArray> extensions = PlayableExtensions();
    const qsizetype dot = path.lastIndexOf('.');
    if (dot <= path.lastIndexOf('/') || extensions.count(path.mid(dot + 1).toLower()) == 0)
        return false;
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(64 * 1024);
    if (head.isEmpty())
        return false;
    GstTypeFindProbability probability = GST_TYPE_FIND_NONE;
    GstCaps* caps =
        gst_type_find_helper_for_data(nullptr, reinterpret_cast<const guint8*>(head.constData()),
                                      static_cast<gsize>(head.size()), &probability);
    bool playable = false;
    if (caps && gst_caps_get_size(caps) > 0)
        playable = IsPlayableHead(
            QString::fromUtf8(gst_structure_get_name(gst_caps_get_structure(caps, 0))));
    if (caps)
        gst_caps_unref(caps);
    return playable;
}
