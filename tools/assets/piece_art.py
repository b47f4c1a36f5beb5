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
