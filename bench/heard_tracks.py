#!/usr/bin/env python3
"""Tells the tracks apart in a recording of tones that alternate between two loudnesses, and
compares them with the files decoded alone and played back to back: how much of each track was
heard, and how much silence lies between tracks beyond the silence that the files hold.
Usage: heard_tracks.py CAPTURE.raw FILE... (each FILE beside its decoded FILE.raw; all raw
files 44.1 kHz mono signed 16-bit). Exits 1 when a goal is missed."""
import array
import sys

RATE = 44100
W = RATE // 1000  # one window: 1 ms


def samples(path):
    a = array.array("h")
    with open(path, "rb") as f:
        a.frombytes(f.read())
    return a


def tracks_of(a, limit):
    """(start, end) of each track in samples, and the longest run of quiet samples (under
    limit) within 100 ms of each change of track."""
    def quiet(x):
        return abs(x) < limit

    first = next(i for i, x in enumerate(a) if not quiet(x))
    last = len(a) - next(i for i, x in enumerate(reversed(a)) if not quiet(x))
    loud = 0.55 * max(abs(x) for x in a[first:last])
    kinds = []  # per window: 0 quiet, 1 soft, 2 loud
    for i in range(first, last, W):
        window = a[i:i + W]
        if all(quiet(x) for x in window):
            kinds.append(0)
        else:
            kinds.append(2 if max(abs(x) for x in window) > loud else 1)
    # Runs of one loudness, quiet windows left out; a run shorter than 50 ms (an MP3's fade at
    # its ends) belongs to the run before it.
    runs = []
    for w, k in enumerate(kinds):
        if k == 0:
            continue
        if runs and runs[-1][0] == k:
            runs[-1][2] = w + 1
        else:
            runs.append([k, w, w + 1])
    kept = []
    for run in runs:
        if kept and (run[2] - run[1] < 50 or kept[-1][0] == run[0]):
            kept[-1][2] = run[2]
        else:
            kept.append(run)
    if len(kept) > 1 and kept[0][2] - kept[0][1] < 50:
        kept[1][1] = kept[0][1]
        del kept[0]
    changes = [(run[1], previous[0]) for previous, run in zip(kept, kept[1:])]
    # Each change to the sample: the end of the last loud stretch, or the start of the first.
    bounds = []
    for w, was in changes:
        lo = first + max(0, w - 60) * W
        hi = min(last, first + (w + 60) * W)
        over = [i for i in range(lo, hi) if abs(a[i]) > loud]
        mid = first + w * W
        if was == 2:
            over = [i for i in over if i < mid]
            bounds.append(max(over) + 1 if over else mid)
        else:
            over = [i for i in over if i >= mid]
            bounds.append(min(over) if over else mid)
    edges = [first] + bounds + [last]
    spans = [(edges[i], edges[i + 1]) for i in range(len(edges) - 1)]
    silences = []
    for b in bounds:
        longest = run = 0
        for x in a[max(0, b - 100 * W):b + 100 * W]:
            run = run + 1 if quiet(x) else 0
            longest = max(longest, run)
        silences.append(longest if longest >= 3 else 0)
    return spans, silences


def ms(n):
    return n * 1000.0 / RATE


def main():
    capture = samples(sys.argv[1])
    files = sys.argv[2:]
    ideal = array.array("h")
    for f in files:
        ideal.extend(samples(f + ".raw"))
    # The player plays at its own level: the recording's quiet is the files' quiet at that level.
    level = max(abs(x) for x in capture) / max(abs(x) for x in ideal)
    heard, silences = tracks_of(capture, 64 * level)
    want, own = tracks_of(ideal, 64)
    ok = len(heard) == len(files)
    if not ok:
        print("  heard %d tracks of %d" % (len(heard), len(files)))
    worst_tail = worst_gap = 0.0
    for i in range(min(len(heard), len(files))):
        got, expected = ms(heard[i][1] - heard[i][0]), ms(want[i][1] - want[i][0])
        worst_tail = max(worst_tail, expected - got)
        print("  track %d: %7.1f ms heard of the %7.1f ms that it sounds" % (i + 1, got, expected))
    for i in range(min(len(silences), len(own))):
        extra = ms(silences[i] - own[i])
        worst_gap = max(worst_gap, extra)
        print("  between tracks %d and %d: %6.2f ms of silence, %6.2f ms of it in the files"
              % (i + 1, i + 2, ms(silences[i]), ms(own[i])))
    print("  worst: %.1f ms of a track not heard (goal at most 1: heard to its end), %.2f ms of"
          " silence between tracks not in the files (goal at most 1)" % (worst_tail, worst_gap))
    ok = ok and worst_tail <= 1 and worst_gap <= 1
    print("  goals %s" % ("met" if ok else "NOT met"))
    return 0 if ok else 1


sys.exit(main())
