#!/usr/bin/env python3
"""Time from process start to the first frame presented in a window, cold and warm picture cache.

Runs the release game with `--frames 1` in windows of the given sizes, interleaved, with a small
preloaded library (first_present.c) that notes the clock when the first frame reaches the window.
Needs a display: on a machine without one, start Xvfb first, for example

    Xvfb :99 -screen 0 1200x2000x24 &
    DISPLAY=:99 SDL_VIDEODRIVER=x11 tools/window_start/measure.py --rounds 7

`--games A B` compares two builds, interleaved.

A cold start has an empty data folder; a warm one is the second start on the same folder, which
keeps the rasterised pictures of the first in its cache. Prints the median, lowest and highest of
each, and the whole process (to its exit) beside them.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def build_shim(folder):
    shim = os.path.join(folder, "first_present.so")
    subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", shim, os.path.join(HERE, "first_present.c"), "-ldl"],
                   check=True)
    return shim


def start_once(game, shim, size, data_dir, mark_file):
    """Milliseconds to the first presented frame and to the process's exit."""
    env = dict(os.environ, LD_PRELOAD=shim, AELORIA_FIRST_PRESENT_FILE=mark_file)
    if os.path.exists(mark_file):
        os.remove(mark_file)
    began = time.monotonic_ns()
    result = subprocess.run([game, "--frames", "1", "--size", size, "--data-dir", data_dir],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    ended = time.monotonic_ns()
    if result.returncode != 0 or not os.path.exists(mark_file):
        sys.exit(f"the game did not present a frame (exit {result.returncode}):\n{result.stderr}")
    with open(mark_file) as mark:
        presented = int(mark.read())
    return (presented - began) / 1e6, (ended - began) / 1e6


def describe(values):
    return f"{statistics.median(values):6.0f} ms (lowest {min(values):.0f}, highest {max(values):.0f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--games", nargs="+", default=[os.path.join(ROOT, "build", "release", "app", "aeloria")],
                        help="builds to compare, interleaved (each beside its content folder)")
    parser.add_argument("--sizes", nargs="+", default=["540x960", "1080x1920"])
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("no DISPLAY: start Xvfb (see --help) or run on a desktop")

    load_before = os.getloadavg()[0]
    work = tempfile.mkdtemp(prefix="aeloria-window-start-")
    try:
        shim = build_shim(work)
        mark = os.path.join(work, "presented")
        figures = {(game, size, kind): ([], []) for game in args.games for size in args.sizes
                   for kind in ("cold", "warm")}
        for _ in range(args.rounds):
            for size in args.sizes:
                for game in args.games:
                    data_dir = os.path.join(work, "data")
                    shutil.rmtree(data_dir, ignore_errors=True)
                    for kind in ("cold", "warm"):
                        first, whole = start_once(game, shim, size, data_dir, mark)
                        figures[(game, size, kind)][0].append(first)
                        figures[(game, size, kind)][1].append(whole)
        print(f"{args.rounds} interleaved rounds, machine load {load_before:.1f} before and "
              f"{os.getloadavg()[0]:.1f} after; goals: first frame <= 400 ms in any window, "
              "<= 250 ms cold at 1080x1920")
        # Builds are told apart by their folders where they share a name.
        names = [os.path.basename(game) for game in args.games]
        if len(set(names)) < len(names):
            names = [os.path.relpath(game) for game in args.games]
        width = max(len(name) for name in names)
        for (game, size, kind), (first, whole) in figures.items():
            name = f"{names[args.games.index(game)]:<{width}} " if len(args.games) > 1 else ""
            print(f"{name}{size:>9} {kind}: first frame {describe(first)}; exit {describe(whole)}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
