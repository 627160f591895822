#!/usr/bin/env bash
# Every window of the player carries the program's icon in _NET_WM_ICON at 16, 32, 48 and 128
# pixels, each an opaque picture in a transparent square: the five windows from the start, and
# a message box ("Add file!" from Play with an empty playlist) shown later.
source "$(dirname "$0")/lib.sh"

e2e_start_x
export YARVIK_PLAYLIST_DIR="$E2E_TMP/autoplaylist"
mkdir -p "$YARVIK_PLAYLIST_DIR"
e2e_start_player

# Prints "WxH" of every picture in the window's _NET_WM_ICON, then checks each one: its
# top-left pixel transparent, its middle opaque (ARGB words, alpha in the top byte).
icon_report() {
    xprop -id "$1" -notype 32c _NET_WM_ICON 2>/dev/null | sed 's/^[^=]*= *//' | tr -d ' ' | tr ',' '\n' |
        awk 'NF {v[n++] = $1}
             END {
                 i = 0
                 while (i + 2 <= n) {
                     w = v[i]; h = v[i + 1]
                     if (w <= 0 || h <= 0 || i + 2 + w * h > n) { print "broken"; exit }
                     corner = int(v[i + 2] / 16777216)
                     middle = int(v[i + 2 + int(h / 2) * w + int(w / 2)] / 16777216)
                     printf "%dx%d", w, h
                     if (corner != 0 || middle != 255) printf "(alpha %d,%d)", corner, middle
                     printf " "
                     i += 2 + w * h
                 }
                 print ""
             }'
}
EXPECTED="16x16 32x32 48x48 128x128 "

check_window() {
    local win=$1 name report
    name=$(xdotool getwindowname "$win")
    report=$(icon_report "$win")
    [ "$report" = "$EXPECTED" ] || e2e_fail icon "window \"$name\" carries the icon as \"$report\""
    e2e_log "\"$name\": $report"
}

# The About and mini windows are made once the main window shows: wait for all five.
all_windows_made() {
    local want
    for want in Form1 Playlist Video About Form5; do
        e2e_window_named "$want" >/dev/null || return 1
    done
}
e2e_wait_for 5 all_windows_made || true
names=()
for win in $(e2e_player_windows); do
    check_window "$win"
    names+=("$(xdotool getwindowname "$win")")
done
for want in Form1 Playlist Video About Form5; do
    printf '%s\n' "${names[@]}" | grep -qx "$want" || e2e_fail windows "no window \"$want\" was found"
done
e2e_pass "the five windows carry the icon at 16, 32, 48 and 128 px"

e2e_keys "$MAIN_WIN" x
box=""
find_box() {
    local win
    for win in $(xdotool search --all --onlyvisible --pid "$PLAYER_PID" --name "^YarvikMP$" 2>/dev/null || true); do
        box=$win
        return 0
    done
    return 1
}
e2e_wait_for 5 find_box || e2e_fail box "Play with an empty playlist showed no box"
check_window "$box"
e2e_pass "the message box carries the icon too"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
e2e_close_player close
