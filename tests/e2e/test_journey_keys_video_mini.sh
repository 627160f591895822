#!/usr/bin/env bash
# The shortcut keys of the video and mini windows, checked as in test_journey_keys.sh: the
# video window (kept behind the main and playlist windows, so that they can be read) answers
# Enter (zoom), X B Z C V, Right and Left, R E, keypad + and -, O P, S, M (hiding itself) and Esc,
# and runs nothing for Delete, L, K and D. The mini window answers O (the playlist shows during
# mini mode), X B Z, M, S, R E, keypad + and -, Right and Left (seen once the main window is
# back), runs nothing for Delete, L, K and D, and Enter leaves mini mode.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_helpers.sh"

e2e_start_x
xset r off # one key-down per press: held keys must not repeat
mkdir -p "$E2E_TMP/tracks"
PATHS=()
for i in 1 2 3 4 5 6; do
    track="$E2E_TMP/tracks/Track $i.mp3"
    ln -s "$YARVIK_MEDIA_DIR/long.mp3" "$track"
    PATHS+=("$track")
done
j_write_playlist "$E2E_TMP/six.ypl" "${PATHS[@]}"
cd "$E2E_TMP"
e2e_start_player "$E2E_TMP/six.ypl"
j_park_pointer

# Checks that the keys, pressed in the window, change nothing on the screen for a second.
keys_do_nothing() {
    local win=$1 step=$2 before
    shift 2
    j_focus "$win"
    before=$(j_screen_sig)
    xdotool key --delay 80 "$@"
    sleep 1
    [ "$(j_screen_sig)" = "$before" ] || e2e_fail "$step" "the keys $* changed the screen"
}
# Holds the keypad key down in the window: the readout turns red and shows another value;
# released, it turns white.
volume_key() {
    local win=$1 key=$2 step=$3 before
    before=$(j_sig "$MAIN_WIN" $J_VOLUME)
    j_focus "$win"
    xdotool keydown "$key"
    e2e_wait_for 2 j_red $J_VOLUME || { xdotool keyup "$key"; e2e_fail "$step" "$key: the readout is not red while held"; }
    xdotool keyup "$key"
    e2e_wait_for 2 j_white $J_VOLUME || e2e_fail "$step" "$key: the readout is not white after the release"
    j_sig_differs "$MAIN_WIN" "$before" $J_VOLUME || e2e_fail "$step" "$key: the readout shows the same value"
}
# Toggle key: the label turns red, and white again at the second press.
toggle_key() {
    local win=$1 key=$2 step=$3
    shift 3
    j_key "$win" "$key"
    e2e_wait_for 2 j_red "$@" || e2e_fail "$step" "$key did not turn its label red"
    j_key "$win" "$key"
    e2e_wait_for 2 j_white "$@" || e2e_fail "$step" "$key did not turn its label white again"
}
# Seek keys: Right twice moves the thumb on, Left back (five seconds of 25 are 11 pixels).
seek_keys() {
    local win=$1 step=$2 t
    t=$(j_thumb_top)
    j_key "$win" Right
    e2e_wait_for 2 j_thumb_at_least $((t + 8)) || e2e_fail "$step" "Right: the thumb went from $t to $(j_thumb_top)"
    t=$(j_thumb_top)
    j_key "$win" Right
    e2e_wait_for 2 j_thumb_at_least $((t + 8)) || e2e_fail "$step" "Right: the thumb went from $t to $(j_thumb_top)"
    t=$(j_thumb_top)
    j_key "$win" Left
    e2e_wait_for 2 j_thumb_at_most $((t - 6)) || e2e_fail "$step" "Left: the thumb went from $t to $(j_thumb_top)"
}
# Transport keys: X plays the current row, B and Z move the yellow mark, C pauses and resumes,
# V stops. Rows are those of the playlist window; $2 is the row that X plays.
transport_keys() {
    local win=$1 row=$2 step=$3
    j_key "$win" x
    e2e_wait_for 3 j_title_shown || e2e_fail "$step" "X: no title"
    e2e_wait_for 3 j_row_yellow "$row" || e2e_fail "$step" "X: row $row is not yellow"
    j_key "$win" b
    e2e_wait_for 3 j_row_yellow $((row + 1)) || e2e_fail "$step" "B: row $((row + 1)) is not yellow"
    [ "$row" -gt 0 ] && { e2e_wait_for 2 j_row_plain "$row" || e2e_fail "$step" "B: row $row is still yellow"; }
    j_key "$win" z
    e2e_wait_for 3 j_row_yellow "$row" || e2e_fail "$step" "Z: row $row is not yellow"
    e2e_wait_for 2 j_row_plain $((row + 1)) || e2e_fail "$step" "Z: row $((row + 1)) is still yellow"
    e2e_wait_for 3 j_clock_shown || e2e_fail "$step" "no clock after Z"
    j_clock_moves || e2e_fail "$step" "the clock does not move while playing"
    j_key "$win" c
    sleep 0.6
    j_clock_still || e2e_fail "$step" "C: the clock goes on"
    j_key "$win" c
    j_clock_moves || e2e_fail "$step" "C again: the clock does not go on"
}

# ---------------------------------------------------------------- video window
j_key "$MAIN_WIN" o
PL_WIN=$(j_wait_shown Playlist) || e2e_fail setup "O did not show the playlist window"
j_key "$MAIN_WIN" m
VID_WIN=$(j_wait_shown Video) || e2e_fail setup "M did not show the video window"
read -r SW SH <<<"$(xdotool getdisplaygeometry)"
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
# compared here.
PANEL=$(j_sig "$PL_WIN" $J_PANEL)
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
