#pragma once
// The audio branch of a pipeline. Safe on any thread.
#include <gst/gst.h>

// True when an audio output can be opened; probed once with autoaudiosink (not at all where no
// sound device, server or ALSA configuration exists), later calls return the first answer. Without
// one (a headless machine) the branch plays into a fake sink that keeps real time, so positions and
// the end of a track behave as with sound, and stderr says so once.
bool HaveAudioOutput();
// A bin with a "sink" pad: audioconvert ! audioresample ! volume ! autoaudiosink, the device
// sink's ring buffer written in 50 ms segments; or audioconvert ! volume ! the fake sink.
// *volume is set to the volume element, which the bin owns. Returns a floating reference.
GstElement* MakeAudioOutput(GstElement** volume);
// An element that regroups decoded sound into 1/5 s buffers, for the decoder's side of the
// pipeline (playbin's audio filter), or null when the plug-in is not installed. Floating.
GstElement* MakeAudioBatcher();
