#include "platform/media/GstAudioOutputLevel.h"

#include <algorithm>
#include <gst/audio/streamvolume.h>

namespace {

// The most that the volume element and the sound server's sink take.
constexpr double kHighestLevel = 10.0;

} // namespace

AudioOutputLevel::AudioOutputLevel(const AudioOutput& output)
    : element_(GST_ELEMENT(gst_object_ref(output.level))) {}

AudioOutputLevel::~AudioOutputLevel() {
    gst_object_unref(element_);
}

void AudioOutputLevel::Set(double level) {
    gst_stream_volume_set_volume(GST_STREAM_VOLUME(element_), GST_STREAM_VOLUME_FORMAT_LINEAR,
                                 std::clamp(level, 0.0, kHighestLevel));
}

double AudioOutputLevel::Applied() const {
    return gst_stream_volume_get_volume(GST_STREAM_VOLUME(element_),
                                        GST_STREAM_VOLUME_FORMAT_LINEAR);
}
