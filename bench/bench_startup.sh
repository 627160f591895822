#!/usr/bin/env bash
# Start-up time and idle memory of the real program under its own Xvfb, with an empty playlist
# (no argument and an empty folder for PlayList.ypl), against three references in the same run:
# the bare Qt window (bench/bare_window, the floor), the bare window drawing one label (the
# floor of any window with text) and the player started on an MP3, as a file manager starts
# it. The four starts take turns, so that all see the same load. The time runs
# from the exec to the MapNotify of the first window, as an X client watching the root window
# sees it; each figure is the median of RUNS starts. The memory is the resident set of the idle
# player 2 s after its main window was mapped. Prints the figures against their targets.
# Usage: bench/bench_startup.sh [EXE] [RUNS]   (MP3=<file> picks the file, default build/media)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-${YARVIK_EXE:-$here/build/yarvikmp}}
runs=${2:-10}
[ -x "$exe" ] || { echo "bench_startup: no executable at $exe" >&2; exit 2; }
floor=$(dirname "$exe")/bench/bare_window
[ -x "$floor" ] || { echo "bench_startup: no floor program at $floor" >&2; exit 2; }
mp3=${MP3:-$(dirname "$exe")/media/long.mp3}
[ -f "$mp3" ] || { echo "bench_startup: no MP3 at $mp3 (scripts/make-media)" >&2; exit 2; }

# shellcheck source=bench/lib-startup.sh
source "$here/bench/lib-startup.sh"
startup_begin startup 1280x1024

# One start of each first, untimed: GStreamer's plug-in registry and the caches are built.
for cmd in "$floor" "$floor --label" "$exe" "$exe $mp3"; do
    # shellcheck disable=SC2086 # the MP3's start is the player and its argument
    startup_launch 10 " (warming)" $cmd
    startup_stop 0.2
done
rm -f "$YARVIK_PLAYLIST_DIR/PlayList.ypl"

times=()
floors=()
labels=()
files=()
rss=""
for run in $(seq "$runs"); do
    startup_launch 10 " (floor, run $run)" "$floor"
    floors+=("$STARTUP_TENTHS")
    startup_stop 0.2
    startup_launch 10 " (floor with a label, run $run)" "$floor" --label
    labels+=("$STARTUP_TENTHS")
    startup_stop 0.2
    startup_launch 10 " (on the MP3, run $run)" "$exe" "$mp3"
    files+=("$STARTUP_TENTHS")
    startup_stop 0.2
    rm -f "$YARVIK_PLAYLIST_DIR/PlayList.ypl"
    startup_launch 10 " (run $run)" "$exe"
    times+=("$STARTUP_TENTHS")
    if [ "$run" -eq "$runs" ]; then
        sleep 2
        rss=$(rss_kb "$STARTUP_PID")
    fi
    startup_stop 0.2
done

list() {
    local t out=""
    for t in "$@"; do out+="$(tenths "$t") "; done
    echo "$out"
}
# ratio A B TARGET: A / B with two decimals, and whether it is within TARGET.
ratio() {
    awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN {r = a / b; printf "%.2f (target %s) %s", r, t, (r <= t ? "ok" : "OVER")}'
}
median10=$(startup_median "${times[@]}")
floor10=$(startup_median "${floors[@]}")
label10=$(startup_median "${labels[@]}")
file10=$(startup_median "${files[@]}")
echo "start-up to main window mapped, $runs runs (ms): $(list "${times[@]}")"
echo "bare Qt window (floor), $runs runs (ms): $(list "${floors[@]}")"
echo "bare Qt window with a label, $runs runs (ms): $(list "${labels[@]}")"
echo "started on an MP3, $runs runs (ms): $(list "${files[@]}")"
verdict=$([ "$median10" -lt 1000 ] && echo ok || echo OVER)
echo "median: $(tenths "$median10") ms (target under 100 ms) $verdict"
echo "empty start / floor: $(tenths "$median10") / $(tenths "$floor10") ms = $(ratio "$median10" "$floor10" 1.5)"
echo "empty start / floor with a label: $(tenths "$median10") / $(tenths "$label10") ms = $(ratio "$median10" "$label10" 1.05)"
echo "start on the MP3 / empty start: $(tenths "$file10") / $(tenths "$median10") ms = $(ratio "$file10" "$median10" 1.2)"
rss_mb=$(awk -v kb="$rss" 'BEGIN {printf "%.1f", kb / 1024}')
verdict=$([ "$rss" -lt $((60 * 1024)) ] && echo ok || echo OVER)
echo "idle resident set with the main window shown: $rss_mb MB (target under 60 MB) $verdict"
