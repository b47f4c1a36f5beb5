#!/usr/bin/python3
"""Draws the boss of boss levels, a masked raccoon, in layers that its model moves apart (tail,
body, head, paws and one face per health stage), and the health gauge around it in the info
panel. Drawn with piece_art's shading, outline and highlight, four times larger and scaled down.
Used by boss_model.py and make_level_screen_content.py.
"""
import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import piece_art  # noqa: E402
from piece_art import _canvas, _dots, _ellipse, _polygon, _s, _stroke, body  # noqa: E402

FRAME = piece_art.SIZE  # every layer spans the whole character's frame, y downwards
FUR = {"light": (214, 214, 222), "dark": (122, 120, 136), "outline": (40, 38, 50)}
DARK_FUR = {"light": (96, 92, 108), "dark": (44, 40, 54), "outline": (20, 18, 26)}
CREAM = {"light": (255, 252, 244), "dark": (214, 206, 196), "outline": (40, 38, 50)}
MASK = (34, 30, 40, 255)
INK = (24, 18, 22)
PINK = (236, 140, 160, 255)
PLASTER = (238, 196, 140, 255)

# Where the moving parts turn, in frame units; the model's bones sit there.
FOOT = (64, 122)
NECK = (64, 80)
TAIL_BASE = (84, 108)
PAWS = ((46, 98), (82, 98))
FACE = (64, 50)


def _fill(picture, mask, colour):
    layer = _canvas()
    layer.paste(colour, (0, 0), mask)
    picture.alpha_composite(layer)


def tail(picture):
    # A bushy tail curling up behind the right side, ringed dark and light.
    points = []
    for i in range(25):
        t = i / 24.0
        angle = math.radians(-20 + 120 * t)
        points.append((80 + 26 * math.sin(angle), 108 - 60 * t))
    tip = points[-1]
    mask = _ellipse([0, 0, 0, 0])
    draw = ImageDraw.Draw(mask)
    for i, (x, y) in enumerate(points):
        radius = 9 + 4 * math.sin(math.pi * i / 24.0)
        draw.ellipse([_s(x - radius), _s(y - radius), _s(x + radius), _s(y + radius)], fill=255)
    body(picture, mask, FUR)
    for i in (6, 12, 18, 24):
        x, y = points[i]
        radius = 9 + 4 * math.sin(math.pi * i / 24.0)
        ring = _ellipse([x - radius, y - 3, x + radius, y + 4])
        ring = Image.composite(ring, _ellipse([0, 0, 0, 0]), mask)
        _fill(picture, ring, DARK_FUR["dark"] + (255,))
    _dots(picture, [tip], DARK_FUR["dark"] + (255,), 6)


def torso(picture):
    body(picture, _ellipse([36, 72, 92, 124]), FUR, highlight=(44, 80, 60, 96))
    belly = _ellipse([48, 86, 80, 122])
    _fill(picture, belly, CREAM["light"] + (255,))
    # A thief's striped scarf round the neck.
    scarf = _polygon([(40, 78), (88, 78), (86, 90), (42, 90)])
    body(picture, scarf, {"light": (170, 60, 200), "dark": (96, 30, 130), "outline": (40, 10, 60)}, outline=2)
    for x in (50, 62, 74):
        _stroke(picture, [(x, 80), (x + 4, 88)], (230, 190, 250), 2)


def head(picture):
    for x, lean in ((34, -1), (94, 1)):
        ear = _polygon([(x - 14, 36), (x + 10 * lean, 4), (x + 14, 36)])
        body(picture, ear, DARK_FUR, outline=2)
        inner = _polygon([(x - 7, 32), (x + 6 * lean, 14), (x + 7, 32)])
        _fill(picture, inner, PINK)
    skull = _ellipse([18, 20, 110, 86])
    body(picture, skull, FUR, highlight=(34, 26, 62, 44))
    # The bandit's mask across the eyes, with light brows above it.
    mask = _polygon([(22, 46), (34, 34), (58, 38), (64, 44), (70, 38), (94, 34), (106, 46), (98, 60), (76, 58),
                     (64, 52), (52, 58), (30, 60)])
    _fill(picture, mask, MASK)
    _stroke(picture, [(32, 31), (50, 28)], CREAM["light"], 3)
    _stroke(picture, [(78, 28), (96, 31)], CREAM["light"], 3)
    muzzle = _ellipse([44, 56, 84, 82])
    body(picture, muzzle, CREAM, outline=1)
    _dots(picture, [(64, 62)], INK + (255,), 5)
    _dots(picture, [(62, 60)], (255, 255, 255, 200), 1.5)


