#!/usr/bin/python3
"""Writes the small pictures the texture manager tests read: colour and alpha pairs, a picture
with four coloured quarters, and pairs whose alpha picture is missing or of the wrong size.

Run from the repository root with the system Python (python3-pil): /usr/bin/python3 tools/assets/make_texture_fixtures.py
"""
import os

from PIL import Image

OUT = os.path.join("libs", "core", "tests", "data", "textures")


def save(image, name, **options):
    image.save(os.path.join(OUT, name), **options)


def flat_jpeg(name, size, colour):
    # Flat colour and top quality keep the lossy coding within a step of the source values.
    save(Image.new("RGB", size, colour), name, quality=100, subsampling=0)


def halves_alpha(name, size, left, right):
    alpha = Image.new("L", size, left)
    alpha.paste(right, (size[0] // 2, 0, size[0], size[1]))
    save(alpha, name)


def main():
    os.makedirs(OUT, exist_ok=True)

    # Rows top to bottom: red, green / blue, white at half alpha.
    quarters = Image.new("RGBA", (2, 2))
    quarters.putdata([(255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), (255, 255, 255, 128)])
    save(quarters, "quarters.png")

    flat_jpeg("map_rgb.jpg", (8, 8), (200, 40, 40))
    halves_alpha("map_a.png", (8, 8), 255, 64)

    flat_jpeg("tile_rgb_hd.jpg", (8, 8), (40, 40, 200))
    halves_alpha("tile_a_hd.png", (8, 8), 32, 255)

    flat_jpeg("lone_rgb.jpg", (8, 8), (40, 200, 40))

    flat_jpeg("odd_rgb.jpg", (8, 8), (200, 200, 40))
    halves_alpha("odd_a.png", (4, 4), 255, 0)


if __name__ == "__main__":
    main()
