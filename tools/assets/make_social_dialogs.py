#!/usr/bin/python3
"""Writes the shell's social dialogs (a portrait screen of 1080 x 1920 game units, each dialog's
origin at the screen's centre, y downwards):
  res/tex/social/*.png                    the dialogs' plates, the friend row's plate, the
                                          portrait frame and the buttons
  res/tex/hsl_profile_base.png            the portrait shown until a friend's picture is there
  res/scenes/multi_friend_selector_dialog_view.xml
                                          "multi_friend_selector_dialog_view", the friend
                                          selector: "main_panel" (1000 x 1720, of which the
                                          middle 1200 show rows), "title_text_details",
                                          "description_text", "friend_entries_group" with the
                                          hidden sample "friend_entry_1" and "scrolling_area"
                                          (where the rows go, the first 484 above the centre),
                                          "exit_button", "send_button" with "send_button_text"
  res/scenes/view_templates/multi_friend_selector_entry_view_template.xml
                                          one friend's row, 900 x 220 around its origin:
                                          "friend_selection_entry_group" with
                                          "hsl_profile_frame", "hsl_profile_base" (the portrait's
                                          holder), "firstname_text", "checkbox_base" and
                                          "checkbox_success"
  res/scenes/collaboration_help_dialog_view.xml
                                          "CollaborationHelpDialogView": "description_text",
                                          "Helpers" with "profile_group_1" to "profile_group_3"
                                          (each "profile_frame", "bought_profile_pic",
                                          "completed_tick"), "OkButton", "CloseButton"
  res/localization/social*.csv            the dialogs' texts, English, German and Russian
and a layout file beside each dialog that fits it to the screen (layout_rules.py). The dialogs slide with "fold_in" and "fold_out"
of make_animations.py. The same bytes come out on every run. Run from the repository root with
the system Python (python3-pil): /usr/bin/python3 tools/assets/make_social_dialogs.py
"""
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dialog_scenes  # noqa: E402
from dialog_scenes import TRACKS, text, write  # noqa: E402

SCENE_DIR = os.path.join("res", "scenes")
TEMPLATE_DIR = os.path.join(SCENE_DIR, "view_templates")
TEX_DIR = os.path.join("res", "tex", "social")
LOCALIZATION = os.path.join("res", "localization")
HEADER = '<?xml version="1.0" encoding="utf-8"?>\n<!-- Made by tools/assets/make_social_dialogs.py. -->\n'

PLATE = (236, 214, 160, 255)
PLATE_RIM = (120, 80, 40, 255)
ROW = (250, 240, 214, 255)
ROW_RIM = (170, 130, 80, 255)
WHITE = (255, 255, 255)

# Plates are drawn small and scaled up in the scenes: flat colours, small files.
PICTURES = {
    "panel": ((100, 172), PLATE, PLATE_RIM, 3),
    "small_panel": ((90, 70), PLATE, PLATE_RIM, 3),
    "row": ((90, 22), ROW, ROW_RIM, 1),
    "button_green": ((64, 24), (70, 170, 60, 255), (30, 110, 40, 255), 2),
    "frame": ((32, 32), (0, 0, 0, 0), (120, 80, 40, 255), 3),
    "slot": ((32, 32), (214, 190, 140, 255), (120, 80, 40, 255), 2),
    "bought": ((32, 32), (240, 200, 60, 255), (150, 110, 20, 255), 3),
    "checkbox": ((24, 24), (255, 255, 255, 255), (120, 80, 40, 255), 2),
}

