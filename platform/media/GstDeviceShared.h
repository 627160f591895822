#pragma once
// What the GStreamer device's own files share: the state that GStreamer's threads see, and the
// open pipeline. GstDevice.cpp holds the device's open, close and transport; GstDeviceBus.cpp
// the bus messages and tags; GstDevicePictures.cpp the video pictures and the display;
// GstDeviceBuild.cpp the pipeline's building, its elements and the held sound;
// GstDevicePreroll.cpp the wait for the first data and the length; GstDeviceNext.cpp the next
// file handed to playbin; GstDeviceInspection.cpp what tests read of the pipeline.
#include "platform/VideoPicture.h"
#include "platform/media/GstAudioOutputLevel.h"
#include "platform/media/GstDevice.h"
#include "platform/media/TrialErrors.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gst/gst.h>
#include <memory>
#include <mutex>
#include <string>

class MediaFile;

// State shared with GStreamer's threads. The mutex guards the fields that Open and Seek wait
// on and the tags, pictureMutex where pictures go; device is used on the UI thread only and
// cleared when the pipeline is torn down.
struct GstMediaDevice::Shared {
    using Clock = std::chrono::steady_clock;

    std::mutex mutex;
    std::condition_variable wake;
    int asyncDone = 0;
    int durationChanges = 0;
    int seekSerial = 0;
    int trialErrors = 0;          // how many errors trials has noted
    Clock::time_point progressed; // when the pipeline last posted a message or added an element
    std::string error;
    std::string missing;        // what a missing plug-in would have done, told before the error
    TMediaTags tags;            // what the tag messages told so far
    GstBuffer* cover = nullptr; // the picture last handed to the cache, held
    QByteArray coverFolder;     // where the cache keeps pictures; set before the pipeline runs
    std::atomic<int> framesInFlight{0};
    std::atomic<int> buffers{0};
    GstMediaDevice* device = nullptr;
    std::unique_ptr<TrialErrors> trials; // set before the pipeline runs
    std::mutex pictureMutex;
    VideoPicture last;                         // the newest picture, for a display attached later
    std::shared_ptr<DirectVideoOutput> output; // where the streaming thread puts each picture
    uint64_t ticket = 0;                       // output's ticket for this device
    bool postFrames = false;                   // else queue each picture to the UI thread
    // The next file (GstDeviceNext.cpp), under mutex. Questions to the UI thread and their
    // answer; the files handed to playbin, the last one's path, and how many of them have
    // reached the output (confirmed or withdrawn there).
    int asks = 0;
    int answers = 0;
    QByteArray answerPath;
    std::shared_ptr<const MediaFile> answerFile; // opened and checked for playbin; null: none
    bool closing = false;                        // nobody will answer any more
    int handOvers = 0;
    QByteArray handedPath;
    int reached = 0;
    bool withdrawn = false; // the last hand-over reached the output no longer wanted
    bool handOverFailed = false;

    ~Shared() {
        if (cover)
            gst_buffer_unref(cover);
    }

    // On the bus (GstDeviceBus.cpp).
    static GstBusSyncReply OnSync(GstBus*, GstMessage* message, gpointer data);
    static void TakeTags(const std::shared_ptr<Shared>& self, GstMessage* message);
    static void StoreCoverLater(const std::shared_ptr<Shared>& self, GstBuffer* picture,
                                const QByteArray& type, const QByteArray& folder);
    static void PostMessage(const std::shared_ptr<Shared>& self, GstMessageType type, int serial);

    // On the video streaming thread (GstDevicePictures.cpp).
    static void OnPicture(const std::shared_ptr<Shared>& self, const VideoPicture& picture);
    static void PostFrame(const std::shared_ptr<Shared>& self, const VideoPicture& picture);

    // On playbin's threads, for the next file (GstDeviceNext.cpp).
    struct OutputWatch;
    static bool Ask(const std::shared_ptr<Shared>& self, std::chrono::milliseconds wait,
                    QByteArray& path, std::shared_ptr<const MediaFile>& file);
    static void OnAboutToFinish(GstElement* playbin, gpointer data);
    static GstPadProbeReturn OnOutputData(GstPad*, GstPadProbeInfo* info, gpointer data);

    // On the elements of the pipeline (GstDeviceBuild.cpp).
    static GstPadProbeReturn OnBuffer(GstPad*, GstPadProbeInfo*, gpointer data);
    static GstPadProbeReturn OnDecoderEvent(GstPad* pad, GstPadProbeInfo* info, gpointer);
    static void WatchPictureSize(GstElement* decoder);
    static void OnElementAdded(GstBin*, GstBin* bin, GstElement* element, gpointer data);
    static void Refuse(GstElement* element, gpointer data, const char* text);
};

// The pipeline of the open file. Tearing it down stops every streaming thread first, waiting
// for that no longer than kStopLimit.
struct GstMediaDevice::Pipeline {
    GstElement* element = nullptr;
    // Where decoded sound enters the program's own elements (the batcher, else the output).
    GstElement* soundEntry = nullptr;
    // The output level: the sound server's stream, or a volume element in front of the sink.
    std::unique_ptr<AudioOutputLevel> level;
    // The probe that holds decoded sound, and the start of its stream, in front of the level's
    // element, while it is held.
    gulong hold = 0;

    explicit Pipeline(GstElement* pipeline) : element(GST_ELEMENT(gst_object_ref_sink(pipeline))) {}
    ~Pipeline();
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;
};
