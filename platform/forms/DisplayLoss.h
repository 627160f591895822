#pragma once
// The end of the program when its X server goes away (the server killed, the user's session
// over, XWayland restarted). The toolkit then says so and calls exit() at once, whose static
// destructors would run under the streaming threads and call into services already torn down,
// or, while the application object is being made, aborts with a core; instead the player says
// so in one line on stderr, runs lastWork (stopping the media, so that nothing plays or draws
// any more), and ends with status 1 without destroying anything. Nothing is saved: the playlist
// file stays as it was.
// Made on the UI thread before the application object, where the X11 platform is to be made
// (else it does nothing); WatchApplicationConnection follows once the application object
// exists, and the watch is destroyed before the application object goes: destroying it after
// is an error (the connection it watches is the application object's).
#include <functional>

class TDisplayLossEnd {
  public:
    explicit TDisplayLossEnd(std::function<void()> lastWork);
    ~TDisplayLossEnd();
    TDisplayLossEnd(const TDisplayLossEnd&) = delete;
    TDisplayLossEnd& operator=(const TDisplayLossEnd&) = delete;

    // From here on the application object's connection tells whether the server went away;
    // until then a message means it did when the display no longer answers a new connection.
    // Off X11 (the offscreen platform) the watch ends here.
    void WatchApplicationConnection();
};
