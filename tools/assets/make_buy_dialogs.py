#!/usr/bin/python3
"""Writes the shell's buy dialogs (a portrait screen of 1080 x 1920 game units, each dialog's
origin at the screen's centre, y downwards):
  res/tex/buying/*.png                    the plates, buttons and sticker of the dialogs
  res/tex/<icon>.png                      the icons the dialogs set by name: currencies small
                                          and big, lives, the outcome ticks, the road blocker
                                          and the five gold-bar and magic-bean packages
  res/scenes/buy_dialog_view.xml          "buy_dialog_view", one template for the booster, lives,
                                          out-of-lives and outcome dialogs: "normal_panel",
                                          "special_panel", "normal_title" and "special_title"
                                          (each with its "title_text"), "description_text",
                                          "description_text_with_icon", "status_group" with
                                          "purchase_status_icon", "product_icon", "amount_text",
                                          "green_tick", "ask_friends", "LevelText" (hidden; the suggested
                                          booster shows it), "button_buy" (with
                                          "buy_cost_text" and "currency_icon"), "button_ask",
                                          "button_continue", "buy_button_offline", "button_exit"
  res/scenes/buy_currency_view.xml        "buy_currency_view", the currency shop: "title_text",
                                          "currency_box_0" (where the first offer stands; the
                                          offers follow 230 units apart), "button_close"
  res/scenes/view_templates/currency_box_view_template.xml
                                          one offer, 190 x 558 around its origin: "tag" (its
                                          "tag_plate" and "tag_text"), "amount_text", "icon_currency",
                                          "discount_text", "original_price" with
                                          "original_price_text", "gold_price" and
                                          "magic_bean_price" (each with "sale_price_text";
                                          the beans' price beside the gold bar's picture),
                                          "button_buy"
  res/scenes/purchasing_view.xml          "purchasing_view", the waiting screen while the server
                                          answers: a small plate and "purchasing_text"
  res/scenes/soft_payment_dialog_view.xml, hard_payment_dialog_view.xml
                                          "SoftPaymentDialogView" and "HardPaymentDialogView": a
                                          plate, "button_buy" and "button_exit"
and a layout file beside each dialog that fits it to the screen (layout_rules.py). The dialogs slide with "fold_in" and "fold_out"
of make_animations.py; their texts live in make_localization.py. The same bytes come out on
every run. Run from the repository root with the system Python (python3-pil):
/usr/bin/python3 tools/assets/make_buy_dialogs.py
"""
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dialog_scenes  # noqa: E402
import icons  # noqa: E402
import make_localization  # noqa: E402
from dialog_scenes import TRACKS, write  # noqa: E402

SCENE_DIR = os.path.join("res", "scenes")
TEMPLATE_DIR = os.path.join(SCENE_DIR, "view_templates")
TEX_DIR = os.path.join("res", "tex", "buying")
ICON_DIR = os.path.join("res", "tex")
HEADER = '<?xml version="1.0" encoding="utf-8"?>\n<!-- Made by tools/assets/make_buy_dialogs.py. -->\n'

BROWN = (60, 40, 20)
WHITE = (255, 255, 255)
RED = (190, 40, 30)

# Plates are drawn small and scaled up in the scenes: flat colours, small files.
PLATES = {
    "panel": ((100, 120), (236, 214, 160, 255), (120, 80, 40, 255), 3),
    "special_panel": ((100, 120), (200, 220, 240, 255), (60, 90, 140, 255), 3),
    "box": ((22, 62), (250, 240, 214, 255), (170, 130, 80, 255), 1),
    "button_green": ((64, 24), (70, 170, 60, 255), (30, 110, 40, 255), 2),
    "button_blue": ((64, 24), (70, 130, 200, 255), (30, 70, 140, 255), 2),
    "button_grey": ((64, 24), (150, 150, 150, 255), (90, 90, 90, 255), 2),
    "tag": ((40, 12), (220, 50, 60, 255), (140, 20, 30, 255), 1),
    "strike": ((40, 2), (190, 40, 30, 255), (190, 40, 30, 255), 0),
}





