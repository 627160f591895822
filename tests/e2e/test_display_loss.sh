#!/usr/bin/env bash
# The player's X server goes away under it, as when the user's session ends: while a track
# plays (through a sound server, the player on a session bus), while a video plays in the
# shown video window, while the player is idle on the session bus, while a message box and
# while the Open tracks dialog is open, and at staggered moments of its start, Xvfb is ended.
# The player ends with status 1 and one line on stderr that says why, without a crash or a
# sanitizer's report, and PlayList.ypl stays as it was (only Close writes it, and the list in
# the player differs from it). SIGTERM and SIGHUP, which a logout sends, end a playing player
# as well, without a crash and without a write.
source "$(dirname "$0")/lib.sh"

e2e_start_x
export YARVIK_PLAYLIST_DIR="$E2E_TMP/playlist-home"
mkdir -p "$YARVIK_PLAYLIST_DIR"
SAVED="$YARVIK_PLAYLIST_DIR/PlayList.ypl"
printf '%s\r\n' "$YARVIK_MEDIA_DIR/short1.wav" "$YARVIK_MEDIA_DIR/tone.mp3" >"$SAVED"
cp "$SAVED" "$E2E_TMP/original.ypl"
LOST='^yarvikmp: the connection to the X display ".*" was lost; the player ends \(the playlist is not saved\)$'

dbus-daemon --session --nofork --print-address=3 3>"$E2E_TMP/bus" >/dev/null 2>&1 &
E2E_PIDS+=($!)
pulse="$E2E_TMP/pulse"
mkdir -p "$pulse"
e2e_spawn "$E2E_TMP/pulseaudio.log" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --log-target=stderr -L "module-null-sink sink_name=yarvik_null" \
    -L "module-native-protocol-unix socket=$pulse/native auth-anonymous=1"
e2e_wait_for 5 test -s "$E2E_TMP/bus" || e2e_fail bus "dbus-daemon gave no address"
BUS=$(head -n1 "$E2E_TMP/bus")
export PULSE_SERVER="unix:$pulse/native"
e2e_wait_for 10 pactl info >/dev/null 2>&1 ||
    e2e_fail pulse "the sound server did not start: $(cat "$E2E_TMP/pulseaudio.log")"

export DBUS_SESSION_BUS_ADDRESS="$BUS"
# A new X server for the test's next player, on the same session bus.
start_x() {
    e2e_start_x
    export DBUS_SESSION_BUS_ADDRESS="$BUS"
}
player_gone() { ! kill -0 "$PLAYER_PID" 2>/dev/null; }
# Waits up to 10 s for the player to end and checks its exit status, that stderr tells of no
# crash, and that PlayList.ypl is unchanged: ended STEP STATUS.
ended() {
    local step=$1 want=$2 rc=0 log="$E2E_TMP/player.log"
    e2e_wait_for 10 player_gone || e2e_fail "$step" "the player still runs 10 s later"
    wait "$PLAYER_PID" || rc=$?
    [ "$rc" = "$want" ] || e2e_fail "$step" "the player exited with $rc, not $want: $(cat "$log")"
    ! grep -Eiq 'sanitizer|segmentation|core dumped|runtime error|X11 connection|X connection' "$log" ||
        e2e_fail "$step" "stderr: $(cat "$log")"
    cmp -s "$SAVED" "$E2E_TMP/original.ypl" || e2e_fail "$step" "PlayList.ypl changed: $(od -c "$SAVED" | head)"
}
# Ends the test's X server and checks the player's end: lose_display STEP.
lose_display() {
    local step=$1
    e2e_end "$E2E_XVFB_PID"
    wait "$E2E_XVFB_PID" 2>/dev/null || true
    E2E_XVFB_PID=""
    ended "$step" 1
    [ "$(grep -Ec "$LOST" "$E2E_TMP/player.log")" = 1 ] ||
        e2e_fail "$step" "not the one line of the lost display: $(cat "$E2E_TMP/player.log")"
}
# Starts the 10-second video and shows it in the video window.
play_video_shown() {
    local step=$1
    e2e_start_player "$YARVIK_MEDIA_DIR/video10.avi"
    e2e_keys "$MAIN_WIN" m
    VID_WIN=$(e2e_wait_window "^Video$") || e2e_fail "$step" "the video window did not show"
    # The bars' whites, greens and blues in the video's top-left corner, not the red panel.
    picture() { [ "$(e2e_count_pixels "$VID_WIN" 40 20 20 100 'g >= 150 || b >= 150')" -ge 400 ]; }
    e2e_wait_for 5 picture || e2e_fail "$step" "the video window shows no picture"
}

