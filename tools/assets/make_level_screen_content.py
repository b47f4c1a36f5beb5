#!/usr/bin/python3
"""Writes the level screen's panels and swipes around the board (a portrait screen of 1080 x 1920
game units, the level screen's origin at its centre, y downwards; the layout below is drawn for
540 x 960 and doubled):

  res/tex/hud/*.png                       the panels' plates, buttons, stars, ticks and circles
  res/tex/green_circle.png, red_circle.png
                                          the booster quantity's circle, some left or none
  res/tex/checkbox_success.png, checkbox_fail.png
                                          a requirement reached or not
  res/scenes/info_panel_view.xml          "InfoPanelView": four item target slots
                                          ("ItemTarget%i" with "ItemTargetBase%i",
                                          "ItemTargetText%i", "ItemTargetTick%i"), the moves
                                          "Turns", the growth clock "GrowthFill" and the stars
                                          "ActiveGrowthStar%i" / "InactiveGrowthStar%i"
  res/scenes/boss_info_panel_view.xml     "BossInfoPanelView": the same slots, the health
                                          gauge "HealthTrack" and "GrowthFill", the boss's
                                          model "SkulverBase" (boss_model.py), "health_percent"
  res/tex/hud/boss_model.png, res/models/boss*
                                          the boss's layers, model and clips (boss_model.py)
  res/scenes/booster_panel_view.xml       "BoosterPanelView": "BoostersPanel" (slid) with
                                          "BoosterButton0" to "BoosterButton4" (each with
                                          "BoosterButtonMesh", "QuantityBackground", "Quantity",
                                          "TimerMask") and "SettingsButton"
  res/scenes/booster_select_confirm_view.xml
                                          "BoosterSelectConfirmView": the slid
                                          "BoosterSelectConfirmViewTransformed" with
                                          "BoosterDescriptionPanel", "BoosterName",
                                          "BoosterDescription", "AcceptButton", "CancelButton",
                                          "BoosterShowButton", "BottomLayer"
  res/scenes/goal_swipe_view.xml          "GoalSwipeView": "NormalSwipe", "BossSwipe", "Required"
  res/scenes/end_game_swipe_view.xml, boss_end_game_swipe_view.xml
                                          the swipes out of moves: "buy_button",
                                          "buy_button_offline", "give_up_button", "priceText"
                                          with the gold bar "price_icon" after it,
                                          and "requirement_panel" (four slots:
                                          "tuberkin_placeholder_%d", "checkbox_base_%d",
                                          "checkbox_success_%d", "999/999#58_%d"; empty in the
                                          boss one, which shows the boss in its health gauge
                                          ("GrowthFill") and "GrowthRateText" instead)
  res/scenes/entities/others/heroswipe.xml
                                          "heroswipe", hero mode's banner: "messageText" and
                                          "animals" with three animals
  res/scenes/entities/others/level_complete_banner.xml
                                          the sign of a won level, with "messageText"
and a layout file beside each scene that fits it to the screen (layout_rules.py); without layouts:
  res/scenes/match_sum_display.xml        "MatchSumDisplaySymbol": the text a match's points are
                                          printed into
  res/scenes/in_game_message.xml          "InGameMessageSymbol": the chain message's text (or why a booster was kept), over
                                          the middle of the board The swipes carry "SlideIn" and "SlideOut" tracks
("swipe_in", "swipe_out" of make_animations.py); the bottom panels "SlideIn" and "SlideOut"
("panel_in", "panel_out").
Run from the repository root with the system Python (python3-pil):
/usr/bin/python3 tools/assets/make_level_screen_content.py
"""
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import boss_art  # noqa: E402
import boss_model  # noqa: E402
import layout_rules  # noqa: E402
import piece_models  # noqa: E402

