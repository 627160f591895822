#!/usr/bin/env bash
# The shortcut keys of the main and playlist windows, each pressed with its window focused and
# checked by what it shows: the playing row's yellow mark (X, B, Z), the position clock stopping
# and going on (C, V), the position thumb jumping five seconds (Right, Left), the Repeat and
# Random labels (R, E), the playlist and video windows (O, P, M), the volume readout (keypad +
# and -, red while held), the dialogs (S, K, L, closed by Escape or answered), and the playlist
# keys Delete and D. Keys that have no command in a window leave the screen as it was.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_helpers.sh"
source "$(dirname "$0")/journey_keys_common.sh"

# ---------------------------------------------------------------- main window
keys_do_nothing "$MAIN_WIN" main-none Return Escape Delete l k d plus minus
e2e_pass "main: Enter, Esc, Delete, L, K, D, + and - run nothing"
j_key "$MAIN_WIN" o
PL_WIN=$(j_wait_shown Playlist) || e2e_fail main-o "O did not show the playlist window"
e2e_wait_for 3 j_names_drawn || e2e_fail main-o "the playlist shows no names"
j_key "$MAIN_WIN" p
e2e_wait_for 3 j_unmapped "$PL_WIN" || e2e_fail main-p "P did not hide the playlist window"
j_key "$MAIN_WIN" o
e2e_wait_for 3 j_mapped "$PL_WIN" || e2e_fail main-o "O did not show the playlist window again"
e2e_pass "main: O and P show and hide the playlist window"

transport_keys "$MAIN_WIN" 0 main-transport
seek_keys "$MAIN_WIN" main-seek
j_key "$MAIN_WIN" v
sleep 0.6
j_clock_still || e2e_fail main-v "V: the clock goes on"
e2e_pass "main: X, B, Z, C, Right, Left, V"

toggle_key "$MAIN_WIN" r main-r $J_REPEAT
toggle_key "$MAIN_WIN" e main-e $J_RANDOM
e2e_pass "main: R and E toggle Repeat and Random"
VOLUME=$(j_sig "$MAIN_WIN" $J_VOLUME)
volume_key "$MAIN_WIN" KP_Add main-volume
volume_key "$MAIN_WIN" KP_Subtract main-volume
j_sig_equals "$MAIN_WIN" "$VOLUME" $J_VOLUME || e2e_fail main-volume "+ then - does not give 50 % back"
e2e_pass "main: keypad + and - step the volume, red while held"

j_key "$MAIN_WIN" m
VID_WIN=$(j_wait_shown Video) || e2e_fail main-m "M did not show the video window"
j_key "$MAIN_WIN" m
e2e_wait_for 3 j_unmapped "$VID_WIN" || e2e_fail main-m "M did not hide the video window"
j_key "$MAIN_WIN" s
j_dialog_opens_and_escapes "Open tracks" || e2e_fail main-s "S: no Open tracks dialog, or it stayed"
e2e_pass "main: M toggles the video window, S opens Open tracks"

# ---------------------------------------------------------------- playlist window
xdotool windowraise "$PL_WIN"
j_park_pointer
keys_do_nothing "$PL_WIN" playlist-none KP_Add KP_Subtract Escape
e2e_pass "playlist: keypad + and - and Esc run nothing"
# The current row is 0 (Z above); X plays it.
transport_keys "$PL_WIN" 0 playlist-transport
t=$(j_thumb_top)
j_key "$PL_WIN" Right Right
sleep 1.2
[ "$(j_thumb_top)" -le $((t + 5)) ] || e2e_fail playlist-arrows "Right seeks in the playlist window"
j_key "$PL_WIN" v
sleep 0.6
j_clock_still || e2e_fail playlist-v "V: the clock goes on"
e2e_pass "playlist: X, B, Z, C, V; the arrows do not seek"
toggle_key "$PL_WIN" r playlist-r $J_REPEAT
toggle_key "$PL_WIN" e playlist-e $J_RANDOM
j_key "$PL_WIN" m
VID_WIN=$(j_wait_shown Video) || e2e_fail playlist-m "M did not show the video window"
# O raises the playlist window over the video window, which covers the names' right part.
covered() { [ "$(j_count "$PL_WIN" 20 20 200 480 "$J_RED")" -ge 300 ]; }
e2e_wait_for 3 covered || e2e_fail playlist-o "the video window does not cover the playlist"
j_key "$PL_WIN" o
uncovered() { [ "$(j_count "$PL_WIN" 20 20 200 480 "$J_RED")" = 0 ]; }
e2e_wait_for 3 uncovered || e2e_fail playlist-o "O did not bring the playlist window to the front"
j_key "$PL_WIN" m
e2e_wait_for 3 j_unmapped "$VID_WIN" || e2e_fail playlist-m "M did not hide the video window"
e2e_pass "playlist: R, E, M and O"

j_key "$PL_WIN" s
j_dialog_opens_and_escapes "Open tracks" || e2e_fail playlist-s "S: no Open tracks dialog, or it stayed"
j_key "$PL_WIN" k
j_answer_dialog "Save playlist" "$E2E_TMP/keys"
j_check_file playlist-k "$E2E_TMP/keys.ypl" "${PATHS[@]}"
printf '%s\r\n' "$YARVIK_MEDIA_DIR/tone.wav" >"$E2E_TMP/one.ypl"
j_key "$PL_WIN" l
j_answer_dialog "Load playlist" "$E2E_TMP/one.ypl"
PATHS+=("$YARVIK_MEDIA_DIR/tone.wav")
# L selects row 0; Delete deletes it.
j_key "$PL_WIN" Delete
PATHS=("${PATHS[@]:1}")
j_key "$PL_WIN" k
j_answer_dialog "Save playlist" "$E2E_TMP/keys2"
j_check_file playlist-l "$E2E_TMP/keys2.ypl" "${PATHS[@]}"
e2e_pass "playlist: S, K, L and Delete"
j_key "$PL_WIN" d
e2e_wait_for 3 j_names_empty || e2e_fail playlist-d "D left rows"
j_key "$PL_WIN" p
e2e_wait_for 3 j_unmapped "$PL_WIN" || e2e_fail playlist-p "P did not hide the playlist window"
e2e_pass "playlist: D clears, P hides the window itself"
