#!/usr/bin/env bash
# The desktop's side of the registration: after one start of the player, opening a playlist
# from the desktop (gio open, xdg-open in a GNOME session) or playing a file through the file
# manager's script starts another player with that file, which shows the playlist or plays the
# file; its Close saves it.
source "$(dirname "$0")/lib.sh"

e2e_start_x
export YARVIK_PLAYLIST_DIR="$E2E_TMP/playlist-home"
mkdir -p "$YARVIK_PLAYLIST_DIR"
SAVED="$YARVIK_PLAYLIST_DIR/PlayList.ypl"
EXE=$(readlink -f "$YARVIK_EXE")

mkdir -p "$E2E_TMP/lists"
PARTY="$E2E_TMP/lists/party mix.ypl"
printf '%s\r\n' "$YARVIK_MEDIA_DIR/short1.wav" "$YARVIK_MEDIA_DIR/long.mp3" >"$PARTY"
OTHER="$E2E_TMP/lists/other, list.ypl"
printf '%s\r\n' "$YARVIK_MEDIA_DIR/short2.mp3" >"$OTHER"
SONG="$E2E_TMP/lists/a song.wav"
cp "$YARVIK_MEDIA_DIR/tone.wav" "$SONG"

TEXT='r >= 200 && g >= 200'

started=$SECONDS
e2e_start_player
FIRST_PID=$PLAYER_PID
FIRST_WIN=$MAIN_WIN

# --- The registration of the first start: the playlist type is known to the desktop and the
# player is its default application.
registered() {
    [ "$(xdg-mime query default application/x-yarvikmp-playlist 2>/dev/null)" = yarvikmp.desktop ] &&
        gio info -a standard::content-type "$PARTY" 2>/dev/null |
        grep -q 'standard::content-type: application/x-yarvikmp-playlist$'
}
e2e_wait_for 10 registered ||
    e2e_fail registration "the desktop does not take $PARTY for a player playlist: $(gio info -a standard::content-type "$PARTY" 2>&1 | tail -n1)"
e2e_pass "one start registers the playlist type with the player as its default"

# Prints the id of the process whose command line is exactly the player and the one argument,
# waiting up to 10 s for it; the process is ended at exit.
launched_with() {
    local expected="$E2E_TMP/cmdline" pid i
    printf '%s\0%s\0' "$EXE" "$1" >"$expected"
    for i in $(seq 100); do
        for pid in $(pgrep -x yarvikmp); do
            # Read through a pipe: cmp would take the size of 0 that /proc reports at its word.
            [ "$pid" != "$FIRST_PID" ] && cat "/proc/$pid/cmdline" 2>/dev/null | cmp -s - "$expected" && {
                echo "$pid"
                return 0
            }
        done
        sleep 0.1
    done
    return 1
}
# Finds the main window of the player process given, shows its playlist window by the O key
# and checks that it holds the given number of rows.
shows_rows() {
    local step=$1 pid=$2 count=$3 r
    PLAYER_PID=$pid
    MAIN_WIN=$(e2e_wait_window "^Form1$") || e2e_fail "$step" "the started player shows no main window"
    xdotool windowraise "$MAIN_WIN"
    e2e_keys "$MAIN_WIN" o
    PL_WIN=$(e2e_wait_window "^Playlist$") || e2e_fail "$step" "O did not show its playlist window"
    rows() {
        for r in $(seq 0 $((count - 1))); do
            [ "$(e2e_count_pixels "$PL_WIN" 113 10 112 $((404 + r * 10)) "$TEXT")" -ge 10 ] || return 1
        done
        [ "$(e2e_count_pixels "$PL_WIN" 113 10 112 $((404 + count * 10)) "$TEXT")" = 0 ]
    }
    e2e_wait_for 3 rows || e2e_fail "$step" "its playlist window does not show $count rows"
    xdotool windowunmap --sync "$PL_WIN" # out of the way of the next player's windows
}
# Closes a player that is not a child of this test by its "Close" label and waits up to 5 s
# for it to end.
close_started() {
    local step=$1 pid=$2
    xdotool windowraise "$MAIN_WIN"
    e2e_click "$MAIN_WIN" $((312 + 6)) $((64 + 4))
    gone() { [ ! -e "/proc/$pid" ]; }
    e2e_wait_for 5 gone || e2e_fail "$step" "the player $pid still runs 5 s after Close"
}

# --- gio open on a playlist whose name holds a blank: a second player starts with its path as
# the one argument, shows its two rows, and its Close saves them to PlayList.ypl.
timeout 10 gio open "$PARTY" || e2e_fail gio "gio open failed"
pid=$(launched_with "$PARTY") || e2e_fail gio "no player process with the argument $PARTY"
E2E_PIDS+=("$pid")
shows_rows gio "$pid" 2
close_started gio "$pid"
cmp "$SAVED" "$PARTY" || e2e_fail gio "PlayList.ypl is not the playlist that gio opened"
e2e_pass "gio open starts a second player with the playlist, and its Close saves it"

# --- xdg-open, as a GNOME session runs it, on a playlist whose name holds a comma and a blank:
# the whole path arrives as the one argument, and the player loads that file, not the text
# after the comma. (Without a known desktop xdg-open parses the entry itself:
# test_desktop_xdg_open.sh.)
XDG_CURRENT_DESKTOP=GNOME timeout 10 xdg-open "$OTHER" || e2e_fail xdg-open "xdg-open failed"
pid=$(launched_with "$OTHER") || e2e_fail xdg-open "no player process with the argument $OTHER"
E2E_PIDS+=("$pid")
shows_rows xdg-open "$pid" 1
close_started xdg-open "$pid"
cmp "$SAVED" "$OTHER" || e2e_fail xdg-open "PlayList.ypl is not the playlist that xdg-open opened"
e2e_pass "xdg-open starts a player with the playlist named with a comma"

# --- The file manager's script, run as GNOME Files runs it (in the folder, with the selected
# name): a player starts with the file's full path and plays it.
SCRIPT="$XDG_DATA_HOME/nautilus/scripts/Play file in YarvikMP"
[ -x "$SCRIPT" ] || e2e_fail script "no executable script at $SCRIPT"
(cd "$E2E_TMP/lists" && "$SCRIPT" "a song.wav")
pid=$(launched_with "$SONG") || e2e_fail script "no player process with the argument $SONG"
E2E_PIDS+=("$pid")
PLAYER_PID=$pid
MAIN_WIN=$(e2e_wait_window "^Form1$") || e2e_fail script "the started player shows no main window"
title_shown() { [ "$(e2e_count_pixels "$MAIN_WIN" 95 14 283 355 'r >= 200 && g >= 200 && b <= 90')" -ge 10 ]; }
xdotool windowraise "$MAIN_WIN"
e2e_wait_for 3 title_shown || e2e_fail script "the player started by the script shows no title"
e2e_only_windows script Form1
close_started script "$pid"
printf '%s\r\n' "$SONG" | cmp "$SAVED" - || e2e_fail script "PlayList.ypl does not hold the played file"
e2e_pass "the file manager's script starts a player that plays the file"

# --- The first player, still on its empty playlist, closes with 0 and leaves an empty file.
PLAYER_PID=$FIRST_PID
MAIN_WIN=$FIRST_WIN
e2e_close_player first
[ -f "$SAVED" ] && [ ! -s "$SAVED" ] || e2e_fail first "PlayList.ypl is not empty after the first player's Close"
e2e_pass "the first player's Close writes an empty playlist ($((SECONDS - started)) s)"
