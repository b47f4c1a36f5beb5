#!/usr/bin/python3
"""Writes the bars of the shell's root view and the toplist's pieces (a portrait screen of
1080 x 1920 game units, the root view's origin at the screen's centre, y downwards):

  res/tex/bars/*.png                      the bars' plates, slots, icons and marks
  res/scenes/top_bar_view.xml             "TopBarView" (slid by "SlideIn" / "SlideOut"): "TopBarPanel",
                                          laid out at the top edge, with "HudBase",
                                          "AddLivesInputButton", "LivesText", "LivesTimer",
                                          "AddLivesButton" (the plus shown while a life grows),
                                          "AddSoftCurrencyInputButton", "SoftCurrencyText",
                                          "AddHardCurrencyInputButton", "HardCurrencyText"
  res/scenes/bottom_bar_view.xml          "BottomBarView" (slid): "BottomBarPanel", laid out at
                                          the bottom edge, with "ShowSettingsButton" and
                                          "ShowMessagesButton"
  res/scenes/spinner_view.xml             "SpinnerView", below the top bar at the right, popped
                                          in and out by its scale: "Syncing", "Success" and the
                                          failure mark "Failure"
  res/scenes/top_list_entry_view.xml      "ToplistEntryView", one friend's card of a toplist,
                                          360 x 460 around its origin: "PositionText",
                                          "Portrait" (the pictures' holder), "NameText",
                                          "ScoreText", "SendLifeButton", "SendLifeDone"
and a layout file beside each bar (the toplist's pieces have none). The portrait placeholder
is res/tex/hsl_profile_base.png (make_social_dialogs.py). The slides are "bar_top_in",
"bar_top_out", "bar_bottom_in", "bar_bottom_out", "spinner_in" and "spinner_out" of
make_animations.py; the texts come from make_localization.py. The same bytes come out on
every run. Run from the repository root with the system Python (python3-pil):
/usr/bin/python3 tools/assets/make_root_bars.py
"""
import math
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import icons  # noqa: E402
import layout_rules  # noqa: E402

SCENE_DIR = os.path.join("res", "scenes")
TEX_DIR = os.path.join("res", "tex", "bars")
HEADER = '<?xml version="1.0" encoding="utf-8"?>\n<!-- Made by tools/assets/make_root_bars.py. -->\n'
CLEAR = (0, 0, 0, 0)
BROWN = (60, 40, 20)
WHITE = (255, 255, 255)
# The bars are drawn with the shell's dialogs (the interleaved camera's upper layer): above any
# screen and its dialogs, under the shell's own dialogs, and moved with the screen by a side panel.
BAR_LAYER = 8
BAR = (90, 60, 40, 235)
BAR_RIM = (50, 30, 15, 255)
SLOT = (40, 25, 15, 200)
SLOT_RIM = (200, 160, 90, 255)


def rounded(size, fill, rim, radius, width):
    image = Image.new("RGBA", size, CLEAR)
    ImageDraw.Draw(image).rounded_rectangle([0, 0, size[0] - 1, size[1] - 1], radius=radius, fill=fill, outline=rim,
                                            width=width)
    return image


def disc(size, fill, rim):
    image = Image.new("RGBA", (size, size), CLEAR)
    ImageDraw.Draw(image).ellipse([1, 1, size - 2, size - 2], fill=fill, outline=rim, width=4)
    return image




