#!/usr/bin/env bash
# Start-up time and idle memory of the real program under its own Xvfb, with an empty playlist
# (no argument and an empty folder for PlayList.ypl). The time runs from the exec of the player
# to the MapNotify of its first window, the main window, as an X client watching the root
# window sees it; the figure is the median of RUNS starts. The memory is the resident set of
# the idle player 2 s after its main window was mapped. Prints both against their targets.
# Usage: bench/bench_startup.sh [EXE] [RUNS]
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-${YARVIK_EXE:-$here/build/yarvikmp}}
runs=${2:-10}
[ -x "$exe" ] || { echo "bench_startup: no executable at $exe" >&2; exit 2; }

scratch=$(mktemp -d /tmp/yarvik-bench-startup-XXXXXX)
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

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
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
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR" \
    "$YARVIK_PLAYLIST_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Reports every window mapped on the screen, one line each.
coproc WATCH { stdbuf -oL xev -root -event substructure 2>/dev/null | stdbuf -oL grep '^MapNotify'; }
sleep 0.3

# Microseconds from a bash $EPOCHREALTIME stamp.
micros() { echo "${1/./}"; }

times=()
rss=""
for run in $(seq "$runs"); do
    start=$EPOCHREALTIME
    "$exe" >"$scratch/player.log" 2>&1 &
    player_pid=$!
    if ! read -r -t 10 _ <&"${WATCH[0]}"; then
        echo "bench_startup: no window mapped within 10 s (run $run)" >&2
        cat "$scratch/player.log" >&2
        exit 1
    fi
    mapped=$EPOCHREALTIME
    times+=($((($(micros "$mapped") - $(micros "$start")) / 100)))
    if [ "$run" -eq "$runs" ]; then
        sleep 2
        rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$player_pid/status")
    fi
    kill "$player_pid"
    wait "$player_pid" 2>/dev/null || true
    player_pid=""
    # Mapped windows of the next start are counted afresh.
    while read -r -t 0.2 _ <&"${WATCH[0]}"; do :; done
done

sorted=($(printf '%s\n' "${times[@]}" | sort -n))
count=${#sorted[@]}
if [ $((count % 2)) -eq 1 ]; then
    median10=${sorted[$((count / 2))]}
else
    median10=$(((sorted[count / 2 - 1] + sorted[count / 2]) / 2))
fi
tenths() { printf '%d.%d' $(($1 / 10)) $(($1 % 10)); }
list=""
for t in "${times[@]}"; do list+="$(tenths "$t") "; done
echo "start-up to main window mapped, $runs runs (ms): $list"
median_ms=$(tenths "$median10")
verdict=$([ "$median10" -lt 1000 ] && echo ok || echo OVER)
echo "median: $median_ms ms (target under 100 ms) $verdict"
rss_mb=$(awk -v kb="$rss" 'BEGIN {printf "%.1f", kb / 1024}')
verdict=$([ "$rss" -lt $((60 * 1024)) ] && echo ok || echo OVER)
echo "idle resident set with the main window shown: $rss_mb MB (target under 60 MB) $verdict"
