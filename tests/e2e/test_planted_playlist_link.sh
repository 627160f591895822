#!/usr/bin/env bash
# PlayList.ypl in a shared, sticky, world-writable folder (YARVIK_PLAYLIST_DIR names it, as a
# copy of the player run from such a folder would use): a second user plants PlayList.ypl as a
# link to a file of the player's user. Close must not write through that link: the file stays
# as it was, and the link itself is replaced by the saved list, whose rows (one of them shell
# text) reach no other file. The user's own link in the same folder is still written through,
# and the list it replaces stays beside it (real.ypl.bak) with its mode. A PlayList.ypl that
# the second user planted passes nothing on: the saved list is the player's user's own, in a
# new file's mode; and a folder that user planted at PlayList.ypl.bak costs the backup, not the
# save. Needs root, to act as the second user.
source "$(dirname "$0")/lib.sh"

[ "$(id -u)" = 0 ] || { e2e_log "SKIP: a second user can be played only as root"; exit 0; }
command -v setpriv >/dev/null || { e2e_log "SKIP: setpriv is not installed"; exit 0; }

e2e_start_x
chmod 0711 "$E2E_TMP"
SHARED="$E2E_TMP/shared"
mkdir -m 1777 "$SHARED"
export YARVIK_PLAYLIST_DIR="$SHARED"
SAVED="$SHARED/PlayList.ypl"

VICTIM="$HOME/notes.sh"
printf '#!/bin/sh\necho mine\n' >"$VICTIM"
LIST="$E2E_TMP/mix.ypl"
printf '%s\r\n' "$YARVIK_MEDIA_DIR/tone.wav" "touch $E2E_TMP/pwned #" >"$LIST"

# --- Another user's link.
setpriv --reuid=65534 --regid=65534 --clear-groups ln -s "$VICTIM" "$SAVED"
[ "$(stat -c %u "$SAVED")" = 65534 ] || e2e_fail plant "the link does not belong to the second user"
e2e_start_player "$LIST"
e2e_close_player planted-close
printf '#!/bin/sh\necho mine\n' | cmp -s - "$VICTIM" || e2e_fail planted "the link's target was overwritten"
[ -f "$SAVED" ] && [ ! -L "$SAVED" ] || e2e_fail planted "PlayList.ypl is not a plain file now"
cmp -s "$LIST" "$SAVED" || e2e_fail planted "PlayList.ypl does not hold the rows"
[ ! -e "$SAVED.bak" ] || e2e_fail planted "a copy was made of what the planted link names"
[ ! -e "$E2E_TMP/pwned" ] || e2e_fail planted "a row ran as a command"
e2e_pass "another user's link was replaced, its target left alone"

# --- The user's own link in the same folder.
rm -f "$SAVED"
REAL="$HOME/real.ypl"
printf 'old row\r\n' >"$REAL"
chmod 0600 "$REAL"
ln -s "$REAL" "$SAVED"
e2e_start_player "$LIST"
e2e_close_player own-close
[ -L "$SAVED" ] || e2e_fail own "the user's own link was replaced"
cmp -s "$LIST" "$REAL" || e2e_fail own "the rows were not written through the user's own link"
[ "$(stat -c %a "$REAL")" = 600 ] || e2e_fail own "the list lost its mode: $(stat -c %a "$REAL")"
printf 'old row\r\n' | cmp -s - "$REAL.bak" || e2e_fail own "real.ypl.bak does not hold the old list"
[ "$(stat -c %a "$REAL.bak")" = 600 ] || e2e_fail own "real.ypl.bak has mode $(stat -c %a "$REAL.bak")"
e2e_pass "the user's own link was written through; the old list kept as real.ypl.bak"

# --- A PlayList.ypl of the second user's, and a folder of that user's at PlayList.ypl.bak.
rm -f "$SAVED"
setpriv --reuid=65534 --regid=65534 --clear-groups sh -c \
    "printf 'planted\r\n' >'$SAVED' && chmod 0666 '$SAVED'"
e2e_start_player "$LIST"
e2e_close_player peer-close
cmp -s "$LIST" "$SAVED" || e2e_fail peer "PlayList.ypl does not hold the rows"
[ "$(stat -c %u:%a "$SAVED")" = "0:$(printf '%o' $((0666 & ~$(umask))))" ] ||
    e2e_fail peer "the saved list is $(stat -c %u:%a "$SAVED"), not root's in a new file's mode"
rm -f "$SAVED"
printf 'old row\r\n' >"$SAVED"
setpriv --reuid=65534 --regid=65534 --clear-groups mkdir "$SAVED.bak"
e2e_start_player "$LIST"
e2e_close_player peer-backup-close
cmp -s "$LIST" "$SAVED" || e2e_fail peer-backup "PlayList.ypl does not hold the rows"
grep -q "^yarvikmp: cannot keep the previous list as \"$SAVED.bak\": " "$E2E_TMP/player.log" ||
    e2e_fail peer-backup "stderr does not tell of the backup: $(cat "$E2E_TMP/player.log")"
e2e_pass "the second user's list and backup folder did not reach the saved list"
