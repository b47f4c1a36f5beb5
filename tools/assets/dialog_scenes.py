"""What the dialog scripts share when they write scenes: files written with Unix line ends, a
scene with its layout beside it (the dialog fitted to the window), a text object, the dialogs'
slide tracks (the animations "fold_in" and "fold_out" of make_animations.py), and the check that
a label's words fit its width in every language."""

import os
import sys
from xml.etree import ElementTree

import layout_rules
from PIL import ImageFont

BROWN = (60, 40, 20)

TRACKS = ('<Animations><Track name="SlideIn" animationData="fold_in" loopCount="0"/>'
          '<Track name="SlideOut" animationData="fold_out" loopCount="0" layer="1"/></Animations>')


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def write_scene(path, header, root, layout=True, scale=1):
    write(path, header + "<Scene>\n  <SceneObjects>\n    %s\n  </SceneObjects>\n</Scene>\n" % root)
    if layout:
        write(path[:-4] + "_layout.xml", layout_rules.layout(header, [layout_rules.fit_root(root, scale)]))


def text(name, key, x=0, y=0, size=40, colour=BROWN, attributes="", children="", max_width=0, label=False, fit=0,
         alignment="center", within=None, parent_scale=1):
    """A text in the font "American", centred on x unless alignment says "left" or "right" (of
    x); attributes go into the object's tag. A text longer than max_width units (when given)
    breaks into lines; with fit, one wider than that many units is drawn smaller, on one line (a
    title beside a close button); within=(width, height) breaks it into lines and draws it smaller
    until they fit that box (layout_rules.wrapped). label: a button's label
    (layout_rules.BUTTON_LABEL), x and y its place on the button. parent_scale: the scale of the
    picture it is written on, whose units size, x, y and the limits are in; the text undoes that
    scale and is printed at the size it is drawn at, since the Unicode font rasterises a text at
    its size and a magnified raster is blurred and pale."""
    objects = "<SceneObjects>%s</SceneObjects>" % children if children else ""
    k = parent_scale
    wrap = ' maxWidth="%d"' % round(max_width * k) if max_width else ""
    if fit:
        wrap = layout_rules.fitted(round(fit * k), round(size * k))
    if within:
        wrap = layout_rules.wrapped(round(within[0] * k), round(within[1] * k))
    wrap += layout_rules.BUTTON_LABEL if label else ""
    scale = '<Scale x="%g" y="%g" z="1"/>' % (1.0 / k, 1.0 / k) if k != 1 else ""
    return ('<SceneObject name="%s"%s><Mesh><Text key="%s" font="American" alignment="%s"%s><Size xy="%d"/>'
            '<Color r="%d" g="%d" b="%d" a="255"/></Text></Mesh><Transformation><Translation x="%d" y="%d"/>%s'
            '</Transformation>%s</SceneObject>' % (name, attributes, key, alignment, wrap, round(size * k), colour[0],
                                                   colour[1], colour[2], x, y, scale, objects))


# The fonts the texts print with: "American" draws the bitmap glyphs of make_fonts.py, made at 32
# pixels, and the languages it has no glyphs for print with DejaVu Sans (the Unicode font).
BITMAP_FONT = os.path.join("res", "fonts", "bitmap_bold.xml")
UNICODE_FONT = os.path.join("res", "fonts", "DejaVuSans.ttf")
_advances = {}


def bitmap_advances():
    if not _advances:
        for char in ElementTree.parse(BITMAP_FONT).getroot().iter("char"):
            _advances[chr(int(char.get("id")))] = int(char.get("xadvance"))
    return _advances


def word_width(word, size):
    """The width in units of one word printed at size, as the font the game picks for it lays it
    out: whole-pixel advances, no kerning."""
    advances = bitmap_advances()
    if all(c in advances for c in word):
        return sum(advances[c] for c in word) * size / 32.0
    font = ImageFont.truetype(UNICODE_FONT, size)
    return sum(round(font.getlength(c)) for c in word)


def check_words_fit(name, texts, width, size):
    """A label breaks into lines only between words: each word of each text the label may show, in
    every language, must keep within width units at size (checked when the scene is written)."""
    for text in texts:
        for word in text.split():
            # A little room for the glyphs' overhang past their advance.
            if word_width(word, size) > width * 0.97:
                sys.exit('%s: "%s" of "%s" is wider than %d units at size %d' % (name, word, text, width, size))