TEXTS = {
    "": {
        "multiFriend.friendName": "Friend",
        "multiFriend.askLives.title": "Ask for lives",
        "multiFriend.askLives.subTitle": "Pick the friends who may send you a life.",
        "multiFriend.askLives.send": "Send",
        "multiFriend.collaboration.title": "Ask for help",
        "multiFriend.collaboration.subTitle": "Pick the friends who may help you open the lock.",
        "multiFriend.collaboration.send": "Send",
        "collaboration.help.description": "{0} helped you open the lock! Send a life back?",
        "collaboration.help.ok": "OK",
    },
    "_de": {
        "multiFriend.friendName": "Freund",
        "multiFriend.askLives.title": "Um Leben bitten",
        "multiFriend.askLives.subTitle": "Wähle die Freunde, die dir ein Leben schicken dürfen.",
        "multiFriend.askLives.send": "Senden",
        "multiFriend.collaboration.title": "Um Hilfe bitten",
        "multiFriend.collaboration.subTitle": "Wähle die Freunde, die dir beim Öffnen des Schlosses helfen dürfen.",
        "multiFriend.collaboration.send": "Senden",
        "collaboration.help.description": "{0} hat dir beim Öffnen des Schlosses geholfen! Ein Leben zurückschicken?",
        "collaboration.help.ok": "OK",
    },
    "_ru": {
        "multiFriend.friendName": "Друг",
        "multiFriend.askLives.title": "Попросить жизни",
        "multiFriend.askLives.subTitle": "Выбери друзей, которые могут прислать тебе жизнь.",
        "multiFriend.askLives.send": "Отправить",
        "multiFriend.collaboration.title": "Попросить помощи",
        "multiFriend.collaboration.subTitle": "Выбери друзей, которые помогут открыть замок.",
        "multiFriend.collaboration.send": "Отправить",
        "collaboration.help.description": "{0} помогает открыть замок! Послать жизнь в ответ?",
        "collaboration.help.ok": "ОК",
    },
}


def write_pictures():
    os.makedirs(TEX_DIR, exist_ok=True)
    for name, (size, fill, rim, width) in sorted(PICTURES.items()):
        picture = Image.new("RGBA", size, fill)
        ImageDraw.Draw(picture).rectangle((0, 0, size[0] - 1, size[1] - 1), outline=rim, width=width)
        picture.save(os.path.join(TEX_DIR, name + ".png"), optimize=True)
    tick = Image.new("RGBA", (24, 24), (0, 0, 0, 0))
    ImageDraw.Draw(tick).line([(4, 12), (10, 18), (20, 5)], fill=(50, 160, 50, 255), width=4)
    tick.save(os.path.join(TEX_DIR, "tick.png"), optimize=True)
    # A head and shoulders in grey: nobody's picture yet.
    face = Image.new("RGBA", (64, 64), (200, 200, 205, 255))
    draw = ImageDraw.Draw(face)
    draw.ellipse((20, 10, 44, 34), fill=(150, 150, 160, 255))
    draw.ellipse((8, 38, 56, 84), fill=(150, 150, 160, 255))
    face.save(os.path.join("res", "tex", "hsl_profile_base.png"), optimize=True)


def translation(x, y, z):
    # Touches go to the input with the larger z first: what lies over a touchable plate stands
    # above it.
    return '<Translation x="%d" y="%d" z="%d"/>' % (x, y, z) if z else '<Translation x="%d" y="%d"/>' % (x, y)


def sprite(name, picture, x=0, y=0, scale=1, children="", folder="res/tex/social", z=0):
    objects = "<SceneObjects>%s</SceneObjects>" % children if children else ""
    return ('<SceneObject name="%s"><Mesh><Sprite filename="%s/%s.png"><Pivot anchor="center"/></Sprite>'
            '</Mesh><Transformation>%s<Scale x="%g" y="%g" z="1"/></Transformation>%s'
            '</SceneObject>' % (name, folder, picture, translation(x, y, z), scale, scale, objects))


def empty(name, x=0, y=0, children="", extra="", z=0):
    objects = "<SceneObjects>%s</SceneObjects>" % children if children else ""
    return ('<SceneObject name="%s"><Transformation>%s</Transformation>%s%s'
            '</SceneObject>' % (name, translation(x, y, z), extra, objects))


def write_scene(path, root, layout=True):
    dialog_scenes.write_scene(path, HEADER, root, layout)


