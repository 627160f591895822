# shellcheck shell=bash
# The harness of the bench scripts that time the player from its exec to the MapNotify of its
# first window, sourced, never run: a private Xvfb and session bus, a home and playlist folder of
# their own, an X client that reports every window mapped on the root window, and a cleanup at
# exit that ends all of it. Times are in tenths of milliseconds.

# shellcheck source=bench/lib-measure.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib-measure.sh"

# The script's name, for its messages.
STARTUP_NAME=$(basename "$0" .sh)
STARTUP_DIR=""
STARTUP_PID=""
STARTUP_BUS_PID=""

startup_cleanup() {
    local pid
    for pid in "$STARTUP_PID" "${MAP_WATCH_PID:-}" "$STARTUP_BUS_PID" "$MEASURE_XVFB_PID"; do
        if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    done
    wait 2>/dev/null || true
    rm -rf "$STARTUP_DIR"
}

# startup_begin TAG SIZE: makes the scratch folder STARTUP_DIR (named with TAG) that holds the
# player's home, playlist folder (exported as YARVIK_PLAYLIST_DIR) and log, sets the cleanup at
# exit, starts an Xvfb with a screen of SIZE (WIDTHxHEIGHT) and waits until it answers, and a
# session bus, as a desktop session has one (without one, every Qt program's accessibility
# bridge would have the bus library start dbus-launch at each start), then starts the watch of
# the root window.
startup_begin() {
    STARTUP_DIR=$(mktemp -d "/tmp/yarvik-bench-$1-XXXXXX")
    trap startup_cleanup EXIT
    start_xvfb "$2" || { echo "$STARTUP_NAME: Xvfb did not start" >&2; exit 1; }

    export HOME="$STARTUP_DIR/home"
    export XDG_DATA_HOME="$HOME/data" XDG_CONFIG_HOME="$HOME/config" XDG_CACHE_HOME="$HOME/cache"
    export XDG_RUNTIME_DIR="$HOME/runtime"
    export YARVIK_PLAYLIST_DIR="$STARTUP_DIR/playlist"
    mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR" \
        "$YARVIK_PLAYLIST_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"

    dbus-daemon --session --nofork --print-address=3 3>"$STARTUP_DIR/bus" >/dev/null 2>&1 &
    STARTUP_BUS_PID=$!
    for _ in $(seq 1 100); do
        [ -s "$STARTUP_DIR/bus" ] && break
        sleep 0.05
    done
    [ -s "$STARTUP_DIR/bus" ] || { echo "$STARTUP_NAME: dbus-daemon gave no address" >&2; exit 1; }
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$STARTUP_DIR/bus")
    export DBUS_SESSION_BUS_ADDRESS

    map_watch_start
}

# startup_launch TIMEOUT_S NOTE [NAME=VALUE...] EXE [ARGS...]: starts EXE with the variables in
# its environment and waits up to TIMEOUT_S for the first window mapped. Sets STARTUP_PID and
# STARTUP_TENTHS, the time from the exec to the map. Without a map it says so (NOTE follows
# the message), shows the player's output and ends the script.
startup_launch() {
    local timeout=$1 note=$2 start
    shift 2
    local -a vars=()
    while [[ $1 =~ ^[A-Za-z_][A-Za-z0-9_]*= ]]; do
        vars+=("$1")
        shift
    done
    start=${EPOCHREALTIME/./}
    (
        [ ${#vars[@]} -eq 0 ] || export "${vars[@]}"
        exec "$@"
    ) >"$STARTUP_DIR/player.log" 2>&1 &
    STARTUP_PID=$!
    if ! wait_map "$timeout"; then
        echo "$STARTUP_NAME: no window mapped within $timeout s$note" >&2
        cat "$STARTUP_DIR/player.log" >&2
        exit 1
    fi
    # shellcheck disable=SC2034 # read by the scripts that source this file
    STARTUP_TENTHS=$(((MAPPED_US - start) / 100))
}

# startup_stop QUIET_S: ends the player and reaps it, then drops the maps reported until none
# came for QUIET_S, so that the windows of the next start are counted afresh.
startup_stop() {
    kill "$STARTUP_PID"
    wait "$STARTUP_PID" 2>/dev/null || true
    STARTUP_PID=""
    drop_maps "$1"
}

# startup_median TENTHS...: the middle value, or for an even count the mean of the two middle ones.
startup_median() {
    local sorted count
    mapfile -t sorted < <(printf '%s\n' "$@" | sort -n)
    count=${#sorted[@]}
    if [ $((count % 2)) -eq 1 ]; then
        echo "${sorted[$((count / 2))]}"
    else
        echo $(((sorted[count / 2 - 1] + sorted[count / 2]) / 2))
    fi
}
