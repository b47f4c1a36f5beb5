#!/usr/bin/python3
"""The pictures of the things the player owns and spends, drawn once for every screen: a life
(a heart), magic beans (the soft currency), gold bars (the hard currency), and the dialogs'
close button and the bars' plus. Each is a function of its size in pixels, so that the top bar,
the map, the shop, the buy dialogs, the message centre and the level screen show the same
picture at their own sizes. Shapes are drawn four times larger, shaded from a light spot to a
darker rim, outlined and highlighted as the board's pieces are, then scaled down.
Used by make_root_bars.py, make_buy_dialogs.py, make_map_content.py, make_messages_view.py,
make_main_menu.py, make_game_over_dialogs.py and make_social_dialogs.py.
"""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

SUPER = 4
CLEAR = (0, 0, 0, 0)
HEART = {"light": (255, 120, 130), "dark": (200, 20, 44), "outline": (110, 0, 20)}
BEAN = {"light": (176, 236, 110), "dark": (60, 150, 40), "outline": (24, 80, 20)}
GOLD = {"light": (255, 220, 90), "dark": (206, 130, 0), "outline": (110, 66, 0)}
CLOSE = {"light": (250, 110, 90), "dark": (190, 40, 30), "outline": (100, 16, 10)}
PLUS = {"light": (140, 220, 110), "dark": (50, 150, 50), "outline": (255, 255, 255)}

# The dialogs' close button is stored at this many pixels and drawn at about as many units of the
# 1080 x 1920 column: 28 pixels on a 320 x 480 window, large enough to see and to tap there.
CLOSE_BUTTON_SIZE = 112


class _Canvas:
    """A picture drawn in units of 0..1 across its width, SUPER times larger than stored."""

    def __init__(self, size):
        self.size = size
        self.span = size * SUPER
        self.picture = Image.new("RGBA", (self.span, self.span), CLEAR)

    def p(self, x, y):
        return x * self.span, y * self.span

    def mask(self):
        return Image.new("L", (self.span, self.span), 0)

    def polygon(self, points, mask=None):
        mask = mask if mask is not None else self.mask()
        ImageDraw.Draw(mask).polygon([self.p(x, y) for x, y in points], fill=255)
        return mask

    def ellipse(self, box, mask=None):
        mask = mask if mask is not None else self.mask()
        ImageDraw.Draw(mask).ellipse(list(self.p(box[0], box[1])) + list(self.p(box[2], box[3])), fill=255)
        return mask

    def body(self, mask, colours, outline=0.035, centre=(0.38, 0.3), highlight=None):
        """The mask filled from light at centre to dark at its rim, with an outline around it."""
        width = max(1, int(outline * self.span))
        grown = mask.filter(ImageFilter.BoxBlur(width)).point(lambda v: 255 if v > 24 else 0)
        ring = ImageChops.subtract(grown, mask)
        line = Image.new("RGBA", (self.span, self.span), colours["outline"] + (255,))
        self.picture.paste(line, (0, 0), ring)
        gradient = Image.radial_gradient("L").resize((int(self.span * 1.5), int(self.span * 1.5)), Image.BILINEAR)
        ramp = Image.new("L", (self.span, self.span), 255)
        ramp.paste(gradient, (int(self.span * (centre[0] - 0.75)), int(self.span * (centre[1] - 0.75))))
        fill = Image.composite(Image.new("RGBA", (self.span, self.span), colours["dark"] + (255,)),
                               Image.new("RGBA", (self.span, self.span), colours["light"] + (255,)), ramp)
        self.picture.paste(fill, (0, 0), mask)
        if highlight is not None:
            spot = self.ellipse(highlight)
            spot = spot.filter(ImageFilter.GaussianBlur(self.span * 0.03)).point(lambda v: v * 150 // 255)
            spot = ImageChops.multiply(spot, mask)
            white = Image.new("L", spot.size, 255)
            self.picture.alpha_composite(Image.merge("RGBA", (white, white, white, spot)))

    def line(self, points, colour, width):
        layer = Image.new("RGBA", (self.span, self.span), CLEAR)
        ImageDraw.Draw(layer).line([self.p(x, y) for x, y in points], fill=colour, width=max(1, int(width * self.span)),
                                   joint="curve")
        self.picture.alpha_composite(layer)

    def done(self):
        return self.picture.resize((self.size, self.size), Image.LANCZOS)


def _heart_points(cx, cy, scale, steps=96):
    """The classic heart curve around (cx, cy), scale its half width."""
    points = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        points.append((cx + scale * x / 17.0, cy - scale * y / 17.0))
    return points


def heart(size):
    canvas = _Canvas(size)
    canvas.body(canvas.polygon(_heart_points(0.5, 0.47, 0.44)), HEART, highlight=(0.2, 0.18, 0.42, 0.38))
    return canvas.done()


def bean(size):
    canvas = _Canvas(size)
    # A kidney: a long ellipse with a bite out of its inner side.
    mask = canvas.ellipse((0.2, 0.1, 0.8, 0.9))
    bite = canvas.ellipse((0.7, 0.4, 1.0, 0.6))
    mask = ImageChops.subtract(mask, bite)
    canvas.body(mask, BEAN, highlight=(0.3, 0.18, 0.48, 0.42))
    canvas.line([(0.42, 0.3), (0.36, 0.5), (0.42, 0.7)], (230, 255, 200, 200), 0.04)
    return canvas.done()


def gold_bar(size):
    canvas = _Canvas(size)
    # An ingot seen from the front and a little above: its top face lighter than its front.
    front = canvas.polygon([(0.06, 0.78), (0.94, 0.78), (0.84, 0.46), (0.16, 0.46)])
    top = canvas.polygon([(0.16, 0.46), (0.84, 0.46), (0.74, 0.26), (0.26, 0.26)])
    canvas.body(ImageChops.lighter(front, top), GOLD, centre=(0.3, 0.25))
    shine = Image.new("RGBA", (canvas.span, canvas.span), CLEAR)
    shine.paste((255, 246, 190, 140), (0, 0), top)
    canvas.picture.alpha_composite(shine)
    canvas.line([(0.3, 0.36), (0.62, 0.36)], (255, 255, 255, 220), 0.04)
    return canvas.done()


def close_button(size):
    canvas = _Canvas(size)
    canvas.body(canvas.ellipse((0.05, 0.05, 0.95, 0.95)), CLOSE, outline=0.04, highlight=(0.22, 0.14, 0.6, 0.4))
    canvas.line([(0.32, 0.32), (0.68, 0.68)], (255, 255, 255, 255), 0.12)
    canvas.line([(0.68, 0.32), (0.32, 0.68)], (255, 255, 255, 255), 0.12)
    return canvas.done()


def plus(size):
    canvas = _Canvas(size)
    canvas.body(canvas.ellipse((0.06, 0.06, 0.94, 0.94)), PLUS, outline=0.05)
    canvas.line([(0.27, 0.5), (0.73, 0.5)], (255, 255, 255, 255), 0.14)
    canvas.line([(0.5, 0.27), (0.5, 0.73)], (255, 255, 255, 255), 0.14)
    return canvas.done()


def pile(count, make, size=120):
    """A package: more pieces for the bigger ones."""
    picture = Image.new("RGBA", (size, size), CLEAR)
    piece = make(size // 2)
    spots = [(30, 50), (10, 60), (50, 60), (20, 35), (40, 35), (30, 20), (0, 40), (60, 40), (10, 15), (50, 15)]
    for x, y in spots[:count * 2]:
        picture.alpha_composite(piece, (x, y))
    return picture
