#pragma once
// The output level of an audio branch (AudioOutput::level), linear: 0 is silence, 1 the sound as
// decoded. UI thread only.
#include "platform/media/GstAudioOutput.h"

class AudioOutputLevel {
  public:
    explicit AudioOutputLevel(const AudioOutput& output);
    ~AudioOutputLevel();
    AudioOutputLevel(const AudioOutputLevel&) = delete;
    AudioOutputLevel& operator=(const AudioOutputLevel&) = delete;

    // The element that takes the level: the sound server's sink, or the volume element.
    GstElement* Element() const { return element_; }
    // Sets the level (kept within what the element takes, 0 .. 10). A sink whose stream has not
    // started yet gives it to the stream as the stream starts, so its first sound has it.
    void Set(double level);
    // The level that the element has now, as it reads it back (a server's in its own steps).
    double Applied() const;

  private:
    GstElement* element_;
};
