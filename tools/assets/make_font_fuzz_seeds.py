#!/usr/bin/python3
"""Writes the seed inputs of the Unicode font fuzzer: the pixel size, the layout byte, the text's
length and the text, then a font file. The fonts are small: a few glyphs of the bundle's DejaVu
Sans (outlines without hinting), an OpenType font of CFF outlines drawn here, a BDF bitmap font
written here, and a cut-off copy of the first.

Run from the repository root with the system Python (python3-fonttools): /usr/bin/python3 tools/assets/make_font_fuzz_seeds.py
"""
import io
import os

from fontTools import subset
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.ttLib import TTFont

OUT = os.path.join("libs", "core", "fuzz", "corpus", "unicode_font")
DEJAVU = os.path.join("res", "fonts", "DejaVuSans.ttf")


def seed(pixels, layout, text, font):
    encoded = text.encode("utf-8")
    return bytes([pixels, layout, len(encoded)]) + encoded + font


def dejavu_subset(text):
    options = subset.Options()
    options.hinting = False
    options.layout_features = []
    options.name_IDs = [1, 2]
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "MATH", "kern", "FFTM", "gasp"]
    font = TTFont(DEJAVU)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    data = io.BytesIO()
    font.save(data)
    return data.getvalue()


def box_glyph(pen, left, bottom, right, top):
    pen.moveTo((left, bottom))
    pen.lineTo((right, bottom))
    pen.lineTo((right, top))
    pen.lineTo((left, top))
    pen.closePath()


def cff_font():
    # Three glyphs on a 1000-unit square: a box for .notdef, a bar and a triangle.
    builder = FontBuilder(1000, isTTF=False)
    order = [".notdef", "space", "bar", "triangle"]
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap({0x20: "space", 0x49: "bar", 0x41: "triangle", 0x25B2: "triangle"})
    strings = {}
    for name in order:
        pen = T2CharStringPen(600, None)
        if name == ".notdef":
            box_glyph(pen, 50, 0, 550, 700)
        elif name == "bar":
            box_glyph(pen, 250, 0, 350, 700)
        elif name == "triangle":
            pen.moveTo((50, 0))
            pen.lineTo((550, 0))
            pen.lineTo((300, 700))
            pen.closePath()
        strings[name] = pen.getCharString()
    builder.setupCFF("GrellFuzz", {"FullName": "Grell Fuzz"}, strings, {})
    builder.setupHorizontalMetrics({name: (600, 50) for name in order})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({"familyName": "Grell Fuzz", "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=800, usWinAscent=800, usWinDescent=200)
    builder.setupPost()
    data = io.BytesIO()
    builder.save(data)
    return data.getvalue()


def bdf_font():
    # Two 8 x 8 glyphs, a frame and a diagonal, and the default glyph.
    glyphs = [
        ("frame", 0x47, ["FF", "81", "81", "81", "81", "81", "81", "FF"]),
        ("diagonal", 0x72, ["80", "40", "20", "10", "08", "04", "02", "01"]),
    ]
    lines = [
        "STARTFONT 2.1",
        "FONT -grell-fuzz-medium-r-normal--8-80-75-75-c-80-iso10646-1",
        "SIZE 8 75 75",
        "FONTBOUNDINGBOX 8 8 0 -1",
        "STARTPROPERTIES 3",
        "FONT_ASCENT 7",
        "FONT_DESCENT 1",
        "DEFAULT_CHAR 71",
        "ENDPROPERTIES",
        "CHARS %d" % len(glyphs),
    ]
    for name, code, rows in glyphs:
        lines += [
            "STARTCHAR " + name,
            "ENCODING %d" % code,
            "SWIDTH 1000 0",
            "DWIDTH 8 0",
            "BBX 8 8 0 -1",
            "BITMAP",
        ] + rows + ["ENDCHAR"]
    lines.append("ENDFONT")
    return ("\n".join(lines) + "\n").encode("ascii")


def main():
    os.makedirs(OUT, exist_ok=True)
    dejavu = dejavu_subset("Grel é")
    cff = cff_font()
    bdf = bdf_font()
    seeds = {
        "dejavu_left.bin": seed(16, 0x00, "Grell é", dejavu),
        "dejavu_centre_shadow_fit.bin": seed(24, 0x31, "Grell\nGrell le", dejavu),
        "dejavu_right_narrow_face_line.bin": seed(12, 0xC6, "ee rr ll GG", dejavu),
        "dejavu_cut_off.bin": seed(16, 0x00, "Grell", dejavu[: len(dejavu) // 2]),
        "cff_triangles.bin": seed(20, 0x01, "AIA \u25b2", cff),
        "bdf_bitmaps.bin": seed(8, 0x00, "Grr?", bdf),
        "bdf_wrapped.bin": seed(8, 0x62, "Gr Gr Gr Gr", bdf),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
