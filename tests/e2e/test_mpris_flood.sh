#!/usr/bin/env bash
# The player against a hostile media-control client on a private session bus (mpris_flood,
# tests/e2e/mpris_flood.cpp, sends calls as fast as the bus takes them): a flood of Seek while
# it plays leaves the main window answering keys; a flood of OpenUri of a file that cannot be played shows one "Error" box at a time
# (every call is answered, the accepted ones open one box each after the one before has gone)
# while reads still answer and commands are refused; Shuffle and LoopStatus set with values of
# another type are refused and change nothing.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_helpers.sh"

FLOOD="$YARVIK_BUILD_DIR/tests/mpris_flood"
for tool in playerctl dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null || { e2e_log "SKIP: $tool is not installed"; exit 0; }
done
[ -x "$FLOOD" ] || e2e_fail setup "no $FLOOD"

e2e_start_x
export YARVIK_PLAYLIST_DIR="$E2E_TMP/autoplaylist"
mkdir -p "$YARVIK_PLAYLIST_DIR"
e2e_start_session_bus

LONG="$YARVIK_MEDIA_DIR/long.mp3" # 25 s
BAD="$E2E_TMP/not-a-song.mp3"
printf 'this is no sound at all\n%.0s' {1..50} >"$BAD"
j_write_playlist "$E2E_TMP/one.ypl" "$LONG"
e2e_start_player "$E2E_TMP/one.ypl"

DEST=org.mpris.MediaPlayer2.yarvikmp
PLAYER=org.mpris.MediaPlayer2.Player
P=(playerctl --player=yarvikmp)
prop() {
    dbus-send --session --print-reply=literal --reply-timeout=2000 --dest="$DEST" \
        /org/mpris/MediaPlayer2 org.freedesktop.DBus.Properties.Get string:"$PLAYER" string:"$1" |
        sed 's/^ *variant *//' | tr -s ' \n' ' ' | sed -E 's/^(boolean|int64|double|string) //; s/ $//'
}
set_prop() { # name, typed value: prints the error's name, or nothing when it was taken
    dbus-send --session --print-reply --reply-timeout=2000 --dest="$DEST" /org/mpris/MediaPlayer2 \
        org.freedesktop.DBus.Properties.Set string:"$PLAYER" string:"$1" variant:"$2" 2>&1 >/dev/null |
        grep -oE 'org\.freedesktop\.DBus\.Error\.[A-Za-z]+' || true
}
seconds() { "${P[@]}" position | cut -d. -f1; }
between() { local s; s=$(seconds); [ "$s" -ge "$1" ] && [ "$s" -le "$2" ]; }
status_is() { [ "$("${P[@]}" status 2>&1)" = "$1" ]; }
alive() { kill -0 "$PLAYER_PID" 2>/dev/null || e2e_fail "$1" "the player ended: $(tail -n 5 "$E2E_TMP/player.log")"; }
flood_ended() { ! kill -0 "$FLOOD_PID" 2>/dev/null; }
# Runs mpris_flood in the background; its answers go to $E2E_TMP/flood.out.
flood() {
    local no_reply=()
    [ "$1" != --no-reply ] || { no_reply=(--no-reply); shift; }
    "$FLOOD" "${no_reply[@]}" "$DEST" "$@" >"$E2E_TMP/flood.out" 2>&1 &
    FLOOD_PID=$!
    E2E_PIDS+=("$FLOOD_PID")
}
flood_wait() { # step
    e2e_wait_for 60 flood_ended || e2e_fail "$1" "the flood's calls were not all answered in 60 s"
    e2e_log "$1: $(tr '\n' ';' <"$E2E_TMP/flood.out")"
}

e2e_wait_for 5 bash -c '"$@" -l | grep -qx yarvikmp' _ playerctl ||
    e2e_fail name "no player named yarvikmp: $(playerctl -l 2>&1)"

# Values of another type than the property's are refused, and change nothing.
[ "$(set_prop Shuffle string:Off)" = org.freedesktop.DBus.Error.InvalidArgs ] ||
    e2e_fail shuffle-type "Shuffle set to the string Off was not refused"
[ "$(set_prop Shuffle int32:1)" = org.freedesktop.DBus.Error.InvalidArgs ] ||
    e2e_fail shuffle-type "Shuffle set to the integer 1 was not refused"
[ "$(set_prop LoopStatus boolean:true)" = org.freedesktop.DBus.Error.InvalidArgs ] ||
    e2e_fail loop-type "LoopStatus set to a boolean was not refused"
[ "$(set_prop Volume string:0.9)" = org.freedesktop.DBus.Error.InvalidArgs ] ||
    e2e_fail volume-type "Volume set to a string was not refused"
