#!/usr/bin/python3
"""Writes the particle textures: a soft white dot, and a 4 x 2 grid of star frames (a star
turning and pulsing over eight cells, row by row) for animated particles.

Run from the repository root with the system Python (python3-pil):
/usr/bin/python3 tools/assets/make_particle_textures.py
"""
import math
import os

from PIL import Image, ImageDraw

OUT = os.path.join("res", "particles")
CELL = 32


def soft_dot(size):
    # White everywhere; alpha falls off smoothly from the centre, so additive and alpha
    # blending both show a round glow without a hard edge.
    image = Image.new("RGBA", (size, size), (255, 255, 255, 0))
    centre = (size - 1) / 2.0
    radius = size / 2.0
    pixels = []
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - centre, y - centre) / radius
            a = max(0.0, 1.0 - d)
            pixels.append((255, 255, 255, int(round(255 * a * a))))
    image.putdata(pixels)
    return image


def star(draw, cx, cy, outer, inner, turn, colour):
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        angle = turn + i * math.pi / 5 - math.pi / 2
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    draw.polygon(points, fill=colour)


def star_frames(columns, rows):
    # Drawn four times larger and reduced, for smooth edges.
    scale = 4
    big = Image.new("RGBA", (columns * CELL * scale, rows * CELL * scale), (255, 255, 255, 0))
    draw = ImageDraw.Draw(big)
    frames = columns * rows
    for n in range(frames):
        column, row = n % columns, n // columns
        phase = n / frames
        outer = (11 + 3 * math.sin(2 * math.pi * phase)) * scale
        cx = (column + 0.5) * CELL * scale
        cy = (row + 0.5) * CELL * scale
        star(draw, cx, cy, outer, outer * 0.45, 2 * math.pi * phase / 5, (255, 236, 150, 255))
        star(draw, cx, cy, outer * 0.5, outer * 0.22, 2 * math.pi * phase / 5, (255, 255, 255, 255))
    return big.resize((columns * CELL, rows * CELL), Image.LANCZOS)


def main():
    os.makedirs(OUT, exist_ok=True)
    soft_dot(CELL).save(os.path.join(OUT, "dot.png"), optimize=True)
    star_frames(4, 2).save(os.path.join(OUT, "stars.png"), optimize=True)


if __name__ == "__main__":
    main()