SCENE_DIR = os.path.join("res", "scenes")
HUD_DIR = os.path.join("res", "tex", "hud")
HEADER = '<?xml version="1.0" encoding="utf-8"?>\n<!-- Made by tools/assets/make_level_screen_content.py. -->\n'
CLEAR = (0, 0, 0, 0)
# Game units per unit of the layout written here.
SCALE = 2

# The head-up display's places, in layout units around the screen's centre (the tutorial
# overlays frame them too). Each target's count ("101 / 15" at TARGET_TEXT_SIZE is 88 wide) is
# drawn smaller to keep to its own TARGET_PITCH, clear of the growth clock and the moves on the right; it hangs
# from TARGET_TEXT_Y, and its foot (TARGET_TEXT_Y + TARGET_TEXT_SIZE) is where the overlays end.
INFO_PANEL_Y = -375
TARGET_X0 = -212
TARGET_PITCH = 82
TARGET_Y = 10
TARGET_SLOT = 76
TARGET_TEXT_Y = 64
# Legible on a small phone.
TARGET_TEXT_SIZE = 20
HERO_MESSAGE_WIDTH = 470
CLOCK_X = 130
CLOCK_Y = 5
CLOCK_SIZE = 84
STAR_Y = 68
# The boss stands in its health gauge, a little low so that its ears clear the gauge's top.
BOSS_Y = CLOCK_Y + 4
STAR_PITCH = 32
STAR_SIZE = 30
MOVES_X = 215
# The label's centre as drawn at 18; at MOVES_LABEL_SIZE it hangs a unit lower, so that its top
# stays inside the frames the lessons draw around the moves.
MOVES_LABEL_Y = -65
MOVES_LABEL_SIZE = 20
MOVES_Y = -25
MATCH_SUM_SIZE = 18
# The boss's end-game swipe: its health gauge and the boss in it.
SWIPE_GAUGE = 112
SWIPE_GAUGE_Y = -50
SWIPE_BOSS = 84
# The out-of-moves offer's price over its buy button (centred at -110), with the gold bar's
# picture (res/tex/icon_goldbar_small.png, 56 game units) after it: a price of one digit and
# the bar stand about centred over the button.
PRICE_SIZE = 28
PRICE_Y = 72
GOLD_BAR = 56 // SCALE
PRICE_ICON_GAP = 4
PRICE_END = -118
# The boosters panel: five slots and the settings button beside them, not over the fifth.
BOOSTER_PANEL_Y = 400
BOOSTER_X0 = -215
BOOSTER_PITCH = 90
BOOSTER_SLOT = 84
BOOSTER_PANEL_SIZE = (520, 130)
SETTINGS_X = 227
SETTINGS_SIZE = 60
# The confirm panel of a booster that waits for cells, in the boosters panel's place: the
# booster's picture, its name, then Accept and Cancel (180 wide) side by side, all
# within the plate's 520.
CONFIRM_PICTURE_X = -200
# The booster's picture is 64 units; drawn twice as large it is as easy to tap as a button.
CONFIRM_PICTURE_SCALE = 2
CONFIRM_ACCEPT_X = -40
CONFIRM_CANCEL_X = 150
CONFIRM_NAME_Y = -45
CONFIRM_NAME_SIZE = 26
CONFIRM_BUTTON_Y = 30
CONFIRM_LABEL_WIDTH = 164
# A slot's quantity badge stands out at its lower right.
QUANTITY_OFFSET = 30
QUANTITY_SIZE = 34
# The widest count a quantity badge holds, inside its rim.
QUANTITY_COUNT_WIDTH = QUANTITY_SIZE - 4

# The panels' colours: a warm plate with a dark rim, so that a screenshot finds them.
PLATE = (236, 214, 160, 255)
PLATE_RIM = (120, 80, 40, 255)
BUTTON_COLOURS = {
    "button_green": (70, 170, 60, 255),
    "button_grey": (140, 140, 140, 255),
    "button_red": (200, 60, 50, 255),
    "button_blue": (60, 120, 210, 255),
}