# Inside the buttons' frame (64 x 24 with a frame of 2): a long word takes a second line.
BUTTON_INSIDE = (56, 20)


def selector():
    # The panel is drawn first so that everything else lies over it. It takes touches for the
    # scrolling, so the buttons stand above it and above the rows (z 1) scrolled under them.
    children = (sprite("main_panel", "panel", 0, 0, 10) +
                # Clear of the close button in every language.
                text("title_text_details", "multiFriend.askLives.title", 0, -760, 64, fit=700) +
                # Broken into lines short of the close button: the sentences are as wide as the
                # plate in English and wider in German.
                text("description_text", "multiFriend.askLives.subTitle", 0, -670, 38, max_width=720) +
                empty("friend_entries_group", 0, 0,
                      empty("friend_entry_1") + empty("scrolling_area")) +
                sprite("exit_button", "close_button", 430, -790, folder="res/tex", z=2) +
                sprite("send_button", "button_green", 0, 740, 4,
                       text("send_button_text", "multiFriend.askLives.send", 0, 0, 11, WHITE, label=True,
                            within=BUTTON_INSIDE, parent_scale=4), z=2))
    write_scene(os.path.join(SCENE_DIR, "multi_friend_selector_dialog_view.xml"),
                empty("multi_friend_selector_dialog_view", 0, 0, children, TRACKS))


def entry():
    # The plate is scaled on its own, so that the portrait's holder keeps scene units. The row
    # stands above the selector's plate, which takes the touches that scroll.
    group = empty("friend_selection_entry_group", 0, 0,
                  sprite("row_plate", "row", 0, 0, 10) + sprite("hsl_profile_frame", "frame", -320, 0, 4.5) +
                  empty("hsl_profile_base", -320, 0) + text("firstname_text", "multiFriend.friendName", -40, 0, 40) +
                  sprite("checkbox_base", "checkbox", 350, 0, 6) + sprite("checkbox_success", "tick", 350, 0, 6),
                  z=1)
    os.makedirs(TEMPLATE_DIR, exist_ok=True)
    write_scene(os.path.join(TEMPLATE_DIR, "multi_friend_selector_entry_view_template.xml"),
                empty("multi_friend_selector_entry_view_template", 0, 0, group), layout=False)


def help_dialog():
    slots = ""
    for n in range(1, 4):
        slots += empty("profile_group_%d" % n, (n - 2) * 200, 0,
                       sprite("profile_frame", "slot", 0, 0, 5) + sprite("bought_profile_pic", "bought", 0, 0, 4) +
                       sprite("completed_tick", "tick", 60, 60, 2))
    children = (sprite("panel", "small_panel", 0, 0, 10) +
                # Clear of the close button; four lines (the German sentence with a long name)
                # end above the friends' frames, and a longer one is drawn smaller.
                text("description_text", "collaboration.help.description", 0, -220, 40, within=(640, 200)) +
                empty("Helpers", 0, 40, slots) +
                sprite("OkButton", "button_green", 0, 240, 4,
                       text("ok_text", "collaboration.help.ok", 0, 0, 11, WHITE, label=True, within=BUTTON_INSIDE,
                            parent_scale=4)) +
                sprite("CloseButton", "close_button", 385, -285, folder="res/tex"))
    write_scene(os.path.join(SCENE_DIR, "collaboration_help_dialog_view.xml"),
                empty("CollaborationHelpDialogView", 0, 0, children, TRACKS))


def escape(value):
    return "".join("\\" + c if c in '\\"' else c for c in value)


def write_texts():
    for ending, texts in TEXTS.items():
        lines = ['"%s","%s"\n' % (escape(k), escape(v)) for k, v in texts.items()]
        write(os.path.join(LOCALIZATION, "social%s.csv" % ending), "".join(lines))


def main():
    write_pictures()
    selector()
    entry()
    help_dialog()
    write_texts()


if __name__ == "__main__":
    main()
