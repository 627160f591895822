#!/usr/bin/env python3
"""Time to first sound: from the exec of a player started on a file to the first non-silent
sample that a private PulseAudio server's null sink plays, read on the sink's monitor; and, for
our player, from a click on Play in its main window (the track stopped) to the first sound.

The players take turns on the same files and the same server: ours, gst-play-1.0 and mpv, as
installed (a peer that is missing is left out). Each figure is the median of RUNS starts, in
milliseconds, and ours is given as a ratio of each peer's. The server, its null sink, an Xvfb,
a session bus and the player's home are private to the run and ended with it.

With --before EXE, another build of the player (the tree before a change) takes its turns too,
as "before".

Usage: bench/first_sound.py [--runs N] [--exe build/yarvikmp] [--media build/media]
       [--files tone.wav,tone.mp3] [--players ours,gst-play,mpv] [--play] [--before EXE]
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
RATE = 44100
FRAME = 4  # s16le, two channels
TARGET = 0.5  # ours at most this many times each peer's


class Monitor:
    """Reads the null sink's monitor continuously and notes when sound follows silence."""

    def __init__(self, env):
        self.proc = subprocess.Popen(
            ["parec", "--device=bench.monitor", "--raw", "--format=s16le", "--channels=2",
             f"--rate={RATE}", "--latency-msec=2"],
            stdout=subprocess.PIPE, env=env)
        self.lock = threading.Condition()
        self.sound_at = None  # monotonic time of the first non-silent sample since arm()
        self.last_sound = time.monotonic()
        self.armed = False
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        while True:
            chunk = self.proc.stdout.read1(4096)
            now = time.monotonic()
            if not chunk:
                return
            loud = chunk.rstrip(b"\0")
            if not loud:
                continue
            with self.lock:
                self.last_sound = now
                if self.armed and self.sound_at is None:
                    # The chunk arrived when its last sample was read: step back to the first
                    # loud one.
                    after = (len(chunk) - len(chunk.lstrip(b"\0"))) // FRAME
                    tail = len(chunk) // FRAME - after
                    self.sound_at = now - tail / RATE
                    self.lock.notify_all()

    def arm(self):
        with self.lock:
            self.sound_at = None
            self.armed = True

    def wait_sound(self, timeout):
        with self.lock:
            self.lock.wait_for(lambda: self.sound_at is not None, timeout)
            self.armed = False
            return self.sound_at

    def wait_silence(self, quiet=0.3, timeout=5):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            with self.lock:
                if time.monotonic() - self.last_sound >= quiet:
                    return
            time.sleep(0.02)


def start_pulse(root):
    runtime = os.path.join(root, "pulse")
    os.makedirs(runtime, mode=0o700)
    socket = os.path.join(runtime, "native")
    env = dict(os.environ, PULSE_RUNTIME_PATH=runtime, PULSE_STATE_PATH=runtime,
               XDG_RUNTIME_DIR=runtime, HOME=root)
    proc = subprocess.Popen(
        ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
         "--use-pid-file=no", "--system=no", "-L", "module-null-sink sink_name=bench",
         "-L", f"module-native-protocol-unix socket={socket} auth-anonymous=1",
         "--log-target=stderr", "--log-level=error"],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    client = dict(os.environ, PULSE_SERVER=f"unix:{socket}")
    for _ in range(200):
        if subprocess.run(["pactl", "info"], env=client, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            subprocess.run(["pactl", "set-default-sink", "bench"], env=client, check=True)
            return proc, client
        time.sleep(0.05)
    proc.kill()
    sys.exit("first_sound: the private PulseAudio server did not answer")


def start_session_bus(env):
    """One private session bus for every player, as a desktop session has."""
    proc = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    address = proc.stdout.readline().strip()
    if not address:
        sys.exit("first_sound: the private session bus did not start")
    return proc, address


def start_xvfb():
    read, write = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=[write],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = os.read(read, 64).decode().strip()
    os.close(read)
    if not number:
        sys.exit("first_sound: Xvfb did not start")
    return proc, f":{number}"


def command(player, exe, path, before=None):
    if player == "ours":
        return [exe, path]
    if player == "before":
        return [before, path]
    if player == "gst-play":
        return ["gst-play-1.0", "-q", "--no-interactive", path]
    return ["mpv", "--no-config", "--no-video", "--ao=pulse", "--really-quiet", path]


def stop(proc):
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def one_start(monitor, env, cmd):
    monitor.wait_silence()
    monitor.arm()
    begun = time.monotonic()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    heard = monitor.wait_sound(10)
    stop(proc)
    return None if heard is None else (heard - begun) * 1000


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True)


