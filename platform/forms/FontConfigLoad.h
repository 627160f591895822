#pragma once
// Reads the system's font configuration (some 10 ms of XML files) on a thread of its own, so
// that the reading overlaps the start of the application object; the first font that a window
// asks for then finds it loaded. Made and waited for on the UI thread, before any font is used.
#include <thread>

class FontConfigLoad {
  public:
    // Starts the reading.
    FontConfigLoad();
    // Waits for the reading to end (at once when it has); the destructor waits as well.
    void Wait();
    ~FontConfigLoad();
    FontConfigLoad(const FontConfigLoad&) = delete;
    FontConfigLoad& operator=(const FontConfigLoad&) = delete;

  private:
    std::thread thread_;
};
