#!/usr/bin/python3
"""Writes the dialogs of the level screen that are not game-over dialogs (a portrait screen of
1080 x 1920 game units, the dialog's origin at the screen's centre; drawn for 540 x 960 and
doubled like the other level screen content), each with a layout file beside it:

  res/scenes/level_info_dialog_view.xml   "LevelInfoDialogView": "NormalPanel" / "BossPanel",
                                          "NormalTitle" / "BossTitle" (each with "LevelText"),
                                          "StarSlots" (three unlit stars), "Stars" (three
                                          stars over them), "StarGoals" (each star's
                                          goal under it), "GrowthBar" (four bars),
                                          "ClassicRequirementsGroup", "BossRequirementsGroup",
                                          the toplist of the game-over dialogs ("ToplistContainer"
                                          with "ToplistBounds", "ScrollingArea", "NoConnection"),
                                          "Boosters" with the slots "booster1" to "booster3"
                                          (each with "AmountLabel", "Quantity", "Plus"),
                                          "PlayButton", "CloseButton"
  res/scenes/level_settings_view.xml      "level_settings_view", the level's settings side panel:
                                          the switches "button_green_0" (with "icon_sound") and
                                          "button_green_2" (with "icon_music"), each a picture in
                                          the groups "on" and "off"; "button_green_3" leaves the
                                          level, "button_back_to_game" goes back to it
  res/scenes/collectable_achieved_view.xml
                                          "collectable_achieved_view", the banner at the top of the
                                          level screen that names a collectible just won:
                                          "HudBase", "collectibles", "animalTextField"
  res/scenes/boss_prelevel_info_dialog_view.xml
                                          "BossPreLevelInfoDialogView", the boss level's difficulty
                                          choice: "boss_difficulty_button_1" to "_3" (hard, medium,
                                          easy), the prices in beans "buy_cost_text2",
                                          "buy_cost_text3" after their beans "currency_icon2",
                                          "currency_icon3", "CloseButton"
  res/tex/hud/settings_panel.png, sound_on.png, sound_off.png, music_on.png, music_off.png,
  collectible_banner.png

The suggested booster uses "buy_dialog_view", the template of the buy dialogs
(make_buy_dialogs.py), which also draws the gold bar beside a price.
Every dialog slides with "SlideIn" and "SlideOut" ("swipe_in", "swipe_out") and carries
"modal_size", the box the modal layer takes for the dialog.
Run from the repository root with the system Python (python3-pil):
/usr/bin/python3 tools/assets/make_level_dialogs.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_level_screen_content as hud  # noqa: E402
import make_game_over_dialogs as over  # noqa: E402
from PIL import Image, ImageDraw  # noqa: E402

hud.HEADER = '<?xml version="1.0" encoding="utf-8"?>\n<!-- Made by tools/assets/make_level_dialogs.py. -->\n'
WHITE = (255, 255, 255)
DARK = (60, 40, 20)


# A button's label keeps inside the button (180 x 64, its frame 6): a long one takes a second line,
# and is drawn smaller only when two lines are still too wide.
BUTTON_LABEL_WIDTH = 160


def button(name, picture, key, x, y):
    return hud.sprite(name, picture, x, y, children=hud.text(name + "Text", key, 0, 0, 24, WHITE, label=True,
                                                             fit=BUTTON_LABEL_WIDTH, lines=2))


def scaled(name, x, y, scale, children):
    """An empty group drawn scale times its size."""
    return ('<SceneObject name="%s"><Transformation><Translation x="%d" y="%d"/><Scale x="%g" y="%g" z="1"/>'
            '</Transformation><SceneObjects>%s</SceneObjects></SceneObject>' % (name, x * hud.SCALE, y * hud.SCALE,
                                                                                scale, scale, children))


def modal_size(picture):
    """Never drawn: its picture's box is the dialog's size for the modal layer."""
    return ('<SceneObject name="modal_size" visibility="never"><Mesh><Sprite filename="res/tex/hud/%s.png">'
            '<Pivot anchor="center"/></Sprite></Mesh></SceneObject>' % picture)


# The close button and the titles beside it stand as in the game-over dialogs.
CLOSE_X = over.CLOSE_X
TITLE_WIDTH = over.TITLE_WIDTH


def hidden(xml):
    """The object is never drawn until the dialog shows it."""
    return xml.replace('">', '" visibility="never">', 1)


def booster_slots():
    slots = ""
    for i in range(1, 4):
        x = -100 + (i - 1) * 100
        slots += hud.sprite("booster%dBase" % i, "booster_slot", x, 0)
        slots += hud.empty("booster%d" % i, x, 0,
                           hud.sprite("AmountLabel", "quantity_background", 26, 26) +
                           hud.text("Quantity", "hud_number", 26, 30, 20, WHITE, fit=hud.QUANTITY_COUNT_WIDTH) +
                           hud.text("Plus", "levelinfo.plus", 26, 28, 24, (40, 140, 40)))
    return hud.empty("Boosters", 0, 190, slots)


# The stars and, under each, what it asks for ("100%" is 60 units wide at STAR_GOAL_SIZE), in the
# band between the stars and the growth bar, clear of both.
STAR_PITCH = 75
STAR_GOAL_SIZE = 20
STARS_Y = -295
STAR_GOALS_Y = -255


def level_info():
    # Every goal has its star: an unlit one under each place, lit over it once earned.
    slots = "".join(hud.sprite("StarSlot%d" % i, "star_inactive", (i - 2) * STAR_PITCH, 0) for i in range(1, 4))
    stars = "".join(hud.sprite("Star%d" % i, "star_active", (i - 2) * STAR_PITCH, 0) for i in range(1, 4))
    bars = "".join(hud.sprite("Bar%d" % i, "quantity_background", -90 + (i - 1) * 60, 0) for i in range(1, 5))
    titles = (hud.empty("NormalTitle", 0, -330, hud.text("LevelText", "levelinfo.level", 0, 0, 34, fit=TITLE_WIDTH)) +
              hidden(hud.empty("BossTitle", 0, -330,
                               hud.text("LevelText", "levelinfo.boss.level", 0, 0, 34, fit=TITLE_WIDTH))))
    # What each star asks for, under it; the targets' amounts under their pictures; the moves in
    # the goals' line once the dialog knows them.
    star_goals = "".join(hidden(hud.text("StarGoal%d" % i, "hud_number", (i - 2) * STAR_PITCH, 0, STAR_GOAL_SIZE))
                         for i in range(1, 4))
    amounts = "".join(hidden(hud.text("RequirementAmount%d" % i, "hud_number", 0, 23, 10)) for i in range(1, 5))
    panels = (hud.empty("NormalPanel", 0, -198, hud.text("NormalPanelText", "levelinfo.goals", 0, 0, 22) +
                        hidden(hud.text("MovesText", "levelinfo.goals.moves", 0, 0, 22))) +
              hidden(hud.empty("BossPanel", 0, -200, hud.text("BossPanelText", "levelinfo.boss.goal", 0, 0, 22) +
                                hud.sprite("BossPicture", "boss", 0, 70))))
    # The targets' pictures are board pieces: drawn twice their size, 100 apart in the group.
    children = (hud.sprite("DialogPlate", "dialog_plate") + modal_size("dialog_plate") + titles + panels +
                hud.empty("StarSlots", 0, STARS_Y, slots) + hud.empty("Stars", 0, STARS_Y, stars) +
                hud.empty("StarGoals", 0, STAR_GOALS_Y, star_goals) +
                hud.empty("GrowthBar", 0, -234, bars) +
                scaled("ClassicRequirementsGroup", 0, -130, 2, amounts) + hud.empty("BossRequirementsGroup", 0, -130) +
                over.toplist(20) + booster_slots() + hud.sprite("CloseButton", "close_button", CLOSE_X, -330) +
                button("PlayButton", "button_green", "levelinfo.play", 0, 300))
    root = '<SceneObject name="LevelInfoDialogView">%s<SceneObjects>%s</SceneObjects></SceneObject>' % (
        hud.tracks("swipe_in", "swipe_out"), children)
    hud.write_scene("level_info_dialog_view", root)


def icon_sprite(name, x, y, size):
    """An object whose picture the dialog sets from code; size is the box it is drawn in."""
    return scaled(name, x, y, size, "")


# Between the switch's icon and the button's right edge.
TOGGLE_LABEL_WIDTH = 116


def toggle(name, icon, picture, key, y):
    sprites = ('<SceneObject name="%s"><Mesh><MultiSprite><Pivot anchor="center"/><Sprites>'
               '<Sprite filename="res/tex/hud/%s_on.png" group="on"/><Sprite filename="res/tex/hud/%s_off.png" group="off"/>'
               '</Sprites></MultiSprite></Mesh><Transformation><Translation x="%d" y="0"/></Transformation></SceneObject>' %
               (icon, picture, picture, -70 * hud.SCALE))
    label = hud.text(name + "Text", key, 20, 0, 22, WHITE, label=True, fit=TOGGLE_LABEL_WIDTH)
    return hud.sprite(name, "button_green", 0, y, children=sprites + label)


def level_settings():
    children = (hud.sprite("SettingsPlate", "settings_panel") + modal_size("settings_panel") +
                hud.text("SettingsTitle", "settings.title", 0, -300, 32, fit=380) +
                toggle("button_green_0", "icon_sound", "sound", "settings.sound", -180) +
                toggle("button_green_2", "icon_music", "music", "settings.music", -80) +
                button("button_green_3", "button_red", "settings.quitLevel", 0, 60) +
                button("button_back_to_game", "button_blue", "settings.backToGame", 0, 160))
    # The panel stands left of the screen; the cameras slide over to it.
    root = '<SceneObject name="level_settings_view">%s<SceneObjects>%s</SceneObjects></SceneObject>' % (
        hud.tracks("swipe_in", "swipe_out"), children)
    hud.write_scene("level_settings_view", root)


def collectible_banner():
    # Above the info panel; the step slides it in from above by its own height.
    children = (hud.sprite("HudBase", "collectible_banner") + scaled("collectibles", -150, 0, 1, "") +
                hud.text("animalTextField", "hud_number", 40, 0, 26))
    root = '<SceneObject name="collectable_achieved_view"><Transformation><Translation x="0" y="%d"/></Transformation>' \
        '<SceneObjects>%s</SceneObjects></SceneObject>' % (-420 * hud.SCALE, children)
    hud.write_scene("collectable_achieved_view", root)


# A price or "free" from its place to short of the plate's right edge (520, its rim 10).
PRICE_WIDTH = 110


def boss_difficulty():
    buttons = ""
    for i, (picture, key, price) in enumerate((("button_green", "boss.difficulty.hard", None),
                                              ("button_blue", "boss.difficulty.medium", "buy_cost_text2"),
                                              ("button_blue", "boss.difficulty.easy", "buy_cost_text3"))):
        y = -60 + i * 130
        buttons += button("boss_difficulty_button_%d" % (i + 1), picture, key, 0, y)
        if price:
            # A price in beans, shown as every amount of beans is: their picture before the number.
            buttons += (over.bean_icon("currency_icon%d" % (i + 1), 122, y + 50) +
                        hud.text(price, "hud_number", 140, y + 50, 22, alignment="left", label=True,
                                 fit=PRICE_WIDTH))
        else:
            buttons += hud.text("free_text", "boss.difficulty.free", 140, y + 50, 22, alignment="left", label=True,
                                fit=PRICE_WIDTH)
    children = (hud.sprite("DialogPlate", "dialog_plate") + modal_size("dialog_plate") +
                hud.text("Title", "boss.difficulty.title", 0, -320, 32, fit=TITLE_WIDTH) +
                hud.sprite("BossPicture", "boss", 0, -190) + buttons +
                hud.sprite("CloseButton", "close_button", CLOSE_X, -330))
    root = '<SceneObject name="BossPreLevelInfoDialogView">%s<SceneObjects>%s</SceneObjects></SceneObject>' % (
        hud.tracks("swipe_in", "swipe_out"), children)
    hud.write_scene("boss_prelevel_info_dialog_view", root)


def note(on, draw_symbol):
    """A round switch face: green when on, grey and struck through when off."""
    size = 32 * hud.SCALE
    face = hud.circle(size // 2, (70, 170, 60, 255) if on else (140, 140, 140, 255), (40, 90, 30, 255))
    draw = ImageDraw.Draw(face)
    draw_symbol(draw, face.size[0])
    if not on:
        draw.line([(4, 4), (face.size[0] - 4, face.size[1] - 4)], fill=(200, 50, 40, 255), width=5)
    return face


def speaker(draw, size):
    draw.polygon([(size * 0.25, size * 0.4), (size * 0.4, size * 0.4), (size * 0.6, size * 0.25), (size * 0.6, size * 0.75),
                  (size * 0.4, size * 0.6), (size * 0.25, size * 0.6)], fill=WHITE)


def quaver(draw, size):
    draw.ellipse([size * 0.3, size * 0.6, size * 0.5, size * 0.75], fill=WHITE)
    draw.line([(size * 0.48, size * 0.67), (size * 0.48, size * 0.25), (size * 0.7, size * 0.35)], fill=WHITE, width=4)


def write_pictures():
    """The settings panel and its switch faces."""
    hud.rounded((440, 90), (255, 246, 220, 255), hud.PLATE_RIM, radius=24, width=5).save(
        os.path.join(hud.HUD_DIR, "collectible_banner.png"), optimize=True)
    hud.rounded((420, 760), (250, 236, 200, 255), hud.PLATE_RIM, radius=28, width=6).save(
        os.path.join(hud.HUD_DIR, "settings_panel.png"), optimize=True)
    for on in (True, False):
        state = "on" if on else "off"
        note(on, speaker).save(os.path.join(hud.HUD_DIR, "sound_%s.png" % state), optimize=True)
        note(on, quaver).save(os.path.join(hud.HUD_DIR, "music_%s.png" % state), optimize=True)


def main():
    write_pictures()
    level_info()
    level_settings()
    collectible_banner()
    boss_difficulty()


if __name__ == "__main__":
    main()
