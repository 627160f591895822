#!/usr/bin/env bash
# The sound reaches a sound server: with a private PulseAudio whose only sink is a null sink,
# a played track is a running stream of the server, its samples on the sink's monitor follow
# the volume keys, and stderr has no complaint. Without any sound output the player says so on
# stderr once, however many tracks it plays.
source "$(dirname "$0")/lib.sh"

e2e_start_x
export YARVIK_PLAYLIST_DIR="$E2E_TMP/autoplaylist"
mkdir -p "$YARVIK_PLAYLIST_DIR"
complaint="no sound output could be opened"

# Without sound: two tracks played, one line. A machine with a sound card or an ALSA
# configuration of its own has an output, so the check has nothing to see there.
if ! compgen -G "/dev/snd/pcmC*p" >/dev/null && [ ! -e /etc/asound.conf ] && [ ! -e /dev/dsp ]; then
    printf '%s\r\n' "$YARVIK_MEDIA_DIR/short1.wav" "$YARVIK_MEDIA_DIR/short2.mp3" >"$E2E_TMP/two.ypl"
    e2e_start_player "$E2E_TMP/two.ypl"
    e2e_keys "$MAIN_WIN" x
    second_playing() { [ "$(xdotool getwindowname "$MAIN_WIN")" = short2.mp3 ]; }
    e2e_keys "$MAIN_WIN" b
    e2e_wait_for 5 second_playing || e2e_fail silent "the second track did not play"
    e2e_close_player silent
    [ "$(grep -c "$complaint" "$E2E_TMP/player.log")" = 1 ] ||
        e2e_fail silent "not one line about the missing sound output: $(cat "$E2E_TMP/player.log")"
    e2e_pass "without a sound output stderr says so once"
fi

# A private sound server, reached through PULSE_SERVER only.
pulse="$E2E_TMP/pulse"
mkdir -p "$pulse"
export PULSE_SERVER="unix:$pulse/native"
e2e_spawn "$E2E_TMP/pulseaudio.log" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --log-target=stderr -L "module-null-sink sink_name=yarvik_null" \
    -L "module-native-protocol-unix socket=$pulse/native auth-anonymous=1"
e2e_wait_for 10 pactl info >/dev/null 2>&1 ||
    e2e_fail pulse "the sound server did not start: $(cat "$E2E_TMP/pulseaudio.log")"

# The loudness of what the sink plays, as the root mean square of 0.4 s of its monitor.
level() {
    timeout 0.4 parec -d yarvik_null.monitor --format=s16le --channels=1 --rate=8000 --raw \
        --latency-msec=20 2>/dev/null |
        python3 -c 'import sys, array, math
a = array.array("h", sys.stdin.buffer.read())
print(int(math.sqrt(sum(x * x for x in a) / len(a))) if a else -1)'
}
louder_than() { [ "$(level)" -gt "$1" ]; }
silent() { [ "$(level)" = 0 ]; }
stream_runs() { pactl list sink-inputs | grep -q 'Corked: no'; }

e2e_start_player "$YARVIK_MEDIA_DIR/long.mp3"
e2e_wait_for 10 stream_runs || e2e_fail stream "no running stream: $(pactl list sink-inputs)"
pactl list sink-inputs | grep -q 'application.name = "YarvikMP"' ||
    e2e_fail stream "the stream is not the player's: $(pactl list sink-inputs)"
e2e_wait_for 5 louder_than 1000 || e2e_fail sound "the sink plays no sound (level $(level))"
e2e_keys "$MAIN_WIN" $(printf 'KP_Subtract %.0s' $(seq 30))
e2e_wait_for 5 silent || e2e_fail volume "still sound at the lowest volume (level $(level))"
e2e_keys "$MAIN_WIN" $(printf 'KP_Add %.0s' $(seq 50))
e2e_wait_for 5 louder_than 5000 || e2e_fail volume "not loud at the highest volume (level $(level))"
e2e_close_player sound
! grep -q "$complaint" "$E2E_TMP/player.log" ||
    e2e_fail sound "a complaint with a sound server running: $(cat "$E2E_TMP/player.log")"
e2e_pass "through a sound server the track plays as a stream that follows the volume keys"
