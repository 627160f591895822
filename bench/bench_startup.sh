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

# shellcheck source=bench/lib-startup.sh
source "$here/bench/lib-startup.sh"
startup_begin startup 1280x1024

times=()
rss=""
for run in $(seq "$runs"); do
    startup_launch 10 " (run $run)" "$exe"
    times+=("$STARTUP_TENTHS")
    if [ "$run" -eq "$runs" ]; then
        sleep 2
        rss=$(rss_kb "$STARTUP_PID")
    fi
    startup_stop 0.2
done

median10=$(startup_median "${times[@]}")
list=""
for t in "${times[@]}"; do list+="$(tenths "$t") "; done
echo "start-up to main window mapped, $runs runs (ms): $list"
median_ms=$(tenths "$median10")
verdict=$([ "$median10" -lt 1000 ] && echo ok || echo OVER)
echo "median: $median_ms ms (target under 100 ms) $verdict"
rss_mb=$(awk -v kb="$rss" 'BEGIN {printf "%.1f", kb / 1024}')
verdict=$([ "$rss" -lt $((60 * 1024)) ] && echo ok || echo OVER)
echo "idle resident set with the main window shown: $rss_mb MB (target under 60 MB) $verdict"
