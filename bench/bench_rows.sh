#!/usr/bin/env bash
# The real program started on a PlayList.ypl of a hundred thousand, a million and ten million
# lines, under its own Xvfb: the time from the exec of the player to the MapNotify of its first
# window, the memory that each row costs beyond its path's own bytes, and Close: the time from a
# click on the main window's "Close" to the end of the process, which writes PlayList.ypl. The
# bytes per row are the resident set of the idle player (1 s after its window was mapped) less
# that of an empty start, divided by the rows, less the mean line length of the file. Each time
# is the median of RUNS starts. The growth of the time to the first window is the exponent of a
# power law fitted through the smallest and the largest count.
# Prints one line per count and the fit against the targets, then "rows N: ms M bytes B close C"
# lines and a "rows exponent: E" line for bench/compare to read.
# Usage: bench/bench_rows.sh [EXE] [RUNS]  (ROWS="100000 1000000 10000000" picks the counts)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-${YARVIK_EXE:-$here/build/yarvikmp}}
runs=${2:-3}
counts=${ROWS:-100000 1000000 10000000}
[ -x "$exe" ] || { echo "bench_rows: no executable at $exe" >&2; exit 2; }

# shellcheck source=bench/lib-startup.sh
source "$here/bench/lib-startup.sh"
startup_begin rows 1280x1024
trap 'exit 130' INT TERM

# Lines as a music collection names them: folders per artist and album, numbered titles.
write_playlist() { # write_playlist ROWS FILE
    python3 - "$1" "$2" <<'PY'
import sys
rows, out = int(sys.argv[1]), sys.argv[2]
with open(out, "wb") as f:
    chunk = []
    for i in range(rows):
        chunk.append(b"/home/user/Music/Artist %d/Album %d/%02d - Title of track %d.mp3\r\n"
                     % (i // 120, i // 12, i % 12 + 1, i))
        if len(chunk) == 100000:
            f.write(b"".join(chunk))
            chunk = []
    f.write(b"".join(chunk))
PY
}

# start_once: starts the player on the playlist folder as it is, prints the milliseconds
# (tenths) from exec to the first window, writes the idle resident set (KiB) to the rss file,
# then clicks Close and writes the tenths from the click to the player's end to the close file.
start_once() {
    local window start
    startup_launch 120 "" "$exe"
    sleep 1
    rss_kb "$STARTUP_PID" >"$STARTUP_DIR/rss"
    window=$(xdotool search --onlyvisible --pid "$STARTUP_PID" | head -n1)
    start=${EPOCHREALTIME/./}
    # The label "Close" of the main window stands at 312, 64.
    xdotool mousemove --window "$window" 318 70 click 1
    # Up to 120 s: a loaded machine's disk may take long to take 10 M rows.
    while alive "$STARTUP_PID" && [ $((${EPOCHREALTIME/./} - start)) -lt 120000000 ]; do
        sleep 0.005
    done
    echo $(((${EPOCHREALTIME/./} - start) / 100)) >"$STARTUP_DIR/close"
    if alive "$STARTUP_PID"; then
        echo "$STARTUP_NAME: Close did not end the player" >&2
        startup_stop 0.3
    else
        wait "$STARTUP_PID" 2>/dev/null || true
        STARTUP_PID=""
        drop_maps 0.3
    fi
    echo "$STARTUP_TENTHS"
}

: >"$YARVIK_PLAYLIST_DIR/PlayList.ypl"
times=()
for _ in $(seq "$runs"); do times+=("$(start_once)"); done
empty_rss=$(cat "$STARTUP_DIR/rss")
empty_ms=$(median "${times[@]}")
echo "empty PlayList.ypl: first window $(tenths "$empty_ms") ms, resident $((empty_rss / 1024)) MiB"

fit=()
lines=()
for count in $counts; do
    write_playlist "$count" "$YARVIK_PLAYLIST_DIR/PlayList.ypl"
    size=$(stat -c %s "$YARVIK_PLAYLIST_DIR/PlayList.ypl")
    times=()
    rss_all=()
    closes=()
    for _ in $(seq "$runs"); do
        times+=("$(start_once)")
        rss_all+=("$(cat "$STARTUP_DIR/rss")")
        closes+=("$(cat "$STARTUP_DIR/close")")
    done
    ms=$(median "${times[@]}")
    rss=$(median "${rss_all[@]}")
    close=$(median "${closes[@]}")
    fit+=("$count $ms")
    # The resident set beyond an empty start, per row, less the bytes of the row's line.
    bytes=$(awk -v r="$rss" -v e="$empty_rss" -v n="$count" -v s="$size" \
        'BEGIN { printf "%.0f", ((r - e) * 1024 - s) / n }')
    target_ms=$([ "$count" -le 1000000 ] && echo 300 || echo 400)
    target_close=$([ "$count" -eq 10000000 ] && echo " (target <= 800 ms at 10 M rows)" || echo)
    echo "$count lines ($((size / count)) bytes a line): first window $(tenths "$ms") ms" \
        "(target <= $target_ms), $bytes bytes a row beyond the line's own (target <= 32)," \
        "resident $((rss / 1024)) MiB, Close $(tenths "$close") ms$target_close"
    lines+=("rows $count: ms $(tenths "$ms") bytes $bytes close $(tenths "$close")")
done

if [ ${#fit[@]} -ge 2 ]; then
    exponent=$(printf '%s\n' "${fit[0]}" "${fit[-1]}" | awk '{ n[NR] = $1; t[NR] = $2 }
        END { printf "%.2f", log(t[2] / t[1]) / log(n[2] / n[1]) }')
    echo "first window grows as N^$exponent from ${fit[0]%% *} to ${fit[-1]%% *} rows" \
        "(target <= 1.05)"
    lines+=("rows exponent: $exponent")
fi
printf '%s\n' "${lines[@]}"
