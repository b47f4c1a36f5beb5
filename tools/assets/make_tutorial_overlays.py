#!/usr/bin/python3
"""Writes the tutorial overlays of the bundle into res/scenes/entities/tutorials/:

  frame.png, button_green.png,     the highlight frame around what a lesson points at, the
  plate.png                        green button's face and the dark plate behind a lesson's text
                                   (shared by every overlay)
  N/N.xml                          the overlay scene of class N: the veil object
                                   "TutorialMeshSceneObject" (an empty mesh coloured per vertex,
                                   with one contour per piece), the pieces object
                                   "TutorialPiecesSceneObject" (the frame first, then the lesson
                                   text's plate "lesson_plate" and the text "lesson_text") and, for
                                   the lessons that wait for it, "button_green"
  N/frame_mesh.txt                 the frame piece: "x, y, u, v" lines, "Faces", "a, b, c" lines
  N/frame_contour.txt              the hole under the frame: "x, y" lines, listed so that the
                                   inside lies to the right of every edge (it cuts the veil)
  N/button_mesh.txt                the button's face, where the lesson has a button
  N/N_<ratio>_layout.xml           six layouts (3_2, 4_3, 5_3, 16_9, 16_10, 128_75) that centre
                                   the overlay on the screen
  res/localization/tutorial*.csv   the lesson texts: English, German and Russian

Scene units are game pixels around the screen's centre, y downwards. The same bytes come out
on every run. Run from the repository root: /usr/bin/python3 tools/assets/make_tutorial_overlays.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout_rules  # noqa: E402
import make_level_screen_content as hud  # noqa: E402
import make_map_content as map_content  # noqa: E402
from PIL import Image, ImageDraw, ImageFont  # noqa: E402

BASE = "res/scenes/entities/tutorials/"
LOCALIZATION = os.path.join("res", "localization")
SUFFIXES = ["_3_2", "_4_3", "_5_3", "_16_9", "_16_10", "_128_75"]

# Where each lesson points (left, top, width, height around the screen's centre), where its text
# stands (x, y of the text's centre), whether it waits for its button, and its texts. Each frame
# holds what its text names, as the screens place it at the default 540 x 960 window (1080 x 1920
# game units): the board's cells, the level screen's panels, the root's top bar, the dialogs.
CELL = 135
# The board fills the window's width; its frame stays a little inside, so that the veil keeps a
# band on either side and the frame's rim shows.
BOARD = (-4 * CELL + 6, -4 * CELL, 8 * CELL - 12, 8 * CELL)
# Level 1's first board holds a column of three one swap away: the cells of rows 2 and 3 in
# column 3 (from 0, top left), which the level file fixes.
SWAP = (-CELL, -2 * CELL, CELL, 2 * CELL)
# The board's top left cell: the frame of a lesson about a piece that may come to any cell, which
# the game moves by whole frames to the piece's cell (TutorialOverlayView::FrameCell).
FIRST_CELL = (-4 * CELL, -4 * CELL, CELL, CELL)


def pieces(mechanic, to_bottom=False):
    """The cells holding a mechanic's pieces on the board of the level it comes in on, where the
    level file puts them; down to the board's bottom row for a lesson about where they go."""
    _, cells = map_content.mechanic_cells(mechanic)
    columns = [column for column, _ in cells]
    rows = [row for _, row in cells]
    left = max((min(columns) - 4) * CELL, BOARD[0])
    right = min((max(columns) - 3) * CELL, BOARD[0] + BOARD[2])
    top = (min(rows) - 4) * CELL
    bottom = 4 * CELL if to_bottom else (max(rows) - 3) * CELL
    return (left, top, right - left, bottom - top)


def panel_box(left, top, right, bottom):
    """A box of the level screen's panels, given in its layout units."""
    s = hud.SCALE
    return (left * s, top * s, (right - left) * s, (bottom - top) * s)


