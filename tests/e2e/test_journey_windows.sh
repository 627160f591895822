#!/usr/bin/env bash
# A user's journey through the About, video and mini windows. The About label shows the About
# window at 634, 45, and a second click still gives one window. M shows the red video window,
# the playing clip draws its picture there, a double-click fills the screen, the menu's Normal
# and Maximize switch it, ZoomClicks stays odd after Normal (so the next double-click restores
# again), Enter zooms, Esc hides it and "Show clip" brings it back. With the main, playlist,
# video and About windows showing, Minimize leaves only the mini window mapped at the corner;
# Enter in it, and later its "Maximize", bring all four back.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_helpers.sh"

e2e_start_x
playlist="$E2E_TMP/clip.ypl"
j_write_playlist "$playlist" "$YARVIK_MEDIA_DIR/clip.avi"
e2e_start_player "$playlist"
read -r SW SH <<<"$(e2e_screen_size)"

# --- About: shown at 634, 45; shown again, still one window there.
e2e_click "$MAIN_WIN" 305 88
ABOUT_WIN=$(j_wait_shown About) || e2e_fail about "the About window did not show"
about_placed() { [ "$(e2e_geometry "$ABOUT_WIN" | cut -d' ' -f1,2)" = "634 45" ]; }
e2e_wait_for 3 about_placed || e2e_fail about "the About window is at $(e2e_geometry "$ABOUT_WIN")"
xdotool windowraise "$MAIN_WIN"
sleep 0.2
e2e_click "$MAIN_WIN" 305 88
sleep 0.5
[ "$(j_shown_count About)" = 1 ] || e2e_fail about "$(j_shown_count About) About windows show"
about_placed || e2e_fail about "the second showing moved the About window"
e2e_pass "About at 634,45; a second click keeps one About window"

# --- Video: M shows the red panel at 180, 106; the clip (looping under Repeat) draws into it.
j_key "$MAIN_WIN" r m
VID_WIN=$(j_wait_shown Video) || e2e_fail video "M did not show the video window"
[ "$(e2e_geometry "$VID_WIN")" = "180 106 640 480" ] ||
    e2e_fail video "the video window is at $(e2e_geometry "$VID_WIN")"
all_red() { [ "$(j_count "$VID_WIN" 100 100 20 20 "$J_RED")" -ge 9000 ]; }
e2e_wait_for 3 all_red || e2e_fail video "the panel is not red before anything plays"
PICTURE='g >= 150 || b >= 150' # the test bars' greens, blues and whites; not red, not black
picture() { [ "$(j_count "$VID_WIN" 300 200 170 140 "$PICTURE")" -ge 2000 ]; }
picture && e2e_fail video "a picture shows before anything plays"
j_key "$MAIN_WIN" x
e2e_wait_for 5 picture || e2e_fail video "the playing clip shows no picture in the panel"
e2e_pass "M shows the video window; the playing clip draws its picture"

normal() { [ "$(e2e_geometry "$VID_WIN")" = "180 106 640 480" ]; }
maximized() { [ "$(e2e_geometry "$VID_WIN")" = "0 0 $SW $SH" ]; }
double_click() {
    e2e_click "$VID_WIN" 320 240
    xdotool click 1
}
# --- Zoom by double-click (ZoomClicks 1), then the menu's Normal and Maximize.
double_click
e2e_wait_for 3 maximized || e2e_fail zoom "double-click: the window is at $(e2e_geometry "$VID_WIN")"
j_menu "$VID_WIN" 320 240 2 # "Normal"
e2e_wait_for 3 normal || e2e_fail menu "Normal: the window is at $(e2e_geometry "$VID_WIN")"
j_menu "$VID_WIN" 320 240 1 # "Maximize"
e2e_wait_for 3 maximized || e2e_fail menu "Maximize: the window is at $(e2e_geometry "$VID_WIN")"
j_menu "$VID_WIN" 320 240 2
e2e_wait_for 3 normal || e2e_fail menu "Normal again: the window is at $(e2e_geometry "$VID_WIN")"
# ZoomClicks is still 1: the next double-click (2) restores, so the window stays normal; the one
# after (3) maximizes; Enter (4) restores.
double_click
sleep 1
normal || e2e_fail zoom "the double-click after Normal changed the window: $(e2e_geometry "$VID_WIN")"
double_click
e2e_wait_for 3 maximized || e2e_fail zoom "the third double-click did not maximize"
e2e_wait_for 3 picture || e2e_fail zoom "the maximized panel shows no picture"
j_key "$VID_WIN" Return
e2e_wait_for 3 normal || e2e_fail zoom "Enter did not restore: $(e2e_geometry "$VID_WIN")"
e2e_pass "double-click, menu Normal and Maximize, Enter: the zoom follows ZoomClicks"

# --- Esc hides the video window; "Show clip" brings it back at its place.
j_key "$VID_WIN" Escape
e2e_wait_for 3 j_unmapped "$VID_WIN" || e2e_fail esc "Esc did not hide the video window"
xdotool windowraise "$MAIN_WIN"
e2e_click "$MAIN_WIN" 250 131 # "Show clip"
e2e_wait_for 3 j_mapped "$VID_WIN" || e2e_fail esc "Show clip did not bring the video window back"
normal || e2e_fail esc "the video window came back at $(e2e_geometry "$VID_WIN")"
e2e_pass "Esc hides the video window, Show clip shows it again"

# --- Mini mode with all four windows showing, left by Enter and then by "Maximize".
j_key "$MAIN_WIN" o
PL_WIN=$(j_wait_shown Playlist) || e2e_fail mini "O did not show the playlist window"
ALL="About Form1 Playlist Video"
[ "$(j_mapped_names)" = "$ALL" ] || e2e_fail mini "before mini mode: $(j_mapped_names)"
only_mini() { [ "$(j_mapped_names)" = "Form5" ]; }
all_back() { [ "$(j_mapped_names)" = "$ALL" ]; }
mini_at_corner() {
    [ "$(e2e_geometry "$MINI_WIN")" = "$((SW - 181)) $((SH - 96)) 121 36" ]
}
enter_mini() {
    xdotool windowraise "$MAIN_WIN"
    sleep 0.2
    e2e_click "$MAIN_WIN" 305 79 # "Minimize"
    MINI_WIN=$(j_wait_shown Form5) || e2e_fail mini "the mini window did not show"
    e2e_wait_for 3 only_mini || e2e_fail mini "in mini mode these windows show: $(j_mapped_names)"
    e2e_wait_for 3 mini_at_corner || e2e_fail mini "the mini window is at $(e2e_geometry "$MINI_WIN")"
}
enter_mini
j_key "$MINI_WIN" Return
e2e_wait_for 3 all_back || e2e_fail mini "after Enter in the mini window: $(j_mapped_names)"
normal || e2e_fail mini "the video window came back at $(e2e_geometry "$VID_WIN")"
about_placed || e2e_fail mini "the About window came back at $(e2e_geometry "$ABOUT_WIN")"
[ "$(e2e_geometry "$PL_WIN")" = "0 0 300 710" ] || e2e_fail mini "the playlist window moved"
e2e_pass "Minimize leaves only the mini window; Enter brings all four back in place"
enter_mini
e2e_click "$MINI_WIN" 30 7 # "Maximize"
e2e_wait_for 3 all_back || e2e_fail mini "after Maximize in the mini window: $(j_mapped_names)"
e2e_wait_for 5 picture || e2e_fail mini "the video window shows no picture after mini mode"
e2e_pass "the mini window's Maximize brings all four back, the clip still playing"
