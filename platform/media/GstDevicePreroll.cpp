#include "platform/media/GstDeviceShared.h"

#include "platform/Errors.h"
#include "platform/media/OpenDeadline.h"

#include <algorithm>
#include <chrono>
#include <gst/gst.h>
#include <mutex>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLengthPoll = std::chrono::milliseconds(50);
// How often an open looks whether an element that failed on trial in a decodebin has been kept.
constexpr auto kTrialPoll = std::chrono::milliseconds(10);

} // namespace

// Waits until the started pipeline is PAUSED with the first data decoded and the length known,
// or throws.
void GstMediaDevice::WaitForPreroll() {
    const auto begun = Clock::now();
    const bool failed = startFailed_;
    std::unique_lock lock(shared_->mutex);
    const auto settled = [&] { return shared_->asyncDone > 0 || !shared_->error.empty(); };
    // Progress moves the deadline on without waking the wait, which looks again when the
    // deadline it knew comes. An error held back by a decodebin's trial counts once the element
    // is kept, which nothing announces: while one is noted, the wait looks every few milliseconds.
    for (;;) {
        const auto deadline = OpenDeadline(begun, shared_->progressed);
        if (failed || settled() || Clock::now() >= deadline)
            break;
        const int noted = shared_->trialErrors;
        const auto until = noted > 0 ? std::min(deadline, Clock::now() + kTrialPoll) : deadline;
        shared_->wake.wait_until(lock, until,
                                 [&] { return settled() || shared_->trialErrors != noted; });
        if (settled() || shared_->trialErrors == 0)
            continue;
        lock.unlock();
        const std::string kept = shared_->trials->Kept();
        lock.lock();
        if (!kept.empty() && shared_->error.empty())
            shared_->error = shared_->missing.empty() ? kept : shared_->missing;
    }
    if (!shared_->error.empty())
        throw EMCIDeviceError(shared_->error);
    if (failed)
        throw EMCIDeviceError("The file cannot be played");
    if (shared_->asyncDone == 0)
        throw EMCIDeviceError("The file took too long to open");
    if (shared_->buffers == 0)
        throw EMCIDeviceError("The file holds no playable sound or picture");
    // A stream without a length header (MP3) learns its length only from later data; until then
    // it is computed from the bit rate, and the pipeline reports the true one as it plays.
    for (;;) {
        const int changes = shared_->durationChanges;
        lock.unlock();
        length_ = QueryLength();
        if (length_ <= 0)
            length_ = EstimateLength();
        lock.lock();
        const auto deadline = OpenDeadline(begun, shared_->progressed);
        if (length_ > 0 || !shared_->error.empty() || Clock::now() >= deadline)
            break;
        shared_->wake.wait_until(lock, std::min(deadline, Clock::now() + kLengthPoll), [&] {
            return shared_->durationChanges != changes || !shared_->error.empty();
        });
    }
    if (!shared_->error.empty())
        throw EMCIDeviceError(shared_->error);
    if (length_ <= 0)
        throw EMCIDeviceError("The file holds no playable sound or picture");
    lock.unlock();
    gint videos = 0;
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(pipeline_->element), "n-video"))
        g_object_get(pipeline_->element, "n-video", &videos, nullptr);
    hasVideo_ = videos > 0;
}

// The length from the size of the stream and its bit rate, or 0 when either is unknown.
int64_t GstMediaDevice::EstimateLength() const {
    if (!g_signal_lookup("get-audio-tags", G_OBJECT_TYPE(pipeline_->element)))
        return 0;
    GstTagList* tags = nullptr;
    g_signal_emit_by_name(pipeline_->element, "get-audio-tags", 0, &tags);
    guint bitrate = 0;
    if (tags) {
        if (!gst_tag_list_get_uint(tags, GST_TAG_BITRATE, &bitrate))
            gst_tag_list_get_uint(tags, GST_TAG_NOMINAL_BITRATE, &bitrate);
        gst_tag_list_unref(tags);
    }
    gint64 bytes = 0;
    if (bitrate == 0 || !gst_element_query_duration(pipeline_->element, GST_FORMAT_BYTES, &bytes))
        return 0;
    return bytes * 8000 / bitrate;
}

int64_t GstMediaDevice::QueryLength() const {
    gint64 duration = 0;
    if (!gst_element_query_duration(pipeline_->element, GST_FORMAT_TIME, &duration) ||
        duration <= 0)
        return 0;
    return duration / GST_MSECOND;
}
