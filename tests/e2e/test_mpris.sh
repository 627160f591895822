#!/usr/bin/env bash
# The player as an MPRIS2 media player on a private session bus, driven with playerctl and
# dbus-send: the root interface's properties; Play, Pause, PlayPause, Stop, Next, Previous,
# Seek and SetPosition with the properties and signals that follow (Play resuming a paused
# track, Seek by the extremes of int64); Next at the end of the list; LoopStatus, Shuffle and
# Volume set both ways over the bus and seen after the labels' keys (NaN and infinite volumes
# too); OpenUri of a file (appended and played) and of an http:// URI (refused, no socket
# made; a cover file beside it); the tags of a tagged MP3 and its embedded picture, cached;
# play-pause relayed by playerctld; Raise; a second player under the .instance<pid>
# name; Quit writing PlayList.ypl; and a player without a session bus starting silently.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_helpers.sh"

for tool in playerctl dbus-daemon dbus-send dbus-monitor; do
    command -v "$tool" >/dev/null || { e2e_log "SKIP: $tool is not installed"; exit 0; }
done

e2e_start_x
export YARVIK_PLAYLIST_DIR="$E2E_TMP/autoplaylist"
mkdir -p "$YARVIK_PLAYLIST_DIR"
SAVED="$YARVIK_PLAYLIST_DIR/PlayList.ypl"

# The player started with no session bus at all: it runs, and says nothing.
e2e_start_player
[ ! -s "$E2E_TMP/player.log" ] || e2e_fail nobus "the player wrote: $(cat "$E2E_TMP/player.log")"
e2e_close_player nobus
e2e_pass "without a session bus the player runs and closes silently"

e2e_start_session_bus
dbus-monitor --session "type='signal',path='/org/mpris/MediaPlayer2'" >"$E2E_TMP/signals" 2>&1 &
E2E_PIDS+=($!)

LONG="$YARVIK_MEDIA_DIR/long.mp3" # 25 s
TONE="$YARVIK_MEDIA_DIR/tone.wav"
TITLED="$YARVIK_MEDIA_DIR/tagged.mp3" # 5 s; its ID3v2 tag embeds cover-picture.jpg
PICTURE="$YARVIK_MEDIA_DIR/cover-picture.jpg"
# A track with a cover file beside it and no embedded picture.
ALBUM="$E2E_TMP/album"
mkdir -p "$ALBUM"
cp "$LONG" "$ALBUM/long.mp3"
cp "$PICTURE" "$ALBUM/cover.jpg"
j_write_playlist "$E2E_TMP/three.ypl" "$LONG" "$TONE" "$TITLED"
e2e_start_player "$E2E_TMP/three.ypl"

DEST=org.mpris.MediaPlayer2.yarvikmp
P=(playerctl --player=yarvikmp)
# Prints the value of a property of interface (root or Player) as dbus-send shows it.
prop() {
    local iface=org.mpris.MediaPlayer2
    [ "$1" = root ] || iface=$iface.$1
    dbus-send --session --print-reply=literal --dest="$DEST" /org/mpris/MediaPlayer2 \
        org.freedesktop.DBus.Properties.Get string:"$iface" string:"$2" |
        sed 's/^ *variant *//' | tr -s ' \n' ' ' | sed -E 's/^(boolean|int64|double) //; s/ $//'
}
call() {
    local method=$1
    shift
    dbus-send --session --print-reply --dest="$DEST" /org/mpris/MediaPlayer2 \
        "org.mpris.MediaPlayer2.Player.$method" "$@" >/dev/null
}
expect() { # step, wanted, command...
    local step=$1 want=$2 got
    shift 2
    got=$("$@" 2>&1) || true
    [ "$got" = "$want" ] || e2e_fail "$step" "$* gave \"$got\", not \"$want\""
}
# Waits up to 3 s for the command's output to be the wanted text.
expect_soon() {
    local step=$1 want=$2
    shift 2
    same() { [ "$("$@" 2>&1)" = "$want" ]; }
    e2e_wait_for 3 same "$@" || e2e_fail "$step" "$* gave \"$("$@" 2>&1)\", not \"$want\""
}
# The position in whole seconds.
seconds() { "${P[@]}" position | cut -d. -f1; }
between() { local s; s=$(seconds); [ "$s" -ge "$1" ] && [ "$s" -le "$2" ]; }
signals_seen() { grep -c "$1" "$E2E_TMP/signals" || true; }

