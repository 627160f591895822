#!/usr/bin/env bash
# The player under a screen reader's eyes: a private session bus with the accessibility bus
# launcher on it and the screen reader marked as running, and the player's windows read and
# driven over AT-SPI with pyatspi alone (screen_reader_journey.py): every window's tree, Play,
# Repeat, the volume and position sliders, the playlist's items, an error box, Close. Here the
# screen also shows what the journey did: the track played, the playlist written at Close.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_helpers.sh"

LAUNCHER=/usr/libexec/at-spi-bus-launcher
# Debian's own Python, which carries pyatspi, even where another python3 comes first.
PYTHON=/usr/bin/python3
[ -x "$PYTHON" ] || PYTHON=python3
for tool in dbus-daemon "$LAUNCHER" xdotool; do
    command -v "$tool" >/dev/null || { e2e_log "SKIP: $tool is not installed"; exit 0; }
done
"$PYTHON" -c 'import pyatspi' 2>/dev/null || { e2e_log "SKIP: pyatspi is not installed"; exit 0; }

e2e_start_x
export YARVIK_PLAYLIST_DIR="$E2E_TMP/autoplaylist"
mkdir -p "$YARVIK_PLAYLIST_DIR"

e2e_start_session_bus
# The accessibility bus made at once, with only the screen reader's status set: that alone
# must wake the player's accessibility.
"$LAUNCHER" --launch-immediately --a11y=0 --screen-reader=1 >"$E2E_TMP/launcher.log" 2>&1 &
E2E_PIDS+=($!)
reader_on() {
    dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Get string:org.a11y.Status string:ScreenReaderEnabled \
        2>/dev/null | grep -q true
}
e2e_wait_for 5 reader_on || e2e_fail bus "the accessibility bus launcher did not start"

FIRST="$YARVIK_MEDIA_DIR/long.mp3" # 25 s
LAST="$E2E_TMP/second.mp3"
cp "$FIRST" "$LAST"
j_write_playlist "$E2E_TMP/three.ypl" "$FIRST" "$YARVIK_MEDIA_DIR/tone.wav" "$LAST"
e2e_start_player "$E2E_TMP/three.ypl"

"$PYTHON" "$(dirname "$0")/screen_reader_journey.py" "$PLAYER_PID" "$MAIN_WIN" "$FIRST" "$LAST" ||
    e2e_fail journey "the journey over AT-SPI failed (above)"

e2e_player_ended() { ! kill -0 "$PLAYER_PID" 2>/dev/null; }
e2e_wait_for 5 e2e_player_ended || e2e_fail close "the player still runs 5 s after Close"
rc=0
wait "$PLAYER_PID" || rc=$?
[ "$rc" = 0 ] || e2e_fail close "the player exited with $rc"
j_check_file close "$YARVIK_PLAYLIST_DIR/PlayList.ypl" "$FIRST" "$YARVIK_MEDIA_DIR/tone.wav" "$LAST"
e2e_pass "Close pressed over AT-SPI ends the player and writes its playlist"
