// HandFileToPlaybin as the next track's hand-over inside playbin's about-to-finish: the second
// file plays through our source after the first, and every descriptor is closed once playbin
// lets go of its sources.
#include "platform/media/PlaybinFile.h"
#include "platform/media/GstSetup.h"
#include "platform/media/MediaFile.h"
#include "platform/media/MediaFileSource.h"
#include "tests/unit/MediaFixtures.h"

#include <QDir>
#include <atomic>
#include <gst/gst.h>
#include <gtest/gtest.h>

namespace {

// Anything the listing itself opens is in both counts, so only the difference between two calls
// means something.
qsizetype OpenDescriptors() {
    return QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
}

// GStreamer emits about-to-finish from a streaming thread while the test waits on the bus, hence
// the atomic counters. The object must outlive playbin, because the signals carry a bare pointer
// to it.
struct Handover {
    QByteArray next;
    std::atomic<int> handed{0};
    std::atomic<int> sources{0}; // our sources that playbin made, each with its file

    static void OnAboutToFinish(GstElement* playbin, gpointer data) {
        auto* self = static_cast<Handover*>(data);
        // fetch_add returns the old value, so only the first signal hands over a file. The second
        // track may signal again, and handing over another file each time would keep the end of
        // stream from coming.
        if (self->handed.fetch_add(1) == 0)
            HandFileToPlaybin(playbin, MediaFile::Open(self->next));
    }
    static void OnSourceSetup(GstElement*, GstElement* source, gpointer data) {
        if (SourceMediaFile(source))
            static_cast<Handover*>(data)->sources.fetch_add(1);
    }
};

} // namespace

TEST(PlaybinFile, TheNextTrackIsHandedOverTheSameWayAndEveryDescriptorCloses) {
    REQUIRE_MEDIA();
    EnsureGStreamer();
    const qsizetype before = OpenDescriptors();
    Handover handover{Media("short1.wav")};
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    for (const char* output : {"audio-sink", "video-sink"}) {
        GstElement* fake = gst_element_factory_make("fakesink", nullptr);
        // Without sync the sinks don't wait for the clock, so the tracks can run through faster
        // than their playing time.
        g_object_set(fake, "sync", FALSE, nullptr);
        g_object_set(playbin, output, fake, nullptr);
    }
    g_signal_connect(playbin, "about-to-finish", G_CALLBACK(Handover::OnAboutToFinish), &handover);
    g_signal_connect(playbin, "source-setup", G_CALLBACK(Handover::OnSourceSetup), &handover);
    HandFileToPlaybin(playbin, MediaFile::Open(Media("tone.wav")));
    gst_element_set_state(playbin, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(playbin);
    // Returns null if neither message comes within 10 seconds.
    GstMessage* end = gst_bus_timed_pop_filtered(
        bus, 10 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    ASSERT_NE(end, nullptr) << "the two tracks did not end";
    EXPECT_EQ(GST_MESSAGE_TYPE(end), GST_MESSAGE_EOS);
    gst_message_unref(end);
    gst_object_unref(bus);
    EXPECT_GE(handover.handed, 1);
    // One source for tone.wav and one for short1.wav.
    EXPECT_EQ(handover.sources, 2);
    // GStreamer requires an element to be in the NULL state before its last reference goes, and
    // the count below is taken only after both steps.
    gst_element_set_state(playbin, GST_STATE_NULL);
    gst_object_unref(playbin);
    EXPECT_EQ(OpenDescriptors(), before);
}
