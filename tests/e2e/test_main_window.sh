#!/usr/bin/env bash
# The main window on a real X server: its shape is the shipped skin's, clicks on cut-away
# points reach the window behind, labels run their commands, the skin drags the window, and
# no window of the player appears on a taskbar.
source "$(dirname "$0")/lib.sh"

SKIN="$(cd "$(dirname "$0")/../.." && pwd)/resources/skin_main.bmp"
BACKGROUND="255,0,255"

e2e_start_x
xsetroot -solid '#ff00ff'
e2e_start_player "$YARVIK_MEDIA_DIR/demo.ypl"

# Waits until the skin has been painted (a kept point no longer shows the background).
painted() { [ "$(e2e_window_pixel "$MAIN_WIN" 260 160)" != "$BACKGROUND" ]; }
e2e_wait_for 5 painted || e2e_fail paint "the skin was not drawn"

# --- Shape: the cut-away pixels of the window are exactly the key pixels of the skin, at the
# screen's scale: exactly so at whole scales, and at fractional ones but for pixels on the skin's
# edges, which may go either way by one device pixel.
read -r -a geo <<<"$(e2e_geometry "$MAIN_WIN")"
read -r -a dgeo <<<"$(e2e_device_geometry "$MAIN_WIN")"
[ "${geo[2]}x${geo[3]}" = "640x480" ] || e2e_fail shape "window is ${geo[2]}x${geo[3]}, not 640x480"
[ "${dgeo[2]}x${dgeo[3]}" = "$(e2e_dev 640)x$(e2e_dev 480)" ] ||
    e2e_fail shape "window is ${dgeo[2]}x${dgeo[3]} device pixels at scale $E2E_SCALE"
edge() { awk -v n="$1" -v s="$E2E_SCALE" 'BEGIN {print int(n * s + 0.5)}'; }
extents="$(($(edge 457) - $(edge 195)))x$(($(edge 384) - $(edge 58)))+$(edge 195)+$(edge 58)"
xwininfo -id "$MAIN_WIN" -shape | grep -q "Window shape extents:  $extents\$" ||
    e2e_fail shape "bounding shape extents: $(xwininfo -id "$MAIN_WIN" -shape | grep extents), not $extents"
import -window root "$E2E_TMP/screen.png"
convert "$E2E_TMP/screen.png" -crop "${dgeo[2]}x${dgeo[3]}+${dgeo[0]}+${dgeo[1]}" +repage \
    -fill white +opaque '#ff00ff' -fill black -opaque '#ff00ff' "$E2E_TMP/window-mask.png"
convert "$SKIN" -fill '#ff00ff' -opaque white -fill white +opaque '#ff00ff' -fill black \
    -opaque '#ff00ff' -sample "${dgeo[2]}x${dgeo[3]}!" "$E2E_TMP/skin-mask.png"
if awk -v s="$E2E_SCALE" 'BEGIN {exit !(s == int(s))}'; then
    convert "$E2E_TMP/skin-mask.png" -fill black -colorize 100 "$E2E_TMP/edges.png"
else
    convert "$E2E_TMP/skin-mask.png" -morphology Edge Square:1 "$E2E_TMP/edges.png"
fi
# The pixels that differ and lie off every edge of the skin.
convert "$E2E_TMP/window-mask.png" "$E2E_TMP/skin-mask.png" -compose difference -composite \
    \( "$E2E_TMP/edges.png" -negate \) -compose multiply -composite "$E2E_TMP/wrong.png"
differing=$(convert "$E2E_TMP/wrong.png" -format '%[fx:round(mean*w*h)]' info:)
[ "$differing" = "0" ] || e2e_fail shape "$differing pixels differ between the window's shape and the skin"
e2e_pass "shape matches the skin's key pixels at scale $E2E_SCALE"

