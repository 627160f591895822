#!/usr/bin/env bash
# How much of each track is heard and how much silence lies between tracks, for playlists of
# short tones (four WAVs, then four MP3s of one format): through a private PulseAudio whose only
# sink is a null sink, recorded with parec from its monitor, and on the player's own clock on
# that sink and on the silent sink. The tones alternate between two loudnesses, so that the
# recording shows where one track ends and the next begins even without silence between them.
# Prints the figures against the goals: every track heard to its end, and at most 1 ms of
# silence between tracks that is not in the files.
# Needs pulseaudio and pulseaudio-utils (scripts/install-deps test). The sound server runs
# with a runtime folder, home and socket of its own and is ended at exit; a user's is never
# touched.
# Usage: bench/bench_track_ends.sh [BUILD_DIR]
set -euo pipefail

BUILD=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
BENCH="$BUILD/bench/bench_track_ends"
[ -x "$BENCH" ] || { echo "no $BENCH: build the benches first" >&2; exit 2; }
HERE=$(cd "$(dirname "$0")" && pwd)
for tool in pulseaudio parec pactl gst-launch-1.0 python3; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps test)" >&2; exit 2; }
done

WORK=$(mktemp -d /tmp/yarvik-track-ends.XXXXXX)
PULSE_PID=
cleanup() {
    [ -n "$PULSE_PID" ] && kill "$PULSE_PID" 2>/dev/null && wait "$PULSE_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# tone NAME LOUDNESS ENCODER: 2.5 s of a 1 kHz sine, 44.1 kHz stereo, exactly 110250 samples.
tone() {
    gst-launch-1.0 -q audiotestsrc num-buffers=250 samplesperbuffer=441 freq=1000 volume="$2" ! \
        audio/x-raw,rate=44100,channels=2 ! audioconvert ! $3 ! filesink location="$WORK/$1"
}
WAVS=() MP3S=()
for i in 1 2 3 4; do
    loud=$([ $((i % 2)) = 1 ] && echo 0.8 || echo 0.3)
    tone "tone$i.wav" "$loud" wavenc
    tone "tone$i.mp3" "$loud" "lamemp3enc target=bitrate bitrate=192 cbr=true"
    WAVS+=("$WORK/tone$i.wav") MP3S+=("$WORK/tone$i.mp3")
done
# Each file decoded alone, for the silence that it holds itself (an MP3's encoder delay).
for f in "${WAVS[@]}" "${MP3S[@]}"; do
    gst-launch-1.0 -q filesrc location="$f" ! decodebin ! audioconvert ! audioresample ! \
        audio/x-raw,format=S16LE,channels=1,rate=44100 ! filesink location="$f.raw"
done

# The private sound server.
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" PULSE_RUNTIME_PATH="$WORK/runtime/pulse"
mkdir -p "$HOME" "$PULSE_RUNTIME_PATH"
chmod 700 "$XDG_RUNTIME_DIR"
SOCKET="$WORK/native"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=stderr \
    -L "module-null-sink sink_name=bench_null rate=44100 format=s16le channels=2" \
    -L "module-native-protocol-unix socket=$SOCKET auth-anonymous=1" 2>"$WORK/pulse.log" &
PULSE_PID=$!
export PULSE_SERVER="unix:$SOCKET"
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { echo "the sound server did not start: $(cat "$WORK/pulse.log")" >&2; exit 1; }


for set in WAVS MP3S; do
    declare -n files=$set
    kind=$([ "$set" = WAVS ] && echo WAV || echo MP3)
    echo "== four ${kind}s of 2.5 s"
    parec -d bench_null.monitor --format=s16le --channels=1 --rate=44100 --raw \
        --latency-msec=10 >"$WORK/capture.raw" 2>/dev/null &
    parec_pid=$!
    sleep 0.5
    YARVIK_BENCH_SINK="PulseAudio null sink" "$BENCH" "${files[@]}" 2>/dev/null
    sleep 0.5
    kill "$parec_pid"
    wait "$parec_pid" 2>/dev/null || true
    echo "through PulseAudio (parec on the null sink's monitor):"
    python3 "$HERE/heard_tracks.py" "$WORK/capture.raw" "${files[@]}" || true
    env -u PULSE_SERVER XDG_RUNTIME_DIR="$WORK/no-sound" YARVIK_BENCH_SINK="silent sink" \
        "$BENCH" "${files[@]}" 2>/dev/null
done
