#include "platform/forms/X11VideoWindow.h"

#include <QtGlobal>
#include <cstdlib>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace {

constexpr uint8_t kDepth = 24;

// Whether window, of the given depth and visual, holds pixels as the pictures are laid out: a
// 32-bit word per pixel, blue in the lowest byte, in the server's least significant byte first.
bool TakesPicturePixels(xcb_connection_t* c, uint8_t depth, xcb_visualid_t visual) {
    if (Q_BYTE_ORDER != Q_LITTLE_ENDIAN || depth != kDepth)
        return false;
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    bool wordPixels = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth)
            wordPixels = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
    if (!wordPixels)
        return false;
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual)
                    return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                           v.data->red_mask == 0xFF0000 && v.data->green_mask == 0xFF00 &&
                           v.data->blue_mask == 0xFF;
    return false;
}

} // namespace

// A segment of shared memory that the server has attached, and the put from it that the server
// has not yet told done.
struct ShmSegment {
    xcb_shm_seg_t id = 0;
    uint8_t* memory = nullptr;
    size_t capacity = 0;
    bool putting = false;
    unsigned int putSequence = 0;
};

// The connection that draws, the window on it, and the two segments that pictures are put
// from in turn, so that the next picture is drawn while the server still copies the last;
// and a second connection that only listens for the window's exposures, so that the events
// the drawing waits for never wake the UI thread.
struct X11VideoWindow::Connection {
    xcb_connection_t* c = nullptr;
    xcb_connection_t* events = nullptr;
    xcb_window_t window = 0;
    xcb_gcontext_t gc = 0;
    ShmSegment segments[2];
    int next = 0;
    // The code of the event that tells that a put from a segment is done.
    uint8_t completion = 0;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        if (events)
            xcb_disconnect(events);
        if (!c)
            return;
        for (ShmSegment& segment : segments)
            Release(segment);
        if (gc)
            xcb_free_gc(c, gc);
        if (window)
            xcb_destroy_window(c, window);
        xcb_disconnect(c);
    }

    // Makes segment at least bytes large, attached by the server; false when none can be had.
    // The segment must not be in a put.
    bool Reserve(ShmSegment& segment, size_t bytes) {
        if (bytes <= segment.capacity)
            return true;
        Release(segment);
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0)
            return false;
        void* address = shmat(id, nullptr, 0);
        if (address == reinterpret_cast<void*>(-1)) {
            shmctl(id, IPC_RMID, nullptr);
            return false;
        }
        const xcb_shm_seg_t seg = xcb_generate_id(c);
        xcb_generic_error_t* error = xcb_request_check(c, xcb_shm_attach_checked(c, seg, id, 1));
        // Marked for removal now, the segment goes once the server and this process let go.
        shmctl(id, IPC_RMID, nullptr);
        if (error) {
            std::free(error);
            shmdt(address);
            return false;
        }
        segment.id = seg;
        segment.memory = static_cast<uint8_t*>(address);
        segment.capacity = bytes;
        return true;
    }

    void Release(ShmSegment& segment) {
        if (!segment.memory)
            return;
        xcb_shm_detach(c, segment.id);
        shmdt(segment.memory);
        segment = {};
    }

    // Takes an event or error of the drawing connection: a put's completion, or the error
    // that ended a put (which then sends no completion).
    void Take(const xcb_generic_event_t* event) {
        const uint8_t type = event->response_type & 0x7F;
        for (ShmSegment& segment : segments) {
            if (!segment.putting)
                continue;
            if (type == completion &&
                reinterpret_cast<const xcb_shm_completion_event_t*>(event)->shmseg == segment.id)
                segment.putting = false;
            else if (type == 0 &&
                     reinterpret_cast<const xcb_generic_error_t*>(event)->full_sequence ==
                         segment.putSequence)
                segment.putting = false;
        }
    }

    // Waits until the server is done with segment's put; false once the connection is broken.
    bool Finish(const ShmSegment& segment) {
        while (segment.putting) {
            xcb_generic_event_t* event = xcb_wait_for_event(c);
            if (!event)
                return false;
            Take(event);
            std::free(event);
        }
        return true;
    }
};

