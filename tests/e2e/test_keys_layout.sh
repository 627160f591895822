#!/bin/bash
# Shortcuts across keyboard layouts, with the layout switched under the running player: a key
# that types a Latin letter is that letter wherever it stands, a key that types punctuation is
# no shortcut, and on layouts of other scripts the letter keys count by their place. Each row
# presses its keys in the main window; M toggles the video window, so after the row's keys the
# video window has flipped exactly when one of them counted as M.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_helpers.sh"

e2e_start_x
playlist="$E2E_TMP/keys.ypl"
printf '%s\r\n' "$YARVIK_MEDIA_DIR/long.mp3" >"$playlist"
e2e_start_player "$playlist"

# layout, variant ("-" for none), then keysym:keycode pairs; the keycode is where the keysym
# stands on that layout (58 is M on a US keyboard, 59 ",", 47 ";"), checked before it is pressed;
# the last column says whether the row's keys toggle the video window once (flip) or not (stay).
rows=(
    "us - m:58 flip"
    "us - comma:59 stay"
    "fr - comma:58 stay"
    "fr - m:47 flip"
    "fr - comma:58 semicolon:59 m:47 flip"
    "de - m:58 comma:59 flip"
    "ru - Cyrillic_softsign:58 flip"
    "ru - Cyrillic_be:59 period:61 stay"
    "gr - Greek_mu:58 flip"
    "us dvorak comma:25 w:59 stay"
    "us dvorak m:58 flip"
)

video_shown() { j_shown Video; }
video_hidden() { j_not_shown Video; }

for row in "${rows[@]}"; do
    read -r -a f <<<"$row"
    layout=${f[0]} variant=${f[1]} expect=${f[-1]}
    keys=("${f[@]:2:${#f[@]}-3}")
    if [ "$variant" = - ]; then setxkbmap -layout "$layout"; else setxkbmap -layout "$layout" -variant "$variant"; fi
    map=$(xmodmap -pke)
    syms=()
    for k in "${keys[@]}"; do
        sym=${k%%:*} code=${k##*:}
        grep -q "^keycode *$code = $sym " <<<"$map" ||
            e2e_fail "$row" "keycode $code does not type $sym: $(grep "^keycode *$code " <<<"$map")"
        syms+=("$sym")
    done
    if video_shown; then before=shown; else before=hidden; fi
    # A row that must not toggle ends with M on the US layout's M key, so that its own keys are
    # known to have been handled once the video window has flipped.
    [ "$expect" = stay ] && { e2e_keys "$MAIN_WIN" "${syms[@]}"; setxkbmap -layout us; syms=(m); }
    e2e_keys "$MAIN_WIN" "${syms[@]}"
    if [ "$before" = shown ]; then e2e_wait_for 5 video_hidden; else e2e_wait_for 5 video_shown; fi ||
        e2e_fail "$row" "the video window did not flip (it was $before)"
    e2e_pass "$row"
done
