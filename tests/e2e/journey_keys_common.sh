# The set-up and checks that the key journeys share: six long tracks, the player started on
# them with key repeat off, and the probes of what each key shows. Sourced by
# test_journey_keys*.sh after lib.sh and journey_helpers.sh have been loaded by it.

e2e_start_x
xset r off # one key-down per press: held keys must not repeat
mkdir -p "$E2E_TMP/tracks"
PATHS=()
for i in 1 2 3 4 5 6; do
    track="$E2E_TMP/tracks/Track $i.mp3"
    ln -s "$YARVIK_MEDIA_DIR/long.mp3" "$track"
    PATHS+=("$track")
done
j_write_playlist "$E2E_TMP/six.ypl" "${PATHS[@]}"
cd "$E2E_TMP"
e2e_start_player "$E2E_TMP/six.ypl"
j_park_pointer

# Waits until the screen shows the same for half a second, up to 5 s (times the time factor):
# a window that has just been shown may still be drawing the rest of its parts.
screen_settled() {
    local step=$1 last now i
    last=$(j_screen_sig)
    for i in $(seq "$(e2e_tries 5 2)"); do
        sleep 0.5
        now=$(j_screen_sig)
        [ "$now" = "$last" ] && return 0
        last=$now
    done
    e2e_fail "$step" "the screen still changes before any key is pressed"
}
# Checks that the keys, pressed in the window, change nothing on the screen for a second.
keys_do_nothing() {
    local win=$1 step=$2 before
    shift 2
    j_focus "$win"
    screen_settled "$step"
    before=$(j_screen_sig)
    xdotool key --delay 80 "$@"
    sleep 1
    [ "$(j_screen_sig)" = "$before" ] || e2e_fail "$step" "the keys $* changed the screen"
}
# Holds the keypad key down in the window: the readout turns red and shows another value;
# released, it turns white.
volume_key() {
    local win=$1 key=$2 step=$3 before
    before=$(j_sig "$MAIN_WIN" $J_VOLUME)
    j_focus "$win"
    xdotool keydown "$key"
    e2e_wait_for 2 j_red $J_VOLUME || { xdotool keyup "$key"; e2e_fail "$step" "$key: the readout is not red while held"; }
    xdotool keyup "$key"
    e2e_wait_for 2 j_white $J_VOLUME || e2e_fail "$step" "$key: the readout is not white after the release"
    j_sig_differs "$MAIN_WIN" "$before" $J_VOLUME || e2e_fail "$step" "$key: the readout shows the same value"
}
# Toggle key: the label turns red, and white again at the second press.
toggle_key() {
    local win=$1 key=$2 step=$3
    shift 3
    j_key "$win" "$key"
    e2e_wait_for 2 j_red "$@" || e2e_fail "$step" "$key did not turn its label red"
    j_key "$win" "$key"
    e2e_wait_for 2 j_white "$@" || e2e_fail "$step" "$key did not turn its label white again"
}
# Seek keys: Right twice moves the thumb on, Left back (five seconds of 25 are 11 pixels).
seek_keys() {
    local win=$1 step=$2 t
    t=$(j_thumb_top)
    j_key "$win" Right
    e2e_wait_for 2 j_thumb_at_least $((t + 8)) || e2e_fail "$step" "Right: the thumb went from $t to $(j_thumb_top)"
    t=$(j_thumb_top)
    j_key "$win" Right
    e2e_wait_for 2 j_thumb_at_least $((t + 8)) || e2e_fail "$step" "Right: the thumb went from $t to $(j_thumb_top)"
    t=$(j_thumb_top)
    j_key "$win" Left
    e2e_wait_for 2 j_thumb_at_most $((t - 6)) || e2e_fail "$step" "Left: the thumb went from $t to $(j_thumb_top)"
}
# Transport keys: X plays the current row, B and Z move the yellow mark, C pauses and resumes,
# V stops. Rows are those of the playlist window; $2 is the row that X plays.
transport_keys() {
    local win=$1 row=$2 step=$3
    j_key "$win" x
    e2e_wait_for 3 j_title_shown || e2e_fail "$step" "X: no title"
    e2e_wait_for 3 j_row_yellow "$row" || e2e_fail "$step" "X: row $row is not yellow"
    j_key "$win" b
    e2e_wait_for 3 j_row_yellow $((row + 1)) || e2e_fail "$step" "B: row $((row + 1)) is not yellow"
    [ "$row" -gt 0 ] && { e2e_wait_for 2 j_row_plain "$row" || e2e_fail "$step" "B: row $row is still yellow"; }
    j_key "$win" z
    e2e_wait_for 3 j_row_yellow "$row" || e2e_fail "$step" "Z: row $row is not yellow"
    e2e_wait_for 2 j_row_plain $((row + 1)) || e2e_fail "$step" "Z: row $((row + 1)) is still yellow"
    e2e_wait_for 3 j_clock_shown || e2e_fail "$step" "no clock after Z"
    j_clock_moves || e2e_fail "$step" "the clock does not move while playing"
    j_key "$win" c
    sleep 0.6
    j_clock_still || e2e_fail "$step" "C: the clock goes on"
    j_key "$win" c
    j_clock_moves || e2e_fail "$step" "C again: the clock does not go on"
}