std::shared_ptr<X11VideoWindow> X11VideoWindow::Create(const char* displayName, uint32_t parent) {
    auto x = std::make_unique<Connection>();
    x->c = xcb_connect(displayName, nullptr);
    if (xcb_connection_has_error(x->c))
        return nullptr;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(x->c, &xcb_shm_id);
    if (!shm || !shm->present)
        return nullptr;
    x->completion = uint8_t(shm->first_event + XCB_SHM_COMPLETION);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(x->c, xcb_get_geometry(x->c, parent), nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(x->c, xcb_get_window_attributes(x->c, parent), nullptr);
    const bool fits =
        geometry && attributes && TakesPicturePixels(x->c, geometry->depth, attributes->visual);
    std::free(geometry);
    std::free(attributes);
    if (!fits)
        return nullptr;
    // No background: the server leaves an exposed part as it was until the picture is put
    // again, rather than filling it first.
    x->window = xcb_generate_id(x->c);
    const uint32_t values[] = {XCB_BACK_PIXMAP_NONE};
    xcb_generic_error_t* error = xcb_request_check(
        x->c, xcb_create_window_checked(x->c, XCB_COPY_FROM_PARENT, x->window, parent, 0, 0, 1, 1,
                                        0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                                        XCB_CW_BACK_PIXMAP, values));
    if (error) {
        std::free(error);
        x->window = 0;
        return nullptr;
    }
    x->gc = xcb_generate_id(x->c);
    const uint32_t noExposures = 0;
    xcb_create_gc(x->c, x->gc, x->window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // A first small segment shows that this server shares memory with this process.
    if (!x->Reserve(x->segments[0], 4096))
        return nullptr;
    xcb_flush(x->c);
    x->events = xcb_connect(displayName, nullptr);
    if (xcb_connection_has_error(x->events))
        return nullptr;
    const uint32_t exposures = XCB_EVENT_MASK_EXPOSURE;
    xcb_change_window_attributes(x->events, x->window, XCB_CW_EVENT_MASK, &exposures);
    xcb_flush(x->events);
    return std::shared_ptr<X11VideoWindow>(new X11VideoWindow(std::move(x)));
}

X11VideoWindow::X11VideoWindow(std::unique_ptr<Connection> connection)
    : x_(std::move(connection)) {}

X11VideoWindow::~X11VideoWindow() = default;

uint64_t X11VideoWindow::Attach() {
    uint64_t ticket = 0;
    {
        std::lock_guard lock(stateMutex_);
        ticket = ++lastTicket_;
        state_.ticket = ticket;
        state_.picture = {};
    }
    Service();
    return ticket;
}

void X11VideoWindow::Detach(uint64_t ticket) {
    {
        std::lock_guard lock(stateMutex_);
        if (state_.ticket != ticket)
            return;
        state_.ticket = 0;
        state_.picture = {};
    }
    Service();
}

void X11VideoWindow::Present(const VideoPicture& picture, uint64_t ticket) {
    {
        std::lock_guard lock(stateMutex_);
        if (ticket == 0 || state_.ticket != ticket)
            return;
        state_.picture = picture;
    }
    Service();
}

void X11VideoWindow::SetLayout(const QRect& target, const QRect& panel, bool shown) {
    {
        std::lock_guard lock(stateMutex_);
        state_.target = target;
        state_.panel = panel;
        state_.shown = shown;
    }
    Service();
}

int X11VideoWindow::EventDescriptor() const {
    return xcb_get_file_descriptor(x_->events);
}

bool X11VideoWindow::HandleEvents() {
    bool exposed = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(x_->events)) {
        exposed = exposed || (event->response_type & 0x7F) == XCB_EXPOSE;
        std::free(event);
    }
    if (exposed)
        Service();
    return !xcb_connection_has_error(x_->events);
}

// A thread that finds the lock taken leaves pending_ set; the holder checks it again after
// letting go, so the newest state is always drawn by someone.
void X11VideoWindow::Service() {
    pending_ = true;
    while (pending_) {
        std::unique_lock draw(drawMutex_, std::try_to_lock);
        if (!draw.owns_lock())
            return;
        pending_ = false;
        if (xcb_connection_has_error(x_->c))
            return;
        State state;
        {
            std::lock_guard lock(stateMutex_);
            state = state_;
        }
        Draw(state);
        // The puts' completions, and errors of requests that were not checked; nothing else
        // comes on this connection.
        while (xcb_generic_event_t* event = xcb_poll_for_event(x_->c)) {
            x_->Take(event);
            std::free(event);
        }
    }
}

void X11VideoWindow::Draw(const State& state) {
    xcb_connection_t* c = x_->c;
    const bool show = state.shown && state.ticket != 0 && !state.picture.IsNull();
    const QRect geometry = show ? state.target & state.panel : QRect();
    if (geometry.isEmpty()) {
        if (mapped_) {
            xcb_unmap_window(c, x_->window);
            xcb_flush(c);
            mapped_ = false;
        }
        return;
    }
    if (geometry != geometry_) {
        const uint32_t values[] = {uint32_t(geometry.x()), uint32_t(geometry.y()),
                                   uint32_t(geometry.width()), uint32_t(geometry.height())};
        xcb_configure_window(c, x_->window,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             values);
        geometry_ = geometry;
    }
    if (!mapped_) {
        xcb_map_window(c, x_->window);
        mapped_ = true;
    }
    const int stride = geometry.width() * 4;
    // The server reads a segment while it handles the put from it: the one drawn now is the
    // one put the time before last, whose completion has mostly come long since.
    ShmSegment& segment = x_->segments[x_->next];
    if (!x_->Finish(segment) || !x_->Reserve(segment, size_t(stride) * size_t(geometry.height()))) {
        xcb_unmap_window(c, x_->window);
        xcb_flush(c);
        mapped_ = false;
        return;
    }
    DrawPicture(state.picture, state.target.size(), geometry.translated(-state.target.topLeft()),
                segment.memory, stride, scratch_);
    const xcb_void_cookie_t put = xcb_shm_put_image(
        c, x_->window, x_->gc, uint16_t(geometry.width()), uint16_t(geometry.height()), 0, 0,
        uint16_t(geometry.width()), uint16_t(geometry.height()), 0, 0, kDepth,
        XCB_IMAGE_FORMAT_Z_PIXMAP, 1, segment.id, 0);
    segment.putting = true;
    segment.putSequence = put.sequence;
    x_->next = 1 - x_->next;
    xcb_flush(c);
}
