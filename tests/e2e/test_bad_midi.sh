#!/usr/bin/env bash
# MIDI files that lie about their structure, started from the command line as a file manager
# starts them: one whose tracks are random bytes (the MIDI parser loops on it for ever), one
# that claims 65535 tracks and a track of 0xFFFFFFFF bytes (the parser reads outside the file
# on it). Each time the "Error" box appears (the start-up load runs as the main window is about
# to show), the main window shows once it is answered and answers a click within 1 s, and Close
# saves the one row and ends the player.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/bad_media_helpers.sh"

bad_media_begin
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
    took=$(bad_media_click_ms "$name" repeat_red) || exit 1
    [ "$took" -le 1000 ] || e2e_fail "$name" "the main window took $took ms to answer a click"
    e2e_pass "$name: window, Error box, a click answered in $took ms"

    e2e_close_player "$name-close"
    printf '%s\r\n' "$BAD/$name" | cmp - "$YARVIK_PLAYLIST_DIR/PlayList.ypl" ||
        e2e_fail "$name" "PlayList.ypl does not hold the one row"
done
