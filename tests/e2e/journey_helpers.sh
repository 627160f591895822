# Steps shared by the journey tests (test_journey_*.sh), sourced after lib.sh: windows found by
# name, their mapped state, pixel areas read at 8 bits a channel, keys sent to a focused window,
# the popup menus driven from the keyboard and the file dialogs answered by typing a path.

# Where the labels and readouts lie, in client pixels of their windows.
J_TITLE="95 14 283 355"       # main: the scrolling title strip (yellow text)
J_CLOCK="33 13 300 188"       # main: the position clock (lime text)
J_VOLUME="25 13 368 136"      # main: the volume readout "50" and its "%"
J_REPEAT="31 10 288 102"      # main: the Repeat label
J_RANDOM="37 10 286 112"      # main: the Random label
J_PANEL="145 160 80 404"      # playlist: the black panel with both lists
J_NAMES="113 160 112 404"     # playlist: the names list
J_YELLOW='r >= 200 && g >= 200 && b <= 90'
J_LIME='r <= 90 && g >= 200 && b <= 90'
J_RED='r >= 200 && g <= 80 && b <= 80'
J_TEXT='r >= 200 && g >= 200'

# Prints the id of the player's window with exactly this name, mapped or not.
j_window() { e2e_window_named "$1"; }
j_mapped() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }
j_unmapped() { ! j_mapped "$1"; }
j_destroyed() { ! xwininfo -id "$1" >/dev/null 2>&1; }
# The names of the player's mapped windows, sorted, on one line.
j_mapped_names() {
    local id
    for id in $(e2e_shown_windows); do
        e2e_window_label "$id" || true
    done | sort | tr '\n' ' ' | sed 's/ $//'
}
# Succeeds when a mapped window of the player carries this exact name.
j_shown() { j_mapped_names | tr ' ' '\n' | grep -qx -- "$1"; }
j_not_shown() { ! j_shown "$1"; }
# The number of mapped windows of the player with this exact name.
j_shown_count() {
    local id n=0
    for id in $(e2e_shown_windows); do
        [ "$(e2e_window_label "$id")" = "$1" ] && n=$((n + 1))
    done
    echo "$n"
}

# Prints a checksum of the window area "width height x y" as shown on the screen.
j_sig() {
    local win=$1 w=$2 h=$3 x=$4 y=$5
    import -window root -crop "$(e2e_crop "$win" "$w" "$h" "$x" "$y")" +repage -depth 8 rgb:- \
        2>/dev/null | md5sum | cut -d' ' -f1
}
# A checksum of the whole screen.
j_screen_sig() { import -window root -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }

# Counts the pixels of the window area "width height x y" whose colour passes an awk test on
# r, g and b (0 .. 255).
j_count() {
    local win=$1 w=$2 h=$3 x=$4 y=$5 test=$6
    import -window root -crop "$(e2e_crop "$win" "$w" "$h" "$x" "$y")" +repage -depth 8 txt:- \
        2>/dev/null | sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
        awk "{r = \$1; g = \$2; b = \$3} $test {n++} END {print n + 0}"
}

# Main window checks: a title in the strip, the clock showing, a label red.
j_title_shown() { [ "$(j_count "$MAIN_WIN" $J_TITLE "$J_YELLOW")" -ge 10 ]; }
j_title_blank() { [ "$(j_count "$MAIN_WIN" $J_TITLE "$J_YELLOW")" = 0 ]; }
j_clock_shown() { [ "$(j_count "$MAIN_WIN" $J_CLOCK "$J_LIME")" -ge 5 ]; }
j_red() { [ "$(j_count "$MAIN_WIN" "${@:1:4}" "$J_RED")" -ge 5 ]; }
j_white() { [ "$(j_count "$MAIN_WIN" "${@:1:4}" "$J_RED")" = 0 ]; }
# The position clock changes within 3 s (playing), or stays the same for 1.5 s (not playing).
j_clock_moves() {
    local before
    before=$(j_sig "$MAIN_WIN" $J_CLOCK)
    e2e_wait_for 3 j_sig_differs "$MAIN_WIN" "$before" $J_CLOCK
}
j_clock_still() {
    local before
    before=$(j_sig "$MAIN_WIN" $J_CLOCK)
    sleep 1.5
    [ "$(j_sig "$MAIN_WIN" $J_CLOCK)" = "$before" ]
}
j_sig_differs() {
    local win=$1 before=$2
    shift 2
    [ "$(j_sig "$win" "$@")" != "$before" ]
}
j_sig_equals() {
    local win=$1 expected=$2
    shift 2
    [ "$(j_sig "$win" "$@")" = "$expected" ]
}
# Prints the Top of the main window's position thumb (90 at a track's start, 146 at its end):
# the first row of its bright top edge in the thumb's column.
j_thumb_top() {
    local row
    row=$(import -window root -crop "$(e2e_crop "$MAIN_WIN" 1 100 399 80)" +repage -depth 8 txt:- \
        2>/dev/null | sed -n 's/^0,\([0-9]*\):.*(\([0-9]*\),.*/\1 \2/p' |
        awk '$2 >= 200 {print $1; found = 1; exit} END {if (!found) print -1}')
    [ "$row" -ge 0 ] && echo $(($(e2e_win "$row") + 80)) || echo -1
}
j_thumb_at_least() { [ "$(j_thumb_top)" -ge "$1" ]; }
j_thumb_at_most() { t=$(j_thumb_top); [ "$t" -ge 0 ] && [ "$t" -le "$1" ]; }

