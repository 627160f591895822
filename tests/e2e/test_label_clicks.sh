#!/usr/bin/env bash
# Real clicks on the main window's labels where their boxes matter: the bottom row of a label
# runs it, and in the rows where two transport labels overlap the later one runs. Each click
# lands on the lowest device row of its window row, so that with the player scaled (CTest runs
# this at 1.5 and 2 too) the device pixels next to the label below answer for the row. The effects
# are read from the screen: the playlist and About windows appearing, the playing row's yellow
# in the names list, the position clock standing still, the Open tracks dialog.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_helpers.sh"

e2e_start_x
export YARVIK_PLAYLIST_DIR="$E2E_TMP/autoplaylist"
mkdir -p "$YARVIK_PLAYLIST_DIR"
j_write_playlist "$E2E_TMP/three.ypl" "$YARVIK_MEDIA_DIR/long.mp3" "$YARVIK_MEDIA_DIR/long.mp3" \
    "$YARVIK_MEDIA_DIR/long.mp3"
e2e_start_player "$E2E_TMP/three.ypl"

# Clicks the main window at client x, y with the main window on top: at the device pixel under
# the middle of window column x and on the lowest device row of window row y.
click_main() {
    local geo
    xdotool windowraise "$MAIN_WIN"
    sleep 0.2
    read -r -a geo <<<"$(e2e_device_geometry "$MAIN_WIN")"
    e2e_device_pointer_to $((geo[0] + $(e2e_dev_at "$1"))) $((geo[1] + $(e2e_dev $(($2 + 1))) - 1))
    sleep 0.05
    xdotool click 1
    sleep 0.3
}

# "Open PL" (240,104, 10 rows high): its bottom row 113 shows the playlist window.
click_main 250 113
PL_WIN=$(j_wait_shown Playlist) || e2e_fail open-pl "a click on Open PL's bottom row showed no playlist"
e2e_pass "Open PL's bottom row shows the playlist window"
# The playlist window at 0,0 leaves the transport column and the clocks uncovered.

# Row 185: Play over Pause. Row 0 plays, its name turns yellow.
click_main 370 185
e2e_wait_for 3 j_row_yellow 0 || e2e_fail play "a click at 370,185 did not play row 0"
j_clock_moves || e2e_fail play "the clock does not run after Play"
e2e_pass "row 185 runs Play"

# Row 201: Next over Prev. Row 1 plays.
click_main 380 201
e2e_wait_for 3 j_row_yellow 1 || e2e_fail next "a click at 380,201 did not move to row 1"
e2e_pass "row 201 runs Next"

# Rows 193 at 380 and 370: Pause over Prev (and Pause's own bottom row left of Prev). Pause,
# then resume: the clock stands still in between, and row 1 stays the playing row.
click_main 380 193
j_clock_still || e2e_fail pause "the clock runs on after a click at 380,193"
j_row_yellow 1 || e2e_fail pause "a click at 380,193 left row 1"
click_main 370 193
j_clock_moves || e2e_fail pause "a click at 370,193 did not resume"
j_row_yellow 1 || e2e_fail pause "a click at 370,193 left row 1"
e2e_pass "row 193 runs Pause, at 380 and at 370"

# Row 209: Stop over Next. Playback stops and row 1 stays (Next would move on to row 2).
click_main 380 209
j_clock_still || e2e_fail stop "the clock runs on after a click at 380,209"
j_row_yellow 1 || e2e_fail stop "a click at 380,209 left row 1"
e2e_pass "row 209 runs Stop"

# Row 217: Open over Stop; row 225: Open's bottom row. Both open the Open tracks dialog.
for row in 217 225; do
    click_main 380 "$row"
    j_dialog_opens_and_escapes "Open tracks" || e2e_fail open "a click at 380,$row opened no Open tracks dialog"
done
e2e_pass "rows 217 and 225 run Open"

# "Minimize" (292,74) above "About" (296,84): Minimize's bottom row 83 enters mini mode and
# shows no About window; Enter in the mini window brings the main window back.
click_main 305 83
MINI_WIN=$(j_wait_shown Form5) || e2e_fail minimize "a click at 305,83 did not enter mini mode"
j_not_shown About || e2e_fail minimize "a click at 305,83 showed the About window"
e2e_keys "$MINI_WIN" Return
j_wait_shown Form1 >/dev/null || e2e_fail minimize "Enter in the mini window did not bring Form1 back"
e2e_pass "Minimize's bottom row enters mini mode"

# "About" (296,84): its bottom row 93 shows the About window.
click_main 305 93
j_wait_shown About >/dev/null || e2e_fail about "a click at 305,93 showed no About window"
e2e_pass "About's bottom row shows the About window"

e2e_close_player close
e2e_pass "label clicks"
