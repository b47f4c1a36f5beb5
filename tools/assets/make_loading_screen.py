#!/usr/bin/python3
"""Writes the loading screen and the start-up files that have no content yet:

- res/scenes/loading_screen.xml and res/scenes/loading_screen_layout.xml: "LoadingScreen" with a
  background, an emblem, the loading text ("Text", its key "loading_text") and "ProgressBar";
- res/textures/loading_background.png, loading_emblem.png, loading_bar.png, loading_frame.png;
- res/tweakdata.prop, valid and empty (res/textures.xml is tools/assets/make_texture_properties.py's);
- the localization tables other than "mobile" and "social" (tools/assets/make_social_dialogs.py),
  empty, for every language ending.

The scene is authored for a portrait game of 1080 x 1920 units; the layout file stretches the
background over the screen and keeps the rest at its centre at other sizes. Run from the repository root:
python3 tools/assets/make_loading_screen.py
"""
import math
import os

from PIL import Image, ImageDraw

RES = "res"
GAME_WIDTH, GAME_HEIGHT = 1080, 1920
ENDINGS = ["", "_de", "_ru"]
EMPTY_TABLES = ["app2user", "bundled", "collectibles", "dialogs", "email", "noauth", "packages", "tutorial"]

BACKGROUND = 64
EMBLEM = 256
BAR_WIDTH, BAR_HEIGHT = 600, 24
FRAME_BORDER = 6


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def background():
    # A vertical gradient, dark teal at the top to deep green at the bottom.
    image = Image.new("RGB", (BACKGROUND, BACKGROUND))
    top, bottom = (18, 62, 74), (22, 92, 48)
    for y in range(BACKGROUND):
        t = y / (BACKGROUND - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
        for x in range(BACKGROUND):
            image.putpixel((x, y), colour)
    return image


def emblem():
    # A leaf-green disc with a lighter ring and three seeds: the game's mark.
    size = EMBLEM
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.ellipse((8, 8, size - 8, size - 8), fill=(250, 214, 92, 255))
    draw.ellipse((24, 24, size - 24, size - 24), fill=(76, 170, 72, 255))
    centre = size / 2
    for k in range(3):
        angle = math.radians(90 + 120 * k)
        x = centre + math.cos(angle) * 52
        y = centre - math.sin(angle) * 52
        draw.ellipse((x - 26, y - 26, x + 26, y + 26), fill=(250, 214, 92, 255))
    return image


def bar():
    image = Image.new("RGBA", (BAR_WIDTH, BAR_HEIGHT), (250, 214, 92, 255))
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, 0, BAR_WIDTH - 1, BAR_HEIGHT // 2 - 1), fill=(255, 232, 140, 255))
    return image


def frame():
    width, height = BAR_WIDTH + 2 * FRAME_BORDER, BAR_HEIGHT + 2 * FRAME_BORDER
    return Image.new("RGBA", (width, height), (8, 36, 30, 255))


def sprite_object(name, texture, x, y, scale=None):
    scale_xml = '<Scale x="%g" y="%g" z="1"/>' % scale if scale else ""
    return (
        '      <SceneObject name="%s">\n'
        '        <Mesh><Sprite filename="res/textures/%s"/></Mesh>\n'
        '        <Transformation><Translation x="%g" y="%g"/>%s</Transformation>\n'
        "      </SceneObject>\n" % (name, texture, x, y, scale_xml)
    )


def scene():
    # The emblem, the bar and the text stand around the centre of a "Content" group, which the
    # layout keeps at the centre of the screen.
    bar_x, bar_y = -BAR_WIDTH / 2, 160
    content = (
        sprite_object("Emblem", "loading_emblem.png", -EMBLEM / 2, -300)
        + sprite_object("ProgressFrame", "loading_frame.png", bar_x - FRAME_BORDER, bar_y - FRAME_BORDER)
        + sprite_object("ProgressBar", "loading_bar.png", bar_x, bar_y)
        + '      <SceneObject name="Text">\n'
        "        <Materials><Material><Blend enabled=\"true\"/><Depth enabled=\"true\" writeMask=\"false\"/>"
        "</Material></Materials>\n"
        '        <Mesh><Text key="loading_text" font="American" alignment="center"><Size x="56" y="56"/></Text></Mesh>\n'
        '        <Transformation><Translation x="0" y="%g"/></Transformation>\n'
        "      </SceneObject>\n" % (bar_y + 100)
    )
    objects = (
        sprite_object("Background", "loading_background.png", 0, 0,
                      (GAME_WIDTH / BACKGROUND, GAME_HEIGHT / BACKGROUND))
        + '      <SceneObject name="Content">\n'
        '        <Transformation><Translation x="%g" y="%g"/></Transformation>\n'
        "        <SceneObjects>\n" % (GAME_WIDTH / 2, GAME_HEIGHT / 2)
        + content
        + "        </SceneObjects>\n"
        "      </SceneObject>\n"
    )
    return (
        '<?xml version="1.0" encoding="utf-8"?>\n'
        "<!-- Made by tools/assets/make_loading_screen.py. -->\n"
        "<Scene>\n"
        "  <SceneObjects>\n"
        '    <SceneObject name="LoadingScreen">\n'
        "    <SceneObjects>\n" + objects + "    </SceneObjects>\n"
        "    </SceneObject>\n"
        "  </SceneObjects>\n"
        "</Scene>\n"
    )


def layout():
    # The background covers the screen; the content keeps its size at the centre.
    return (
        '<?xml version="1.0" encoding="utf-8"?>\n'
        "<!-- Made by tools/assets/make_loading_screen.py. -->\n"
        "<Layout>\n"
        '  <Object sceneObject="Background">\n'
        "    <Default>\n"
        '      <Size forceUniform="false"><Width percentage="100"/><Height percentage="100"/>'
        '<OriginalSize width="%d" height="%d"/></Size>\n'
        '      <Translation><X percentage="0"/><Y percentage="0"/></Translation>\n'
        "    </Default>\n"
        "  </Object>\n"
        '  <Object sceneObject="Content">\n'
        "    <Default>\n"
        '      <Translation><X percentage="50"/><Y percentage="50"/></Translation>\n'
        "    </Default>\n"
        "  </Object>\n"
        "</Layout>\n" % (BACKGROUND, BACKGROUND)
    )


def main():
    textures = os.path.join(RES, "textures")
    os.makedirs(textures, exist_ok=True)
    background().save(os.path.join(textures, "loading_background.png"), optimize=True)
    emblem().save(os.path.join(textures, "loading_emblem.png"), optimize=True)
    bar().save(os.path.join(textures, "loading_bar.png"), optimize=True)
    frame().save(os.path.join(textures, "loading_frame.png"), optimize=True)
    write(os.path.join(RES, "scenes", "loading_screen.xml"), scene())
    write(os.path.join(RES, "scenes", "loading_screen_layout.xml"), layout())
    write(os.path.join(RES, "tweakdata.prop"),
          "# Tuning values read at start-up: key value pairs, one per line. None are set yet.\n")
    for table in EMPTY_TABLES:
        for ending in ENDINGS:
            write(os.path.join(RES, "localization", "%s%s.csv" % (table, ending)), "\n")


if __name__ == "__main__":
    main()
