#!/usr/bin/env bash
# One playlist line of 200 MB, its name part as long, between two real tracks: the player
# starts on it, the playlist window shows it among the others and answers clicks at once (a
# name selected, a track played, its title scrolling), Close ends the player in a few seconds,
# and the saved PlayList.ypl holds the line's bytes unchanged. The file is made here.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_helpers.sh"

e2e_start_x
export YARVIK_PLAYLIST_DIR="$E2E_TMP/autoplaylist"
mkdir -p "$YARVIK_PLAYLIST_DIR"
saved="$YARVIK_PLAYLIST_DIR/PlayList.ypl"
{
    printf '%s\r\n' "$YARVIK_MEDIA_DIR/long.mp3"
    printf '/nowhere/'
    head -c 200000000 /dev/zero | tr '\0' 'n'
    printf '.mp3\r\n%s\r\n' "$YARVIK_MEDIA_DIR/tone.wav"
} >"$saved"
cp "$saved" "$E2E_TMP/original.ypl"

e2e_start_player
j_key "$MAIN_WIN" o
PL_WIN=$(j_wait_shown Playlist) || e2e_fail playlist "the playlist window did not show"
e2e_wait_for 5 j_names_drawn || e2e_fail playlist "the names list shows no text"

# Both visible lists end on the panel's edge: three rows, the second of them the long one.
selected() { [ "$(j_count "$PL_WIN" 113 10 112 $((404 + $1 * 10)) 'b >= 150 && r <= 120')" -ge 200 ]; }
e2e_click "$PL_WIN" 150 $((404 + 15))
e2e_wait_for 1 selected 1 || e2e_fail click "a click on the long name was not answered within 1 s"
e2e_click "$PL_WIN" 150 $((404 + 25))
e2e_wait_for 1 selected 2 || e2e_fail click "a click on the row below it was not answered within 1 s"
e2e_pass "the names list answers clicks with the 200 MB name shown"

# Play row 0 with a double-click: the title scrolls at every tick while the long row is drawn.
e2e_click "$PL_WIN" 150 $((404 + 5))
xdotool click 1
e2e_wait_for 3 j_row_yellow 0 || e2e_fail play "the double-clicked row did not turn yellow"
e2e_wait_for 3 j_title_shown || e2e_fail play "no scrolling title"
e2e_pass "a track plays and its title scrolls"

start=$(date +%s%N)
e2e_close_player close
e2e_log "Close took $((($(date +%s%N) - start) / 1000000)) ms"
cmp -s "$saved" "$E2E_TMP/original.ypl" || e2e_fail save "PlayList.ypl does not hold the lines as read"
e2e_pass "Close ends the player and saves the 200 MB line byte for byte"