e2e_wait_for 5 bash -c '"$@" -l | grep -qx yarvikmp' _ playerctl ||
    e2e_fail name "no player named yarvikmp: $(playerctl -l 2>&1)"

expect root-identity 'YarvikMP' prop root Identity
expect root-desktop 'yarvikmp' prop root DesktopEntry
expect root-quit 'true' prop root CanQuit
expect root-raise 'true' prop root CanRaise
expect root-tracklist 'false' prop root HasTrackList
expect root-schemes 'array [ file ]' prop root SupportedUriSchemes
mimes=$(prop root SupportedMimeTypes)
for type in audio/x-wav audio/mpeg audio/midi video/x-msvideo video/mpeg; do
    [[ " $mimes " == *" $type "* ]] || e2e_fail root-mimes "$type is missing from: $mimes"
done
expect player-control 'true' prop Player CanControl
e2e_pass "root interface: identity, desktop entry, abilities, file scheme, playable types"

expect start-status Stopped "${P[@]}" status
expect start-track "'/org/mpris/MediaPlayer2/TrackList/NoTrack'" "${P[@]}" metadata mpris:trackid
for pair in CanPlay:true CanGoPrevious:false CanGoNext:true CanPause:false CanSeek:false; do
    expect "start-${pair%%:*}" "${pair#*:}" prop Player "${pair%%:*}"
done

"${P[@]}" play
expect_soon play Playing "${P[@]}" status
expect play-title long.mp3 "${P[@]}" metadata xesam:title
expect play-url "file://$LONG" "${P[@]}" metadata xesam:url
length=$("${P[@]}" metadata mpris:length)
[ "$length" -ge 24000000 ] && [ "$length" -le 26000000 ] || e2e_fail play-length "mpris:length $length"
expect play-can-pause true prop Player CanPause
expect play-can-seek true prop Player CanSeek
e2e_wait_for 3 j_title_shown || e2e_fail play "the main window shows no title"
e2e_pass "Play plays the current row; metadata and abilities follow"

sleep 1.2
"${P[@]}" play-pause
expect_soon pause Paused "${P[@]}" status
before=$("${P[@]}" position)
sleep 1
expect pause-still "$before" "${P[@]}" position
"${P[@]}" play-pause
expect_soon resume Playing "${P[@]}" status
between 1 4 || e2e_fail resume "play-pause did not resume where it was: $("${P[@]}" position)"
e2e_pass "play-pause pauses, and resumes where it was"

"${P[@]}" position 10
e2e_wait_for 3 between 9 12 || e2e_fail setposition "position 10 gave $("${P[@]}" position)"
e2e_wait_for 2 j_thumb_at_least 110 || e2e_fail setposition "the thumb stands at $(j_thumb_top)"
call Seek int64:-5000000
e2e_wait_for 3 between 4 8 || e2e_fail seek "Seek -5 s gave $("${P[@]}" position)"
call SetPosition objpath:/org/yarvikmp/track/999 int64:20000000
sleep 0.5
between 4 9 || e2e_fail setposition-id "SetPosition with another track's id moved to $("${P[@]}" position)"
seeked_before=$(signals_seen 'member=Seeked')
j_key "$MAIN_WIN" Right
e2e_wait_for 3 test "$(signals_seen 'member=Seeked')" -gt "$seeked_before" ||
    e2e_fail seeked "the Right key's seek sent no Seeked"
[ "$seeked_before" = 2 ] || e2e_fail seeked "$seeked_before Seeked signals for two seeks and a refused one"
e2e_pass "SetPosition and Seek move through the position thumb; Seeked follows every seek"

# Play resumes a paused track where it was (as a headset's play button expects), and changes
# nothing while it plays: the position runs on from where it was instead of from the start.
"${P[@]}" pause
expect_soon pause2 Paused "${P[@]}" status
paused_at=$(seconds)
"${P[@]}" play
expect_soon play-resume Playing "${P[@]}" status
between "$paused_at" $((paused_at + 2)) ||
    e2e_fail play-resume "Play did not resume at $paused_at s: $("${P[@]}" position)"
e2e_wait_for 3 between $((paused_at + 1)) 30 ||
    e2e_fail play-resume "the resumed track does not run on: $("${P[@]}" position)"
playing_at=$(seconds)
"${P[@]}" play
e2e_wait_for 3 between $((playing_at + 1)) 30 ||
    e2e_fail play-playing "Play while playing moved the track to $("${P[@]}" position) from $playing_at s"
