/*
 * Builds the bin that turns decoded video into VideoPicture values. The appsink calls OnPreroll or
 * OnSample, Deliver wraps the sample's mapped buffer as a picture, and the callback given to
 * MakeVideoOutput receives it. The pixels stay in GStreamer's buffer, whose mapping is shared by
 * the copies of the picture. The sink owns the callback and deletes it through DeleteCallback.
 */
#include "platform/media/GstVideoOutput.h"

#include <QSysInfo>
#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

namespace {

// The formats the pictures are drawn from: the decoders' usual planar ones, which the converter
// passes through untouched, and 32-bit pixels (QImage::Format_RGB32's 0xffRRGGBB words) for
// everything else. The planar ones are drawn into little-endian words only.
constexpr const char* kFormats = QSysInfo::ByteOrder == QSysInfo::LittleEndian
                                     ? "video/x-raw, format=(string){ I420, YV12, NV12, BGRx }"
                                     : "video/x-raw, format=(string)xRGB";

VideoPicture::Format PictureFormat(GstVideoFormat format) {
    switch (format) {
    case GST_VIDEO_FORMAT_I420:
        return VideoPicture::Format::I420;
    case GST_VIDEO_FORMAT_YV12:
        return VideoPicture::Format::YV12;
    case GST_VIDEO_FORMAT_NV12:
        return VideoPicture::Format::NV12;
    // The caps let through only one other format, BGRx or xRGB by byte order; both read as
    // 0xffRRGGBB words with the top byte unused.
    default:
        return VideoPicture::Format::RGB32;
    }
}

VideoPicture::Matrix PictureMatrix(GstVideoColorMatrix matrix) {
    switch (matrix) {
    case GST_VIDEO_COLOR_MATRIX_BT709:
        return VideoPicture::Matrix::Bt709;
    case GST_VIDEO_COLOR_MATRIX_BT2020:
        return VideoPicture::Matrix::Bt2020;
    // Streams that name no matrix, or another one, are drawn as BT.601.
    default:
        return VideoPicture::Matrix::Bt601;
    }
}

// The sample's picture, its buffer kept mapped (and so alive) until the picture's last copy goes.
VideoPicture Picture(GstSample* sample) {
    GstVideoInfo info;
    GstCaps* caps = gst_sample_get_caps(sample);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (!caps || !buffer || !gst_video_info_from_caps(&info, caps))
        return {};
    // On the heap, because the mapping must outlive this function; the picture's deleter frees it.
    auto* frame = new GstVideoFrame;
    if (!gst_video_frame_map(frame, &info, buffer, GST_MAP_READ)) {
        delete frame;
        return {};
    }
    VideoPicture picture;
    picture.format = PictureFormat(GST_VIDEO_FRAME_FORMAT(frame));
    picture.size = QSize(GST_VIDEO_FRAME_WIDTH(frame), GST_VIDEO_FRAME_HEIGHT(frame));
    // Strides come from the frame, since rows may be padded beyond the width. NV12 has two planes,
    // so its third entry keeps its default.
    for (guint i = 0; i < GST_VIDEO_FRAME_N_PLANES(frame) && i < 3; ++i) {
        picture.planes[i] = static_cast<const uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(frame, i));
        picture.strides[i] = GST_VIDEO_FRAME_PLANE_STRIDE(frame, i);
    }
    picture.matrix = PictureMatrix(info.colorimetry.matrix);
    picture.fullRange = info.colorimetry.range == GST_VIDEO_COLOR_RANGE_0_255;
    // The frame is unmapped, and its buffer let go, when the picture's last copy goes.
    picture.owner = std::shared_ptr<const void>(frame, [](GstVideoFrame* held) {
        gst_video_frame_unmap(held);
        delete held;
    });
    return picture;
}

GstFlowReturn Deliver(GstSample* sample, gpointer data) {
    // The pull gives null when the sink has stopped or reached the end of the stream.
    if (!sample)
        return GST_FLOW_ERROR;
    const VideoPicture picture = Picture(sample);
    // Releasing the sample here is fine: the mapped frame holds its own reference to the buffer.
    gst_sample_unref(sample);
    // A sample that could not be mapped is skipped, and the stream goes on.
    if (!picture.IsNull())
        (*static_cast<PictureCallback*>(data))(picture);
    return GST_FLOW_OK;
}

// The preroll buffer also comes back as the first sample once playback starts, so the callback may
// get the same picture twice.
GstFlowReturn OnPreroll(GstAppSink* sink, gpointer data) {
    return Deliver(gst_app_sink_pull_preroll(sink), data);
}

GstFlowReturn OnSample(GstAppSink* sink, gpointer data) {
    return Deliver(gst_app_sink_pull_sample(sink), data);
}

void DeleteCallback(gpointer data) {
    delete static_cast<PictureCallback*>(data);
}

} // namespace

GstElement* MakeVideoOutput(PictureCallback onPicture) {
    GstElement* bin = gst_bin_new("video-output");
    GstElement* convert = gst_element_factory_make("videoconvert", nullptr);
    GstElement* sink = gst_element_factory_make("appsink", "frames");
    GstCaps* caps = gst_caps_from_string(kFormats);
    // At most two pictures wait in the sink; after that the streaming thread blocks instead of
    // dropping any. Without the last sample, the sink does not keep an extra buffer alive.
    g_object_set(sink, "caps", caps, "sync", TRUE, "max-buffers", 2u, "enable-last-sample", FALSE,
                 nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_preroll = OnPreroll;
    callbacks.new_sample = OnSample;
    // The sink copies the callbacks structure, so a local one will do.
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks,
                               new PictureCallback(std::move(onPicture)), DeleteCallback);
    // The bin takes over the floating references of both elements.
    gst_bin_add_many(GST_BIN(bin), convert, sink, nullptr);
    gst_element_link(convert, sink);
    GstPad* pad = gst_element_get_static_pad(convert, "sink");
    // The ghost pad keeps its own reference to its target, so the one from
    // gst_element_get_static_pad is released afterwards.
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", pad));
    gst_object_unref(pad);
    return bin;
}
