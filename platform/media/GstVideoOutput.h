#pragma once
// The video branch of a pipeline: decoded pictures handed on as they are, without a copy (the
// picture keeps the buffer alive), in the decoder's own I420, YV12 or NV12, or converted to
// 32-bit pixels when the decoder gives anything else. The callback runs on a GStreamer
// streaming thread.
#include "platform/VideoPicture.h"

#include <functional>
#include <gst/gst.h>

using PictureCallback = std::function<void(const VideoPicture&)>;

// A bin with a "sink" pad: videoconvert ! appsink (in step with the clock). onPicture gets the
// preroll picture and every picture shown while playing. Returns a floating reference.
GstElement* MakeVideoOutput(PictureCallback onPicture);
