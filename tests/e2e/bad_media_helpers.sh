# shellcheck shell=bash
# Steps shared by the tests that start the player on the bad-media corpus, sourced after lib.sh:
# the corpus made in a private folder, and the time the main window takes to answer a click.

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
