#pragma once
// The end of the program when its X server goes away (the server killed, the user's session
// over, XWayland restarted). The toolkit then says so and calls exit() at once, whose static
// destructors would run under the streaming threads and call into services already torn down;
// instead the player says so in one line on stderr, runs lastWork (stopping the media, so that
// nothing plays or draws any more), and ends with status 1 without destroying anything. Nothing
// is saved: the playlist file stays as it was. Call once, on the UI thread, after the
// application object is made; off X11 (the offscreen platform) it does nothing.
#include <functional>

void EndOnDisplayLoss(std::function<void()> lastWork);
