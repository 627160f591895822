#!/usr/bin/env bash
# Without an X display to open (a Wayland session without XWayland, no DISPLAY at all, or a
# display that is not there) the player says so in one line on stderr and exits 1, before it
# writes anything.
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
