#!/usr/bin/python3
"""Draws the board's pieces: crops, their grumpy and sprouting forms, and the board's cells.

Every picture is drawn four times larger than it is stored and scaled down, which smooths its
edges. A body is shaded from a light spot at its upper left to a darker rim, gets a dark
outline and a soft highlight. Each crop has its own silhouette and its own lightness, so that
kinds stay apart in greyscale and for colour-blind players; check_piece_contrast.py measures it.
Used by make_board_content.py; imports nothing but PIL, so the pictures depend only on this file.
"""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

SIZE = 128  # stored size of a piece picture, twice the size it is drawn at
SUPER = 4  # drawn this many times larger, then scaled down
CLEAR = (0, 0, 0, 0)

# Body colour (light, dark) and outline, by crop. Lightness falls from sun to onion in even
# steps, so greyscale alone tells them apart.
CROPS = {
    "sun": {"light": (255, 250, 180), "dark": (250, 204, 40), "outline": (120, 70, 0)},
    "strawberry": {"light": (252, 200, 228), "dark": (236, 124, 180), "outline": (110, 20, 60)},
    "carrot": {"light": (255, 160, 56), "dark": (208, 88, 0), "outline": (100, 40, 0)},
    "water": {"light": (84, 156, 242), "dark": (12, 62, 176), "outline": (10, 30, 90)},
    "apple": {"light": (156, 16, 22), "dark": (78, 0, 8), "outline": (44, 0, 0)},
    "onion": {"light": (136, 88, 188), "dark": (70, 32, 118), "outline": (24, 6, 40)},
}
LEAF = {"light": (140, 220, 90), "dark": (40, 130, 40), "outline": (20, 60, 20)}
STEM = (100, 60, 30)


def _s(value):
    return value * SUPER


def _canvas():
    return Image.new("RGBA", (_s(SIZE), _s(SIZE)), CLEAR)


def _mask():
    return Image.new("L", (_s(SIZE), _s(SIZE)), 0)


def _shaded(mask, light, dark, centre=(0.38, 0.32), reach=0.75):
    """The mask's area filled from light at centre (fractions of the picture) to dark at reach."""
    size = _s(SIZE)
    gradient = Image.radial_gradient("L")  # 256 x 256, 0 at the middle, 255 at the corners' circle
    span = int(size * reach * 2)
    gradient = gradient.resize((span, span), Image.BILINEAR)
    ramp = Image.new("L", (size, size), 255)
    ramp.paste(gradient, (int(size * centre[0] - span / 2), int(size * centre[1] - span / 2)))
    fill = Image.composite(Image.new("RGBA", (size, size), dark + (255,)),
                           Image.new("RGBA", (size, size), light + (255,)), ramp)
    out = _canvas()
    out.paste(fill, (0, 0), mask)
    return out


def _outlined(mask, width):
    """The ring of the given width around the mask, and the mask grown by it."""
    # A blur spreads the mask; a low threshold turns the spread into a grown shape.
    grown = mask.filter(ImageFilter.BoxBlur(_s(width))).point(lambda v: 255 if v > 24 else 0)
    return ImageChops.subtract(grown, mask), grown


def _highlight(mask, box, strength=150):
    """A soft white spot inside box (picture units), kept within the mask."""
    spot = _mask()
    ImageDraw.Draw(spot).ellipse([_s(v) for v in box], fill=strength)
    spot = spot.filter(ImageFilter.GaussianBlur(_s(3)))
    spot = ImageChops.multiply(spot, mask)
    white = _canvas()
    white.paste((255, 255, 255, 255), (0, 0), spot)
    return white


def body(picture, mask, colours, highlight=None, outline=3):
    """Draws a shaded, outlined body of the mask onto picture."""
    ring, _ = _outlined(mask, outline)
    line = _canvas()
    line.paste(colours["outline"] + (255,), (0, 0), ring)
    picture.alpha_composite(line)
    picture.alpha_composite(_shaded(mask, colours["light"], colours["dark"]))
    if highlight is not None:
        picture.alpha_composite(_highlight(mask, highlight))


def _polygon(points, fill=255):
    mask = _mask()
    ImageDraw.Draw(mask).polygon([(_s(x), _s(y)) for x, y in points], fill=fill)
    return mask


