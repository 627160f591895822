#!/usr/bin/env bash
# Endurance of the real program: a playlist of TRACKS short tracks (hard links of short1.wav,
# short2.mp3 and short3.wav under distinct numbered names, in that order) plays by itself with
# Repeat on for MINUTES under its own Xvfb. Every 10 s it samples the player's resident memory
# (VmRSS), open descriptors (/proc/PID/fd) and threads. The order of play is read from the
# files the player opens (strace, openat calls only). Reports the resident memory after the
# first lap against the end (must stay within 10 MB), the descriptor and thread counts after
# the first lap against the end (must not grow) and any track skipped or played out of order.
# Exits 1 when a check fails. Not part of the test run; one lap of 1,000 tracks takes ~25 min.
# Usage: bench/endurance.sh [MINUTES (20)] [TRACKS (1000)]
# Env: YARVIK_EXE (default build/yarvikmp), YARVIK_MEDIA_DIR (default build/media).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-20}
tracks=${2:-1000}
exe=${YARVIK_EXE:-$here/build/yarvikmp}
media=${YARVIK_MEDIA_DIR:-$here/build/media}
[ -x "$exe" ] || { echo "endurance: no executable at $exe" >&2; exit 2; }
for f in short1.wav short2.mp3 short3.wav; do
    [ -s "$media/$f" ] || { echo "endurance: no $media/$f (scripts/make-media)" >&2; exit 2; }
done
for tool in Xvfb xdotool strace; do
    command -v "$tool" >/dev/null || { echo "endurance: $tool is not installed" >&2; exit 2; }
done

