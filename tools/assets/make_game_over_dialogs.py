#!/usr/bin/python3
"""Writes the dialogs at the end of a level (a portrait screen of 1080 x 1920 game units, the
dialog's origin at the screen's centre; drawn for 540 x 960 and doubled by the level screen
helpers), with a layout file beside each that fits it to the screen (layout_rules.py):

  res/scenes/quit_game_over_dialog_view.xml            "QuitGameOverDialogView"
  res/scenes/failed_game_over_dialog_view.xml          "FailedGameOverDialogView"
  res/scenes/boss_mode_failed_game_over_dialog_view.xml
                                                       "BossModeFailedGameOverDialogView"
  res/scenes/failed_collection_game_over_dialog_view.xml
                                                       "FailedCollectionGameOverDialogView"
  res/scenes/success_dialog_view.xml                   "SuccessDialogView"
  res/scenes/success_boss_dialog_view.xml              "SuccessBossDialogView"
  res/scenes/success_collection_dialog_view.xml        "SuccessCollectionDialogView"

  res/scenes/quit_game_swipe_view.xml                  the swipe that asks whether to leave the level:
                                                       "continue_button", "quit_button"
  res/tex/hud/dialog_plate.png, dialog_plate_tall.png (the collection dialogs'), close_button.png

Every dialog has "Title", "LevelNumber" (the level's name and number, "Level 7"), "CloseButton",
"RetryButton" and the toplist
("ToplistContainer" with the window "ToplistBounds", the strip "ScrollingArea" the cards go into,
and the connect button "NoConnection"). The failed ones add "requirement_panel" (the end-game
swipe's four slots, none in the boss one); the success ones "ShareButton", "GrowthRate", "ScoreAmount" and the stars
"Star1" to "Star3" (the plain and boss ones also
"RewardAmount" beside the beans' picture "RewardIcon"); the collection ones "CollectionPanel" with "CollectionEntry1" to
"CollectionEntry5", one line each (with "animal", "animalText", "tick" holding "tickobject" and
"light_ray", and the star markers "star1" to "star5"). The dialogs slide with "SlideIn" and "SlideOut" ("swipe_in", "swipe_out").
Run from the repository root with the system Python (python3-pil):
/usr/bin/python3 tools/assets/make_game_over_dialogs.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import icons  # noqa: E402
import make_level_screen_content as hud  # noqa: E402

WHITE = (255, 255, 255)


# A button's label keeps inside the button (180 x 64, its frame 6): a long one takes a second line,
# and is drawn smaller only when two lines are still too wide.
BUTTON_LABEL_WIDTH = 160


def button(name, picture, key, x, y):
    return hud.sprite(name, picture, x, y, children=hud.text(name + "Text", key, 0, 0, 24, WHITE, label=True,
                                                             fit=BUTTON_LABEL_WIDTH, lines=2))


def toplist(y=140):
    # The cards of make_root_bars.py, 400 units apart in the strip, shrunk to 0.7 so that three
    # fill the window; the strip starts a card to the left so that the first card stands at the
    # window's left end.
    window = ('<SceneObject name="ToplistBounds"><Mesh><Sprite filename="res/tex/hud/toplist_window.png">'
              '<Pivot anchor="center"/></Sprite></Mesh><Transformation><Translation x="0" y="0"/>'
              '<Scale x="2.2" y="2.2" z="1"/></Transformation></SceneObject>')
    # The cards are drawn by the top camera, whose clipping the toplist sets to its window.
    strip = hud.empty("ToplistStrip", -200, 0, '<SceneObject name="ScrollingArea" layerFlags="16"/>')
    connect = hud.sprite("NoConnection", "button_blue", 0, 40,
                         children=hud.text("NoConnectionText", "gameover.toplist.connect", 0, 0, 29, WHITE, label=True) +
                         # Inside the window's 600 units (2.2 times its picture) with a margin.
                         hud.text("NoConnectionHint", "gameover.toplist.offline", 0, -70, 26, fit=560))
    return ('<SceneObject name="ToplistContainer"><Transformation><Translation x="0" y="%d"/>'
            '<Scale x="0.7" y="0.7" z="1"/></Transformation><SceneObjects>%s</SceneObjects></SceneObject>' %
            (y * hud.SCALE, window + strip + connect))


# The close button stands at the plate's top right corner; a title, centred above the plate,
# keeps clear of it in every language (the button is CLOSE_BUTTON_SIZE game units, half as many
# here).
CLOSE_X = 220
TITLE_WIDTH = 2 * (CLOSE_X - icons.CLOSE_BUTTON_SIZE // 4 - 12)


# The collection dialogs list their collectibles one to a line, a taller plate than the others':
# it grows upwards only, so that the retry button and the toplist stay where the failed level's
# lesson lights them, and keeps clear of the top bar shown over a failed level.
COLLECTION_LIFT = 30


def common(title_key, lift=0):
    # The level's name is one text ("Level 7"), its number put in by the dialog.
    plate = (hud.sprite("DialogPlate", "dialog_plate_tall", 0, -lift // 2) if lift else
             hud.sprite("DialogPlate", "dialog_plate"))
    return (plate + hud.text("Title", title_key, 0, -320 - lift, 34, fit=TITLE_WIDTH) +
            hud.text("LevelNumber", "levelinfo.level", 0, -270 - lift, 24, fit=TITLE_WIDTH) +
            hud.sprite("CloseButton", "close_button", CLOSE_X, -330 - lift) +
            button("RetryButton", "button_green", "gameover.retry", -110, 300) + toplist())


# The failed level's targets, under the title or, in the collection's taller dialog, higher up.
REQUIREMENT_Y = -150
COLLECTION_REQUIREMENT_Y = -250

# Where the stars, the growth and the score stand: spread over the plate, or closer together above
# the collection's list.
GROWTH_PLACES = (-190, -110, -50)
COLLECTION_GROWTH_PLACES = (-264, -207, -171)


def growth(reward, places=GROWTH_PLACES):
    # The stars won, and no row of bars under them: the stars already say how far the growth came.
    stars_y, growth_y, score_y = places
    stars = ""
    for i in range(1, 4):
        stars += hud.sprite("Star%d" % i, "star_active", -60 + (i - 1) * 60, stars_y)
    # The score's label and its number meet at the middle, a space apart, whatever their widths.
    children = (stars + hud.text("GrowthRate", "hud_number", 0, growth_y, 36) +
                hud.text("ScoreLabel", "gameover.score", -5, score_y, 22, alignment="right") +
                hud.text("ScoreAmount", "hud_number", 5, score_y, 22, alignment="left") +
                button("ShareButton", "button_blue", "gameover.share", 110, 300))
    if reward:
        # The beans won, shown as every amount of beans is: their picture beside the number, both
        # centred on one line (the number aligned as a label is).
        children += (bean_icon("RewardIcon", -22, -15) +
                     hud.text("RewardAmount", "hud_number", 14, -15, 22, label=True))
    return children


def bean_icon(name, x, y):
    """The shared magic beans picture (make_buy_dialogs.py), at its own size."""
    return ('<SceneObject name="%s"><Mesh><Sprite filename="res/tex/icon_magicbeans_small.png"><Pivot anchor="center"/>'
            '</Sprite></Mesh><Transformation><Translation x="%d" y="%d"/></Transformation></SceneObject>' %
            (name, x * hud.SCALE, y * hud.SCALE))


def scaled(name, x, y, scale, picture=None, children="", hidden=False):
    """An object at scale times its size, with a picture of res/tex/hud or none (filled at run time)."""
    mesh = ('<Mesh><Sprite filename="res/tex/hud/%s.png"><Pivot anchor="center"/></Sprite></Mesh>' % picture
            if picture else "")
    objects = "<SceneObjects>%s</SceneObjects>" % children if children else ""
    return ('<SceneObject name="%s"%s>%s<Transformation><Translation x="%d" y="%d"/><Scale x="%g" y="%g" z="1"/>'
            '</Transformation>%s</SceneObject>' % (name, ' visibility="never"' if hidden else "", mesh, x * hud.SCALE,
                                                   y * hud.SCALE, scale, scale, objects))


# The collection's list: a line for each collectible, its picture at the left, then its name (the
# longest, German's one word for the crane, is some 240 units wide at a size still legible on a
# small phone: five side by side could not hold it) and the tick at the right end. A collectible
# not won yet shows the stars it asks for in its name's place.
COLLECTION_Y = -140
COLLECTION_PITCH = 40
ANIMAL_X = -205
ANIMAL_SCALE = 0.65
NAME_X = -175
NAME_WIDTH = 340
NAME_SIZE = 20
TICK_X = 215
TICK_SCALE = 0.8
STAR_PITCH = 22
STAR_SCALE = 0.45


def collection_panel():
    # The first star's left edge where the name starts (the star's picture is 40 units wide).
    first_star = NAME_X + round(40 * STAR_SCALE / 2)
    entries = ""
    for i in range(1, 6):
        stars = "".join(scaled("star%d" % k, first_star + (k - 1) * STAR_PITCH, 0, STAR_SCALE, "star_inactive",
                               hidden=True) for k in range(1, 6))
        tick = scaled("tick", TICK_X, 0, TICK_SCALE,
                      children=hud.sprite("light_ray", "star_active") + hud.sprite("tickobject", "tick"))
        entries += hud.empty("CollectionEntry%d" % i, 0, (i - 1) * COLLECTION_PITCH,
                             scaled("animal", ANIMAL_X, 0, ANIMAL_SCALE) + tick +
                             # Its letters centred on the line, as a button's label is on its button.
                             hud.text("animalText", "hud_number", NAME_X, 0, NAME_SIZE, alignment="left",
                                      fit=NAME_WIDTH, label=True) + stars)
    # Under the score (or the targets), clear of the toplist's window.
    return hud.empty("CollectionPanel", 0, COLLECTION_Y, entries)


def dialog(stem, name, children):
    root = '<SceneObject name="%s">%s<SceneObjects>%s</SceneObjects></SceneObject>' % (
        name, hud.tracks("swipe_in", "swipe_out"), children)
    hud.write_scene(stem, root)


def write_pictures():
    """The dialogs' own pictures: a tall plate and a round close button with a cross."""
    for stem, height in (("dialog_plate", 760), ("dialog_plate_tall", 760 + COLLECTION_LIFT)):
        hud.rounded((520, height), (250, 236, 200, 255), hud.PLATE_RIM, radius=28, width=6).save(
            os.path.join(hud.HUD_DIR, stem + ".png"), optimize=True)
    icons.close_button(icons.CLOSE_BUTTON_SIZE).save(os.path.join(hud.HUD_DIR, "close_button.png"), optimize=True)
    # The toplist's window, 546 x 220 pixels, scaled by the scene to 1200 x 480 units.
    hud.rounded((273, 110), (230, 214, 180, 255), (170, 130, 80, 255), radius=6, width=1).save(
        os.path.join(hud.HUD_DIR, "toplist_window.png"), optimize=True)


