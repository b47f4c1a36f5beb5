#!/usr/bin/python3
"""Writes the seed inputs of the picture file fuzzer: a kind byte (the file's ending, high
definition, whether an alpha picture follows), a texture properties byte, with an alpha picture
the colour picture's length, then the files: small PNG and JPEG pictures of every colour type the
decoders tell apart, PVR files of PVRTC and ETC1 data (plain and in the compressed container),
PKM files, and a few cut short or lying about their size.

Run from the repository root with the system Python (python3-pil): /usr/bin/python3 tools/assets/make_picture_fuzz_seeds.py
"""
import io
import os
import struct
import zlib

from PIL import Image

OUT = os.path.join("libs", "core", "fuzz", "corpus", "picture_files")

PNG, JPG, PVR, VRZ, PKM, PVRETC = range(6)
HD = 0x08
ALPHA = 0x10
# Properties byte.
MIPMAPS, TO_565, TO_4444, DOWNSCALE, SET = 0x01, 0x02, 0x04, 0x08, 0x10
ALL_TO_565 = 0x20
REDUCED, LOW = 0x40, 0x80


def seed(kind, properties, picture, alpha=None):
    if alpha is None:
        return bytes([kind, properties]) + picture
    return bytes([kind | ALPHA, properties]) + struct.pack("<H", len(picture)) + picture + alpha


def encoded(image, kind, **options):
    data = io.BytesIO()
    image.save(data, kind, **options)
    return data.getvalue()


def gradient(mode, size):
    image = Image.new("RGBA", size)
    image.putdata([(x * 32 % 256, y * 32 % 256, (x + y) * 16 % 256, 255 - x * 8) for y in range(size[1])
                   for x in range(size[0])])
    return image.convert(mode)


def pvr(pixel_type, side, bits, alpha, data_length=None):
    data = bytes((i * 37) % 256 for i in range(side * side * bits // 8))
    length = len(data) if data_length is None else data_length
    header = struct.pack("<13I", 52, side, side, 0, pixel_type, length, bits, 0xF800, 0x07E0, 0x001F,
                         0xFF if alpha else 0, 0x21525650, 1)
    return header + data


def pkm(width, height, blocks=None):
    count = ((width + 3) // 4) * ((height + 3) // 4) if blocks is None else blocks
    padded = ((width + 3) // 4 * 4, (height + 3) // 4 * 4)
    header = b"PKM 10" + struct.pack(">HHHHH", 0, padded[0], padded[1], width, height)
    return header + bytes((i * 53) % 256 for i in range(count * 8))


def container(payload):
    return str(len(payload)).encode() + b":" + zlib.compress(payload, 9)


def main():
    os.makedirs(OUT, exist_ok=True)
    colour = encoded(gradient("RGB", (8, 8)), "JPEG", quality=90)
    alpha = encoded(gradient("L", (8, 8)), "PNG")
    seeds = {
        "png_rgba.bin": seed(PNG, 0, encoded(gradient("RGBA", (4, 4)), "PNG")),
        "png_rgb_low_565.bin": seed(PNG, SET | DOWNSCALE | LOW | ALL_TO_565, encoded(gradient("RGB", (8, 8)), "PNG")),
        "png_grey_hd.bin": seed(PNG | HD, REDUCED, encoded(gradient("L", (4, 4)), "PNG")),
        "png_grey_alpha.bin": seed(PNG, SET | TO_4444, encoded(gradient("LA", (3, 5)), "PNG")),
        "png_palette_mipmaps.bin": seed(PNG, SET | MIPMAPS, encoded(gradient("P", (6, 6)), "PNG")),
        "png_16_bit.bin": seed(PNG, 0, encoded(gradient("L", (4, 4)).convert("I;16"), "PNG")),
        "png_cut_short.bin": seed(PNG, 0, encoded(gradient("RGB", (8, 8)), "PNG")[:60]),
        "jpg_colour.bin": seed(JPG, SET | TO_565, colour),
        "jpg_grey_progressive.bin": seed(JPG, LOW, encoded(gradient("L", (8, 8)), "JPEG", progressive=True)),
        "jpg_cut_short.bin": seed(JPG, 0, colour[: len(colour) // 2]),
        "jpg_with_alpha.bin": seed(JPG, SET | TO_4444, colour, alpha),
        "jpg_with_alpha_hd.bin": seed(JPG | HD, REDUCED, colour, alpha),
        "jpg_with_small_alpha.bin": seed(JPG, 0, colour, encoded(gradient("L", (4, 4)), "PNG")),
        "pvr_pvrtc4_alpha.bin": seed(PVR, 0, pvr(0x19, 8, 4, True)),
        "pvr_pvrtc2_tiny.bin": seed(PVR | HD, REDUCED, pvr(0x18, 4, 2, False)),
        "pvr_etc1.bin": seed(PVRETC, 0, pvr(0x36, 8, 4, False)),
        "pvr_lying_length.bin": seed(PVR, 0, pvr(0x19, 8, 4, False, data_length=64)),
        "vrz_pvrtc4.bin": seed(VRZ, 0, container(pvr(0x19, 8, 4, False))),
        "pkm_8x8.bin": seed(PKM, 0, pkm(8, 8)),
        "pkm_odd_size.bin": seed(PKM, LOW, pkm(5, 3)),
        "pkm_too_few_blocks.bin": seed(PKM, 0, pkm(8, 8, blocks=3)),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
