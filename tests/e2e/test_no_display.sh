#!/usr/bin/env bash
# Without an X display to open (a Wayland session without XWayland, no DISPLAY at all, or a
# display that is not there) the player says so in one line on stderr and exits 1, before it
# writes anything; so it does when QT_QPA_PLATFORM names a Wayland platform, which gives way to
# xcb, and when it names no installed platform. With an X display, a Wayland platform named
# gives way to xcb and the main window maps.
source "$(dirname "$0")/lib.sh"

export HOME="$E2E_TMP/home" XDG_DATA_HOME="$E2E_TMP/home/.local/share" XDG_RUNTIME_DIR="$E2E_TMP/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
absent=9999
while [ -e "/tmp/.X11-unix/X$absent" ]; do absent=$((absent + 1)); done

# name|environment given to the player|what the line names
cases=(
    "wayland|WAYLAND_DISPLAY=wayland-0|DISPLAY is not set"
    "none||DISPLAY is not set"
    "absent|DISPLAY=:$absent|cannot open the X display \":$absent\""
    "wayland named|WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=wayland|DISPLAY is not set"
    "wayland-egl named|WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=wayland-egl:opt|DISPLAY is not set"
    "wayland then xcb|WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=wayland;xcb|DISPLAY is not set"
    "wayland, display absent|DISPLAY=:$absent QT_QPA_PLATFORM=wayland|cannot open the X display \":$absent\""
    "not installed|QT_QPA_PLATFORM=xcbb|QT_QPA_PLATFORM=\"xcbb\" names no installed Qt platform (installed: "
    "none installed|QT_QPA_PLATFORM=xcbb;nosuch|QT_QPA_PLATFORM=\"xcbb;nosuch\" names no installed"
)
for case in "${cases[@]}"; do
    IFS='|' read -r name environment names <<<"$case"
    rc=0
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY $environment timeout 10 "$YARVIK_EXE" >"$E2E_TMP/out" 2>"$E2E_TMP/err" ||
        rc=$?
    [ "$rc" = 1 ] || e2e_fail "$name" "exit code $rc, stderr: $(cat "$E2E_TMP/err")"
    [ "$(wc -l <"$E2E_TMP/err")" = 1 ] && grep -qF "$names" "$E2E_TMP/err" &&
        grep -qF "needs an X display (XWayland on a Wayland session)" "$E2E_TMP/err" ||
        e2e_fail "$name" "not the one line: $(cat "$E2E_TMP/err")"
    [ ! -s "$E2E_TMP/out" ] || e2e_fail "$name" "wrote to stdout: $(cat "$E2E_TMP/out")"
done
[ -z "$(find "$HOME" -mindepth 1)" ] ||
    e2e_fail write "files were written: $(find "$HOME" -mindepth 1)"
e2e_pass "without an X display the player says so in one line and exits 1"

e2e_start_x
for named in "wayland" "wayland;xcb" "wayland-egl"; do
    WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=$named e2e_start_player
    e2e_end "$PLAYER_PID"
    wait "$PLAYER_PID" || true
done
e2e_pass "with QT_QPA_PLATFORM naming Wayland the player runs on the X display"
