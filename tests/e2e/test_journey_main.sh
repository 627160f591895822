#!/usr/bin/env bash
# A user's first session, driven only through the windows: the player starts without a saved
# playlist, tracks are added through the real "Open tracks" dialog (by the S key and by the
# "Open" label), then played, paused, resumed, sought, stepped with Next and Prev, played
# through to the end with Repeat and Random, the volume set by its thumb and by the keypad,
# and the program closed with "Close": PlayList.ypl then holds the paths with CR LF, and the
# next start shows the same playlist and writes the same bytes again.
source "$(dirname "$0")/lib.sh"

LONG="$YARVIK_MEDIA_DIR/long.mp3" # 25 s
SHORT1="$YARVIK_MEDIA_DIR/short1.wav" # each short track lasts about 1.5 s
SHORT2="$YARVIK_MEDIA_DIR/short2.mp3"
SHORT3="$YARVIK_MEDIA_DIR/short3.wav"

e2e_start_x
xset r off # a held key gives one press, so the volume steps can be counted
export YARVIK_PLAYLIST_DIR="$E2E_TMP/playlist-home"
mkdir -p "$YARVIK_PLAYLIST_DIR"
SAVED="$YARVIK_PLAYLIST_DIR/PlayList.ypl"
e2e_start_player

WHITE='r >= 200 && g >= 200 && b >= 200'
RED='r >= 200 && g <= 80 && b <= 80'
YELLOW='r >= 200 && g >= 200 && b <= 90'
TEXT='r >= 200 && g >= 200'

position_clock() { e2e_area_sum "$MAIN_WIN" 36 13 300 188; }
length_clock() { e2e_area_sum "$MAIN_WIN" 36 13 339 188; }
readout() { e2e_area_sum "$MAIN_WIN" 25 13 368 136; }

