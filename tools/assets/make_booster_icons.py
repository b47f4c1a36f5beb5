#!/usr/bin/python3
"""Writes the booster pictures the boosters panel shows, one per booster name of
res/boosters.json ("tex/booster_<name>.png") and the locked slot ("tex/booster_locked.png"):
a rounded badge in the booster's colour with a simple sign of what it does.

Run from the repository root with the system Python (python3-pil):
/usr/bin/python3 tools/assets/make_booster_icons.py
"""
import json
import os

from PIL import Image, ImageDraw

OUT = os.path.join("res", "tex")
SIZE = 64

COLOURS = {
    "extramoves": (80, 160, 240),
    "plusone": (250, 190, 40),
    "hunter": (70, 180, 90),
    "tractor": (220, 70, 50),
    "shovel": (150, 110, 70),
    "whirlwind": (150, 90, 210),
    "cleangrumpy": (240, 120, 170),
    "chameleon": (60, 190, 170),
    "levelunlock": (230, 150, 40),
    "locked": (120, 120, 120),
}


def sign(draw, name):
    white = (255, 255, 255, 255)
    c = SIZE // 2
    if name == "extramoves":
        draw.rectangle([c - 4, 16, c + 4, 48], fill=white)
        draw.rectangle([16, c - 4, 48, c + 4], fill=white)
    elif name == "plusone":
        draw.rectangle([18, c - 3, 34, c + 3], fill=white)
        draw.rectangle([23, c - 8, 29, c + 8], fill=white)
        draw.rectangle([40, 18, 46, 46], fill=white)
    elif name == "hunter":
        draw.ellipse([18, 18, 46, 46], outline=white, width=5)
        draw.ellipse([28, 28, 36, 36], fill=white)
    elif name == "tractor":
        draw.rectangle([12, 26, 44, 38], fill=white)
        draw.ellipse([14, 36, 26, 48], fill=white)
        draw.ellipse([36, 32, 52, 48], fill=white)
    elif name == "shovel":
        draw.rectangle([c - 3, 12, c + 3, 36], fill=white)
        draw.polygon([(c - 10, 36), (c + 10, 36), (c, 52)], fill=white)
    elif name == "whirlwind":
        for r in (20, 13, 6):
            draw.arc([c - r, c - r, c + r, c + r], 30, 300, fill=white, width=4)
    elif name == "cleangrumpy":
        draw.ellipse([18, 18, 46, 46], outline=white, width=4)
        draw.arc([24, 26, 40, 42], 20, 160, fill=white, width=3)
    elif name == "chameleon":
        draw.ellipse([14, 22, 50, 46], outline=white, width=4)
        draw.ellipse([34, 26, 42, 34], fill=white)
    elif name == "levelunlock":
        draw.rectangle([22, 30, 42, 48], fill=white)
        draw.arc([24, 16, 40, 38], 200, 330, fill=white, width=4)
    else:
        draw.rectangle([22, 30, 42, 48], fill=white)
        draw.arc([24, 16, 40, 38], 180, 360, fill=white, width=4)


def icon(name):
    image = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle([2, 2, SIZE - 3, SIZE - 3], radius=12, fill=COLOURS[name] + (255,))
    sign(draw, name)
    return image


def main():
    with open(os.path.join("res", "boosters.json")) as file:
        names = [booster["name"] for booster in json.load(file)["boosters"]]
    os.makedirs(OUT, exist_ok=True)
    for name in names + ["locked"]:
        icon(name).save(os.path.join(OUT, "booster_%s.png" % name), optimize=True)


if __name__ == "__main__":
    main()
