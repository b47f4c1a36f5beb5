#!/usr/bin/python3
"""Writes the level map's content. The map is 1024 units wide and made of SECTIONS sections of
1024 x 1024 units, bottom section first; y points down, so section i spans y from -1024 (i + 1)
to -1024 i in the coordinates of "EpisodeRoot" (the map view scales them to the screen width).

  res/tex/pelmmapv1/map_%i.jpg           one landscape per section with the drawn path
  res/tex/level_{normal,boss}_{active,completed,locked}.png, level_collection_{active,locked}.png
                                         the station plates
  res/tex/map_{1,2,3}star.png            the stars over a station
  res/tex/user_profile_frame.png         the player's own portrait frame
  res/tex/GrellCollectible*.png          the collectibles the collection preview shows
  res/tex/map/*.png                      the art of the map's scenes
  res/scenes/map_module.xml              "MapView": "World" with "EpisodeRoot" (per section "map"
                                         and "Stations" with LEVELS_PER_SECTION stations on the
                                         path) and "CollaborationBlocks" (one block per lock)
  res/scenes/map_objects/profile_picture_frame.xml (with "ProfilePictureTemp", a lone portrait's
  holder), collaboration_block.xml, coming_soon_balloon.xml ("ComingSoonBalloon" and
  "ComingSoonStation")
  res/scenes/collaboration_dialog_view.xml, growing_more_levels.xml, map_buffer_view.xml,
  res/scenes/collection_level_preview_view.xml
                                         and a layout file beside each screen scene, which fits the
                                         dialogs to the screen (layout_rules.py; the map sizes
                                         itself; the boss dialog's scene comes from
                                         make_level_dialogs.py)
  res/animations/map.xml                 the portraits' places, their raise and drop, the lock's
                                         opening
  res/particles/map_*.txt                the station glow and burst and the lock's smoke
  res/levels/level9.json ... level30.json
                                         the levels after the first eight (which are written by
                                         hand), each made from one of the boards in map_bases:
                                         the board a mechanic comes in on (MECHANICS), else one
                                         holding only mechanics met before

The stations' level numbers, the map's texts and the backend's data (make_derar_init_data.py)
are not written here. The same bytes come out on every run. Run from the repository root with
the system Python (python3-pil): /usr/bin/python3 tools/assets/make_map_content.py
"""
import json
import math
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import icons  # noqa: E402
import layout_rules  # noqa: E402
from make_animations import animation  # noqa: E402

TEX = os.path.join("res", "tex")
MAP_TEX = os.path.join(TEX, "map")
SECTION_TEX = os.path.join(TEX, "pelmmapv1")
SCENES = os.path.join("res", "scenes")
MAP_OBJECTS = os.path.join(SCENES, "map_objects")
LEVELS = os.path.join("res", "levels")
# The boards the generated levels are built on, by name; retuning a hand-made level (level 1 became
# a three-move lesson) changes no later one.
BASES = os.path.join("tools", "assets", "map_bases")
PARTICLES = os.path.join("res", "particles")
ANIMATION_FILE = os.path.join("res", "animations", "map.xml")
HEADER = '<?xml version="1.0" encoding="utf-8"?>\n<!-- Made by tools/assets/make_map_content.py. -->\n'
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

SECTIONS = 3
SECTION_SIZE = 1024
LEVELS_PER_SECTION = 10
FIRST_GENERATED_LEVEL = 9
COLLECTION_REWARDS = [6500, 6501, 6502]

# Each mechanic of the map, the level it comes in on, the board that level is made from (None: a
# hand-made level) and the lessons shown there (their classes in game/source/shell/model/Tutorial
# are bound to the same level). A mechanic comes in alone, and its lessons sit on no later level.
# A mechanic's second row is the next level that holds it, with the lesson taught there.
MECHANICS = [
    ("boss", 4, None,
     ["TutorialBossPreLevel1", "TutorialBossPreLevel2", "TutorialBossLevel1", "TutorialBossLevel2"]),
    ("plus-one crops", 6, None, ["TutorialPlusOneExplanation1", "TutorialPlusOneExplanation2"]),
    ("flowers", 7, None, ["TutorialFlower1", "TutorialFlower2", "TutorialFlower3"]),
    ("eggs", 9, "eggs", ["TutorialEggsCollectable1", "TutorialEggsCollectable2"]),
    ("chameleon", 10, "chameleons", ["TutorialChameleon"]),
    ("ice", 11, "ice", ["TutorialIceBlocker"]),
    ("fountains", 12, "fountains", ["TutorialFounts1", "TutorialFounts2"]),
    ("collection", 14, "first_row", ["TutorialCollectionMechanic"]),
    ("grumpy crops", 15, "grumpy", ["TutorialGrumpyTuberkins1"]),
    ("rabbits", 16, "rabbits", ["TutorialRabbit1"]),
    ("rabbits", 17, "ice_rabbits", ["TutorialRabbit2"]),
]
# The pieces that show a mechanic on a board (the crops' grumpy kinds 7 to 12; sprouts, 721 to
# 726, match as the crops they grow and are no mechanic); boss and collection are game modes,
# rabbits the level's steal type.
MECHANIC_PIECES = {
    "plus-one crops": {705},
    "flowers": {701},
    "eggs": {702},
    "chameleon": {718},
    "ice": {502},
    "fountains": {706},
    "grumpy crops": set(range(7, 13)),
}
# The collaboration locks stand before these levels (the backend's gates, make_derar_init_data.py).
LOCKED_LEVELS = [11, 21]
# The depth of stations and lock blocks (see map_view).
STATION_Z = 500

CLEAR = (0, 0, 0, 0)
# The disc the station's number is printed on, and the padlock of a locked station.
NUMBER_DISC = (252, 246, 228, 255)
LOCK_GREY = (90, 90, 96, 255)
BROWN = (60, 40, 20)
WHITE = (255, 255, 255)

# Ground, grass tufts, trees and flowers of each section: a meadow, an autumn wood, a snowfield.
LANDSCAPES = [
    ((122, 186, 78), (92, 156, 58), (46, 120, 52), [(250, 240, 120), (240, 120, 160), (255, 255, 255)]),
    ((170, 176, 84), (140, 140, 60), (196, 110, 40), [(230, 170, 60), (200, 80, 40), (250, 220, 120)]),
    ((226, 236, 244), (196, 212, 226), (60, 110, 90), [(170, 200, 230), (255, 255, 255), (140, 170, 210)]),
]
PATH = (222, 196, 140)
PATH_RIM = (150, 116, 70)

