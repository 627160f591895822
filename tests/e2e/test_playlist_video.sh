#!/usr/bin/env bash
# The playlist and video windows on a real X server without a window manager: the playlist
# window opens at the screen's top-left corner, a double-click on a name plays that track and
# turns its row yellow, the wheel scrolls the lists, the skin drags the window; the video
# window shows the picture of a playing AVI, a double-click on it fills the screen and the
# next one brings back its normal place, and the panel drags the window.
source "$(dirname "$0")/lib.sh"

e2e_start_x
xsetroot -solid '#ff00ff'

# A long playlist of 60 distinct names; row 4 is the 10-second video.
PLAYLIST="$E2E_TMP/long.ypl"
mkdir -p "$E2E_TMP/tracks"
for i in $(seq 0 59); do
    name=$(printf 'Track %02d' "$i")
    if [ "$i" = 4 ]; then
        ln -s "$YARVIK_MEDIA_DIR/video10.avi" "$E2E_TMP/tracks/$name.avi"
        printf '%s\r\n' "$E2E_TMP/tracks/$name.avi"
    else
        ln -s "$YARVIK_MEDIA_DIR/long.mp3" "$E2E_TMP/tracks/$name.mp3"
        printf '%s\r\n' "$E2E_TMP/tracks/$name.mp3"
    fi
done >"$PLAYLIST"
e2e_start_player "$PLAYLIST"

# e2e_count_pixels on every tenth pixel each way, for large areas, where reading every pixel as text
# takes seconds: the count is then about a hundredth of the full one.
sampled_pixels_where() {
    local win=$1 w=$2 h=$3 x=$4 y=$5 test=$6
    import -window root png:- 2>/dev/null |
        convert - -crop "$(e2e_crop "$win" "$w" "$h" "$x" "$y")" +repage -sample "$w"x"$h" -sample 10% -depth 8 txt:- |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
        awk "{r = \$1; g = \$2; b = \$3} $test {n++} END {print n + 0}"
}
YELLOW='r >= 200 && g >= 200 && b <= 90'
PICTURE='g >= 150 || b >= 150' # the bars' greens, blues and whites: not the red panel or its caption
# Yellow text pixels in names row r of the playlist window (the names list starts at 112, 404).
row_yellow() { e2e_count_pixels "$PL_WIN" 113 10 112 $((404 + $1 * 10)) "$YELLOW"; }

# --- The playlist window: opened by the main window's "Open PL", first shown at 0, 0.
xdotool windowraise "$MAIN_WIN"
e2e_click "$MAIN_WIN" 255 109
PL_WIN=$(e2e_wait_window "^Playlist$") || e2e_fail playlist "the playlist window did not show"
read -r -a pl <<<"$(e2e_geometry "$PL_WIN")"
[ "${pl[*]}" = "0 0 300 710" ] || e2e_fail playlist "playlist window at ${pl[*]}, not 0 0 300 710"
names_drawn() { [ "$(e2e_count_pixels "$PL_WIN" 113 160 112 404 'r >= 200 && g >= 200')" -ge 50 ]; }
e2e_wait_for 5 names_drawn || e2e_fail playlist "the names list shows no text"
[ "$(row_yellow 0)" -ge 5 ] || e2e_fail playlist "row 0 (PlayingIndex 0 at start) is not yellow"
[ "$(row_yellow 4)" = "0" ] || e2e_fail playlist "row 4 is yellow before it plays"
e2e_pass "playlist window at 0,0 with the names drawn, row 0 yellow"

# --- Double-click on row 4 plays the video: its row turns yellow and the main window's title
# strip shows a title.
title_shown() { [ "$(e2e_count_pixels "$MAIN_WIN" 95 14 283 355 "$YELLOW")" -ge 10 ]; }
title_shown && e2e_fail play "a title shows before the double-click"
read -r -a pl <<<"$(e2e_geometry "$PL_WIN")"
e2e_pointer_to $((pl[0] + 140)) $((pl[1] + 404 + 45))
sleep 0.1
xdotool click --repeat 2 --delay 60 1
row4_yellow() { [ "$(row_yellow 4)" -ge 5 ]; }
e2e_wait_for 3 row4_yellow || e2e_fail play "row 4 did not turn yellow after the double-click"
xdotool windowraise "$MAIN_WIN"
e2e_wait_for 3 title_shown || e2e_fail play "the main window shows no title after the double-click"
if e2e_shown_named YarvikMP; then
    e2e_fail play "a message box opened instead of playing"
