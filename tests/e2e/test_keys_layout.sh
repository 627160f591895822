#!/bin/bash
# With a Russian keyboard layout, the physical X key (which types "ч", keycode 53) still plays
# the current track in the main window: shortcuts follow the key's place, not its letter.
source "$(dirname "$0")/lib.sh"

e2e_start_x
setxkbmap -layout ru
key53=$(xmodmap -pke | grep '^keycode  53 ' || true)
[[ "$key53" == "keycode  53 = Cyrillic_che "* ]] || e2e_fail layout "keycode 53 is not Cyrillic_che: $key53"

playlist="$E2E_TMP/keys.ypl"
printf '%s\r\n' "$YARVIK_MEDIA_DIR/long.mp3" >"$playlist"
e2e_start_player "$playlist"

# The clocks (position and length, lime text at 300, 188 of the main window) stay blank until a
# track plays.
lime_in_clocks() {
    local geo
    read -r -a geo <<<"$(e2e_geometry "$MAIN_WIN")"
    import -window root -crop "80x14+$((geo[0] + 298))+$((geo[1] + 187))" +repage -depth 8 txt:- |
        grep -c "(0,255,0)" || true
}
sleep 1
[ "$(lime_in_clocks)" -eq 0 ] || e2e_fail before "the clocks show something before any key"
e2e_pass "nothing plays after the start-up load"

xdotool windowfocus --sync "$MAIN_WIN"
sleep 0.3
xdotool key Cyrillic_che
clocks_shown() { [ "$(lime_in_clocks)" -gt 0 ]; }
e2e_wait_for 5 clocks_shown || e2e_fail play "the Cyrillic_che key did not start the track"
e2e_pass "the physical X key under the Russian layout plays the track"
