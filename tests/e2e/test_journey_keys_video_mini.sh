#!/usr/bin/env bash
# The shortcut keys of the video and mini windows, checked as in test_journey_keys.sh: the
# video window (kept behind the main and playlist windows, so that they can be read) answers
# Enter (zoom), X B Z C V, Right and Left, R E, keypad + and -, O P, S, M (hiding itself) and Esc,
# and runs nothing for Delete, L, K and D. The mini window answers O (the playlist shows during
# mini mode), X B Z, M, S, R E, keypad + and -, Right and Left (seen once the main window is
# back), runs nothing for Delete, L, K and D, and Enter leaves mini mode.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_helpers.sh"
source "$(dirname "$0")/journey_keys_common.sh"

# ---------------------------------------------------------------- video window
j_key "$MAIN_WIN" o
PL_WIN=$(j_wait_shown Playlist) || e2e_fail setup "O did not show the playlist window"
j_key "$MAIN_WIN" m
VID_WIN=$(j_wait_shown Video) || e2e_fail setup "M did not show the video window"
read -r SW SH <<<"$(e2e_screen_size)"
maximized() { [ "$(e2e_geometry "$VID_WIN")" = "0 0 $SW $SH" ]; }
normal() { [ "$(e2e_geometry "$VID_WIN")" = "180 106 640 480" ]; }
j_key "$VID_WIN" Return
e2e_wait_for 3 maximized || e2e_fail video-enter "Enter did not maximize the video window"
j_key "$VID_WIN" Return
e2e_wait_for 3 normal || e2e_fail video-enter "Enter did not restore the video window"
raise_others() {
    xdotool windowraise "$MAIN_WIN"
    xdotool windowraise "$PL_WIN"
    j_park_pointer
    sleep 0.3
}
raise_others
keys_do_nothing "$VID_WIN" video-none Delete l k d
e2e_pass "video: Enter zooms and restores; Delete, L, K, D run nothing"
transport_keys "$VID_WIN" 0 video-transport
seek_keys "$VID_WIN" video-seek
# Row 0 waits paused for the mini window's X, which expects it still current: left playing,
# its 25 s can run out on a slow machine before then, and the tick moves on to row 1.
j_key "$VID_WIN" c
sleep 0.6
j_clock_still || e2e_fail video-c "C: the clock goes on"
toggle_key "$VID_WIN" r video-r $J_REPEAT
toggle_key "$VID_WIN" e video-e $J_RANDOM
volume_key "$VID_WIN" KP_Add video-volume
volume_key "$VID_WIN" KP_Subtract video-volume
e2e_pass "video: X, B, Z, C, Right, Left, R, E, keypad + and -"
j_key "$VID_WIN" p
e2e_wait_for 3 j_unmapped "$PL_WIN" || e2e_fail video-p "P did not hide the playlist window"
j_key "$VID_WIN" o
e2e_wait_for 3 j_mapped "$PL_WIN" || e2e_fail video-o "O did not show the playlist window"
j_key "$VID_WIN" s
j_dialog_opens_and_escapes "Open tracks" || e2e_fail video-s "S: no Open tracks dialog, or it stayed"
j_key "$VID_WIN" m
e2e_wait_for 3 j_unmapped "$VID_WIN" || e2e_fail video-m "M did not hide the video window itself"
j_key "$MAIN_WIN" m
e2e_wait_for 3 j_mapped "$VID_WIN" || e2e_fail video-m "M did not show the video window"
j_key "$VID_WIN" Escape
e2e_wait_for 3 j_unmapped "$VID_WIN" || e2e_fail video-esc "Esc did not hide the video window"
e2e_pass "video: O, P, S, M and Esc"

