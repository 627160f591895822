# shellcheck shell=bash
# Measuring helpers for bench/compare, sourced, never run. Every wait has a timeout and every
# started process is recorded so that measure_cleanup can end it.
# Times are in milliseconds since the epoch (now_ms); CPU is the nanoseconds of run time that
# /proc/PID/task/*/schedstat gives for each thread, and a wakeup one put of a thread on a CPU.

MEASURE_PGIDS=()
MEASURE_XVFB_PID=

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# rss_kb PID: resident set size in KiB.
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }

alive() { kill -0 "$1" 2>/dev/null; }

# launch LOG CMD...: starts CMD in a session of its own (so that its helpers end with it), with
# stdin closed, and sets LAUNCHED_PID, LAUNCHED_MS and LAUNCHED_US (the moment just before exec,
# in milliseconds and microseconds since the epoch, read without a fork). The log is
# remembered with the process, so that a run that fails can name it.
declare -A MEASURE_LOG=()
launch() {
    local log=$1
    shift
    LAUNCHED_US=${EPOCHREALTIME/./}
    # shellcheck disable=SC2034 # read by the scripts that source this file
    LAUNCHED_MS=$((LAUNCHED_US / 1000))
    setsid "$@" </dev/null >"$log" 2>&1 &
    LAUNCHED_PID=$!
    MEASURE_PGIDS+=("$LAUNCHED_PID")
    MEASURE_LOG[$LAUNCHED_PID]=$log
}

# measure_failed PID WHAT: reports that the run of PID went wrong, with its log kept.
measure_failed() {
    echo "compare: $2 (pid $1); its output is kept in ${MEASURE_LOG[$1]:-?}" >&2
    MEASURE_FAILED+=("${MEASURE_LOG[$1]:-?}")
}
MEASURE_FAILED=()

# stop_launched PID: ends the session started by launch, politely first, and reaps it. A
# process that had ended by a signal of its own before (a crash) is reported with its log.
stop_launched() {
    local pid=$1 status=0 crashed=
    alive "$pid" || crashed=yes
    kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 1 30); do
        alive "$pid" || break
        sleep 0.1
    done
    kill -KILL -- "-$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || status=$?
    if [ -n "$crashed" ] && [ "$status" -gt 128 ]; then
        measure_failed "$pid" "${MEASURE_LOG[$pid]##*/} ended by signal $(kill -l $((status - 128)))"
    fi
    return 0
}

# visible_windows PID: the ids of the mapped windows that carry the process id PID.
visible_windows() { xdotool search --onlyvisible --pid "$1" 2>/dev/null; }

