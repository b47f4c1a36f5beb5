#!/usr/bin/python3
"""Writes the swatches of the frame-pass test scene: one small opaque picture per drawing layer,
each of its own colour, so that a read-back pixel tells which layer's quad was drawn last.

Run from the repository root with the system Python (python3-pil): /usr/bin/python3 tools/assets/make_layer_swatches.py
"""
import os

from PIL import Image

OUT = os.path.join("game", "tests", "data", "passes")

# Layer flag: colour.
SWATCHES = {
    1: (255, 0, 0),
    4: (0, 255, 0),
    2: (0, 0, 255),
    8: (255, 255, 0),
    16: (0, 255, 255),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for layer, colour in SWATCHES.items():
        Image.new("RGBA", (8, 8), colour + (255,)).save(os.path.join(OUT, "layer_%d.png" % layer))


if __name__ == "__main__":
    main()