def _ellipse(box, fill=255, mask=None):
    mask = mask if mask is not None else _mask()
    ImageDraw.Draw(mask).ellipse([_s(v) for v in box], fill=fill)
    return mask


def _leaf(picture, centre, length, width, angle):
    """A pointed leaf from centre outwards at angle (degrees, 0 = up, clockwise)."""
    a = math.radians(angle)
    ux, uy = math.sin(a), -math.cos(a)
    px, py = -uy, ux
    cx, cy = centre
    points = []
    for i in range(17):
        t = i / 16.0
        w = width * math.sin(math.pi * t) / 2
        points.append((cx + ux * length * t + px * w, cy + uy * length * t + py * w))
    for i in range(16, -1, -1):
        t = i / 16.0
        w = width * math.sin(math.pi * t) / 2
        points.append((cx + ux * length * t - px * w, cy + uy * length * t - py * w))
    body(picture, _polygon(points), LEAF, outline=2)


def _stroke(picture, points, colour, width):
    layer = _canvas()
    ImageDraw.Draw(layer).line([(_s(x), _s(y)) for x, y in points], fill=colour + (255,), width=_s(width),
                               joint="curve")
    picture.alpha_composite(layer)


def _dots(picture, points, colour, radius):
    layer = _canvas()
    draw = ImageDraw.Draw(layer)
    for x, y in points:
        draw.ellipse([_s(x - radius), _s(y - radius), _s(x + radius), _s(y + radius)], fill=colour)
    picture.alpha_composite(layer)


def apple(picture):
    mask = _ellipse([14, 30, 72, 114])
    _ellipse([56, 30, 114, 114], mask=mask)
    _ellipse([20, 44, 108, 116], mask=mask)
    # The dimple where the stem goes in.
    _ellipse([54, 24, 74, 40], fill=0, mask=mask)
    _stroke(picture, [(64, 38), (66, 22), (72, 12)], STEM, 6)
    body(picture, mask, CROPS["apple"], highlight=(26, 44, 50, 74))
    _leaf(picture, (68, 24), 34, 18, 60)


def carrot(picture):
    points = [(22, 34), (106, 34), (110, 40), (70, 120), (58, 120), (18, 40)]
    mask = _polygon(points)
    _ellipse([16, 26, 112, 52], mask=mask)
    body(picture, mask, CROPS["carrot"], highlight=(28, 34, 56, 70))
    for y, x0, x1 in ((58, 34, 52), (76, 70, 86), (94, 50, 62)):
        _stroke(picture, [(x0, y), (x1, y + 2)], CROPS["carrot"]["outline"], 3)
    for angle in (-30, 0, 30):
        _leaf(picture, (64, 32), 30, 14, angle)


def onion(picture):
    # A round bulb drawn out to a point on top.
    mask = _polygon([(64, 8), (30, 56), (98, 56)])
    _ellipse([18, 36, 110, 116], mask=mask)
    body(picture, mask, CROPS["onion"], highlight=(30, 48, 52, 80))
    # Clear of the middle, where the board's tests look for the body's colour.
    for dx in (-28, -10, 10, 28):
        _stroke(picture, [(64 + dx * 0.2, 24), (64 + dx * 1.1, 70), (64 + dx * 0.6, 112)], (178, 136, 218), 2)
    for dx in (-8, 0, 8):
        _stroke(picture, [(64, 114), (64 + dx, 122)], (230, 220, 190), 3)
    _stroke(picture, [(64, 20), (62, 6)], LEAF["dark"], 5)


def strawberry(picture):
    points = []
    for i in range(64):
        t = 2 * math.pi * i / 64
        # Broad shoulders, narrowing to a rounded tip below.
        x = 64 + 50 * math.sin(t) * (0.55 + 0.45 * (1 + math.cos(t)) / 2)
        y = 68 - 48 * math.cos(t)
        points.append((x, y))
    mask = _polygon([(x, min(y + 4, 124)) for x, y in points])
    body(picture, mask, CROPS["strawberry"], highlight=(28, 34, 52, 62))
    seeds = [(44, 50), (64, 46), (84, 50), (36, 70), (56, 66), (76, 66), (94, 70), (48, 88), (68, 86), (84, 88),
             (58, 104), (72, 104)]
    _dots(picture, seeds, (255, 240, 160, 255), 2.5)
    for angle in (-70, -30, 30, 70, 0):
        _leaf(picture, (64, 26), 24, 12, angle + 180 if abs(angle) == 70 else angle)


