#!/usr/bin/env bash
# What task switchers and window managers read: the main and mini windows carry the application
# title ("YarvikMP", then the playing track's file name), the others their captions; each window
# names itself by its role, whatever its title.
source "$(dirname "$0")/lib.sh"

e2e_start_x
export YARVIK_PLAYLIST_DIR="$E2E_TMP/autoplaylist"
mkdir -p "$YARVIK_PLAYLIST_DIR"

# prop WINDOW PROPERTY: the property's value as xprop prints it after "= ".
prop() { xprop -id "$1" "$2" | sed -n 's/^[^=]*= //p'; }
titled() { [ "$(prop "$1" _NET_WM_NAME)" = "\"$2\"" ] && [ "$(prop "$1" WM_NAME)" = "\"$2\"" ]; }

e2e_start_player
titled "$MAIN_WIN" YarvikMP || e2e_fail start "the main window reads $(prop "$MAIN_WIN" _NET_WM_NAME)"
[ "$(prop "$MAIN_WIN" WM_WINDOW_ROLE)" = '"Form1"' ] || e2e_fail start "main role $(prop "$MAIN_WIN" WM_WINDOW_ROLE)"
e2e_close_player start

printf '%s\r\n' "$YARVIK_MEDIA_DIR/long.mp3" >"$E2E_TMP/one.ypl"
e2e_start_player "$E2E_TMP/one.ypl"
e2e_keys "$MAIN_WIN" x
e2e_wait_for 5 titled "$MAIN_WIN" long.mp3 ||
    e2e_fail play "the main window reads $(prop "$MAIN_WIN" _NET_WM_NAME) while long.mp3 plays"
e2e_keys "$MAIN_WIN" o m
xdotool windowraise "$MAIN_WIN"
sleep 0.2
e2e_click "$MAIN_WIN" 310 89 # About
# window title role
for want in "Playlist Playlist Form2" "Video Video Form4" "About About Form3"; do
    read -r name title role <<<"$want"
    win=$(e2e_wait_window "^$name$") || e2e_fail windows "no $name window"
    titled "$win" "$title" && [ "$(prop "$win" WM_WINDOW_ROLE)" = "\"$role\"" ] ||
        e2e_fail windows "$name reads $(prop "$win" _NET_WM_NAME), role $(prop "$win" WM_WINDOW_ROLE)"
done
xdotool windowraise "$MAIN_WIN"
e2e_click "$MAIN_WIN" 305 79 # Minimize: the mini window
mini=$(e2e_wait_window "^Form5$") || e2e_fail mini "the mini window did not show"
titled "$mini" long.mp3 || e2e_fail mini "the mini window reads $(prop "$mini" _NET_WM_NAME)"
e2e_pass "the main and mini windows read the application title, the others their captions"
