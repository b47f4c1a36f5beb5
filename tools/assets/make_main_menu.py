#!/usr/bin/python3
"""Writes the main menu and its dialogs, and the level map's settings panel (a portrait screen of
1080 x 1920 game units, each scene's origin at the screen's centre, y downwards; drawn for
540 x 960 and doubled), with a layout file beside each scene that fits it to the screen (layout_rules.py):

  res/tex/menu/*.png                      plates, buttons, the toggles' on and off pictures
  res/scenes/menu_main.xml                "MainMenu": the title, "PlayButton", "ConnectButton"
                                          with "ConnectButtonText", "SettingsButton"
  res/scenes/quit_game_view.xml           "quit_game_view": "continue_button", "quit_button"
  res/scenes/facebook_connexion_view.xml  "FacebookConnexionView": the seven state objects
                                          "Connecting", "Disconnecting", "Disconnected",
                                          "Success" (with "OkConnectButton"), "Failure" (with
                                          "RetryButton"), "NoNetwork", "NoStoreConnection"; and
                                          "CloseButton"; "OkDisconnectButton" is in
                                          "Disconnected"
  res/scenes/main_menu_settings_view.xml  "main_menu_settings_view", the menu's left side panel:
                                          "modal_size" (the panel's plate), the toggles
                                          "button_green_0" ("icon_sound") and "musicbutton"
                                          ("icon_music"), "fb_disconnect" with
                                          "ConnectButtonText", "endlevelbutton"
  res/scenes/map_settings_view.xml        "map_settings_view", the map's left side panel:
                                          "modal_size", the toggles "button_green_0" and
                                          "button_green_2", "button_green_3" (to the main
                                          menu), "button_back_to_map"

The toggles' icons are multi-sprites with the groups "on" and "off". The centred dialogs slide
with "SlideIn" and "SlideOut" ("swipe_in", "swipe_out" of make_animations.py); the side panels
carry the same tracks but come and go with the cameras. Their texts are in
make_localization.py. The same bytes come out on every run. Run from the repository root with
the system Python (python3-pil): /usr/bin/python3 tools/assets/make_main_menu.py
"""
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import icons  # noqa: E402
import layout_rules  # noqa: E402

SCENE_DIR = os.path.join("res", "scenes")
TEX_DIR = os.path.join("res", "tex", "menu")
HEADER = '<?xml version="1.0" encoding="utf-8"?>\n<!-- Made by tools/assets/make_main_menu.py. -->\n'
CLEAR = (0, 0, 0, 0)
# Game units per unit of the layout written here.
SCALE = 2

PLATE = (250, 236, 200, 255)
PLATE_RIM = (120, 80, 40, 255)
PANEL = (236, 214, 160, 255)
BROWN = (60, 40, 20)
WHITE = (255, 255, 255)
BUTTONS = {
    "button_green": (70, 170, 60, 255),
    "button_red": (200, 60, 50, 255),
    "button_blue": (60, 120, 210, 255),
    "button_grey": (140, 140, 140, 255),
}


def rounded(size, fill, rim, radius=18, width=4):
    size = (size[0] * SCALE, size[1] * SCALE)
    image = Image.new("RGBA", size, CLEAR)
    ImageDraw.Draw(image).rounded_rectangle([0, 0, size[0] - 1, size[1] - 1], radius=radius * SCALE, fill=fill,
                                            outline=rim, width=width * SCALE)
    return image


def toggle_picture(on):
    """A round switch: green with a tick when on, grey with a cross when off."""
    size = 56 * SCALE
    image = Image.new("RGBA", (size, size), CLEAR)
    draw = ImageDraw.Draw(image)
    fill = (70, 170, 60, 255) if on else (150, 150, 150, 255)
    draw.ellipse([1, 1, size - 2, size - 2], fill=fill, outline=(40, 30, 20, 255), width=3 * SCALE)
    if on:
        draw.line([(size * 0.28, size * 0.52), (size * 0.44, size * 0.68), (size * 0.74, size * 0.32)], fill=WHITE,
                  width=6 * SCALE)
    else:
        draw.line([(size * 0.3, size * 0.3), (size * 0.7, size * 0.7)], fill=WHITE, width=6 * SCALE)
        draw.line([(size * 0.7, size * 0.3), (size * 0.3, size * 0.7)], fill=WHITE, width=6 * SCALE)
    return image