def rounded(size, fill, rim, radius=18, width=4):
    size = (size[0] * SCALE, size[1] * SCALE)
    radius *= SCALE
    width *= SCALE
    image = Image.new("RGBA", size, CLEAR)
    ImageDraw.Draw(image).rounded_rectangle([0, 0, size[0] - 1, size[1] - 1], radius=radius, fill=fill, outline=rim,
                                            width=width)
    return image


def circle(size, fill, rim=None):
    size *= SCALE
    image = Image.new("RGBA", (size, size), CLEAR)
    ImageDraw.Draw(image).ellipse([1, 1, size - 2, size - 2], fill=fill, outline=rim, width=3 * SCALE if rim else 0)
    return image


def star(size, fill):
    import math
    size *= SCALE
    image = Image.new("RGBA", (size, size), CLEAR)
    points = []
    for i in range(10):
        radius = size / 2 - 1 if i % 2 == 0 else size / 5
        angle = math.pi / 2 + i * math.pi / 5
        points.append((size / 2 + radius * math.cos(angle), size / 2 - radius * math.sin(angle)))
    ImageDraw.Draw(image).polygon(points, fill=fill, outline=(90, 60, 20, 255))
    return image


def gear(size):
    """The settings button: a cog with a hole, so that it reads as settings and not as a slot."""
    import math
    size *= SCALE
    image = Image.new("RGBA", (size, size), CLEAR)
    draw = ImageDraw.Draw(image)
    centre = size / 2
    outer, inner = size / 2 - 2, size * 0.36
    points = []
    for i in range(32):
        radius = outer if (i // 2) % 2 == 0 else inner
        angle = i * math.pi / 16
        points.append((centre + radius * math.cos(angle), centre + radius * math.sin(angle)))
    draw.polygon(points, fill=(110, 110, 125, 255), outline=(50, 50, 60, 255))
    draw.ellipse([centre - inner + 2, centre - inner + 2, centre + inner - 2, centre + inner - 2], fill=(110, 110, 125, 255))
    hole = size * 0.14
    draw.ellipse([centre - hole, centre - hole, centre + hole, centre + hole], fill=(236, 214, 160, 255),
                 outline=(50, 50, 60, 255), width=SCALE)
    return image


def tick(size):
    size *= SCALE
    image = Image.new("RGBA", (size, size), CLEAR)
    ImageDraw.Draw(image).line([(4, size // 2), (size // 2 - 2, size - 6), (size - 4, 4)], fill=(60, 160, 20, 255),
                               width=6 * SCALE)
    return image


def write_pictures():
    os.makedirs(HUD_DIR, exist_ok=True)
    boss_model.write()
    pictures = {
        "info_panel": rounded((520, 190), PLATE, PLATE_RIM),
        "booster_panel": rounded(BOOSTER_PANEL_SIZE, PLATE, PLATE_RIM),
        "swipe": rounded((520, 380), (250, 236, 200, 255), PLATE_RIM, radius=28, width=6),
        "goal_swipe": rounded((520, 260), (250, 236, 200, 255), PLATE_RIM, radius=28, width=6),
        "boss_swipe": rounded((520, 260), (200, 180, 220, 255), (80, 50, 110, 255), radius=28, width=6),
        "confirm_panel": rounded((520, 150), (210, 232, 250, 255), (40, 80, 140, 255)),
        "description_panel": rounded((480, 110), (255, 255, 240, 255), (40, 80, 140, 255)),
        "target_slot": circle(86, (255, 248, 225, 255), PLATE_RIM),
        "booster_slot": circle(92, (255, 248, 225, 255), PLATE_RIM),
        "swipe_boss_gauge": boss_art.gauge(SWIPE_GAUGE * SCALE, True),
        "swipe_boss_gauge_track": boss_art.gauge(SWIPE_GAUGE * SCALE, False),
        "swipe_boss": boss_art.portrait(SWIPE_BOSS * SCALE),
        "star_active": star(40, (255, 210, 40, 255)),
        "star_inactive": star(40, (180, 170, 150, 255)),
        "tick": tick(36),
        "boss": boss_art.portrait(96 * SCALE),
        "quantity_background": circle(34, (70, 170, 60, 255), (255, 255, 255, 255)),
        "timer_mask": circle(92, (0, 0, 0, 110)),
        "settings": gear(SETTINGS_SIZE),
        # The panels' own sizes; the dialogs keep the larger pictures above.
        "panel_target_slot": circle(TARGET_SLOT, (255, 248, 225, 255), PLATE_RIM),
        "panel_booster_slot": circle(BOOSTER_SLOT, (255, 248, 225, 255), PLATE_RIM),
        "panel_growth_clock": circle(CLOCK_SIZE, (120, 200, 80, 255), (60, 110, 40, 255)),
        "panel_star_active": star(STAR_SIZE, (255, 210, 40, 255)),
        "panel_star_inactive": star(STAR_SIZE, (180, 170, 150, 255)),
        "panel_boss_gauge": boss_art.gauge(CLOCK_SIZE * SCALE, True),
        "panel_boss_gauge_track": boss_art.gauge(CLOCK_SIZE * SCALE, False),
        "panel_timer_mask": circle(BOOSTER_SLOT, (0, 0, 0, 110)),
        "checkbox_base": rounded((30, 30), (255, 255, 255, 255), PLATE_RIM, radius=6, width=2),
        "hero_swipe": rounded((520, 260), (255, 226, 120, 255), (170, 100, 20, 255), radius=28, width=6),
        "hero_animal": circle(70, (250, 250, 245, 255), (170, 100, 20, 255)),
        "level_complete_sign": rounded((480, 150), (255, 214, 90, 255), (150, 80, 20, 255), radius=34, width=7),
        "level_complete_star": star(56, (255, 245, 200, 255)),
    }
    for name, colour in BUTTON_COLOURS.items():
        pictures[name] = rounded((180, 64), colour, (40, 30, 20, 255), radius=14)
    for name, picture in pictures.items():
        picture.save(os.path.join(HUD_DIR, name + ".png"), optimize=True)
    # The quantity's circles, by the names the boosters panel gives them.
    circle(34, (70, 170, 60, 255), (255, 255, 255, 255)).save(os.path.join("res", "tex", "green_circle.png"),
                                                              optimize=True)
    circle(34, (200, 50, 40, 255), (255, 255, 255, 255)).save(os.path.join("res", "tex", "red_circle.png"),
                                                              optimize=True)
    # The requirement slots' check marks, reached or not.
    tick(30).save(os.path.join("res", "tex", "checkbox_success.png"), optimize=True)
    cross = Image.new("RGBA", (30 * SCALE, 30 * SCALE), CLEAR)
    draw = ImageDraw.Draw(cross)
    draw.line([(8, 8), (30 * SCALE - 8, 30 * SCALE - 8)], fill=(200, 50, 40, 255), width=5 * SCALE)
    draw.line([(30 * SCALE - 8, 8), (8, 30 * SCALE - 8)], fill=(200, 50, 40, 255), width=5 * SCALE)
    cross.save(os.path.join("res", "tex", "checkbox_fail.png"), optimize=True)


def sprite(name, picture, x=0, y=0, extra="", children=""):
    objects = "<SceneObjects>%s</SceneObjects>" % children if children else ""
    return ('<SceneObject name="%s"><Mesh><Sprite filename="res/tex/hud/%s.png"><Pivot anchor="center"/></Sprite></Mesh>'
            '<Transformation><Translation x="%d" y="%d"/></Transformation>%s%s</SceneObject>' %
            (name, picture, x * SCALE, y * SCALE, extra, objects))


def gold_bar(name, x, y):
    """The gold bar's picture the buy dialogs show beside a price, at its own size."""
    return ('<SceneObject name="%s"><Mesh><Sprite filename="res/tex/icon_goldbar_small.png"><Pivot anchor="center"/>'
            '</Sprite></Mesh><Transformation><Translation x="%d" y="%d"/></Transformation></SceneObject>' %
            (name, x * SCALE, y * SCALE))


def empty(name, x=0, y=0, children=""):
    objects = "<SceneObjects>%s</SceneObjects>" % children if children else ""
    return '<SceneObject name="%s"><Transformation><Translation x="%d" y="%d"/></Transformation>%s</SceneObject>' % (
        name, x * SCALE, y * SCALE, objects)


# Texts drawn larger than this many pixels take the large bitmap font, so that they are never
# drawn magnified from the small one's glyphs (res/fonts.xml).
LARGE_TEXT = 36


def text_font(size):
    return "AmericanLarge" if size >= LARGE_TEXT else "American"


def text(name, key, x=0, y=0, size=26, colour=(60, 40, 20), alignment="center", font=None, fit=0, label=False,
         lines=1):
    """A text; with fit, one wider than that many units breaks into up to lines lines and, when
    still too wide, is drawn smaller (one more line would pass the height limit, half a line
    over). label: a button's label (layout_rules.BUTTON_LABEL), x and y its place on the button."""
    height = size * SCALE * (2 * lines + 1) // 2
    limits = ' maxWidth="%d" maxHeight="%d" overflowBehaviour="fit"' % (fit * SCALE, height) if fit else ""
    return ('<SceneObject name="%s"><Mesh><Text key="%s" font="%s" alignment="%s"%s%s><Size xy="%d"/>'
            '<Color r="%d" g="%d" b="%d" a="255"/></Text></Mesh><Transformation><Translation x="%d" y="%d"/>'
            '</Transformation></SceneObject>' % (name, key, font or text_font(size), alignment, limits,
                                                layout_rules.BUTTON_LABEL if label else "", size * SCALE, colour[0],
                                                colour[1], colour[2], x * SCALE, y * SCALE))


def clock(name, picture, x=0, y=0, progress=0.0):
    return ('<SceneObject name="%s"><Mesh><ProgressClock filename="res/tex/hud/%s.png" progress="%g"/></Mesh>'
            '<Transformation><Translation x="%d" y="%d"/></Transformation></SceneObject>' % (name, picture, progress,
                                                                                             x * SCALE, y * SCALE))


def tracks(slide_in, slide_out, out_layer=1):
    """The "SlideIn" and "SlideOut" tracks. Tracks add up and a finished one holds its end, so an
    object that slides in and out again and again keeps both on one layer (out_layer 0), where
    each stops the other."""
    return ('<Animations><Track name="SlideIn" animationData="%s" loopCount="0"/>'
            '<Track name="SlideOut" animationData="%s" loopCount="0"%s/></Animations>' %
            (slide_in, slide_out, ' layer="%d"' % out_layer if out_layer else ""))


def write_scene(stem, root, layout=True):
    with open(os.path.join(SCENE_DIR, stem + ".xml"), "w") as out:
        out.write(HEADER + "<Scene>\n  <SceneObjects>\n    %s\n  </SceneObjects>\n</Scene>\n" % root)
    if not layout:
        return
    with open(os.path.join(SCENE_DIR, stem + "_layout.xml"), "w") as out:
        out.write(layout_rules.layout(HEADER, [layout_rules.fit_root(root)]))


def target_slots():
    slots = ""
    for i in range(1, 5):
        x = TARGET_X0 + (i - 1) * TARGET_PITCH
        slots += empty("ItemTarget%d" % i, x, TARGET_Y, sprite("ItemTargetSlot%d" % i, "panel_target_slot") +
                       empty("ItemTargetBase%d" % i) +
                       text("ItemTargetText%d" % i, "hud_number", 0, TARGET_TEXT_Y, TARGET_TEXT_SIZE,
                            fit=TARGET_PITCH - 4) +
                       sprite("ItemTargetTick%d" % i, "tick", 28, -28))
    return slots


def info_panels():
    stars = ""
    for i in range(1, 4):
        x = CLOCK_X + (i - 2) * STAR_PITCH
        stars += sprite("InactiveGrowthStar%d" % i, "panel_star_inactive", x, STAR_Y)
        stars += sprite("ActiveGrowthStar%d" % i, "panel_star_active", x, STAR_Y)
    label_y = MOVES_LABEL_Y + (MOVES_LABEL_SIZE - 18) // 2
    moves = (text("TurnsLabel", "switcher.moves", MOVES_X, label_y, MOVES_LABEL_SIZE) +
             text("Turns", "hud_number", MOVES_X, MOVES_Y, 40))
    classic = sprite("InfoPanelView", "info_panel", 0, INFO_PANEL_Y,
                     children=target_slots() + moves + clock("GrowthFill", "panel_growth_clock", CLOCK_X, CLOCK_Y, 0.4) +
                     stars)
    write_scene("info_panel_view", classic)
    boss = sprite("BossInfoPanelView", "info_panel", 0, INFO_PANEL_Y,
                  children=target_slots() + moves + sprite("HealthTrack", "panel_boss_gauge_track", CLOCK_X, CLOCK_Y) +
                  clock("GrowthFill", "panel_boss_gauge", CLOCK_X, CLOCK_Y, 0.85) +
                  boss_model.model_object("SkulverBase", CLOCK_X * SCALE, BOSS_Y * SCALE) +
                  text("health_percent", "hud_number", CLOCK_X, STAR_Y, 20))
    write_scene("boss_info_panel_view", boss)


def booster_panel():
    buttons = ""
    for i in range(5):
        x = BOOSTER_X0 + i * BOOSTER_PITCH
        buttons += sprite("BoosterButton%d" % i, "panel_booster_slot", x, 0,
                          children=empty("BoosterButtonMesh") + clock("TimerMask", "panel_timer_mask") +
                          sprite("QuantityBackground", "quantity_background", QUANTITY_OFFSET, QUANTITY_OFFSET) +
                          # A count of three digits is drawn smaller to keep on its badge.
                          text("Quantity", "hud_number", QUANTITY_OFFSET, QUANTITY_OFFSET + 4, 20, (255, 255, 255),
                               fit=QUANTITY_COUNT_WIDTH))
    panel = sprite("BoostersPanel", "booster_panel", 0, 0, tracks("panel_in", "panel_out", 0),
                   buttons + sprite("SettingsButton", "settings", SETTINGS_X, 0))
    write_scene("booster_panel_view", empty("BoosterPanelView", 0, BOOSTER_PANEL_Y, panel))


def confirm_panel():
    # In the boosters panel's place, which it replaces while a booster waits for its cells: the
    # booster's picture on the left, its name over the two labelled buttons, all inside the
    # panel's plate and the narrowest screen's width.
    description = sprite("BoosterDescriptionPanel", "description_panel", 0, -130, tracks("fold_in", "fold_out", 0),
                         text("BoosterDescription", "hud_number", 0, 0, 20, fit=460))
    buttons = (sprite("AcceptButton", "button_green", CONFIRM_ACCEPT_X, CONFIRM_BUTTON_Y,
                      children=text("AcceptText", "switcher.booster.accept", 0, 0, 24, (255, 255, 255), label=True,
                                    fit=CONFIRM_LABEL_WIDTH)) +
               sprite("CancelButton", "button_red", CONFIRM_CANCEL_X, CONFIRM_BUTTON_Y,
                      children=text("CancelText", "switcher.booster.cancel", 0, 0, 24, (255, 255, 255), label=True,
                                    fit=CONFIRM_LABEL_WIDTH)))
    inner = sprite("BoosterSelectConfirmViewTransformed", "confirm_panel", 0, 0, tracks("panel_in", "panel_out", 0),
                   description +
                   text("BoosterName", "hud_number", (CONFIRM_ACCEPT_X + CONFIRM_CANCEL_X) // 2, CONFIRM_NAME_Y,
                        CONFIRM_NAME_SIZE,
                        fit=CONFIRM_CANCEL_X - CONFIRM_ACCEPT_X + 180) +
                   booster_picture("BoosterShowButton", CONFIRM_PICTURE_X, 0, CONFIRM_PICTURE_SCALE) + buttons)
    write_scene("booster_select_confirm_view",
                empty("BoosterSelectConfirmView", 0, BOOSTER_PANEL_Y, empty("BottomLayer") + inner))


def booster_picture(name, x, y, scale):
    """An object whose mesh the view replaces by the booster's own picture (res/tex/booster_*.png,
    drawn at its size), drawn scale times as large; the locked booster's until then."""
    return ('<SceneObject name="%s"><Mesh><Sprite filename="res/tex/booster_locked.png"><Pivot anchor="center"/>'
            '</Sprite></Mesh><Transformation><Translation x="%d" y="%d"/><Scale x="%g" y="%g" z="1"/></Transformation>'
            '</SceneObject>' % (name, x * SCALE, y * SCALE, scale, scale))


def requirement_slots():
    """Four target slots of the end-game swipe: a place for the picture, a check box on its
    base, the count."""
    slots = ""
    for i in range(4):
        x = -165 + i * 110
        slots += (empty("tuberkin_placeholder_%d" % i, x - 37, -37) +
                  sprite("checkbox_base_%d" % i, "checkbox_base", x + 30, 30) +
                  empty("checkbox_success_%d" % i, x + 30, 30) +
                  # Below the check box, which stands over the picture's lower right corner.
                  text("999/999#58_%d" % i, "hud_number", x, 64, 22))
    return slots


def swipes():
    # The tracks sit on the root: the whole swipe slides.
    goal = '<SceneObject name="GoalSwipeView">%s<SceneObjects>%s</SceneObjects></SceneObject>' % (
        tracks("swipe_in", "swipe_out"),
        sprite("NormalSwipe", "goal_swipe") + sprite("BossSwipe", "boss_swipe") +
        text("GoalTitle", "switcher.goal.title", 0, -90, 32) + empty("Required", 0, 20))
    write_scene("goal_swipe_view", goal)
    for stem, boss in (("end_game_swipe_view", False), ("boss_end_game_swipe_view", True)):
        # The boss's swipe shows the boss in its health gauge instead of the targets.
        middle = (sprite("HealthTrack", "swipe_boss_gauge_track", 0, SWIPE_GAUGE_Y) +
                  clock("GrowthFill", "swipe_boss_gauge", 0, SWIPE_GAUGE_Y, 0.85) +
                  sprite("BossPortrait", "swipe_boss", 0, SWIPE_GAUGE_Y + 4) +
                  text("GrowthRateText", "hud_number", 0, SWIPE_GAUGE_Y + SWIPE_GAUGE // 2 + 30, 26)) if boss else \
            empty("requirement_panel", 0, -40, requirement_slots())
        if boss:
            # The boss never fills its requirement panel: it stays, empty, for the view to find.
            middle += empty("requirement_panel", 0, -40, "")
        children = (sprite("SwipePlate", "swipe") + text("SwipeTitle", "switcher.endgame.title", 0, -140, 34) + middle +
                    sprite("buy_button", "button_green", -110, 120, children=text("BuyText", "switcher.endgame.buy",
                                                                                   0, 0, 24, (255, 255, 255),
                                                                                   label=True)) +
                    # The price as large as the labels, and the gold bar it is paid in beside it,
                    # as the buy dialogs show it: the number ends at the same gap from the bar
                    # whatever its width.
                    text("priceText", "hud_number", PRICE_END, PRICE_Y, PRICE_SIZE, alignment="right",
                         label=True) +
                    gold_bar("price_icon", PRICE_END + PRICE_ICON_GAP + GOLD_BAR // 2, PRICE_Y) +
                    sprite("buy_button_offline", "button_grey", -110, 120,
                           # Two lines at the size of the other labels: shrunk onto one it would be
                           # too small to read on a small phone.
                           children=text("OfflineText", "switcher.endgame.offline", 0, 0, 24, (255, 255, 255),
                                         label=True, fit=164, lines=2)) +
                    sprite("give_up_button", "button_red", 110, 120,
                           children=text("GiveUpText", "switcher.endgame.giveUp", 0, 0, 24, (255, 255, 255),
                                         label=True)))
        root = '<SceneObject name="%s">%s<SceneObjects>%s</SceneObjects></SceneObject>' % (
            stem, tracks("swipe_in", "swipe_out"), children)
        write_scene(stem, root)


def messages():
    # Roots that are the text objects themselves: the steps print into them and fade them.
    # The board draws a match's points at its own scale (1.6875 at the default window) and grows
    # them two and a half times: from 18 units they end about 76 pixels tall, drawn from the
    # large font's 72-pixel glyphs rather than magnified from the small one's.
    write_scene("match_sum_display", text("MatchSumDisplaySymbol", "hud_number", 0, 0, MATCH_SUM_SIZE, (255, 255, 255),
                                          font="AmericanLarge"), False)
    # The message is drawn at the board's scale, which makes the board 640 units wide at every
    # size: a line breaks and the text shrinks within 600 of them, so that it keeps inside the
    # board (the step puts it at the board's middle).
    write_scene("in_game_message",
                text("InGameMessageSymbol", "switcher.chainRewardMessage1", 140, 140, 40, (255, 230, 90),
                     fit=300, lines=2), False)


def hero_swipe():
    # Hero mode's banner: the moves left printed into "messageText", kept on the banner (520 wide,
    # its rim 20); each child of "animals"
    # dances.
    size = Image.open(os.path.join(HUD_DIR, "hero_animal.png")).size
    mesh = '<Mesh><Sprite filename="res/tex/hud/hero_animal.png"><Pivot anchor="center"/></Sprite></Mesh>'
    animals = "".join(empty("animal_%d" % i, x, -70, piece_models.figure("hero_animal", "res/tex/hud/hero_animal.png",
                                                                        size, ["dance"], mesh))
                      for i, x in enumerate((-150, 0, 150)))
    children = (sprite("HeroSwipeBackground", "hero_swipe") +
                text("messageText", "switcher.supergrowthmode.sign.supergrowthmode.message", 0, 40, 34,
                     (120, 60, 10), fit=HERO_MESSAGE_WIDTH) + empty("animals", 0, 0, animals))
    root = '<SceneObject name="heroswipe">%s<SceneObjects>%s</SceneObjects></SceneObject>' % (
        tracks("swipe_in", "swipe_out"), children)
    write_scene(os.path.join("entities", "others", "heroswipe"), root)


def level_complete_banner():
    # The sign of a won level: it slides in over the board, holds, and slides out.
    stars = "".join(sprite("star_%d" % i, "level_complete_star", x, -62) for i, x in enumerate((-90, 0, 90)))
    children = (sprite("LevelCompleteBackground", "level_complete_sign") +
                text("messageText", "gameover.success.title", 0, 8, 40, (120, 50, 10)) + stars)
    root = '<SceneObject name="level_complete_banner">%s<SceneObjects>%s</SceneObjects></SceneObject>' % (
        tracks("swipe_in", "swipe_out"), children)
    write_scene(os.path.join("entities", "others", "level_complete_banner"), root)


def main():
    write_pictures()
    info_panels()
    booster_panel()
    confirm_panel()
    swipes()
    messages()
    hero_swipe()
    level_complete_banner()


if __name__ == "__main__":
    main()
