# Helpers for the end-to-end tests: each test sources this file, gets its own Xvfb on a free
# display and its own scratch HOME and XDG folders, starts the player there and drives it with
# xdotool. Everything started here is ended when the test exits. A failing check saves a
# screenshot to $YARVIK_BUILD_DIR/e2e-shots/<test>-<step>.png.
#
# Needs YARVIK_EXE (the player), YARVIK_MEDIA_DIR (the fixtures) and YARVIK_BUILD_DIR.
#
# YARVIK_E2E_SCALE (1 unless set, for example 1.5 or 2) runs the player at that scale factor on
# a screen as many times larger, so that the screen is 1280 x 1024 in window pixels at every
# scale. The tests speak in window pixels throughout: the helpers below turn points and areas
# into the screen's device pixels, and e2e_geometry gives windows back in window pixels.
#
# YARVIK_E2E_TIME_FACTOR (a whole number, 1 unless set) multiplies the bound of every wait for
# something to appear or change, for a slow build such as the sanitizers' one. A wait ends as
# soon as its condition holds, so a larger bound costs time only when the check fails.

set -euo pipefail

: "${YARVIK_EXE:?YARVIK_EXE must name the player executable}"
: "${YARVIK_MEDIA_DIR:?YARVIK_MEDIA_DIR must name the media fixtures folder}"
: "${YARVIK_BUILD_DIR:?YARVIK_BUILD_DIR must name the build folder}"

E2E_TEST=$(basename "$0" .sh)
E2E_SCALE=${YARVIK_E2E_SCALE:-1}
E2E_TIME_FACTOR=${YARVIK_E2E_TIME_FACTOR:-1}
[[ $E2E_TIME_FACTOR =~ ^[1-9][0-9]*$ ]] || {
    echo "YARVIK_E2E_TIME_FACTOR must be a whole number from 1, not \"$E2E_TIME_FACTOR\"" >&2
    exit 1
}
[ "$E2E_SCALE" = 1 ] || E2E_TEST="$E2E_TEST@$E2E_SCALE"
E2E_SHOTS="$YARVIK_BUILD_DIR/e2e-shots"
E2E_TMP=$(mktemp -d "/tmp/yarvik-e2e-$E2E_TEST-XXXXXX")
E2E_XVFB_PID=""
E2E_PIDS=()
PLAYER_PID=""
MAIN_WIN=""

# Whether the process with this id was started by this test: it carries the test's own HOME.
# A process of the test that ended long ago may have left its id to another test's process (ids
# wrap quickly while many tests run), which must not be ended here.
e2e_own_process() {
    grep -qzxF "HOME=$E2E_TMP/home" "/proc/$1/environ" 2>/dev/null
}

# Ends the process with this id when it is still the test's own (see e2e_own_process); an id
# whose process has ended is left alone. Every test's kill goes through here.
e2e_end() {
    e2e_own_process "$1" && kill "$1" 2>/dev/null || true
}

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        e2e_end "$pid"
    done
    for pid in "${E2E_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "$E2E_XVFB_PID" ]; then
        e2e_end "$E2E_XVFB_PID"
        wait "$E2E_XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# A command that fails outside a check ends the test too: say which one, and keep the screen.
set -E
e2e_unexpected() {
    local rc=$?
    echo "[$E2E_TEST] FAIL (unexpected): exit $rc at ${BASH_SOURCE[1]}:${BASH_LINENO[0]}: $BASH_COMMAND" >&2
    [ -n "${DISPLAY:-}" ] && e2e_shot unexpected
    trap - ERR
}
trap e2e_unexpected ERR

# The number of tries of a wait bounded by SECONDS that tries TRIES times a second, the bound
# multiplied by the time factor: e2e_tries SECONDS TRIES.
e2e_tries() {
    echo $(($1 * $2 * E2E_TIME_FACTOR))
}

e2e_log() {
    echo "[$E2E_TEST] $*" >&2
}

# Saves a screenshot of the whole screen as <test>-<step>.png in the shots folder.
e2e_shot() {
    mkdir -p "$E2E_SHOTS"
    local file="$E2E_SHOTS/$E2E_TEST-$1.png"
    if import -window root "$file" 2>/dev/null; then
        e2e_log "screenshot: $file"
    fi
}

