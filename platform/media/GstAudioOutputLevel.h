#pragma once
// The output level of an audio branch (AudioOutput::level), linear: 0 is silence, 1 the sound as
// decoded. Set and taken on the UI thread. Where the level is the sound server's stream, the
// desktop's mixer may change it too: the sink tells so on its streaming thread while it plays,
// the level is read there from the server and changed runs there; the UI thread then takes it
// with TakeOutsideChange.
#include "platform/media/GstAudioOutput.h"

#include <functional>
#include <memory>
#include <optional>

class AudioOutputLevel {
  public:
    // changed runs on a streaming thread; null for none.
    AudioOutputLevel(const AudioOutput& output, std::function<void()> changed);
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
    // The level read from the stream after the program's last Set, once, when it is not that
    // Set's level; none otherwise. A reading that a later Set may not be in is dropped: the
    // stream tells again after each change.
    std::optional<double> TakeOutsideChange();

  private:
    struct Watch;

    GstElement* element_;
    std::shared_ptr<Watch> watch_; // null unless the level is a server's stream
    gulong handler_ = 0;
    double level_ = 1.0;
};
