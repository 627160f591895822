#!/usr/bin/env bash
# Where Close writes PlayList.ypl, for copies of the real program in three kinds of folder: a
# system folder that root owns (as the package puts the program in /usr/bin; here a scratch
# folder below /usr/local/lib, removed at the end), a folder that someone else owns though
# anyone may write it, and a portable copy in a folder of the user's own. Only the last keeps
# the list beside the program; the others keep it in the user's data folder and write nothing
# where the program is. A second start from the system folder loads the list from there.
# The system-folder run needs root; without it the sticky /tmp is the folder of someone else's.
source "$(dirname "$0")/lib.sh"

e2e_start_x
unset YARVIK_PLAYLIST_DIR
DATA_LIST="$XDG_DATA_HOME/yarvikmp/PlayList.ypl"
SONG="$YARVIK_MEDIA_DIR/short1.wav"

COPIES=()
remove_copies() {
    local copy
    for copy in "${COPIES[@]}"; do rm -rf "$copy"; done
    e2e_cleanup
}
trap remove_copies EXIT

# Copies the player to the given path.
copy_player() {
    cp "$(readlink -f "$YARVIK_EXE")" "$1"
    chmod 755 "$1"
}

# Starts the given copy with the arguments that follow, closes it by its Close label and checks
# that it exits with 0.
play_and_close() {
    local step=$1 copy=$2
    shift 2
    YARVIK_EXE=$copy e2e_start_player "$@"
    e2e_close_player "$step"
}

# Checks that the folder holds the program (the third argument) alone.
only_program() {
    local step=$1 folder=$2 left
    left=$(find "$folder" -mindepth 1 ! -name "$(basename "$3")")
    [ -z "$left" ] || e2e_fail "$step" "Close wrote into the program's folder: $left"
}

if [ "$(id -u)" = 0 ]; then
    SYSTEM=$(mktemp -d /usr/local/lib/yarvikmp-test-XXXXXX)
    COPIES+=("$SYSTEM")
    chmod 755 "$SYSTEM"
    copy_player "$SYSTEM/yarvikmp"
    play_and_close system "$SYSTEM/yarvikmp" "$SONG"
    only_program system "$SYSTEM" "$SYSTEM/yarvikmp"
    printf '%s\r\n' "$SONG" | cmp -s "$DATA_LIST" - ||
        e2e_fail system "the data folder's PlayList.ypl is not the played file: $(cat "$DATA_LIST" 2>&1)"
    # Started again without an argument, the copy loads that list, and its Close keeps it.
    play_and_close system-again "$SYSTEM/yarvikmp"
    only_program system-again "$SYSTEM" "$SYSTEM/yarvikmp"
    printf '%s\r\n' "$SONG" | cmp -s "$DATA_LIST" - ||
        e2e_fail system-again "the second start did not load the list from the data folder: $(cat "$DATA_LIST" 2>&1)"
    e2e_pass "run as root from $SYSTEM, Close keeps PlayList.ypl in the data folder"

    SHARED="$E2E_TMP/shared"
    mkdir "$SHARED"
    chmod 777 "$SHARED"
    copy_player "$SHARED/yarvikmp"
    chown -R 65534:65534 "$SHARED"
    FOREIGN_COPY="$SHARED/yarvikmp"
else
    e2e_log "not root: no run from a system folder; /tmp stands for a folder of someone else's"
    SHARED=/tmp
    FOREIGN_COPY=$(mktemp /tmp/yarvikmp-e2e-XXXXXX)
    COPIES+=("$FOREIGN_COPY")
    copy_player "$FOREIGN_COPY"
    if [ -e /tmp/PlayList.ypl ]; then e2e_fail foreign "/tmp/PlayList.ypl is there before the run"; fi
fi
rm -f "$DATA_LIST"
play_and_close foreign "$FOREIGN_COPY" "$SONG"
if [ -e "$SHARED/PlayList.ypl" ]; then
    if [ "$SHARED" = /tmp ]; then rm -f /tmp/PlayList.ypl; fi
    e2e_fail foreign "Close wrote $SHARED/PlayList.ypl"
fi
[ -s "$DATA_LIST" ] || e2e_fail foreign "Close wrote no PlayList.ypl in the data folder"
e2e_pass "from a folder that is not the user's own, Close keeps PlayList.ypl in the data folder"

rm -f "$DATA_LIST"
PORTABLE="$E2E_TMP/portable"
mkdir "$PORTABLE"
copy_player "$PORTABLE/yarvikmp"
play_and_close portable "$PORTABLE/yarvikmp" "$SONG"
printf '%s\r\n' "$SONG" | cmp -s "$PORTABLE/PlayList.ypl" - ||
    e2e_fail portable "the portable copy's Close did not write PlayList.ypl beside it"
[ ! -e "$DATA_LIST" ] || e2e_fail portable "the portable copy wrote $DATA_LIST too"
e2e_pass "a portable copy in the user's own folder keeps PlayList.ypl beside it"