# ---------------------------------------------------------------- mini window
j_key "$MAIN_WIN" p
e2e_wait_for 3 j_unmapped "$PL_WIN" || e2e_fail mini "P did not hide the playlist window"
VOLUME=$(j_sig "$MAIN_WIN" $J_VOLUME)
enter_mini() {
    xdotool windowraise "$MAIN_WIN"
    sleep 0.2
    e2e_click "$MAIN_WIN" 305 79 # "Minimize"
    MINI_WIN=$(j_wait_shown Form5) || e2e_fail mini "the mini window did not show"
    e2e_wait_for 3 j_unmapped "$MAIN_WIN" || e2e_fail mini "the main window stays mapped"
}
leave_mini() {
    j_key "$MINI_WIN" Return
    e2e_wait_for 3 j_mapped "$MAIN_WIN" || e2e_fail mini "Enter did not bring the main window back"
    e2e_wait_for 3 j_unmapped "$MINI_WIN" || e2e_fail mini "the mini window stays after Enter"
}
enter_mini
j_key "$MINI_WIN" o
e2e_wait_for 3 j_mapped "$PL_WIN" || e2e_fail mini-o "O did not show the playlist window in mini mode"
xdotool windowraise "$PL_WIN"
j_park_pointer
# A track plays and the mini title scrolls, so only the playlist and the set of windows are
# compared here, with the keyboard focus already in the mini window (the names list draws a
# focus frame only while it has the focus).
j_focus "$MINI_WIN"
# The raise and the focus change redraw the playlist's panel (its focus frame goes), which a
# slow player may still be doing: the panel is read once it shows the same for half a second.
panel_settled() {
    PANEL=$(j_sig "$PL_WIN" $J_PANEL)
    sleep 0.5
    [ "$(j_sig "$PL_WIN" $J_PANEL)" = "$PANEL" ]
}
e2e_wait_for 5 panel_settled || e2e_fail mini-none "the playlist's panel still changes before any key"
WINDOWS=$(j_mapped_names)
j_key "$MINI_WIN" Delete l k d
sleep 1
j_sig_equals "$PL_WIN" "$PANEL" $J_PANEL || e2e_fail mini-none "Delete, L, K or D changed the playlist"
[ "$(j_mapped_names)" = "$WINDOWS" ] || e2e_fail mini-none "Delete, L, K or D showed: $(j_mapped_names)"
transport_keys_rows_only() {
    j_key "$MINI_WIN" x
    e2e_wait_for 3 j_row_yellow 0 || e2e_fail mini-x "X: row 0 is not yellow"
    j_key "$MINI_WIN" b
    e2e_wait_for 3 j_row_yellow 1 || e2e_fail mini-b "B: row 1 is not yellow"
    j_key "$MINI_WIN" z
    e2e_wait_for 3 j_row_yellow 0 || e2e_fail mini-z "Z: row 0 is not yellow"
    e2e_wait_for 2 j_row_plain 1 || e2e_fail mini-z "Z: row 1 is still yellow"
}
transport_keys_rows_only
j_key "$MINI_WIN" m
VID_SHOWN=$(j_wait_shown Video) || e2e_fail mini-m "M did not show the video window in mini mode"
j_key "$MINI_WIN" m
e2e_wait_for 3 j_unmapped "$VID_WIN" || e2e_fail mini-m "M did not hide the video window"
j_key "$MINI_WIN" s
j_dialog_opens_and_escapes "Open tracks" || e2e_fail mini-s "S: no Open tracks dialog, or it stayed"
e2e_pass "mini: O, X, B, Z, M, S; Delete, L, K, D run nothing"
# R, E and keypad + in mini mode show on the main window once it is back.
j_key "$MINI_WIN" r e KP_Add
leave_mini
e2e_wait_for 2 j_red $J_REPEAT || e2e_fail mini-r "R in mini mode did not turn Repeat on"
e2e_wait_for 2 j_red $J_RANDOM || e2e_fail mini-e "E in mini mode did not turn Random on"
j_sig_differs "$MAIN_WIN" "$VOLUME" $J_VOLUME || e2e_fail mini-volume "keypad + in mini mode changed nothing"
j_white $J_VOLUME || e2e_fail mini-volume "the readout stays red after the release in the mini window"
t=$(j_thumb_top)
enter_mini
j_key "$MINI_WIN" Right Right KP_Subtract
leave_mini
e2e_wait_for 2 j_thumb_at_least $((t + 16)) || e2e_fail mini-right "Right Right: the thumb went from $t to $(j_thumb_top)"
j_sig_equals "$MAIN_WIN" "$VOLUME" $J_VOLUME || e2e_fail mini-volume "keypad - in mini mode did not give 50 % back"
t=$(j_thumb_top)
enter_mini
j_key "$MINI_WIN" Left Left
leave_mini
e2e_wait_for 2 j_thumb_at_most $((t - 12)) || e2e_fail mini-left "Left Left: the thumb went from $t to $(j_thumb_top)"
e2e_pass "mini: R, E, keypad + and -, Right, Left; Enter leaves mini mode"
