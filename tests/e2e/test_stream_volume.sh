#!/usr/bin/env bash
# The output level is the player's stream volume on the sound server. With a private PulseAudio
# (a null sink, and the stream-restore module that a desktop's server runs) and a private session
# bus: the stream of a track named at start-up names YarvikMP with its icon and the role music,
# has the designed level 2 (13000 of 65535, linear) and is heard at it from its first sound on;
# keypad + raises it to the next level; a level set with pactl, as the desktop's mixer sets it, is
# heard as set, read back by MPRIS Volume with PropertiesChanged in the thumb's own steps, and kept
# by the next track's stream until a key sets a level of the design's again.
source "$(dirname "$0")/lib.sh"

for tool in pulseaudio pactl parec dbus-daemon dbus-send dbus-monitor python3; do
    command -v "$tool" >/dev/null || { e2e_log "SKIP: $tool is not installed"; exit 0; }
done

e2e_start_x
export YARVIK_PLAYLIST_DIR="$E2E_TMP/autoplaylist"
mkdir -p "$YARVIK_PLAYLIST_DIR"

pulse="$E2E_TMP/pulse"
mkdir -p "$pulse"
export PULSE_SERVER="unix:$pulse/native"
e2e_spawn "$E2E_TMP/pulseaudio.log" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --log-target=stderr -L "module-null-sink sink_name=yarvik_null" \
    -L "module-native-protocol-unix socket=$pulse/native auth-anonymous=1" -L module-stream-restore
if ! e2e_wait_for 10 pactl info >/dev/null 2>&1; then
    e2e_log "SKIP: pulseaudio cannot start here: $(tail -n 3 "$E2E_TMP/pulseaudio.log")"
    exit 0
fi

e2e_start_session_bus
dbus-monitor --session "type='signal',path='/org/mpris/MediaPlayer2'" >"$E2E_TMP/signals" 2>&1 &
E2E_PIDS+=($!)

LONG="$YARVIK_MEDIA_DIR/long.mp3" # 25 s of a 330 Hz tone at 0.8 of full scale
FULL=26214                        # its peak, 0.8 of 32767
LEVEL2=$(awk 'BEGIN {print 13000 / 65535}')
LEVEL3=$(awk 'BEGIN {print 19500 / 65535}')
LEVEL1=$(awk 'BEGIN {print 6500 / 65535}')
MIXER=0.15 # between levels 1 and 2: the thumb's place for it is 105, 30 %

# The player's stream: its index, its level (linear, from the server's own volume steps) and
# its properties.
stream_index() { pactl list short sink-inputs | awk 'NR == 1 {print $1}'; }
stream_level() {
    pactl list sink-inputs | sed -n 's/^[[:space:]]*Volume: [^:]*: *\([0-9]*\) .*/\1/p' |
        awk 'NR == 1 {printf "%.5f\n", ($1 / 65536) ^ 3}'
}
near() { awk -v a="$1" -v b="$2" 'BEGIN {exit !(a >= b * 0.99 - 0.00001 && a <= b * 1.01 + 0.00001)}'; }
level_is() { near "$(stream_level)" "$1"; }
stream_runs() { pactl list sink-inputs | grep -q 'Corked: no'; }

# The loudest sample that the sink played in the file parec recorded (s16le, mono, 8000 Hz) from
# the given second on, over a second.
peak() {
    python3 - "$1" "$2" <<'EOF'
import array, sys
data = array.array("h", open(sys.argv[1], "rb").read())
start = int(float(sys.argv[2]) * 8000)
part = data[start:start + 8000]
print(max((abs(x) for x in part), default=-1))
EOF
}
recorded_seconds() { echo $(($(stat -c %s "$1") / 16000)); }
recorded_at_least() { [ "$(recorded_seconds "$1")" -ge "$2" ]; }
record() { # file: records the sink's monitor from now on
    parec -d yarvik_null.monitor --format=s16le --channels=1 --rate=8000 --raw \
        --latency-msec=20 >"$1" 2>/dev/null &
    E2E_PIDS+=($!)
    RECORDER=$!
}
# The offset in seconds of the first sample above a tenth of the level-2 peak in the recording.
sound_starts() {
    python3 - "$1" <<'EOF'
import array, sys
data = array.array("h", open(sys.argv[1], "rb").read())
first = next((i for i, x in enumerate(data) if abs(x) > 500), None)
print(-1 if first is None else first / 8000)
EOF
}
# Checks that the loudest sample of a second of recorded sound is the tone at the level.
heard_at() { # step, file, from-second, level
    local got want
    got=$(peak "$2" "$3")
    want=$(awk -v l="$4" -v f="$FULL" 'BEGIN {print int(l * f)}')
    e2e_log "$1: the sink played a peak of $got (about $want at level $4)"
    awk -v g="$got" -v w="$want" 'BEGIN {exit !(g >= w * 0.88 && g <= w * 1.12)}' ||
        e2e_fail "$1" "the sink played a peak of $got, not about $want (level $4)"
}