def tick(size, colour):
    picture = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    ImageDraw.Draw(picture).line([(size * 0.15, size * 0.5), (size * 0.42, size * 0.78), (size * 0.85, size * 0.2)],
                                 fill=colour, width=max(2, size // 8))
    return picture


def cross(size):
    picture = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    width = max(2, size // 8)
    draw.line([(size * 0.2, size * 0.2), (size * 0.8, size * 0.8)], fill=(200, 40, 30, 255), width=width)
    draw.line([(size * 0.8, size * 0.2), (size * 0.2, size * 0.8)], fill=(200, 40, 30, 255), width=width)
    return picture


def blocker(size):
    picture = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    draw.rectangle((size * 0.1, size * 0.35, size * 0.9, size * 0.65), fill=(230, 230, 230, 255),
                   outline=(120, 30, 20, 255), width=max(1, size // 30))
    for i in range(4):
        x = size * (0.15 + 0.2 * i)
        draw.polygon([(x, size * 0.35), (x + size * 0.1, size * 0.35), (x, size * 0.65), (x - size * 0.1, size * 0.65)],
                     fill=(200, 50, 40, 255))
    return picture



def write_pictures():
    os.makedirs(TEX_DIR, exist_ok=True)
    for name, (size, fill, rim, width) in sorted(PLATES.items()):
        picture = Image.new("RGBA", size, fill)
        if width:
            ImageDraw.Draw(picture).rectangle((0, 0, size[0] - 1, size[1] - 1), outline=rim, width=width)
        picture.save(os.path.join(TEX_DIR, name + ".png"), optimize=True)
    pictures = {
        "icon_goldbar_small": icons.gold_bar(56),
        "icon_goldbar_big": icons.gold_bar(200),
        "icon_magicbeans_small": icons.bean(56),
        "icon_magicbean_big": icons.bean(200),
        "icon_life_big": icons.heart(200),
        "close_button": icons.close_button(icons.CLOSE_BUTTON_SIZE),
        "tophud_requirement_success_tick": tick(80, (50, 160, 50, 255)),
        "failure_tick_big": cross(80),
        "road_blocker": blocker(200),
    }
    for n in range(1, 6):
        pictures["gold_package_%d" % n] = icons.pile(n, icons.gold_bar)
        pictures["magicbean_package_%d" % n] = icons.pile(n, icons.bean)
    for name, picture in sorted(pictures.items()):
        picture.save(os.path.join(ICON_DIR, name + ".png"), optimize=True)


def attributes(visibility):
    return ' visibility="%s"' % visibility if visibility else ""


def sprite(name, picture, x=0, y=0, sx=1, sy=None, children="", visibility="", folder="res/tex/buying"):
    objects = "<SceneObjects>%s</SceneObjects>" % children if children else ""
    sy = sx if sy is None else sy
    return ('<SceneObject name="%s"%s><Mesh><Sprite filename="%s/%s.png"><Pivot anchor="center"/></Sprite>'
            '</Mesh><Transformation><Translation x="%d" y="%d"/><Scale x="%g" y="%g" z="1"/></Transformation>%s'
            '</SceneObject>' % (name, attributes(visibility), folder, picture, x, y, sx, sy, objects))


def empty(name, x=0, y=0, children="", extra="", visibility=""):
    objects = "<SceneObjects>%s</SceneObjects>" % children if children else ""
    return ('<SceneObject name="%s"%s><Transformation><Translation x="%d" y="%d"/></Transformation>%s%s'
            '</SceneObject>' % (name, attributes(visibility), x, y, extra, objects))


def text(name, key, x=0, y=0, size=40, colour=BROWN, visibility="", label=False, fit=0, alignment="center",
         within=None, parent_scale=1):
    return dialog_scenes.text(name, key, x, y, size, colour, attributes(visibility), label=label, fit=fit,
                              alignment=alignment, within=within, parent_scale=parent_scale)


# The buttons' picture is 64 x 24 with a frame of 2: a label keeps inside the frame, a unit or two
# clear of it.
BUTTON_INSIDE = (56, 20)


def label(name, key, button_scale, x=0, size=9, fit=0, alignment="center"):
    """A button's white label in the button's units: centred on its middle, a word too long breaking
    onto a second line and the text drawn smaller until it keeps inside the frame (with fit, kept on
    one line of that many units), printed at the size it is drawn at."""
    return text(name, key, x, 0, size, WHITE, label=True, fit=fit, alignment=alignment,
                within=None if fit else BUTTON_INSIDE, parent_scale=button_scale)


def write_scene(path, root, layout=True, scale=1):
    dialog_scenes.write_scene(path, HEADER, root, layout, scale)


# The buy dialog's close button, in the plate's corner; its titles keep clear of it.
BUY_DIALOG_CLOSE = (385, -475)
BUY_DIALOG_TITLE = 2 * (BUY_DIALOG_CLOSE[0] - icons.CLOSE_BUTTON_SIZE // 2 - 24)
# Two lines of the title's size.
BUY_DIALOG_TITLE_HEIGHT = 160
# The descriptions' box inside the plate's frame: two lines of their size.
BUY_DESCRIPTION = (780, 100)


# Where the buy button's label ends, in the button's units (64 wide, its frame 2).
BUY_LABEL_END = 4


def buy_dialog():
    # Texts inside a button are in its scaled units: a button scaled 4 shows size 11 as 44.
    children = (
        sprite("normal_panel", "panel", 0, 0, 9) +
        sprite("special_panel", "special_panel", 0, 0, 9, visibility="never") +
        # A long title takes two lines rather than shrink past legibility on a small window.
        empty("normal_title", 0, -440,
              text("title_text", "payment.buyLives", 0, 0, 64, within=(BUY_DIALOG_TITLE, BUY_DIALOG_TITLE_HEIGHT))) +
        empty("special_title", 0, -440,
              text("title_text", "payment.collaboration.title", 0, 0, 64, fit=BUY_DIALOG_TITLE), visibility="never") +
        # The lives' heart until a dialog names another product.
        sprite("product_icon", "icon_life_big", 0, -180, folder="res/tex") +
        # Starts clear of the product's picture, however many digits it has.
        text("amount_text", "hud_number", 110, -100, 56, alignment="left") +
        # A long description takes two lines rather than pass the plate.
        text("description_text", "payment.buyLives.description", 0, 60, 38, within=BUY_DESCRIPTION) +
        text("description_text_with_icon", "payment.item.description", 0, 60, 38, visibility="never",
             within=BUY_DESCRIPTION) +
        empty("status_group", 0, 180, empty("purchase_status_icon"), visibility="never") +
        sprite("green_tick", "strike", 0, 0, 1, visibility="never") +
        # Large enough to read in a landscape window, where the column is narrowest.
        text("ask_friends", "noLives.ask", 0, 150, 40, fit=760) +
        text("LevelText", "levelinfo.level", 0, -360, 48, visibility="never") +
        # The label ends a few units left of where a price of one or two digits starts, and
        # longer words ("Kaufen") are drawn smaller rather than run into it.
        sprite("button_buy", "button_green", 0, 290, 5,
               children=label("buy_label", "payment.buy", 5, BUY_LABEL_END, fit=BUY_LABEL_END + 28,
                              alignment="right") +
               text("buy_cost_text", "hud_number", 12, 0, 9, WHITE, label=True, parent_scale=5) +
               # Undoes the button's scale: icons are set at their own size.
               sprite("currency_icon", "icon_goldbar_small", 23, 0, 0.2, folder="res/tex")) +
        sprite("buy_button_offline", "button_grey", 0, 290, 5,
               children=label("offline_label", "payment.offline", 5), visibility="never") +
        sprite("button_ask", "button_blue", 0, 440, 5,
               children=label("ask_label", "payment.ask", 5)) +
        sprite("button_continue", "button_green", 0, 440, 5,
               children=label("continue_label", "payment.continue", 5)) +
        sprite("button_exit", "close_button", *BUY_DIALOG_CLOSE, folder="res/tex"))
    write_scene(os.path.join(SCENE_DIR, "buy_dialog_view.xml"), empty("buy_dialog_view", 0, 0, children, TRACKS))


def buy_currency():
    # The five offers, 230 apart, reach 555 either side: the plate reaches further, and the shop
    # is drawn at 0.88 of the column's size so that the plate stays inside it. The close button
    # is drawn larger by as much, in the plate's corner clear of the title and the offers.
    close = 535
    title = 2 * (close - round(icons.CLOSE_BUTTON_SIZE * 1.1) // 2 - 24)
    children = (sprite("panel", "panel", 0, 0, 12.2, 7) +
                text("title_text", "payment.buy.hardCurrency", 0, -350, 64, fit=title) +
                empty("currency_box_0", -460, 0) +
                sprite("button_close", "close_button", close, -355, 1.1, folder="res/tex"))
    write_scene(os.path.join(SCENE_DIR, "buy_currency_view.xml"), empty("buy_currency_view", 0, 0, children, TRACKS),
                scale=0.88)


# A box's numbers keep inside its 190 units; a price in gold bars from its right end (x 4) to the
# box's left edge.
PRICE_WIDTH = 176
BEAN_PRICE_WIDTH = 92


# The tag's texts, one of which the shop writes on it: at the size a small phone shows legibly,
# each of their words keeps within the tag in every language.
TAG_KEYS = ("payment.bestValueSticker", "payment.mostPopularSticker", "payment.youNeedSticker")
TAG_INSIDE = (180, 116)
TAG_TEXT_SIZE = 46


def currency_box():
    # 190 x 558: five boxes 230 apart fit the screen's width. The buy button is as wide as its box,
    # so that it is easy to tap on a small window.
    # The texts are drawn legibly on a small phone, where the dialog is drawn at a quarter of its
    # size; the tag's words take two lines rather than shrink. The tag is a sticker over the box's
    # top, as wide as the box, its word written on it rather than in its stretched picture.
    children = (sprite("box", "box", 0, 0, 190 / 22, 9) +
                empty("icon_currency", 0, -140) +
                text("amount_text", "hud_number", 0, -40, 48, fit=PRICE_WIDTH) +
                empty("tag", 0, -232,
                      sprite("tag_plate", "tag", 0, 0, 190 / 40, 124 / 12) +
                      text("tag_text", TAG_KEYS[0], 0, 0, TAG_TEXT_SIZE, WHITE, label=True, within=TAG_INSIDE)) +
                text("discount_text", "hud_number", 0, 20, 46, RED, fit=PRICE_WIDTH) +
                empty("original_price", 0, 74, text("original_price_text", "hud_number", 0, 0, 46, fit=PRICE_WIDTH) +
                      sprite("original_price_strike", "strike", 0, 0, 4.5, 3)) +
                empty("gold_price", 0, 132, text("sale_price_text", "hud_number", 0, 0, 50, fit=PRICE_WIDTH)) +
                # Magic beans cost gold bars: the bar's picture beside the number, which ends at
                # the same gap from it whatever its width, both centred on one line.
                empty("magic_bean_price", 0, 132,
                      dialog_scenes.text("sale_price_text", "hud_number", 4, 0, 50, alignment="right", label=True,
                                         fit=BEAN_PRICE_WIDTH) +
                      sprite("price_icon", "icon_goldbar_small", 40, 0, folder="res/tex")) +
                sprite("button_buy", "button_green", 0, 220, 190 / 64,
                       children=label("buy_label", "payment.buy", 190 / 64, size=15, fit=60)))
    dialog_scenes.check_words_fit("tag_text", [texts[key] for texts in make_localization.BUYING_TEXTS.values()
                                               for key in TAG_KEYS], TAG_INSIDE[0], TAG_TEXT_SIZE)
    os.makedirs(TEMPLATE_DIR, exist_ok=True)
    write_scene(os.path.join(TEMPLATE_DIR, "currency_box_view_template.xml"),
                empty("currency_box_view_template", 0, 0, children), layout=False)


# The waiting plate's width; its text says either that the purchase goes on or that it is being
# checked, set at run time, and a longer one is drawn smaller rather than past the plate's frame.
PURCHASING_PLATE = 750
PURCHASING_TEXT_WIDTH = PURCHASING_PLATE - 70


def purchasing():
    children = (sprite("panel", "panel", 0, 0, PURCHASING_PLATE / PLATES["panel"][0][0], 2) +
                text("purchasing_text", "payment.purchasing", 0, 0, 44, fit=PURCHASING_TEXT_WIDTH))
    write_scene(os.path.join(SCENE_DIR, "purchasing_view.xml"), empty("purchasing_view", 0, 0, children))


def payment_dialogs():
    # The registry's soft and hard payment dialogs: a plate, a buy button and a close button.
    for name, stem, icon in (("SoftPaymentDialogView", "soft_payment_dialog_view", "icon_magicbeans_small"),
                             ("HardPaymentDialogView", "hard_payment_dialog_view", "icon_goldbar_small")):
        children = (sprite("panel", "panel", 0, 0, 7, 5) +
                    dialog_scenes.text("description_text", "payment.item.description", 0, -60, 40, max_width=640) +
                    sprite("button_buy", "button_green", 0, 160, 5,
                           children=label("buy_label", "payment.buy", 5, -12, fit=36) +
                           sprite("currency_icon", icon, 22, 0, 0.2, folder="res/tex")) +
                    sprite("button_exit", "close_button", 290, -240, folder="res/tex"))
        write_scene(os.path.join(SCENE_DIR, stem + ".xml"), empty(name, 0, 0, children, TRACKS))


def main():
    write_pictures()
    purchasing()
    payment_dialogs()
    buy_dialog()
    buy_currency()
    currency_box()


if __name__ == "__main__":
    main()