_TARGETS_LEFT = hud.TARGET_X0 - hud.TARGET_PITCH // 2
_TARGETS_RIGHT = hud.TARGET_X0 + 3 * hud.TARGET_PITCH + hud.TARGET_PITCH // 2
_TARGETS_TOP = hud.INFO_PANEL_Y + hud.TARGET_Y - hud.TARGET_SLOT // 2 - 6
_TARGETS_BOTTOM = hud.INFO_PANEL_Y + hud.TARGET_Y + hud.TARGET_TEXT_Y + hud.TARGET_TEXT_SIZE
_MOVES_LEFT, _MOVES_RIGHT = hud.MOVES_X - 48, hud.MOVES_X + 46
# The label's box reaches above its capitals by the accents of "Züge".
_MOVES_TOP = hud.INFO_PANEL_Y + hud.MOVES_LABEL_Y - 18
_MOVES_BOTTOM = hud.INFO_PANEL_Y + hud.MOVES_Y + 26
# The item targets in the info panel, all four slots with their counts.
TARGETS = panel_box(_TARGETS_LEFT, _TARGETS_TOP, _TARGETS_RIGHT, _TARGETS_BOTTOM)
# The moves left.
MOVES = panel_box(_MOVES_LEFT, _MOVES_TOP, _MOVES_RIGHT, _MOVES_BOTTOM)
TARGETS_AND_MOVES = panel_box(_TARGETS_LEFT, _MOVES_TOP, _MOVES_RIGHT, _TARGETS_BOTTOM)
# Where the info panel's counters end: the targets' counts.
COUNTERS_FOOT = _TARGETS_BOTTOM * hud.SCALE
# The growth clock with its three stars.
STARS = panel_box(hud.CLOCK_X - hud.STAR_PITCH - hud.STAR_SIZE // 2 - 4,
                  hud.INFO_PANEL_Y + hud.CLOCK_Y - hud.CLOCK_SIZE // 2 - 4,
                  hud.CLOCK_X + hud.STAR_PITCH + hud.STAR_SIZE // 2 + 4,
                  hud.INFO_PANEL_Y + hud.STAR_Y + hud.STAR_SIZE // 2 + 4)
# The frames on the info panel: their text stands below all of the panel's counters, so that a
# lesson about the moves leaves the targets' counts readable.
PANEL_FRAMES = [TARGETS, MOVES, TARGETS_AND_MOVES, STARS]
# The five booster slots of the boosters panel, with their quantity badges: the frame of a lesson
# about one booster, until the game fits it around that booster's own button wherever the panel
# shows it (Tutorial::FrameBooster).
_SLOT_REACH = max(hud.BOOSTER_SLOT // 2, hud.QUANTITY_OFFSET + hud.QUANTITY_SIZE // 2) + 4
BOOSTERS = panel_box(hud.BOOSTER_X0 - _SLOT_REACH, hud.BOOSTER_PANEL_Y - _SLOT_REACH,
                     hud.BOOSTER_X0 + 4 * hud.BOOSTER_PITCH + _SLOT_REACH, hud.BOOSTER_PANEL_Y + _SLOT_REACH)
# The Accept button of the confirm panel that stands in the boosters panel's place while a booster
# waits for its cells.
_ACCEPT_HALF_WIDTH, _ACCEPT_HALF_HEIGHT = 90 + 6, 32 + 6
ACCEPT = panel_box(hud.CONFIRM_ACCEPT_X - _ACCEPT_HALF_WIDTH,
                   hud.BOOSTER_PANEL_Y + hud.CONFIRM_BUTTON_Y - _ACCEPT_HALF_HEIGHT,
                   hud.CONFIRM_ACCEPT_X + _ACCEPT_HALF_WIDTH,
                   hud.BOOSTER_PANEL_Y + hud.CONFIRM_BUTTON_Y + _ACCEPT_HALF_HEIGHT)
# The top bar's three purses (make_root_bars.py): lives, magic beans, gold bars.
LIVES = (-520, -940, 330, 100)
BEANS = (-160, -940, 320, 100)
GOLD_BARS = (200, -940, 320, 100)
# The boss difficulty dialog's three buttons with their prices (make_level_dialogs.py), as far right
# as a price may reach (its PRICE_WIDTH from x 280), so that a long "free" is lit whole.
DIFFICULTY = (-220, -200, 730, 740)
# The retry button of the quit and failed dialogs (make_game_over_dialogs.py), where both stand.
RETRY = (-420, 516, 400, 168)
# The lessons on the board whose text (and button) stand below the board, over the boosters panel:
# above it they would cover the info panel's counters, which these lessons talk about or leave
# readable, and the moves box; a frame that moves to a piece's cell stays clear of them there.
BELOW_BOARD = {"TutorialOverlayBossMatchRequiredResourcesSymbol", "TutorialOverlayRabbit1Symbol",
               "TutorialOverlayRabbit2Symbol"}
# The board's foot and the top of the booster's name on the confirm panel that takes the boosters
# panel's place while a booster waits for its cells.
BOARD_FOOT = BOARD[1] + BOARD[3]
CONFIRM_NAME_TOP = (hud.BOOSTER_PANEL_Y + hud.CONFIRM_NAME_Y) * hud.SCALE - hud.CONFIRM_NAME_SIZE * hud.SCALE // 2
# The shovel's later steps come while the confirm panel stands: their text stands on one line
# between the board and the booster's name, so that the name stays readable and the board whole
# in sight (the player picks a crop there, then sees what Accept digs up). Their texts must be
# short enough for one line in every language (checked when the overlays are written).
ABOVE_CONFIRM_NAME = {"TutorialOverlayBoosterShovelSymbolTuberkinSelection",
                      "TutorialOverlayBoosterShovelSymbolConfirmation"}
# Frames of the overlays no tutorial shows.
DIALOG = (-180, -140, 360, 280)
OVERLAYS = [
    ("TutorialOverlayMatching1Symbol", SWAP, False,
     "Swap two crops to make a line of three!", "Tausche zwei Feldfrüchte, um eine Dreierreihe zu bilden!"),
    ("TutorialOverlayMatching2Symbol", TARGETS, False,
     "Collect the crops shown at the top to win.", "Sammle die oben gezeigten Feldfrüchte, um zu gewinnen."),
    # The third turn is level 1's last; its target may be met by then, and the crops collected
    # past it still raise the growth, and with it the stars.
    ("TutorialOverlayMatching3Symbol", MOVES, False,
     "Last move! Every carrot you collect now counts toward your stars.",
     "Letzter Zug! Jede Karotte, die du jetzt sammelst, zählt für deine Sterne."),
    ("TutorialOverlayMapSkulverSymbol", (-60, -60, 120, 120), False,
     "This is your way through the fields.", "Das ist dein Weg durch die Felder."),
    ("TutorialOverlayClickOnLevel2Symbol", (-50, -50, 100, 100), False,
     "Tap level 2 to go on.", "Tippe auf Level 2, um weiterzuspielen."),
    ("TutorialOverlayCollectionSymbol", STARS, False,
     "Each star on this level wins a piece of your collection.",
     "Jeder Stern in diesem Level bringt ein Stück für deine Sammlung."),
    ("TutorialOverlayTargetsAndMoveLimitSymbol", TARGETS_AND_MOVES, False,
     "Reach the targets before your moves run out.", "Erreiche die Ziele, bevor deine Züge aufgebraucht sind."),
    ("TutorialOverlayHardCurrencySymbol", GOLD_BARS, True,
     "Gold bars buy boosters and lives.", "Mit Goldbarren kaufst du Booster und Leben."),
    ("TutorialOverlayPlusOneMechanic1Symbol", pieces("plus-one crops"), True,
     "Crops with a number count more than once.", "Feldfrüchte mit einer Zahl zählen mehrfach."),
    ("TutorialOverlayPlusOneMechanic2Symbol", pieces("plus-one crops"), False,
     "Match them to add their number to your target.", "Bilde mit ihnen Reihen, um ihre Zahl zu deinem Ziel zu zählen."),
    ("TutorialOverlayHeroModeSymbol", MOVES, True,
     "Hero mode! Every move left becomes a bonus.", "Heldenmodus! Jeder übrige Zug wird zum Bonus."),
    ("TutorialOverlayBoosterShovelSymbol", BOOSTERS, False,
     "Tap the shovel to pick it.", "Tippe auf die Schaufel, um sie auszuwählen."),
    ("TutorialOverlayBoosterShovelSymbolTuberkinSelection", BOARD, False,
     "Now tap the crop to dig up.", "Tippe jetzt auf die Feldfrucht."),
    ("TutorialOverlayBoosterShovelSymbolConfirmation", ACCEPT, False,
     "Tap Accept to dig it up.", "Grabe sie mit Bestätigen aus."),
    ("TutorialOverlayBoosterTractorSymbol", BOOSTERS, False,
     "Tap the tractor, then a row, then Accept: the row is cleared.",
     "Tippe auf den Traktor, dann auf eine Reihe, dann auf Bestätigen: Die Reihe wird abgeräumt."),
    ("TutorialOverlaySoftCurrencySymbol", BEANS, True,
     "Magic beans buy power-ups for the boss.", "Mit Zauberbohnen kaufst du Kräfte gegen den Boss."),
    ("TutorialOverlayBossPowerUpsSymbol", DIFFICULTY, False,
     "Choose how hard the boss fights.", "Wähle, wie stark der Boss kämpft."),
    ("TutorialOverlayBossRequiredResourcesSymbol", TARGETS, True,
     "The boss needs these crops to be beaten.", "Der Boss wird mit diesen Feldfrüchten besiegt."),
    ("TutorialOverlayBossMatchRequiredResourcesSymbol", BOARD, False,
     "Match them to hit the boss!", "Bilde Reihen mit ihnen, um den Boss zu treffen!"),
    ("TutorialOverlayFlower1Symbol", pieces("flowers"), False,
     "Flowers bloom when you match next to them.", "Blumen blühen, wenn du neben ihnen Reihen bildest."),
    ("TutorialOverlayFlower2Symbol", pieces("flowers"), False,
     "Three matches beside a flower harvest it.", "Drei Reihen neben einer Blume, und sie ist geerntet."),
    ("TutorialOverlayFlower3Symbol", pieces("flowers"), False,
     "Flowers block the way until you harvest them.", "Blumen versperren den Weg, bis du sie erntest."),
    ("TutorialOverlayBoosterPlusOneGiverSymbol", BOOSTERS, False,
     "This booster adds one to a crop's number.", "Dieser Booster erhöht die Zahl einer Feldfrucht um eins."),
    ("TutorialOverlayBoosterColourWipeSymbol", BOOSTERS, False,
     "This booster clears every crop of one kind.", "Dieser Booster räumt alle Feldfrüchte einer Sorte ab."),
    ("TutorialOverlayEggs1Symbol", pieces("eggs"), True,
     "Eggs hatch when you match next to them.", "Eier schlüpfen, wenn du neben ihnen Reihen bildest."),
    ("TutorialOverlayEggs2Symbol", pieces("eggs", to_bottom=True), False,
     "Each egg hatches a chick: bring every chick to the bottom.",
     "Aus jedem Ei schlüpft ein Küken: Bringe jedes Küken nach unten."),
    ("TutorialOverlayIceSymbol", pieces("ice"), True,
     "Ice holds a crop until you match it twice.", "Eis hält eine Feldfrucht fest, bis du sie zweimal triffst."),
    ("TutorialOverlayGrassSymbol", BOARD, False,
     "Match on grass to mow it.", "Bilde Reihen auf dem Gras, um es zu mähen."),
    ("TutorialOverlayLevelFailedSymbol", RETRY, False,
     "Not this time. Tap Retry to play the level again!",
     "Diesmal nicht. Tippe auf Nochmal, um das Level noch einmal zu spielen!"),
    ("TutorialOverlayBoosterRechargeSymbol", BOOSTERS, True,
     "Used boosters refill over time.", "Benutzte Booster füllen sich mit der Zeit wieder auf."),
    ("TutorialOverlayFounts1Symbol", pieces("fountains"), False,
     "Fountains water the crops around them.", "Brunnen bewässern die Feldfrüchte um sie herum."),
    ("TutorialOverlayFounts2Symbol", pieces("fountains"), False,
     "Match next to a fountain to fill it.", "Bilde Reihen neben einem Brunnen, um ihn zu füllen."),
    ("TutorialOverlayGrumpyTuberkinsSymbol", pieces("grumpy crops"), False,
     "Grumpy crops cheer up when matched twice.", "Grummelige Feldfrüchte werden nach zwei Treffern froh."),
    ("TutorialOverlayGrumpyTuberkinsWithGrassSymbol", BOARD, False,
     "Grumpy crops hide grass below them.", "Unter grummeligen Feldfrüchten versteckt sich Gras."),
    ("TutorialOverlayCleanUpBoosterSymbol", BOOSTERS, True,
     "The clean-up booster sweeps the board.", "Der Aufräum-Booster fegt das Spielfeld."),
    ("TutorialOverlayAlligatorEggsSymbol", BOARD, False,
     "Alligator eggs crack when matched nearby.", "Alligatoreier platzen bei Reihen in der Nähe."),
    ("TutorialOverlayBuyMoreLivesSymbol", LIVES, True,
     "No lives left? Gold bars buy new ones.", "Keine Leben mehr? Mit Goldbarren kaufst du neue."),
    ("TutorialOverlayRabbit1Symbol", FIRST_CELL, True,
     "A rabbit steals crops! Match next to it.", "Ein Hase stiehlt Feldfrüchte! Bilde Reihen neben ihm."),
    ("TutorialOverlayRabbit2Symbol", FIRST_CELL, True,
     "Catch the rabbit before it runs off.", "Fang den Hasen, bevor er wegrennt."),
    ("TutorialOverlaySlimeSymbol", BOARD, False,
     "Slime spreads unless you match on it.", "Schleim breitet sich aus, wenn du ihn nicht triffst."),
    # Shown at the start of the level that brings chameleons, and after the chameleon booster
    # (anywhere on the board) on another level: one text for both.
    ("TutorialOverlayChameleonLevelSymbol", pieces("chameleon"), True,
     "Chameleons are on the board! Swap one to collect the crops around it.",
     "Tausche ein Chamäleon: Es sammelt die Früchte ringsum."),
    ("TutorialOverlayChameleonBoosterSymbol", BOARD, True,
     "Chameleons are on the board! Swap one to collect the crops around it.",
     "Tausche ein Chamäleon: Es sammelt die Früchte ringsum."),
    ("TutorialOverlaySeedWithSlimeSymbol", BOARD, False,
     "Seeds under slime grow once it is gone.", "Samen unter Schleim wachsen, sobald er weg ist."),
    ("TutorialOverlayEggCrackerSymbol", BOARD, False,
     "Crack the eggs with a match beside them.", "Knacke die Eier mit einer Reihe daneben."),
]

# The lessons' Russian texts, by overlay (kept apart from the table above, whose rows are the
# overlays' places).
RUSSIAN = {
    "TutorialOverlayMatching1Symbol":
        "Поменяй местами два плода, чтобы собрать три в ряд!",
    "TutorialOverlayMatching2Symbol":
        "Собери плоды, показанные вверху, чтобы победить.",
    "TutorialOverlayMatching3Symbol":
        "Последний ход! Каждая морковка, собранная сейчас, идёт в зачёт звёзд.",
    "TutorialOverlayMapSkulverSymbol":
        "Это твой путь через поля.",
    "TutorialOverlayClickOnLevel2Symbol":
        "Нажми на уровень 2, чтобы играть дальше.",
    "TutorialOverlayCollectionSymbol":
        "Каждая звезда этого уровня приносит часть твоей коллекции.",
    "TutorialOverlayTargetsAndMoveLimitSymbol":
        "Выполни цели, пока не кончились ходы.",
    "TutorialOverlayHardCurrencySymbol":
        "За золотые слитки покупают бустеры и жизни.",
    "TutorialOverlayPlusOneMechanic1Symbol":
        "Плоды с числом засчитываются несколько раз.",
    "TutorialOverlayPlusOneMechanic2Symbol":
        "Собери их в ряд, чтобы добавить их число к цели.",
    "TutorialOverlayHeroModeSymbol":
        "Режим героя! Каждый оставшийся ход станет бонусом.",
    "TutorialOverlayBoosterShovelSymbol":
        "Нажми на лопату, чтобы взять её.",
    "TutorialOverlayBoosterShovelSymbolTuberkinSelection":
        "Теперь нажми на плод.",
    "TutorialOverlayBoosterShovelSymbolConfirmation":
        "Нажми «Применить».",
    "TutorialOverlayBoosterTractorSymbol":
        "Нажми на трактор, потом на ряд, потом «Применить»: ряд очистится.",
    "TutorialOverlaySoftCurrencySymbol":
        "За волшебные бобы покупают силы против босса.",
    "TutorialOverlayBossPowerUpsSymbol":
        "Выбери, как сильно будет биться босс.",
    "TutorialOverlayBossRequiredResourcesSymbol":
        "Чтобы победить босса, нужны эти плоды.",
    "TutorialOverlayBossMatchRequiredResourcesSymbol":
        "Собирай их в ряд, чтобы бить босса!",
    "TutorialOverlayFlower1Symbol":
        "Цветы распускаются, когда рядом собран ряд.",
    "TutorialOverlayFlower2Symbol":
        "Три ряда рядом с цветком, и он собран.",
    "TutorialOverlayFlower3Symbol":
        "Цветы закрывают путь, пока ты их не соберёшь.",
    "TutorialOverlayBoosterPlusOneGiverSymbol":
        "Этот бустер добавляет единицу к числу плода.",
    "TutorialOverlayBoosterColourWipeSymbol":
        "Этот бустер убирает все плоды одного вида.",
    "TutorialOverlayEggs1Symbol":
        "Яйца лопаются, когда рядом собран ряд.",
    "TutorialOverlayEggs2Symbol":
        "Из каждого яйца вылупится цыплёнок: доведи каждого до низа поля.",
    "TutorialOverlayIceSymbol":
        "Лёд держит плод, пока ты не соберёшь его дважды.",
    "TutorialOverlayGrassSymbol":
        "Собирай ряды на траве, чтобы её скосить.",
    "TutorialOverlayLevelFailedSymbol":
        "Не в этот раз. Нажми «Ещё раз», чтобы сыграть снова!",
    "TutorialOverlayBoosterRechargeSymbol":
        "Потраченные бустеры со временем восполняются.",
    "TutorialOverlayFounts1Symbol":
        "Фонтаны поливают плоды вокруг себя.",
    "TutorialOverlayFounts2Symbol":
        "Собери ряд рядом с фонтаном, чтобы его наполнить.",
    "TutorialOverlayGrumpyTuberkinsSymbol":
        "Ворчливые плоды веселеют, если собрать их дважды.",
    "TutorialOverlayGrumpyTuberkinsWithGrassSymbol":
        "Под ворчливыми плодами прячется трава.",
    "TutorialOverlayCleanUpBoosterSymbol":
        "Бустер уборки очищает поле.",
    "TutorialOverlayAlligatorEggsSymbol":
        "Яйца аллигатора трескаются от рядов рядом с ними.",
    "TutorialOverlayBuyMoreLivesSymbol":
        "Нет жизней? Купи новые за золотые слитки.",
    "TutorialOverlayRabbit1Symbol":
        "Кролик ворует плоды! Собери ряд рядом с ним.",
    "TutorialOverlayRabbit2Symbol":
        "Поймай кролика, пока он не убежал.",
    "TutorialOverlaySlimeSymbol":
        "Слизь расползается, если на ней не собирать ряды.",
    "TutorialOverlayChameleonLevelSymbol":
        "Сдвинь хамелеона: он соберёт плоды вокруг себя.",
    "TutorialOverlayChameleonBoosterSymbol":
        "Сдвинь хамелеона: он соберёт плоды вокруг себя.",
    "TutorialOverlaySeedWithSlimeSymbol":
        "Семена под слизью прорастут, когда она исчезнет.",
    "TutorialOverlayEggCrackerSymbol":
        "Разбивай яйца, собирая ряды рядом с ними.",
}

# The lesson text: DejaVu Sans at this many units a line is 14 px at the smallest window (a
# 320 x 480 window shows a unit as a quarter pixel), wrapped at a width that keeps it inside the
# portrait column, on a dark plate (sized to the printed lines by the overlay's view) that keeps
# it readable over the veiled board.
TEXT_SIZE = 56
TEXT_WIDTH = 940
# The plate's margin around the text (the view's TEXT_PLATE_MARGIN), and the gap between the
# frame and the plate.
PLATE_MARGIN = 20
TEXT_GAP = 30
# The printed line from its top to the lowest descender, as a share of the size (DejaVu Sans).
LINE_BOX = 1.2
BUTTON_SIZE = (300, 96)
BUTTON_TEXT_SIZE = 52


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def key(name):
    return "tutorial_" + name


def write_images():
    # Stretched over each frame: large, so that the rim stays thin around a frame as big as the board.
    frame = Image.new("RGBA", (256, 256), (0, 0, 0, 0))
    draw = ImageDraw.Draw(frame)
    for i in range(6):
        draw.rectangle((i, i, 255 - i, 255 - i), outline=(255, 230, 90, 255 - 30 * i))
    frame.save(BASE + "frame.png", optimize=True)
    button = Image.new("RGBA", (32, 16), (60, 170, 70, 255))
    ImageDraw.Draw(button).rectangle((0, 0, 31, 15), outline=(30, 110, 40, 255))
    button.save(BASE + "button_green.png", optimize=True)
    # One colour, so that it stretches to any text's box alike.
    Image.new("RGBA", (4, 4), (18, 22, 16, 225)).save(BASE + "plate.png", optimize=True)
    # A unit square: the view scales it to the text's box.
    write(BASE + "plate_mesh.txt", quad_mesh(1, 1))


def quad_mesh(width, height):
    # v runs upwards in these files.
    vertices = [(0, 0, 0, 1), (width, 0, 1, 1), (width, height, 1, 0), (0, height, 0, 0)]
    return "\n".join("%d, %d, %d, %d" % v for v in vertices) + "\nFaces\n0, 1, 2\n0, 2, 3\n"


def hole_contour(width, height):
    return "\n".join("%d, %d" % p for p in [(0, 0), (0, height), (width, height), (width, 0)]) + "\n"


LINE = math.ceil(LINE_BOX * TEXT_SIZE)


def text_position(name, hole):
    """Where the lesson text stands and how it grows, and where its button stands: below the
    frame (its first line's top at y, more lines downwards) when the frame sits in the upper half,
    else above it (its last line's top at y, more lines upwards), the plate's margin and a gap
    away from the frame; below the info panel's counters for a frame on that panel; below the
    board when asked; on one line above the confirm panel's booster name for the lessons listed
    there. A lesson about the whole board thus has its text and button above the board, clear of
    the board and of the boosters panel under it. The button stands on the far side of a one-line
    text from the frame; the view moves it past the lines the text prints in."""
    left, top, width, height = hole
    if name in ABOVE_CONFIRM_NAME:
        # The one-line plate in the middle of the band.
        plate = LINE + 2 * PLATE_MARGIN
        return 0, (BOARD_FOOT + CONFIRM_NAME_TOP - plate) // 2 + PLATE_MARGIN, "top", None
    if name in BELOW_BOARD:
        y, grows = BOARD_FOOT + TEXT_GAP + PLATE_MARGIN, "top"
    elif top + height / 2 < 0:
        bottom = max(top + height, COUNTERS_FOOT) if hole in PANEL_FRAMES else top + height
        y, grows = bottom + TEXT_GAP + PLATE_MARGIN, "top"
    else:
        y, grows = top - TEXT_GAP - PLATE_MARGIN - LINE, "bottom"
    if grows == "top":
        return 0, y, grows, y + LINE + PLATE_MARGIN + TEXT_GAP
    return 0, y, grows, y - PLATE_MARGIN - TEXT_GAP - BUTTON_SIZE[1]


def check_one_line(name, texts):
    """A lesson whose text must print on one line: each language's text fits the wrap width."""
    font = ImageFont.truetype(os.path.join("res", "fonts", "DejaVuSans.ttf"), TEXT_SIZE)
    for text in texts:
        # A little room for the game's own glyph placement.
        if font.getlength(text) > TEXT_WIDTH * 0.95:
            sys.exit("%s: \"%s\" does not fit on one line of %d units" % (name, text, TEXT_WIDTH))


def scene(name, hole, button):
    folder = BASE + name + "/"
    left, top, width, height = hole
    tx, ty, grows, button_y = text_position(name, hole)
    pieces = [
        '          <SceneObject name="frame">\n'
        '            <Materials><Material><Blend enabled="true"/><Depth enabled="false"/><Textures><Texture filename="%sframe.png"/></Textures>'
        "</Material></Materials>\n"
        '            <TutorialPieceMesh filename="%sframe_mesh.txt"/>\n'
        '            <Transformation><Translation x="%d" y="%d"/></Transformation>\n'
        "          </SceneObject>" % (BASE, folder, left, top),
        '          <SceneObject name="lesson_plate">\n'
        '            <Materials><Material><Blend enabled="true"/><Depth enabled="false"/><Textures><Texture filename="%splate.png"/>'
        "</Textures></Material></Materials>\n"
        '            <TutorialPieceMesh filename="%splate_mesh.txt"/>\n'
        "          </SceneObject>" % (BASE, BASE),
        '          <SceneObject name="lesson_text">\n'
        '            <Materials><Material><Blend enabled="true"/><Depth enabled="false"/></Material></Materials>\n'
        '            <Mesh><Text key="%s" font="Unicode" alignment="center" verticalAlignment="%s" maxWidth="%d">'
        '<Size xy="%d"/><Color r="255" g="255" b="255" a="255"/></Text></Mesh>\n'
        '            <Transformation><Translation x="%d" y="%d"/></Transformation>\n'
        "          </SceneObject>" % (key(name), grows, TEXT_WIDTH, TEXT_SIZE, tx, ty),
    ]
    if button:
        bw, bh = BUTTON_SIZE
        pieces.append(
            '          <SceneObject name="button_green">\n'
            '            <Materials><Material><Blend enabled="true"/><Depth enabled="false"/><Textures><Texture filename="%sbutton_green.png"/>'
            "</Textures></Material></Materials>\n"
            '            <TutorialPieceMesh filename="%sbutton_mesh.txt"/>\n'
            '            <Transformation><Translation x="%d" y="%d"/></Transformation>\n'
            "            <SceneObjects>\n"
            '              <SceneObject name="button_label">\n'
            '                <Materials><Material><Blend enabled="true"/><Depth enabled="false"/></Material></Materials>\n'
            '                <Mesh><Text key="tutorial_button_ok" font="Unicode" alignment="center" verticalAlignment="visualCenter">'
            '<Size xy="%d"/><Color r="255" g="255" b="255" a="255"/></Text></Mesh>\n'
            '                <Transformation><Translation x="%d" y="%d"/></Transformation>\n'
            "              </SceneObject>\n"
            "            </SceneObjects>\n"
            "          </SceneObject>" % (BASE, folder, -bw // 2, button_y, BUTTON_TEXT_SIZE, bw // 2, bh // 2)
        )
    text = (
        '<?xml version="1.0" encoding="utf-8"?>\n'
        "<!-- Made by tools/assets/make_tutorial_overlays.py. -->\n"
        "<Scene>\n  <SceneObjects>\n"
        '    <SceneObject name="%s">\n      <SceneObjects>\n'
        '        <SceneObject name="TutorialMeshSceneObject">\n'
        '          <Materials><Material><Shader program="Color"/><Blend enabled="true"/><Depth enabled="false"/></Material></Materials>\n'
        '          <TutorialMeshContours><TutorialPieceContour filename="%sframe_contour.txt"/></TutorialMeshContours>\n'
        "        </SceneObject>\n"
        '        <SceneObject name="TutorialPiecesSceneObject">\n          <SceneObjects>\n%s\n'
        "          </SceneObjects>\n        </SceneObject>\n"
        "      </SceneObjects>\n    </SceneObject>\n  </SceneObjects>\n</Scene>\n" % (name, folder, "\n".join(pieces))
    )
    write(folder + name + ".xml", text)
    write(folder + "frame_mesh.txt", quad_mesh(width, height))
    write(folder + "frame_contour.txt", hole_contour(width, height))
    if button:
        write(folder + "button_mesh.txt", quad_mesh(*BUTTON_SIZE))
    # Overlays hang under the shell's root object, which sits at the screen's centre: the overlay
    # stays at its parent's origin and is fitted as the screens it points into are, so that its
    # frames and button stay on them at every window size.
    layout = layout_rules.layout("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                 "<!-- Made by tools/assets/make_tutorial_overlays.py. -->\n",
                                 [layout_rules.fit(name)])
    for suffix in SUFFIXES:
        write(folder + name + suffix + "_layout.xml", layout)


def escape(text):
    return "".join("\\" + c if c in '\\"' else c for c in text)


def write_texts():
    tables = {"": {"tutorial_button_ok": "OK"}, "_de": {"tutorial_button_ok": "OK"},
              "_ru": {"tutorial_button_ok": "ОК"}}
    for name, _, _, english, german in OVERLAYS:
        tables[""][key(name)] = english
        tables["_de"][key(name)] = german
        # A lesson without its Russian text yet shows the English one (a test names it).
        tables["_ru"][key(name)] = RUSSIAN.get(name, english)
    for ending, texts in tables.items():
        lines = ['"%s","%s"\n' % (escape(k), escape(v)) for k, v in texts.items()]
        write(os.path.join(LOCALIZATION, "tutorial%s.csv" % ending), "".join(lines))


def main():
    os.makedirs(BASE, exist_ok=True)
    write_images()
    for name, hole, button, english, german in OVERLAYS:
        if name in ABOVE_CONFIRM_NAME:
            check_one_line(name, [english, german, RUSSIAN[name]])
        os.makedirs(BASE + name, exist_ok=True)
        scene(name, hole, button)
    write_texts()


if __name__ == "__main__":
    main()
