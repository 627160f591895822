#!/usr/bin/env bash
# Under a compositing manager, on a screen with 32-bit visuals, the skinned main and playlist
# windows are drawn with per-pixel alpha besides their shapes: read from the windows' own pixels
# (xwd), every key-coloured pixel of the skin is transparent and every other one opaque, and the
# skin's pixels are exact. The mini window keeps its visual and its window opacity. Without a
# compositing manager nothing changes: the windows keep the screen's 24-bit visual.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_helpers.sh"

e2e_start_x
export YARVIK_PLAYLIST_DIR="$E2E_TMP/autoplaylist"
mkdir -p "$YARVIK_PLAYLIST_DIR"
SKINS="$(dirname "$0")/../../resources"
# At scale 2 the windows paint the twice-size skins pixel for pixel.
TWICE=""
[ "$E2E_SCALE" = 2 ] && TWICE=@2x

depth() { xwininfo -id "$1" | sed -n 's/^ *Depth: //p'; }

e2e_start_player
[ "$(depth "$MAIN_WIN")" = 24 ] || e2e_fail plain "without a compositor the main window has depth $(depth "$MAIN_WIN")"
e2e_close_player plain
e2e_pass "without a compositing manager the main window keeps the 24-bit visual"

e2e_spawn "$E2E_TMP/xcompmgr.log" xcompmgr
# xcompmgr claims _NET_WM_CM_S0 as it starts; a window made after that is composited.
cm_owned() { python3 - <<'PY'
import ctypes, os, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
d = x.XOpenDisplay(None)
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XGetSelectionOwner.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
sys.exit(0 if d and x.XGetSelectionOwner(d, x.XInternAtom(d, b"_NET_WM_CM_S0", 0)) else 1)
PY
}
e2e_wait_for 5 cm_owned || e2e_fail compositor "xcompmgr did not start: $(cat "$E2E_TMP/xcompmgr.log")"

# alpha_follows_skin WINDOW SKIN STEP: the window's own pixels against the skin bitmap: alpha 0
# on every key-coloured pixel, 255 on every other, and the skin's colour wherever no control is
# drawn (at least nine in ten of the kept pixels). The figures are left in REPORT.
alpha_follows_skin() {
    local win=$1 skin=$2 step=$3
    xwd -silent -id "$win" -out "$E2E_TMP/$step.xwd"
    convert "$skin" -depth 8 "rgb:$E2E_TMP/$step.rgb"
    REPORT=$(python3 - "$E2E_TMP/$step.xwd" "$E2E_TMP/$step.rgb" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
skin = open(sys.argv[2], "rb").read()
h = struct.unpack(">25I", data[:100])
size, depth, w, height, order, bpl, ncolors = h[0], h[3], h[4], h[5], h[7], h[12], h[19]
if depth != 32 or w * height * 3 != len(skin):
    print(f"depth {depth}, {w} x {height}")
    sys.exit()
pixels = data[size + ncolors * 12:]
key = skin[0:3]
wrong = exact = kept = 0
for y in range(height):
    for x in range(w):
        v = struct.unpack_from("<I" if order == 0 else ">I", pixels, y * bpl + x * 4)[0]
        alpha, rgb = v >> 24, bytes(((v >> 16) & 255, (v >> 8) & 255, v & 255))
        s = skin[(y * w + x) * 3:(y * w + x) * 3 + 3]
        if s == key:
            wrong += alpha != 0
        else:
            kept += 1
            wrong += alpha != 255
            exact += rgb == s
print(f"wrong {wrong} kept {kept} exact {exact}")
PY
)
    local wrong kept exact
    read -r _ wrong _ kept _ exact <<<"$REPORT" || true
    [ "${wrong:-x}" = 0 ] && [ $((exact * 10)) -ge $((kept * 9)) ]
}
check_alpha() {
    e2e_wait_for 5 alpha_follows_skin "$@" ||
        e2e_fail "$3" "the window's alpha does not follow its skin: $REPORT"
    e2e_pass "$3: $REPORT (key pixels transparent, the others opaque)"
}

e2e_start_player
[ "$(depth "$MAIN_WIN")" = 32 ] || e2e_fail main "under a compositor the main window has depth $(depth "$MAIN_WIN")"
check_alpha "$MAIN_WIN" "$SKINS/skin_main$TWICE.bmp" main
j_key "$MAIN_WIN" o
PL_WIN=$(j_wait_shown Playlist) || e2e_fail playlist "the playlist window did not show"
check_alpha "$PL_WIN" "$SKINS/skin_playlist$TWICE.bmp" playlist

xdotool windowraise "$MAIN_WIN"
e2e_click "$MAIN_WIN" 305 79 # Minimize: the mini window
MINI_WIN=$(e2e_wait_window "^Form5$") || e2e_fail mini "the mini window did not show"
[ "$(depth "$MINI_WIN")" = 24 ] || e2e_fail mini "the mini window has depth $(depth "$MINI_WIN")"
opacity=$(xprop -id "$MINI_WIN" _NET_WM_WINDOW_OPACITY | sed -n 's/.* = //p')
# 130 of 255 of the full 32-bit range.
[ -n "$opacity" ] && [ $((opacity / 16843009)) = 130 ] ||
    e2e_fail mini "the mini window's opacity is \"$opacity\""
e2e_pass "the mini window keeps its visual and its opacity of 130 / 255"
e2e_shot composited
