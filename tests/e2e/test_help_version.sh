#!/usr/bin/env bash
# --help, -h and --version as the last argument print to stdout and exit 0 with no window and
# no registration in the desktop folders; with a file of that name in the current folder the
# argument is that file, and the player starts as usual.
source "$(dirname "$0")/lib.sh"

e2e_start_x
export YARVIK_PLAYLIST_DIR="$E2E_TMP/autoplaylist"
mkdir -p "$YARVIK_PLAYLIST_DIR"
work="$E2E_TMP/work"
mkdir -p "$work"
cd "$work"

for arg in --help -h --version; do
    rc=0
    timeout 10 "$YARVIK_EXE" some.mp3 "$arg" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || rc=$?
    [ "$rc" = 0 ] || e2e_fail "$arg" "exit code $rc"
    [ ! -s "$E2E_TMP/err" ] || e2e_fail "$arg" "wrote to stderr: $(cat "$E2E_TMP/err")"
    case $arg in
    --version) grep -qxE 'yarvikmp [0-9]+\.[0-9]+\.[0-9]+' "$E2E_TMP/out" ||
        e2e_fail "$arg" "not a version line: $(cat "$E2E_TMP/out")" ;;
    *) grep -q '^Usage: yarvikmp \[FILE\]' "$E2E_TMP/out" && grep -q 'PlayList.ypl' "$E2E_TMP/out" &&
        grep -q 'X  Play' "$E2E_TMP/out" || e2e_fail "$arg" "no usage: $(cat "$E2E_TMP/out")" ;;
    esac
done
leftovers=$(find "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$YARVIK_PLAYLIST_DIR" -mindepth 1 2>/dev/null)
[ -z "$leftovers" ] || e2e_fail registration "files were written: $leftovers"
[ -z "$(xdotool search --name '' 2>/dev/null | while read -r w; do
    [ "$(e2e_window_label "$w")" = Form1 ] && echo "$w"
done)" ] || e2e_fail window "a window appeared"
e2e_pass "--help, -h and --version print, exit 0, register nothing and show no window"

# A file named --help in the current folder is the file to play: the player starts with it.
cp "$YARVIK_MEDIA_DIR/tone.wav" "$work/--help"
e2e_start_player --help
e2e_close_player close
[ "$(tr -d '\r' <"$YARVIK_PLAYLIST_DIR/PlayList.ypl")" = "--help" ] ||
    e2e_fail file "the playlist is not the file --help: $(cat "$YARVIK_PLAYLIST_DIR/PlayList.ypl")"
e2e_pass "with a file named --help the player starts and plays it"