def sun(picture):
    points = []
    for i in range(24):
        t = 2 * math.pi * i / 24
        r = 58 if i % 2 == 0 else 40
        points.append((64 + r * math.sin(t), 64 - r * math.cos(t)))
    rays = _polygon(points)
    disc = _ellipse([30, 30, 98, 98])
    body(picture, ImageChops.lighter(rays, disc), CROPS["sun"], highlight=(34, 32, 60, 56))
    outline = CROPS["sun"]["outline"]
    _dots(picture, [(52, 60), (76, 60)], outline + (255,), 4)
    _stroke(picture, [(50, 74), (58, 80), (70, 80), (78, 74)], outline, 3)


def water(picture):
    points = []
    for i in range(64):
        t = 2 * math.pi * i / 64
        # A drop: a circle below pulled up to a point.
        c = math.cos(t)
        r = 44
        x = 64 + r * math.sin(t) * (1 - 0.85 * max(0.0, c) ** 1.5)
        y = 78 - r * c * (1.9 if c > 0 else 1.0)
        points.append((x, y))
    mask = _polygon(points)
    body(picture, mask, CROPS["water"], highlight=(42, 62, 62, 98))
    _stroke(picture, [(86, 86), (80, 102), (68, 110)], (200, 230, 255), 4)


DRAW = {"apple": apple, "carrot": carrot, "onion": onion, "strawberry": strawberry, "sun": sun, "water": water}


def _grumpy(picture, crop):
    colour = (20, 10, 10, 255)
    _dots(picture, [(50, 66), (78, 66)], colour, 5)
    for points in (((38, 52), (58, 60)), ((90, 52), (70, 60))):
        _stroke(picture, points, colour[:3], 5)
    _stroke(picture, [(52, 90), (64, 84), (76, 90)], colour[:3], 4)


def _sprout(picture):
    _stroke(picture, [(64, 34), (64, 4)], LEAF["dark"], 5)
    _leaf(picture, (64, 12), 22, 12, -60)
    _leaf(picture, (64, 14), 22, 12, 60)


def crop(kind, form=""):
    """The crop's picture at SIZE; form is "", "grumpy" or "sprout"."""
    picture = _canvas()
    DRAW[kind](picture)
    if form == "grumpy":
        _grumpy(picture, kind)
    elif form == "sprout":
        _sprout(picture)
    return picture.resize((SIZE, SIZE), Image.LANCZOS)


def kind_of(clip):
    """The crop a movie clip shows, or None."""
    for kind in DRAW:
        if kind in clip:
            return kind
    return None


# The board's other characters and objects, by movie clip.
FUR = {"light": (250, 250, 250), "dark": (176, 176, 190), "outline": (70, 70, 86)}
SHELL = {"light": (255, 252, 236), "dark": (214, 200, 160), "outline": (110, 90, 50)}
SCALY = {"light": (170, 226, 120), "dark": (60, 140, 60), "outline": (20, 60, 20)}
CHICK = {"light": (255, 246, 150), "dark": (246, 196, 40), "outline": (130, 90, 0)}
STONE = {"light": (220, 220, 226), "dark": (128, 128, 140), "outline": (60, 60, 70)}
STEEL = {"light": (236, 236, 240), "dark": (130, 136, 150), "outline": (40, 44, 56)}
BRASS = {"light": (255, 230, 140), "dark": (200, 140, 30), "outline": (90, 60, 10)}
EYE = (30, 20, 20, 255)


def _eyes(picture, left, right, radius=5):
    _dots(picture, [left, right], EYE, radius)
    _dots(picture, [(left[0] - radius * 0.35, left[1] - radius * 0.4), (right[0] - radius * 0.35,
                                                                         right[1] - radius * 0.4)],
          (255, 255, 255, 255), radius * 0.35)


