#!/usr/bin/env bash
# Files and folders dragged from a file manager onto the real player by XDND (the drag source is
# tests/e2e/xdnd_drop.cpp). A drag without a local file, and one that offers only a move, are
# refused; a folder dropped on the main window adds its playable files in name order, its
# subfolders in place, hidden entries, pictures, text, a looping link and a link to / left out,
# and a file named in UTF-8 keeps its bytes; two files dropped on the playlist window follow
# them. Each drop makes its first file the current row (Delete takes it) and plays nothing;
# Close writes the rows, compared byte for byte.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_helpers.sh"

DROP="$YARVIK_BUILD_DIR/tests/xdnd_drop"
[ -x "$DROP" ] || e2e_fail setup "the drag source $DROP is not built"

e2e_start_x
export YARVIK_PLAYLIST_DIR="$E2E_TMP/auto"
AUTO="$YARVIK_PLAYLIST_DIR/PlayList.ypl"
MUSIC="$E2E_TMP/music"
mkdir -p "$YARVIK_PLAYLIST_DIR" "$MUSIC/album/CD1" "$MUSIC/album/.hidden"
ln -s "$YARVIK_MEDIA_DIR/short1.wav" "$MUSIC/album/01 Intro.wav"
ln -s "$YARVIK_MEDIA_DIR/short2.mp3" "$MUSIC/album/02 Song.mp3"
ln -s "$YARVIK_MEDIA_DIR/tone.mp3" "$MUSIC/album/10 Tenth.mp3"
ln -s "$YARVIK_MEDIA_DIR/tone.wav" "$MUSIC/album/CD1/Bonus.wav"
ln -s .. "$MUSIC/album/CD1/up"
ln -s / "$MUSIC/album/CD1/root"
ln -s "$YARVIK_MEDIA_DIR/tone.mp3" "$MUSIC/album/.hidden/secret.mp3"
ln -s "$YARVIK_MEDIA_DIR/tone.mp3" "$MUSIC/album/.dotfile.mp3"
echo "liner notes" >"$MUSIC/album/notes.txt"
convert -size 8x8 xc:red "$MUSIC/album/cover.jpg"
ln -s "$YARVIK_MEDIA_DIR/tone.mp3" "$MUSIC/Ünïcode.mp3"
ln -s "$YARVIK_MEDIA_DIR/tone.wav" "$MUSIC/x.wav"
ln -s "$YARVIK_MEDIA_DIR/short1.wav" "$MUSIC/y.wav"
FIRST="$YARVIK_MEDIA_DIR/tone.mp3"
j_write_playlist "$AUTO" "$FIRST"

# Runs a drag and checks the helper's exit code and report: expect_drag STEP RC REPORT WIN X Y
# [--move] URI...
expect_drag() {
    local step=$1 rc=$2 report=$3 win=$4 x=$5 y=$6 g out got=0 opts=()
    shift 6
    read -r -a g <<<"$(e2e_device_geometry "$win")"
    [ "$1" = --move ] && { opts=(--move); shift; }
    out=$("$DROP" --timeout $((5 * E2E_TIME_FACTOR)) "${opts[@]}" \
        $((g[0] + $(e2e_dev_at "$x"))) $((g[1] + $(e2e_dev_at "$y"))) "$@" 2>&1) || got=$?
    out=$(tr '\n' ' ' <<<"$out" | sed 's/ $//')
    [ "$got" = "$rc" ] && [ "$out" = "$report" ] ||
        e2e_fail "$step" "the drag ended with $got and \"$out\", not $rc and \"$report\""
    e2e_pass "$step: $out"
}
# The folders of a drop are read in the background: its rows show once the walk is done.
row_drawn() { [ "$(j_count "$PL_WIN" 113 10 112 $((404 + $1 * 10)) "$J_TEXT")" -ge 5 ]; }
file_uri() { python3 -c 'import sys, urllib.parse; print("file://" + urllib.parse.quote(sys.argv[1]))' "$1"; }

e2e_start_player
REFUSED="status accept=0 action=none"
DROPPED="status accept=1 action=XdndActionCopy finished accept=1 action=XdndActionCopy"

expect_drag no-local-file 2 "$REFUSED" "$MAIN_WIN" 320 240 \
    "https://example.org/song.mp3" "file://elsewhere.example$MUSIC/x.wav"
expect_drag move-only 2 "$REFUSED" "$MAIN_WIN" 320 240 --move "$(file_uri "$MUSIC/x.wav")"
expect_drag main 0 "$DROPPED" "$MAIN_WIN" 320 240 \
    "https://example.org/song.mp3" "$(file_uri "$MUSIC/album")" "$(file_uri "$MUSIC/Ünïcode.mp3")"
e2e_only_windows main Form1

j_key "$MAIN_WIN" o
PL_WIN=$(j_wait_shown Playlist) || e2e_fail playlist "the playlist window did not show"
e2e_wait_for 5 j_names_drawn || e2e_fail playlist "the names list shows no text"
e2e_wait_for 5 row_drawn 5 || e2e_fail playlist "the main window's drop shows no sixth row"
j_key "$PL_WIN" Delete # the current row: the drop's first file, 01 Intro.wav
expect_drag playlist 0 "$DROPPED" "$PL_WIN" 150 450 \
    "$(file_uri "$MUSIC/x.wav")" "$(file_uri "$MUSIC/y.wav")"
e2e_wait_for 5 row_drawn 6 || e2e_fail playlist "the playlist's drop shows no seventh row"
j_key "$PL_WIN" Delete # x.wav
e2e_only_windows playlist Form1 Playlist
j_title_blank || e2e_fail playlist "a track plays after the drop"

e2e_close_player close
j_check_file close "$AUTO" "$FIRST" "$MUSIC/album/02 Song.mp3" "$MUSIC/album/10 Tenth.mp3" \
    "$MUSIC/album/CD1/Bonus.wav" "$MUSIC/Ünïcode.mp3" "$MUSIC/y.wav"
e2e_pass "the drops appended the rows in order, and nothing played"
