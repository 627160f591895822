#!/usr/bin/env bash
# Idle CPU of the real program with a playlist loaded and no track: starts the executable on a
# playlist under its own Xvfb (the offscreen platform when Xvfb is missing), lets it settle, and
# reads utime + stime from /proc/PID/stat over the measuring window. Prints the share of one core.
# Usage: bench/idle-cpu.sh [EXE] [PLAYLIST] [SECONDS]
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-${YARVIK_EXE:-$here/build/yarvikmp}}
playlist=${2:-${YARVIK_MEDIA_DIR:-$here/build/media}/demo.ypl}
seconds=${3:-30}
settle=3
[ -x "$exe" ] || { echo "idle-cpu: no executable at $exe" >&2; exit 2; }
[ -f "$playlist" ] || { echo "idle-cpu: no playlist at $playlist (scripts/make-media)" >&2; exit 2; }

# shellcheck source=bench/lib-measure.sh
source "$here/bench/lib-measure.sh"
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$MEASURE_XVFB_PID" ] && kill "$MEASURE_XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT

if command -v Xvfb >/dev/null; then
  start_xvfb || { echo "idle-cpu: Xvfb did not start" >&2; exit 1; }
  display=$DISPLAY
  platform=xcb
else
  display=
  platform=offscreen
fi

home=$(mktemp -d)
HOME=$home DISPLAY=$display QT_QPA_PLATFORM=$platform "$exe" "$playlist" >/dev/null 2>&1 &
app_pid=$!
sleep "$settle"
kill -0 "$app_pid" 2>/dev/null || { echo "idle-cpu: the program ended early" >&2; exit 1; }

ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
rm -rf "$home"

awk -v b="$before" -v a="$after" -v hz="$hz" -v s="$seconds" -v p="$platform" 'BEGIN {
  cpu = (a - b) / hz
  printf "idle CPU over %d s (%s): %.3f s of CPU = %.3f%% of one core (target <= 0.1%%)\n", s, p, cpu, 100 * cpu / s
}'
