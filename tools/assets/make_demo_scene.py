#!/usr/bin/python3
"""Writes the demo scene that shows what the scene loader reads, over the pictures of
make_ui_atlas.py:

  res/scenes/demo.xml         atlas sprites (one stored turned, one trimmed), a single-file
                              sprite, the frame as a panel at two sizes, a progress clock and an
                              import
  res/scenes/demo_import.xml  the imported part: the badge flipped upside down
  res/scenes/demo_layout.xml  the layout rules of the objects in LAID_OUT (a bar across the
                              bottom, a panel with a design size holding a badge, a tile hidden
                              in landscape) and of the slide, which plays in ANIMATED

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

# Objects with more than a mesh and a place, in the demo's object list after OBJECTS: (name, x,
# y, mesh, further elements of the object). The pictures are anchored where the layout and the
# animations need their origin; the authored places are those of a 320 x 480 screen, below the
# objects above.
CENTRED = '<Pivot anchor="center"/>'


def anchored_panel(filename, width, height, anchor):
    insets = '<Insets left="{0}" top="{0}" right="{0}" bottom="{0}"/>'.format(FRAME_INSET)
    body = '<Size width="%d" height="%d"/>%s<Pivot anchor="%s"/>' % (width, height, insets, anchor)
    return '<Panel filename="%s">%s</Panel>' % (filename, body)


def tracks(*elements):
    return "<Animations>%s</Animations>" % "".join(elements)


def child_objects(*entries):
    return "<SceneObjects>%s</SceneObjects>" % "".join(
        '<SceneObject name="%s"><Mesh>%s</Mesh></SceneObject>' % entry for entry in entries
    )


LAID_OUT = [
    # Stretched across the bottom whatever the screen.
    ("layout_bar", 0, 480, anchored_panel(ATLAS + "frame.png", 320, 24, "bottomLeft"), ""),
    # Its design size is its panel's; the badge inside is laid out in that size.
    (
        "layout_panel",
        80,
        288,
        anchored_panel(ATLAS + "frame.png", 160, 96, "topLeft"),
        child_objects(("layout_panel_badge", '<Sprite filename="%sbadge.png">%s</Sprite>' % (ATLAS, CENTRED))),
    ),
    # Shown only while the screen is higher than wide.
    ("portrait_only", 16, 200, '<Sprite filename="res/textures/tile.png"/>', ""),
]

# The tracks play the animations of res/animations/ui.xml from the start of the scene.
ANIMATED = [
    (
        "pulse_badge",
        264,
        216,
        '<Sprite filename="%sbadge.png">%s</Sprite>' % (ATLAS, CENTRED),
        tracks('<Track animationData="pulse" play="true"/>'),
    ),
    (
        "turn_arrow",
        136,
        216,
        '<Sprite filename="%sarrow.png">%s</Sprite>' % (ATLAS, CENTRED),
        tracks('<Track animationData="quarter_turn" loopCount="0" play="true"/>'),
    ),
    # Slides once from where the layout puts it and stays there.
    (
        "slide_button",
        16,
        400,
        '<Sprite filename="%sbutton.png"/>' % ATLAS,
        tracks('<Track animationData="slide" loopCount="0" play="true"/>'),
    ),
]

# Rule sets by object: (object, [(rule name, attributes of the rule set, its elements)]).
LAYOUT = [
    (
        "layout_bar",
        [
            (
                "Default",
                "",
                '<Size forceUniform="false"><Width percentage="100"/></Size>'
                '<Translation><X percentage="0"/><Y percentage="100"/></Translation>',
            )
        ],
    ),
    (
        "layout_panel",
        [
            (
                "Portrait",
                "",
                '<Size><Width percentage="50"/></Size>'
                '<Translation><X percentage="25"/><Y percentage="60"/></Translation>',
            ),
            (
                "Landscape",
                "",
                '<Size><Width percentage="30"/></Size>'
                '<Translation><X percentage="68"/><Y percentage="10"/></Translation>',
            ),
            ("Default", "", '<Size><OriginalSize width="160" height="96"/></Size>'),
        ],
    ),
    ("layout_panel_badge", [("Default", "", '<Translation><X percentage="50"/><Y percentage="50"/></Translation>')]),
    ("portrait_only", [("Portrait", ' visible="true"', ""), ("Landscape", ' visible="false"', "")]),
    (
        "slide_button",
        [
            ("Portrait", "", '<Translation><Y percentage="82"/></Translation>'),
            ("Landscape", "", '<Translation><X percentage="50"/><Y percentage="62"/></Translation>'),
        ],
    ),
]


def scene_object(name, x, y, mesh, indent):
    pad = " " * indent
    return (
        '%s<SceneObject name="%s">\n'
        "%s  <Mesh>%s</Mesh>\n"
        '%s  <Transformation><Translation x="%d" y="%d"/></Transformation>\n'
        "%s</SceneObject>\n" % (pad, name, pad, mesh, pad, x, y, pad)
    )


def rich_object(name, x, y, mesh, extra, indent):
    text = scene_object(name, x, y, mesh, indent)
    if not extra:
        return text
    closing = " " * indent + "</SceneObject>\n"
    return text[: -len(closing)] + " " * (indent + 2) + extra + "\n" + closing


def layout_text():
    objects = ""
    for name, rule_sets in LAYOUT:
        rules = "".join("    <%s%s>%s</%s>\n" % (rule, attributes, body, rule) for rule, attributes, body in rule_sets)
        objects += '  <Object sceneObject="%s">\n%s  </Object>\n' % (name, rules)
    return "<Layout>\n%s</Layout>\n" % objects


def write(name, text):
    with open(os.path.join(SCENE_DIR, name), "w") as out:
        out.write(text)


def main():
    os.makedirs(SCENE_DIR, exist_ok=True)
    objects = "".join(scene_object(*entry, indent=8) for entry in OBJECTS)
    objects += "".join(rich_object(*entry, indent=8) for entry in LAID_OUT + ANIMATED)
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
    write("demo_layout.xml", layout_text())


if __name__ == "__main__":
    main()
