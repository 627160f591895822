#!/usr/bin/env bash
# A short track is heard to its end: through a private PulseAudio whose only sink is a null
# sink, a playlist of a soft tone, a loud 0.7 s tone and a soft tone again is played from its
# first row, and the sink's monitor is recorded. The loud samples recorded must make the whole
# 0.7 s, to within what a sink may drop when it resynchronises on a loaded machine (a track
# shorter than a second used to be cut at the first tick, at most 0.5 s after it started).
# Counting samples instead of timing them keeps the check true when a slow machine makes the
# sound server wait for data.
source "$(dirname "$0")/lib.sh"

e2e_start_x
export YARVIK_PLAYLIST_DIR="$E2E_TMP/autoplaylist"
mkdir -p "$YARVIK_PLAYLIST_DIR"

# tone NAME BUFFERS LOUDNESS: 10 ms buffers of a 1 kHz sine, 44.1 kHz stereo.
tone() {
    gst-launch-1.0 -q audiotestsrc num-buffers="$2" samplesperbuffer=441 freq=1000 volume="$3" ! \
        audio/x-raw,rate=44100,channels=2 ! audioconvert ! wavenc ! filesink location="$E2E_TMP/$1"
}
tone soft.wav 100 0.2
tone loud.wav 70 0.8
printf '%s\r\n' "$E2E_TMP/soft.wav" "$E2E_TMP/loud.wav" "$E2E_TMP/soft.wav" >"$E2E_TMP/three.ypl"

pulse="$E2E_TMP/pulse"
mkdir -p "$pulse"
export PULSE_SERVER="unix:$pulse/native"
e2e_spawn "$E2E_TMP/pulseaudio.log" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --log-target=stderr \
    -L "module-null-sink sink_name=yarvik_null rate=44100 format=s16le channels=2" \
    -L "module-native-protocol-unix socket=$pulse/native auth-anonymous=1"
e2e_wait_for 10 pactl info >/dev/null 2>&1 ||
    e2e_fail pulse "the sound server did not start: $(cat "$E2E_TMP/pulseaudio.log")"

e2e_start_player "$E2E_TMP/three.ypl"
parec -d yarvik_null.monitor --format=s16le --channels=1 --rate=44100 --raw --latency-msec=20 \
    >"$E2E_TMP/capture.raw" 2>/dev/null &
E2E_PIDS+=($!)
parec_pid=$!
# Enough sound recorded to hold the first two tones and the start of the third.
third_heard() {
    python3 - "$E2E_TMP/capture.raw" <<'EOF'
import array, sys
data = open(sys.argv[1], "rb").read()
a = array.array("h")
a.frombytes(data[: len(data) // 2 * 2])
sys.exit(0 if sum(1 for x in a if abs(x) >= 64) > 44100 * 22 // 10 else 1)
EOF
}
e2e_keys "$MAIN_WIN" x
e2e_wait_for 10 third_heard || e2e_fail advance "the third track was not heard"
kill "$parec_pid"
loud=$(python3 - "$E2E_TMP/capture.raw" <<'EOF'
import array, sys
data = open(sys.argv[1], "rb").read()
a = array.array("h")
a.frombytes(data[: len(data) // 2 * 2])
# The player plays at its own level. A loud sample is one over what the soft tone (a quarter of
# the loud one) reaches; the sine's zero crossings in between count by their windows: every
# 1 ms window with a loud sample is 1 ms of the loud tone.
loud = 0.6 * max(abs(x) for x in a)
windows = sum(1 for i in range(0, len(a) - 44, 44) if max(abs(x) for x in a[i:i + 44]) > loud)
print(windows)
EOF
)
e2e_log "loud tone heard for $loud ms of 700"
# 0.7 s are 701 to 703 windows of 44 samples.
[ "$loud" -ge 680 ] && [ "$loud" -le 710 ] ||
    e2e_fail heard "the 0.7 s track was heard for $loud ms"
e2e_close_player heard
e2e_pass "a track shorter than a second is heard to its end, and the next follows"
