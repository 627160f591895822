#!/usr/bin/env bash
# Every file of the bad-media corpus (scripts/make-bad-media), started from the command line as
# a file manager starts it: the player shows "Error" or plays, and once any box is answered its
# main window answers a click within 1 s; then it ends when closed. A player that crashes,
# hangs or shows no window fails the test.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/bad_media_helpers.sh"

bad_media_begin
red_pixels() { e2e_count_pixels "$MAIN_WIN" 31 10 288 102 'r >= 200 && g <= 80 && b <= 80'; }
# Repeat's label turns red, or white, at a click.
repeat_changed() { [ "$(red_pixels)" != "$before" ]; }
main_or_box() {
    WIN=$(xdotool search --all --onlyvisible --pid "$PLAYER_PID" --name '^(Form1|YarvikMP)$' 2>/dev/null | head -n1)
    [ -n "$WIN" ]
}

slowest=0
slowest_name=""
for path in "$BAD"/* /dev/zero /dev/urandom /proc/self/mem; do
    name=$(basename "$path")
    "$YARVIK_EXE" "$path" >"$E2E_TMP/player.log" 2>&1 &
    PLAYER_PID=$!
    E2E_PIDS+=("$PLAYER_PID")
    e2e_wait_for 10 main_or_box || e2e_fail "$name" "no window appeared: $(tail -n 3 "$E2E_TMP/player.log")"
    if box=$(e2e_window_named YarvikMP) && xwininfo -id "$box" | grep -q IsViewable; then
        xdotool windowfocus --sync "$box"
        xdotool key Return
    fi
    MAIN_WIN=$(e2e_wait_window "^Form1$") || e2e_fail "$name" "the main window did not appear"
    sleep 0.2
    before=$(red_pixels)
    took=$(bad_media_click_ms "$name" repeat_changed) || exit 1
    [ "$took" -le 1000 ] || e2e_fail "$name" "the main window took $took ms to answer a click"
    [ "$took" -le "$slowest" ] || { slowest=$took; slowest_name=$name; }
    e2e_close_player "$name-close"
done
e2e_pass "every corpus file: a window, and a click answered within $slowest ms ($slowest_name)"
