#pragma once
// Starts the media framework on a thread of its own at the start of the process, when a file
// will be opened at start-up: GStreamer's initialisation and, once the application object
// exists, the open of that file up to its decoded sound (GstMediaDevice::BeginOpen). The main
// window's first showing then finds the file nearly ready, or its failure known, instead of
// waiting for all of that; an Open that comes first waits for the initialisation, not for the
// rest. Made and destroyed on the UI thread; the destructor waits for the thread and closes a
// begun open that nobody took.
#include <QByteArray>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class GstMediaDevice;

class MediaPreload {
  public:
    explicit MediaPreload(const QByteArray& path);
    ~MediaPreload();
    MediaPreload(const MediaPreload&) = delete;
    MediaPreload& operator=(const MediaPreload&) = delete;

    // Lets the thread begin the open. Called on the UI thread once the application object
    // exists: the pipeline's threads queue their messages and pictures to it.
    void BeginOpen();

  private:
    friend std::unique_ptr<GstMediaDevice> TakeBegunDevice();
    void Run();

    QByteArray path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::unique_ptr<GstMediaDevice> device_; // handed to the thread by BeginOpen
    bool asked_ = false;                     // BeginOpen was called
    bool begun_ = false;                     // the thread has begun the open on device_
    bool ending_ = false;                    // the destructor runs
    std::jthread thread_;
};

// The device whose open of the start-up file was begun, for the first media device that the
// program makes; waits until the thread has begun the open. Null when no open was asked for or
// the device was taken before. UI thread only.
std::unique_ptr<GstMediaDevice> TakeBegunDevice();
