#!/usr/bin/env python3
"""Regenerates every picture in content/art/ and its manifest.json.

Run from anywhere: python3 tools/art/gen_art.py
"""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(__file__))

import svgkit  # noqa: E402

MODULES = ["characters", "world", "backdrops", "ui"]


def main():
    # Start clean so renamed or dropped pictures do not linger.
    for entry in os.listdir(svgkit.ART) if os.path.isdir(svgkit.ART) else []:
        path = os.path.join(svgkit.ART, entry)
        if os.path.isdir(path):
            shutil.rmtree(path)
    for name in MODULES:
        __import__(name).build()
    svgkit.write_manifest()


if __name__ == "__main__":
    main()
