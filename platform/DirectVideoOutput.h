#pragma once
// A window that shows video pictures as they are decoded, drawn by the thread that decoded
// them, without a hand-off to the UI thread. One source at a time: Attach makes the caller the
// source and returns its ticket, and pictures presented with any other ticket are dropped, so a
// pipeline that is still stopping cannot show a stale picture after Detach.
#include "platform/VideoPicture.h"

#include <cstdint>

class DirectVideoOutput {
  public:
    virtual ~DirectVideoOutput() = default;
    // Starts a new source and returns its ticket. UI thread.
    virtual uint64_t Attach() = 0;
    // Ends the source of ticket, if it is the current one: its picture goes, and the panel
    // beneath shows again. UI thread.
    virtual void Detach(uint64_t ticket) = 0;
    // Shows picture when ticket is the current source's. Any thread; never waits for another
    // thread that is drawing (that thread then draws the newest picture).
    virtual void Present(const VideoPicture& picture, uint64_t ticket) = 0;
};
