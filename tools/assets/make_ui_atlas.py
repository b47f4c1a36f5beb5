#!/usr/bin/python3
"""Draws the bundle's first texture atlas and the pictures that stand alone beside it:

  res/atlases/ui.png   the atlas image: a button, a frame for nine-slicing, a square clock face,
                       an arrow stored turned by a quarter turn and a banded badge trimmed of
                       its margin
  res/atlases/ui.xml   the atlas file: one "sprite" per picture, in the atlas image's pixels
  res/atlases.xml      the atlas list
  res/textures/tile.png a picture loaded as a single file

The same bytes come out on every run. Run from the repository root with the system Python
(python3-pil): /usr/bin/python3 tools/assets/make_ui_atlas.py
"""
import os

from PIL import Image, ImageDraw

ATLAS_DIR = os.path.join("res", "atlases")
ATLAS_SIZE = (128, 128)

# Colours the demo scene's screenshot test looks for.
BUTTON = (230, 120, 30, 255)
BUTTON_EDGE = (150, 70, 10, 255)
FRAME_BORDER = (40, 80, 200, 255)
FRAME_INSIDE = (220, 230, 250, 255)
CLOCK = (40, 180, 80, 255)
ARROW_TOP = (220, 40, 40, 255)
ARROW_BOTTOM = (240, 220, 40, 255)
BADGE = (150, 60, 200, 255)
BADGE_BAND = (250, 250, 250, 255)
BADGE_BAND_HEIGHT = 8
TILE = (40, 200, 210, 255)

# The frame's border width: the panels' insets.
FRAME_INSET = 6

# Name, place in the atlas (x, y), the upright picture's size, whether it is stored turned, and
# the margin trimmed off each side of the original picture.
PICTURES = [
    ("button", (0, 0), (64, 32), False, 0),
    ("frame", (66, 0), (32, 32), False, 0),
    ("arrow", (0, 34), (24, 40), True, 0),
    ("badge", (66, 34), (32, 32), False, 8),
    ("clock", (0, 76), (48, 48), False, 0),
]


def draw_button(size):
    image = Image.new("RGBA", size, BUTTON_EDGE)
    ImageDraw.Draw(image).rectangle((3, 3, size[0] - 4, size[1] - 4), fill=BUTTON)
    return image


def draw_frame(size):
    image = Image.new("RGBA", size, FRAME_BORDER)
    inner = (FRAME_INSET, FRAME_INSET, size[0] - 1 - FRAME_INSET, size[1] - 1 - FRAME_INSET)
    ImageDraw.Draw(image).rectangle(inner, fill=FRAME_INSIDE)
    return image


def draw_arrow(size):
    # Upright: red above, yellow below, so that a wrong turn or flip shows.
    image = Image.new("RGBA", size, ARROW_BOTTOM)
    ImageDraw.Draw(image).rectangle((0, 0, size[0] - 1, size[1] // 2 - 1), fill=ARROW_TOP)
    return image


def draw_badge(size):
    # A band along the top, so that a flip shows.
    image = Image.new("RGBA", size, BADGE)
    ImageDraw.Draw(image).rectangle((0, 0, size[0] - 1, BADGE_BAND_HEIGHT - 1), fill=BADGE_BAND)
    return image


def draw_plain(colour):
    return lambda size: Image.new("RGBA", size, colour)


DRAWERS = {
    "button": draw_button,
    "frame": draw_frame,
    "arrow": draw_arrow,
    "badge": draw_badge,
    "clock": draw_plain(CLOCK),
}


def sprite_element(name, place, size, rotated, trim):
    x, y = place
    # A turned picture occupies its height by its width in the atlas.
    w, h = (size[1], size[0]) if rotated else size
    attributes = [("n", name), ("x", x), ("y", y), ("w", w), ("h", h)]
    if trim:
        attributes += [("oX", x - trim), ("oY", y - trim), ("oW", w + 2 * trim), ("oH", h + 2 * trim)]
    if rotated:
        attributes.append(("r", "y"))
    text = " ".join('%s="%s"' % pair for pair in attributes)
    return "  <sprite %s/>\n" % text


def main():
    os.makedirs(ATLAS_DIR, exist_ok=True)
    os.makedirs(os.path.join("res", "textures"), exist_ok=True)

    atlas = Image.new("RGBA", ATLAS_SIZE, (0, 0, 0, 0))
    sprites = []
    for name, place, size, rotated, trim in PICTURES:
        picture = DRAWERS[name](size)
        if rotated:
            # Stored turned a quarter clockwise: the upright top row becomes the right column.
            picture = picture.transpose(Image.Transpose.ROTATE_270)
        atlas.paste(picture, place)
        sprites.append(sprite_element(name, place, size, rotated, trim))
    atlas.save(os.path.join(ATLAS_DIR, "ui.png"))

    with open(os.path.join(ATLAS_DIR, "ui.xml"), "w") as out:
        out.write('<TextureAtlas imagePath="ui.png" width="%d" height="%d">\n' % ATLAS_SIZE)
        out.writelines(sprites)
        out.write("</TextureAtlas>\n")
    # The list names the board's atlases too, which make_board_content.py draws.
    with open(os.path.join("res", "atlases.xml"), "w") as out:
        out.write('<Atlases>\n  <Atlas filename="res/atlases/ui.xml"/>\n  <Atlas filename="res/atlases/crops.xml"/>\n'
                  '  <Atlas filename="tex/gamegrid/gamegrid.xml"/>\n</Atlases>\n')

    Image.new("RGBA", (32, 32), TILE).save(os.path.join("res", "textures", "tile.png"))


if __name__ == "__main__":
    main()
