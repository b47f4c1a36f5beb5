#!/usr/bin/python3
"""Writes the demo scene that shows what the scene loader reads, over the pictures of
make_ui_atlas.py:

  res/scenes/demo.xml         atlas sprites (one stored turned, one trimmed), a single-file
                              sprite, the frame as a panel at two sizes, a progress clock and an
                              import
  res/scenes/demo_import.xml  the imported part: the badge flipped upside down

The top object is named after the scene ("demo"); every object sits at whole units of a
320 x 240 screen with y downwards. To show more, add an object to OBJECTS (or to IMPORTED).
Run from the repository root: /usr/bin/python3 tools/assets/make_demo_scene.py
"""
import os
import sys

sys.dont_write_bytecode = True
from make_ui_atlas import FRAME_INSET  # noqa: E402

SCENE_DIR = os.path.join("res", "scenes")
ATLAS = "res/atlases/"


def sprite(name, filename, x, y, extra=""):
    return (name, x, y, '<Sprite filename="%s">%s</Sprite>' % (filename, extra))


def panel(name, x, y, width, height):
    insets = '<Insets left="{0}" top="{0}" right="{0}" bottom="{0}"/>'.format(FRAME_INSET)
    body = '<Size width="%d" height="%d"/>%s' % (width, height, insets)
    return (name, x, y, '<Panel filename="%sframe.png">%s</Panel>' % (ATLAS, body))


def text(name, key, x, y, colour, size, attributes="", parameter=None):
    """A "Text" mesh: a key of res/localization/mobile*.csv, printed in a pure colour."""
    body = '<Size xy="%d"/><Color r="%d" g="%d" b="%d" a="255"/>' % ((size,) + colour)
    if parameter:
        body += '<Parameter name="%s">%s</Parameter>' % parameter
    return (name, x, y, '<Text key="%s"%s>%s</Text>' % (key, attributes, body))


# The clock is a mesh tag the game registers; it is centred on its object.
CLOCK = '<ProgressClock filename="%sclock.png" progress="0.75"/>' % ATLAS

OBJECTS = [
    sprite("button", ATLAS + "button.png", 16, 16),
    sprite("arrow", ATLAS + "arrow.png", 96, 16),
    sprite("badge", ATLAS + "badge.png", 136, 20),
    sprite("tile", "res/textures/tile.png", 184, 20),
    panel("panel_small", 16, 80, 64, 48),
    panel("panel_large", 96, 80, 160, 96),
    ("clock", 288, 128, CLOCK),
    # Texts in the bitmap font (the default), the Unicode font and the system font.
    text("title", "demo_title", 160, 204, (255, 0, 0), 24, ' alignment="center"'),
    text("lives", "demo_lives", 16, 232, (0, 255, 0), 16, "", ("n", "3")),
    text("welcome", "demo_welcome", 84, 219, (0, 255, 255), 14, ' font="Unicode"', ("name", "Anna")),
    text("score", "demo_score", 212, 219, (255, 255, 0), 14, ' font="System"', ("score", "42")),
]

IMPORTED = [
    sprite("badge_flipped", ATLAS + "badge.png", 232, 20, '<Flip v="true"/>'),
]


def scene_object(name, x, y, mesh, indent):
    pad = " " * indent
    return (
        '%s<SceneObject name="%s">\n'
        "%s  <Mesh>%s</Mesh>\n"
        '%s  <Transformation><Translation x="%d" y="%d"/></Transformation>\n'
        "%s</SceneObject>\n" % (pad, name, pad, mesh, pad, x, y, pad)
    )


def write(name, text):
    with open(os.path.join(SCENE_DIR, name), "w") as out:
        out.write(text)


def main():
    os.makedirs(SCENE_DIR, exist_ok=True)
    objects = "".join(scene_object(*entry, indent=8) for entry in OBJECTS)
    write(
        "demo.xml",
        "<Scene>\n"
        "  <SceneObjects>\n"
        '    <SceneObject name="demo">\n'
        "      <SceneObjects>\n"
        "%s"
        '        <Import filename="res/scenes/demo_import.xml"/>\n'
        "      </SceneObjects>\n"
        "    </SceneObject>\n"
        "  </SceneObjects>\n"
        "</Scene>\n" % objects,
    )
    imported = "".join(scene_object(*entry, indent=4) for entry in IMPORTED)
    write("demo_import.xml", "<Scene>\n  <SceneObjects>\n%s  </SceneObjects>\n</Scene>\n" % imported)


if __name__ == "__main__":
    main()