# --- Input shape: a plain window behind the player gets the click on a cut-away point
# (client 400, 420, where the media player's bar lies) and not the one on a kept point.
xev_x=$((dgeo[0] + $(e2e_dev 300)))
xev_y=$((dgeo[1] + $(e2e_dev 370)))
e2e_spawn "$E2E_TMP/xev.log" stdbuf -oL xev -geometry "$(e2e_dev 200)x$(e2e_dev 100)+$xev_x+$xev_y" -event button
behind_shown() { xdotool search --onlyvisible --name '^Event Tester$' >/dev/null 2>&1; }
e2e_wait_for 5 behind_shown || e2e_fail behind "the window behind did not appear"
xdotool windowraise "$MAIN_WIN"
sleep 0.3
presses() { grep -c ButtonPress "$E2E_TMP/xev.log" || true; }
e2e_click "$MAIN_WIN" 330 378
sleep 0.5
[ "$(presses)" = "0" ] || e2e_fail behind "a click on the kept skin at 330,378 reached the window behind"
e2e_click "$MAIN_WIN" 400 420
got_press() { [ "$(presses)" -ge 1 ]; }
e2e_wait_for 2 got_press || e2e_fail behind "the click at 400,420 did not reach the window behind"
[ "$(e2e_geometry "$MAIN_WIN")" = "${geo[*]}" ] || e2e_fail behind "the player moved"
e2e_pass "cut-away click reaches the window behind, kept-skin click does not"

# --- Repeat: its label turns red.
red_pixels() { e2e_count_pixels "$MAIN_WIN" 31 10 288 102 'r >= 200 && g <= 80 && b <= 80'; }
[ "$(red_pixels)" = "0" ] || e2e_fail repeat "Repeat is red before any click"
e2e_click "$MAIN_WIN" 303 107
repeat_red() { [ "$(red_pixels)" -ge 5 ]; }
e2e_wait_for 2 repeat_red || e2e_fail repeat "the Repeat label did not turn red"
e2e_pass "Repeat label turned red"

# --- Play: the demo playlist's first track starts, its name scrolls in yellow in the title
# strip and the position clock shows in lime.
title_yellow() {
    [ "$(e2e_count_pixels "$MAIN_WIN" 95 14 283 355 'r >= 200 && g >= 200 && b <= 90')" -ge 10 ]
}
clock_lime() {
    [ "$(e2e_count_pixels "$MAIN_WIN" 33 13 300 188 'r <= 90 && g >= 200 && b <= 90')" -ge 5 ]
}
title_yellow && e2e_fail play "a title shows before Play"
e2e_click "$MAIN_WIN" 372 180
e2e_wait_for 2 title_yellow || e2e_fail play "no title appeared within 2 s of Play"
e2e_wait_for 2 clock_lime || e2e_fail play "the position clock did not appear"
if e2e_shown_named YarvikMP; then
    e2e_fail play "a message box opened instead of playing"
fi
e2e_pass "Play shows the track's title and clock"

# --- Drag: pressing the bare skin and dragging moves the window by the same amount.
e2e_drag "$MAIN_WIN" 260 160 40 25
sleep 0.3
read -r -a moved <<<"$(e2e_geometry "$MAIN_WIN")"
[ "${moved[0]},${moved[1]}" = "$((geo[0] + 40)),$((geo[1] + 25))" ] ||
    e2e_fail drag "window at ${moved[0]},${moved[1]}, expected $((geo[0] + 40)),$((geo[1] + 25))"
e2e_pass "dragging the skin moves the window"
read -r -a geo <<<"$(e2e_geometry "$MAIN_WIN")"

# --- Taskbar: every window of the player carries the skip-taskbar state, also once the
# playlist, video and About windows and then the mini window have been shown (a window gets its
# native window when it is first shown).
# Each new window may cover the main window, so it is raised again before the next click.
for point in "310 89" "255 109" "250 131"; do # About, Open PL, Show clip
    xdotool windowraise "$MAIN_WIN"
    sleep 0.2
    e2e_click "$MAIN_WIN" $point
done
for name in Playlist Video About; do
    e2e_wait_window "^$name$" >/dev/null || e2e_fail taskbar "the $name window did not show"
done
xdotool windowraise "$MAIN_WIN"
sleep 0.2
e2e_click "$MAIN_WIN" 305 79 # Minimize: the mini window
e2e_wait_window "^Form5$" >/dev/null || e2e_fail taskbar "the mini window did not show"
checked=0
for win in $(xdotool search --all --pid "$PLAYER_PID" --class yarvikmp 2>/dev/null); do
    xprop -id "$win" WM_CLASS | grep -q yarvikmp || continue
    xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
        e2e_fail taskbar "window $win ($(e2e_window_label "$win")) lacks _NET_WM_STATE_SKIP_TASKBAR"
    checked=$((checked + 1))
done
[ "$checked" -ge 5 ] || e2e_fail taskbar "only $checked windows of the player found"
e2e_pass "all $checked windows skip the taskbar"