def write_pictures():
    os.makedirs(TEX_DIR, exist_ok=True)
    pictures = {
        "menu_plate": rounded((420, 460), PLATE, PLATE_RIM, radius=28, width=6),
        "dialog_plate": rounded((460, 320), PLATE, PLATE_RIM, radius=28, width=6),
        "side_panel": rounded((300, 960), PANEL, PLATE_RIM, radius=10, width=6),
        "toggle_on": toggle_picture(True),
        "toggle_off": toggle_picture(False),
    }
    for name, colour in BUTTONS.items():
        pictures[name] = rounded((240, 72), colour, (40, 30, 20, 255), radius=16)
    pictures["close_button"] = icons.close_button(icons.CLOSE_BUTTON_SIZE)
    for name, picture in sorted(pictures.items()):
        picture.save(os.path.join(TEX_DIR, name + ".png"), optimize=True)


def children_of(children):
    return "<SceneObjects>%s</SceneObjects>" % children if children else ""


def sprite(name, picture, x=0, y=0, children=""):
    return ('<SceneObject name="%s"><Mesh><Sprite filename="res/tex/menu/%s.png"><Pivot anchor="center"/></Sprite>'
            '</Mesh><Transformation><Translation x="%d" y="%d"/></Transformation>%s</SceneObject>' %
            (name, picture, x * SCALE, y * SCALE, children_of(children)))


def empty(name, x=0, y=0, children="", extra=""):
    return '<SceneObject name="%s"><Transformation><Translation x="%d" y="%d"/></Transformation>%s%s</SceneObject>' % (
        name, x * SCALE, y * SCALE, extra, children_of(children))


# Texts drawn larger than this many pixels take the large bitmap font, so that they are never
# drawn magnified from the small one's glyphs (res/fonts.xml).
LARGE_TEXT = 36


def text_font(size):
    return "AmericanLarge" if size >= LARGE_TEXT else "American"