def gear(size):
    image = Image.new("RGBA", (size, size), CLEAR)
    draw = ImageDraw.Draw(image)
    c = size / 2
    for i in range(8):
        a = i * math.pi / 4
        draw.line([(c, c), (c + math.cos(a) * (c - 2), c + math.sin(a) * (c - 2))], fill=(200, 200, 210, 255),
                  width=size // 7)
    draw.ellipse([c * 0.35, c * 0.35, size - c * 0.35, size - c * 0.35], fill=(200, 200, 210, 255),
                 outline=(70, 70, 80, 255), width=3)
    draw.ellipse([c * 0.75, c * 0.75, size - c * 0.75, size - c * 0.75], fill=(70, 70, 80, 255))
    return image


def envelope(size):
    image = Image.new("RGBA", (size, int(size * 0.7)), CLEAR)
    w, h = image.size
    draw = ImageDraw.Draw(image)
    draw.rectangle([1, 1, w - 2, h - 2], fill=(250, 245, 230, 255), outline=(110, 80, 40, 255), width=3)
    draw.line([(2, 2), (w // 2, h // 2 + 4), (w - 3, 2)], fill=(110, 80, 40, 255), width=3)
    return image


def arrows(size):
    image = Image.new("RGBA", (size, size), CLEAR)
    draw = ImageDraw.Draw(image)
    colour = (255, 220, 90, 255)
    draw.arc([6, 6, size - 7, size - 7], 200, 340, fill=colour, width=9)
    draw.arc([6, 6, size - 7, size - 7], 20, 160, fill=colour, width=9)
    draw.polygon([(size - 12, size // 2 - 18), (size - 2, size // 2 - 2), (size - 24, size // 2 - 4)], fill=colour)
    draw.polygon([(12, size // 2 + 18), (2, size // 2 + 2), (24, size // 2 + 4)], fill=colour)
    return image


def tick(size):
    image = disc(size, (60, 150, 60, 255), WHITE + (255,))
    ImageDraw.Draw(image).line([(size * 0.25, size * 0.52), (size * 0.43, size * 0.7), (size * 0.76, size * 0.3)],
                               fill=WHITE + (255,), width=size // 9)
    return image


def cross(size):
    image = disc(size, (200, 50, 40, 255), WHITE + (255,))
    draw = ImageDraw.Draw(image)
    a, b = size * 0.3, size * 0.7
    draw.line([(a, a), (b, b)], fill=WHITE + (255,), width=size // 9)
    draw.line([(b, a), (a, b)], fill=WHITE + (255,), width=size // 9)
    return image


def write_pictures():
    os.makedirs(TEX_DIR, exist_ok=True)
    pictures = {
        "top_bar": rounded((1080, 120), BAR, BAR_RIM, 16, 6),
        "bottom_bar": rounded((1080, 150), BAR, BAR_RIM, 16, 6),
        "slot": rounded((300, 80), SLOT, SLOT_RIM, 30, 4),
        "heart": icons.heart(84),
        "plus": icons.plus(52),
        "gear": gear(110),
        "envelope": envelope(110),
        "spinner_base": disc(110, (40, 25, 15, 200), SLOT_RIM),
        "syncing": arrows(90),
        "success": tick(90),
        "failure": cross(90),
        "entry_card": rounded((360, 460), (250, 240, 214, 255), (170, 130, 80, 255), 24, 5),
        "entry_frame": rounded((140, 140), CLEAR, (120, 80, 40, 255), 10, 6),
        "send_life": rounded((260, 70), (220, 60, 90, 255), (120, 20, 40, 255), 20, 4),
    }
    for name, picture in sorted(pictures.items()):
        picture.save(os.path.join(TEX_DIR, name + ".png"), optimize=True)


def transform(x, y):
    return '<Transformation><Translation x="%d" y="%d"/></Transformation>' % (x, y)


def currency(name, picture, x, y):
    # The currencies look the same wherever they are shown: the shop's and the payment dialogs'
    # pictures (make_buy_dialogs.py), 56 pixels drawn at 70.
    return ('<SceneObject name="%s"><Mesh><Sprite filename="res/tex/%s.png"><Pivot anchor="center"/></Sprite>'
            '</Mesh><Transformation><Translation x="%d" y="%d"/><Scale x="1.25" y="1.25" z="1"/></Transformation>'
            '</SceneObject>' % (name, picture, x, y))


def sprite(name, picture, x=0, y=0, children="", extra=""):
    objects = "<SceneObjects>%s</SceneObjects>" % children if children else ""
    return ('<SceneObject name="%s"><Mesh><Sprite filename="res/tex/bars/%s.png"><Pivot anchor="center"/></Sprite>'
            '</Mesh>%s%s%s</SceneObject>' % (name, picture, transform(x, y), extra, objects))


def empty(name, x=0, y=0, children="", extra="", layer=None):
    objects = "<SceneObjects>%s</SceneObjects>" % children if children else ""
    flags = ' layerFlags="%d"' % layer if layer is not None else ""
    return '<SceneObject name="%s"%s>%s%s%s</SceneObject>' % (name, flags, transform(x, y), extra, objects)


def text(name, key, x=0, y=0, size=44, colour=WHITE, alignment="center", fit=0):
    """A text; with fit, one wider than that many units is drawn smaller, on one line."""
    limits = layout_rules.fitted(fit, size) if fit else ""
    return ('<SceneObject name="%s"><Mesh><Text key="%s" font="American" alignment="%s"%s><Size xy="%d"/>'
            '<Color r="%d" g="%d" b="%d" a="255"/></Text></Mesh>%s</SceneObject>' %
            (name, key, alignment, limits, size, colour[0], colour[1], colour[2], transform(x, y)))


def tracks(slide_in, slide_out):
    return ('<Animations><Track name="SlideIn" animationData="%s" loopCount="0"/>'
            '<Track name="SlideOut" animationData="%s" loopCount="0"/></Animations>' % (slide_in, slide_out))


def write(path, content):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(content)


def write_scene(stem, root, layout=None):
    write(os.path.join(SCENE_DIR, stem + ".xml"),
          HEADER + "<Scene>\n  <SceneObjects>\n    %s\n  </SceneObjects>\n</Scene>\n" % root)
    if layout is not None:
        write(os.path.join(SCENE_DIR, stem + "_layout.xml"), HEADER + "<Layout>\n%s</Layout>\n" % layout)


def edge(name, y):
    # The panel's y is the screen's edge, whatever the screen's height; it is scaled with the screen.
    return layout_rules.fit(name, 0, y)


# A balance stands between the currency's picture (70 units wide, its centre 110 left of the
# slot's) and the plus (52 wide, 120 right): centred in the 169 units between them, and drawn
# smaller when wider than BALANCE_WIDTH. The ten digits of the largest balance are less than
# twice as wide, so they shrink and stay on one line (layout_rules.fitted).
BALANCE_X = 10
BALANCE_WIDTH = 160
BALANCE_SIZE = 40


def top_bar():
    # The panel's origin is the screen's top edge; the input buttons are the slots under the
    # numbers, drawn first.
    y = 70
    lives = (sprite("AddLivesInputButton", "slot", -360, y) + sprite("LivesIcon", "heart", -460, y) +
             text("LivesText", "hud_number", -460, y + 2, 40) + text("LivesTimer", "hud_number", -340, y + 2, 40) +
             sprite("AddLivesButton", "plus", -240, y))
    soft = (sprite("AddSoftCurrencyInputButton", "slot", 0, y) + currency("SoftCurrencyIcon", "icon_magicbeans_small", -110, y) +
            text("SoftCurrencyText", "hud_number", BALANCE_X, y + 2, BALANCE_SIZE, fit=BALANCE_WIDTH) +
            sprite("AddSoftCurrencyMark", "plus", 120, y))
    hard = (sprite("AddHardCurrencyInputButton", "slot", 360, y) + currency("HardCurrencyIcon", "icon_goldbar_small", 250, y) +
            text("HardCurrencyText", "hud_number", 360 + BALANCE_X, y + 2, BALANCE_SIZE, fit=BALANCE_WIDTH) +
            sprite("AddHardCurrencyMark", "plus", 480, y))
    panel = empty("TopBarPanel", 0, -960, sprite("HudBase", "top_bar", 0, 60) + lives + soft + hard)
    write_scene("top_bar_view", empty("TopBarView", 0, 0, panel, tracks("bar_top_in", "bar_top_out"), BAR_LAYER),
                edge("TopBarPanel", -960))


def bottom_bar():
    y = -80
    panel = empty("BottomBarPanel", 0, 960,
                  sprite("BottomBarBase", "bottom_bar", 0, -75) + sprite("ShowSettingsButton", "gear", -420, y) +
                  sprite("ShowMessagesButton", "envelope", 420, y))
    write_scene("bottom_bar_view", empty("BottomBarView", 0, 0, panel, tracks("bar_bottom_in", "bar_bottom_out"), BAR_LAYER),
                edge("BottomBarPanel", 960))


def spinner():
    # The root is the spinner's centre, so that its scale pops it in place; the root view moves
    # its x with the main camera.
    marks = (sprite("SpinnerBase", "spinner_base") + sprite("Syncing", "syncing") + sprite("Success", "success") +
             sprite("Failure", "failure"))
    write_scene("spinner_view", empty("SpinnerView", 460, -780, marks, tracks("spinner_in", "spinner_out"), BAR_LAYER),
                layout_rules.place("SpinnerView", 460, -780))


def toplist_entry():
    card = (sprite("EntryCard", "entry_card") + text("PositionText", "hud_number", -140, -190, 40, BROWN) +
            empty("Portrait", 0, -80) + sprite("PortraitFrame", "entry_frame", 0, -80) +
            text("NameText", "hud_number", 0, 30, 30, BROWN) + text("ScoreText", "hud_number", 0, 85, 38, BROWN) +
            sprite("SendLifeButton", "send_life", 0, 170, text("SendLifeText", "toplist.sendLife", 0, 2, 34)) +
            text("SendLifeDone", "toplist.lifeSent", 0, 172, 34, (40, 120, 40)))
    write_scene("top_list_entry_view", empty("ToplistEntryView", 0, 0, card))


def main():
    write_pictures()
    top_bar()
    bottom_bar()
    spinner()
    toplist_entry()


if __name__ == "__main__":
    main()