def paw(picture, centre):
    x, y = centre
    body(picture, _ellipse([x - 9, y - 8, x + 9, y + 8]), DARK_FUR, outline=2)


def paw_left(picture):
    paw(picture, PAWS[0])


def paw_right(picture):
    paw(picture, PAWS[1])


def _eye(picture, centre, radius, pupil, look=(0, 0)):
    x, y = centre
    _dots(picture, [centre], (255, 255, 255, 255), radius)
    _dots(picture, [(x + look[0], y + look[1])], INK + (255,), pupil)


def _lid(picture, centre, radius, drop):
    """An eyelid over the top of the eye, down by drop of its height."""
    x, y = centre
    lid = _ellipse([x - radius - 1, y - radius - 1, x + radius + 1, y + radius + 1])
    cut = _polygon([(x - radius - 2, y - radius - 2), (x + radius + 2, y - radius - 2),
                    (x + radius + 2, y - radius + 2 * radius * drop), (x - radius - 2, y - radius + 2 * radius * drop)])
    _fill(picture, ImageChops.multiply(lid, cut), MASK)


def _plaster(picture, centre, angle):
    x, y = centre
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    px, py = -uy, ux
    points = [(x - 11 * ux - 4 * px, y - 11 * uy - 4 * py), (x + 11 * ux - 4 * px, y + 11 * uy - 4 * py),
              (x + 11 * ux + 4 * px, y + 11 * uy + 4 * py), (x - 11 * ux + 4 * px, y - 11 * uy + 4 * py)]
    body(picture, _polygon(points), {"light": PLASTER[:3], "dark": (214, 160, 100), "outline": (120, 80, 40)},
         outline=1)
    _dots(picture, [(x - 2, y), (x + 2, y)], (190, 140, 90, 255), 1)


def face_a(picture):
    # Smug: half-shut eyes looking aside, one brow up, a crooked grin with a fang.
    for centre in ((48, 46), (80, 46)):
        _eye(picture, centre, 6, 3.2, (2, 1))
        _lid(picture, centre, 6, 0.45)
    _stroke(picture, [(70, 36), (80, 32), (90, 35)], INK, 2)
    _stroke(picture, [(54, 72), (62, 74), (72, 72), (78, 67)], INK, 2)
    fang = _polygon([(66, 73), (70, 73), (68, 78)])
    _fill(picture, fang, (255, 255, 255, 255))


def face_b(picture):
    # Cross: brows down to the nose, a frown, a plaster on the cheek.
    for centre in ((48, 47), (80, 47)):
        _eye(picture, centre, 6, 3.2)
        _lid(picture, centre, 6, 0.3)
    _stroke(picture, [(38, 36), (58, 42)], INK, 3)
    _stroke(picture, [(90, 36), (70, 42)], INK, 3)
    _stroke(picture, [(54, 76), (64, 71), (74, 76)], INK, 2)
    _plaster(picture, (92, 66), -30)


def face_c(picture):
    # Worried: wide eyes with small pupils, brows up in the middle, a wobbly mouth, sweat.
    for centre in ((48, 46), (80, 46)):
        _eye(picture, centre, 7, 2.2)
    _stroke(picture, [(38, 38), (56, 33)], INK, 2)
    _stroke(picture, [(90, 38), (72, 33)], INK, 2)
    _stroke(picture, [(54, 75), (59, 72), (64, 75), (69, 72), (74, 75)], INK, 2)
    _plaster(picture, (92, 66), -30)
    _plaster(picture, (34, 24), 40)
    drop = _polygon([(106, 28), (101, 38), (111, 38)])
    _ellipse([101, 33, 111, 43], mask=drop)
    body(picture, drop, {"light": (220, 240, 255), "dark": (120, 180, 240), "outline": (30, 70, 130)}, outline=1)


def _spiral(picture, centre, radius):
    x, y = centre
    points = []
    for i in range(40):
        t = i / 39.0
        a = t * 4 * math.pi
        points.append((x + radius * t * math.cos(a), y + radius * t * math.sin(a)))
    _dots(picture, [centre], (255, 255, 255, 255), radius + 1)
    _stroke(picture, points, INK, 2)