# The collectibles of the collection table, by item type from 6500.
COLLECTIBLES = [
    "Bull", "Chicken", "Cow", "Crocodile", "Duck", "Flamingo", "Frog", "Goat", "Moose", "Ostrich", "Ox",
    "PolarBear", "Pony", "Rabbit", "Sheep", "Crab", "Seal", "Turtle", "Camel", "Lizard", "Meerkat",
    "PrairieDog", "Deer", "Eagle", "Squirrel", "Cat", "Fox", "Owl", "Wolf", "BrownBear", "Zebra", "Elephant",
    "Lion",
]

# The portraits over a station: where the centre of each of up to four stands, and where it goes
# when raised. The frame's origin is its top left corner (the portrait is placed from there), so
# the tracks move that corner.
PORTRAIT_PLACES = [(-46, -100), (46, -100), (-100, -84), (100, -84)]
PORTRAIT_RAISED = [(-70, -220), (70, -220), (-160, -170), (160, -170)]
FRAME_CENTRE = (40, 46)


def corner(place):
    return {"x": place[0] - FRAME_CENTRE[0], "y": place[1] - FRAME_CENTRE[1]}


ANIMATIONS = [
    ("map_portrait_raise_%d" % i, 1,
     [("Translation", 0.0, corner(PORTRAIT_PLACES[i]), "back", "easeOut"),
      ("Translation", 0.3, corner(PORTRAIT_RAISED[i]), "", "")])
    for i in range(4)
] + [
    ("map_portrait_drop_%d" % i, 1,
     [("Translation", 0.0, corner(PORTRAIT_RAISED[i]), "quad", "easeIn"),
      ("Translation", 0.3, corner(PORTRAIT_PLACES[i]), "", "")])
    for i in range(4)
] + [
    ("map_portrait_place_%d" % i, 1, [("Translation", 0.0, corner(PORTRAIT_PLACES[i]), "", "")])
    for i in range(4)
] + [
    # The lock shakes, then sinks into the ground; an opened lock is simply gone.
    ("map_lock_closed", 1, [("Scale", 0.0, {"xyx": 1}, "", "")]),
    ("map_lock_open", 1, [("Rotation", 0.0, {}, "quad", "easeInOut"),
                          ("Rotation", 0.15, {"z": 8}, "quad", "easeInOut"),
                          ("Rotation", 0.3, {"z": -8}, "quad", "easeInOut"),
                          ("Rotation", 0.45, {}, "", ""),
                          ("Scale", 0.45, {"xyx": 1}, "quad", "easeIn"),
                          ("Scale", 0.9, {"xyx": 0}, "", "")]),
    ("map_lock_already_open", 1, [("Scale", 0.0, {"xyx": 0}, "", "")]),
    # The "more levels" balloon bobs.
    ("map_balloon_bob", 1, [("Translation", 0.0, {}, "quad", "easeInOut"),
                            ("Translation", 1.0, {"y": -16}, "quad", "easeInOut"),
                            ("Translation", 2.0, {}, "", "")]),
]

PARTICLE_FILES = {
    # A ring of light that never stops while the station is the player's.
    "map_glow.txt": """Texture particles/dot.png
BlendMode ADD
NumParticles 24
TimeToEmit -1
EmissionRate 0.08
Angle 90
Spread 360
VelocityMin 20
VelocityMax 40
TimeToLiveMin 0.8
TimeToLiveMax 1.4
SizeMin 14 14
SizeMax 22 22
SizeChangeMin -6 -6
SizeChangeMax -2 -2
StartColor 1 0.95 0.6 0.9
EndColor 1 0.8 0.3 0
DirectionalForce 0 -30
""",
    # One burst of gold when a station opens.
    "map_burst.txt": """Texture particles/dot.png
BlendMode ADD
NumParticles 48
TimeToEmit 0.2
EmissionRate 0.004
Angle 90
Spread 360
VelocityMin 120
VelocityMax 260
TimeToLiveMin 0.4
TimeToLiveMax 0.8
DampeningMin 0.92
DampeningMax 0.95
SizeMin 14 14
SizeMax 26 26
SizeChangeMin -16 -16
SizeChangeMax -8 -8
StartColor 1 0.9 0.4 1
EndColor 1 0.5 0.1 0
DirectionalForce 0 80
""",
    # Grey puffs rising from the lock while it is shut.
    "map_smoke.txt": """Texture particles/dot.png
BlendMode MULTIPLY
NumParticles 16
TimeToEmit -1
EmissionRate 0.2
Angle 270
Spread 30
VelocityMin 30
VelocityMax 50
TimeToLiveMin 1.6
TimeToLiveMax 2.4
SizeMin 18 18
SizeMax 26 26
SizeChangeMin 14 14
SizeChangeMax 22 22
StartColor 0.55 0.55 0.55 0.8
EndColor 0.8 0.8 0.8 0
DirectionalForce 8 -10
""",
}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def font(size):
    return ImageFont.truetype(FONT, size)


# --- Stations and the path ------------------------------------------------------------------


# A station's footprint around its centre, in map units: the plate (96 x 96 with its shadow)
# and the star row the map view puts over its upper edge (120 x 48, its centre 56 above the
# station's). No two footprints may meet (check_stations).
STATION_BOX = (-60, -80, 60, 48)


def station_position(n):
    """Where station n (0-based through the map) stands, in the coordinates of EpisodeRoot."""
    section, k = divmod(n, LEVELS_PER_SECTION)
    # The map rests on its lower edge, where the bottom bar covers about 140 units: the first
    # station stands clear above it. Scrolled to its upper edge, the top bar covers about 115
    # units: the last section's stations stand closer, so that its last one's stars stand clear
    # below it. Every other station is far enough above the one before the one before it that
    # their footprints never meet.
    if section < SECTIONS - 1:
        height = 230 + k * 80
    else:
        height = 220 + k * 66
    # The path zigzags about a slowly winding middle, so that each station stands clear beside
    # the one before it; the first two keep the places they always had.
    if n == 0:
        x = 512
    elif n == 1:
        x = 710
    else:
        x = 512 + 120 * math.sin(0.45 * (n - 1)) + (95 if n % 2 else -95)
    return (round(x), -(SECTION_SIZE * section + height))