work=$(mktemp -d /tmp/yarvik-endurance-XXXXXX)
xvfb_pid=
strace_pid=
cleanup() {
    [ -n "$strace_pid" ] && kill "$strace_pid" 2>/dev/null || true
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/tracks" "$work/home" "$work/runtime" "$work/autoplaylist"
chmod 700 "$work/runtime"
sources=(short1.wav short2.mp3 short3.wav)
for ((i = 1; i <= tracks; i++)); do
    src=${sources[$(((i - 1) % 3))]}
    name=$(printf '%04d-%s' "$i" "$src")
    ln "$media/$src" "$work/tracks/$name" 2>/dev/null || cp "$media/$src" "$work/tracks/$name"
    printf '%s\r\n' "$work/tracks/$name"
done >"$work/endurance.ypl"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config"
export XDG_RUNTIME_DIR="$work/runtime" YARVIK_PLAYLIST_DIR="$work/autoplaylist"
unset QT_QPA_PLATFORM

trace="$work/openat.log"
strace -f -qq -ttt --seccomp-bpf -e trace=openat -o "$trace" "$exe" "$work/endurance.ypl" \
    >"$work/player.log" 2>&1 &
strace_pid=$!
app_pid=
for _ in $(seq 100); do
    app_pid=$(pgrep -P "$strace_pid" | head -n1 || true)
    [ -n "$app_pid" ] && break
    sleep 0.05
done
[ -n "$app_pid" ] || { echo "endurance: the player did not start" >&2; exit 1; }
# The main window: the player's visible window whose role is Form1.
win=
for _ in $(seq 200); do
    for id in $(xdotool search --onlyvisible --pid "$app_pid" --name '' 2>/dev/null); do
        xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null | grep -q '"Form1"' && win=$id
    done
    [ -n "$win" ] && break
    sleep 0.05
done
sleep 1
xdotool windowfocus --sync "$win"
xdotool key r # Repeat on
sleep 0.3
xdotool key x # Play from row 1
started=$(date +%s.%N)
end=$(($(date +%s) + minutes * 60))

samples="$work/samples"
echo "endurance: $tracks tracks, $minutes min, player $app_pid on $DISPLAY" >&2
while [ "$(date +%s)" -lt "$end" ]; do
    kill -0 "$app_pid" 2>/dev/null || { echo "endurance: the player ended" >&2; exit 1; }
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status")
    threads=$(awk '/^Threads:/ {print $2}' "/proc/$app_pid/status")
    fds=$(find "/proc/$app_pid/fd" -mindepth 1 -maxdepth 1 | wc -l)
    echo "$(awk -v t0="$started" -v now="$(date +%s.%N)" 'BEGIN {printf "%d", now - t0}') $rss $fds $threads" >>"$samples"
    sleep 10
done

# The tracks in the order the player opened them, as "seconds-since-Play number" (each open
# counted once, however many opens of the same file follow each other).
grep "openat([^\"]*\"$work/tracks/[0-9]*-[^\"]*\", [^)]*) = [0-9]" "$trace" |
    sed "s|^[0-9]* *\([0-9.]*\) .*/tracks/0*\([0-9]*\)-.*|\1 \2|" |
    awk -v t0="$started" '$2 != last { printf "%.1f %d\n", $1 - t0, $2; last = $2 }' >"$work/order"

awk -v tracks="$tracks" -v samples="$samples" '
    # Play order: track 1 first, then each track the one after the one before, or track 1
    # after the last.
    {
        n++
        want = n == 1 ? 1 : (prev == tracks ? 1 : prev + 1)
        if ($2 != want && ++bad <= 5)
            printf "  out of order: track %d at %.1f s after %d (want %d)\n", $2, $1, prev, want
        if ($2 == 1 && n > 1 && lapEnd == "") lapEnd = $1
        prev = $2
    }
    function mb(kb) { return kb / 1024 }
    END {
        while ((getline line < samples) > 0) {
            split(line, f, " "); m++; t[m] = f[1]; rss[m] = f[2]; fd[m] = f[3]; th[m] = f[4]
        }
        printf "tracks started: %d, out of order or skipped: %d\n", n, bad + 0
        if (lapEnd != "") printf "first lap of %d tracks ended at %.1f s (%.2f s a track)\n", tracks, lapEnd, lapEnd / tracks
        k = 0
        for (i = 1; i <= m && lapEnd != ""; i++) if (t[i] >= lapEnd) { k = i; break }
        printf "samples: %d, every 10 s up to %d s; RSS MB:", m, t[m]
        for (i = 1; i <= m; i++) printf " %.1f", mb(rss[i])
        printf "\n"
        printf "  first sample      t=%4ds  RSS %6.1f MB  %3d fds  %3d threads\n", t[1], mb(rss[1]), fd[1], th[1]
        if (k) printf "  after first lap   t=%4ds  RSS %6.1f MB  %3d fds  %3d threads\n", t[k], mb(rss[k]), fd[k], th[k]
        printf "  end               t=%4ds  RSS %6.1f MB  %3d fds  %3d threads\n", t[m], mb(rss[m]), fd[m], th[m]
        fail = bad > 0 || n == 0
        if (!k) {
            print "no sample after the first lap: run longer or with fewer tracks"
            print "RESULT: FAIL"
            exit 1
        }
        # fds and threads grew when even the lowest of the last three samples is above the
        # highest seen up to the end of the first lap (track changes make single samples vary).
        fdBase = thBase = 0
        for (i = 1; i <= k; i++) { if (fd[i] > fdBase) fdBase = fd[i]; if (th[i] > thBase) thBase = th[i] }
        fdEnd = thEnd = 1e9
        for (i = (m > 2 ? m - 2 : 1); i <= m; i++) { if (fd[i] < fdEnd) fdEnd = fd[i]; if (th[i] < thEnd) thEnd = th[i] }
        growth = mb(rss[m] - rss[k])
        printf "RSS at the end - after the first lap: %+.1f MB (limit +10 MB)\n", growth
        printf "fds: highest up to the first lap %d, lowest of the last samples %d\n", fdBase, fdEnd
        printf "threads: highest up to the first lap %d, lowest of the last samples %d\n", thBase, thEnd
        if (growth > 10 || fdEnd > fdBase || thEnd > thBase) fail = 1
        print fail ? "RESULT: FAIL" : "RESULT: PASS"
        exit fail
    }' "$work/order"