expect play-playing-status Playing "${P[@]}" status
"${P[@]}" stop
expect_soon stop Stopped "${P[@]}" status
expect stop-can-seek false prop Player CanSeek
e2e_pass "Play resumes a paused track where it was, and while it plays changes nothing"

"${P[@]}" play
expect_soon play3 Playing "${P[@]}" status
"${P[@]}" next
expect_soon next tone.wav "${P[@]}" metadata xesam:title
expect_soon next-status Playing "${P[@]}" status
"${P[@]}" next
expect_soon next-titled 'Evening Tune' "${P[@]}" metadata xesam:title
expect next-artist 'The Testers' "${P[@]}" metadata xesam:artist
expect next-album 'Fixture Album' "${P[@]}" metadata xesam:album
expect next-album-artist 'Various Testers' "${P[@]}" metadata xesam:albumArtist
expect next-track-number 7 "${P[@]}" metadata xesam:trackNumber
# The embedded picture is copied into the cache on a thread of its own; its URL follows in a
# PropertiesChanged of Metadata.
cached="file://$XDG_CACHE_HOME/yarvikmp/covers/$(sha256sum "$PICTURE" | cut -d' ' -f1).jpg"
expect_soon next-art "$cached" "${P[@]}" metadata mpris:artUrl
cmp -s "${cached#file://}" "$PICTURE" || e2e_fail next-art "the cached cover differs from the embedded picture"
e2e_wait_for 3 grep -q "$cached" "$E2E_TMP/signals" ||
    e2e_fail next-art-signal "no PropertiesChanged carried the cover's URL"
expect next-can false prop Player CanGoNext
expect next-prev true prop Player CanGoPrevious
id=$("${P[@]}" metadata mpris:trackid)
call Next # playerctl itself refuses while CanGoNext is false
sleep 1
expect next-end 'Evening Tune' "${P[@]}" metadata xesam:title
expect next-end-id "$id" "${P[@]}" metadata mpris:trackid
"${P[@]}" previous
expect_soon previous tone.wav "${P[@]}" metadata xesam:title
expect previous-can true prop Player CanGoNext
[ "$(signals_seen '"Metadata"')" -ge 3 ] || e2e_fail metadata-signal "PropertiesChanged carried Metadata only $(signals_seen '"Metadata"') times"
e2e_pass "Next and Previous step through the list; Next on the last row changes nothing; tags and the cached cover"

"${P[@]}" stop
expect loop-start None "${P[@]}" loop
"${P[@]}" loop Playlist
expect_soon loop-on Playlist "${P[@]}" loop
e2e_wait_for 2 j_red $J_REPEAT || e2e_fail loop-on "the Repeat label is not red"
"${P[@]}" loop Playlist
sleep 0.5
expect loop-again Playlist "${P[@]}" loop
"${P[@]}" loop None
expect_soon loop-off None "${P[@]}" loop
e2e_wait_for 2 j_white $J_REPEAT || e2e_fail loop-off "the Repeat label is still red"
j_key "$MAIN_WIN" r
expect_soon loop-key Playlist "${P[@]}" loop
"${P[@]}" shuffle On
expect_soon shuffle-on On "${P[@]}" shuffle
e2e_wait_for 2 j_red $J_RANDOM || e2e_fail shuffle-on "the Random label is not red"
"${P[@]}" shuffle Off
expect_soon shuffle-off Off "${P[@]}" shuffle
j_key "$MAIN_WIN" e
expect_soon shuffle-key On "${P[@]}" shuffle
[ "$(signals_seen '"LoopStatus"')" -ge 3 ] && [ "$(signals_seen '"Shuffle"')" -ge 3 ] ||
    e2e_fail toggle-signals "PropertiesChanged missed toggles: $(signals_seen '"LoopStatus"') LoopStatus, $(signals_seen '"Shuffle"') Shuffle"
e2e_pass "LoopStatus and Shuffle click Repeat and Random both ways; the keys' clicks are announced"