# Reports a failed check (with the player's output when the player has ended), saves a
# screenshot named after the step and ends the test.
e2e_fail() {
    local step=$1
    shift
    e2e_log "FAIL ($step): $*"
    if [ -n "$PLAYER_PID" ] && ! kill -0 "$PLAYER_PID" 2>/dev/null; then
        e2e_log "the player has ended; its output:"
        cat "$E2E_TMP/player.log" >&2 || true
    fi
    e2e_shot "$step"
    exit 1
}

e2e_pass() {
    e2e_log "ok: $*"
}

# Starts Xvfb on a display that it picks itself and points DISPLAY, HOME and the XDG folders
# at this test's own places.
e2e_start_x() {
    local fdfile="$E2E_TMP/display"
    # A test that starts a second X server must not read the first one's number while the new
    # Xvfb has not yet truncated the file.
    rm -f "$fdfile"
    # Started with the test's HOME (which the rest of the test gets below), so that the
    # cleanup knows it for the test's own.
    HOME="$E2E_TMP/home" Xvfb -displayfd 3 -screen 0 "$(e2e_dev 1280)x$(e2e_dev 1024)x24" -nolisten tcp -noreset 3>"$fdfile" \
        >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    local i
    for i in $(seq 100); do
        [ -s "$fdfile" ] && break
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || { cat "$E2E_TMP/xvfb.log" >&2; return 1; }
        sleep 0.05
    done
    export DISPLAY=":$(tr -d '[:space:]' <"$fdfile")"
    for i in $(seq 100); do
        xprop -root >/dev/null 2>&1 && break
        sleep 0.05
    done
    export HOME="$E2E_TMP/home"
    export XDG_DATA_HOME="$HOME/.local/share"
    export XDG_CONFIG_HOME="$HOME/.config"
    export XDG_CACHE_HOME="$HOME/.cache"
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM QT_SCREEN_SCALE_FACTORS QT_SCALE_FACTOR
    [ "$E2E_SCALE" = 1 ] || export QT_SCALE_FACTOR="$E2E_SCALE"
    # No session bus unless a test starts its own: the player must not reach the user's bus
    # nor have one started for it.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/no-session-bus"
    e2e_log "Xvfb on $DISPLAY"
}

# Starts a private session bus for this test, ended at exit, and makes it the test's session bus.
e2e_start_session_bus() {
    dbus-daemon --session --nofork --print-address=3 3>"$E2E_TMP/bus" >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait_for 5 test -s "$E2E_TMP/bus" || e2e_fail bus "dbus-daemon gave no address"
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_TMP/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# Starts a program in the background on this test's display, its output going to the given
# file; it is ended at exit.
e2e_spawn() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 &
    E2E_PIDS+=($!)
}

# Starts the player with the given arguments and waits for its main window (the visible
# window of its process known as "Form1"); sets PLAYER_PID and MAIN_WIN.
e2e_start_player() {
    "$YARVIK_EXE" "$@" >"$E2E_TMP/player.log" 2>&1 &
    PLAYER_PID=$!
    E2E_PIDS+=("$PLAYER_PID")
    MAIN_WIN=$(e2e_wait_window "^Form1$") || {
        cat "$E2E_TMP/player.log" >&2
        e2e_fail start "the main window did not appear"
    }
    e2e_log "player $PLAYER_PID, main window $MAIN_WIN"
}

# Prints the name the tests know a window by: "Form1" for the main window and "Form5" for the
# mini window (their X11 window role: their titles are the application title, which follows the
# playing track), the title for every other window (Playlist, Video, About, a message box).
e2e_window_label() {
    local props
    props=$(xprop -id "$1" WM_WINDOW_ROLE _NET_WM_NAME WM_NAME 2>/dev/null) || return 1
    case $props in
    *'WM_WINDOW_ROLE(STRING) = "Form1"'*) echo Form1 ;;
    *'WM_WINDOW_ROLE(STRING) = "Form5"'*) echo Form5 ;;
    *) xdotool getwindowname "$1" 2>/dev/null ;;
    esac
}

# The ids of the player's mapped windows that carry a name.
e2e_shown_windows() {
    xdotool search --all --onlyvisible --pid "$PLAYER_PID" --name "" 2>/dev/null || true
}

