#pragma once
// A direct video output on an X window of its own: a child of the panel's top-level X window,
// placed over the part of the display rectangle that lies on the panel, which the decoding
// thread fills through shared memory on an X connection of its own. The window takes no input
// (the pointer's events go on to the panel beneath) and is unmapped while it has no picture,
// so the panel shows through.
// Threads: whichever thread holds the drawing lock does the X work; the others only leave
// their change behind and return, and the holder takes it up before it lets go. So the UI
// thread (layout, exposures, and the picture while paused) never waits for a decoding thread.
#include "platform/DirectVideoOutput.h"

#include <QRect>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class X11VideoWindow final : public DirectVideoOutput {
  public:
    // The window below parent (an X window id) on the display named, or null where pictures
    // cannot be put there this way: no shared memory with the server (a remote display), or a
    // window that is not 24-bit true colour in the pictures' byte order.
    static std::shared_ptr<X11VideoWindow> Create(const char* displayName, uint32_t parent);
    ~X11VideoWindow() override;
    X11VideoWindow(const X11VideoWindow&) = delete;
    X11VideoWindow& operator=(const X11VideoWindow&) = delete;

    uint64_t Attach() override;
    void Detach(uint64_t ticket) override;
    void Present(const VideoPicture& picture, uint64_t ticket) override;

    // Where the scaled picture lies (target, which may reach beyond the panel) and the panel's
    // rectangle, both in the parent's device pixels, and whether the panel is shown. UI thread.
    void SetLayout(const QRect& target, const QRect& panel, bool shown);
    // A descriptor that is readable when the server has told of an exposure of the window, and
    // the call that handles what came (drawing the picture again); false once the connection is
    // broken. UI thread.
    int EventDescriptor() const;
    bool HandleEvents();

  private:
    struct Connection;
    // What the window should show; guarded by stateMutex_, held only to read or write it.
    struct State {
        uint64_t ticket = 0;
        VideoPicture picture;
        QRect target;
        QRect panel;
        bool shown = false;
    };

    explicit X11VideoWindow(std::unique_ptr<Connection> connection);
    // Marks work to do and does it unless another thread is drawing.
    void Service();
    void Draw(const State& state);

    std::mutex stateMutex_;
    State state_;
    uint64_t lastTicket_ = 0;
    std::atomic<bool> pending_{false};
    // Held while the X connection and what follows are used.
    std::mutex drawMutex_;
    std::unique_ptr<Connection> x_;
    QRect geometry_;
    bool mapped_ = false;
    std::vector<uint8_t> scratch_;
};
