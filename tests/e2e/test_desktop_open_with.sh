#!/usr/bin/env bash
# "Open with" as the package sets it up, before and after the first start: the packaged desktop
# entry on XDG_DATA_DIRS (its folder indexed as the package's trigger does) and the player on
# PATH. GLib lists the player for every media type of the packaged entry before the first
# start, and still after it, when the user's own entry of the same ID has taken the packaged
# one's place; the user's applications folder is then indexed as update-desktop-database
# indexes it, so xdg-mime outside a known desktop names the same application as GLib.
source "$(dirname "$0")/lib.sh"

e2e_start_x
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID KDE_FULL_SESSION
export YARVIK_PLAYLIST_DIR="$E2E_TMP/playlist-home"
mkdir -p "$YARVIK_PLAYLIST_DIR"
EXE=$(readlink -f "$YARVIK_EXE")
PACKAGED="$(dirname "$0")/../../packaging/yarvikmp.desktop"

SYSTEM="$E2E_TMP/usr/share"
mkdir -p "$SYSTEM/applications" "$E2E_TMP/usr/bin"
cp "$PACKAGED" "$SYSTEM/applications/yarvikmp.desktop"
update-desktop-database -q "$SYSTEM/applications"
ln -s "$EXE" "$E2E_TMP/usr/bin/yarvikmp"
export XDG_DATA_DIRS="$SYSTEM:/usr/share" PATH="$E2E_TMP/usr/bin:$PATH"

# The user's folder already holds an entry of another program and an index of it.
USER_APPS="$XDG_DATA_HOME/applications"
mkdir -p "$USER_APPS"
printf '[Desktop Entry]\nType=Application\nName=Notes\nExec=true %%f\nMimeType=text/plain;\n' \
    >"$USER_APPS/notes.desktop"
update-desktop-database -q "$USER_APPS"

read -r -a TYPES <<<"$(sed -n 's/^MimeType=//p' "$PACKAGED" | tr ';' ' ')"
[ "${#TYPES[@]}" -ge 7 ] || e2e_fail types "the packaged entry declares only: ${TYPES[*]}"

# GLib's report of a type, in English with its typographic quotes whatever the test's locale (a
# fresh root sets none, and gio then quotes with ASCII marks).
gio_mime() { LC_ALL=C.UTF-8 gio mime "$1" 2>/dev/null; }

# The types of the packaged entry for which GLib does not list the player.
unlisted() {
    local type
    for type in "${TYPES[@]}"; do
        gio_mime "$type" | sed -n '/^Registered applications:/,/^Recommended/p' |
            grep -qxF "$(printf '\tyarvikmp.desktop')" || echo "$type"
    done
}

missing=$(unlisted)
[ -z "$missing" ] || e2e_fail before "before the first start GLib lists the player for none of: $missing"
e2e_pass "before the first start GLib lists the player for ${#TYPES[*]} types"

e2e_start_player
USER_ENTRY="$USER_APPS/yarvikmp.desktop"
registered() { grep -qxF "Exec=$EXE %f" "$USER_ENTRY" 2>/dev/null && grep -q yarvikmp "$USER_APPS/mimeinfo.cache"; }
e2e_wait_for 10 registered || e2e_fail registration "no user entry for $EXE with its index: $(cat "$USER_ENTRY" 2>&1)"

missing=$(unlisted)
[ -z "$missing" ] ||
    e2e_fail after "after the first start GLib lists the player for none of: $missing; the user's entry: $(grep '^MimeType=' "$USER_ENTRY")"
grep -qx 'Icon=yarvikmp' "$USER_ENTRY" || e2e_fail after "the user's entry has $(grep '^Icon=' "$USER_ENTRY")"
e2e_pass "after the first start GLib still lists the player for every type, through the user's entry"

# The index is the one that desktop-file-utils makes of the same folder.
mkdir -p "$E2E_TMP/reindexed"
cp "$USER_APPS"/*.desktop "$E2E_TMP/reindexed/"
update-desktop-database -q "$E2E_TMP/reindexed"
cmp "$USER_APPS/mimeinfo.cache" "$E2E_TMP/reindexed/mimeinfo.cache" ||
    e2e_fail index "the user's index differs from update-desktop-database's: $(diff "$USER_APPS/mimeinfo.cache" "$E2E_TMP/reindexed/mimeinfo.cache")"

for type in "${TYPES[@]}" text/plain; do
    glib=$(gio_mime "$type" | sed -n 's/^Default application for “[^”]*”: //p')
    xdg=$(xdg-mime query default "$type" 2>/dev/null)
    [ -n "$glib" ] && [ "$glib" = "$xdg" ] ||
        e2e_fail agree "for $type GLib's default is \"$glib\", xdg-mime's \"$xdg\""
done
e2e_pass "the user's index is update-desktop-database's, and GLib and xdg-mime name the same defaults"

e2e_close_player close
