#!/usr/bin/env bash
# The cost of a scaled screen at start-up: the time from the exec of the player to the MapNotify
# of its main window, with an empty playlist, at scale 1 and at scale 2 (QT_SCALE_FACTOR) in
# turn on one Xvfb large enough for both, so that both figures come from the same run and the
# same machine load. Prints the median of RUNS starts at each scale and the difference against
# the 15 % budget.
# Usage: bench/bench_startup_scale.sh [EXE] [RUNS]
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-${YARVIK_EXE:-$here/build/yarvikmp}}
runs=${2:-15}
[ -x "$exe" ] || { echo "bench_startup_scale: no executable at $exe" >&2; exit 2; }

scratch=$(mktemp -d /tmp/yarvik-bench-scale-XXXXXX)
xvfb_pid=""
player_pid=""
cleanup() {
    [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null || true
    [ -n "${WATCH_PID:-}" ] && kill "$WATCH_PID" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 2560x2048x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.05
done
export DISPLAY=":$(tr -d '[:space:]' <"$scratch/display")"
for _ in $(seq 100); do
    xprop -root >/dev/null 2>&1 && break
    sleep 0.05
done

export HOME="$scratch/home"
export XDG_DATA_HOME="$HOME/data" XDG_CONFIG_HOME="$HOME/config" XDG_CACHE_HOME="$HOME/cache"
export XDG_RUNTIME_DIR="$HOME/runtime"
export YARVIK_PLAYLIST_DIR="$scratch/playlist"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-session-bus"
unset QT_SCREEN_SCALE_FACTORS QT_SCALE_FACTOR
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR" \
    "$YARVIK_PLAYLIST_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

coproc WATCH { stdbuf -oL xev -root -event substructure 2>/dev/null | stdbuf -oL grep '^MapNotify'; }
sleep 0.3

micros() { echo "${1/./}"; }

# Starts the player once at the scale and prints the tenths of milliseconds to the first map.
start_once() {
    local scale=$1 start mapped
    start=$EPOCHREALTIME
    QT_SCALE_FACTOR=$scale "$exe" >"$scratch/player.log" 2>&1 &
    player_pid=$!
    if ! read -r -t 10 _ <&"${WATCH[0]}"; then
        echo "bench_startup_scale: no window mapped within 10 s at scale $scale" >&2
        cat "$scratch/player.log" >&2
        exit 1
    fi
    mapped=$EPOCHREALTIME
    kill "$player_pid"
    wait "$player_pid" 2>/dev/null || true
    player_pid=""
    while read -r -t 0.2 _ <&"${WATCH[0]}"; do :; done
    echo $((($(micros "$mapped") - $(micros "$start")) / 100))
}

median() {
    local sorted count
    sorted=($(printf '%s\n' "$@" | sort -n))
    count=${#sorted[@]}
    if [ $((count % 2)) -eq 1 ]; then
        echo "${sorted[$((count / 2))]}"
    else
        echo $(((sorted[count / 2 - 1] + sorted[count / 2]) / 2))
    fi
}
tenths() { printf '%d.%d' $(($1 / 10)) $(($1 % 10)); }

start_once 1 >/dev/null # the first start fills the caches for both
one=()
two=()
for _ in $(seq "$runs"); do
    one+=("$(start_once 1)")
    two+=("$(start_once 2)")
done
m1=$(median "${one[@]}")
m2=$(median "${two[@]}")
echo "start-up to main window mapped, $runs runs each, alternating (ms):"
echo "  scale 1: median $(tenths "$m1")"
echo "  scale 2: median $(tenths "$m2")"
percent=$(awk -v a="$m1" -v b="$m2" 'BEGIN {printf "%+.1f", (b - a) * 100 / a}')
verdict=$(awk -v a="$m1" -v b="$m2" 'BEGIN {print (b <= a * 1.15) ? "ok" : "OVER"}')
echo "scale 2 against scale 1: $percent % (budget +15 %) $verdict"
