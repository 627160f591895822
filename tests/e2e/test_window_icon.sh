#!/usr/bin/env bash
# Every window of the player carries the program's icon in _NET_WM_ICON at 16, 32, 48 and 128
# pixels, each an opaque picture in a transparent square: the five windows, each from its first
# showing (when its native window is made), and a message box ("Add file!" from Play with an
# empty playlist).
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
    name=$(e2e_window_label "$win")
    report=$(icon_report "$win")
    [ "$report" = "$EXPECTED" ] || e2e_fail icon "window \"$name\" carries the icon as \"$report\""
    e2e_log "\"$name\": $report"
}

# Shows the About, playlist and video windows; each new one may cover the main window, so it is
# raised again before the next click.
for point in "310 89" "255 109" "250 131"; do # About, Open PL, Show clip
    xdotool windowraise "$MAIN_WIN"
    sleep 0.2
    e2e_click "$MAIN_WIN" $point
done
shown_windows_made() {
    local want
    for want in Form1 Playlist Video About; do
        e2e_window_named "$want" >/dev/null || return 1
    done
}
e2e_wait_for 5 shown_windows_made || true
names=()
for win in $(e2e_player_windows); do
    check_window "$win"
    names+=("$(e2e_window_label "$win")")
done
for want in Form1 Playlist Video About; do
    printf '%s\n' "${names[@]}" | grep -qx "$want" || e2e_fail windows "no window \"$want\" was found"
done
e2e_pass "the main, playlist, video and About windows carry the icon at 16, 32, 48 and 128 px"

e2e_keys "$MAIN_WIN" x
box=""
find_box() {
    local win
    for win in $(e2e_shown_windows); do
        [ "$(e2e_window_label "$win")" = YarvikMP ] && { box=$win; return 0; }
    done
    return 1
}
e2e_wait_for 5 find_box || e2e_fail box "Play with an empty playlist showed no box"
check_window "$box"
e2e_pass "the message box carries the icon too"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return

xdotool windowraise "$MAIN_WIN"
sleep 0.2
e2e_click "$MAIN_WIN" 305 79 # Minimize: the mini window
mini=$(e2e_wait_window "^Form5$") || e2e_fail mini "the mini window did not show"
check_window "$mini"
e2e_pass "the mini window carries the icon too"
e2e_click "$mini" 30 7 # its "Maximize" label: back to the main window
mapped() { xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"; }
e2e_wait_for 3 mapped "$MAIN_WIN" || e2e_fail mini "the main window did not come back"
e2e_close_player close