def main_window(env, pid):
    """The id of the player's main window (its X window role is Form1), waiting up to 10 s."""
    for _ in range(200):
        ids = xdotool(env, "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", "")
        for window in ids.stdout.split():
            role = subprocess.run(["xprop", "-id", window, "WM_WINDOW_ROLE"], env=env,
                                  capture_output=True, text=True).stdout
            if '"Form1"' in role:
                return window
        time.sleep(0.05)
    return None


def one_play(monitor, env, exe, path):
    """Starts ours on path, stops the track, then clicks Play and times it."""
    proc = subprocess.Popen([exe, path], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        monitor.arm()
        if monitor.wait_sound(10) is None:
            return None
        window = main_window(env, proc.pid)
        if not window:
            return None
        # Stop (key V) and Play (key X) are the main window's keys for the two labels.
        xdotool(env, "windowfocus", "--sync", window)
        xdotool(env, "key", "v")
        monitor.wait_silence()
        monitor.arm()
        begun = time.monotonic()
        xdotool(env, "key", "x")
        heard = monitor.wait_sound(10)
        return None if heard is None else (heard - begun) * 1000
    finally:
        stop(proc)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--exe", default=os.path.join(HERE, "..", "build", "yarvikmp"))
    parser.add_argument("--media", default=None)
    parser.add_argument("--files", default="tone.wav,tone.mp3")
    parser.add_argument("--players", default="ours,gst-play,mpv")
    parser.add_argument("--play", action="store_true", help="also time Play in the main window")
    parser.add_argument("--before", default=None, help="another build of the player to compare")
    args = parser.parse_args()
    exe = os.path.abspath(args.exe)
    media = args.media or os.path.join(os.path.dirname(exe), "media")
    tools = {"gst-play": "gst-play-1.0", "mpv": "mpv"}
    players = [p for p in args.players.split(",") if p == "ours" or shutil.which(tools[p])]
    if args.before:
        players.insert(1, "before")
        tools["before"] = os.path.abspath(args.before)
        args.before = tools["before"]
    for p in set(args.players.split(",")) - set(players) - {"before"}:
        print(f"first_sound: {p} is not installed; left out", file=sys.stderr)

    root = tempfile.mkdtemp(prefix="yarvik-bench-sound-")
    pulse, env = start_pulse(root)
    xvfb, display = start_xvfb()
    home = os.path.join(root, "home")
    env.update(DISPLAY=display, HOME=home, XDG_CONFIG_HOME=f"{home}/config",
               XDG_DATA_HOME=f"{home}/data", XDG_CACHE_HOME=f"{home}/cache",
               XDG_RUNTIME_DIR=f"{home}/runtime", YARVIK_PLAYLIST_DIR=f"{root}/playlist")
    for folder in ("config", "data", "cache", "runtime"):
        os.makedirs(f"{home}/{folder}", mode=0o700)
    os.makedirs(f"{root}/playlist")
    bus, env["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(env)
    monitor = Monitor(env)
    try:
        files = [os.path.join(media, f) for f in args.files.split(",")]
        times = {(p, f): [] for p in players for f in files}
        plays = {f: [] for f in files}
        for path in files:  # once each, untimed: the caches and the registry are made
            for p in players:
                one_start(monitor, env, command(p, exe, path, args.before))
        for run in range(args.runs):
            for path in files:
                for p in players:
                    t = one_start(monitor, env, command(p, exe, path, args.before))
                    if t is not None:
                        times[(p, path)].append(t)
                    if os.path.exists(f"{root}/playlist/PlayList.ypl"):
                        os.remove(f"{root}/playlist/PlayList.ypl")
                if args.play:
                    t = one_play(monitor, env, exe, path)
                    if t is not None:
                        plays[path].append(t)
        print(f"time to first sound, median of {args.runs} starts (ms), null sink of a "
              "private PulseAudio server")
        for path in files:
            name = os.path.basename(path)
            row = {p: statistics.median(times[(p, path)]) if times[(p, path)] else None
                   for p in players}
            cells = "  ".join(f"{p} {row[p]:.1f}" if row[p] else f"{p} -" for p in players)
            print(f"  {name:12s} {cells}")
            for who in [w for w in ("ours", "before") if w in players and row[w]]:
                for p in players:
                    if p not in ("ours", "before") and row[p]:
                        ratio = row[who] / row[p]
                        verdict = "met" if ratio <= TARGET else "NOT met"
                        print(f"  {'':12s} {who}/{p} {ratio:.2f} (target {TARGET}) {verdict}")
            if args.play and plays[path]:
                play = statistics.median(plays[path])
                print(f"  {'':12s} Play in the main window {play:.1f} ms", end="")
                for p in players:
                    if p not in ("ours", "before") and row[p]:
                        print(f"; /{p} {play / row[p]:.2f}", end="")
                print()
    finally:
        monitor.proc.kill()
        for proc in (bus, xvfb, pulse):
            proc.kill()
        for proc in (monitor.proc, bus, xvfb, pulse):
            proc.wait()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
