#pragma once
// Reads the system's font configuration (some 10 ms of XML files) on a thread of its own, so
// that the reading overlaps the start of the application object; the first font that a window
// asks for then finds it loaded. Made on the UI thread and waited for before any font is used,
// there or on another thread: using a font before Wait has returned is an error (both would
// read the configuration).
#include <latch>
#include <thread>

class FontConfigLoad {
  public:
    // Starts the reading.
    FontConfigLoad();
    // Waits for the reading to end (at once when it has); safe on any thread. The destructor
    // waits as well.
    void Wait() const;
    FontConfigLoad(const FontConfigLoad&) = delete;
    FontConfigLoad& operator=(const FontConfigLoad&) = delete;

  private:
    std::latch loaded_{1};
    std::jthread thread_;
};
