// The types told from a file's first bytes: each is the type that GStreamer's own type finders
// give the fixture, the device's decodebin takes it instead of searching for it, and the
// elements picked for it without a search are the ones that the search picks.
#include "platform/media/KnownMediaTypes.h"
#include "platform/media/GstDevice.h"
#include "platform/media/GstSetup.h"
#include "platform/media/MediaFile.h"
#include "platform/media/PlaybinFile.h"
#include "tests/unit/MediaFixtures.h"
#include "tests/unit/ScratchFolder.h"

#include <algorithm>
#include <gst/base/gsttypefindhelper.h>
#include <gst/gst.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The caps that the type finders give data, as text; empty when none is sure of it.
QByteArray TypeFindersSay(const QByteArray& data) {
    GstTypeFindProbability probability = GST_TYPE_FIND_NONE;
    GstCaps* caps = gst_type_find_helper_for_data(
        nullptr, reinterpret_cast<const guint8*>(data.constData()), data.size(), &probability);
    if (!caps)
        return {};
    gchar* text = gst_caps_to_string(caps);
    const QByteArray said = probability >= GST_TYPE_FIND_LIKELY ? QByteArray(text) : QByteArray();
    g_free(text);
    gst_caps_unref(caps);
    return said;
}

// The factory names of every element in bin, nested bins included.
std::vector<std::string> ElementsOf(GstElement* bin) {
    std::vector<std::string> names;
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(bin));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
        if (GstElementFactory* factory =
                gst_element_get_factory(GST_ELEMENT(g_value_get_object(&item))))
            names.emplace_back(gst_plugin_feature_get_name(factory));
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    return names;
}

// The elements, sorted, that a playbin with fake outputs builds for path, prerolled: handed
// over as the player hands a file over, or given the file's file:// URI for GStreamer to
// search. Our source counts as the file source it stands for.
std::vector<std::string> ChainFor(const QByteArray& path, bool handed) {
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    for (const char* output : {"audio-sink", "video-sink"})
        g_object_set(playbin, output, gst_element_factory_make("fakesink", nullptr), nullptr);
    if (handed) {
        HandFileToPlaybin(playbin, MediaFile::Open(path));
    } else {
        gchar* uri = g_filename_to_uri(path.constData(), nullptr, nullptr);
        g_object_set(playbin, "uri", uri, nullptr);
        g_free(uri);
    }
    gst_element_set_state(playbin, GST_STATE_PAUSED);
    gst_element_get_state(playbin, nullptr, nullptr, 5 * GST_SECOND);
    std::vector<std::string> chain = ElementsOf(playbin);
    gst_element_set_state(playbin, GST_STATE_NULL);
    gst_object_unref(playbin);
    std::replace(chain.begin(), chain.end(), std::string("yarvikfdsrc"), std::string("filesrc"));
    std::sort(chain.begin(), chain.end());
    return chain;
}

// The force-caps of the type finder inside the pipeline's decodebin, as text.
QByteArray ForcedType(GstElement* pipeline) {
    QByteArray forced;
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
        GstElement* element = GST_ELEMENT(g_value_get_object(&item));
        GstElementFactory* factory = gst_element_get_factory(element);
        if (factory && g_str_equal(gst_plugin_feature_get_name(factory), "typefind")) {
            GstCaps* caps = nullptr;
            g_object_get(element, "force-caps", &caps, nullptr);
            if (caps) {
                gchar* text = gst_caps_to_string(caps);
                forced = text;
                g_free(text);
                gst_caps_unref(caps);
            }
        }
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    return forced;
}

} // namespace

TEST(KnownMediaTypes, EachFixtureIsTakenAsTheTypeFindersWouldFindIt) {
    REQUIRE_MEDIA();
    EnsureGStreamer();
    GstMediaDevice device;
    for (const char* name :
         {"tone.wav", "tone.mp3", "long.mp3", "tagged.mp3", "clip.avi", "clip.mpg", "tone.wma"}) {
        SCOPED_TRACE(name);
        const auto file = MediaFile::Open(Media(name));
        const QByteArray known = KnownMediaCaps(file->Head());
        ASSERT_FALSE(known.isEmpty());
        EXPECT_EQ(known.toStdString(),
                  TypeFindersSay(ScratchFolder::Read(Media(name)).left(64 * 1024)).toStdString());
        ASSERT_NO_THROW(device.Open(Media(name)));
        EXPECT_EQ(ForcedType(device.PipelineElement()).toStdString(), known.toStdString());
        device.Close();
        // The known steps build the chain that the search builds, but for the source.
        EXPECT_EQ(ChainFor(Media(name), true), ChainFor(Media(name), false));
    }
}

TEST(KnownMediaTypes, HeadsThatOnlyLookLikeAKnownTypeAreLeftToTheTypeFinders) {
    const QByteArray frame = QByteArray("\xFF\xFB\x90\x64", 4) + QByteArray(413, '\x55');
    const struct {
        const char* what;
        QByteArray head;
        QByteArray caps;
    } cases[] = {
        {"one MP3 frame header and then noise", frame + QByteArray(600, '\x13'), ""},
        {"two MP3 frames", frame + frame,
         "audio/mpeg, mpegversion=(int)1, layer=(int)3, "
         "parsed=(boolean)false"},
        {"a free-format MP3 frame", QByteArray("\xFF\xFB\x00\x64", 4) + QByteArray(900, 0), ""},
        {"an MPEG-2 pack header", QByteArray("\0\0\1\xBA\x44\0\4\0\4\1", 10),
         "video/mpeg, systemstream=(boolean)true, mpegversion=(int)2"},
        {"a pack header of neither version", QByteArray("\0\0\1\xBA\x80\0\4\0\4\1", 10), ""},
        {"a RIFF file of another form", QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), ""},
        {"a RIFF header cut short", "RIFF\x10\0\0", ""},
        {"an Ogg page", "OggS\0\2\0\0\0\0\0\0\0\0", ""},
        {"nothing", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KnownMediaCaps(c.head).toStdString(), c.caps.toStdString()) << c.what;
}