DEST=org.mpris.MediaPlayer2.yarvikmp
volume() {
    dbus-send --session --print-reply=literal --dest="$DEST" /org/mpris/MediaPlayer2 \
        org.freedesktop.DBus.Properties.Get string:org.mpris.MediaPlayer2.Player string:Volume |
        awk '{print $NF}'
}
volume_is() { [ "$(volume 2>/dev/null)" = "$1" ]; }
announced() { grep -c "double $1\$" "$E2E_TMP/signals" || true; }
announced_more() { [ "$(announced "$1")" -gt "$2" ]; }

# A track named at start-up: its open is begun before the windows exist, at the full level.
record "$E2E_TMP/start.raw"
e2e_wait_for 5 test -s "$E2E_TMP/start.raw" || e2e_fail record "parec records nothing"
e2e_start_player "$LONG"
e2e_wait_for 10 stream_runs || e2e_fail stream "no running stream: $(pactl list sink-inputs)"
info=$(pactl list sink-inputs)
e2e_log "the stream at the start: $(grep -E 'Volume:|application.name|icon_name|media.role' <<<"$info" | tr -s '\t\n' '  ')"
for property in 'application.name = "YarvikMP"' 'application.icon_name = "yarvikmp"' \
    'media.role = "music"'; do
    grep -qF "$property" <<<"$info" || e2e_fail properties "the stream lacks $property: $info"
done
level_is "$LEVEL2" || e2e_fail start-level "the stream's level is $(stream_level), not $LEVEL2"
e2e_wait_for 10 volume_is 0.5 || e2e_fail start-volume "MPRIS Volume is $(volume), not 0.5"
# A second of sound recorded from its start on.
first_sound_in() {
    local s
    s=$(sound_starts "$1")
    [ "$s" != -1 ] && recorded_at_least "$1" "$(awk -v s="$s" 'BEGIN {print int(s) + 2}')"
}
e2e_wait_for 10 first_sound_in "$E2E_TMP/start.raw" || e2e_fail first-sound "no sound recorded"
heard_at first-sound "$E2E_TMP/start.raw" "$(sound_starts "$E2E_TMP/start.raw")" "$LEVEL2"
e2e_end "$RECORDER"
e2e_pass "the stream names YarvikMP, its icon and the role music, at level 2 from its first sound"

e2e_keys "$MAIN_WIN" $(printf 'KP_Add %.0s' $(seq 10))
e2e_wait_for 5 level_is "$LEVEL3" || e2e_fail raise "keypad + left the stream at $(stream_level), not $LEVEL3"
e2e_wait_for 5 volume_is 0.7 || e2e_fail raise "MPRIS Volume is $(volume), not 0.7"
e2e_pass "keypad + raises the stream to level 3 (top 85, 70 %)"

# The desktop's mixer sets a level between two of the design's.
before=$(announced 0.3)
pactl set-sink-input-volume "$(stream_index)" "$MIXER"
e2e_wait_for 5 volume_is 0.3 || e2e_fail mixer "MPRIS Volume is $(volume) after the mixer set $MIXER"
e2e_wait_for 5 announced_more 0.3 "$before" ||
    e2e_fail mixer "no PropertiesChanged with Volume 0.3: $(tail -n 20 "$E2E_TMP/signals")"
level_is "$MIXER" || e2e_fail mixer "the stream's level is $(stream_level), not the mixer's $MIXER"
record "$E2E_TMP/mixer.raw"
e2e_wait_for 5 recorded_at_least "$E2E_TMP/mixer.raw" 2 || e2e_fail mixer "parec records nothing"
heard_at mixer "$E2E_TMP/mixer.raw" 1 "$MIXER"
e2e_end "$RECORDER"
e2e_pass "a level from the mixer is heard as set and read back as Volume 0.3 (the thumb at 105)"

# The track played again: a new stream, at the mixer's level.
first=$(stream_index)
e2e_keys "$MAIN_WIN" x
new_stream() { [ -n "$(stream_index)" ] && [ "$(stream_index)" != "$first" ] && stream_runs; }
e2e_wait_for 10 new_stream || e2e_fail next "no new stream: $(pactl list sink-inputs)"
level_is "$MIXER" || e2e_fail next "the new stream's level is $(stream_level), not $MIXER"
volume_is 0.3 || e2e_fail next "MPRIS Volume is $(volume), not 0.3"
e2e_keys "$MAIN_WIN" KP_Subtract
e2e_wait_for 5 level_is "$LEVEL1" || e2e_fail lower "keypad - left the stream at $(stream_level), not $LEVEL1"
e2e_wait_for 5 volume_is 0.28 || e2e_fail lower "MPRIS Volume is $(volume), not 0.28"
e2e_pass "the next stream keeps the mixer's level; keypad - then steps from the thumb's place (level 1)"

e2e_close_player close
# Neither a complaint of the player's nor a warning of GLib or GStreamer (a sanitizer's summary
# of its suppressions may stand there).
! grep -qiE 'yarvikmp:|critical|warning|error' "$E2E_TMP/player.log" ||
    e2e_fail close "the player wrote: $(cat "$E2E_TMP/player.log")"
