#pragma once
// The installed families that draw the design's font families. A design family that is not
// installed (the design's faces are those of another desktop) is drawn by the first installed
// of its stand-ins. Finding that out asks the font configuration a few times per family, so the
// answers are kept, and DesignFamilyLookup finds them for every design family on a thread of its
// own while the windows are being made.
#include <QString>
#include <thread>

class FontConfigLoad;

// The family that draws family: itself when installed, else its first installed stand-in, else
// itself (the font database then picks a face). Safe on any thread once the application object
// exists; an answer being found on another thread is waited for.
QString InstalledFamily(const QString& family);

// Finds InstalledFamily of every design family. Made on the UI thread once the application
// object exists; the thread waits for the font configuration first. The destructor waits for
// the thread.
class DesignFamilyLookup {
  public:
    explicit DesignFamilyLookup(const FontConfigLoad& config);
    ~DesignFamilyLookup();
    DesignFamilyLookup(const DesignFamilyLookup&) = delete;
    DesignFamilyLookup& operator=(const DesignFamilyLookup&) = delete;

  private:
    std::jthread thread_;
};
