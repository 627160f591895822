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

scratch=$(mktemp -d /tmp/yarvik-bench-rows-XXXXXX)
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
trap 'exit 130' INT TERM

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

micros() { echo "${1/./}"; }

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
    local start mapped
    start=$EPOCHREALTIME
    "$exe" >"$scratch/player.log" 2>&1 &
    player_pid=$!
    if ! read -r -t 120 _ <&"${WATCH[0]}"; then
        echo "bench_rows: no window mapped within 120 s" >&2
        cat "$scratch/player.log" >&2
        exit 1
    fi
    mapped=$EPOCHREALTIME
    sleep 1
    awk '/^VmRSS:/ {print $2}' "/proc/$player_pid/status" >"$scratch/rss"
    kill "$player_pid"
    wait "$player_pid" 2>/dev/null || true
    player_pid=""
    while read -r -t 0.3 _ <&"${WATCH[0]}"; do :; done
    echo $((($(micros "$mapped") - $(micros "$start")) / 100))
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
tenths() { printf '%d.%d' $(($1 / 10)) $(($1 % 10)); }

: >"$YARVIK_PLAYLIST_DIR/PlayList.ypl"
times=()
for _ in $(seq "$runs"); do times+=("$(start_once)"); done
empty_rss=$(cat "$scratch/rss")
empty_ms=$(median "${times[@]}")
echo "empty PlayList.ypl: first window $(tenths "$empty_ms") ms, resident $((empty_rss / 1024)) MiB"

for count in $counts; do
    write_playlist "$count" "$YARVIK_PLAYLIST_DIR/PlayList.ypl"
    size=$(stat -c %s "$YARVIK_PLAYLIST_DIR/PlayList.ypl")
    times=()
    rss_all=()
    for _ in $(seq "$runs"); do
        times+=("$(start_once)")
        rss_all+=("$(cat "$scratch/rss")")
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
