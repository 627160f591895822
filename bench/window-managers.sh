#!/usr/bin/env bash
# The window journeys of tests/e2e/wm_journey.sh (taskbar state and placement at every step:
# the start, About shown, closed, shown again and brought back from minimized, the video and
# playlist windows hidden and shown, a drag, two trips through mini mode, Close) under window
# managers that `make test` does not install: by default kwin_x11 and mutter, which this script
# installs with apt-get (with KWin's Breeze frame, so that the About window has one). Prints a
# line per window manager, with the failing step's message, and keeps a screenshot of every
# step as BUILD/e2e-shots/wm_journey@<window manager>-<step>.png.
# Usage: bench/window-managers.sh [BUILD] [WINDOW MANAGER]...
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
shift || true
[ $# -gt 0 ] || set -- kwin_x11 mutter
exe=$build/yarvikmp
[ -x "$exe" ] || { echo "window-managers: no executable at $exe (make build)" >&2; exit 2; }
[ -f "$build/media/clip.avi" ] || bash "$here/scripts/make-media" "$build/media"

log() { echo "window-managers: $*" >&2; }

# The Debian packages of each window manager.
packages_of() {
    case $1 in
    kwin_x11) echo kwin-x11 kwin-style-breeze ;;
    mutter) echo mutter ;;
    openbox) echo openbox ;;
    xfwm4) echo xfwm4 ;;
    *) log "no package known for $1"; return 1 ;;
    esac
}
install_window_managers() {
    local wm p missing=() sudo=""
    for wm in "$@"; do
        for p in $(packages_of "$wm"); do
            dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
                missing+=("$p")
        done
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    log "installing ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends "${missing[@]}" >/dev/null
}
install_window_managers "$@"

failed=0
for wm in "$@"; do
    out=$(mktemp)
    start=$SECONDS
    if YARVIK_E2E_WM=$wm YARVIK_E2E_SHOTS_EVERY_STEP=1 YARVIK_EXE=$exe \
        YARVIK_MEDIA_DIR=$build/media YARVIK_BUILD_DIR=$build \
        bash "$here/tests/e2e/wm_journey.sh" >"$out" 2>&1; then
        printf '%-10s pass  %3d s  %d steps\n' "$wm" $((SECONDS - start)) "$(grep -c '] ok: ' "$out")"
    else
        failed=1
        printf '%-10s FAIL  %3d s  %s\n' "$wm" $((SECONDS - start)) \
            "$(grep -m1 'FAIL' "$out" | sed 's/^\[[^]]*\] //')"
    fi
    grep '] ' "$out" | sed "s/^/  /" >&2
    rm -f "$out"
done
exit "$failed"
