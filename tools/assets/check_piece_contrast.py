#!/usr/bin/python3
"""Checks that the crops stay apart for every player: in full colour, in greyscale and as seen
with protanopia, deuteranopia and tritanopia.

For every pair of crop kinds and every way of seeing it measures two distances in CIELAB
(delta E 1976, where about 2 is a just-noticeable difference):
  colour   between the mean colours of the two pictures' opaque parts
  picture  the mean over all pixels of the two pictures laid on a board cell, which adds the
           difference of their silhouettes to that of their colours
and fails (exit status 1) when any falls under its threshold. The colour-vision simulation is
the full-severity model of Machado, Oliveira and Fernandes (2009), applied in linear RGB.
make_board_content.py runs it before writing anything; run it alone with
/usr/bin/python3 tools/assets/check_piece_contrast.py [--table]
"""
import itertools
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import piece_art  # noqa: E402

COLOUR_THRESHOLD = 9.0
PICTURE_THRESHOLD = 7.5
# A cell of the board, what the pieces are seen on.
CELL = (150, 196, 104)
SAMPLE = 48  # pictures are compared at this size: enough for colour and silhouette

SIMULATIONS = {
    "normal": None,
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602), (0.004733, 0.691367, 0.303900)),
    "greyscale": ((0.2126, 0.7152, 0.0722),) * 3,
}


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def simulate(rgb, matrix):
    """Linear RGB as seen through the matrix (clamped to the displayable range)."""
    linear = [to_linear(float(c)) for c in rgb]
    if matrix is None:
        return linear
    return [min(1.0, max(0.0, sum(m * c for m, c in zip(row, linear)))) for row in matrix]


def lab(linear):
    r, g, b = linear
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t):
        return t ** (1.0 / 3.0) if t > 0.008856 else 7.787 * t + 16.0 / 116.0

    fx, fy, fz = f(x), f(y), f(z)
    return (116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz))


def delta(a, b):
    return sum((p - q) ** 2 for p, q in zip(a, b)) ** 0.5


class Kind:
    """One crop's picture, as Lab pixels on a cell and as the mean colour of its opaque part."""

    def __init__(self, name, picture, matrix):
        from PIL import Image

        small = picture.resize((SAMPLE, SAMPLE), Image.BOX)
        cache = {}
        self.pixels = []
        total = [0.0, 0.0, 0.0]
        weight = 0.0
        for r, g, b, a in small.getdata():
            alpha = a / 255.0
            laid = tuple(round(c * alpha + k * (1 - alpha)) for c, k in zip((r, g, b), CELL))
            if laid not in cache:
                cache[laid] = lab(simulate(laid, matrix))
            self.pixels.append(cache[laid])
            for i, c in enumerate((r, g, b)):
                total[i] += to_linear(float(c)) * alpha
            weight += alpha
        self.name = name
        mean = [t / weight for t in total]
        # The mean is taken in linear light, then seen through the matrix.
        srgb = [255.0 * (12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055) for c in mean]
        self.colour = lab(simulate(srgb, matrix))


def measure():
    """(simulation, kind, kind, colour distance, picture distance) for every pair."""
    pictures = {kind: piece_art.crop(kind) for kind in piece_art.DRAW}
    rows = []
    for simulation, matrix in SIMULATIONS.items():
        kinds = [Kind(name, picture, matrix) for name, picture in pictures.items()]
        for a, b in itertools.combinations(kinds, 2):
            picture = sum(delta(p, q) for p, q in zip(a.pixels, b.pixels)) / len(a.pixels)
            rows.append((simulation, a.name, b.name, delta(a.colour, b.colour), picture))
    return rows


def check(rows):
    """The rows under a threshold."""
    return [r for r in rows if r[3] < COLOUR_THRESHOLD or r[4] < PICTURE_THRESHOLD]


def main():
    rows = measure()
    if "--table" in sys.argv:
        for row in rows:
            print("%-13s %-10s %-10s colour %5.1f picture %5.1f" % row)
    failures = check(rows)
    for row in failures:
        print("too close: %s %s and %s, colour %.1f (at least %.0f), picture %.1f (at least %.0f)"
              % (row[0], row[1], row[2], row[3], COLOUR_THRESHOLD, row[4], PICTURE_THRESHOLD), file=sys.stderr)
    worst_colour = min(rows, key=lambda r: r[3])
    worst_picture = min(rows, key=lambda r: r[4])
    print("closest colours: %s %s-%s %.1f; closest pictures: %s %s-%s %.1f"
          % (worst_colour[0], worst_colour[1], worst_colour[2], worst_colour[3], worst_picture[0], worst_picture[1],
             worst_picture[2], worst_picture[4]))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
