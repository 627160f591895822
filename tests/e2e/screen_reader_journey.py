"""The player as a screen reader sees it over AT-SPI, driven through the accessibility interface
alone: each window's tree in reading order (printed, and checked against the table below),
Play pressed and the clocks and title following, Repeat pressed and the R key, both followed by
its checked state, the volume slider set (the readout following, the nearest place taken, the
loudest end kept), the position slider set (the track seeking there), the playlist's items
(the selected and the playing row, an item activated and played), an error box as an alert
with its text, dismissed by its OK button, the video, About and mini windows, and Close.

Usage: screen_reader_journey.py PLAYER_PID MAIN_WINDOW FIRST_TRACK LAST_TRACK
Every wait is bounded (times YARVIK_E2E_TIME_FACTOR) and ends as soon as its condition holds.
"""
import os
import subprocess
import sys
import time

import pyatspi

PID = int(sys.argv[1])
MAIN_WINDOW = sys.argv[2]
FIRST, LAST = sys.argv[3], sys.argv[4]
TIME_FACTOR = int(os.environ.get("YARVIK_E2E_TIME_FACTOR", "1"))
SHOWN_STATES = ("checked", "pressed", "selected", "read only", "editable")


def log(text):
    print(f"[screen_reader] {text}", file=sys.stderr, flush=True)


def fail(step, text):
    log(f"FAIL ({step}): {text}")
    sys.exit(1)


def wait_for(step, seconds, condition, describe):
    """Tries the condition every 0.1 s until it holds, for up to seconds (times the factor)."""
    deadline = time.monotonic() + seconds * TIME_FACTOR
    while True:
        try:
            got = condition()
        except Exception:  # an object that went away while it was read
            got = None
        if got:
            return got
        if time.monotonic() > deadline:
            fail(step, describe())
        time.sleep(0.1)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def line(node):
    text = f'{node.getRoleName()} "{node.name}"'
    if node.description:
        text += f" ({node.description})"
    try:
        value = node.queryValue()
        text += f" value {value.currentValue:g} of {value.minimumValue:g}..{value.maximumValue:g}"
        text += f" step {value.minimumIncrement:g}"
    except NotImplementedError:
        pass
    try:
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if names:
            text += " actions " + ",".join(names)
    except NotImplementedError:
        pass
    shown = sorted(states(node) & set(SHOWN_STATES))
    if shown:
        text += " [" + " ".join(shown) + "]"
    return text


def tree(node, depth=0):
    lines = ["  " * depth + line(node)]
    for child in children(node):
        lines += tree(child, depth + 1)
    return lines


def print_tree(title, node):
    print(f"--- {title}")
    print("\n".join(tree(node)), flush=True)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == PID:
            return app
    return None


def window(name):
    for child in children(APP):
        if child.name == name and "showing" in states(child):
            return child
    return None


def shown_window(name):
    return wait_for(f"window-{name}", 10, lambda: window(name),
                    lambda: f'no window "{name}" is shown: {[w.name for w in children(APP)]}')


def control(win, name, role=None):
    for child in children(win):
        if child.name == name and (role is None or child.getRoleName() == role):
            return child
    fail("control", f'window "{win.name}" has no {role or "control"} "{name}"')


def described(win, description):
    for child in children(win):
        if child.description == description and child.getRoleName() == "label":
            return child
    fail("control", f'window "{win.name}" has no label described "{description}"')


def press(win, name):
    action = control(win, name).queryAction()
    if action.getName(0) != "Press" or not action.doAction(0):
        fail("press", f'"{name}" in "{win.name}" was not pressed')


def roles_and_names(win):
    return [(c.getRoleName(), c.name) for c in children(win)]


def expect_tree(step, win, expected):
    got = roles_and_names(win)
    if got != expected:
        fail(step, f'window "{win.name}" lists {got}, not {expected}')


def keys(*names):
    """Presses the keys in the main window, which gets the keyboard focus first."""
    subprocess.run(["xdotool", "windowfocus", "--sync", MAIN_WINDOW], check=True)
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True)


MAIN_TREE = [
    ("push button", "Close"), ("push button", "Minimize"), ("push button", "About"),
    ("check box", "Repeat"), ("check box", "Random"), ("push button", "Open PL"),
    ("push button", "Close PL"), ("push button", "Show clip"), ("slider", "Volume"),
    ("label", "50%"), ("slider", "Position"), ("push button", "Play"), ("push button", "Pause"),
    ("push button", "Prev"), ("push button", "Next"), ("push button", "Stop"),
    ("push button", "Open"), ("label", ""), ("label", ""), ("label", ""),
]
PLAYLIST_BUTTONS = [
    ("push button", "Delete track"), ("push button", "Save playlist"),
    ("push button", "Clear playlist"), ("push button", "Load playlist"),
]

APP = wait_for("register", 15, application, lambda: "the player did not register with AT-SPI")
if APP.name != "YarvikMP":
    fail("register", f'the application is called "{APP.name}"')
MAIN = shown_window("YarvikMP")
wait_for("main", 5, lambda: MAIN.childCount == len(MAIN_TREE),
         lambda: f"the main window lists {roles_and_names(MAIN)}")
print_tree("main window at start", MAIN)
expect_tree("main", MAIN, MAIN_TREE)
if "Time track bar" != control(MAIN, "Position").description:
    fail("main", "the position slider is not described by its hint")
log("ok: the main window lists its controls in reading order, each by its role and caption")