def _star(picture, centre, radius):
    x, y = centre
    points = []
    for i in range(10):
        r = radius if i % 2 == 0 else radius * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        points.append((x + r * math.cos(a), y + r * math.sin(a)))
    body(picture, _polygon(points), {"light": (255, 250, 170), "dark": (250, 200, 30), "outline": (120, 70, 0)},
         outline=1)


def face_d(picture):
    # Beaten: spiral eyes, tongue out, plasters and stars round the head.
    for centre in ((48, 46), (80, 46)):
        _spiral(picture, centre, 6)
    _stroke(picture, [(54, 72), (74, 72)], INK, 2)
    tongue = _ellipse([62, 70, 72, 82])
    body(picture, tongue, {"light": (250, 150, 170), "dark": (210, 80, 110), "outline": (90, 20, 40)}, outline=1)
    _plaster(picture, (92, 66), -30)
    _plaster(picture, (34, 24), 40)
    for centre in ((24, 14), (64, 8), (104, 14)):
        _star(picture, centre, 7)


# Back to front, as the model draws them; each its own bone.
LAYERS = [("tail", tail), ("body", torso), ("head", head), ("face_a", face_a), ("face_b", face_b),
          ("face_c", face_c), ("face_d", face_d), ("paw_left", paw_left), ("paw_right", paw_right)]


def layer(name, size=FRAME):
    picture = _canvas()
    dict(LAYERS)[name](picture)
    return picture.resize((size, size), Image.LANCZOS)


def portrait(size, face="face_a"):
    """The whole boss in one picture of size pixels with the given face."""
    picture = _canvas()
    for name, draw in LAYERS:
        if not name.startswith("face_") or name == face:
            draw(picture)
    return picture.resize((size, size), Image.LANCZOS)


# The health gauge: the progress clock shows its picture from the angle (1 - fraction) of a
# turn clockwise from the top to the top again, and the panel maps health 0..100 to the
# fractions 0.40..0.85; so health lies on the arc from 54 (full) to 216 degrees (none).
GAUGE_FULL = (1 - 0.85) * 360
GAUGE_EMPTY = (1 - 0.40) * 360
# Stage colours from full health down: each quarter its own, with a notch between them.
STAGES = [(230, 40, 40), (246, 130, 30), (246, 204, 40), (80, 190, 60)]


def _angle_point(centre, radius, degrees):
    a = math.radians(degrees)
    return centre + radius * math.sin(a), centre - radius * math.cos(a)


def _arc_mask(size, outer, inner, start, end):
    """The ring between the radii, from start to end degrees clockwise from the top."""
    size4 = size * 4
    centre = size4 / 2.0
    mask = Image.new("L", (size4, size4), 0)
    points = [_angle_point(centre, outer * 4, start + (end - start) * i / 48.0) for i in range(49)]
    points += [_angle_point(centre, inner * 4, end - (end - start) * i / 48.0) for i in range(49)]
    ImageDraw.Draw(mask).polygon(points, fill=255)
    return mask


def gauge(size, filled):
    """The gauge at size pixels: filled gives the coloured stages, otherwise the empty track."""
    size4 = size * 4
    outer, inner = size / 2.0 - 2, size / 2.0 - 15
    picture = Image.new("RGBA", (size4, size4), (0, 0, 0, 0))
    rim = _arc_mask(size, outer + 2, inner - 2, GAUGE_FULL - 2, GAUGE_EMPTY + 2)
    picture.paste((60, 30, 24, 255), (0, 0), rim)
    if not filled:
        picture.paste((90, 70, 60, 255), (0, 0), _arc_mask(size, outer, inner, GAUGE_FULL, GAUGE_EMPTY))
    else:
        span = (GAUGE_EMPTY - GAUGE_FULL) / 4.0
        for i, colour in enumerate(STAGES):
            # From the empty end: the lowest quarter first.
            end = GAUGE_EMPTY - i * span
            start = end - span
            picture.paste(colour + (255,), (0, 0), _arc_mask(size, outer, inner, start + 0.8, end - 0.8))
            shine = _arc_mask(size, outer - 2, outer - 5, start + 1.5, end - 1.5)
            picture.paste(tuple(min(255, c + 70) for c in colour) + (255,), (0, 0), shine)
    return picture.resize((size, size), Image.LANCZOS)
