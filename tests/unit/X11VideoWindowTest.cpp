// The video panel's own X window on a private Xvfb: a picture lands pixel for pixel over the
// display rectangle and is cut at the panel's edge, the window goes when its source detaches or
// the panel hides, a stale source's pictures are dropped, and pictures presented from another
// thread while the layout changes end drawn in the last layout. Skipped without Xvfb.
#include "platform/forms/X11VideoWindow.h"

#include <QImage>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

extern char** environ;

namespace {

constexpr uint32_t kParentColour = 0x0000FF;

// A checkerboard of two colours, one pixel a square, w x h.
QImage Checkerboard(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(250, 250, 250) : qRgb(5, 5, 5));
    return image;
}

VideoPicture Picture(const QImage& image) {
    VideoPicture picture;
    picture.size = image.size();
    picture.planes[0] = image.constBits();
    picture.strides[0] = int(image.bytesPerLine());
    picture.owner = std::make_shared<QImage>(image);
    return picture;
}

class X11VideoWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        // The server's notes on the display numbers it tried are of no interest here.
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"Xvfb",       "-displayfd", "3",   "-screen", "0",
                              "320x240x24", "-nolisten",  "tcp", nullptr};
        const int spawned =
            posix_spawnp(&server_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            server_ = 0;
            GTEST_SKIP() << "no Xvfb";
        }
        pollfd ready{fds[0], POLLIN, 0};
        char number[16] = {};
        if (poll(&ready, 1, 10000) == 1)
            (void)!read(fds[0], number, sizeof number - 1);
        close(fds[0]);
        ASSERT_NE(number[0], 0) << "Xvfb told no display number";
        display_ = std::string(":").append(number, strcspn(number, "\n"));
        c_ = xcb_connect(display_.c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(c_));
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        parent_ = xcb_generate_id(c_);
        const uint32_t background = kParentColour;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, parent_, root_, 0, 0, 200, 150, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL,
                          &background);
        xcb_map_window(c_, parent_);
        Sync();
        window_ = X11VideoWindow::Create(display_.c_str(), parent_);
        ASSERT_TRUE(window_);
    }

    void TearDown() override {
        window_.reset();
        if (c_)
            xcb_disconnect(c_);
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

    void Sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

    // The screen's pixels of r, as 0xRRGGBB words.
    QImage Screen(const QRect& r) {
        Sync();
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            c_,
            xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, int16_t(r.x()), int16_t(r.y()),
                          uint16_t(r.width()), uint16_t(r.height()), ~0u),
            nullptr);
        QImage image(r.size(), QImage::Format_RGB32);
        if (!reply)
            return image;
        const auto* words = reinterpret_cast<const uint32_t*>(xcb_get_image_data(reply));
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                image.setPixel(x, y, 0xFF000000u | words[y * r.width() + x]);
        std::free(reply);
        return image;
    }

    // The screen's pixels of r once they are want's, waited for up to 2 s: the window's puts
    // come on a connection of their own, which the server may serve after this one.
    QImage ScreenShowing(const QRect& r, const QImage& want) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (;;) {
            QImage shown = Screen(r);
            if (shown == want || std::chrono::steady_clock::now() > deadline)
                return shown;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // The colour of the parent, as one pixel.
    static QImage ParentPixel() {
        QImage pixel(1, 1, QImage::Format_RGB32);
        pixel.setPixel(0, 0, 0xFF000000u | kParentColour);
        return pixel;
    }

    // Whether the video window is mapped, waited for up to 2 s to become want.
    bool WaitMapped(bool want) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (;;) {
            bool mapped = false;
            xcb_query_tree_reply_t* tree =
                xcb_query_tree_reply(c_, xcb_query_tree(c_, parent_), nullptr);
            for (int i = 0; tree && i < xcb_query_tree_children_length(tree); ++i) {
                xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(
                    c_, xcb_get_window_attributes(c_, xcb_query_tree_children(tree)[i]), nullptr);
                mapped = mapped || (a && a->map_state != XCB_MAP_STATE_UNMAPPED);
                std::free(a);
            }
            std::free(tree);
            if (mapped == want || std::chrono::steady_clock::now() > deadline)
                return mapped;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    pid_t server_ = 0;
    std::string display_;
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t parent_ = 0;
    std::shared_ptr<X11VideoWindow> window_;
};

} // namespace