expect volume-start 0.500000 "${P[@]}" volume
readout_before=$(j_sig "$MAIN_WIN" $J_VOLUME)
"${P[@]}" volume 0.8
expect_soon volume-up 0.800000 "${P[@]}" volume
[ "$(j_sig "$MAIN_WIN" $J_VOLUME)" != "$readout_before" ] || e2e_fail volume-up "the readout did not change"
j_white $J_VOLUME || e2e_fail volume-up "the readout stays red"
"${P[@]}" volume 0.333
expect_soon volume-near 0.340000 "${P[@]}" volume
"${P[@]}" volume 0
expect_soon volume-zero 0.000000 "${P[@]}" volume
j_key "$MAIN_WIN" KP_Add
expect_soon volume-key 0.020000 "${P[@]}" volume
# A volume of NaN asks for nothing; infinities and huge values stop at the ends. The Shuffle
# set after the NaN runs after it, so once Shuffle has changed the NaN had its turn.
set_volume() {
    dbus-send --session --print-reply --dest="$DEST" /org/mpris/MediaPlayer2 \
        org.freedesktop.DBus.Properties.Set string:org.mpris.MediaPlayer2.Player \
        string:Volume variant:double:"$1" >/dev/null
}
set_volume nan
"${P[@]}" shuffle Off
expect_soon volume-nan-turn Off "${P[@]}" shuffle
expect volume-nan 0.020000 "${P[@]}" volume
set_volume inf
expect_soon volume-inf 1.000000 "${P[@]}" volume
set_volume -1e308
expect_soon volume-huge 0.000000 "${P[@]}" volume
set_volume 0.02
expect_soon volume-back 0.020000 "${P[@]}" volume
[ "$(signals_seen '"Volume"')" -ge 4 ] || e2e_fail volume-signal "Volume announced $(signals_seen '"Volume"') times"
e2e_pass "Volume moves the thumb to the nearest place; the keypad's step is announced; NaN, inf and huge values are safe"

# OpenUri: an http:// URI is refused with an error and opens no socket; a file:// URI of a
# missing file is refused too; an existing file is appended and plays.
trace="$E2E_TMP/strace.log"
if command -v strace >/dev/null; then
    strace -f -qq -e trace=socket,connect -p "$PLAYER_PID" -o "$trace" 2>/dev/null &
    STRACE_PID=$!
    sleep 1
