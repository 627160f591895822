#!/usr/bin/env bash
# The main window at every scale a desktop may set, by QT_SCALE_FACTOR, by
# QT_SCREEN_SCALE_FACTORS and by the X resource Xft.dpi: it stands at 217, 153 and is 640 x 480
# in window pixels, its bounding and input shapes are the skin's outline in device pixels, a
# click on a label reaches that label, and Close ends the player.
source "$(dirname "$0")/lib.sh"

E2E_SCALE=3 # a screen large enough for the largest window
e2e_start_x
unset QT_SCALE_FACTOR
xsetroot -solid '#ff00ff'
export YARVIK_PLAYLIST_DIR="$E2E_TMP/playlist-home"
mkdir -p "$YARVIK_PLAYLIST_DIR"

# Rounds the window-pixel edge n to device pixels as the shapes do.
edge() { awk -v n="$1" -v s="$E2E_SCALE" 'BEGIN {print int(n * s + 0.5)}'; }

# Runs the checks at the given scale, with the player started under the given environment
# settings (none when the scale comes from the X resources).
check_scale() {
    local scale=$1 step=$2
    shift 2
    E2E_SCALE=$scale
    step="$step (scale $scale)"
    env "$@" "$YARVIK_EXE" >"$E2E_TMP/player.log" 2>&1 &
    PLAYER_PID=$!
    E2E_PIDS+=("$PLAYER_PID")
    MAIN_WIN=$(e2e_wait_window "^Form1$") || e2e_fail start "$step: the main window did not appear"
    painted() { [ "$(e2e_window_pixel "$MAIN_WIN" 260 160)" != "255,0,255" ]; }
    e2e_wait_for 5 painted || e2e_fail paint "$step: the skin was not drawn"

    [ "$(e2e_geometry "$MAIN_WIN")" = "217 153 640 480" ] ||
        e2e_fail geometry "$step: the main window is at $(e2e_geometry "$MAIN_WIN")"
    [ "$(e2e_device_geometry "$MAIN_WIN" | cut -d' ' -f3,4)" = "$(edge 640) $(edge 480)" ] ||
        e2e_fail geometry "$step: $(e2e_device_geometry "$MAIN_WIN") in device pixels"
    local extents
    extents="$(($(edge 457) - $(edge 195)))x$(($(edge 384) - $(edge 58)))+$(edge 195)+$(edge 58)"
    xwininfo -id "$MAIN_WIN" -shape | grep -q "Window shape extents:  $extents\$" ||
        e2e_fail shape "$step: bounding shape $(xwininfo -id "$MAIN_WIN" -shape | grep 'Window shape'), not $extents"
    # A click reaches the label under it: Repeat turns red.
    red() { [ "$(e2e_count_pixels "$MAIN_WIN" 31 10 288 102 'r >= 200 && g <= 80 && b <= 80')" -ge 5 ]; }
    red && e2e_fail repeat "$step: Repeat is red before any click"
    e2e_click "$MAIN_WIN" 303 107
    e2e_wait_for 2 red || e2e_fail repeat "$step: the click on Repeat did not reach it"
    e2e_close_player "close"
    e2e_pass "$step: place, size, shape and a click as at scale 1"
}

for s in 1 1.25 1.5 2 3; do
    check_scale "$s" "QT_SCALE_FACTOR=$s" QT_SCALE_FACTOR="$s"
done
for s in 1.25 1.5 2 3; do
    check_scale "$s" "QT_SCREEN_SCALE_FACTORS=$s" QT_SCREEN_SCALE_FACTORS="$s"
done
for dpi in 96 144 192; do
    echo "Xft.dpi: $dpi" | xrdb -merge
    check_scale "$(awk -v d="$dpi" 'BEGIN {print d / 96}')" "Xft.dpi $dpi"
done
