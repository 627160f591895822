#!/usr/bin/env bash
# xdg-open outside a known desktop (a bare window manager session): it reads the player's
# desktop entry itself, taking the first word of its Exec line as the program to run, and so
# must be able to start the player on a playlist after one start of the player.
source "$(dirname "$0")/lib.sh"

e2e_start_x
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID KDE_FULL_SESSION
export YARVIK_PLAYLIST_DIR="$E2E_TMP/playlist-home"
mkdir -p "$YARVIK_PLAYLIST_DIR"
EXE=$(readlink -f "$YARVIK_EXE")
LIST="$E2E_TMP/party.ypl"
printf '%s\r\n' "$YARVIK_MEDIA_DIR/short1.wav" >"$LIST"

e2e_start_player
FIRST_PID=$PLAYER_PID
registered() { [ "$(xdg-mime query filetype "$LIST" 2>/dev/null)" = application/x-yarvikmp-playlist ]; }
e2e_wait_for 10 registered || e2e_fail registration "xdg-mime does not know the playlist type"

# Started in the background: in this mode xdg-open waits for the program that it runs.
e2e_spawn "$E2E_TMP/xdg-open.log" xdg-open "$LIST"
XDG_OPEN_PID=${E2E_PIDS[-1]}
printf '%s\0%s\0' "$EXE" "$LIST" >"$E2E_TMP/cmdline"
launched() {
    local pid
    for pid in $(pgrep -x yarvikmp); do
        # Read through a pipe: cmp would take the size of 0 that /proc reports at its word.
        [ "$pid" != "$FIRST_PID" ] && cat "/proc/$pid/cmdline" 2>/dev/null | cmp -s - "$E2E_TMP/cmdline" && {
            E2E_PIDS+=("$pid")
            return 0
        }
    done
    return 1
}
failed_early() { ! kill -0 "$XDG_OPEN_PID" 2>/dev/null && ! launched; }
started_or_failed() { launched || failed_early; }
e2e_wait_for 10 started_or_failed && launched ||
    e2e_fail launch "no player process with the argument $LIST; xdg-open said: $(cat "$E2E_TMP/xdg-open.log"); the entry reads: $(grep '^Exec=' "$XDG_DATA_HOME/applications/yarvikmp.desktop")"
e2e_pass "xdg-open without a known desktop starts the player on the playlist"
