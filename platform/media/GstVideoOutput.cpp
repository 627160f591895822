#include "platform/media/GstVideoOutput.h"

#include <QSysInfo>
#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

namespace {

// The pixel layout of QImage::Format_RGB32 (0xffRRGGBB words), which Qt paints without a
// conversion pass: B, G, R, x in memory on a little-endian machine.
constexpr const char* kFrameFormat =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "BGRx" : "xRGB";

// Releases the mapped frame that a QImage showed; runs wherever the last copy of it is dropped.
void ReleaseFrame(void* data) {
    auto* frame = static_cast<GstVideoFrame*>(data);
    gst_video_frame_unmap(frame);
    delete frame;
}

// A QImage over the sample's picture, without copying it: the image keeps the buffer mapped
// (and so alive) until its last copy goes.
QImage FrameImage(GstSample* sample) {
    GstVideoInfo info;
    GstCaps* caps = gst_sample_get_caps(sample);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (!caps || !buffer || !gst_video_info_from_caps(&info, caps))
        return {};
    auto* frame = new GstVideoFrame;
    if (!gst_video_frame_map(frame, &info, buffer, GST_MAP_READ)) {
        delete frame;
        return {};
    }
    return QImage(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(frame, 0)),
                  GST_VIDEO_FRAME_WIDTH(frame), GST_VIDEO_FRAME_HEIGHT(frame),
                  GST_VIDEO_FRAME_PLANE_STRIDE(frame, 0), QImage::Format_RGB32, ReleaseFrame,
                  frame);
}

GstFlowReturn Deliver(GstSample* sample, gpointer data) {
    if (!sample)
        return GST_FLOW_ERROR;
    const QImage image = FrameImage(sample);
    gst_sample_unref(sample);
    if (!image.isNull())
        (*static_cast<FrameCallback*>(data))(image);
    return GST_FLOW_OK;
}

GstFlowReturn OnPreroll(GstAppSink* sink, gpointer data) {
    return Deliver(gst_app_sink_pull_preroll(sink), data);
}

GstFlowReturn OnSample(GstAppSink* sink, gpointer data) {
    return Deliver(gst_app_sink_pull_sample(sink), data);
}

void DeleteCallback(gpointer data) {
    delete static_cast<FrameCallback*>(data);
}

} // namespace

GstElement* MakeVideoOutput(FrameCallback onFrame) {
    GstElement* bin = gst_bin_new("video-output");
    GstElement* convert = gst_element_factory_make("videoconvert", nullptr);
    GstElement* sink = gst_element_factory_make("appsink", "frames");
    GstCaps* caps =
        gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, kFrameFormat, nullptr);
    g_object_set(sink, "caps", caps, "sync", TRUE, "max-buffers", 2u, "enable-last-sample", FALSE,
                 nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_preroll = OnPreroll;
    callbacks.new_sample = OnSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks,
                               new FrameCallback(std::move(onFrame)), DeleteCallback);
    gst_bin_add_many(GST_BIN(bin), convert, sink, nullptr);
    gst_element_link(convert, sink);
    GstPad* pad = gst_element_get_static_pad(convert, "sink");
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", pad));
    gst_object_unref(pad);
    return bin;
}