def check_stations():
    """Fails when two stations' footprints meet or one leaves the map's width."""
    boxes = []
    for n in range(SECTIONS * LEVELS_PER_SECTION):
        x, y = station_position(n)
        box = (x + STATION_BOX[0], y + STATION_BOX[1], x + STATION_BOX[2], y + STATION_BOX[3])
        if box[0] < 0 or box[2] > SECTION_SIZE:
            raise SystemExit("station %d leaves the map: %r" % (n + 1, box))
        for m, other in enumerate(boxes):
            if box[0] < other[2] and other[0] < box[2] and box[1] < other[3] and other[1] < box[3]:
                raise SystemExit("stations %d and %d overlap" % (m + 1, n + 1))
        boxes.append(box)


# The map's end, shown once the last level is won: the balloon of levels still growing (a tap on
# it opens the "more levels" dialog) and its label, in the map's coordinates. Both stand on the
# snowfield right of the path's last bends: the label up by the last station, level with its
# stars, the balloon below it. The map view places the scene in the last section's units, scaled
# as the map; check_map_end keeps both clear of the stations, the path and the top bar.
MAP_END_LABEL = (840, -2880)
MAP_END_LABEL_SIZE = 52
# The label is drawn smaller when wider than this (a longer language), so it keeps to its place.
MAP_END_LABEL_WIDTH = 280
MAP_END_BALLOON = (840, -2690)
BALLOON_SIZE = (200, 260)
# How far the balloon bobs up (map_balloon_bob).
BALLOON_BOB = 16
# The path's half width with its rim, and the room kept between it and a decoration.
PATH_HALF_WIDTH = 29
PATH_CLEARANCE = 20
# Scrolled to its upper edge, the map lies this far under the top bar: the bar's height, 114 units
# at the tallest ratio it has to the map's width, and the scroll's edge margin of 10 pixels, up to
# 26 units on the narrowest map (a landscape window's, 405 pixels wide at 1280 x 720).
TOP_BAR_COVER = 140


def map_end_boxes():
    """The label's and the balloon's boxes (left, top, right, bottom) in map units, reaching as
    high as the balloon bobs (the label goes with it)."""
    x, y = MAP_END_LABEL
    half_height = MAP_END_LABEL_SIZE * layout_rules.LINE_ADVANCE / 2
    label = (x - MAP_END_LABEL_WIDTH / 2, y - half_height - BALLOON_BOB, x + MAP_END_LABEL_WIDTH / 2, y + half_height)
    x, y = MAP_END_BALLOON
    w, h = BALLOON_SIZE
    balloon = (x - w / 2, y - h / 2 - BALLOON_BOB, x + w / 2, y + h / 2)
    return {"label": label, "balloon": balloon}


def check_map_end():
    """Fails when a decoration of the map's end meets a station's footprint, the path, another
    decoration or the top bar, or leaves the map's width."""
    boxes = map_end_boxes()
    map_top = -SECTION_SIZE * SECTIONS
    stations = [station_position(n) for n in range(SECTIONS * LEVELS_PER_SECTION)]
    margin = PATH_HALF_WIDTH + PATH_CLEARANCE
    for name, box in boxes.items():
        if box[0] < 0 or box[2] > SECTION_SIZE or box[1] < map_top + TOP_BAR_COVER:
            raise SystemExit("the map end's %s leaves the visible map: %r" % (name, box))
        for n, (x, y) in enumerate(stations):
            if box[0] < x + STATION_BOX[2] and x + STATION_BOX[0] < box[2] and \
                    box[1] < y + STATION_BOX[3] and y + STATION_BOX[1] < box[3]:
                raise SystemExit("the map end's %s meets station %d" % (name, n + 1))
        for x, y in path_line(8):
            if box[0] - margin < x < box[2] + margin and box[1] - margin < y < box[3] + margin:
                raise SystemExit("the map end's %s meets the path at %r" % (name, (round(x), round(y))))
    label, balloon = boxes["label"], boxes["balloon"]
    if label[0] < balloon[2] and balloon[0] < label[2] and label[1] < balloon[3] and balloon[1] < label[3]:
        raise SystemExit("the map end's label and balloon meet")


def lock_position(level):
    """Between the station before the lock's level and that level's, where the path crosses."""
    (x0, y0), (x1, y1) = station_position(level - 2), station_position(level - 1)
    return (round((x0 + x1) / 2), round((y0 + y1) / 2))


def path_points():
    total = SECTIONS * LEVELS_PER_SECTION
    points = [station_position(n) for n in range(total)]
    first, last = points[0], points[-1]
    points = [(first[0], 40)] + points + [(last[0], -(SECTION_SIZE * SECTIONS) - 40)]
    # A smooth line: Catmull-Rom through the stations.
    smooth = []
    for i in range(len(points) - 1):
        p0, p1 = points[max(i - 1, 0)], points[i]
        p2, p3 = points[i + 1], points[min(i + 2, len(points) - 1)]
        for step in range(12):
            t = step / 12
            smooth.append(tuple(
                0.5 * (2 * p1[a] + (-p0[a] + p2[a]) * t + (2 * p0[a] - 5 * p1[a] + 4 * p2[a] - p3[a]) * t * t +
                       (-p0[a] + 3 * p1[a] - 3 * p2[a] + p3[a]) * t * t * t) for a in range(2)))
    smooth.append(points[-1])
    return smooth


def path_line(steps):
    """The path's points with steps - 1 more between each two, for the checks of what stands near it."""
    points = path_points()
    line = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        line += [(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps) for i in range(steps)]
    return line + points[-1:]