def rabbit(picture):
    for x, angle in ((46, -12), (82, 12)):
        ear = _ellipse([x - 13, 4, x + 13, 64])
        ear = ear.rotate(-angle, center=(_s(x), _s(60)), resample=Image.BICUBIC)
        body(picture, ear, FUR)
        inner = _ellipse([x - 6, 14, x + 6, 56]).rotate(-angle, center=(_s(x), _s(60)), resample=Image.BICUBIC)
        layer = _canvas()
        layer.paste((246, 160, 190, 255), (0, 0), inner)
        picture.alpha_composite(layer)
    head = _ellipse([18, 44, 110, 122])
    body(picture, head, FUR, highlight=(32, 52, 58, 76))
    _eyes(picture, (48, 74), (80, 74), 6)
    _dots(picture, [(64, 90)], (240, 110, 150, 255), 5)
    _stroke(picture, [(64, 95), (64, 100)], (70, 70, 86), 2)
    layer = _canvas()
    ImageDraw.Draw(layer).rectangle([_s(58), _s(100), _s(70), _s(110)], fill=(255, 255, 255, 255),
                                    outline=(70, 70, 86, 255), width=_s(1))
    picture.alpha_composite(layer)
    for side in (-1, 1):
        for dy in (-3, 3):
            _stroke(picture, [(64 + side * 12, 94 + dy), (64 + side * 34, 90 + dy * 2)], (70, 70, 86), 1)


def _egg(picture, colours, spots, cracked):
    mask = _polygon([(64 + 42 * math.sin(t) * (0.82 - 0.18 * math.cos(t)), 70 - 50 * math.cos(t))
                     for t in (2 * math.pi * i / 64 for i in range(64))])
    body(picture, mask, colours, highlight=(36, 34, 58, 70))
    if spots is not None:
        _dots(picture, [(50, 60), (78, 52), (70, 88), (44, 94), (86, 80), (60, 40)], spots, 5)
    if cracked:
        _stroke(picture, [(24, 72), (40, 62), (50, 76), (64, 62), (76, 78), (90, 64), (104, 72)],
                colours["outline"], 4)


def egg(picture):
    _egg(picture, SHELL, (200, 170, 120, 255), False)


def egg_cracked(picture):
    _egg(picture, SHELL, (200, 170, 120, 255), True)


def alligator_egg(picture):
    _egg(picture, SCALY, (40, 110, 40, 255), False)


def alligator_egg_cracked(picture):
    _egg(picture, SCALY, (40, 110, 40, 255), True)


def chick(picture):
    body(picture, _ellipse([22, 34, 106, 116]), CHICK, highlight=(34, 44, 58, 74))
    _leaf(picture, (64, 36), 14, 8, -20)
    wing = _ellipse([74, 70, 102, 96])
    body(picture, wing, CHICK, outline=2)
    _eyes(picture, (50, 64), (74, 64), 5)
    body(picture, _polygon([(56, 76), (72, 76), (64, 90)]), {"light": (255, 170, 60), "dark": (230, 110, 0),
                                                              "outline": (120, 50, 0)}, outline=2)


def chameleon(picture):
    # A curled tail, a body and a head with a big eye.
    tail = _ellipse([14, 58, 62, 106])
    tail = ImageChops.subtract(tail, _ellipse([28, 72, 48, 92]))
    body(picture, tail, SCALY)
    body(picture, _ellipse([36, 38, 104, 96]), SCALY, highlight=(46, 46, 70, 62))
    body(picture, _ellipse([70, 28, 118, 70]), SCALY)
    body(picture, _ellipse([86, 36, 106, 56]), {"light": (255, 255, 255), "dark": (200, 220, 200),
                                                "outline": (20, 60, 20)}, outline=2)
    _dots(picture, [(98, 46)], EYE, 4)
    for x in (52, 82):
        _stroke(picture, [(x, 92), (x - 4, 110)], SCALY["outline"], 5)


