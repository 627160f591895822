#include "platform/media/GstAudioOutputLevel.h"

#include <algorithm>
#include <cmath>
#include <gst/audio/streamvolume.h>
#include <mutex>

namespace {

// The most that the volume element and the sound server's sink take.
constexpr double kHighestLevel = 10.0;
// A server keeps a level in steps of its own: a reading within this share of the level set is
// that level (the server's steps are far finer, a mixer's smallest change far larger).
constexpr double kSameLevel = 0.005;

// True on the thread that is setting a level, whose own notice of it needs no reading.
thread_local bool setting = false;

} // namespace

struct AudioOutputLevel::Watch {
    std::function<void()> changed;
    std::mutex mutex;
    int sets = 0;       // how many Sets the UI thread has made
    bool read = false;  // a reading waits to be taken
    double reading = 0; // the level read from the server
    int setsRead = 0;   // how many Sets had been made before it was read

    // The sink's notice that its stream changed on the server, on its streaming thread: the
    // level is read from the server, after every Set that was made before.
    static void OnNotify(GObject* element, GParamSpec*, gpointer data) {
        if (setting)
            return;
        Watch& self = **static_cast<std::shared_ptr<Watch>*>(data);
        int sets = 0;
        {
            std::lock_guard lock(self.mutex);
            sets = self.sets;
        }
        const double level = gst_stream_volume_get_volume(GST_STREAM_VOLUME(element),
                                                          GST_STREAM_VOLUME_FORMAT_LINEAR);
        {
            std::lock_guard lock(self.mutex);
            self.read = true;
            self.reading = level;
            self.setsRead = sets;
        }
        if (self.changed)
            self.changed();
    }
};

AudioOutputLevel::AudioOutputLevel(const AudioOutput& output, std::function<void()> changed)
    : element_(GST_ELEMENT(gst_object_ref(output.level))) {
    if (!output.serverStream)
        return;
    watch_ = std::make_shared<Watch>();
    watch_->changed = std::move(changed);
    handler_ = g_signal_connect_data(
        element_, "notify::volume", G_CALLBACK(Watch::OnNotify), new std::shared_ptr<Watch>(watch_),
        [](gpointer data, GClosure*) { delete static_cast<std::shared_ptr<Watch>*>(data); },
        GConnectFlags(0));
}

AudioOutputLevel::~AudioOutputLevel() {
    if (handler_)
        g_signal_handler_disconnect(element_, handler_);
    gst_object_unref(element_);
}

void AudioOutputLevel::Set(double level) {
    level_ = std::clamp(level, 0.0, kHighestLevel);
    setting = true;
    gst_stream_volume_set_volume(GST_STREAM_VOLUME(element_), GST_STREAM_VOLUME_FORMAT_LINEAR,
                                 level_);
    setting = false;
    if (watch_) {
        std::lock_guard lock(watch_->mutex);
        ++watch_->sets;
    }
}

double AudioOutputLevel::Applied() const {
    return gst_stream_volume_get_volume(GST_STREAM_VOLUME(element_),
                                        GST_STREAM_VOLUME_FORMAT_LINEAR);
}

std::optional<double> AudioOutputLevel::TakeOutsideChange() {
    if (!watch_)
        return std::nullopt;
    double reading = 0;
    {
        std::lock_guard lock(watch_->mutex);
        const bool current = watch_->read && watch_->setsRead == watch_->sets;
        watch_->read = false;
        if (!current)
            return std::nullopt;
        reading = watch_->reading;
    }
    if (std::abs(reading - level_) <= kSameLevel * std::max(reading, level_))
        return std::nullopt;
    level_ = reading;
    return reading;
}
