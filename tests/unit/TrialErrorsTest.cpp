// The errors that elements post while a decodebin has them on trial (their state locked): each is
// noted and still passed on, and counts only for an element that the decodebin then keeps.
#include "platform/media/TrialErrors.h"
#include "platform/media/GstSetup.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

namespace {

void PostDemuxError(GstElement* element) {
    // With no text given, GStreamer uses its standard message for the error code, the one that
    // Kept returns below; the string in the last argument is debug detail.
    GST_ELEMENT_ERROR(element, STREAM, DEMUX, (nullptr), ("cut inside its headers"));
}

int ErrorsOnBus(GstElement* pipeline) {
    GstBus* bus = gst_element_get_bus(pipeline);
    int count = 0;
    // Each popped message belongs to the caller and is released. Other messages are discarded on
    // the way, so a later call counts only errors posted since this one.
    while (GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR)) {
        ++count;
        gst_message_unref(message);
    }
    gst_object_unref(bus);
    return count;
}

} // namespace

TEST(TrialErrors, AnErrorOnTrialCountsOnceTheDecodebinKeepsTheElement) {
    EnsureGStreamer();
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstElement* decodebin = gst_element_factory_make("decodebin", nullptr);
    ASSERT_NE(decodebin, nullptr);
    gst_bin_add(GST_BIN(pipeline), decodebin);
    int noted = 0;
    TrialErrors trials([&] { ++noted; });
    // The lambda captures nothing, so the plus sign can turn it into the plain function pointer
    // that G_CALLBACK needs; trials travels as the data pointer instead.
    auto watch = [](GstBin*, GstBin* bin, GstElement* element, gpointer data) {
        static_cast<TrialErrors*>(data)->Watch(bin, element);
    };
    g_signal_connect(pipeline, "deep-element-added", G_CALLBACK(+watch), &trials);
    auto onTrial = [&](const char* name) {
        GstElement* element = gst_element_factory_make("identity", name);
        // Locked before it is added, because gst_bin_add emits the signal and the element must
        // already be on trial then.
        gst_element_set_locked_state(element, TRUE);
        gst_bin_add(GST_BIN(decodebin), element);
        return element;
    };
    GstElement* kept = onTrial("kept");
    GstElement* dropped = onTrial("dropped");
    GstElement* beside = gst_element_factory_make("identity", "beside");
    gst_element_set_locked_state(beside, TRUE);
    gst_bin_add(GST_BIN(pipeline), beside);

    PostDemuxError(dropped);
    PostDemuxError(kept);
    PostDemuxError(beside);
    EXPECT_EQ(noted, 2) << "an element outside a decodebin is not watched";
    EXPECT_EQ(ErrorsOnBus(pipeline), 3) << "every message goes on";
    EXPECT_EQ(trials.Kept(), "") << "both are still on trial";

    // Removing the element drops the bin's reference; this one keeps it alive until the end.
    gst_object_ref(dropped);
    gst_bin_remove(GST_BIN(decodebin), dropped);
    EXPECT_EQ(trials.Kept(), "") << "a dropped element's error does not count";
    // Unlocking it inside the decodebin is what marks it as kept, and its earlier error now
    // counts.
    gst_element_set_locked_state(kept, FALSE);
    EXPECT_EQ(trials.Kept(), "Could not demultiplex stream.");

    PostDemuxError(kept);
    EXPECT_EQ(noted, 2) << "after its trial an element's errors go the ordinary way";
    EXPECT_EQ(ErrorsOnBus(pipeline), 1);
    gst_object_unref(dropped);
    // The pipeline goes before trials leaves scope, so the connected callback cannot outlive the
    // object it points to.
    gst_object_unref(pipeline);
}
