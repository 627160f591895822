#!/usr/bin/env bash
# The real program started on a PlayList.ypl of a million and of ten million lines, under its
# own Xvfb: the time from the exec of the player to the MapNotify of its first window, and the
# memory that each row costs beyond its path's own bytes. The bytes per row are the resident
# set of the idle player (1 s after its window was mapped) less that of an empty start, divided
# by the rows, less the mean line length of the file. Each time is the median of RUNS starts.
# Prints one line per count, and "rows N: ms M bytes B" lines for bench/compare to read.
# Usage: bench/bench_rows.sh [EXE] [RUNS]      (ROWS="1000000 10000000" picks the counts)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-${YARVIK_EXE:-$here/build/yarvikmp}}
runs=${2:-3}
counts=${ROWS:-1000000 10000000}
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
# (tenths) from exec to the first window and writes the idle resident set (KiB) to the rss file.
start_once() {
    startup_launch 120 "" "$exe"
    sleep 1
    rss_kb "$STARTUP_PID" >"$STARTUP_DIR/rss"
    startup_stop 0.3
    echo "$STARTUP_TENTHS"
}

: >"$YARVIK_PLAYLIST_DIR/PlayList.ypl"
times=()
for _ in $(seq "$runs"); do times+=("$(start_once)"); done
empty_rss=$(cat "$STARTUP_DIR/rss")
empty_ms=$(median "${times[@]}")
echo "empty PlayList.ypl: first window $(tenths "$empty_ms") ms, resident $((empty_rss / 1024)) MiB"

for count in $counts; do
    write_playlist "$count" "$YARVIK_PLAYLIST_DIR/PlayList.ypl"
    size=$(stat -c %s "$YARVIK_PLAYLIST_DIR/PlayList.ypl")
    times=()
    rss_all=()
    for _ in $(seq "$runs"); do
        times+=("$(start_once)")
        rss_all+=("$(cat "$STARTUP_DIR/rss")")
    done
    ms=$(median "${times[@]}")
    rss=$(median "${rss_all[@]}")
    # The resident set beyond an empty start, per row, less the bytes of the row's line.
    bytes=$(awk -v r="$rss" -v e="$empty_rss" -v n="$count" -v s="$size" \
        'BEGIN { printf "%.0f", ((r - e) * 1024 - s) / n }')
    target_ms=$([ "$count" -le 1000000 ] && echo 300 || echo -)
    echo "$count lines ($((size / count)) bytes a line): first window $(tenths "$ms") ms" \
        "(target <= $target_ms), $bytes bytes a row beyond the line's own (target <= 120)," \
        "resident $((rss / 1024)) MiB"
    echo "rows $count: ms $(tenths "$ms") bytes $bytes"
done
