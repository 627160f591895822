#!/usr/bin/env bash
# The window journeys under the window manager YARVIK_E2E_WM (openbox, xfwm4, kwin_x11, mutter):
# the start, the About window shown, closed from its frame (Alt+F4), shown again, minimized by
# the window manager and brought back by its label, the video window and the playlist hidden and
# shown, the video window minimized from its menu and brought back, the main window dragged, two
# round trips through mini mode, and Close. At every step no window of the player is on the
# taskbar (each managed one carries SKIP_TASKBAR), and each window stands where it does without a
# window manager: the framed About window's frame at 634, 45.
# With YARVIK_E2E_SHOTS_EVERY_STEP set, every step that passes leaves a screenshot too.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_helpers.sh"
source "$(dirname "$0")/wm_helpers.sh"

WM=${YARVIK_E2E_WM:?YARVIK_E2E_WM must name the window manager}
E2E_TEST="$E2E_TEST@$WM"

e2e_start_x
wm_start "$WM"
playlist="$E2E_TMP/clip.ypl"
j_write_playlist "$playlist" "$YARVIK_MEDIA_DIR/clip.avi"
e2e_start_player "$playlist"
read -r SW SH <<<"$(e2e_screen_size)"

placed() { [ "$(e2e_geometry "$1")" = "$2" ]; }
frame_at() { [ "$(wm_frame_place "$1")" = "$2" ]; }
# Raises the main window (another may cover it) and clicks its label at x, y.
main_click() {
    e2e_wait_for 3 j_mapped "$MAIN_WIN" || e2e_fail click "the main window is not showing"
    main_to_front
    e2e_click "$MAIN_WIN" "$1" "$2"
}
# Brings the main window to the front as a pager does (a raise of the client window alone is the
# window manager's to grant), and waits for it to have the focus.
main_to_front() {
    xdotool windowactivate "$MAIN_WIN" 2>/dev/null || true
    j_focus "$MAIN_WIN"
}

# --- Start: the main window, managed, off the taskbar, at 217, 153.
wm_check_taskbar start Form1
e2e_wait_for 3 placed "$MAIN_WIN" "217 153 640 480" ||
    e2e_fail start "the main window is at $(e2e_geometry "$MAIN_WIN")"
wm_step start "start: the main window at 217,153, off the taskbar"

# --- About: shown with its frame at 634, 45; closed from the frame; shown again in place.
main_click 305 88
ABOUT_WIN=$(j_wait_shown About) || e2e_fail about "the About window did not show"
wm_check_taskbar about Form1 About
e2e_wait_for 3 frame_at "$ABOUT_WIN" "634 45" ||
    e2e_fail about "the About window's frame is at $(wm_frame_place "$ABOUT_WIN")"
j_key "$ABOUT_WIN" alt+F4
e2e_wait_for 5 j_unmapped "$ABOUT_WIN" || e2e_fail about "Alt+F4 did not close the About window"
wm_check_taskbar about-closed Form1
main_click 305 88
e2e_wait_for 5 j_mapped "$ABOUT_WIN" || e2e_fail about "the About label did not show it again"
wm_check_taskbar about-again Form1 About
e2e_wait_for 3 frame_at "$ABOUT_WIN" "634 45" ||
    e2e_fail about "shown again, the About window's frame is at $(wm_frame_place "$ABOUT_WIN")"
wm_step about "About at 634,45, closed by its frame and shown again, off the taskbar"

# --- About minimized by the window manager (as its frame's minimize button does where the
# window manager gives one): the label brings it back. A window manager that follows the window's
# functions and has no minimize for it may keep it showing instead.
xdotool windowminimize "$ABOUT_WIN"
iconic() { [ "$(wm_state "$ABOUT_WIN")" = Iconic ]; }
if e2e_wait_for 2 iconic; then
    main_click 305 88
    normal() { [ "$(wm_state "$ABOUT_WIN")" = Normal ] && j_mapped "$ABOUT_WIN"; }
    e2e_wait_for 5 normal || e2e_fail about-iconic "the About label left it $(wm_state "$ABOUT_WIN")"
    on_top() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$ABOUT_WIN" ]; }
    e2e_wait_for 3 on_top || e2e_fail about-iconic "the About window came back without the focus"
    wm_check_taskbar about-restored Form1 About
    e2e_wait_for 3 frame_at "$ABOUT_WIN" "634 45" ||
        e2e_fail about-iconic "restored, the About window's frame is at $(wm_frame_place "$ABOUT_WIN")"
    wm_step about-restored "About minimized by the window manager comes back, in front, at its label"
else
    wm_step about-kept "$WM keeps the About window showing when asked to minimize it"
fi

# --- Video: M, M, M: shown, hidden, shown again at 180, 106.
j_key "$MAIN_WIN" m
VID_WIN=$(j_wait_shown Video) || e2e_fail video "M did not show the video window"
wm_check_taskbar video Form1 About Video
j_key "$VID_WIN" m
e2e_wait_for 3 j_unmapped "$VID_WIN" || e2e_fail video "M did not hide the video window"
wm_check_taskbar video-hidden Form1 About
j_key "$MAIN_WIN" m
e2e_wait_for 3 j_mapped "$VID_WIN" || e2e_fail video "M did not show the video window again"
wm_check_taskbar video-again Form1 About Video
e2e_wait_for 3 placed "$VID_WIN" "180 106 640 480" ||
    e2e_fail video "the video window is at $(e2e_geometry "$VID_WIN")"