# Playlist window checks: yellow text in names row r (row 0 at the panel's top).
j_row_yellow() {
    [ "$(j_count "$PL_WIN" 113 10 112 $((404 + $1 * 10)) "$J_YELLOW")" -ge 5 ]
}
j_row_plain() { [ "$(j_count "$PL_WIN" 113 10 112 $((404 + $1 * 10)) "$J_YELLOW")" = 0 ]; }
j_names_empty() { [ "$(j_count "$PL_WIN" $J_NAMES "$J_TEXT")" = 0 ]; }
j_names_drawn() { [ "$(j_count "$PL_WIN" $J_NAMES "$J_TEXT")" -ge 50 ]; }

# Gives the window the keyboard focus and waits until it has it (3 s, times the time factor).
j_focus() {
    local i
    for i in $(seq "$(e2e_tries 3 10)"); do
        xdotool windowfocus --sync "$1" 2>/dev/null || true
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && { sleep 0.1; return 0; }
        sleep 0.1
    done
    e2e_fail focus "window $1 ($(e2e_window_label "$1")) does not take the focus"
}
# Presses the keys (xdotool key names) in the window, which gets the focus first.
j_key() {
    local win=$1
    shift
    j_focus "$win"
    xdotool key --delay 80 "$@"
}

# Waits up to 5 s (times the time factor) for a mapped window of the player with this exact
# name and prints its id.
j_wait_shown() {
    local id i
    for i in $(seq "$(e2e_tries 5 10)"); do
        for id in $(e2e_shown_windows); do
            if [ "$(e2e_window_label "$id")" = "$1" ]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# Answers the file dialog named $1, which must open within 5 s: types the path into its name
# field (which has the focus) and presses Enter; waits for the dialog to go. Its window is
# hidden a moment before the dialog has finished: on a slow machine a right-click in that
# moment opened no menu. The window is destroyed once the dialog is done.
j_answer_dialog() {
    local title=$1 path=$2 dlg
    dlg=$(j_wait_shown "$title") || e2e_fail dialog "the dialog \"$title\" did not open"
    sleep 0.3
    xdotool type --delay 10 "$path"
    xdotool key Return
    e2e_wait_for 5 j_unmapped "$dlg" || e2e_fail dialog "the dialog \"$title\" stayed open"
    e2e_wait_for 5 j_destroyed "$dlg" || e2e_fail dialog "the dialog \"$title\" was hidden, not closed"
}
# Checks that the file dialog named $1 opens within 5 s and closes with Escape.
j_dialog_opens_and_escapes() {
    local title=$1 dlg
    dlg=$(j_wait_shown "$title") || return 1
    sleep 0.3
    xdotool key Escape
    e2e_wait_for 5 j_unmapped "$dlg"
}

# Prints the ids of the player's mapped windows, sorted, one a line. A window that goes while
# xdotool walks the tree ends the walk with an X error and no list (a dialog's windows go one by
# one after it closes); the walk is taken again, for up to 2 s (times the time factor). Fails
# when no walk lists a window.
j_mapped_ids() {
    local ids i
    for i in $(seq "$(e2e_tries 2 10)"); do
        ids=$(xdotool search --all --onlyvisible --pid "$PLAYER_PID" --name "" 2>/dev/null) &&
            [ -n "$ids" ] && { sort <<<"$ids"; return 0; }
        sleep 0.1
    done
    return 1
}

# Right-clicks the window point x, y, waits for the popup menu and chooses its item number n
# (1 = the first) from the keyboard, the pointer moved off the menu first.
j_menu() {
    local win=$1 x=$2 y=$3 n=$4 before menu i g
    before=$(j_mapped_ids) || e2e_fail menu "the player's windows cannot be listed"
    e2e_click "$win" "$x" "$y" 3
    menu=""
    for i in $(seq "$(e2e_tries 5 10)"); do
        menu=$(comm -13 <(echo "$before") <(j_mapped_ids || true) | head -n1)
        [ -n "$menu" ] && break
        sleep 0.1
    done
    [ -n "$menu" ] || e2e_fail menu "no popup menu opened at $x,$y"
    read -r -a g <<<"$(e2e_geometry "$menu")"
    e2e_pointer_to $((g[0] + g[2] + 30)) $((g[1] + g[3] + 30))
    sleep 0.2
    for i in $(seq "$n"); do
        xdotool key Down
    done
    xdotool key Return
    e2e_wait_for 3 j_unmapped "$menu" || e2e_fail menu "the popup menu stayed open"
}

# Writes the paths given as arguments in the playlist format (CR LF after each) to a file.
j_write_playlist() {
    local file=$1
    shift
    : >"$file"
    [ $# -eq 0 ] || printf '%s\r\n' "$@" >"$file"
}
# Checks that a file holds exactly the playlist of the given paths.
j_check_file() {
    local step=$1 file=$2
    shift 2
    j_write_playlist "$E2E_TMP/expected" "$@"
    e2e_wait_for 5 test -e "$file" || e2e_fail "$step" "$file was not written"
    cmp -s "$E2E_TMP/expected" "$file" || {
        diff <(od -c "$E2E_TMP/expected") <(od -c "$file") | head -20 >&2 || true
        e2e_fail "$step" "$file does not hold the expected ${#} paths"
    }
}

# Parks the pointer on an empty spot of the desktop, off every window.
j_park_pointer() { e2e_pointer_to 1270 1014; }