# any_visible_window: the id of a mapped top-level window of any client with a size above 1x1
# (for programs that do not set _NET_WM_PID); only one player runs on the display at a time.
any_visible_window() {
    local id
    for id in $(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ { print $1 }'); do
        if xwininfo -id "$id" 2>/dev/null | awk '/Map State: IsViewable/ { v = 1 }
            /Width:/ { w = $2 } /Height:/ { h = $2 } END { exit !(v && w > 1 && h > 1) }'; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# wait_window PID TIMEOUT_S [COUNT] [ANY]: waits until PID has COUNT (default 1) mapped windows,
# or with ANY=any until any client has a mapped window; prints the moment (now_ms) it saw them.
# Returns 1 on timeout or when the process ended.
wait_window() {
    local pid=$1 timeout=$2 count=${3:-1} any=${4:-}
    local deadline=$(($(now_ms) + timeout * 1000)) n
    while [ "$(now_ms)" -lt "$deadline" ]; do
        alive "$pid" || return 1
        if [ "$any" = any ]; then
            any_visible_window >/dev/null && { now_ms; return 0; }
        else
            n=$(visible_windows "$pid" | wc -l)
            [ "$n" -ge "$count" ] && { now_ms; return 0; }
        fi
        sleep 0.01
    done
    return 1
}

# cpu_ns PID: CPU time in nanoseconds that the threads of PID now running have used; empty
# when the process is gone. Finer than the clock ticks of /proc/PID/stat, which count 10 ms.
cpu_ns() {
    [ -d "/proc/$1/task" ] || return 1
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { printf "%.0f\n", t }'
}

# sched_ns PID: the run time in nanoseconds and the times a thread was put on a CPU, summed
# over the threads of PID now running; fails when the process is gone.
sched_ns() {
    [ -d "/proc/$1/task" ] || return 1
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1; n += $3 } END { printf "%.0f %.0f\n", t, n }'
}

# wait_idle PID TIMEOUT_S: waits until PID has used under 1 % of one core for 2 s on end, sampling
# every 100 ms. Prints the moment (now_ms) at which that quiet stretch began, i.e. when the
# work ended. Returns 1 on timeout or when the process ended.
IDLE_SPAN_MS=2000
IDLE_SHARE_PERCENT=1
wait_idle() {
    local pid=$1 timeout=$2
    local deadline=$(($(now_ms) + timeout * 1000))
    local -a ts=() cs=()
    local t c j
    while [ "$(now_ms)" -lt "$deadline" ]; do
        t=$(now_ms)
        c=$(cpu_ns "$pid") || return 1
        # A thread that ended took its time along: the stretch starts again from here.
        if [ ${#cs[@]} -gt 0 ] && [ "$c" -lt "${cs[-1]}" ]; then
            ts=()
            cs=()
        fi
        ts+=("$t")
        cs+=("$c")
        for ((j = ${#ts[@]} - 1; j >= 0; j--)); do
            if [ $((t - ts[j])) -ge "$IDLE_SPAN_MS" ]; then
                # used / span < share: ns / (ms * 1e6) * 100 < percent
                if [ $(((c - cs[j]) * 100)) -lt $(((t - ts[j]) * 1000000 * IDLE_SHARE_PERCENT)) ]; then
                    echo "${ts[j]}"
                    return 0
                fi
                break
            fi
        done
        sleep 0.1
    done
    return 1
}

# cpu_over PID SECONDS: CPU seconds that PID used over the next SECONDS of wall time (4
# decimals), then the wakeups a second of its threads; fails when the process ended meanwhile
# or one of its threads did (its time would be lost from the sum).
cpu_over() {
    local pid=$1 secs=$2 a b
    a=$(sched_ns "$pid") || return 1
    sleep "$secs"
    b=$(sched_ns "$pid") || return 1
    awk -v a="$a" -v b="$b" -v s="$secs" 'BEGIN { split(a, x, " "); split(b, y, " ")
        if (y[1] < x[1]) exit 1
        printf "%.4f %.1f\n", (y[1] - x[1]) / 1e9, (y[2] - x[2]) / s }'
}

# cpu_over_with_x PID SECONDS: the CPU seconds of PID and of the Xvfb that start_xvfb started
# together over the next SECONDS (4 decimals), since the X server does the drawing of every
# frame that is put.
cpu_over_with_x() {
    local pid=$1 secs=$2 a b x y
    a=$(cpu_ns "$pid") || return 1
    x=$(cpu_ns "$MEASURE_XVFB_PID") || return 1
    sleep "$secs"
    b=$(cpu_ns "$pid") || return 1
    y=$(cpu_ns "$MEASURE_XVFB_PID") || return 1
    awk -v a="$a" -v b="$b" -v x="$x" -v y="$y" 'BEGIN { if (b < a) exit 1
        printf "%.4f\n", (b - a + y - x) / 1e9 }'
}

# median VALUES...: the median of numbers (the lower middle one for an even count).
median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'
}

# xvfb_owns PID N: whether the server PID is the one that clients of display :N reach. They try
# the abstract socket @/tmp/.X11-unix/XN first, and that name is one for the whole machine,
# shared with servers under other roots (whose files in /tmp this one cannot see): every socket
# of that name must be one that PID holds open.
xvfb_owns() {
    local held
    held=$(find "/proc/$1/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null | tr -dc '0-9\n')
    awk -v path="@/tmp/.X11-unix/X$2" -v held="$held" '
        BEGIN { n = split(held, h, "\n"); for (i = 1; i <= n; i++) own[h[i]] = 1 }
        $8 == path { seen = 1; if (!own[$7]) other = 1 }
        END { exit !(seen && !other) }' /proc/net/unix
}

# start_xvfb [SIZE]: starts a private Xvfb with a screen of SIZE (WIDTHxHEIGHT, default
# 1280x1024) on a display number that the server picks itself (-displayfd: the first whose
# sockets it can take), waits until it answers, and exports DISPLAY. A server that picks its
# number so writes no lock file in /tmp, so a server started on a fixed number may take the
# same one later; the display is taken only when this server still runs and alone holds its
# socket, and otherwise it tries again, up to three times.
start_xvfb() {
    local fdfile number
    fdfile=$(mktemp)
    for _ in 1 2 3; do
        : >"$fdfile"
        Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
        MEASURE_XVFB_PID=$!
        for _ in $(seq 1 100); do
            [ -s "$fdfile" ] && break
            alive "$MEASURE_XVFB_PID" || break
            sleep 0.05
        done
        number=$(tr -d '[:space:]' <"$fdfile")
        if [ -n "$number" ] && alive "$MEASURE_XVFB_PID" && xvfb_owns "$MEASURE_XVFB_PID" "$number"; then
            export DISPLAY=":$number"
            for _ in $(seq 1 100); do
                xprop -root >/dev/null 2>&1 && break
                sleep 0.05
            done
            rm -f "$fdfile"
            alive "$MEASURE_XVFB_PID"
            return
        fi
        kill "$MEASURE_XVFB_PID" 2>/dev/null
        wait "$MEASURE_XVFB_PID" 2>/dev/null
        MEASURE_XVFB_PID=
    done
    rm -f "$fdfile"
    return 1
}

# session_bus_start FOLDER: starts a private D-Bus session bus listening in FOLDER, open to
# every user (a player run as another user reaches it too), and exports its address, so that
# no player started under it launches a bus of its own. measure_cleanup ends it.
MEASURE_BUS_PID=
session_bus_start() {
    local dir=$1 addr
    mkdir -p "$dir"
    chmod 755 "$dir"
    cat >"$dir/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$dir/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    : >"$dir/address"
    dbus-daemon --config-file="$dir/bus.conf" --nofork --nopidfile --print-address=3 \
        3>"$dir/address" </dev/null >/dev/null 2>&1 &
    MEASURE_BUS_PID=$!
    for _ in $(seq 1 100); do
        [ -s "$dir/address" ] && break
        alive "$MEASURE_BUS_PID" || break
        sleep 0.05
    done
    addr=$(head -n1 "$dir/address")
    [ -n "$addr" ] || return 1
    chmod 666 "$dir/bus" 2>/dev/null
    export DBUS_SESSION_BUS_ADDRESS=$addr
}

# map_watch_start: starts an X client that reports every window mapped on the screen of
# DISPLAY (a MapNotify on the root window), one line each, for wait_map. It ends with the X
# server. Maps are reported as the server makes them, without polling.
map_watch_start() {
    coproc MAP_WATCH { stdbuf -oL xev -root -event substructure 2>/dev/null | stdbuf -oL grep '^MapNotify'; }
    # xev has selected the events once it runs; give it the time to connect.
    sleep 0.3
}

# wait_map TIMEOUT_S: waits up to TIMEOUT_S for the next map reported and sets MAPPED_US, the
# moment it was read in microseconds since the epoch. Returns 1 on timeout.
wait_map() {
    read -r -t "$1" _ <&"${MAP_WATCH[0]}" || return 1
    # shellcheck disable=SC2034 # read by the scripts that source this file
    MAPPED_US=${EPOCHREALTIME/./}
}

# drop_maps QUIET_S: drops the maps reported until none came for QUIET_S, so that the windows of
# the next start are counted afresh.
drop_maps() { while read -r -t "$1" _ <&"${MAP_WATCH[0]}"; do :; done; }

# tenths T: T tenths of a millisecond as milliseconds with one decimal.
tenths() { printf '%d.%d' $(($1 / 10)) $(($1 % 10)); }

# measure_cleanup: ends every launched session, the session bus and the Xvfb.
measure_cleanup() {
    local pid
    for pid in "${MEASURE_PGIDS[@]}"; do
        alive "$pid" && stop_launched "$pid"
    done
    for pid in "$MEASURE_BUS_PID" "$MEASURE_XVFB_PID"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    MEASURE_BUS_PID=
    MEASURE_XVFB_PID=
}
