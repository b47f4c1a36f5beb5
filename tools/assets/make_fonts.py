#!/usr/bin/python3
"""Writes the bundle's fonts: DejaVu Sans copied from fonts-dejavu-core for the Unicode font,
and bitmap fonts of DejaVu Sans Bold (Latin-1) as atlas pictures with their BMFont descriptors
in XML form: one of 32 pixels for the texts of up to about that size, and one of 72 pixels for
large texts (titles, counters), so that no text is drawn magnified from small glyphs. The DejaVu
licence travels with the copies.

Run from the repository root with the system Python (python3-pil): /usr/bin/python3 tools/assets/make_fonts.py
"""
import os
import shutil
from xml.sax.saxutils import quoteattr

from PIL import Image, ImageDraw, ImageFont

DEJAVU = "/usr/share/fonts/truetype/dejavu"
LICENCE = "/usr/share/doc/fonts-dejavu-core/copyright"
OUT = os.path.join("res", "fonts")
# (name, pixels, atlas width)
BITMAP_FONTS = [("bitmap_bold", 32, 512), ("bitmap_bold_large", 72, 1024)]
# Room around each glyph, so that linear filtering never picks up a neighbour.
PADDING = 2


def latin1_codes():
    return list(range(32, 127)) + list(range(160, 256))


def make_bitmap_font(name, pixels, atlas_width):
    font = ImageFont.truetype(os.path.join(DEJAVU, "DejaVuSans-Bold.ttf"), pixels)
    ascent, descent = font.getmetrics()
    line_height = ascent + descent
    glyphs = []
    for code in latin1_codes():
        character = chr(code)
        advance = int(round(font.getlength(character)))
        # Drawn with its baseline origin in the middle of a canvas; the ink's box is the glyph.
        canvas = Image.new("L", (4 * pixels, 4 * pixels), 0)
        ImageDraw.Draw(canvas).text((pixels, 2 * pixels), character, font=font, fill=255, anchor="ls")
        box = canvas.getbbox()
        if box is None:
            glyphs.append((code, None, 0, 0, 0, 0, advance))
            continue
        left, top, right, bottom = box
        glyphs.append((code, canvas.crop(box), left - pixels, top - 2 * pixels, right - left, bottom - top, advance))

    # Shelf packing in code order.
    x, y, shelf = PADDING, PADDING, 0
    placed = []
    for code, mask, left, top, width, height, advance in glyphs:
        if x + width + PADDING > atlas_width:
            x, y, shelf = PADDING, y + shelf + PADDING, 0
        placed.append((code, mask, x, y, left, top, width, height, advance))
        x += width + PADDING
        shelf = max(shelf, height)
    atlas_height = 1
    while atlas_height < y + shelf + PADDING:
        atlas_height *= 2

    # White glyphs whose alpha is the coverage: the vertex colour tints them.
    alpha = Image.new("L", (atlas_width, atlas_height), 0)
    for code, mask, x, y, left, top, width, height, advance in placed:
        if mask is None:
            continue
        alpha.paste(mask, (x, y))
    atlas = Image.merge("RGBA", (Image.new("L", alpha.size, 255),) * 3 + (alpha,))
    atlas.save(os.path.join(OUT, name + ".png"), optimize=True)

    lines = [
        '<?xml version="1.0" encoding="utf-8"?>',
        "<!-- Made by tools/assets/make_fonts.py from DejaVu Sans Bold; see LICENSE-DejaVu.txt. -->",
        "<font>",
        '\t<info face="DejaVu Sans Bold" size="%d" charset="ISO-8859-1"/>' % pixels,
        '\t<common lineHeight="%d" base="%d" scaleW="%d" scaleH="%d" pages="1"/>'
        % (line_height, ascent, atlas_width, atlas_height),
        "\t<pages>",
        "\t\t<page id=\"0\" file=%s/>" % quoteattr(name + ".png"),
        "\t</pages>",
        '\t<chars count="%d">' % len(placed),
    ]
    for code, mask, x, y, left, top, width, height, advance in placed:
        # Offsets from the line top: the baseline lies ascent below it.
        lines.append(
            '\t\t<char id="%d" x="%d" y="%d" width="%d" height="%d" xoffset="%d" yoffset="%d" xadvance="%d" '
            'page="0" chnl="15"/>' % (code, x, y, width, height, left, ascent + top, advance)
        )
    lines += ["\t</chars>", "</font>", ""]
    with open(os.path.join(OUT, name + ".xml"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


def main():
    os.makedirs(OUT, exist_ok=True)
    shutil.copyfile(os.path.join(DEJAVU, "DejaVuSans.ttf"), os.path.join(OUT, "DejaVuSans.ttf"))
    shutil.copyfile(LICENCE, os.path.join(OUT, "LICENSE-DejaVu.txt"))
    for name, pixels, atlas_width in BITMAP_FONTS:
        make_bitmap_font(name, pixels, atlas_width)


if __name__ == "__main__":
    main()
