#pragma once
// The video branch of a pipeline: frames converted to the layout of QImage::Format_RGB32, each
// handed on as a QImage over the decoded buffer (no copy; the image keeps the buffer alive).
// The callback runs on a GStreamer streaming thread and must only queue work to the UI thread.
#include <QImage>
#include <functional>
#include <gst/gst.h>

using FrameCallback = std::function<void(const QImage&)>;

// A bin with a "sink" pad: videoconvert ! appsink (BGRx, in step with the clock). onFrame gets
// the preroll frame and every frame shown while playing. Returns a floating reference.
GstElement* MakeVideoOutput(FrameCallback onFrame);
