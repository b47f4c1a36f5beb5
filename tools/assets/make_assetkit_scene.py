#!/usr/bin/python3
"""Writes the game's fixture scene that uses every asset-kit tag, with the files it names, into
game/tests/data/res/assetkit/:

  kit.png, kit.xml     an atlas: the ends and middle of a left-right panel, the caps and
                       middle of a top-bottom panel, the two looks of a toggle and a clock face
  piece.png            the texture of the tutorial piece
  piece_mesh.txt       the tutorial piece: a square of two triangles ("x, y, u, v" lines,
                       "Faces", "a, b, c" lines)
  piece_contour.txt    the piece's outline ("x, y" lines)
  scene.xml            the scene: "bar" (LeftRightPanel stretched to 120), "column"
                       (TopBottomPanel stretched to 96), "toggle" (MultiSprite, groups "on" and
                       "off"), "clock" (ProgressClock a quarter filled), "piece"
                       (TutorialPieceMesh), "outline" (TutorialMeshContours) and "sparkle"
                       (Effect)

Paths in the scene are relative to game/tests/data/; they start with "res/" as the bundle's do,
since the tutorial files are read from the bundle folder. The scene's units are pixels of a 320 x 240
screen with y downwards. The same bytes come out on every run. Run from the repository root:
/usr/bin/python3 tools/assets/make_assetkit_scene.py
"""
import os

from PIL import Image

OUT = os.path.join("game", "tests", "data", "res", "assetkit")
PREFIX = "res/assetkit/"

# Colours the screenshot test looks for.
BAR_END = (200, 40, 40, 255)
BAR_MIDDLE = (40, 80, 220, 255)
COLUMN_CAP = (150, 60, 200, 255)
COLUMN_MIDDLE = (240, 220, 40, 255)
TOGGLE_ON = (40, 180, 80, 255)
TOGGLE_OFF = (230, 120, 30, 255)
CLOCK = (40, 200, 210, 255)
PIECE = (220, 40, 160, 255)

ATLAS_SIZE = (128, 64)
# Name, place in the atlas, size, colour. Two pixels apart so that filtering never mixes them.
PICTURES = [
    ("bar_end", (0, 0), (8, 24), BAR_END),
    ("bar_middle", (10, 0), (8, 24), BAR_MIDDLE),
    ("column_cap", (20, 0), (24, 8), COLUMN_CAP),
    ("column_middle", (20, 10), (24, 8), COLUMN_MIDDLE),
    ("toggle_on", (0, 26), (16, 16), TOGGLE_ON),
    ("toggle_off", (18, 26), (16, 16), TOGGLE_OFF),
    ("clock", (64, 0), (48, 48), CLOCK),
]


def picture(name):
    return PREFIX + name + ".png"


def write_atlas():
    image = Image.new("RGBA", ATLAS_SIZE, (0, 0, 0, 0))
    lines = ['<TextureAtlas imagePath="kit.png" width="%d" height="%d">' % ATLAS_SIZE]
    for name, (x, y), (w, h), colour in PICTURES:
        image.paste(Image.new("RGBA", (w, h), colour), (x, y))
        lines.append('  <sprite n="%s" x="%d" y="%d" w="%d" h="%d"/>' % (name, x, y, w, h))
    lines.append("</TextureAtlas>")
    image.save(os.path.join(OUT, "kit.png"), optimize=True)
    with open(os.path.join(OUT, "kit.xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def write_piece():
    Image.new("RGBA", (8, 8), PIECE).save(os.path.join(OUT, "piece.png"), optimize=True)
    # A 32-unit square from the object's origin; v runs upwards in the exporter's files.
    vertices = [(0, 0, 0, 1), (32, 0, 1, 1), (32, 32, 1, 0), (0, 32, 0, 0)]
    lines = ["%d, %d, %d, %d" % v for v in vertices] + ["Faces", "0, 1, 2", "0, 2, 3"]
    with open(os.path.join(OUT, "piece_mesh.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    with open(os.path.join(OUT, "piece_contour.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join("%d, %d" % (v[0], v[1]) for v in vertices) + "\n")


def scene_object(name, x, y, body):
    return (
        '    <SceneObject name="%s">\n%s\n      <Transformation><Translation x="%d" y="%d"/></Transformation>\n'
        "    </SceneObject>" % (name, body, x, y)
    )


def parts(section, name):
    return '<%s><Part filename="%s"/></%s>' % (section, picture(name), section)


def write_scene():
    bar = "<LeftRightPanel>%s%s%s<Size width=\"120\"/></LeftRightPanel>" % (
        parts("Left", "bar_end"),
        parts("Middle", "bar_middle"),
        parts("Right", "bar_end"),
    )
    column = "<TopBottomPanel>%s%s%s<Size height=\"96\"/></TopBottomPanel>" % (
        parts("Top", "column_cap"),
        parts("Middle", "column_middle"),
        parts("Bottom", "column_cap"),
    )
    toggle = '<MultiSprite><Sprites><Sprite filename="%s" group="on"/><Sprite filename="%s" group="off"/>' % (
        picture("toggle_on"),
        picture("toggle_off"),
    ) + "</Sprites><Scale xy=\"2\"/></MultiSprite>"
    # The clock is centred on its object at the picture's size.
    clock = '<ProgressClock filename="%s" fillFraction="0.25"/>' % picture("clock")
    piece = (
        '      <Materials><Material><Textures><Texture filename="%spiece.png"/></Textures></Material></Materials>\n'
        '      <TutorialPieceMesh filename="%spiece_mesh.txt"/>' % (PREFIX, PREFIX)
    )
    outline = '      <TutorialMeshContours><TutorialPieceContour filename="%spiece_contour.txt"/></TutorialMeshContours>' % (
        PREFIX
    )
    objects = [
        scene_object("bar", 16, 16, "      <Mesh>%s</Mesh>" % bar),
        scene_object("column", 200, 16, "      <Mesh>%s</Mesh>" % column),
        scene_object("toggle", 16, 80, "      <Mesh>%s</Mesh>" % toggle),
        scene_object("clock", 100, 104, "      <Mesh>%s</Mesh>" % clock),
        scene_object("piece", 140, 80, piece),
        scene_object("outline", 260, 80, outline),
        scene_object("sparkle", 260, 200, '      <Mesh><Effect name="Sparkle"/></Mesh>'),
    ]
    text = "<Scene>\n  <SceneObjects>\n%s\n  </SceneObjects>\n</Scene>\n" % "\n".join(objects)
    with open(os.path.join(OUT, "scene.xml"), "w", encoding="utf-8") as f:
        f.write(text)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_atlas()
    write_piece()
    write_scene()


if __name__ == "__main__":
    main()