fi
xdotool windowraise "$PL_WIN"
sleep 0.3
e2e_shot playlist-playing
e2e_pass "double-click plays the row and draws it yellow"

# --- The wheel over the lists scrolls them: ten notches move row 4 out of the panel.
e2e_pointer_to $((pl[0] + 140)) $((pl[1] + 480))
xdotool click --repeat 10 --delay 30 5
row4_gone() { [ "$(row_yellow 4)" = "0" ]; }
e2e_wait_for 2 row4_gone || e2e_fail wheel "row 4 still shows after ten notches down"
xdotool click --repeat 10 --delay 30 4
e2e_wait_for 2 row4_yellow || e2e_fail wheel "row 4 did not come back after ten notches up"
e2e_pass "the wheel scrolls the lists"

# --- Dragging the skin (its grip at 160, 372) moves the playlist window.
e2e_drag "$PL_WIN" 160 372 30 20
sleep 0.3
read -r -a moved <<<"$(e2e_geometry "$PL_WIN")"
[ "${moved[0]},${moved[1]}" = "30,20" ] || e2e_fail drag "playlist window at ${moved[0]},${moved[1]}, not 30,20"
e2e_pass "dragging the skin moves the playlist window"

# --- The video window: "Show clip" on the main window shows it at 180, 106, 640 x 480, with the
# picture of the playing video in the panel. The video is started again first, so that
# its 10 s last for the checks below.
read -r -a pl <<<"$(e2e_geometry "$PL_WIN")"
e2e_pointer_to $((pl[0] + 140)) $((pl[1] + 404 + 45))
sleep 0.1
xdotool click --repeat 2 --delay 60 1
xdotool windowraise "$MAIN_WIN"
sleep 0.2
e2e_click "$MAIN_WIN" 250 131
VID_WIN=$(e2e_wait_window "^Video$") || e2e_fail video "the video window did not show"
read -r -a vid <<<"$(e2e_geometry "$VID_WIN")"
[ "${vid[*]}" = "180 106 640 480" ] || e2e_fail video "video window at ${vid[*]}, not 180 106 640 480"
picture() { [ "$(sampled_pixels_where "$VID_WIN" 480 440 140 20 "$PICTURE")" -ge 200 ]; }
e2e_wait_for 5 picture || e2e_fail video "the panel shows no video picture"
e2e_shot video-playing
e2e_pass "the video window shows the playing AVI"

# --- Double-click on the panel fills the screen, the next one brings back the normal place.
read -r -a screen <<<"0 0 $(e2e_screen_size)"
e2e_click "$VID_WIN" 320 240
xdotool click 1
maximized() { [ "$(e2e_geometry "$VID_WIN")" = "0 0 ${screen[2]} ${screen[3]}" ]; }
e2e_wait_for 3 maximized || e2e_fail zoom "maximized video window at $(e2e_geometry "$VID_WIN")"
# The picture follows the panel: it reaches beyond the normal window's right edge (820).
wide_picture() {
    [ "$(sampled_pixels_where "$VID_WIN" 400 700 $((screen[2] - 420)) 20 "$PICTURE")" -ge 500 ]
}
e2e_wait_for 3 wide_picture || e2e_fail zoom "the maximized panel shows no picture at its right"
e2e_shot video-maximized
e2e_click "$VID_WIN" 320 240
xdotool click 1
normal() { [ "$(e2e_geometry "$VID_WIN")" = "180 106 640 480" ]; }
e2e_wait_for 3 normal || e2e_fail zoom "restored video window at $(e2e_geometry "$VID_WIN")"
e2e_pass "double-click maximizes to the screen and restores the normal place"

# --- Dragging the panel moves the video window.
e2e_drag "$VID_WIN" 300 200 -40 30
sleep 0.3
[ "$(e2e_geometry "$VID_WIN")" = "140 136 640 480" ] ||
    e2e_fail drag "video window at $(e2e_geometry "$VID_WIN") after the drag, not 140 136 640 480"
e2e_pass "dragging the panel moves the video window"
