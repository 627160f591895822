#!/usr/bin/env bash
# A user's journey through the playlist window with a playlist of 40 tracks, in two sessions.
# First: the thumb and the wheel scroll the lists (and scrolling back shows the same rows
# again), a name dragged from row 1 over rows 2 and 3 moves there, and Close writes that order
# to PlayList.ypl. Second, started on that file: Delete track by its label and by the Delete
# key, Save playlist by its label (NAME.ypl, also when NAME already ends ".ypl") and by the
# menu (NAME_Playlist.txt), Load playlist by its label and by the menu (the rows appended, the
# save key K showing the result), a double-click plays a name, Clear playlist by its label, the
# D key and the menu, and Close writes what is left. Every file is compared byte for byte.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_helpers.sh"

e2e_start_x
export YARVIK_PLAYLIST_DIR="$E2E_TMP/auto"
AUTO="$YARVIK_PLAYLIST_DIR/PlayList.ypl"
OUT="$E2E_TMP/out"
mkdir -p "$YARVIK_PLAYLIST_DIR" "$OUT" "$E2E_TMP/tracks"
cd "$E2E_TMP"

PATHS=()
for i in $(seq 1 40); do
    track="$E2E_TMP/tracks/Song $(printf %02d "$i").mp3"
    ln -s "$YARVIK_MEDIA_DIR/long.mp3" "$track"
    PATHS+=("$track")
done
j_write_playlist "$AUTO" "${PATHS[@]}"

# Removes row $1 from PATHS.
drop_row() { PATHS=("${PATHS[@]:0:$1}" "${PATHS[@]:$(($1 + 1))}"); }
# Waits for the player to end after Close.
player_ended() { ! kill -0 "$PLAYER_PID" 2>/dev/null; }
close_player() {
    xdotool windowraise "$MAIN_WIN"
    sleep 0.2
    e2e_click "$MAIN_WIN" 318 68 # "Close"
    e2e_wait_for 5 player_ended || e2e_fail close "the player did not end after Close"
}
open_playlist() {
    j_key "$MAIN_WIN" o
    PL_WIN=$(j_wait_shown Playlist) || e2e_fail playlist "the playlist window did not show"
    e2e_wait_for 5 j_names_drawn || e2e_fail playlist "the names list shows no text"
}
# Screen point of a playlist window point.
pl_point() {
    local g
    read -r -a g <<<"$(e2e_geometry "$PL_WIN")"
    echo $((g[0] + $1)) $((g[1] + $2))
}

# ---------------------------------------------------------------- session 1
e2e_start_player
open_playlist
[ "$(e2e_geometry "$PL_WIN")" = "0 0 300 710" ] ||
    e2e_fail playlist "the playlist window is at $(e2e_geometry "$PL_WIN"), not 0 0 300 710"
TOP=$(j_sig "$PL_WIN" $J_PANEL)

# --- The thumb dragged 80 pixels down shows other rows; dragged back up, the first rows again.
read -r tx ty <<<"$(pl_point 232 402)"
e2e_pointer_to "$tx" "$ty"
xdotool mousedown 1
for i in $(seq 1 8); do
    e2e_pointer_to "$tx" $((ty + i * 10))
    sleep 0.05
done
xdotool mouseup 1
e2e_wait_for 2 j_sig_differs "$PL_WIN" "$TOP" $J_PANEL || e2e_fail thumb "the rows did not move"
e2e_pointer_to "$tx" $((ty + 80))
xdotool mousedown 1
for i in $(seq 1 10); do
    e2e_pointer_to "$tx" $((ty + 80 - i * 10))
    sleep 0.05
done
xdotool mouseup 1
e2e_wait_for 2 j_sig_equals "$PL_WIN" "$TOP" $J_PANEL ||
    e2e_fail thumb "dragged back to its top, the thumb does not show the first rows again"
e2e_pass "the scroll thumb scrolls the lists down and back"

# --- Ten wheel notches down show other rows; ten up show the first rows again.
read -r wx wy <<<"$(pl_point 150 480)"
e2e_pointer_to "$wx" "$wy"
xdotool click --repeat 10 --delay 40 5
e2e_wait_for 2 j_sig_differs "$PL_WIN" "$TOP" $J_PANEL || e2e_fail wheel "the wheel did not scroll"
xdotool click --repeat 10 --delay 40 4
e2e_wait_for 2 j_sig_equals "$PL_WIN" "$TOP" $J_PANEL ||
    e2e_fail wheel "ten notches back up do not show the first rows again"
e2e_pass "the wheel scrolls the lists down and back"

# --- Reordering: press on row 1's name, move slowly over rows 2 and 3, release on row 3.
read -r nx ny <<<"$(pl_point 150 419)"
e2e_pointer_to "$nx" "$ny"
xdotool mousedown 1
sleep 0.1
for dy in 3 6 9 12 15 18; do
    e2e_pointer_to "$nx" $((ny + dy))
    sleep 0.08
done
xdotool mouseup 1
sleep 0.3
moved=${PATHS[1]}
PATHS=("${PATHS[0]}" "${PATHS[2]}" "${PATHS[3]}" "$moved" "${PATHS[@]:4}")
close_player
j_check_file reorder "$AUTO" "${PATHS[@]}"
e2e_pass "dragged from row 1 to row 3; Close wrote the new order to PlayList.ypl"

