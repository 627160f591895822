#pragma once
// The end of the program when its X server goes away (the server killed, the user's session
// over, XWayland restarted). The toolkit then says so and calls exit() at once, whose static
// destructors would run under the streaming threads and call into services already torn down;
// instead the player says so in one line on stderr, runs lastWork (stopping the media, so that
// nothing plays or draws any more), and ends with status 1 without destroying anything. Nothing
// is saved: the playlist file stays as it was. Made on the UI thread after the application
// object and destroyed before it; off X11 (the offscreen platform) it does nothing.
#include <functional>

class TDisplayLossEnd {
  public:
    explicit TDisplayLossEnd(std::function<void()> lastWork);
    ~TDisplayLossEnd();
    TDisplayLossEnd(const TDisplayLossEnd&) = delete;
    TDisplayLossEnd& operator=(const TDisplayLossEnd&) = delete;
};