# Play: the tick writes the clocks and the title, and the position slider takes the length.
press(MAIN, "Play")
position, length, title = (described(MAIN, d) for d in ("Position", "Length", "Title"))
wait_for("play", 10, lambda: title.name == os.path.basename(FIRST) and length.name == "0:25",
         lambda: f'after Play the title reads "{title.name}", the length "{length.name}"')
wait_for("play", 10, lambda: position.name not in ("", "0:00"),
         lambda: f'after Play the position clock reads "{position.name}"')
slider = control(MAIN, "Position", "slider").queryValue()
if slider.maximumValue != 25:
    fail("play", f"the position slider runs to {slider.maximumValue}, not the 25 s of the track")
log(f'ok: Play pressed, the track plays: "{title.name}" at {position.name} of {length.name}')

# Repeat follows its toggle, pressed here and by its key.
repeat = control(MAIN, "Repeat")
press(MAIN, "Repeat")
wait_for("repeat", 5, lambda: "checked" in states(repeat), lambda: "Repeat is not checked")
keys("r")
wait_for("repeat", 5, lambda: "checked" not in states(repeat),
         lambda: "Repeat is still checked after the key R")
log("ok: Repeat is a check box checked while it is on, by a press and by its key")

# The volume: the nearest of the 51 places, the readout following; past the end, the end.
volume = control(MAIN, "Volume", "slider")
for asked, shown in ((37.3, 38), (150, 100), (80, 80)):
    volume.queryValue().currentValue = asked
    wait_for("volume", 5,
             lambda: described(MAIN, "Volume").name == f"{shown}%" and
             volume.queryValue().currentValue == shown,
             lambda: f'volume {asked} shows "{described(MAIN, "Volume").name}", '
                     f"slider {volume.queryValue().currentValue}")
log("ok: the volume slider set to 37.3, 150 and 80 shows 38 %, 100 % and 80 %")

# The position: a drag to the place of 20 s seeks there and plays on.
slider.currentValue = 20
wait_for("seek", 5, lambda: 20 <= slider.currentValue <= 23 and position.name.startswith("0:2"),
         lambda: f'after the seek to 20 s the position reads "{position.name}" '
                 f"({slider.currentValue})")
log(f"ok: the position slider set to 20 s seeks the track there ({position.name})")

# The playlist: rows as items, the first selected and playing; an item activated plays.
press(MAIN, "Open PL")
playlist = shown_window("Playlist")
print_tree("playlist window after Play", playlist)
expect_tree("playlist", playlist, [("list", "Tracks")] + PLAYLIST_BUTTONS)
tracks = children(playlist)[0]
rows = children(tracks)
names = [os.path.basename(p) for p in (FIRST, "tone.wav", LAST)]
if [r.name for r in rows] != names or [r.getRoleName() for r in rows] != ["list item"] * 3:
    fail("playlist", f"the list holds {[line(r) for r in rows]}, not items {names}")
if rows[0].description != "playing" or "selected" not in states(rows[0]):
    fail("playlist", f"the first row is {line(rows[0])}, not selected and playing")
rows[2].queryAction().doAction(0)
wait_for("activate", 10,
         lambda: children(tracks)[2].description == "playing" and
         "selected" in states(children(tracks)[2]) and children(tracks)[0].description == "",
         lambda: "after activating the last row the rows are " +
                 str([line(r) for r in children(tracks)]))
wait_for("activate", 10, lambda: title.name == os.path.basename(LAST),
         lambda: f'after activating the last row the title reads "{title.name}"')
print_tree("playlist window after its last row was activated", playlist)
log("ok: the last row activated plays, and is the selected and playing item")

# An error box: an alert with its text, closed by its OK button.
press(MAIN, "Stop")
press(MAIN, "Pause")
alert = wait_for("alert", 5, lambda: next(
    (w for w in children(APP) if w.getRoleName() == "alert" and "showing" in states(w)), None),
    lambda: "Pause after Stop showed no alert")
print_tree("the error box of Pause after Stop", alert)
texts = [c.name for c in children(alert) if c.getRoleName() == "label"]
if texts != ["No MCI device open."]:
    fail("alert", f"the alert says {texts}")
ok = next(b for c in children(alert) for b in [c] + children(c) if b.name == "OK")
ok.queryAction().doAction(0)


def alert_gone():
    try:
        return "showing" not in states(alert) or alert.childCount == 0
    except Exception:  # the box and its view are gone
        return True


wait_for("alert", 5, alert_gone, lambda: "the alert stays after OK")
log("ok: the error box is an alert with its text, and its OK button closes it")

# The other windows.
press(MAIN, "Show clip")
video = shown_window("Video")
print_tree("video window", video)
expect_tree("video", video, [("canvas", "Picture")])
press(MAIN, "About")
about = shown_window("About")
print_tree("About window", about)
memo = children(about)[2]
if memo.getRoleName() != "text" or "read only" not in states(memo):
    fail("about", f"the help text is {line(memo)}, not read-only text")
help_text = memo.queryText().getText(0, -1)
if not help_text.startswith("Управление воспроизведением:"):
    fail("about", f"the help text begins {help_text[:40]!r}")
log("ok: the About window reads its help text as read-only text")
press(MAIN, "Minimize")
mini = shown_window("Mini player")
print_tree("mini window", mini)
if [(role, name) for role, name in roles_and_names(mini)][:2] != [
        ("push button", "Maximize"), ("push button", "Close")] or \
        children(mini)[2].description != "Title":
    fail("mini", f"the mini window lists {roles_and_names(mini)}")
press(mini, "Maximize")
shown_window("YarvikMP")
press(MAIN, "Close")
log("ok: the mini window's Maximize brings the main window back; Close pressed")
