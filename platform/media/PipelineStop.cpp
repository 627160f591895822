#include "platform/media/PipelineStop.h"

#include "platform/ReportReason.h"

#include <condition_variable>
#include <deque>
#include <gst/gst.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

// One stop: the pipeline, and whether its caller still waits for it.
struct StopJob {
    GstElement* pipeline = nullptr;
    bool finished = false;
    bool abandoned = false;
};

// Threads that stop pipelines. An idle thread takes the next job; when none is idle a new one
// is started, so a pipeline that never stops holds up its own thread only. The threads live
// as long as the process.
class Stoppers {
  public:
    void Submit(const std::shared_ptr<StopJob>& job) {
        std::lock_guard lock(mutex_);
        jobs_.push_back(job);
        if (jobs_.size() > static_cast<size_t>(idle_))
            std::thread([this] { Run(); }).detach();
        else
            changed_.notify_all();
    }

    // Waits up to limit for job to finish; true when it did.
    bool Wait(const std::shared_ptr<StopJob>& job, std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        if (changed_.wait_for(lock, limit, [&] { return job->finished; }))
            return true;
        job->abandoned = true;
        ++stillStopping_;
        return false;
    }

    int StillStopping() {
        std::lock_guard lock(mutex_);
        return stillStopping_;
    }

  private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            changed_.wait(lock, [&] { return !jobs_.empty(); });
            --idle_;
            const std::shared_ptr<StopJob> job = jobs_.front();
            jobs_.pop_front();
            lock.unlock();
            gst_element_set_state(job->pipeline, GST_STATE_NULL);
            GstBus* bus = gst_element_get_bus(job->pipeline);
            gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
            gst_object_unref(bus);
            gst_object_unref(job->pipeline);
            lock.lock();
            job->finished = true;
            if (job->abandoned)
                --stillStopping_;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<StopJob>> jobs_;
    int idle_ = 0;
    int stillStopping_ = 0;
};

// Never destroyed: its threads may outlive every static object.
Stoppers& TheStoppers() {
    static auto* stoppers = new Stoppers;
    return *stoppers;
}

} // namespace

bool StopPipeline(GstElement* pipeline, std::chrono::milliseconds limit) {
    auto job = std::make_shared<StopJob>();
    job->pipeline = pipeline;
    TheStoppers().Submit(job);
    if (TheStoppers().Wait(job, limit))
        return true;
    ReportReason("a media pipeline did not stop within " + std::to_string(limit.count()) +
                 " ms; it is left to stop in the background");
    return false;
}

int PipelinesStillStopping() {
    return TheStoppers().StillStopping();
}