def lock(picture):
    # Two chains across the cell, and the padlock that holds them at the bottom.
    for start, end in (((6, 6), (122, 122)), ((122, 6), (6, 122))):
        for i in range(9):
            t = (i + 0.5) / 9
            x = start[0] + (end[0] - start[0]) * t
            y = start[1] + (end[1] - start[1]) * t
            link = _ellipse([x - 7, y - 7, x + 7, y + 7])
            link = ImageChops.subtract(link, _ellipse([x - 3, y - 3, x + 3, y + 3]))
            body(picture, link, STEEL, outline=1)
    shackle = ImageChops.subtract(_ellipse([46, 62, 82, 98]), _ellipse([54, 70, 74, 90]))
    body(picture, shackle, STEEL, outline=2)
    body(picture, _polygon([(40, 82), (88, 82), (88, 118), (40, 118)]), BRASS, highlight=(44, 84, 60, 96))
    _dots(picture, [(64, 96)], EYE, 4)
    _stroke(picture, [(64, 98), (64, 108)], EYE[:3], 3)


def grass(picture, colours=None):
    colours = colours or {"light": (150, 230, 100), "dark": (40, 140, 40), "outline": (20, 70, 20)}
    for x, lean, height in ((30, -14, 70), (50, -6, 90), (64, 0, 100), (78, 6, 90), (98, 14, 70), (40, 4, 60),
                            (88, -4, 60)):
        blade = _polygon([(x - 7, 118), (x + 7, 118), (x + lean, 118 - height)])
        body(picture, blade, colours, outline=2)


def antigrass(picture):
    grass(picture, {"light": (220, 190, 120), "dark": (150, 100, 40), "outline": (80, 50, 20)})


def fount(picture, water=True):
    body(picture, _polygon([(16, 78), (112, 78), (100, 118), (28, 118)]), STONE, highlight=(30, 82, 60, 94))
    body(picture, _polygon([(54, 36), (74, 36), (70, 80), (58, 80)]), STONE)
    if water:
        for dx in (-1, 1):
            _stroke(picture, [(64, 34), (64 + 20 * dx, 22), (64 + 38 * dx, 42), (64 + 42 * dx, 74)],
                    (90, 170, 250), 5)
        body(picture, _ellipse([22, 70, 106, 88]), CROPS["water"], outline=2)


def fount_spent(picture):
    fount(picture, water=False)


def fount_water(picture):
    # Water standing round the cell's edge, with drops at its corners: drawn over the crop that
    # stands in it, which stays in sight.
    pool = ImageChops.subtract(_ellipse([2, 2, 126, 126]), _ellipse([16, 16, 112, 112]))
    layer = _canvas()
    layer.paste((84, 156, 242, 150), (0, 0), pool)
    picture.alpha_composite(layer)
    for x, y in ((18, 18), (110, 18), (18, 110), (110, 110)):
        body(picture, _ellipse([x - 8, y - 8, x + 8, y + 8]), CROPS["water"], outline=2)


SPECIALS = {
    "special_rabbit": rabbit,
    "special_egg": egg,
    "special_egg_cracked": egg_cracked,
    "special_alligator_egg": alligator_egg,
    "special_alligator_cracked_egg": alligator_egg_cracked,
    "special_chick": chick,
    "chameleon": chameleon,
    "blocker_item_lock": lock,
    "special_grass": grass,
    "special_antigrass": antigrass,
    "special_fount": fount,
    "special_fount_spent": fount_spent,
    "special_fount_water": fount_water,
}


def special(clip):
    """The clip's drawing at SIZE, or None when it has none of its own."""
    draw = SPECIALS.get(clip)
    if draw is None:
        return None
    picture = _canvas()
    draw(picture)
    return picture.resize((SIZE, SIZE), Image.LANCZOS)


def alligator(picture, awake=1.0):
    """A head seen from the front; awake from 1 (eyes wide) to 0 (asleep)."""
    body(picture, _ellipse([14, 40, 114, 120]), SCALY, highlight=(28, 52, 56, 78))
    for x in (42, 86):
        body(picture, _ellipse([x - 17, 22, x + 17, 58]), SCALY, outline=2)
        body(picture, _ellipse([x - 11, 28, x + 11, 50]), {"light": (255, 255, 240), "dark": (230, 230, 200),
                                                          "outline": (20, 60, 20)}, outline=1)
        if awake > 0.3:
            _dots(picture, [(x, 41 - 4 * (1 - awake))], EYE, 6 * awake)
        lid = _polygon([(x - 13, 26), (x + 13, 26), (x + 13, 26 + 24 * (1 - awake)), (x - 13, 26 + 24 * (1 - awake))])
        lid = ImageChops.multiply(lid, _ellipse([x - 12, 27, x + 12, 49]))
        layer = _canvas()
        layer.paste(SCALY["dark"] + (255,), (0, 0), lid)
        picture.alpha_composite(layer)
    _stroke(picture, [(30, 96), (46, 102), (64, 104), (82, 102), (98, 96)], SCALY["outline"], 4)
    for x in (40, 56, 72, 88):
        body(picture, _polygon([(x - 5, 100), (x + 5, 100), (x, 110)]), SHELL, outline=1)
    _dots(picture, [(54, 76), (74, 76)], (30, 80, 30, 255), 3)
    if awake < 0.3:
        _stroke(picture, [(96, 18), (112, 18), (96, 32), (112, 32)], (255, 255, 255), 3)