def text(name, key, x=0, y=0, size=26, colour=BROWN, fit=0, label=False):
    """A centred text; with fit, one wider than that many units is drawn smaller, on one line (a
    second line would pass the height limit, a line and a half). label: a button's label
    (layout_rules.BUTTON_LABEL), x and y its place on the button."""
    limits = (' maxWidth="%d" maxHeight="%d" overflowBehaviour="fit"' % (fit * SCALE, size * SCALE * 3 // 2)
              if fit else "")
    return ('<SceneObject name="%s"><Mesh><Text key="%s" font="%s" alignment="center"%s%s><Size xy="%d"/>'
            '<Color r="%d" g="%d" b="%d" a="255"/></Text></Mesh><Transformation><Translation x="%d" y="%d"/>'
            '</Transformation></SceneObject>' % (name, key, text_font(size), limits,
                                                layout_rules.BUTTON_LABEL if label else "", size * SCALE, colour[0],
                                                colour[1], colour[2], x * SCALE, y * SCALE))


def button(name, picture, key, x, y, text_name=None):
    return sprite(name, picture, x, y, text(text_name or name + "Text", key, 0, 0, 26, WHITE, label=True))


def toggle(name, icon, key, y):
    """A toggle row: the switch (whose icon shows "on" or "off") and its label."""
    sprites = ('<Sprite filename="res/tex/menu/toggle_on.png" group="on"/>'
               '<Sprite filename="res/tex/menu/toggle_off.png" group="off"/>')
    switch = ('<SceneObject name="%s"><Mesh><MultiSprite><Pivot anchor="center"/><Sprites>%s</Sprites></MultiSprite>'
              '</Mesh></SceneObject>' % (icon, sprites))
    # The label is centred on the switch's middle by its letters' box, as a button's is.
    return empty(name, -60, y, switch + text(name + "Label", key, 100, 0, 26, label=True))


TRACKS = ('<Animations><Track name="SlideIn" animationData="swipe_in" loopCount="0"/>'
          '<Track name="SlideOut" animationData="swipe_out" loopCount="0" layer="1"/></Animations>')


def write_scene(stem, root):
    with open(os.path.join(SCENE_DIR, stem + ".xml"), "w", encoding="utf-8", newline="\n") as out:
        out.write(HEADER + "<Scene>\n  <SceneObjects>\n    %s\n  </SceneObjects>\n</Scene>\n" % root)
    with open(os.path.join(SCENE_DIR, stem + "_layout.xml"), "w", encoding="utf-8", newline="\n") as out:
        # The menu's dialogs and side panel become children of its object, and fit on their own.
        rules = layout_rules.fit_children(root) if stem == "menu_main" else [layout_rules.fit_root(root)]
        out.write(layout_rules.layout(HEADER, rules))


def main_menu():
    children = (text("Title", "menu.title", 0, -320, 72, (250, 250, 240)) +
                sprite("MenuPlate", "menu_plate", 0, 60) +
                button("PlayButton", "button_green", "menu.play", 0, -60) +
                button("ConnectButton", "button_blue", "button_connect_facebook_m", 0, 60, "ConnectButtonText") +
                button("SettingsButton", "button_grey", "menu.settings", 0, 180))
    write_scene("menu_main", empty("MainMenu", 0, 0, children))


def quit_dialog():
    children = (sprite("DialogPlate", "dialog_plate") + text("Title", "menu.quit.title", 0, -80, 34) +
                button("continue_button", "button_green", "menu.quit.continue", 0, 10) +
                button("quit_button", "button_red", "menu.quit.quit", 0, 100))
    write_scene("quit_game_view", empty("quit_game_view", 0, 0, children, TRACKS))


def connexion_dialog():
    # Each state has its own title: the dialog also tells of a missing network or store, which
    # have nothing to do with friends.
    # The titles keep clear of the close button in the plate's corner (CLOSE_BUTTON_SIZE game
    # units, half as many here).
    close = 200
    title_width = 2 * (close - icons.CLOSE_BUTTON_SIZE // 4 - 12)

    def state(name, key, extra="", title="connexion.title"):
        return empty(name, 0, 0, text(name + "Title", title, 0, -120, 34, fit=title_width) +
                     text(name + "Text", key, 0, -50, 24) + extra)

    states = (state("Connecting", "connexion.connecting") + state("Disconnecting", "connexion.disconnecting") +
              state("Disconnected", "connexion.disconnected",
                    button("OkDisconnectButton", "button_green", "connexion.ok", 0, 70)) +
              state("Success", "connexion.success", button("OkConnectButton", "button_green", "connexion.ok", 0, 70)) +
              state("Failure", "connexion.failure", button("RetryButton", "button_blue", "connexion.retry", 0, 70)) +
              state("NoNetwork", "connexion.noNetwork", title="connexion.title.noNetwork") +
              state("NoStoreConnection", "connexion.noStore", title="connexion.title.noStore"))
    children = (sprite("DialogPlate", "dialog_plate") + states + sprite("CloseButton", "close_button", close, -130))
    write_scene("facebook_connexion_view", empty("FacebookConnexionView", 0, 0, children, TRACKS))


def side_panel(stem, rows):
    # The plate is the panel's "modal_size": the cameras slide by its width.
    # The title keeps a margin inside the 300 units of the plate in every language.
    children = sprite("modal_size", "side_panel") + text("Title", "settings.title", 0, -380, 40, fit=260) + rows
    write_scene(stem, empty(stem, 0, 0, children, TRACKS))


def settings_panels():
    side_panel("main_menu_settings_view",
               toggle("button_green_0", "icon_sound", "settings.sound", -260) +
               toggle("musicbutton", "icon_music", "settings.music", -170) +
               button("fb_disconnect", "button_blue", "button_connect_facebook_m", 0, -40, "ConnectButtonText") +
               button("endlevelbutton", "button_green", "settings.close", 0, 380))
    side_panel("map_settings_view",
               toggle("button_green_0", "icon_sound", "settings.sound", -260) +
               toggle("button_green_2", "icon_music", "settings.music", -170) +
               button("button_green_3", "button_red", "settings.mainMenu", 0, -40) +
               button("button_back_to_map", "button_green", "settings.backToMap", 0, 380))


def main():
    write_pictures()
    main_menu()
    quit_dialog()
    connexion_dialog()
    settings_panels()


if __name__ == "__main__":
    main()