# --- A track plays as a running stream of the sound server.
e2e_start_player "$YARVIK_MEDIA_DIR/long.mp3"
stream_runs() { pactl list sink-inputs | grep -q 'Corked: no'; }
e2e_wait_for 10 stream_runs || e2e_fail audio "no running stream: $(pactl list sink-inputs)"
lose_display audio
e2e_pass "a lost display while a track plays ends the player with status 1 and one line"

# --- A video plays in the shown video window, drawn there by the streaming thread.
start_x
play_video_shown video
lose_display video
e2e_pass "a lost display while a video shows ends the player with status 1 and one line"

# --- Idle, its media control on the session bus.
start_x
e2e_start_player
on_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.ListNames | grep -q '"org.mpris.MediaPlayer2.yarvikmp'
}
e2e_wait_for 10 on_bus || e2e_fail idle "the player did not take its name on the session bus"
lose_display idle
e2e_pass "a lost display while the player is idle on the session bus ends it with status 1"

# --- A message box open (the error of a file that does not play), its nested message loop
# running; then the Open tracks dialog open, in its own.
start_x
printf 'not a sound' >"$E2E_TMP/broken.mp3"
"$YARVIK_EXE" "$E2E_TMP/broken.mp3" >"$E2E_TMP/player.log" 2>&1 &
PLAYER_PID=$!
E2E_PIDS+=("$PLAYER_PID")
e2e_wait_window "^YarvikMP$" >/dev/null || e2e_fail box "no message box appeared"
lose_display box
e2e_pass "a lost display while a message box is open ends the player with status 1"
start_x
e2e_start_player
e2e_keys "$MAIN_WIN" s
e2e_wait_window "^Open tracks$" >/dev/null || e2e_fail dialog "the Open tracks dialog did not open"
lose_display dialog
e2e_pass "a lost display while the Open tracks dialog is open ends the player with status 1"

# --- The server goes while the player starts: before the display is opened, while the
# toolkit makes its connection, while the windows are made and first shown. The delays are
# the moments under test, not waits for anything.
for delay in 0 0.02 0.04 0.06 0.08 0.1 0.15 0.2; do
    start_x
    "$YARVIK_EXE" "$YARVIK_MEDIA_DIR/long.mp3" >"$E2E_TMP/player.log" 2>&1 &
    PLAYER_PID=$!
    E2E_PIDS+=("$PLAYER_PID")
    sleep "$delay"
    e2e_end "$E2E_XVFB_PID"
    wait "$E2E_XVFB_PID" 2>/dev/null || true
    E2E_XVFB_PID=""
    ended "start+$delay" 1
    [ "$(grep -Ec "$LOST|^yarvikmp: cannot open the X display" "$E2E_TMP/player.log")" = 1 ] ||
        e2e_fail "start+$delay" "not one line of the display: $(cat "$E2E_TMP/player.log")"
done
e2e_pass "a display lost at any moment of the start ends the player with status 1"

# --- The signals of a logout.
start_x
for signal in TERM HUP; do
    play_video_shown "$signal"
    kill -s "$signal" "$PLAYER_PID"
    ended "$signal" $((128 + $(kill -l "$signal")))
done
e2e_pass "SIGTERM and SIGHUP end a playing player without a crash or a write"
