#!/usr/bin/env python3
"""Writes the seed inputs of the texture image fuzzer: format code, width, height, a byte of
definition flag (bit 0) and scale factor (bits 1 and up, minus one), then the pixels."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "libs", "core", "fuzz", "corpus", "textureimage")


def seed(fmt, width, height, factor_code, standard, pixels):
    return bytes([fmt, width, height, (factor_code << 1) | standard]) + bytes(pixels)


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "rgba_4x4_half.bin": seed(1, 4, 4, 3, 1, range(64)),
        "rgb_3x3.bin": seed(2, 3, 3, 3, 0, range(27)),
        "rgb565_5x2_quarter.bin": seed(3, 5, 2, 5, 0, range(20)),
        "rgba4444_2x2.bin": seed(7, 2, 2, 3, 0, [0xF0, 0x0F] * 4),
        "short_pixels.bin": seed(1, 64, 64, 3, 0, [1, 2]),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