sleep 0.5
[ "$(prop Shuffle)" = false ] || e2e_fail shuffle-type "Shuffle is $(prop Shuffle)"
[ "$(prop LoopStatus)" = None ] || e2e_fail loop-type "LoopStatus is $(prop LoopStatus)"
[ "$(prop Volume)" = 0.5 ] || e2e_fail volume-type "Volume is $(prop Volume)"
j_white $J_REPEAT || e2e_fail loop-type "the Repeat label turned red"
[ -z "$(set_prop Shuffle boolean:true)" ] || e2e_fail shuffle "Shuffle set to true was refused"
e2e_wait_for 3 test "$(prop Shuffle)" = true || e2e_fail shuffle "Shuffle true did not take"
e2e_pass "Shuffle, LoopStatus and Volume of another type are refused and change nothing"

# A flood of Seek while the track plays, sent without waiting for answers: once the last call
# is answered, the main window answers a key at once (no backlog of seeks holds it), and the
# track plays on.
"${P[@]}" play
e2e_wait_for 3 status_is Playing || e2e_fail play "the player does not play"
e2e_wait_for 3 between 2 30 || e2e_fail play "the track does not run: $(seconds)"
flood --no-reply 20000 "$PLAYER.Seek" int64:0
flood_wait seek-flood
grep -qx '1 ok' "$E2E_TMP/flood.out" || e2e_fail seek-flood "the last call was answered: $(cat "$E2E_TMP/flood.out")"
j_key "$MAIN_WIN" r
e2e_wait_for 5 j_red $J_REPEAT || e2e_fail seek-flood "the Repeat key went unanswered after the flood"
alive seek-flood
at=$(seconds)
e2e_wait_for 3 between $((at + 1)) 30 || e2e_fail seek-flood "the track does not play on from $at s: $(seconds) s"
e2e_pass "a flood of 20000 Seek: a key answered at once after it, and the track plays on"

# A flood of OpenUri of a file that cannot be played: one box at a time, and while it is open
# reads answer and commands are refused.
"${P[@]}" stop
e2e_wait_for 3 status_is Stopped || e2e_fail stop "the player did not stop"
# The boxes shown: the player's windows of the dialog type. (Their caption is the application
# title, which follows the track.)
box_ids() {
    local id
    for id in $(e2e_shown_windows); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG &&
            echo "$id"
    done
    return 0
}
boxes() { box_ids | wc -l; }
box_open() { [ "$(boxes)" -ge 1 ]; }
flood 1000 "$PLAYER.OpenUri" "string:file://$BAD"
e2e_wait_for 10 box_open || e2e_fail open-flood "no Error box appeared"
[ "$(prop PlaybackStatus)" = Stopped ] || e2e_fail open-flood-read "PlaybackStatus read $(prop PlaybackStatus) while the box is open"
err=$(dbus-send --session --print-reply --reply-timeout=2000 --dest="$DEST" /org/mpris/MediaPlayer2 \
    "$PLAYER.Play" 2>&1) && e2e_fail open-flood-play "Play was taken while the box is open"
[[ $err == *org.freedesktop.DBus.Error.Failed* ]] || e2e_fail open-flood-play "Play answered: $err"
flood_wait open-flood
taken=$(awk '$2 == "ok" {print $1}' "$E2E_TMP/flood.out")
taken=${taken:-0}
[ "$taken" -ge 1 ] && [ "$taken" -le 16 ] || e2e_fail open-flood "$taken OpenUri calls taken"
shown=0
most=0
for _ in $(seq 20); do
    e2e_wait_for 3 box_open || break
    n=$(boxes)
    [ "$n" -le "$most" ] || most=$n
    box=$(box_ids | head -n1)
    xdotool windowfocus --sync "$box"
    xdotool key Return
    shown=$((shown + 1))
    gone() { ! xwininfo -id "$box" 2>/dev/null | grep -q IsViewable; }
    e2e_wait_for 5 gone || e2e_fail open-flood "the box did not close at Return"
done
alive open-flood
[ "$most" = 1 ] || e2e_fail open-flood "$most boxes were open at once"
[ "$shown" = "$taken" ] || e2e_fail open-flood "$shown boxes for $taken calls taken"
[ "$(prop PlaybackStatus)" = Stopped ] || e2e_fail open-flood-after "PlaybackStatus reads $(prop PlaybackStatus)"
j_key "$MAIN_WIN" r
e2e_wait_for 5 j_white $J_REPEAT || e2e_fail open-flood-after "the Repeat key went unanswered after the boxes"
e2e_pass "a flood of 1000 OpenUri: $taken taken, one box at a time ($shown in all), reads answered, Play refused meanwhile"

e2e_close_player close
