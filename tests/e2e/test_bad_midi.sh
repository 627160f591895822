#!/usr/bin/env bash
# MIDI files that lie about their structure, started from the command line as a file manager
# starts them: one whose tracks are random bytes (the MIDI parser loops on it for ever), one
# that claims 65535 tracks and a track of 0xFFFFFFFF bytes (the parser reads outside the file
# on it). Each time the "Error" box appears (the start-up load runs as the main window is about
# to show), the main window shows once it is answered and answers a click within 1 s, and Close
# saves the one row and ends the player.
source "$(dirname "$0")/lib.sh"

e2e_start_x
export YARVIK_PLAYLIST_DIR="$E2E_TMP/playlist-home"
mkdir -p "$YARVIK_PLAYLIST_DIR"
BAD="$E2E_TMP/bad"
bash "$(dirname "$0")/../../scripts/make-bad-media" "$BAD" "$YARVIK_MEDIA_DIR" >/dev/null

now_ms() { echo $(($(date +%s%N) / 1000000)); }
repeat_red() { [ "$(e2e_count_pixels "$MAIN_WIN" 31 10 288 102 'r >= 200 && g <= 80 && b <= 80')" -ge 5 ]; }

for name in mid-random-after-hdr.mid mid-65535-tracks.mid; do
    "$YARVIK_EXE" "$BAD/$name" >"$E2E_TMP/player.log" 2>&1 &
    PLAYER_PID=$!
    E2E_PIDS+=("$PLAYER_PID")
    BOX=$(e2e_wait_window "^YarvikMP$") || e2e_fail "$name" "no message box appeared"
    xdotool windowfocus --sync "$BOX"
    xdotool key Return
    MAIN_WIN=$(e2e_wait_window "^Form1$") || e2e_fail "$name" "the main window did not appear"
    sleep 0.3

    # Repeat turns red at a click: the window answers.
    read -r -a geo <<<"$(e2e_geometry "$MAIN_WIN")"
    e2e_pointer_to $((geo[0] + 303)) $((geo[1] + 107))
    sleep 0.05
    clicked=$(now_ms)
    xdotool click 1
    answered=""
    for _ in $(seq 100); do
        looked=$(now_ms) # the window had answered by the time this look began
        if repeat_red; then
            answered=$looked
            break
        fi
        sleep 0.02
    done
    [ -n "$answered" ] || e2e_fail "$name" "the main window did not answer a click within 2 s"
    [ $((answered - clicked)) -le 1000 ] ||
        e2e_fail "$name" "the main window took $((answered - clicked)) ms to answer a click"
    e2e_pass "$name: window, Error box, a click answered in $((answered - clicked)) ms"

    e2e_close_player "$name-close"
    printf '%s\r\n' "$BAD/$name" | cmp - "$YARVIK_PLAYLIST_DIR/PlayList.ypl" ||
        e2e_fail "$name" "PlayList.ypl does not hold the one row"
done
