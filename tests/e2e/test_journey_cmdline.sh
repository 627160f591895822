#!/usr/bin/env bash
# Files handed over on the command line, as the desktop's open action passes them: a media file
# whose path holds blanks, a comma, double quotes and non-ASCII bytes plays at once; a playlist
# of such paths loads into the playlist window, its rows play, and Close writes the same bytes
# back to PlayList.ypl; the registration's own ",path" form plays the file after the comma.
source "$(dirname "$0")/lib.sh"

e2e_start_x
export YARVIK_PLAYLIST_DIR="$E2E_TMP/playlist-home"
mkdir -p "$YARVIK_PLAYLIST_DIR"
SAVED="$YARVIK_PLAYLIST_DIR/PlayList.ypl"

# The fixtures: copies of the 2-second demo tones under awkward names. One name carries the
# Latin-1 byte E9, which is no valid UTF-8: paths are bytes, not text.
DIR="$E2E_TMP/my music"
mkdir -p "$DIR/sub, folder"
SONG="$DIR/my song, \"live\" ü.wav"
LATIN=$(printf '%s/caf\xe9 "demo".wav' "$DIR")
BLANKS="$DIR/sub, folder/two  blanks, end.mp3"
PLAIN="$DIR/x.wav"
cp "$YARVIK_MEDIA_DIR/tone.wav" "$SONG"
cp "$YARVIK_MEDIA_DIR/tone.wav" "$LATIN"
cp "$YARVIK_MEDIA_DIR/tone.mp3" "$BLANKS"
cp "$YARVIK_MEDIA_DIR/tone.wav" "$PLAIN"
MIX="$DIR/mix list.ypl"
printf '%s\r\n' "$SONG" "$LATIN" "$BLANKS" "$YARVIK_MEDIA_DIR/short1.wav" >"$MIX"

YELLOW='r >= 200 && g >= 200 && b <= 90'
TEXT='r >= 200 && g >= 200'
title_shown() { [ "$(e2e_count_pixels "$MAIN_WIN" 95 14 283 355 "$YELLOW")" -ge 10 ]; }
clock_shown() { [ "$(e2e_count_pixels "$MAIN_WIN" 70 13 300 188 'r <= 90 && g >= 200 && b <= 90')" -ge 10 ]; }
row_pixels() { e2e_count_pixels "$PL_WIN" 113 10 112 $((404 + $1 * 10)) "$2"; }
row_yellow() { [ "$(row_pixels "$1" "$YELLOW")" -ge 5 ]; }
rows_shown() {
    local r
    for r in $(seq 0 $(($1 - 1))); do [ "$(row_pixels "$r" "$TEXT")" -ge 10 ] || return 1; done
    [ "$(row_pixels "$1" "$TEXT")" = 0 ]
}
# Shows the playlist window by the O key and checks that it holds the given number of rows.
show_rows() {
    local step=$1 count=$2
    e2e_keys "$MAIN_WIN" o
    PL_WIN=$(e2e_wait_window "^Playlist$") || e2e_fail "$step" "O did not show the playlist window"
    e2e_wait_for 3 rows_shown "$count" || e2e_fail "$step" "the playlist window does not show $count rows"
}
# Checks that PlayList.ypl holds exactly the lines given, each ending in CR LF.
saved_is() {
    local step=$1
    shift
    printf '%s\r\n' "$@" >"$E2E_TMP/expected.ypl"
    cmp "$SAVED" "$E2E_TMP/expected.ypl" || e2e_fail "$step" "PlayList.ypl: $(od -c "$SAVED" | head -n 8)"
}

started=$SECONDS

# --- A media file as the open action passes it: one argument, the full path. It plays at
# once: title and clocks appear without an "Error" box, and it is the playlist's one row.
e2e_start_player "$SONG"
e2e_wait_for 3 title_shown || e2e_fail media "no title appeared for the file from the command line"
e2e_wait_for 2 clock_shown || e2e_fail media "no clocks appeared"
e2e_only_windows media Form1
show_rows media 1
row_yellow 0 || e2e_fail media "the one row is not drawn as playing"
e2e_close_player media
saved_is media "$SONG"
e2e_pass "a media file with blanks, a comma, quotes and ü plays at once and is saved as it was"

# --- A playlist of such paths: its rows load and nothing plays; Play plays row 0 and the
# others follow by themselves, the Latin-1 name and the folder with a comma included, each
# without "Error" (a row that failed to open would end the run there); Close writes the
# file's bytes unchanged.
e2e_start_player "$MIX"
show_rows playlist 4
e2e_shot playlist-rows
sleep 0.6
title_shown && e2e_fail playlist "a title shows, though loading a playlist plays nothing"
e2e_keys "$MAIN_WIN" x
e2e_wait_for 3 title_shown || e2e_fail playlist "Play showed no title for row 0"
e2e_wait_for 2 clock_shown || e2e_fail playlist "no clocks for row 0"
for row in 1 2 3; do
    e2e_wait_for 4 row_yellow "$row" || e2e_fail playlist "playback did not reach row $row"
    e2e_only_windows playlist Form1 Playlist
done
e2e_close_player playlist
cmp "$SAVED" "$MIX" || e2e_fail playlist "PlayList.ypl differs from the playlist given: $(od -c "$SAVED" | head -n 8)"
e2e_pass "the playlist's awkward paths load, play and are written back byte for byte"

# --- The registration's command form: the program's path, a comma and the file. Only the text
# after the comma counts, so the argument ",<path>" plays that file.
e2e_start_player ",$PLAIN"
e2e_wait_for 3 title_shown || e2e_fail comma-form "no title for the argument \",$PLAIN\""
e2e_wait_for 2 clock_shown || e2e_fail comma-form "no clocks for the comma form"
e2e_only_windows comma-form Form1
e2e_close_player comma-form
saved_is comma-form "$PLAIN"
e2e_pass "the argument \",path\" plays the file after the comma ($((SECONDS - started)) s)"
