#pragma once
// The video branch of a pipeline: frames converted to RGBx, each handed on as a QImage copy.
// The callback runs on a GStreamer streaming thread and must only queue work to the UI thread.
#include <QImage>
#include <functional>
#include <gst/gst.h>

using FrameCallback = std::function<void(const QImage&)>;

// A bin with a "sink" pad: videoconvert ! appsink (RGBx, in step with the clock). onFrame gets
// the preroll frame and every frame shown while playing. Returns a floating reference.
GstElement* MakeVideoOutput(FrameCallback onFrame);
