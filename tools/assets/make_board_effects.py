#!/usr/bin/python3
"""Writes what the board's effect steps show:

  res/animations/board_effects.xml      the tracks of those scenes: the shuffle banner's "SlideIn"
                                        and "SlideOut", the shuffle clips' "flying", the flashes'
                                        swell and the bursts' growth (offsets from where the
                                        object stands, in board pixels and seconds)
  res/textures/effects/*.png            their pictures: the banner, the bird, the feather, the
                                        tile glow, the leaf and the burst star
  res/scenes/shuffle_message.xml, _layout.xml
                                        "tootlet_shuffle_message", the banner of a shuffle, which
                                        slides in from the left, and out to the right, over the
                                        board's centre (its layout moves nothing: the step puts
                                        it on the board's layer)
  res/scenes/entities/others/<name>.xml the clips "shuffle_tootlet", "shuffle_feather" and
                                        "tootlet_heromode" (hero mode's bird), and
                                        the flash, leaf and burst scenes the steps name
                                        ("default_tile_flash", "chameleon_tile_flash", "match5_*",
                                        "match4_*",
                                        "matchtl_*"; "matchtl_effect" with its four fronts
                                        "leaves_left", "leaves_right", "leaves_up",
                                        "leaves_down"), and "level_end_cart", the cart of a won
                                        level
  res/scenes/entities/boosters/<name>.xml the boosters that cross the board: "tractor", "hunter",
                                        and "shovel" with its "shovel_tapping" track

The pieces' bone animations ("burst", "landing", "cracking", ...) cannot be carried by these
sprite scenes: the steps end such an animation at once and go on.
Run from the repository root with the system Python (python3-pil), after make_animations.py
(which lists board_effects.xml): /usr/bin/python3 tools/assets/make_board_effects.py
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_animations import animation  # noqa: E402
import piece_models  # noqa: E402

ANIMATION_FILE = os.path.join("res", "animations", "board_effects.xml")
TEXTURE_DIR = os.path.join("res", "textures", "effects")
SCENE_DIR = os.path.join("res", "scenes")
OTHERS_DIR = os.path.join(SCENE_DIR, "entities", "others")
HEADER = '<?xml version="1.0" encoding="utf-8"?>\n<!-- Made by tools/assets/make_board_effects.py. -->\n'
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
CLEAR = (0, 0, 0, 0)

ANIMATIONS = [
    # The banner comes in from far left, slowing down, and leaves to the right, speeding up.
    ("shuffle_slide_in", 1, [("Translation", 0.0, {"x": -900}, "cubic", "easeOut"),
                             ("Translation", 0.5, {}, "", "")]),
    ("shuffle_slide_out", 1, [("Translation", 0.0, {}, "cubic", "easeIn"),
                              ("Translation", 0.5, {"x": 900}, "", "")]),
    # The bird crosses the board from the lower left to the upper right in 1.6 s; the feather
    # drifts behind it, turning.
    ("shuffle_bird_flight", 1, [("Translation", 0.0, {"x": -420, "y": 200}, "quad", "easeInOut"),
                                ("Translation", 1.6, {"x": 420, "y": -160}, "", "")]),
    ("shuffle_feather_flight", 1, [("Translation", 0.0, {"x": -380, "y": 240}, "quad", "easeInOut"),
                                   ("Translation", 1.0, {"x": 0, "y": 60}, "quad", "easeInOut"),
                                   ("Translation", 2.0, {"x": 400, "y": 220}, "", ""),
                                   ("Rotation", 0.0, {}, "", ""),
                                   ("Rotation", 2.0, {"z": 360}, "", "")]),
    # A tile flash swells from 0.6 to 1.2 and settles at 1 in 0.3 s.
    ("tile_flash_swell", 1, [("Scale", 0.0, {"xyx": 0.6}, "quad", "easeOut"),
                             ("Scale", 0.2, {"xyx": 1.2}, "quad", "easeIn"),
                             ("Scale", 0.3, {"xyx": 1}, "", "")]),
    # The shovel digs twice in 0.9 s.
    ("shovel_dig", 1, [("Translation", 0.0, {}, "quad", "easeInOut"),
                       ("Translation", 0.225, {"y": 24}, "quad", "easeInOut"),
                       ("Translation", 0.45, {}, "quad", "easeInOut"),
                       ("Translation", 0.675, {"y": 24}, "quad", "easeInOut"),
                       ("Translation", 0.9, {}, "", "")]),
    # A front of leaves ripples as it spreads along a row or a column.
    ("splat_ripple", 1, [("Scale", 0.0, {"xyx": 0.7}, "quad", "easeInOut"), ("Scale", 0.15, {"xyx": 1.1}, "quad",
                                                                              "easeInOut"),
                         ("Scale", 0.3, {"xyx": 0.7}, "", "")]),
    # The cart rocks on its wheels.
    ("cart_rock", 1, [("Rotation", 0.0, {"z": -3}, "quad", "easeInOut"), ("Rotation", 0.3, {"z": 3}, "quad",
                                                                           "easeInOut"),
                      ("Rotation", 0.6, {"z": -3}, "", "")]),
    # A burst grows from nothing to twice its size in 0.4 s.
    ("burst_grow", 1, [("Scale", 0.0, {"xyx": 0}, "quad", "easeOut"), ("Scale", 0.4, {"xyx": 2}, "", "")]),
]


def banner():
    image = Image.new("RGBA", (420, 120), CLEAR)
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle([4, 4, 415, 115], radius=28, fill=(255, 236, 170, 255), outline=(150, 90, 30, 255),
                           width=6)
    font = ImageFont.truetype(FONT, 46)
    text = "Shuffle!"
    left, top, right, bottom = draw.textbbox((0, 0), text, font=font)
    draw.text(((420 - (right - left)) / 2 - left, (120 - (bottom - top)) / 2 - top), text, font=font,
              fill=(150, 60, 20, 255))
    return image


def bird():
    image = Image.new("RGBA", (96, 80), CLEAR)
    draw = ImageDraw.Draw(image)
    draw.ellipse([18, 22, 78, 70], fill=(250, 200, 40, 255), outline=(160, 110, 20, 255), width=3)
    draw.ellipse([52, 10, 84, 42], fill=(250, 210, 60, 255), outline=(160, 110, 20, 255), width=3)
    draw.polygon([(82, 24), (95, 29), (82, 33)], fill=(240, 120, 30, 255))
    draw.ellipse([68, 20, 74, 26], fill=(20, 20, 20, 255))
    draw.polygon([(20, 40), (2, 20), (30, 34)], fill=(230, 170, 30, 255))
    return image


def feather():
    image = Image.new("RGBA", (40, 72), CLEAR)
    draw = ImageDraw.Draw(image)
    draw.ellipse([6, 2, 34, 64], fill=(255, 250, 235, 255), outline=(200, 180, 140, 255), width=2)
    draw.line([20, 6, 20, 70], fill=(170, 140, 100, 255), width=2)
    return image


def glow(colour):
    size = 96
    image = Image.new("RGBA", (size, size), CLEAR)
    pixels = image.load()
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - size / 2 + 0.5, y - size / 2 + 0.5) / (size / 2)
            alpha = 0 if d >= 1 else int(230 * (1 - d) ** 1.5)
            pixels[x, y] = colour + (alpha,)
    return image


def leaf():
    image = Image.new("RGBA", (48, 28), CLEAR)
    draw = ImageDraw.Draw(image)
    draw.ellipse([2, 3, 45, 25], fill=(90, 180, 60, 255), outline=(40, 110, 30, 255), width=2)
    draw.line([4, 14, 44, 14], fill=(40, 110, 30, 255), width=2)
    return image


def star(colour, points=8):
    size = 128
    image = Image.new("RGBA", (size, size), CLEAR)
    draw = ImageDraw.Draw(image)
    corners = []
    for i in range(points * 2):
        radius = 62 if i % 2 == 0 else 26
        angle = math.pi * i / points
        corners.append((size / 2 + radius * math.sin(angle), size / 2 - radius * math.cos(angle)))
    draw.polygon(corners, fill=colour + (235,))
    return image


def tractor():
    image = Image.new("RGBA", (128, 96), CLEAR)
    draw = ImageDraw.Draw(image)
    draw.rectangle([20, 30, 100, 66], fill=(200, 40, 40, 255), outline=(110, 20, 20, 255), width=3)
    draw.rectangle([64, 8, 98, 40], fill=(230, 230, 240, 255), outline=(110, 20, 20, 255), width=3)
    draw.rectangle([100, 44, 122, 62], fill=(160, 30, 30, 255))
    draw.ellipse([14, 50, 58, 94], fill=(40, 40, 40, 255), outline=(200, 180, 60, 255), width=5)
    draw.ellipse([80, 62, 110, 92], fill=(40, 40, 40, 255), outline=(200, 180, 60, 255), width=4)
    return image


def hunter():
    image = Image.new("RGBA", (96, 96), CLEAR)
    draw = ImageDraw.Draw(image)
    draw.ellipse([20, 30, 76, 86], fill=(150, 100, 60, 255), outline=(80, 50, 30, 255), width=3)
    draw.ellipse([28, 6, 68, 46], fill=(170, 120, 70, 255), outline=(80, 50, 30, 255), width=3)
    draw.polygon([(30, 14), (22, 0), (40, 10)], fill=(150, 100, 60, 255))
    draw.polygon([(66, 14), (74, 0), (56, 10)], fill=(150, 100, 60, 255))
    draw.ellipse([38, 20, 44, 26], fill=(20, 20, 20, 255))
    draw.ellipse([52, 20, 58, 26], fill=(20, 20, 20, 255))
    # The hunter's run keeps its y scale negated: drawn upside down, it shows upright.
    return image.transpose(Image.FLIP_TOP_BOTTOM)


def shovel():
    image = Image.new("RGBA", (64, 112), CLEAR)
    draw = ImageDraw.Draw(image)
    draw.rectangle([28, 4, 36, 70], fill=(150, 100, 50, 255))
    draw.rectangle([18, 2, 46, 12], fill=(120, 80, 40, 255))
    draw.polygon([(12, 66), (52, 66), (46, 104), (32, 110), (18, 104)], fill=(170, 175, 185, 255),
                 outline=(90, 95, 105, 255))
    return image


def splat():
    image = Image.new("RGBA", (72, 72), CLEAR)
    draw = ImageDraw.Draw(image)
    for i in range(6):
        angle = math.pi * i / 3
        x, y = 36 + 20 * math.cos(angle), 36 + 20 * math.sin(angle)
        draw.ellipse([x - 12, y - 8, x + 12, y + 8], fill=(110, 200, 70, 230), outline=(40, 110, 30, 255), width=2)
    draw.ellipse([24, 24, 48, 48], fill=(150, 230, 90, 255))
    return image


def cart():
    image = Image.new("RGBA", (200, 130), CLEAR)
    draw = ImageDraw.Draw(image)
    draw.polygon([(10, 20), (190, 20), (170, 92), (30, 92)], fill=(170, 100, 50, 255), outline=(90, 50, 20, 255))
    for x in range(40, 170, 30):
        draw.line([x, 24, x + 4, 88], fill=(120, 70, 30, 255), width=3)
    draw.rectangle([4, 12, 196, 26], fill=(120, 70, 30, 255))
    draw.ellipse([34, 80, 80, 126], fill=(50, 50, 50, 255), outline=(200, 180, 60, 255), width=5)
    draw.ellipse([120, 80, 166, 126], fill=(50, 50, 50, 255), outline=(200, 180, 60, 255), width=5)
    return image


def sprite(picture):
    return '<Mesh><Sprite filename="res/textures/effects/%s.png"><Pivot anchor="center"/></Sprite></Mesh>' % picture


def track(name, data, play=False):
    return '<Track name="%s" animationData="%s" loopCount="0"%s/>' % (name, data, ' play="true"' if play else "")


def scene_object(name, picture, z, tracks):
    animations = "<Animations>%s</Animations>" % "".join(tracks) if tracks else ""
    return ('<SceneObject name="%s">%s<Transformation><Translation z="%g"/></Transformation>%s</SceneObject>'
            % (name, sprite(picture), z, animations))


def write_scene(path, objects):
    with open(path, "w") as out:
        out.write(HEADER + "<Scene>\n  <SceneObjects>\n" + "".join("    %s\n" % o for o in objects) +
                  "  </SceneObjects>\n</Scene>\n")


def main():
    with open(ANIMATION_FILE, "w") as out:
        out.write("<Animations>\n%s</Animations>\n" % "".join(animation(*a) for a in ANIMATIONS))

    os.makedirs(TEXTURE_DIR, exist_ok=True)
    pictures = {
        "shuffle_banner": banner(),
        "shuffle_bird": bird(),
        "shuffle_feather": feather(),
        "tile_glow_green": glow((120, 255, 120)),
        "tile_glow_gold": glow((255, 220, 90)),
        "tile_glow_white": glow((255, 255, 255)),
        "leaf": leaf(),
        "burst_star": star((255, 230, 110)),
        "explosion_star": star((255, 150, 60), 12),
        "tractor": tractor(),
        "hunter": hunter(),
        "shovel": shovel(),
        "splat": splat(),
        "cart": cart(),
    }
    for name, image in pictures.items():
        image.save(os.path.join(TEXTURE_DIR, name + ".png"), optimize=True)

    # In front of the pieces (z 0 to 20) and their flights (25).
    write_scene(os.path.join(SCENE_DIR, "shuffle_message.xml"),
                [scene_object("tootlet_shuffle_message", "shuffle_banner", 60,
                              [track("SlideIn", "shuffle_slide_in"), track("SlideOut", "shuffle_slide_out")])])
    with open(os.path.join(SCENE_DIR, "shuffle_message_layout.xml"), "w") as out:
        out.write(HEADER + "<Layout>\n</Layout>\n")

    os.makedirs(OTHERS_DIR, exist_ok=True)
    others = {
        "shuffle_tootlet": ("shuffle_bird", 50, [track("flying", "shuffle_bird_flight")]),
        "shuffle_feather": ("shuffle_feather", 49, [track("flying", "shuffle_feather_flight")]),
        "default_tile_flash": ("tile_glow_white", 0, [track("swell", "tile_flash_swell", True)]),
        "chameleon_tile_flash": ("tile_glow_green", 0, [track("swell", "tile_flash_swell", True)]),
        "match5_matched_tile_flash": ("tile_glow_gold", 0, [track("swell", "tile_flash_swell", True)]),
        "match5_removed_tile_flash": ("tile_glow_white", 0, [track("swell", "tile_flash_swell", True)]),
        "match5_leaf": ("leaf", 0, []),
        "match5_burst": ("burst_star", 0, [track("grow", "burst_grow", True)]),
        "match5_explosion": ("explosion_star", 0, [track("grow", "burst_grow", True)]),
        "match4_matched_tile_flash": ("tile_glow_gold", 0, [track("swell", "tile_flash_swell", True)]),
        "match4_removed_tile_flash": ("tile_glow_white", 0, [track("swell", "tile_flash_swell", True)]),
        "match4_leaf": ("leaf", 0, []),
        "match4_burst": ("burst_star", 0, [track("grow", "burst_grow", True)]),
        "match4_explosion": ("explosion_star", 0, [track("grow", "burst_grow", True)]),
        "matchtl_matched_tile_flash": ("tile_glow_green", 0, [track("swell", "tile_flash_swell", True)]),
        "level_end_cart": ("cart", 0, [track("rock", "cart_rock", True)]),
    }
    for name, (picture, z, tracks) in others.items():
        write_scene(os.path.join(OTHERS_DIR, name + ".xml"), [scene_object(name, picture, z, tracks)])
    # Hero mode's bird beats its wings as a bone animation while the step's tween flies it.
    flapping = piece_models.figure("shuffle_bird", "res/textures/effects/shuffle_bird.png", pictures["shuffle_bird"].size,
                               ["flying"], sprite("shuffle_bird"))
    write_scene(os.path.join(OTHERS_DIR, "tootlet_heromode.xml"),
                ['<SceneObject name="tootlet_heromode"><Transformation><Translation z="50"/></Transformation>'
                 '<SceneObjects>%s</SceneObjects></SceneObject>' % flapping])
    # The T or L match's fronts: hidden children the step shows one by one; each ripples.
    fronts = "".join('<SceneObject name="leaves_%s">%s<Animations>%s</Animations></SceneObject>'
                     % (side, sprite("splat"), track("ripple", "splat_ripple", True))
                     for side in ("left", "right", "up", "down"))
    write_scene(os.path.join(OTHERS_DIR, "matchtl_effect.xml"),
                ['<SceneObject name="matchtl_effect"><SceneObjects>%s</SceneObjects></SceneObject>' % fronts])

    boosters_dir = os.path.join(SCENE_DIR, "entities", "boosters")
    os.makedirs(boosters_dir, exist_ok=True)
    boosters = {
        "tractor": ("tractor", 40, []),
        "hunter": ("hunter", 40, []),
        "shovel": ("shovel", 40, [track("shovel_tapping", "shovel_dig")]),
    }
    for name, (picture, z, tracks) in boosters.items():
        write_scene(os.path.join(boosters_dir, name + ".xml"), [scene_object(name, picture, z, tracks)])


if __name__ == "__main__":
    main()
