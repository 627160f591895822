# Steps for the journeys under a real window manager, sourced after lib.sh: the window manager
# started on the test's display, the task list that a panel shows (the managed windows of
# _NET_CLIENT_LIST with their _NET_WM_STATE), and a window's place with its frame.

# Starts the window manager (openbox, xfwm4, kwin_x11 or mutter) on the test's display and waits
# until it has taken the screen: the root window names its check window, which names the
# window manager. The ones that read their settings over the session bus get a private bus; the
# player keeps none.
# The first key that xdotool sends comes from the X server's test keyboard, not the keyboard the
# server started with, and makes the server change its keyboard map to that device's. A window
# manager answers the change by dropping and taking again its key bindings (Alt+F4), and a key
# pressed meanwhile is lost to it. So a Shift goes first, before any window manager runs.
wm_start() {
    local wm=$1 bus=""
    command -v "$wm" >/dev/null || e2e_fail wm "$wm is not installed"
    xdotool key shift
    case $wm in
    xfwm4 | kwin_x11 | mutter)
        e2e_spawn "$E2E_TMP/bus.log" dbus-daemon --session --nofork --print-address=3 3>"$E2E_TMP/bus"
        e2e_wait_for 5 test -s "$E2E_TMP/bus" || e2e_fail wm "the session bus did not start"
        bus=$(head -n1 "$E2E_TMP/bus")
        ;;
    esac
    case $wm in
    openbox) e2e_spawn "$E2E_TMP/wm.log" openbox --sm-disable ;;
    xfwm4) DBUS_SESSION_BUS_ADDRESS=$bus e2e_spawn "$E2E_TMP/wm.log" xfwm4 --compositor=off ;;
    # Without compositing: Xvfb has no GL.
    kwin_x11) DBUS_SESSION_BUS_ADDRESS=$bus KWIN_COMPOSE=N QT_QPA_PLATFORM=xcb \
        e2e_spawn "$E2E_TMP/wm.log" kwin_x11 ;;
    mutter) DBUS_SESSION_BUS_ADDRESS=$bus e2e_spawn "$E2E_TMP/wm.log" mutter --x11 --sm-disable ;;
    *) e2e_fail wm "no way known to start $wm" ;;
    esac
    WM_PID=${E2E_PIDS[-1]}
    e2e_wait_for 20 wm_running || {
        cat "$E2E_TMP/wm.log" >&2
        e2e_fail wm "$wm did not take the screen"
    }
    e2e_log "window manager $wm ($(wm_name))"
}

# The name that the running window manager gives on its check window.
wm_name() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | sed -n 's/.*= "\(.*\)"$/\1/p'
}
wm_running() {
    kill -0 "$WM_PID" 2>/dev/null || return 1
    [ -n "$(wm_name)" ]
}

# The windows that the window manager manages, in the order of _NET_CLIENT_LIST.
wm_clients() {
    xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# //p' | tr -d ',' | tr ' ' '\n' |
        grep -v '^$' || true
}
# Succeeds once the window manager manages the window.
wm_managed() {
    local id
    for id in $(wm_clients); do
        [ $((id)) = $(($1)) ] && return 0
    done
    return 1
}
# The managed windows of the player (their _NET_WM_PID is the player's).
wm_player_clients() {
    local id
    for id in $(wm_clients); do
        [ "$(xprop -id "$id" _NET_WM_PID 2>/dev/null | sed -n 's/.* = //p')" = "$PLAYER_PID" ] &&
            echo "$id"
    done
}
# The managed windows of the player that a panel would list: those without SKIP_TASKBAR, each
# as "name (id)".
wm_on_taskbar() {
    local id
    for id in $(wm_player_clients); do
        xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
            echo "$(e2e_window_label "$id") ($id)"
    done
}
wm_taskbar_empty() { [ -z "$(wm_on_taskbar)" ]; }
wm_managed_names() {
    local id
    for id in $(wm_player_clients); do
        e2e_window_label "$id" || true
    done | sort | tr '\n' ' ' | sed 's/ $//'
}

# Checks the task list at a step: once the window manager manages exactly the player's windows
# that are named (and the window manager has answered their states), none of them lacks
# SKIP_TASKBAR. The window manager takes a window on as it is mapped and its state a moment
# after, so both are waited for, within a bound.
wm_check_taskbar() {
    local step=$1 expected
    shift
    expected=$(printf '%s\n' "$@" | sort | tr '\n' ' ' | sed 's/ $//')
    wm_managed_are() { [ "$(wm_managed_names)" = "$expected" ]; }
    e2e_wait_for 5 wm_managed_are ||
        e2e_fail "$step" "the window manager manages \"$(wm_managed_names)\", not \"$expected\""
    e2e_wait_for 2 wm_taskbar_empty || e2e_fail "$step" "on the taskbar: $(wm_on_taskbar | tr '\n' ' ')"
}

# Prints "left top" of the window's frame on the screen in window pixels: its client area's
# place less the frame's left and top edges (_NET_FRAME_EXTENTS, none for a frameless window).
wm_frame_place() {
    local g ext
    read -r -a g <<<"$(e2e_device_geometry "$1")"
    read -r -a ext <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ',')"
    [ ${#ext[@]} = 4 ] || ext=(0 0 0 0)
    echo "$(e2e_win $((g[0] - ext[0]))) $(e2e_win $((g[1] - ext[2])))"
}

# The window's WM_STATE as the window manager set it: Normal, Iconic or Withdrawn.
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }

# Reports a step that passed, with a screenshot of it when YARVIK_E2E_SHOTS_EVERY_STEP is set.
wm_step() {
    e2e_pass "$2"
    [ -z "${YARVIK_E2E_SHOTS_EVERY_STEP:-}" ] || e2e_shot "$1"
}
