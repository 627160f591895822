#pragma once
// The audio branch of a pipeline. Safe on any thread.
#include <gst/gst.h>

// True when an audio output can be opened; probed once with autoaudiosink (not at all where no
// sound device, server or ALSA configuration exists), later calls return the first answer. Without
// one (a headless machine) the branch plays into a fake sink that keeps real time, so positions and
// the end of a track behave as with sound, and stderr says so once.
bool HaveAudioOutput();

// An audio branch: a bin with a "sink" pad, and the element of the bin that takes its output
// level through GstStreamVolume.
struct AudioOutput {
    GstElement* bin = nullptr; // a floating reference
    // The sink itself where the level is its stream's on a sound server (which the desktop's mixer
    // shows and changes), else a volume element, named "volume", in front of the sink.
    GstElement* level = nullptr;
    bool serverStream = false; // level is the sound server's stream
};
// audioconvert ! audioresample ! the sink that the probe found, its ring buffer written in 50 ms
// segments, with a volume element in front of a sink that has no stream volume (ALSA); or
// audioconvert ! volume ! the fake sink. A sound server's stream is named for the program: the
// application "YarvikMP" with the desktop entry's icon "yarvikmp", and the role music.
AudioOutput MakeAudioOutput();
// An element that regroups decoded sound into 1/5 s buffers, for the decoder's side of the
// pipeline (playbin's audio filter), or null when the plug-in is not installed. Floating.
GstElement* MakeAudioBatcher();
