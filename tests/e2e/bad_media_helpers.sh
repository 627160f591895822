# shellcheck shell=bash
# Steps shared by the tests that start the player on the bad-media corpus, sourced after lib.sh:
# the corpus made in a private folder, its two halves, the start on each file of a half, and the
# time the main window takes to answer a click.

# Starts the test's X server, gives the player a playlist folder of its own, and writes the
# corpus (scripts/make-bad-media) into $BAD.
bad_media_begin() {
    e2e_start_x
    export YARVIK_PLAYLIST_DIR="$E2E_TMP/playlist-home"
    mkdir -p "$YARVIK_PLAYLIST_DIR"
    BAD="$E2E_TMP/bad"
    bash "$(dirname "$0")/../../scripts/make-bad-media" "$BAD" "$YARVIK_MEDIA_DIR" >/dev/null
}

bad_media_now_ms() { echo $(($(date +%s%N) / 1000000)); }

# bad_media_click_ms NAME ANSWERED: clicks the Repeat label of $MAIN_WIN and prints how many ms
# passed until the command ANSWERED holds; fails the test under NAME when it does not within 3 s.
bad_media_click_ms() {
    local name=$1 answered_cmd=$2 clicked looked geo
    read -r -a geo <<<"$(e2e_geometry "$MAIN_WIN")"
    e2e_pointer_to $((geo[0] + 303)) $((geo[1] + 107))
    sleep 0.05
    clicked=$(bad_media_now_ms)
    xdotool click 1
    for _ in $(seq 150); do
        looked=$(bad_media_now_ms) # the window had answered by the time this look began
        if "$answered_cmd"; then
            echo $((looked - clicked))
            return 0
        fi
        sleep 0.02
    done
    e2e_fail "$name" "the main window did not answer a click within 3 s"
}

# bad_media_part 1|2: prints the paths of one half of the corpus, one a line. Half 1 is every
# offered type broken (empty, cut after its head, at a third and at two thirds, random bytes);
# half 2 is the rest of $BAD (lying headers and tags, huge and sparse files, special files and
# links) and the devices /dev/zero, /dev/urandom and /proc/self/mem, so that a file added to the
# corpus falls into half 2. Each half takes about a minute under the sanitizers on 2 cores.
bad_media_part() {
    local path
    for path in "$BAD"/*; do
        case $(basename "$path") in
        empty.* | cut-*.* | random.*) [ "$1" = 1 ] && echo "$path" ;;
        *) [ "$1" = 2 ] && echo "$path" ;;
        esac
    done
    [ "$1" = 1 ] || printf '%s\n' /dev/zero /dev/urandom /proc/self/mem
}

bad_media_red_pixels() { e2e_count_pixels "$MAIN_WIN" 31 10 288 102 'r >= 200 && g <= 80 && b <= 80'; }
# Repeat's label is drawn, white or red.
bad_media_repeat_drawn() { [ "$(e2e_count_pixels "$MAIN_WIN" 31 10 288 102 'r >= 200')" -ge 5 ]; }
# Repeat's label turns red, or white, at a click.
bad_media_repeat_changed() { [ "$(bad_media_red_pixels)" != "$BAD_MEDIA_BEFORE" ]; }
bad_media_main_or_box() {
    local id
    for id in $(e2e_shown_windows); do
        [[ $(e2e_window_label "$id") =~ ^(Form1|YarvikMP)$ ]] && return 0
    done
    return 1
}

# bad_media_check_each PATH...: starts the player on each file as a file manager does; it must
# show "Error" or play, and once any box is answered its main window answers a click within
# 1 s; then it must end when closed. A player that crashes, hangs or shows no window fails the
# test.
bad_media_check_each() {
    local path name box took slowest=0 slowest_name=""
    for path in "$@"; do
        name=$(basename "$path")
        "$YARVIK_EXE" "$path" >"$E2E_TMP/player.log" 2>&1 &
        PLAYER_PID=$!
        E2E_PIDS+=("$PLAYER_PID")
        e2e_wait_for 10 bad_media_main_or_box ||
            e2e_fail "$name" "no window appeared: $(tail -n 3 "$E2E_TMP/player.log")"
        if box=$(e2e_window_named YarvikMP) && xwininfo -id "$box" | grep -q IsViewable; then
            xdotool windowfocus --sync "$box"
            xdotool key Return
        fi
        MAIN_WIN=$(e2e_wait_window "^Form1$") || e2e_fail "$name" "the main window did not appear"
        e2e_wait_for 3 bad_media_repeat_drawn || e2e_fail "$name" "the main window shows no Repeat label"
        BAD_MEDIA_BEFORE=$(bad_media_red_pixels)
        took=$(bad_media_click_ms "$name" bad_media_repeat_changed) || exit 1
        [ "$took" -le 1000 ] || e2e_fail "$name" "the main window took $took ms to answer a click"
        [ "$took" -le "$slowest" ] || { slowest=$took; slowest_name=$name; }
        e2e_close_player "$name-close"
    done
    e2e_pass "$# files: a window each, and a click answered within $slowest ms ($slowest_name)"
}