# The top of a thumb whose left edge is at main-window column x, found as the first row at or
# below y whose pixel in the thumb's bright face (4 columns in) is near white.
thumb_top() {
    local x=$1 y=$2 row
    row=$(import -window root -crop "$(e2e_crop "$MAIN_WIN" 1 100 $((x + 4)) "$y")" +repage -depth 8 txt:- |
        sed -n 's/^0,\([0-9]*\): (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4/p' |
        awk '$2 >= 220 && $3 >= 220 && $4 >= 220 {print $1; found = 1; exit}
             END {if (!found) print -1}')
    [ "$row" -ge 0 ] && echo $(($(e2e_win "$row") + y)) || echo -1
}
position_top() { thumb_top 396 80; }
volume_top() { thumb_top 356 60; }

# Pixels of names row r of the playlist window (the names list starts at 112, 404).
row_pixels() { e2e_count_pixels "$PL_WIN" 113 10 112 $((404 + $1 * 10)) "$2"; }
row_yellow() { [ "$(row_pixels "$1" "$YELLOW")" -ge 5 ]; }
row_white() { [ "$(row_pixels "$1" "$YELLOW")" = 0 ] && [ "$(row_pixels "$1" "$WHITE")" -ge 5 ]; }

no_box() { e2e_only_windows "$1" Form1 Playlist; }
keys() { e2e_keys "$MAIN_WIN" "$@"; }

# Types the names into the "Open tracks" dialog that the last command opened and accepts them.
choose_files() {
    local step=$1 dialog=""
    shift
    dialog_shown() { dialog=$(xdotool search --all --onlyvisible --pid "$PLAYER_PID" --name '^Open tracks$' | head -n1); [ -n "$dialog" ]; }
    e2e_wait_for 5 dialog_shown || e2e_fail "$step" "the Open tracks dialog did not appear"
    xdotool windowfocus --sync "$dialog"
    local names="" name
    for name in "$@"; do names+="\"$name\" "; done
    xdotool type --delay 2 "$names"
    xdotool key Return
    dialog_gone() { ! xdotool search --all --onlyvisible --pid "$PLAYER_PID" --name '^Open tracks$' >/dev/null; }
    e2e_wait_for 5 dialog_gone || e2e_fail "$step" "the dialog stayed open after Enter"
}

# differs: the checksum that the command prints is not the one given. stays: it keeps being
# the one given for the seconds.
differs() { [ "$("${@:2}")" != "$1" ]; }
stays() {
    local s=$1 before=$2 i
    shift 2
    for i in $(seq "$(awk -v s="$s" 'BEGIN {print int(s * 5)}')"); do
        [ "$("$@")" = "$before" ] || return 1
        sleep 0.2
    done
}
# Waits up to the seconds for the position clock to stand still for 1.2 s (over two ticks)
# and prints its checksum then.
settled_clock() {
    local end=$((SECONDS + $1)) now
    while [ "$SECONDS" -lt "$end" ]; do
        now=$(position_clock)
        if stays 1.2 "$now" position_clock; then
            echo "$now"
            return 0
        fi
    done
    return 1
}

started=$SECONDS

# --- First start: no PlayList.ypl, an empty playlist, nothing playing.
[ ! -e "$SAVED" ] || e2e_fail first-start "PlayList.ypl exists before the first Close"
keys o
PL_WIN=$(e2e_wait_window "^Playlist$") || e2e_fail first-start "O did not show the playlist window"
sleep 0.3
[ "$(e2e_count_pixels "$PL_WIN" 113 60 112 404 "$TEXT")" = 0 ] ||
    e2e_fail first-start "the playlist window shows rows at the first start"
[ "$(e2e_count_pixels "$MAIN_WIN" 95 14 283 355 "$YELLOW")" = 0 ] || e2e_fail first-start "a title shows"
e2e_pass "first start: empty playlist, no title"

# --- Open tracks: the long track by the S key, then the three short ones together by the
# "Open" label. The playlist then reads long, short1, short2, short3; the current row is the
# first one added last (short1).
keys s
choose_files open-s "$LONG"
xdotool windowraise "$MAIN_WIN"
e2e_click "$MAIN_WIN" $((376 + 6)) $((216 + 4))
choose_files open-label "$SHORT1" "$SHORT2" "$SHORT3"
rows_shown() { for r in 0 1 2 3; do [ "$(row_pixels $r "$TEXT")" -ge 20 ] || return 1; done; }
e2e_wait_for 3 rows_shown || e2e_fail open "the playlist window does not show four rows"
[ "$(row_pixels 4 "$TEXT")" = 0 ] || e2e_fail open "a fifth row shows"
row_yellow 0 || e2e_fail open "row 0 (the playing row at start) is not yellow"
row_sums() { e2e_area_sum "$PL_WIN" 113 20 112 $((404 + 2 * 10)); } # rows 2 and 3, unselected
rows_first=$(row_sums)
no_box open
e2e_pass "four tracks added through the dialog"

# --- Prev with nothing playing loads row 0 (long.mp3) without playing it: the tick shows its
# title and clocks, which stand still.
keys z
title_shown() { [ "$(e2e_count_pixels "$MAIN_WIN" 95 14 283 355 "$YELLOW")" -ge 10 ]; }
e2e_wait_for 3 title_shown || e2e_fail prev-stopped "no title after Prev"
clock_lime() { [ "$(e2e_count_pixels "$MAIN_WIN" 70 13 300 188 'r <= 90 && g >= 200 && b <= 90')" -ge 10 ]; }
e2e_wait_for 2 clock_lime || e2e_fail prev-stopped "no clocks after Prev"
sleep 0.6
CLOCK_ZERO=$(position_clock)
LENGTH_LONG=$(length_clock)
stays 1 "$CLOCK_ZERO" position_clock || e2e_fail prev-stopped "the clock runs though nothing plays"
no_box prev-stopped
e2e_pass "Prev loads row 0 without playing it"

# --- Play, pause (the clock stands), resume (it runs again).
keys x
e2e_wait_for 3 differs "$CLOCK_ZERO" position_clock ||
    e2e_fail play "the position clock did not move after Play"
[ "$(length_clock)" = "$LENGTH_LONG" ] || e2e_fail play "the length clock changed"
no_box play
keys c
sleep 0.7 # one tick, so that the clock shows where the pause left it
paused_at=$(position_clock)
paused_top=$(position_top)
stays 2 "$paused_at" position_clock || e2e_fail pause "the clock moved while paused"
[ "$(position_top)" = "$paused_top" ] || e2e_fail pause "the position thumb moved while paused"
keys c
e2e_wait_for 3 differs "$paused_at" position_clock || e2e_fail resume "the clock did not move after the second C"
e2e_pass "pause stops the clock, the second C resumes"

# --- Seek: two presses of the right arrow jump 10 s on; at 56 thumb pixels for 25 s that moves
# the position thumb about 22 pixels at once.
before=$(position_top)
keys Right Right
jumped() { [ "$(position_top)" -ge $((before + 18)) ]; }
e2e_wait_for 2 jumped || e2e_fail seek "the position thumb went from $before to $(position_top), not 18 or more on"
e2e_pass "right arrow seeks (thumb $before -> $(position_top))"

# --- Next while playing plays row 1; the short tracks then follow by themselves and at the end
# of the last row, with Repeat and Random off, playback stops and stays there.
keys b
e2e_wait_for 2 row_yellow 1 || e2e_fail next "row 1 did not turn yellow after Next"
e2e_wait_for 2 differs "$LENGTH_LONG" length_clock || e2e_fail next "the length clock still shows long.mp3"
LENGTH_SHORT=$(length_clock)
e2e_wait_for 4 row_yellow 3 || e2e_fail run-through "playback did not reach row 3"
row_white 1 && row_white 2 || e2e_fail run-through "rows 1 and 2 stay yellow"
ended_at=$(settled_clock 5) || e2e_fail run-through "the clock did not stop after the last track"
[ "$ended_at" != "$CLOCK_ZERO" ] || e2e_fail run-through "the clock shows 0:00 at the end"
stays 1 "$ended_at" position_clock || e2e_fail run-through "the clock moved after the last track ended"
row_yellow 3 || e2e_fail run-through "row 3 is no longer the playing row"
no_box run-through
e2e_pass "Next plays row 1, the rest follows in order and stops at the end"

# --- Repeat (R): the label turns red and, since the last track stands at its end, the next
# tick wraps to row 0: long.mp3 plays from 0:00 again.
repeat_red() { [ "$(e2e_count_pixels "$MAIN_WIN" 31 10 288 102 "$RED")" -ge 5 ]; }
repeat_red && e2e_fail repeat "Repeat is red before R"
keys r
e2e_wait_for 2 repeat_red || e2e_fail repeat "R did not turn the Repeat label red"
wrapped() { [ "$(length_clock)" = "$LENGTH_LONG" ]; }
e2e_wait_for 2 wrapped || e2e_fail repeat "the length clock does not show long.mp3 after the wrap"
[ "$(position_top)" -le 92 ] || e2e_fail repeat "long.mp3 did not start from its beginning"
e2e_wait_for 2 row_white 3 || e2e_fail repeat "row 3 stays yellow after the wrap"
# With Repeat on, the short tracks run to the end of the list and wrap to row 0 once more; the
# yellow title changes to the next name on the way.
title_before=$(e2e_area_sum "$MAIN_WIN" 95 14 283 355)
keys b
e2e_wait_for 2 differs "$LENGTH_LONG" length_clock || e2e_fail repeat "Next did not leave long.mp3"
e2e_wait_for 5 row_yellow 3 || e2e_fail repeat "playback did not reach row 3"
e2e_wait_for 3 wrapped || e2e_fail repeat "the list did not wrap to long.mp3 a second time"
[ "$(e2e_area_sum "$MAIN_WIN" 95 14 283 355)" != "$title_before" ] || e2e_fail repeat "the title strip stands still"
no_box repeat
e2e_pass "Repeat turns red and wraps to row 0 at the end of the list"

# --- Random (E): with Repeat off again, the end of the last row no longer stops playback:
# a row drawn at random starts from 0:00.
keys r
repeat_white() { ! repeat_red; }
e2e_wait_for 2 repeat_white || e2e_fail random "the second R left Repeat red"
keys b
e2e_wait_for 4 row_yellow 3 || e2e_fail random "playback did not reach row 3"
ended_at=$(settled_clock 5) || e2e_fail random "playback did not stop at the end of row 3"
[ "$ended_at" != "$CLOCK_ZERO" ] || e2e_fail random "the clock shows 0:00 at the end"
random_red() { [ "$(e2e_count_pixels "$MAIN_WIN" 37 10 286 112 "$RED")" -ge 5 ]; }
random_red && e2e_fail random "Random is red before E"
keys e
e2e_wait_for 2 random_red || e2e_fail random "E did not turn the Random label red"
e2e_wait_for 2 differs "$ended_at" position_clock || e2e_fail random "nothing new started with Random on"
keys e
random_white() { ! random_red; }
e2e_wait_for 2 random_white || e2e_fail random "the second E left Random red"
no_box random
e2e_pass "Random turns red and plays on past the last row"

# --- Volume by its thumb: dragged far above its track it stops at top 70 and the readout
# shows 100, red while the button is held and white after the release.
[ "$(volume_top)" = 95 ] || e2e_fail volume "the volume thumb starts at $(volume_top), not 95"
readout_50=$(readout)
readout_colour() { [ "$(e2e_count_pixels "$MAIN_WIN" 25 13 368 136 "$1")" -ge 5 ]; }
readout_colour "$WHITE" || e2e_fail volume "the readout is not white at start"
read -r -a geo <<<"$(e2e_geometry "$MAIN_WIN")"
e2e_pointer_to $((geo[0] + 362)) $((geo[1] + 100))
xdotool mousedown 1
for dy in 10 20 30 40 50 60; do
    e2e_pointer_to $((geo[0] + 362)) $((geo[1] + 100 - dy))
    sleep 0.05
done
e2e_wait_for 2 readout_colour "$RED" || { xdotool mouseup 1; e2e_fail volume "the readout is not red during the drag"; }
at_top() { [ "$(volume_top)" = 70 ]; }
e2e_wait_for 2 at_top || { xdotool mouseup 1; e2e_fail volume "the thumb stands at $(volume_top), not 70"; }
xdotool mouseup 1
e2e_wait_for 2 readout_colour "$WHITE" || e2e_fail volume "the readout did not turn white after the release"
readout_100=$(readout)
[ "$readout_100" != "$readout_50" ] || e2e_fail volume "the readout still shows 50"
e2e_pass "the thumb dragged up stops at 70, the readout changes, red then white"

# --- Volume by the keypad: minus moves the thumb one pixel down, plus one up again (to 100);
# the readout is red while the key is held and white once it is released.
xdotool windowfocus --sync "$MAIN_WIN"
xdotool keydown KP_Subtract
e2e_wait_for 2 readout_colour "$RED" || { xdotool keyup KP_Subtract; e2e_fail keypad "not red while keypad minus is held"; }
xdotool keyup KP_Subtract
e2e_wait_for 2 readout_colour "$WHITE" || e2e_fail keypad "not white after keypad minus was released"
[ "$(volume_top)" = 71 ] || e2e_fail keypad "keypad minus put the thumb at $(volume_top), not 71"
[ "$(readout)" != "$readout_100" ] || e2e_fail keypad "the readout did not change with keypad minus"
xdotool keydown KP_Add
e2e_wait_for 2 readout_colour "$RED" || { xdotool keyup KP_Add; e2e_fail keypad "not red while keypad plus is held"; }
xdotool keyup KP_Add
e2e_wait_for 2 readout_colour "$WHITE" || e2e_fail keypad "not white after keypad plus was released"
[ "$(volume_top)" = 70 ] || e2e_fail keypad "keypad plus put the thumb at $(volume_top), not 70"
[ "$(readout)" = "$readout_100" ] || e2e_fail keypad "keypad plus did not bring back the readout of 100"
keys KP_Add # at the top already: stays at 70
[ "$(volume_top)" = 70 ] || e2e_fail keypad "keypad plus at the top moved the thumb to $(volume_top)"
e2e_pass "keypad minus and plus step the thumb a pixel, red while held"

# --- Close: the process ends with 0 and PlayList.ypl holds the four paths with CR LF.
e2e_close_player close
printf '%s\r\n' "$LONG" "$SHORT1" "$SHORT2" "$SHORT3" >"$E2E_TMP/expected.ypl"
cmp "$SAVED" "$E2E_TMP/expected.ypl" || e2e_fail close "PlayList.ypl: $(od -c "$SAVED" | head -n 5)"
cp "$SAVED" "$E2E_TMP/first.ypl"
e2e_pass "Close exits with 0 and writes the four paths with CR LF"

# --- The next start shows the same four rows, plays nothing, and its Close writes the same
# bytes.
e2e_start_player
keys o
PL_WIN=$(e2e_wait_window "^Playlist$") || e2e_fail second-start "O did not show the playlist window"
e2e_wait_for 3 rows_shown || e2e_fail second-start "the playlist window does not show four rows"
[ "$(row_pixels 4 "$TEXT")" = 0 ] || e2e_fail second-start "a fifth row shows"
[ "$(row_sums)" = "$rows_first" ] || e2e_fail second-start "rows 2 and 3 do not look as they did"
e2e_shot second-start-playlist
sleep 0.6
title_shown && e2e_fail second-start "a title shows, though nothing was played"
no_box second-start
e2e_close_player second-close
cmp "$SAVED" "$E2E_TMP/first.ypl" || e2e_fail second-close "PlayList.ypl differs after the second Close"
e2e_pass "the next start shows the same playlist and writes the same bytes ($((SECONDS - started)) s)"