def draw_landscape():
    height = SECTION_SIZE * SECTIONS
    canvas = Image.new("RGB", (SECTION_SIZE, height))
    draw = ImageDraw.Draw(canvas)
    rng = random.Random(50)
    # Canvas row of a map y: the map's bottom edge is the canvas's last row.
    line = [(x, y + height) for x, y in path_points()]
    stations = [(x, y + height) for x, y in (station_position(n) for n in range(SECTIONS * LEVELS_PER_SECTION))]

    def near_path(x, y, margin):
        return any((x - px) ** 2 + (y - py) ** 2 < margin * margin for px, py in line[::3])

    for section, (ground, tuft, tree, flowers) in enumerate(LANDSCAPES):
        top = height - SECTION_SIZE * (section + 1)
        draw.rectangle((0, top, SECTION_SIZE, top + SECTION_SIZE), fill=ground)
        # Gentle hills in a darker tone.
        for _ in range(7):
            cx, cy, r = rng.randrange(0, SECTION_SIZE), top + rng.randrange(0, SECTION_SIZE), rng.randrange(120, 260)
            shade = tuple(max(0, c - 10) for c in ground)
            draw.ellipse((cx - r, cy - r // 2, cx + r, cy + r // 2), fill=shade)
        if section == 0:
            # A pond.
            draw.ellipse((740, top + 130, 980, top + 250), fill=(80, 150, 210), outline=(60, 110, 160), width=6)
        if section == 2:
            # A frozen lake.
            draw.ellipse((80, top + 300, 330, top + 430), fill=(190, 220, 240), outline=(150, 180, 210), width=6)
        for _ in range(260):
            x, y = rng.randrange(0, SECTION_SIZE), top + rng.randrange(0, SECTION_SIZE)
            if near_path(x, y, 70):
                continue
            draw.line([(x - 6, y), (x - 2, y - 10)], fill=tuft, width=3)
            draw.line([(x, y), (x, y - 12)], fill=tuft, width=3)
            draw.line([(x + 6, y), (x + 2, y - 10)], fill=tuft, width=3)
        for _ in range(90):
            x, y = rng.randrange(0, SECTION_SIZE), top + rng.randrange(0, SECTION_SIZE)
            if near_path(x, y, 60):
                continue
            draw.ellipse((x - 5, y - 5, x + 5, y + 5), fill=rng.choice(flowers))
        for _ in range(28):
            x, y = rng.randrange(20, SECTION_SIZE - 20), top + rng.randrange(40, SECTION_SIZE)
            if near_path(x, y, 120):
                continue
            draw.rectangle((x - 6, y - 10, x + 6, y + 14), fill=(110, 76, 40))
            if section == 2:
                draw.polygon([(x, y - 90), (x - 40, y - 4), (x + 40, y - 4)], fill=tree)
                draw.polygon([(x, y - 90), (x - 16, y - 56), (x + 16, y - 56)], fill=(245, 250, 255))
            else:
                draw.ellipse((x - 40, y - 84, x + 40, y), fill=tree)
                draw.ellipse((x - 24, y - 74, x + 4, y - 50), fill=tuple(min(255, c + 30) for c in tree))

    draw.line(line, fill=PATH_RIM, width=58, joint="curve")
    draw.line(line, fill=PATH, width=44, joint="curve")
    for x, y in line[::4]:
        draw.ellipse((x - 3, y - 3, x + 3, y + 3), fill=tuple(c - 24 for c in PATH))
    # A flat stone under each station.
    for x, y in stations:
        draw.ellipse((x - 62, y - 30, x + 62, y + 42), fill=(150, 140, 120), outline=(110, 100, 84), width=4)
    for section in range(SECTIONS):
        top = height - SECTION_SIZE * (section + 1)
        picture = canvas.crop((0, top, SECTION_SIZE, top + SECTION_SIZE))
        os.makedirs(SECTION_TEX, exist_ok=True)
        picture.save(os.path.join(SECTION_TEX, "map_%d.jpg" % (section + 1)), quality=80, optimize=True)


# --- Station, star and portrait art ---------------------------------------------------------


def plate(fill, rim, mark=None, locked=False):
    """A station plate: a light disc in the middle for the level's number (printed dark over it by
    the map view, so it reads on every kind of plate), and the kind's mark as a small badge at
    the lower right. A locked station shows no number: its disc holds the padlock."""
    picture = Image.new("RGBA", (96, 96), CLEAR)
    draw = ImageDraw.Draw(picture)
    draw.ellipse((4, 8, 92, 94), fill=(0, 0, 0, 70))
    draw.ellipse((2, 2, 90, 90), fill=rim)
    draw.ellipse((9, 9, 83, 83), fill=fill)
    draw.ellipse((18, 14, 56, 36), fill=tuple(min(255, c + 50) for c in fill[:3]) + (255,))
    draw.ellipse((24, 28, 68, 72), fill=NUMBER_DISC)
    if locked:
        draw.rectangle((37, 50, 55, 64), fill=LOCK_GREY)
        draw.arc((39, 38, 53, 56), 180, 360, fill=LOCK_GREY, width=4)
    if mark is None:
        return picture
    draw.ellipse((62, 62, 92, 92), fill=rim)
    draw.ellipse((65, 65, 89, 89), fill=fill)
    if mark == "lock":
        draw.rectangle((70, 77, 84, 86), fill=LOCK_GREY)
        draw.arc((71, 68, 83, 82), 180, 360, fill=LOCK_GREY, width=3)
    elif mark == "crown":
        draw.polygon([(68, 84), (68, 70), (73, 77), (77, 67), (81, 77), (86, 70), (86, 84)], fill=(250, 210, 60, 255))
    elif mark == "paw":
        draw.ellipse((72, 76, 82, 86), fill=(250, 250, 230, 255))
        for x, y in [(69, 72), (74, 68), (80, 68), (85, 72)]:
            draw.ellipse((x - 2, y - 2, x + 2, y + 2), fill=(250, 250, 230, 255))
    return picture


def star_shape(cx, cy, outer, inner):
    points = []
    for i in range(10):
        radius = outer if i % 2 == 0 else inner
        angle = -math.pi / 2 + i * math.pi / 5
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def stars(count):
    picture = Image.new("RGBA", (120, 48), CLEAR)
    draw = ImageDraw.Draw(picture)
    for i, (x, y) in enumerate([(22, 28), (60, 20), (98, 28)]):
        gold = i < count
        draw.polygon(star_shape(x, y, 19, 8), fill=(250, 210, 50, 255) if gold else (120, 110, 90, 200),
                     outline=(150, 100, 20, 255) if gold else (80, 70, 60, 255))
    return picture


def frame(rim):
    picture = Image.new("RGBA", (80, 92), CLEAR)
    draw = ImageDraw.Draw(picture)
    draw.polygon([(32, 74), (48, 74), (40, 90)], fill=rim)
    draw.rounded_rectangle((2, 2, 78, 78), 12, fill=CLEAR, outline=rim, width=7)
    return picture


def collectible(index, name):
    rng = random.Random(index)
    picture = Image.new("RGBA", (112, 112), CLEAR)
    draw = ImageDraw.Draw(picture)
    colour = (rng.randrange(120, 230), rng.randrange(90, 200), rng.randrange(60, 170), 255)
    draw.ellipse((6, 10, 106, 106), fill=(0, 0, 0, 60))
    draw.ellipse((4, 4, 104, 104), fill=colour, outline=(70, 50, 30, 255), width=4)
    draw.ellipse((22, 26, 42, 46), fill=(255, 255, 255, 255))
    draw.ellipse((66, 26, 86, 46), fill=(255, 255, 255, 255))
    draw.ellipse((28, 32, 38, 42), fill=(20, 20, 20, 255))
    draw.ellipse((72, 32, 82, 42), fill=(20, 20, 20, 255))
    initials = "".join(c for c in name if c.isupper())
    draw.text((54, 74), initials, font=font(30), fill=(40, 30, 20, 255), anchor="mm")
    return picture


def button(size, fill, rim):
    picture = Image.new("RGBA", size, CLEAR)
    ImageDraw.Draw(picture).rounded_rectangle((0, 0, size[0] - 1, size[1] - 1), min(size) // 3, fill=fill,
                                              outline=rim, width=3)
    return picture


def mixer():
    picture = Image.new("RGBA", (160, 150), CLEAR)
    draw = ImageDraw.Draw(picture)
    draw.rectangle((20, 100, 140, 130), fill=(230, 160, 30, 255), outline=(120, 80, 10, 255), width=3)
    draw.ellipse((26, 118, 58, 150), fill=(40, 40, 40, 255))
    draw.ellipse((102, 118, 134, 150), fill=(40, 40, 40, 255))
    draw.polygon([(30, 96), (60, 20), (120, 30), (130, 96)], fill=(170, 170, 180, 255), outline=(90, 90, 100, 255))
    for y in (40, 60, 80):
        draw.line([(50, y), (126, y + 6)], fill=(230, 160, 30, 255), width=6)
    return picture


def balloon():
    picture = Image.new("RGBA", (200, 260), CLEAR)
    draw = ImageDraw.Draw(picture)
    draw.ellipse((20, 0, 180, 170), fill=(230, 80, 70, 255), outline=(140, 40, 30, 255), width=4)
    draw.ellipse((70, 0, 130, 170), fill=(250, 210, 70, 255))
    draw.line([(60, 150), (80, 210)], fill=(90, 60, 30, 255), width=3)
    draw.line([(140, 150), (120, 210)], fill=(90, 60, 30, 255), width=3)
    draw.rectangle((76, 206, 124, 250), fill=(160, 110, 50, 255), outline=(90, 60, 30, 255), width=3)
    return picture


def write_pictures():
    os.makedirs(TEX, exist_ok=True)
    os.makedirs(MAP_TEX, exist_ok=True)
    normal = ((110, 190, 240, 255), (40, 110, 180, 255))
    done = ((120, 200, 90, 255), (50, 130, 40, 255))
    locked = ((170, 170, 170, 255), (100, 100, 100, 255))
    boss = ((170, 90, 200, 255), (90, 40, 120, 255))
    boss_done = ((200, 150, 220, 255), (110, 60, 140, 255))
    pictures = {
        "level_normal_active": plate(*normal),
        "level_normal_completed": plate(*done),
        "level_normal_locked": plate(*locked, "lock", True),
        "level_boss_active": plate(*boss, "crown"),
        "level_boss_completed": plate(*boss_done, "crown"),
        "level_boss_locked": plate(*locked, "crown", True),
        "level_collection_active": plate((150, 220, 110, 255), (60, 140, 60, 255), "paw"),
        "level_collection_locked": plate(*locked, "paw", True),
        "map_1star": stars(1),
        "map_2star": stars(2),
        "map_3star": stars(3),
        "user_profile_frame": frame((250, 200, 40, 255)),
    }
    for index, name in enumerate(COLLECTIBLES):
        pictures["GrellCollectible" + name] = collectible(index, name)
    for name, picture in pictures.items():
        picture.save(os.path.join(TEX, name + ".png"), optimize=True)

    tick = Image.new("RGBA", (24, 24), CLEAR)
    ImageDraw.Draw(tick).line([(4, 12), (10, 18), (20, 5)], fill=(50, 160, 50, 255), width=4)
    heart = icons.heart(40)
    map_pictures = {
        "portrait_frame": frame((250, 250, 245, 255)),
        "send_life": button((48, 48), (220, 70, 80, 255), (130, 30, 40, 255)),
        "send_life_done": button((48, 48), (90, 180, 80, 255), (40, 110, 40, 255)),
        "heart": heart,
        "tick": tick,
        "mixer": mixer(),
        "block_base": button((200, 60), (150, 140, 120, 255), (100, 90, 70, 255)),
        "slot": button((32, 32), (214, 190, 140, 255), (120, 80, 40, 255)),
        "bought": button((32, 32), (240, 200, 60, 255), (150, 110, 20, 255)),
        "panel": button((100, 140), (236, 214, 160, 255), (120, 80, 40, 255)),
        "button_green": button((80, 24), (70, 170, 60, 255), (30, 110, 40, 255)),
        "button_blue": button((80, 24), (60, 130, 210, 255), (30, 70, 140, 255)),
        "button_grey": button((80, 24), (150, 150, 150, 255), (90, 90, 90, 255)),
        "balloon": balloon(),
    }
    for name, picture in map_pictures.items():
        picture.save(os.path.join(MAP_TEX, name + ".png"), optimize=True)


# --- Scenes ---------------------------------------------------------------------------------


def transform(x=0, y=0, z=0, scale=1):
    parts = []
    if x or y or z:
        parts.append('<Translation x="%g" y="%g" z="%g"/>' % (x, y, z))
    if scale != 1:
        parts.append('<Scale x="%g" y="%g" z="1"/>' % (scale, scale))
    return "<Transformation>%s</Transformation>" % "".join(parts) if parts else ""


def obj(name, x=0, y=0, z=0, scale=1, children="", mesh="", extra="", hidden=False):
    objects = "<SceneObjects>%s</SceneObjects>" % children if children else ""
    visibility = ' visibility="never"' if hidden else ""
    return '<SceneObject name="%s"%s>%s%s%s%s</SceneObject>' % (name, visibility, mesh, transform(x, y, z, scale),
                                                                extra, objects)


# Gold bars look the same wherever they are shown: the payment dialogs' picture (make_buy_dialogs.py).
GOLD_BAR_MESH = '<Mesh><Sprite filename="res/tex/icon_goldbar_small.png"><Pivot anchor="center"/></Sprite></Mesh>'
# And so does the dialogs' close button (make_buy_dialogs.py).
CLOSE_BUTTON_MESH = '<Mesh><Sprite filename="res/tex/close_button.png"><Pivot anchor="center"/></Sprite></Mesh>'


def sprite(name, picture, x=0, y=0, z=0, scale=1, children="", extra="", hidden=False):
    mesh = '<Mesh><Sprite filename="res/tex/map/%s.png"><Pivot anchor="center"/></Sprite></Mesh>' % picture
    return obj(name, x, y, z, scale, children, mesh, extra, hidden)


def text(name, key, x=0, y=0, size=40, colour=BROWN, z=0, max_width=0, label=False, fit=0, within=None,
         parent_scale=1):
    """A centred text; one longer than max_width units (when given) breaks into lines; with fit,
    one wider than that many units is drawn smaller, on one line (a title beside a close button);
    within=(width, height) breaks it into lines and draws it smaller until they fit that box.
    label: a button's label (layout_rules.BUTTON_LABEL), x and y its place on the button.
    parent_scale: the scale of the picture it is written on, whose units size, x, y and the
    limits are in; the text undoes that scale and is printed at the size it is drawn at, since
    the Unicode font rasterises a text at its size and a magnified raster is blurred and pale."""
    k = parent_scale
    wrap = ' maxWidth="%d"' % round(max_width * k) if max_width else ""
    if fit:
        wrap = layout_rules.fitted(round(fit * k), round(size * k))
    if within:
        wrap = layout_rules.wrapped(round(within[0] * k), round(within[1] * k))
    wrap += layout_rules.BUTTON_LABEL if label else ""
    mesh = ('<Mesh><Text key="%s" font="American" alignment="center"%s><Size xy="%d"/>'
            '<Color r="%d" g="%d" b="%d" a="255"/></Text></Mesh>' %
            (key, wrap, round(size * k), colour[0], colour[1], colour[2]))
    return obj(name, x, y, z, 1.0 / k, mesh=mesh)


def tracks(*entries):
    return "<Animations>%s</Animations>" % "".join(
        '<Track name="%s" animationData="%s" loopCount="%d"%s/>' % (name, data, loops, ' play="true"' if play else "")
        for name, data, loops, play in entries)


DIALOG_TRACKS = tracks(("SlideIn", "fold_in", 0, False), ("SlideOut", "fold_out", 0, False))


def write_scene(path, root, layout=True):
    write(path, HEADER + "<Scene>\n  <SceneObjects>\n    %s\n  </SceneObjects>\n</Scene>\n" % root)
    if layout:
        # The map itself scrolls and sizes its world by code; its dialogs fit the screen.
        fitted = [] if os.path.basename(path) in ("map_module.xml", "map_buffer_view.xml") else [layout_rules.fit_root(root)]
        write(path[:-4] + "_layout.xml", layout_rules.layout(HEADER, fitted))


def friend_slots(prefix, size):
    slots = ""
    for n in range(1, 4):
        slots += obj("%s%d" % (prefix, n), (n - 2) * size * 1.4, 0,
                     children=sprite("profile_frame", "slot", scale=size / 32) +
                     sprite("bought_profile_pic", "bought", z=0.5, scale=size / 40, hidden=True) +
                     sprite("completed_tick", "tick", size * 0.4, size * 0.4, 1, scale=size / 48, hidden=True))
    return slots


def map_view():
    sections = ""
    for section in range(SECTIONS):
        stations = ""
        for k in range(LEVELS_PER_SECTION):
            x, y = station_position(section * LEVELS_PER_SECTION + k)
            # In front of the section's picture; later stations lie behind earlier ones' portraits.
            # One input takes each touch, the nearest first: a station must lie nearer than the
            # middle of the whole map's depth (its stars stand 450 in front of it), or the map's
            # scrolling takes the tap. The lock blocks stand as near.
            stations += obj("station_%d" % (k + 1), x, y, STATION_Z)
        sections += obj("section_%d" % (section + 1),
                        children=obj("map", 0, -SECTION_SIZE * section) + obj("Stations", children=stations))
    blocks = ""
    for n, level in enumerate(LOCKED_LEVELS):
        x, y = lock_position(level)
        pictures = obj("pictures", 0, 0, 2, children=friend_slots("slot_", 44))
        blocks += obj("block_%d" % (n + 1), x, y, STATION_Z + 20,
                      children=obj("cement_mixer_model") + obj("collaboration_profiles_pics", 0, 70, children=pictures))
    world = obj("World", children=obj("EpisodeRoot", children=sections) + obj("CollaborationBlocks", children=blocks))
    write_scene(os.path.join(SCENES, "map_module.xml"), obj("MapView", children=world))


def profile_picture_frame():
    animations = tracks(*[("SetInitPos%d" % i, "map_portrait_place_%d" % i, 0, False) for i in range(4)],
                        *[("ProfilePicGoUp%d" % i, "map_portrait_raise_%d" % i, 0, False) for i in range(4)],
                        *[("ProfilePicGoDown%d" % i, "map_portrait_drop_%d" % i, 0, False) for i in range(4)])
    frame_mesh = '<Mesh><Sprite filename="res/tex/map/portrait_frame.png"><Pivot anchor="topLeft"/></Sprite></Mesh>'
    # The tracks move the frame from where the scene puts it: its corner stays at the station's
    # centre, and "SetInitPos%d" takes it to its place.
    root = obj("ProfilePictureFrameRoot",
               children=obj("ProfilePictureFrame", 0, 0, 30, mesh=frame_mesh,
                            extra=animations) +
               sprite("SendLifeButton", "send_life", 30, -150, 31, children=sprite("heart", "heart", 0, 0, 0.5)) +
               sprite("SendLifeButtonSuccess", "send_life_done", 30, -150, 31,
                      children=sprite("tick", "tick", 0, 0, 0.5, 1.4), hidden=True))
    # "ProfilePictureTemp" holds a lone portrait, as the toplists' cards use it.
    write_scene(os.path.join(MAP_OBJECTS, "profile_picture_frame.xml"), root + "\n    " + obj("ProfilePictureTemp"),
                layout=False)


def collaboration_block():
    animations = tracks(("closed", "map_lock_closed", 0, False), ("open", "map_lock_open", 0, False),
                        ("already_open", "map_lock_already_open", 0, False))
    root = obj("CollaborationBlock", extra=animations,
               children=sprite("base", "block_base", 0, 20) + sprite("mixer", "mixer", 0, -40, 1) +
               obj("Smoke", 40, -110, 2))
    write_scene(os.path.join(MAP_OBJECTS, "collaboration_block.xml"), root, layout=False)


# Inside the map buttons' frame (80 x 24 with a frame of 2): a long label takes a second line.
BUTTON_INSIDE = (74, 20)


def collaboration_dialog():
    children = (sprite("panel", "panel", 0, 0, 0, 9) +
                text("title_text", "collaboration.dialog.title", 0, -520, 60, fit=610) +
                # The price's sentence is longer than the plate is wide.
                text("description_text", "collaboration.dialog.description", 0, -380, 36, max_width=760) +
                obj("Helpers", 0, -120, children=friend_slots("profile_group_", 120)) +
                sprite("AskButton", "button_blue", -220, 300, 0, 4,
                       children=text("ask_text", "collaboration.dialog.ask", 0, 0, 10, WHITE, label=True,
                                     within=BUTTON_INSIDE, parent_scale=4)) +
                sprite("BuyButton", "button_green", 220, 300, 0, 4,
                       children=obj("gold_bar", -18, 0, 0.1, 0.18, mesh=GOLD_BAR_MESH) +
                       text("HardCurrencyAmount", "hud_number", 10, 0, 11, WHITE, label=True, parent_scale=4)) +
                sprite("buy_button_offline", "button_grey", 220, 300, 0, 4,
                       children=text("offline_text", "collaboration.dialog.offline", 0, 0, 10, WHITE, label=True,
                                     within=BUTTON_INSIDE, parent_scale=4),
                       hidden=True) +
                # In the plate's corner, beside the title.
                obj("CloseButton", 385, -565, mesh=CLOSE_BUTTON_MESH))
    write_scene(os.path.join(SCENES, "collaboration_dialog_view.xml"),
                obj("CollaborationDialogView", children=children, extra=DIALOG_TRACKS))


def coming_soon():
    children = (sprite("panel", "panel", 0, 0, 0, 7) +
                sprite("balloon", "balloon", 0, -180, 0.5) +
                # Broken into lines short of the close button.
                text("title_text", "map.comingSoon.title", 0, -420, 56, max_width=440) +
                text("description_text", "map.comingSoon.description", 0, 60, 34, max_width=560) +
                sprite("ok_button", "button_green", 0, 300, 0, 4,
                       children=text("ok_text", "map.comingSoon.collections", 0, 0, 11, WHITE, label=True,
                                     within=BUTTON_INSIDE, parent_scale=4)) +
                obj("CloseButton", 290, -430, mesh=CLOSE_BUTTON_MESH))
    write_scene(os.path.join(SCENES, "growing_more_levels.xml"),
                obj("growing_more_levels_view", children=children, extra=DIALOG_TRACKS))


def coming_soon_balloon():
    # The registry's two names for the balloon of levels still growing: one file, an object each.
    bob = tracks(("bob", "map_balloon_bob", -1, True))
    write(os.path.join(MAP_OBJECTS, "coming_soon_balloon.xml"),
          HEADER + "<Scene>\n  <SceneObjects>\n    %s\n    %s\n  </SceneObjects>\n</Scene>\n" %
          (sprite("ComingSoonBalloon", "balloon", extra=bob), sprite("ComingSoonStation", "balloon", scale=0.6)))


def buffer_view():
    # In the last section's units (the map view puts the scene at its lower left corner); the
    # balloon bobs inside its place, and its label, dark on the snow, goes with it. It stands as
    # near as the stations, so that a tap on it reaches it before the map's scrolling.
    section_y = SECTION_SIZE * (SECTIONS - 1)
    bob = tracks(("bob", "map_balloon_bob", -1, True))
    label_x, label_y = MAP_END_LABEL[0] - MAP_END_BALLOON[0], MAP_END_LABEL[1] - MAP_END_BALLOON[1]
    label = text("more_levels_text", "map.buffer.moreLevels", label_x, label_y, MAP_END_LABEL_SIZE, BROWN, 1,
                 label=True, fit=MAP_END_LABEL_WIDTH)
    place = obj("balloon_place", MAP_END_BALLOON[0], MAP_END_BALLOON[1] + section_y, STATION_Z,
                children=sprite("characters", "balloon", children=label, extra=bob))
    write_scene(os.path.join(SCENES, "map_buffer_view.xml"), obj("MapBufferView", children=place, hidden=True))


def collection_preview():
    animals = ""
    for i in range(3):
        x = (i - 1) * 260
        # Legible on a small phone; a long name is drawn smaller within its share of the row.
        animals += obj("animal%d" % (i + 1), x, 40, 1) + text("animal%dText" % (i + 1), "collection.preview.animal",
                                                                x, 90, 40, fit=240)
    children = (sprite("panel", "panel", 0, 0, 0, 8) +
                text("title_text", "collection.preview.title", 0, -440, 56, fit=520) +
                text("description_text", "collection.preview.description", 0, -320, 40, max_width=640) +
                animals +
                sprite("ContinueButton", "button_green", 0, 340, 0, 4,
                       children=text("continue_text", "collection.preview.continue", 0, 0, 10, WHITE, label=True,
                                     within=BUTTON_INSIDE, parent_scale=4)) +
                obj("CloseButton", 340, -490, mesh=CLOSE_BUTTON_MESH))
    write_scene(os.path.join(SCENES, "collection_level_preview_view.xml"),
                obj("CollectionLevelPreviewView", children=children, extra=DIALOG_TRACKS))


# --- Levels ---------------------------------------------------------------------------------


def read_json(path):
    with open(path, encoding="utf-8") as source:
        return json.load(source)


def read_base(name):
    return read_json(os.path.join(BASES, name + ".json"))


def read_shipped(level_id):
    return read_json(os.path.join(LEVELS, "level%d.json" % level_id))


def piece_types(level):
    """Every type a level's board starts with or spawns."""
    types = {t for cell in level["boardState"] for t in cell}
    return types | {s if isinstance(s, int) else s["type"] for s in level["spawnableItems"]}


def mechanics(level):
    found = {name for name, pieces in MECHANIC_PIECES.items() if piece_types(level) & pieces}
    if level["gameMode"] == "grell_boss":
        found.add("boss")
    if level["gameMode"] == "grell_collection":
        found.add("collection")
    if level.get("stealType") == "rabbit":
        found.add("rabbits")
    return found


def mechanic_cells(mechanic):
    """The level a mechanic comes in on and the cells (column, row) of its pieces on that level's
    board, for the lessons that point at them."""
    level_id = next(level for name, level, _, _ in MECHANICS if name == mechanic)
    board = read_shipped(level_id)["boardState"]
    return level_id, [(i % 8, i // 8) for i, cell in enumerate(board) if set(cell) & MECHANIC_PIECES[mechanic]]


def format_level(level):
    """In the layout of the hand-written files: one spawnable item or target a line, a board row
    of eight cells a line."""
    def items(values):
        return "[\n" + ",\n".join("    " + json.dumps(v, separators=(", ", ": ")) for v in values) + "\n  ]"

    rows = level["boardState"]
    board = "[\n" + ",\n".join("    " + ", ".join(json.dumps(c, separators=(", ", ": ")) for c in rows[r:r + 8])
                               for r in range(0, len(rows), 8)) + "\n  ]"
    members = []
    for key, value in level.items():
        if key in ("spawnableItems", "itemTargets"):
            text_value = items(value)
        elif key == "boardState":
            text_value = board
        else:
            text_value = json.dumps(value, separators=(", ", ": "))
        members.append('  "%s": %s' % (key, text_value))
    return "{\n" + ",\n".join(members) + "\n}\n"


def make_level(level_id, bases, previous):
    """A level built on a board: more targets as the map goes on, each a fifth more of itself per
    section and up to a tenth more besides, and a few moves more or fewer."""
    rng = random.Random(level_id)
    coming = [(name, board) for name, level, board, _ in MECHANICS if level == level_id]
    if coming:
        name, board = coming[0]
    else:
        # Only what the player has met before, on another board than the levels beside it.
        met = {name for name, level, _, _ in MECHANICS if level < level_id}
        beside = {previous} | {board for _, level, board, _ in MECHANICS if level == level_id + 1}
        name, board = None, rng.choice([b for b in sorted(bases) if bases[b] <= met and b not in beside])
    level = dict(read_base(board))
    step = (level_id - 1) // LEVELS_PER_SECTION
    level["numberOfTurns"] = max(15, level["numberOfTurns"] + rng.randrange(-3, 4))
    level["itemTargets"] = [{"type": t["type"],
                             "amount": t["amount"] + t["amount"] * (2 * step + rng.randrange(0, 2)) // 10}
                            for t in level["itemTargets"]]
    if name == "collection":
        level["gameMode"] = "grell_collection"
        level["gameModeConfiguration"] = {"collectibleRewardIds": COLLECTION_REWARDS}
    else:
        base = 10 + 5 * step
        level["gameMode"] = "grell_classic"
        level["gameModeConfiguration"] = {"outputs": [base, base + 10, base + 20]}
    return level, board


def check_mechanics():
    """Fails unless each level brings in at most one mechanic, on the level MECHANICS names, and
    each further row of a mechanic is the next level holding it."""
    showings = {}
    for level_id in range(1, SECTIONS * LEVELS_PER_SECTION + 1):
        found = mechanics(read_shipped(level_id))
        new = {name for name in found if name not in showings}
        if len(new) > 1:
            raise SystemExit("level %d brings in %s together" % (level_id, sorted(new)))
        for name in found:
            showings.setdefault(name, []).append(level_id)
    for name, level, _, _ in MECHANICS:
        rows = [row_level for row_name, row_level, _, _ in MECHANICS if row_name == name]
        held = showings.get(name, [])[:len(rows)]
        if held != rows:
            raise SystemExit("%s is on levels %s, its lessons on %s" % (name, held, rows))
    for name in showings:
        if all(name != row_name for row_name, _, _, _ in MECHANICS):
            raise SystemExit("%s has no lesson" % name)


def write_levels():
    bases = {name[:-5]: mechanics(read_base(name[:-5])) for name in os.listdir(BASES) if name.endswith(".json")}
    previous = None
    for level_id in range(FIRST_GENERATED_LEVEL, SECTIONS * LEVELS_PER_SECTION + 1):
        level, previous = make_level(level_id, bases, previous)
        write(os.path.join(LEVELS, "level%d.json" % level_id), format_level(level))
    check_mechanics()


def main():
    check_stations()
    check_map_end()
    draw_landscape()
    write_pictures()
    map_view()
    profile_picture_frame()
    collaboration_block()
    collaboration_dialog()
    coming_soon()
    coming_soon_balloon()
    buffer_view()
    collection_preview()
    with open(ANIMATION_FILE, "w", encoding="utf-8", newline="\n") as out:
        out.write("<Animations>\n%s</Animations>\n" % "".join(animation(*a) for a in ANIMATIONS))
    for name, body in PARTICLE_FILES.items():
        write(os.path.join(PARTICLES, name), body)
    write_levels()


if __name__ == "__main__":
    main()
