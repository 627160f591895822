#!/bin/bash
# Mini mode over the desktop: "Minimize" on the main window unmaps the main, playlist and About
# windows and maps the translucent mini window 60 pixels clear of the screen's bottom-right
# corner; "Maximize" on the mini window brings back exactly those windows.
source "$(dirname "$0")/lib.sh"

e2e_start_x
playlist="$E2E_TMP/mini.ypl"
printf '%s\r\n' "$YARVIK_MEDIA_DIR/long.mp3" "$YARVIK_MEDIA_DIR/tone.wav" >"$playlist"
e2e_start_player "$playlist"

mapped() { xwininfo -id "$1" | grep -q "Map State: IsViewable"; }
unmapped() { ! mapped "$1"; }

xdotool windowfocus --sync "$MAIN_WIN"
sleep 0.3
xdotool key x o # play the first track, show the playlist window
e2e_click "$MAIN_WIN" 305 88 # the "About" label
PLAYLIST_WIN=$(e2e_wait_window "^Playlist$") || e2e_fail setup "the playlist window did not show"
ABOUT_WIN=$(e2e_wait_window "^About$") || e2e_fail setup "the About window did not show"
e2e_pass "main, playlist and About windows showing"

e2e_click "$MAIN_WIN" 305 79 # the "Minimize" label
MINI_WIN=$(e2e_wait_window "^Form5$") || e2e_fail enter "the mini window did not show"
for win in "$MAIN_WIN" "$PLAYLIST_WIN" "$ABOUT_WIN"; do
    e2e_wait_for 3 unmapped "$win" || e2e_fail enter "window $win is still mapped in mini mode"
done
VIDEO_WIN=$(e2e_window_named Video || true)
if [ -n "$VIDEO_WIN" ] && mapped "$VIDEO_WIN"; then
    e2e_fail enter "the video window is mapped in mini mode"
fi
e2e_pass "only the mini window is mapped"

opacity=$(xprop -id "$MINI_WIN" _NET_WM_WINDOW_OPACITY | awk -F' = ' '{print $2}')
[ "$opacity" = "$((0xffffffff * 130 / 255))" ] ||
    e2e_fail opacity "_NET_WM_WINDOW_OPACITY is '$opacity', not 130/255"
e2e_pass "opacity 130/255 ($opacity)"

read -r -a screen <<<"$(e2e_screen_size)"
expected="$((screen[0] - 181)) $((screen[1] - 96)) 121 36"
at_corner() { [ "$(e2e_geometry "$MINI_WIN")" = "$expected" ]; }
e2e_wait_for 3 at_corner ||
    e2e_fail corner "the mini window is at '$(e2e_geometry "$MINI_WIN")', not '$expected'"
e2e_pass "mini window at the corner: $expected"
sleep 1
e2e_shot mini

e2e_click "$MINI_WIN" 30 7 # the "Maximize" label
for win in "$MAIN_WIN" "$PLAYLIST_WIN" "$ABOUT_WIN"; do
    e2e_wait_for 3 mapped "$win" || e2e_fail leave "window $win did not come back"
done
e2e_wait_for 3 unmapped "$MINI_WIN" || e2e_fail leave "the mini window is still mapped"
if [ -n "$VIDEO_WIN" ] && mapped "$VIDEO_WIN"; then
    e2e_fail leave "the video window came back although it was hidden"
fi
e2e_pass "main, playlist and About windows are back; mini window gone"
e2e_shot about