# Prints the id of the player's visible window whose name (e2e_window_label) matches the
# extended regular expression, waiting up to 10 s (times the time factor) for it.
e2e_wait_window() {
    local pattern=$1 id i
    for i in $(seq "$(e2e_tries 10 10)"); do
        for id in $(e2e_shown_windows); do
            if [[ $(e2e_window_label "$id") =~ $pattern ]]; then
                echo "$id"
                return 0
            fi
        done
        kill -0 "$PLAYER_PID" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# Succeeds when a mapped window of the player is known by exactly this name (e2e_window_label).
e2e_shown_named() {
    local id
    for id in $(e2e_shown_windows); do
        [ "$(e2e_window_label "$id")" = "$1" ] && return 0
    done
    return 1
}

# The ids of all top-level windows of the player (mapped or not) that carry a name.
e2e_player_windows() {
    xdotool search --all --pid "$PLAYER_PID" --name "" 2>/dev/null || true
}

# Prints the id of the player's window with exactly this name (e2e_window_label), mapped or not.
e2e_window_named() {
    local id
    for id in $(e2e_player_windows); do
        if [ "$(e2e_window_label "$id")" = "$1" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# The device pixel where the window-pixel edge n lies: floor(n x scale).
e2e_dev() {
    [ "$E2E_SCALE" = 1 ] && { echo "$1"; return; }
    awk -v n="$1" -v s="$E2E_SCALE" 'BEGIN {v = n * s; f = int(v); if (f > v) f--; print f}'
}
# The device pixel under the centre of window pixel n: floor((n + 0.5) x scale).
e2e_dev_at() {
    [ "$E2E_SCALE" = 1 ] && { echo "$1"; return; }
    awk -v n="$1" -v s="$E2E_SCALE" 'BEGIN {v = (n + 0.5) * s; f = int(v); if (f > v) f--; print f}'
}
# The window pixel that device pixel d shows, to the nearest: round(d / scale).
e2e_win() {
    [ "$E2E_SCALE" = 1 ] && { echo "$1"; return; }
    awk -v d="$1" -v s="$E2E_SCALE" 'BEGIN {print int(d / s + 0.5)}'
}

# Prints "x y width height" of a window on the screen in device pixels.
e2e_device_geometry() {
    local info
    info=$(xwininfo -id "$1")
    awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
         /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}' <<<"$info"
}

# Prints "x y width height" of a window on the screen in window pixels.
e2e_geometry() {
    local g
    read -r -a g <<<"$(e2e_device_geometry "$1")"
    echo "$(e2e_win "${g[0]}") $(e2e_win "${g[1]}") $(e2e_win "${g[2]}") $(e2e_win "${g[3]}")"
}

# Prints "width height" of the screen in window pixels.
e2e_screen_size() {
    local w h
    read -r w h <<<"$(xdotool getdisplaygeometry)"
    echo "$(e2e_win "$w") $(e2e_win "$h")"
}

# Prints the ImageMagick crop "WxH+X+Y" in device pixels of the window area "width height x y"
# given in window pixels of the window.
e2e_crop() {
    local win=$1 w=$2 h=$3 x=$4 y=$5 g x0 y0
    read -r -a g <<<"$(e2e_device_geometry "$win")"
    x0=$(e2e_dev "$x")
    y0=$(e2e_dev "$y")
    echo "$(($(e2e_dev $((x + w))) - x0))x$(($(e2e_dev $((y + h))) - y0))+$((g[0] + x0))+$((g[1] + y0))"
}

# Moves the pointer to device pixel x, y of the screen and waits until it is there. xdotool's
# --sync waits for the pointer to leave where it was, so it would hang when it is already there.
e2e_device_pointer_to() {
    local here
    here=$(xdotool getmouselocation | sed -n 's/^x:\([0-9]*\) y:\([0-9]*\) .*/\1 \2/p')
    [ "$here" = "$1 $2" ] || xdotool mousemove --sync "$1" "$2"
}

# Moves the pointer to the screen point x, y (window pixels) and waits until it is there.
e2e_pointer_to() {
    e2e_device_pointer_to "$(e2e_dev_at "$1")" "$(e2e_dev_at "$2")"
}

# Moves the pointer to the window-relative point x, y and clicks the button (1 left, 3 right).
e2e_click() {
    local win=$1 x=$2 y=$3 button=${4:-1} geo
    read -r -a geo <<<"$(e2e_device_geometry "$win")"
    e2e_device_pointer_to $((geo[0] + $(e2e_dev_at "$x"))) $((geo[1] + $(e2e_dev_at "$y")))
    sleep 0.05
    xdotool click "$button"
}

# Presses the left button at window point x, y, moves by dx, dy in small steps and releases.
e2e_drag() {
    local win=$1 x=$2 y=$3 dx=$4 dy=$5 geo
    read -r -a geo <<<"$(e2e_device_geometry "$win")"
    local sx=$((geo[0] + $(e2e_dev_at "$x"))) sy=$((geo[1] + $(e2e_dev_at "$y"))) i
    local ddx ddy
    ddx=$(e2e_dev "$dx")
    ddy=$(e2e_dev "$dy")
    e2e_device_pointer_to "$sx" "$sy"
    xdotool mousedown 1
    for i in 1 2 3 4 5; do
        e2e_device_pointer_to $((sx + ddx * i / 5)) $((sy + ddy * i / 5))
        sleep 0.05
    done
    xdotool mouseup 1
}

# Prints the colour of screen pixel x, y (window pixels) as "r,g,b" (0 .. 255).
e2e_pixel() {
    import -window root -crop "1x1+$(e2e_dev_at "$1")+$(e2e_dev_at "$2")" +repage -depth 8 txt:- 2>/dev/null |
        sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# Prints the colour of a window-relative pixel as "r,g,b".
e2e_window_pixel() {
    local geo
    read -r -a geo <<<"$(e2e_device_geometry "$1")"
    import -window root -crop "1x1+$((geo[0] + $(e2e_dev_at "$2")))+$((geo[1] + $(e2e_dev_at "$3")))" \
        +repage -depth 8 txt:- 2>/dev/null |
        sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# Counts the pixels of the window area "width height x y" whose colour passes an awk test on
# r, g and b (0 .. 255), for example 'r >= 200 && g <= 80 && b <= 80'. The count is of device
# pixels, so at a scale above 1 it grows with the scale's square.
e2e_count_pixels() {
    local win=$1 w=$2 h=$3 x=$4 y=$5 test=$6
    import -window root -crop "$(e2e_crop "$win" "$w" "$h" "$x" "$y")" +repage -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
        awk "{r = \$1; g = \$2; b = \$3} $test {n++} END {print n + 0}"
}

# Waits until the command succeeds, trying every 0.1 s for up to the given seconds (times the
# time factor).
e2e_wait_for() {
    local seconds=$1 i
    shift
    for i in $(seq "$(e2e_tries "$seconds" 10)"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Prints a checksum of the pixels of the window area "width height x y", to tell whether the
# area changed between two moments.
e2e_area_sum() {
    local win=$1 w=$2 h=$3 x=$4 y=$5
    import -window root -crop "$(e2e_crop "$win" "$w" "$h" "$x" "$y")" +repage -depth 8 rgb:- |
        md5sum | cut -d' ' -f1
}

# Gives the window the keyboard focus and presses the keys (xdotool key names) one by one.
e2e_keys() {
    local win=$1
    shift
    xdotool windowfocus --sync "$win"
    xdotool key --delay 80 "$@"
}

# Fails the step when the player shows a window whose name is none of the given ones (a
# message box such as "Error" or "Add file!", whose caption is the application title).
e2e_only_windows() {
    local step=$1 win name allowed
    shift
    for win in $(e2e_shown_windows); do
        name=$(e2e_window_label "$win") || continue
        for allowed in "$@"; do
            [ "$name" = "$allowed" ] && continue 2
        done
        e2e_fail "$step" "an unexpected window \"$name\" is showing"
    done
}

# Clicks the main window's "Close" label and checks that the player ends within 5 s with
# exit code 0.
e2e_close_player() {
    local step=$1 rc=0
    xdotool windowraise "$MAIN_WIN"
    e2e_click "$MAIN_WIN" $((312 + 6)) $((64 + 4))
    e2e_player_ended() { ! kill -0 "$PLAYER_PID" 2>/dev/null; }
    e2e_wait_for 5 e2e_player_ended || e2e_fail "$step" "the player still runs 5 s after Close"
    wait "$PLAYER_PID" || rc=$?
    [ "$rc" = 0 ] || e2e_fail "$step" "the player exited with $rc"
}