# ---------------------------------------------------------------- session 2
e2e_start_player
open_playlist
# The start-up load read the saved order: row 3 names the moved track, so after Save (label)
# of the untouched list the file equals PlayList.ypl.
e2e_click "$PL_WIN" 190 579 # "Save playlist"
j_answer_dialog "Save playlist" "$OUT/start"
j_check_file start-load "$OUT/start.ypl" "${PATHS[@]}"
e2e_pass "the start-up load read PlayList.ypl back; Save playlist (label) wrote NAME.ypl"

# --- Delete track: the label deletes the selected row 5, the Delete key the clicked row 7.
e2e_click "$PL_WIN" 150 459 # row 5
sleep 0.2
e2e_click "$PL_WIN" 100 580 # "Delete track"
drop_row 5
sleep 0.3
e2e_click "$PL_WIN" 150 479 # row 7
sleep 0.2
j_key "$PL_WIN" Delete
drop_row 7
sleep 0.3
e2e_click "$PL_WIN" 190 579
j_answer_dialog "Save playlist" "$OUT/deleted.ypl"
j_check_file delete "$OUT/deleted.ypl.ypl" "${PATHS[@]}"
e2e_pass "Delete track by label and key; a typed NAME.ypl is saved as NAME.ypl.ypl"

# --- Save playlist from the menu: NAME_Playlist.txt.
j_menu "$PL_WIN" 150 480 4 # "Save playlist"
j_answer_dialog "Save playlist" "$OUT/mix"
j_check_file menu-save "$OUT/mix_Playlist.txt" "${PATHS[@]}"
e2e_pass "Save playlist (menu) wrote NAME_Playlist.txt"

# --- Load playlist by the label and by the menu: the file's rows are appended each time. Its
# lines end in CR LF, LF, and nothing.
printf '%s\r\n%s\n%s' "$YARVIK_MEDIA_DIR/tone.wav" "$YARVIK_MEDIA_DIR/short1.wav" \
    "$YARVIK_MEDIA_DIR/short2.mp3" >"$E2E_TMP/three.ypl"
THREE=("$YARVIK_MEDIA_DIR/tone.wav" "$YARVIK_MEDIA_DIR/short1.wav" "$YARVIK_MEDIA_DIR/short2.mp3")
e2e_click "$PL_WIN" 190 589 # "Load playlist"
j_answer_dialog "Load playlist" "$E2E_TMP/three.ypl"
PATHS+=("${THREE[@]}")
j_menu "$PL_WIN" 150 480 5 # "Load playlist"
j_answer_dialog "Load playlist" "$E2E_TMP/three.ypl"
PATHS+=("${THREE[@]}")
j_key "$PL_WIN" k
j_answer_dialog "Save playlist" "$OUT/loaded"
j_check_file load "$OUT/loaded.ypl" "${PATHS[@]}"
e2e_pass "Load playlist by label and menu appended the rows (${#PATHS[@]} rows saved by K)"

# --- A double-click on a name plays it: its row turns yellow, the main window shows the
# title and the clock.
j_title_blank || e2e_fail play "a title shows before anything plays"
read -r px py <<<"$(pl_point 150 429)" # row 2
e2e_pointer_to "$px" "$py"
sleep 0.1
xdotool click --repeat 2 --delay 60 1
e2e_wait_for 3 j_row_yellow 2 || e2e_fail play "row 2 did not turn yellow"
e2e_wait_for 3 j_title_shown || e2e_fail play "the main window shows no title"
e2e_wait_for 3 j_clock_shown || e2e_fail play "the main window shows no clock"
j_not_shown YarvikMP || e2e_fail play "a message box opened instead of playing"
e2e_pass "a double-click on a name plays it"

# --- Clear playlist: the label, then (after a load) the D key, then (after a load) the menu.
# Each leaves an empty list; the label's also blanks the title and clock of the playing track.
e2e_click "$PL_WIN" 100 592 # "Clear playlist", below the rows where "Delete track" wins
e2e_wait_for 3 j_names_empty || e2e_fail clear "Clear playlist (label) left rows"
e2e_wait_for 3 j_title_blank || e2e_fail clear "the title still shows after Clear playlist"
j_clock_shown && e2e_fail clear "the clock still shows after Clear playlist"
e2e_click "$PL_WIN" 190 589
j_answer_dialog "Load playlist" "$E2E_TMP/three.ypl"
e2e_wait_for 3 j_names_drawn || e2e_fail clear "the loaded rows do not show"
j_key "$PL_WIN" d
e2e_wait_for 3 j_names_empty || e2e_fail clear "the D key left rows"
e2e_click "$PL_WIN" 190 589
j_answer_dialog "Load playlist" "$E2E_TMP/three.ypl"
e2e_wait_for 3 j_names_drawn || e2e_fail clear "the loaded rows do not show"
j_menu "$PL_WIN" 150 409 3 # "Clear playlist", on row 0 (the panel below the rows has no menu)
e2e_wait_for 3 j_names_empty || e2e_fail clear "Clear playlist (menu) left rows"
e2e_pass "Clear playlist by label, D key and menu"

# --- One more load, then Close writes exactly those rows, with CR LF after each.
e2e_click "$PL_WIN" 190 589
j_answer_dialog "Load playlist" "$E2E_TMP/three.ypl"
e2e_wait_for 3 j_names_drawn || e2e_fail final "the loaded rows do not show"
close_player
j_check_file final "$AUTO" "${THREE[@]}"
e2e_pass "Close wrote the loaded rows to PlayList.ypl"