def quit_swipe():
    # A level left early counts as failed: the life it took stays spent. With every target met the
    # game prints there that leaving wins the level, a longer line that may take two.
    children = (hud.sprite("SwipePlate", "swipe") + hud.text("SwipeTitle", "switcher.quit.title", 0, -100, 34) +
                hud.text("SwipeLifeText", "switcher.quit.lifeLost", 0, -40, 24, fit=460, lines=2) +
                button("continue_button", "button_green", "switcher.quit.continue", -110, 80) +
                button("quit_button", "button_red", "switcher.quit.quit", 110, 80))
    dialog("quit_game_swipe_view", "quit_game_swipe_view", children)


def main():
    write_pictures()
    quit_swipe()
    dialog("quit_game_over_dialog_view", "QuitGameOverDialogView", common("gameover.quit.title"))
    for stem, name in (("failed_game_over_dialog_view", "FailedGameOverDialogView"),
                       ("boss_mode_failed_game_over_dialog_view", "BossModeFailedGameOverDialogView"),
                       ("failed_collection_game_over_dialog_view", "FailedCollectionGameOverDialogView")):
        # The boss's dialog never fills its slots: empty ones would show as targets of nothing.
        slots = "" if name == "BossModeFailedGameOverDialogView" else hud.requirement_slots()
        if name == "FailedCollectionGameOverDialogView":
            children = (common("gameover.failed.title", COLLECTION_LIFT) +
                        hud.empty("requirement_panel", 0, COLLECTION_REQUIREMENT_Y, slots) + collection_panel())
        else:
            children = common("gameover.failed.title") + hud.empty("requirement_panel", 0, REQUIREMENT_Y, slots)
        dialog(stem, name, children)
    for stem, name, reward in (("success_dialog_view", "SuccessDialogView", True),
                               ("success_boss_dialog_view", "SuccessBossDialogView", True)):
        dialog(stem, name, common("gameover.success.title") + growth(reward))
    dialog("success_collection_dialog_view", "SuccessCollectionDialogView",
           common("gameover.success.title", COLLECTION_LIFT) + growth(False, COLLECTION_GROWTH_PLACES) +
           collection_panel())


if __name__ == "__main__":
    main()