def nest(picture, eggs=3):
    for i in range(eggs):
        x = (44, 84, 64)[i]
        y = (60, 60, 50)[i]
        mask = _ellipse([x - 16, y - 22, x + 16, y + 22])
        body(picture, mask, SCALY, outline=2)
    bowl = _polygon([(10, 70), (118, 70), (104, 116), (24, 116)])
    body(picture, bowl, {"light": (200, 150, 90), "dark": (120, 76, 30), "outline": (60, 36, 10)},
         highlight=(24, 72, 60, 86))
    for y in (80, 92, 104):
        _stroke(picture, [(18, y), (50, y + 4), (80, y - 3), (110, y + 2)], (90, 56, 20), 3)


def grower(picture, growth=1.0):
    body(picture, _polygon([(34, 84), (94, 84), (86, 120), (42, 120)]),
         {"light": (240, 150, 110), "dark": (180, 80, 50), "outline": (90, 40, 20)}, highlight=(38, 86, 56, 100))
    top = 84 - 60 * growth
    _stroke(picture, [(64, 86), (64, top)], LEAF["dark"], 5)
    for i in range(int(1 + 3 * growth)):
        y = 80 - i * 16
        if y < top:
            break
        _leaf(picture, (64, y), 18 + 8 * growth, 12, -60 if i % 2 == 0 else 60)
    if growth >= 1.0:
        petals = _mask()
        for angle in range(0, 360, 60):
            a = math.radians(angle)
            _ellipse([64 + 10 * math.cos(a) - 8, top + 10 * math.sin(a) - 8, 64 + 10 * math.cos(a) + 8,
                      top + 10 * math.sin(a) + 8], mask=petals)
        body(picture, petals, CROPS["strawberry"], outline=2)
        _dots(picture, [(64, top)], (250, 210, 40, 255), 6)


def antigrass_half(picture):
    colours = {"light": (220, 190, 120), "dark": (150, 100, 40), "outline": (80, 50, 20)}
    for x, lean, height in ((40, -8, 50), (64, 0, 66), (88, 8, 50)):
        body(picture, _polygon([(x - 7, 118), (x + 7, 118), (x + lean, 118 - height)]), colours, outline=2)


SPECIALS.update({
    "special_alligator": alligator,
    "special_alligator_nest": nest,
    "special_grower": lambda picture: grower(picture, 0.35),
})
# By clip, then health stage (the first at full health): the drawing of that stage.
STAGES = {
    "special_alligator": {
        "alligator_awake": lambda p: alligator(p, 1.0),
        "alligator_tired": lambda p: alligator(p, 0.5),
        "alligator_sleepy": lambda p: alligator(p, 0.0),
    },
    "special_alligator_nest": {
        "stage1_stage1idle": lambda p: nest(p, 3),
        "stage2_stage2idle": lambda p: nest(p, 2),
        "stage3_stage3idle": lambda p: nest(p, 1),
    },
    "special_antigrass": {"antigrass_full": antigrass, "antigrass_half": antigrass_half},
    "special_grower": {
        "grower_AB": lambda p: grower(p, 0.35),
        "grower_BC": lambda p: grower(p, 0.7),
        "grower_C": lambda p: grower(p, 1.0),
    },
}


def stage(clip, name):
    """The drawing of one health stage of the clip at SIZE, or None when it has none of its own."""
    draw = STAGES.get(clip, {}).get(name)
    if draw is None:
        return None
    picture = _canvas()
    draw(picture)
    return picture.resize((SIZE, SIZE), Image.LANCZOS)
