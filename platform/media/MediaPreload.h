#pragma once
// Starts the media framework on a thread of its own: GStreamer's initialisation and the
// plug-ins that nearly every file needs. Made at the start of the process when a file will be
// opened at start-up, so that the main window's first showing finds them loaded instead of
// waiting for them; an Open that comes first waits for the initialisation, not for the rest.
// Made and destroyed on the UI thread; the destructor waits for the thread.
#include <thread>

class MediaPreload {
  public:
    MediaPreload();
    ~MediaPreload();
    MediaPreload(const MediaPreload&) = delete;
    MediaPreload& operator=(const MediaPreload&) = delete;

  private:
    std::thread thread_;
};