TEST_F(X11VideoWindowTest, APictureLandsPixelForPixelAndIsCutAtThePanelsEdge) {
    const QImage board = Checkerboard(64, 48);
    const uint64_t ticket = window_->Attach();
    window_->SetLayout(QRect(10, 20, 64, 48), QRect(0, 0, 200, 150), true);
    EXPECT_FALSE(WaitMapped(false)) << "mapped before any picture";
    window_->Present(Picture(board), ticket);
    EXPECT_TRUE(WaitMapped(true));
    EXPECT_EQ(ScreenShowing(QRect(10, 20, 64, 48), board), board);
    EXPECT_EQ(Screen(QRect(9, 19, 1, 1)).pixel(0, 0), 0xFF000000u | kParentColour);
    EXPECT_EQ(Screen(QRect(74, 68, 1, 1)).pixel(0, 0), 0xFF000000u | kParentColour);

    // A target reaching beyond the panel: the picture scaled to the target, the part of it
    // that lies on the panel shown from its top-left corner.
    const QImage big = Checkerboard(8, 8).scaled(100, 100);
    window_->SetLayout(QRect(150, 100, 100, 100), QRect(0, 0, 200, 150), true);
    window_->Present(Picture(Checkerboard(8, 8)), ticket);
    EXPECT_EQ(ScreenShowing(QRect(150, 100, 50, 50), big.copy(0, 0, 50, 50)),
              big.copy(0, 0, 50, 50));
    EXPECT_EQ(Screen(QRect(149, 99, 1, 1)).pixel(0, 0), 0xFF000000u | kParentColour);
}

TEST_F(X11VideoWindowTest, TheWindowGoesWithItsSourceOrTheHiddenPanelAndStaleTicketsAreDropped) {
    const QImage board = Checkerboard(40, 30);
    const QRect target(0, 0, 40, 30);
    const QRect panel(0, 0, 200, 150);
    const uint64_t first = window_->Attach();
    window_->SetLayout(target, panel, true);
    window_->Present(Picture(board), first);
    ASSERT_TRUE(WaitMapped(true));

    window_->SetLayout(target, panel, false);
    EXPECT_FALSE(WaitMapped(false)) << "shown while the panel is hidden";
    window_->SetLayout(target, panel, true);
    EXPECT_TRUE(WaitMapped(true)) << "the picture did not come back with the panel";

    window_->Detach(first);
    EXPECT_FALSE(WaitMapped(false));
    window_->Present(Picture(board), first);
    EXPECT_FALSE(WaitMapped(false)) << "a detached source showed a picture";

    const uint64_t second = window_->Attach();
    window_->Present(Picture(board), first);
    EXPECT_FALSE(WaitMapped(false)) << "the older source's picture showed";
    window_->Detach(first); // not the current source: changes nothing
    window_->Present(Picture(board), second);
    EXPECT_TRUE(WaitMapped(true));
    EXPECT_EQ(ScreenShowing(target, board), board);
}

// Layout changes on this thread race pictures from another; whatever interleaving, the window
// ends showing the last picture in the last layout.
TEST_F(X11VideoWindowTest, PicturesFromAnotherThreadEndInTheLastLayout) {
    const QImage board = Checkerboard(32, 24);
    const uint64_t ticket = window_->Attach();
    std::thread decoder([&] {
        for (int i = 0; i < 200; ++i)
            window_->Present(Picture(board), ticket);
    });
    for (int i = 0; i < 200; ++i)
        window_->SetLayout(QRect(i % 50, i % 30, 32 + i % 40, 24 + i % 30), QRect(0, 0, 200, 150),
                           true);
    window_->SetLayout(QRect(20, 10, 32, 24), QRect(0, 0, 200, 150), true);
    decoder.join();
    EXPECT_TRUE(WaitMapped(true));
    EXPECT_EQ(ScreenShowing(QRect(20, 10, 32, 24), board), board);
    EXPECT_EQ(ScreenShowing(QRect(52, 34, 1, 1), ParentPixel()), ParentPixel());
}