wm_step video "the video window shown, hidden and shown at 180,106, off the taskbar"

# --- The video window minimized from its menu comes back in front at the main menu's
# "Show clip", and at M, M (hidden, then shown again) too. A window manager that lets no window
# without a taskbar entry be minimized keeps it showing instead.
vid_iconic() { [ "$(wm_state "$VID_WIN")" = Iconic ]; }
vid_restored() {
    [ "$(wm_state "$VID_WIN")" = Normal ] && j_mapped "$VID_WIN" && placed "$VID_WIN" "180 106 640 480"
}
j_menu "$VID_WIN" 320 240 4 # "Minimize"
if e2e_wait_for 3 vid_iconic; then
    main_to_front
    j_menu "$MAIN_WIN" 260 160 9 # "Show clip"
    e2e_wait_for 5 vid_restored || e2e_fail video-minimized "Show clip left it $(wm_state "$VID_WIN")"
    j_menu "$VID_WIN" 320 240 4
    e2e_wait_for 3 vid_iconic || e2e_fail video-minimized "Minimize again left it $(wm_state "$VID_WIN")"
    j_key "$MAIN_WIN" m
    e2e_wait_for 3 j_unmapped "$VID_WIN" || e2e_fail video-minimized "M did not hide the minimized window"
    j_key "$MAIN_WIN" m
    e2e_wait_for 5 vid_restored || e2e_fail video-minimized "M, M left it $(wm_state "$VID_WIN")"
    wm_check_taskbar video-restored Form1 About Video
    wm_step video-restored "the minimized video window comes back in front at Show clip and at M, M"
else
    vid_restored || e2e_fail video-minimized "the video window is $(wm_state "$VID_WIN") at $(e2e_geometry "$VID_WIN")"
    wm_step video-kept "$WM keeps the video window showing when asked to minimize it"
fi

# --- Playlist: O, P, O: shown, hidden, shown again at 0, 0.
j_key "$MAIN_WIN" o
PL_WIN=$(j_wait_shown Playlist) || e2e_fail playlist "O did not show the playlist window"
wm_check_taskbar playlist Form1 About Video Playlist
j_key "$MAIN_WIN" p
e2e_wait_for 3 j_unmapped "$PL_WIN" || e2e_fail playlist "P did not hide the playlist window"
wm_check_taskbar playlist-hidden Form1 About Video
j_key "$MAIN_WIN" o
e2e_wait_for 3 j_mapped "$PL_WIN" || e2e_fail playlist "O did not show the playlist window again"
wm_check_taskbar playlist-again Form1 About Video Playlist
e2e_wait_for 3 placed "$PL_WIN" "0 0 300 710" ||
    e2e_fail playlist "the playlist window is at $(e2e_geometry "$PL_WIN")"
wm_step playlist "the playlist window shown, hidden and shown at 0,0, off the taskbar"

# --- Drag: the main window follows its skin by 40, 25 and keeps its place on the screen.
main_to_front
e2e_drag "$MAIN_WIN" 260 160 40 25
e2e_wait_for 3 placed "$MAIN_WIN" "257 178 640 480" ||
    e2e_fail drag "dragged by 40,25 the main window is at $(e2e_geometry "$MAIN_WIN")"
wm_step drag "the main window dragged by its skin to 257,178"

# --- Mini mode, twice: only the mini window at the corner, then all four back in place.
ALL=(Form1 About Video Playlist)
for trip in 1 2; do
    main_click 305 79 # "Minimize"
    MINI_WIN=$(j_wait_shown Form5) || e2e_fail "mini$trip" "the mini window did not show"
    wm_check_taskbar "mini$trip" Form5
    e2e_wait_for 3 placed "$MINI_WIN" "$((SW - 181)) $((SH - 96)) 121 36" ||
        e2e_fail "mini$trip" "the mini window is at $(e2e_geometry "$MINI_WIN")"
    j_key "$MINI_WIN" Return
    wm_check_taskbar "back$trip" "${ALL[@]}"
    e2e_wait_for 3 placed "$MAIN_WIN" "257 178 640 480" ||
        e2e_fail "back$trip" "the main window came back at $(e2e_geometry "$MAIN_WIN")"
    e2e_wait_for 3 placed "$VID_WIN" "180 106 640 480" ||
        e2e_fail "back$trip" "the video window came back at $(e2e_geometry "$VID_WIN")"
    e2e_wait_for 3 placed "$PL_WIN" "0 0 300 710" ||
        e2e_fail "back$trip" "the playlist came back at $(e2e_geometry "$PL_WIN")"
    e2e_wait_for 3 frame_at "$ABOUT_WIN" "634 45" ||
        e2e_fail "back$trip" "the About frame came back at $(wm_frame_place "$ABOUT_WIN")"
    wm_step "mini-trip$trip" "mini mode round trip $trip: the mini window at the corner, all four back, off the taskbar"
done

# --- Close ends the player.
e2e_close_player close
wm_step close "Close ends the player under $WM"
