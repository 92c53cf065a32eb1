#!/usr/bin/env python3
"""Frames drawn on SDL's offscreen driver, as CI and the picture checks draw them, keep memory
flat: nothing is presented there, and llvmpipe queued frame after frame until the window
waited for each before its swap (600 frames of route level 1: 353 MiB at the peak, against
130 MiB waiting, and 134 MiB under Xvfb). Run by ctest: offscreen_memory.py ROADLINE_BINARY."""

import os
import re
import subprocess
import sys

FRAMES = 600
LIMIT_MIB = 240

environment = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
environment.setdefault("LP_NUM_THREADS", "2")
done = subprocess.run([sys.argv[1], "--bench-frames", str(FRAMES), "--no-vsync"],
                      capture_output=True, text=True, errors="replace", env=environment,
                      timeout=600)
found = re.search(r"peak memory ([0-9.]+) MiB", done.stdout)
if done.returncode != 0 or not found:
    print(done.stdout + done.stderr)
    sys.exit(1)
peak = float(found.group(1))
print(f"{FRAMES} frames offscreen: peak memory {peak:.1f} MiB (at most {LIMIT_MIB})")
sys.exit(0 if peak <= LIMIT_MIB else 1)
