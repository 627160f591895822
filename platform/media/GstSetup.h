#pragma once
// GStreamer set-up shared by the media device's parts. Safe on any thread.
#include <gst/gst.h>
#include <string>

// Initialises GStreamer on the first call (the first Open, or MediaPreload's thread); a call made
// while another thread initialises waits until that is done. It also takes the adaptive-streaming
// demuxers out of automatic plugging, since they would fetch the URLs that a local playlist file
// names, and it ranks the MPEG audio decoder that needs no libav first.
void EnsureGStreamer();
// The text of a GStreamer error message.
std::string ErrorText(GstMessage* error);
