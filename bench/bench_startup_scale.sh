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

# shellcheck source=bench/lib-startup.sh
source "$here/bench/lib-startup.sh"
startup_begin scale 2560x2048
export DBUS_SESSION_BUS_ADDRESS="unix:path=$STARTUP_DIR/no-session-bus"
unset QT_SCREEN_SCALE_FACTORS QT_SCALE_FACTOR

# Starts the player once at the scale and prints the tenths of milliseconds to the first map.
start_once() {
    startup_launch 10 " at scale $1" "QT_SCALE_FACTOR=$1" "$exe"
    startup_stop 0.2
    echo "$STARTUP_TENTHS"
}

start_once 1 >/dev/null # the first start fills the caches for both
one=()
two=()
for _ in $(seq "$runs"); do
    one+=("$(start_once 1)")
    two+=("$(start_once 2)")
done
m1=$(startup_median "${one[@]}")
m2=$(startup_median "${two[@]}")
echo "start-up to main window mapped, $runs runs each, alternating (ms):"
echo "  scale 1: median $(tenths "$m1")"
echo "  scale 2: median $(tenths "$m2")"
percent=$(awk -v a="$m1" -v b="$m2" 'BEGIN {printf "%+.1f", (b - a) * 100 / a}')
verdict=$(awk -v a="$m1" -v b="$m2" 'BEGIN {print (b <= a * 1.15) ? "ok" : "OVER"}')
echo "scale 2 against scale 1: $percent % (budget +15 %) $verdict"