fi
err=$(call OpenUri string:http://192.0.2.1/radio.mp3 2>&1) && e2e_fail openuri-http "http:// was accepted"
[[ $err == *NotSupported* ]] || e2e_fail openuri-http "unexpected answer: $err"
err=$("${P[@]}" open http://192.0.2.1/radio.mp3 2>&1) && e2e_fail openuri-http "playerctl open http:// was accepted"
sleep 1
if [ -n "${STRACE_PID:-}" ]; then
    e2e_end "$STRACE_PID"
    wait "$STRACE_PID" 2>/dev/null || true
    inet=$(grep -E 'socket\(AF_INET|AF_INET6?[,}]' "$trace" || true)
    [ -z "$inet" ] || e2e_fail openuri-socket "sockets after OpenUri http://: $inet"
    e2e_log "strace: $(grep -c 'socket(' "$trace" || true) socket calls while refusing, none inet"
fi
err=$(call OpenUri string:"file://$E2E_TMP/missing.mp3" 2>&1) && e2e_fail openuri-missing "a missing file was accepted"
"${P[@]}" open "file://$ALBUM/long.mp3"
expect_soon openuri-play long.mp3 "${P[@]}" metadata xesam:title
expect_soon openuri-status Playing "${P[@]}" status
expect openuri-last false prop Player CanGoNext
expect openuri-art "file://$ALBUM/cover.jpg" "${P[@]}" metadata mpris:artUrl
e2e_pass "OpenUri refuses http:// (no socket) and missing files, and appends and plays a file; the cover beside it"

# Seeks by the extremes of int64 from the middle of the last row's track: the most negative
# goes to the start; the largest is past the end, so it asks for the next track, which the last
# row does not have, and the track plays on.
"${P[@]}" position 10
e2e_wait_for 3 between 9 12 || e2e_fail seek-extremes "position 10 gave $("${P[@]}" position)"
call Seek int64:-9223372036854775808
e2e_wait_for 3 between 0 2 || e2e_fail seek-min "Seek INT64_MIN gave $("${P[@]}" position)"
call Seek int64:9223372036854775807
e2e_wait_for 3 between 1 6 || e2e_fail seek-max "after Seek INT64_MAX the track stands at $("${P[@]}" position)"
kill -0 "$PLAYER_PID" || e2e_fail seek-max "the player ended"
expect seek-max-status Playing "${P[@]}" status
expect seek-max-title long.mp3 "${P[@]}" metadata xesam:title
e2e_pass "Seek by INT64_MIN goes to the start, by INT64_MAX past the last row's end leaves it playing"

# A media key reaches a player through the desktop's MPRIS bridge. There is no desktop here;
# playerctld stands in for one: it follows the players' PropertiesChanged to know which one
# is active and relays a command to it, as a key binding that runs "playerctl play-pause" does.
if command -v playerctld >/dev/null; then
    playerctld >"$E2E_TMP/playerctld.log" 2>&1 &
    E2E_PIDS+=($!)
    relay_up() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.ListNames | grep -q '"org.mpris.MediaPlayer2.playerctld"'
    }
    e2e_wait_for 5 relay_up ||
        e2e_fail bridge "playerctld did not come up"
    "${P[@]}" play-pause
    expect_soon bridge-paused Paused "${P[@]}" status
    "${P[@]}" play-pause
    expect_soon bridge-playing Playing "${P[@]}" status
    playerctl --player=playerctld play-pause
    expect_soon bridge-pause Paused "${P[@]}" status
    playerctl --player=playerctld play-pause
    expect_soon bridge-resume Playing "${P[@]}" status
    expect bridge-title long.mp3 playerctl --player=playerctld metadata xesam:title
    e2e_pass "play-pause relayed by playerctld (a media-key bridge) pauses and resumes the player"
fi

# Raise brings the main window to the front over another window of the player.
# xwininfo lists the root's children from the top of the stack down.
front() {
    xwininfo -root -children | awk '{print $1}' | grep -xE "$MAIN_WIN_HEX|$PL_WIN_HEX" | head -n1 |
        grep -qx "$1"
}
call_root() {
    dbus-send --session --print-reply --dest="$DEST" /org/mpris/MediaPlayer2 "org.mpris.MediaPlayer2.$1" >/dev/null
}
j_key "$MAIN_WIN" o
PL_WIN=$(j_window Playlist)
MAIN_WIN_HEX=$(printf '0x%x' "$MAIN_WIN")
PL_WIN_HEX=$(printf '0x%x' "$PL_WIN")
xdotool windowraise "$PL_WIN"
e2e_wait_for 3 front "$PL_WIN_HEX" || e2e_fail raise "the playlist window did not come to the front"
call_root Raise
e2e_wait_for 3 front "$MAIN_WIN_HEX" || e2e_fail raise "the main window is not above the playlist window:
$(xwininfo -root -children | grep -E "$MAIN_WIN_HEX|$PL_WIN_HEX")"
e2e_pass "Raise brings the main window to the front"

# A second player takes the .instance<pid> name; Quit over the bus ends it. playerctld still
# runs, and playerctl lists the players it follows: a player whose object did not answer when
# its name appeared is left out, as a desktop's bridge would leave it out.
FIRST_PID=$PLAYER_PID
FIRST_WIN=$MAIN_WIN
"$YARVIK_EXE" "$E2E_TMP/three.ypl" >"$E2E_TMP/second.log" 2>&1 &
SECOND_PID=$!
E2E_PIDS+=("$SECOND_PID")
second_named() { playerctl -l 2>/dev/null | grep -qx "yarvikmp.instance$SECOND_PID"; }
bus_names() {
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.ListNames | tr -s ' \n' ' '
}
e2e_wait_for 10 second_named ||
    e2e_fail instance "no yarvikmp.instance$SECOND_PID: $(playerctl -l 2>&1); on the bus: $(bus_names)"
dbus-send --session --print-reply --dest="org.mpris.MediaPlayer2.yarvikmp.instance$SECOND_PID" \
    /org/mpris/MediaPlayer2 org.mpris.MediaPlayer2.Quit >/dev/null
second_ended() { ! kill -0 "$SECOND_PID" 2>/dev/null; }
e2e_wait_for 5 second_ended || e2e_fail instance "Quit did not end the second player"
PLAYER_PID=$FIRST_PID
MAIN_WIN=$FIRST_WIN
e2e_pass "a second player is yarvikmp.instance<pid>, and Quit ends it"

# Quit writes PlayList.ypl (the three rows and the appended one) and ends the player.
rm -f "$SAVED"
"${P[@]}" stop
call_root Quit
ended() { ! kill -0 "$PLAYER_PID" 2>/dev/null; }
e2e_wait_for 5 ended || e2e_fail quit "the player still runs after Quit"
rc=0
wait "$PLAYER_PID" || rc=$?
[ "$rc" = 0 ] || e2e_fail quit "exit code $rc"
j_check_file quit "$SAVED" "$LONG" "$TONE" "$TITLED" "$ALBUM/long.mp3"
e2e_pass "Quit writes PlayList.ypl and ends the player"
