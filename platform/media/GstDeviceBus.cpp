#include "platform/media/GstDeviceShared.h"

#include "platform/media/CoverStore.h"
#include "platform/media/GstSetup.h"
#include "platform/media/GstTags.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>
#include <mutex>
#include <string>

namespace {

// The text for a missing-plug-in message, such as "a GStreamer plug-in is missing: MPEG-1
// Layer 3 (MP3) decoder". Called on a streaming thread.
std::string MissingPluginText(GstMessage* message) {
    static std::once_flag descriptions;
    std::call_once(descriptions, [] { gst_pb_utils_init(); });
    gchar* description = gst_missing_plugin_message_get_description(message);
    std::string text = "a GStreamer plug-in is missing: ";
    text += description ? description : "unknown";
    g_free(description);
    return text;
}

} // namespace

// Bus sync handler, called on whichever thread posts the message. It records what Open and
// Seek wait for, queues the kinds the UI thread handles, and drops (and so frees) them all.
GstBusSyncReply GstMediaDevice::Shared::OnSync(GstBus*, GstMessage* message, gpointer data) {
    const auto& self = *static_cast<std::shared_ptr<Shared>*>(data);
    const GstMessageType type = GST_MESSAGE_TYPE(message);
    if (type == GST_MESSAGE_TAG) {
        TakeTags(self, message);
        gst_message_unref(message);
        return GST_BUS_DROP;
    }
    int serial = 0;
    bool relevant = true;
    GstMessageType kind = type;
    {
        std::lock_guard lock(self->mutex);
        self->progressed = Clock::now();
        // Between a hand-over and its start, the open track has been decoded to its end: an
        // error then is the handed-over file's, which is told apart from the track's own.
        const bool handing = self->handOvers > self->reached;
        if (type == GST_MESSAGE_ELEMENT && gst_is_missing_plugin_message(message) && !handing)
            self->missing = MissingPluginText(message);
        else if (type == GST_MESSAGE_ERROR && handing) {
            relevant = !self->handOverFailed;
            self->handOverFailed = true;
            kind = GST_MESSAGE_WARNING;
        } else if (type == GST_MESSAGE_ERROR && self->error.empty())
            self->error = self->missing.empty() ? ErrorText(message) : self->missing;
        else if (type == GST_MESSAGE_ASYNC_DONE)
            ++self->asyncDone;
        else if (type == GST_MESSAGE_DURATION_CHANGED)
            ++self->durationChanges;
        else if (type != GST_MESSAGE_ERROR && type != GST_MESSAGE_EOS)
            relevant = false;
        serial = self->seekSerial;
    }
    gst_message_unref(message);
    if (!relevant)
        return GST_BUS_DROP;
    self->wake.notify_all();
    if (type != GST_MESSAGE_ASYNC_DONE)
        PostMessage(self, kind, serial);
    return GST_BUS_DROP;
}

// Merges a tag message into the tags and tells the UI thread. A picture not seen before is
// handed to the cache on a pool thread, so that neither this streaming thread nor an Open
// waiting for it waits for the hash and the write; the cache's path follows as more tags.
void GstMediaDevice::Shared::TakeTags(const std::shared_ptr<Shared>& self, GstMessage* message) {
    GstTagList* list = nullptr;
    gst_message_parse_tag(message, &list);
    GstSample* sample = CoverSample(list);
    GstBuffer* picture = sample ? gst_sample_get_buffer(sample) : nullptr;
    if (picture && gst_buffer_get_size(picture) > gsize(kCoverBytesLimit))
        picture = nullptr;
    QByteArray type;
    if (const GstCaps* caps = picture ? gst_sample_get_caps(sample) : nullptr;
        caps && gst_caps_get_size(caps) > 0)
        type = gst_structure_get_name(gst_caps_get_structure(caps, 0));
    int serial = 0;
    bool store = false;
    QByteArray folder;
    {
        std::lock_guard lock(self->mutex);
        self->progressed = Clock::now();
        MergeTags(list, self->tags);
        if (picture && picture != self->cover) {
            if (self->cover)
                gst_buffer_unref(self->cover);
            self->cover = gst_buffer_ref(picture);
            store = true;
        }
        folder = self->coverFolder;
        serial = self->seekSerial;
    }
    if (store)
        StoreCoverLater(self, gst_buffer_ref(picture), type, folder);
    gst_tag_list_unref(list);
    PostMessage(self, GST_MESSAGE_TAG, serial);
}

// Writes the picture (a reference that the task drops) to the cache on a pool thread.
void GstMediaDevice::Shared::StoreCoverLater(const std::shared_ptr<Shared>& self,
                                             GstBuffer* picture, const QByteArray& type,
                                             const QByteArray& folder) {
    QThreadPool::globalInstance()->start(
        [weak = std::weak_ptr<Shared>(self), picture, type, folder] {
            QByteArray path;
            GstMapInfo map;
            if (gst_buffer_map(picture, &map, GST_MAP_READ)) {
                path = StoreCover(folder,
                                  QByteArray::fromRawData(reinterpret_cast<const char*>(map.data),
                                                          static_cast<qsizetype>(map.size)),
                                  type);
                gst_buffer_unmap(picture, &map);
            }
            gst_buffer_unref(picture);
            const auto shared = weak.lock();
            if (!shared || path.isEmpty())
                return;
            int serial = 0;
            {
                std::lock_guard lock(shared->mutex);
                shared->tags.coverPath = path;
                serial = shared->seekSerial;
            }
            PostMessage(shared, GST_MESSAGE_TAG, serial);
        });
}

// Queues the kind of message to the UI thread, where the device (if still open) handles it.
// Only the kind travels: a message would keep its source, and so the pipeline, alive.
void GstMediaDevice::Shared::PostMessage(const std::shared_ptr<Shared>& self, GstMessageType type,
                                         int serial) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [weak = std::weak_ptr<Shared>(self), type, serial] {
            if (auto shared = weak.lock(); shared && shared->device)
                shared->device->OnBusMessage(type, serial);
        },
        Qt::QueuedConnection);
}

void GstMediaDevice::OnBusMessage(int type, int seekSerial) {
    switch (type) {
    case GST_MESSAGE_EOS:
        // An end reached before the last seek is stale: the seek moved away from it.
        if (seekSerial == shared_->seekSerial)
            MarkEnded();
        break;
    case GST_MESSAGE_ERROR:
        // Playback cannot go on; report the track as ended so the player moves to the next one.
        MarkEnded();
        break;
    case GST_MESSAGE_WARNING:
        // The handed-over file failed (GstDeviceNext.cpp): the track plays to its end alone.
        EndAfterFailedHandOver();
        break;
    case GST_MESSAGE_STREAM_START: {
        // The track has ended into the handed-over file, which plays on until it is taken.
        std::lock_guard lock(shared_->mutex);
        playingOn_ = shared_->handedPath;
        mode_ = TMPModes::mpStopped;
        break;
    }
    case GST_MESSAGE_TAG: {
        TMediaTags tags;
        {
            std::lock_guard lock(shared_->mutex);
            tags = shared_->tags;
        }
        if (tags == tags_)
            break;
        tags_ = tags;
        if (tagsObserver_)
            tagsObserver_();
        break;
    }
    case GST_MESSAGE_PROPERTY_NOTIFY:
        // The output level's stream changed on the sound server (told by the level's watch).
        TakeOutsideLevel();
        break;
    case GST_MESSAGE_DURATION_CHANGED:
        if (!ended_ && playingOn_.isEmpty())
            if (const int64_t length = QueryLength(); length > 0)
                length_ = length;
        break;
    default:
        break;
    }
}
