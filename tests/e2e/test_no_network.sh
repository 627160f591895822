#!/usr/bin/env bash
# The player never touches the network: it runs under strace (socket and connect calls of
# every thread) through a short journey over the demo files, an http:// line and two local
# files that would lead a decoder to the network (an HLS playlist and an SDP description under
# .mp3 names): Play, Next a few times, Play again, then Close. Every socket must be AF_UNIX
# (display, sound server) or the kernel's device-event netlink socket (NETLINK_KOBJECT_UEVENT,
# which the toolkit's device monitoring opens; it reaches no network), and no connect may go
# to an inet address.
source "$(dirname "$0")/lib.sh"

command -v strace >/dev/null || { e2e_log "SKIP: strace is not installed"; exit 0; }

e2e_start_x
export YARVIK_PLAYLIST_DIR="$E2E_TMP/autoplaylist"
mkdir -p "$YARVIK_PLAYLIST_DIR"

# 192.0.2.0/24 is reserved for documentation: nothing answers there, should anything try.
printf '#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\nhttp://192.0.2.1/segment.ts\n#EXT-X-ENDLIST\n' \
    >"$E2E_TMP/hls.mp3"
printf 'v=0\r\no=- 0 0 IN IP4 192.0.2.1\r\ns=x\r\nc=IN IP4 192.0.2.1\r\nt=0 0\r\nm=audio 5004 RTP/AVP 14\r\n' \
    >"$E2E_TMP/sdp.mp3"
playlist="$E2E_TMP/net.ypl"
{
    printf '%s\r\n' "$YARVIK_MEDIA_DIR/tone.wav" "http://example.com/radio.mp3" \
        "$E2E_TMP/hls.mp3" "$E2E_TMP/sdp.mp3"
    cat "$YARVIK_MEDIA_DIR/demo.ypl"
} >"$playlist"

trace="$E2E_TMP/strace.log"
strace -f -qq -e trace=socket,connect -o "$trace" "$YARVIK_EXE" "$playlist" \
    >"$E2E_TMP/player.log" 2>&1 &
STRACE_PID=$!
E2E_PIDS+=("$STRACE_PID")
for _ in $(seq 100); do
    PLAYER_PID=$(pgrep -P "$STRACE_PID" | head -n1 || true)
    [ -n "$PLAYER_PID" ] && break
    sleep 0.05
done
[ -n "$PLAYER_PID" ] || e2e_fail start "the player did not start under strace"
MAIN_WIN=$(e2e_wait_window "^Form1$") || e2e_fail start "the main window did not appear"
e2e_log "player $PLAYER_PID under strace $STRACE_PID, main window $MAIN_WIN"

BOXES=0
# Answers with Enter every message box of the player that is showing.
dismiss_boxes() {
    local win name
    for win in $(xdotool search --all --onlyvisible --pid "$PLAYER_PID" --name "" 2>/dev/null); do
        name=$(e2e_window_label "$win" || true)
        case $name in
        Form1 | Form5 | Playlist | Video | About) ;;
        *)
            xdotool windowfocus --sync "$win" 2>/dev/null || true
            xdotool key Return
            BOXES=$((BOXES + 1))
            sleep 0.3
            ;;
        esac
    done
}
# Presses a key in the main window, waits a little and answers any box it brought up.
press() {
    xdotool windowfocus --sync "$MAIN_WIN" 2>/dev/null || true
    xdotool key "$1"
    sleep 1.2
    dismiss_boxes
}

press x # tone.wav plays
for _ in 1 2 3; do
    press b # the http line, then the two network-bound files
done
press b # loads the first demo file without playing
press x
for _ in 1 2 3; do
    press b # while playing, Next plays the next demo file
done
kill -0 "$PLAYER_PID" 2>/dev/null || e2e_fail journey "the player ended during the journey"
e2e_log "journey done, $BOXES message boxes answered"

e2e_click "$MAIN_WIN" 320 69 # Close
ended() { ! kill -0 "$STRACE_PID" 2>/dev/null; }
if ! e2e_wait_for 10 ended; then
    e2e_log "Close did not end the player; killing it"
    e2e_end "$PLAYER_PID"
    e2e_wait_for 5 ended || e2e_fail close "the player did not end"
fi
wait "$STRACE_PID" 2>/dev/null || true

[ -s "$trace" ] || e2e_fail trace "strace wrote nothing"
sockets=$(grep -c 'socket(' "$trace" || true)
foreign=$(grep 'socket(' "$trace" | grep -v -e 'socket(AF_UNIX,' \
    -e 'socket(AF_NETLINK, [^,]*, NETLINK_KOBJECT_UEVENT)' || true)
inet_connects=$(grep 'connect(' "$trace" | grep -E 'AF_INET6?[,}]' || true)
[ -z "$foreign" ] || e2e_fail sockets "sockets other than AF_UNIX were made:
$foreign"
[ -z "$inet_connects" ] || e2e_fail connect "connections to inet addresses:
$inet_connects"
e2e_pass "$sockets sockets, all AF_UNIX; no connect to an inet address"
[ "$BOXES" -ge 1 ] || e2e_fail journey "the http:// line showed no Error box"
[ -s "$YARVIK_PLAYLIST_DIR/PlayList.ypl" ] || e2e_log "note: Close wrote no PlayList.ypl (the player was killed)"
