#!/usr/bin/python3
"""Writes the small PNG and JPEG pictures the image decoder tests read, and the seeds of the
image-file fuzz target.

Run from the repository root with the system Python (python3-pil): /usr/bin/python3 tools/assets/make_image_fixtures.py
Malformed variants (truncated, corrupted) are cut from these inside the tests.
"""
import os
import shutil
import struct
import zlib

from PIL import Image

OUT = os.path.join("libs", "core", "tests", "data", "images")
SEEDS = os.path.join("libs", "core", "fuzz", "corpus", "image_file")


def save(image, name, **options):
    image.save(os.path.join(OUT, name), **options)


def png_chunk(kind, payload):
    body = kind + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def raw_png(name, width, height, bit_depth, colour_type, rows, palette=None):
    """Writes a PNG from packed rows, for the depths PIL does not write (16-bit colour, 1/2/4-bit)."""
    header = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0)
    chunks = png_chunk(b"IHDR", header)
    if palette is not None:
        chunks += png_chunk(b"PLTE", bytes(palette))
    data = b"".join(b"\x00" + row for row in rows)
    chunks += png_chunk(b"IDAT", zlib.compress(data)) + png_chunk(b"IEND", b"")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunks)


def pack_bits(values, bits):
    """Packs small samples into bytes, first sample in the high bits."""
    out = bytearray()
    per_byte = 8 // bits
    for i in range(0, len(values), per_byte):
        byte = 0
        for j in range(per_byte):
            value = values[i + j] if i + j < len(values) else 0
            byte |= value << (8 - bits * (j + 1))
        out.append(byte)
    return bytes(out)


def main():
    os.makedirs(OUT, exist_ok=True)

    grey = Image.new("L", (4, 2))
    grey.putdata([0, 64, 128, 255, 10, 20, 30, 40])
    save(grey, "grey.png")

    grey_alpha = Image.new("LA", (2, 1))
    grey_alpha.putdata([(200, 255), (200, 128)])
    save(grey_alpha, "grey_alpha.png")

    rgb = Image.new("RGB", (3, 2))
    rgb.putdata([(255, 0, 0), (0, 255, 0), (0, 0, 255), (1, 2, 3), (100, 150, 200), (255, 255, 255)])
    save(rgb, "rgb.png")

    rgba = Image.new("RGBA", (3, 1))
    rgba.putdata([(199, 100, 50, 128), (10, 20, 30, 0), (255, 255, 255, 255)])
    save(rgba, "rgba.png")

    palette = Image.new("P", (2, 1))
    palette.putpalette([255, 0, 0, 0, 0, 255])
    palette.putdata([0, 1])
    save(palette, "palette.png")
    save(palette, "palette_transparent.png", transparency=1)

    # 16 bits per sample: the high byte of each sample is what a picture shows.
    raw_png("grey16.png", 4, 1, 16, 0, [struct.pack(">4H", 0x0000, 0x8080, 0xFFFF, 0x1234)])
    raw_png("rgb16.png", 2, 1, 16, 2, [struct.pack(">6H", 0xFFFF, 0x8080, 0x0000, 0x1234, 0x5678, 0x9ABC)])
    raw_png("rgba16.png", 2, 1, 16, 6, [struct.pack(">8H", 0xFFFF, 0x8080, 0x0000, 0xFFFF, 0xFFFF, 0x0000, 0x0000, 0x8080)])

    # 1, 2 and 4 bits per sample, grey and palette.
    raw_png("grey1.png", 4, 1, 1, 0, [pack_bits([0, 1, 1, 0], 1)])
    raw_png("grey2.png", 4, 1, 2, 0, [pack_bits([0, 1, 2, 3], 2)])
    raw_png("grey4.png", 4, 1, 4, 0, [pack_bits([0, 5, 10, 15], 4)])
    four_colours = [255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7]
    raw_png("palette1.png", 3, 1, 1, 3, [pack_bits([1, 0, 1], 1)], four_colours[:6])
    raw_png("palette2.png", 4, 1, 2, 3, [pack_bits([3, 2, 1, 0], 2)], four_colours)
    raw_png("palette4.png", 2, 1, 4, 3, [pack_bits([3, 0], 4)], four_colours)

    # A valid signature and header that claims 100000 x 1 pixels, with no picture data.
    header = struct.pack(">IIBBBBB", 100000, 1, 8, 2, 0, 0, 0)
    with open(os.path.join(OUT, "huge_header.png"), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IEND", b""))

    # A header that claims 8192 x 8192 colour pixels over a few rows of data.
    header = struct.pack(">IIBBBBB", 8192, 8192, 8, 2, 0, 0, 0)
    rows = zlib.compress(b"\x00" * (8192 * 3 + 1) * 4, 9)
    with open(os.path.join(OUT, "large_header.png"), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", rows) + png_chunk(b"IEND", b""))

    # One bit per pixel, all black: close to the most pixels a PNG can pack into a byte.
    raw_png("flat1.png", 2048, 2048, 1, 0, [bytes(2048 // 8)] * 2048)

    # Flat colour halves keep the lossy coding close to the source values.
    colour = Image.new("RGB", (16, 8), (200, 40, 40))
    colour.paste((40, 40, 200), (8, 0, 16, 8))
    save(colour, "colour.jpg", quality=95)

    save(Image.new("L", (8, 8), 180), "grey.jpg", quality=95)

    stripes = Image.new("RGB", (64, 64), (0, 160, 0))
    for y in range(0, 64, 8):
        stripes.paste((240, 240, 0), (0, y, 64, y + 4))
    save(stripes, "stripes.jpg", quality=90)
    save(stripes, "stripes_progressive.jpg", quality=90, progressive=True)

    # Flat grey with optimised tables: about as many pixels per byte as a JPEG holds.
    save(Image.new("L", (1024, 1024), 90), "flat.jpg", quality=50, optimize=True)

    # Seeds of the image-file fuzz target: whole pictures, cut ones, and headers that claim more
    # pixels than their data holds.
    os.makedirs(SEEDS, exist_ok=True)
    for name in ("colour.jpg", "grey.jpg", "stripes.jpg", "rgb.png", "rgba.png", "palette1.png", "grey16.png",
                 "huge_header.png", "large_header.png"):
        shutil.copy(os.path.join(OUT, name), os.path.join(SEEDS, name))
    with open(os.path.join(OUT, "stripes.jpg"), "rb") as f:
        stripes_bytes = f.read()
    with open(os.path.join(SEEDS, "stripes_cut.jpg"), "wb") as f:
        f.write(stripes_bytes[: len(stripes_bytes) * 2 // 3])
    # Whole but for its end marker, which viewers do without.
    with open(os.path.join(SEEDS, "stripes_no_end.jpg"), "wb") as f:
        f.write(stripes_bytes[:-2])
    with open(os.path.join(OUT, "colour.jpg"), "rb") as f:
        large = bytearray(f.read())
    frame = large.find(b"\xff\xc0")
    large[frame + 5:frame + 9] = struct.pack(">HH", 8192, 8192)
    with open(os.path.join(SEEDS, "large_header.jpg"), "wb") as f:
        f.write(large)


if __name__ == "__main__":
    main()
