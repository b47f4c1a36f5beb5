#!/usr/bin/python3
"""Writes what the level's board draws:

  res/tex/gamegrid/gamegrid.png, .xml   the five grid pieces in one texture (an atlas listed as
                                        "tex/gamegrid/gamegrid.xml", so that its pictures are
                                        "tex/gamegrid/<piece>.png"), each the top-left quarter
                                        of a cell; the board turns them for the other quarters
  res/atlases/crops.png, .xml           one picture per "movieClipId" of res/entities/ and the
                                        selection rings ("res/atlases/<name>.png"), drawn by
                                        piece_art.py at twice the size the scenes draw them
  res/scenes/entities/<movieClipId>.xml one scene per movie clip: the picture as a child
                                        "sprite" of an object of the clip's name, beside a child
                                        "model", the same picture as a skinned model with the bone
                                        animations the board plays ("idle", "remove", "hint", ...),
                                        which the animation controller shows while one plays, and
                                        the one its entity names for its flight to the target's
                                        counter ("flyAnimationName"); a destructible of several health stages gets one sprite
                                        group per stage (named after the stage, its picture more
                                        cracked as the health goes), which the damage steps switch
                                        between, and a model of all its stages whose animations go
                                        from one stage to the next
  res/models/<movieClipId>.mdl, *.ani   the models and their shared animations (piece_models.py)
  res/scenes/board_view.xml, _layout    "BoardView" with its "BoardViewLayer", centred
  res/scenes/background_view.xml, ...   "BackgroundView", an empty object the grid mesh goes on
                                        (with the scene registry's other names for the same
                                        files, and "nullobject", the steal mark's empty object)
  res/scenes/entities/<name>.xml        the registry's own names of crops and grass (apple,
                                        appleGrumpy, grass, ...): the clip's picture
  res/scenes/entities/SelectionIconSymbol.xml, booster_selection_icon.xml
                                        the selection ring and the two booster target icons,
                                        each with a "BoosterSelectionTag" for the booster picture
  res/tex/icons_ingame_plus_00.png ... _09.png  the bonus badges, "+0" to "+9"
  res/tex/background/ep1.png ... ep5.png        the episodes' pictures behind the board

Before writing anything it checks that the crops stay apart in greyscale and for colour-blind
players (check_piece_contrast.py) and stops if they do not.
Run from the repository root with the system Python (python3-pil):
/usr/bin/python3 tools/assets/make_board_content.py
"""
import glob
import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

import check_piece_contrast
import piece_art
import piece_models

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout_rules  # noqa: E402

GRID_DIR = os.path.join("res", "tex", "gamegrid")
ATLAS_DIR = os.path.join("res", "atlases")
SCENE_DIR = os.path.join("res", "scenes")
ENTITY_SCENE_DIR = os.path.join(SCENE_DIR, "entities")
TEX_DIR = os.path.join("res", "tex")
HEADER = '<?xml version="1.0" encoding="utf-8"?>\n<!-- Made by tools/assets/make_board_content.py. -->\n'

QUARTER = 64  # a quarter cell, drawn at twice the size it shows at
LIGHT = (150, 204, 100, 255)
DARK = (122, 180, 78, 255)
CLEAR = (0, 0, 0, 0)
# Drawn around every quarter's outer sides: its cell's rim, so that lines fall between cells.
RIM = 3
# Atlas texels copied out from each picture's edges, so that filtering at a quarter's edge
# never reads a neighbour or empty space: no seam shows where a cell's quarters meet.
BLEED = 2

PICTURE = piece_art.SIZE  # stored size of a piece's picture
# Pictures are stored at twice the size they are drawn at, so that they stay sharp on large screens.
HALF = '<Scale x="0.5" y="0.5"/>'


def cell_quarter(colour):
    """A cell's top-left quarter: its fill, a darker rim along the top and left, lighter inside."""
    image = Image.new("RGBA", (QUARTER, QUARTER), colour)
    draw = ImageDraw.Draw(image)
    rim = tuple(int(c * 0.78) for c in colour[:3]) + (255,)
    inner = tuple(min(255, int(c * 1.06)) for c in colour[:3]) + (255,)
    draw.rectangle([0, 0, QUARTER - 1, RIM - 1], fill=rim)
    draw.rectangle([0, 0, RIM - 1, QUARTER - 1], fill=rim)
    draw.rectangle([RIM, RIM, QUARTER - 1, RIM + 1], fill=inner)
    draw.rectangle([RIM, RIM, RIM + 1, QUARTER - 1], fill=inner)
    return image


def grid_pieces():
    """Top-left variants. The pieces the board lays around its cells (its edges, inner and outer
    corners) are left clear: the cells' own rims end the board, and no line stands beside it
    where the window is wider than the board."""
    pieces = {"gridLight": cell_quarter(LIGHT), "gridDark": cell_quarter(DARK)}
    for name in ("topEdge", "topLeftInset", "topLeftCorner"):
        pieces[name] = Image.new("RGBA", (QUARTER, QUARTER), CLEAR)
    return pieces


def bled(picture):
    """The picture with its edge texels repeated BLEED times on every side."""
    out = Image.new("RGBA", (picture.width + 2 * BLEED, picture.height + 2 * BLEED), CLEAR)
    out.paste(picture.resize((out.width, out.height), Image.NEAREST), (0, 0))
    out.paste(picture, (BLEED, BLEED))
    return out


def write_grid():
    os.makedirs(GRID_DIR, exist_ok=True)
    pieces = grid_pieces()
    names = ["topLeftCorner", "topLeftInset", "gridLight", "gridDark", "topEdge"]
    step = QUARTER + 2 * BLEED
    atlas = Image.new("RGBA", (512, 128), CLEAR)
    lines = []
    for i, name in enumerate(names):
        x = i * step
        atlas.paste(bled(pieces[name]), (x, 0))
        lines.append('  <sprite n="%s" x="%d" y="%d" w="%d" h="%d"/>' % (name, x + BLEED, BLEED, QUARTER, QUARTER))
    atlas.save(os.path.join(GRID_DIR, "gamegrid.png"), optimize=True)
    with open(os.path.join(GRID_DIR, "gamegrid.xml"), "w") as out:
        out.write('<TextureAtlas imagePath="gamegrid.png" width="512" height="128">\n' + "\n".join(lines) +
                  "\n</TextureAtlas>\n")


def _find_clips(node):
    found = []
    if isinstance(node, dict):
        for key, value in node.items():
            if key == "movieClipId" and isinstance(value, str):
                found.append(value)
            else:
                found.extend(_find_clips(value))
    elif isinstance(node, list):
        for value in node:
            found.extend(_find_clips(value))
    return found


def crop_picture(clip):
    """The clip's drawing; a clip not drawn yet is a grey disc of its own shade."""
    drawn = piece_art.special(clip)
    if drawn is not None:
        return drawn
    kind = piece_art.kind_of(clip)
    if kind is not None:
        form = "grumpy" if clip.endswith("_grumpy") else "sprout" if clip.endswith("_sprout") else ""
        return piece_art.crop(kind, form)
    grey = 90 + (sum(map(ord, clip)) % 120)
    image = Image.new("RGBA", (PICTURE, PICTURE), CLEAR)
    ImageDraw.Draw(image).ellipse([8, 8, PICTURE - 9, PICTURE - 9], fill=(grey, grey, grey, 255))
    return image


def stage_picture(clip, stage, of, name=None):
    """The stage's own drawing, or the clip's picture with as many cracks as health already lost
    (none for the first stage)."""
    drawn = piece_art.stage(clip, name) if name is not None else None
    if drawn is not None:
        return drawn
    image = crop_picture(clip)
    draw = ImageDraw.Draw(image)
    cracks = [((28, 40), (60, 68), (48, 100)), ((96, 28), (72, 60), (92, 96)), ((40, 88), (68, 76), (100, 88))]
    for crack in cracks[:stage]:
        draw.line(list(crack), fill=(30, 20, 10, 255), width=6)
    if stage == of - 1 and of > 1:
        draw.ellipse([8, 8, PICTURE - 9, PICTURE - 9], outline=(30, 20, 10, 255), width=6)
    return image


def ring(colour):
    image = Image.new("RGBA", (PICTURE + 32, PICTURE + 32), CLEAR)
    ImageDraw.Draw(image).ellipse([2, 2, PICTURE + 29, PICTURE + 29], outline=colour, width=10)
    return image


def write_crops(clips, stages):
    pictures = [(clip, crop_picture(clip)) for clip in clips]
    for clip in clips:
        names = stages.get(clip, [])
        pictures += [(stage_name(clip, name), stage_picture(clip, i, len(names), name)) for i, name in enumerate(names)]
    pictures.append(("selection_ring", ring((255, 255, 255, 255))))
    pictures.append(("booster_ring", ring((255, 220, 60, 255))))
    cell = PICTURE + 34
    columns = 2048 // cell
    rows = (len(pictures) + columns - 1) // columns
    width = 2048
    height = 1
    while height < rows * cell:
        height *= 2
    atlas = Image.new("RGBA", (width, height), CLEAR)
    lines = []
    for i, (name, picture) in enumerate(pictures):
        x = 1 + (i % columns) * cell
        y = 1 + (i // columns) * cell
        assert x + picture.width <= width
        atlas.paste(picture, (x, y))
        UV_BOXES[name] = (x / width, y / height, (x + picture.width) / width, (y + picture.height) / height)
        lines.append('  <sprite n="%s" x="%d" y="%d" w="%d" h="%d"/>' % (name, x, y, picture.width, picture.height))
    atlas.save(os.path.join(ATLAS_DIR, "crops.png"), optimize=True)
    with open(os.path.join(ATLAS_DIR, "crops.xml"), "w") as out:
        out.write('<TextureAtlas imagePath="crops.png" width="%d" height="%d">\n' % (width, height) +
                  "\n".join(lines) + "\n</TextureAtlas>\n")


# By picture: where it lies in the crops atlas, in texture coordinates (s0, t0, s1, t1).
UV_BOXES = {}


def stage_name(clip, stage):
    return "%s__%s" % (clip, stage)


def staged_object(name, clip, names):
    """One sprite group per stage, and a model of every stage whose animations go from one to
    the next."""
    sprites = "".join('<Sprite filename="res/atlases/%s.png" group="%s"/>' % (stage_name(clip, n), n) for n in names)
    animations = piece_models.write_staged(clip, names, [UV_BOXES[stage_name(clip, n)] for n in names])
    model = piece_models.model_object(clip, "res/atlases/crops.png", animations, staged=True)
    return ('<SceneObject name="%s"><SceneObjects><SceneObject name="sprite"><Mesh><MultiSprite>'
            '<Pivot anchor="center"/>%s<Sprites>%s</Sprites></MultiSprite></Mesh></SceneObject>%s</SceneObjects>'
            '</SceneObject>' % (name, HALF, sprites, model))


def rigged_object(name, clip, flight=None):
    """The clip's picture as a sprite, and as a skinned model that its bone animations move;
    flight: the name under which it plays the turn of a collected piece's flight."""
    piece_models.write_model(clip, UV_BOXES[clip])
    names = piece_models.animations_of(clip) + ([flight] if flight else [])
    renamed = {flight: "fly"} if flight else None
    return sprite_object(name, clip, piece_models.model_object(clip, "res/atlases/crops.png", names,
                                                               renamed=renamed))


def sprite_object(name, picture, children=""):
    return ('<SceneObject name="%s"><SceneObjects><SceneObject name="sprite"><Mesh><Sprite filename="res/atlases/%s.png"><Pivot anchor="center"/>%s'
            '</Sprite></Mesh></SceneObject>%s</SceneObjects></SceneObject>' % (name, picture, HALF, children))


def write_scene(path, objects):
    with open(path, "w") as out:
        out.write(HEADER + "<Scene>\n  <SceneObjects>\n" + "".join("    %s\n" % o for o in objects) +
                  "  </SceneObjects>\n</Scene>\n")


def write_layout(path, objects):
    with open(path, "w") as out:
        out.write(HEADER + "<Layout>\n" + "".join(objects) + "</Layout>\n")


# Scene ids the game's scene registry gives the same files as some movie clips: each file holds
# an object of either name.
ALIASES = {
    "blocker_item_lock": ["lock"],
    "special_egg": ["egg"],
    "special_egg_cracked": ["eggCracked"],
    "special_chick": ["chick"],
    "special_alligator": ["alligator"],
    "special_alligator_cracked_egg": ["alligatorCrackedEgg"],
    "special_alligator_egg": ["alligatorEgg"],
    "special_alligator_nest": ["alligatorNest"],
    "special_fount_water": ["fountWater"],
    "special_rabbit": ["rabbit"],
}
# Objects of no picture in a movie clip's file: the steal mark's empty object.
EMPTY = {"special_rabbit": ["nullobject"]}
# Scene ids the registry gives files of their own: file name, then the clip whose picture it shows.
NAMED = {
    "grower": ("grower", "special_grower"),
    "carrot": ("carrot", "item_carrot"),
    "sun": ("sun", "item_sun"),
    "water": ("water", "item_water"),
    "onion": ("onion", "item_onion"),
    "strawberry": ("strawberry", "item_strawberry"),
    "apple": ("apple", "item_apple"),
    "appleGrumpy": ("appleGrumpy", "item_apple_grumpy"),
    "carrotGrumpy": ("carrotGrumpy", "item_carrot_grumpy"),
    "onionGrumpy": ("onionGrumpy", "item_onion_grumpy"),
    "strawberryGrumpy": ("strawberryGrumpy", "item_strawberry_grumpy"),
    "sunGrumpy": ("sunnyGrumpy", "item_sun_grumpy"),
    "waterGrumpy": ("waterGrumpy", "item_water_grumpy"),
    "antigrass": ("antigrass", "special_antigrass"),
    "grass": ("grass", "special_grass"),
}


def write_scenes(clips, stages, flights):
    os.makedirs(ENTITY_SCENE_DIR, exist_ok=True)
    for clip in clips:
        names = stages.get(clip, [])
        objects = [staged_object(name, clip, names) if names else rigged_object(name, clip, flights.get(clip))
                   for name in [clip] + ALIASES.get(clip, [])]
        objects += ['<SceneObject name="%s"/>' % name for name in EMPTY.get(clip, [])]
        write_scene(os.path.join(ENTITY_SCENE_DIR, clip + ".xml"), objects)
    for name, (file_name, clip) in NAMED.items():
        write_scene(os.path.join(ENTITY_SCENE_DIR, file_name + ".xml"), [sprite_object(name, clip)])
    write_scene(os.path.join(ENTITY_SCENE_DIR, "SelectionIconSymbol.xml"),
                [sprite_object("SelectionIconSymbol", "selection_ring")])
    tag = '<SceneObject name="BoosterSelectionTag"/>'
    write_scene(os.path.join(ENTITY_SCENE_DIR, "booster_selection_icon.xml"),
                [sprite_object("BoosterSelectionIcon", "booster_ring", tag),
                 sprite_object("BoosterSelectionIconTractor", "booster_ring", tag)])
    piece_models.write_animations()
    write_scene(os.path.join(SCENE_DIR, "board_view.xml"),
                ['<SceneObject name="BoardView"><SceneObjects><SceneObject name="BoardViewLayer"/></SceneObjects>'
                 '</SceneObject>'])
    write_layout(os.path.join(SCENE_DIR, "board_view_layout.xml"),
                 ['  <Object sceneObject="BoardView">\n    <Default><Translation><X percentage="50"/>'
                  '<Y percentage="50"/></Translation></Default>\n  </Object>\n'])
    write_scene(os.path.join(SCENE_DIR, "background_view.xml"), ['<SceneObject name="BackgroundView"/>'])
    # The grid's tiles are an eighth of the game's short side, wider than the column of a tablet
    # or a landscape window: the grid, 8 tiles and two paddings of a seventh of a tile (8 2/7 tiles)
    # by 8, is fitted as a grid of 135-unit tiles would be in the column.
    write_layout(os.path.join(SCENE_DIR, "background_view_layout.xml"),
                 [layout_rules.within("BackgroundView", 135 * 58 / 7, 135 * 8)])


def write_badges():
    # The board draws a badge at 0.45 of its picture's size, about a pixel a texel at the default
    # window: 80 texels make a badge of 36 pixels whose digits stand 13 pixels tall.
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 40)
    for quantity in range(10):
        image = Image.new("RGBA", (80, 80), CLEAR)
        draw = ImageDraw.Draw(image)
        draw.ellipse([2, 2, 77, 77], fill=(250, 190, 40, 255), outline=(255, 255, 255, 255), width=5)
        # Outlined, so that it reads over any crop.
        draw.text((40, 41), "+%d" % quantity, font=font, fill=(255, 255, 255, 255), anchor="mm", stroke_width=3,
                  stroke_fill=(150, 80, 0, 255))
        image.save(os.path.join(TEX_DIR, "icons_ingame_plus_%02d.png" % quantity), optimize=True)


def write_episode_pictures():
    folder = os.path.join(TEX_DIR, "background")
    os.makedirs(folder, exist_ok=True)
    skies = [(120, 190, 240), (250, 200, 120), (170, 150, 220), (110, 200, 170), (240, 150, 150)]
    for episode, sky in enumerate(skies, start=1):
        image = Image.new("RGBA", (160, 284))
        draw = ImageDraw.Draw(image)
        for y in range(284):
            shade = 1.0 - 0.4 * y / 283.0
            draw.line([0, y, 159, y], fill=tuple(int(c * shade) for c in sky) + (255,))
        image.save(os.path.join(folder, "ep%d.png" % episode), optimize=True)


def health_stages(entities):
    """By movie clip, the health stage names of destructibles that have more than one stage."""
    stages = {}
    for entity in entities:
        components = entity.get("components", {})
        names = components.get("destructible", {}).get("healthStageAnimationNames", [])
        if len(names) < 2:
            continue
        for clip in _find_clips(components.get("view", {})):
            stages[clip] = names
    return stages


def fly_animations(entities):
    """By movie clip, the animation its entity names for a collected copy's flight."""
    flights = {}
    for entity in entities:
        components = entity.get("components", {})
        name = components.get("itemTargetView", {}).get("flyAnimationName")
        if not name:
            continue
        for clip in _find_clips(components.get("view", {})):
            flights[clip] = name
    return flights


def main():
    # Pieces that players could mistake for one another are not written.
    if check_piece_contrast.main() != 0:
        raise SystemExit("make_board_content.py: crops too alike; see above")
    entities = [json.load(open(p)) for p in sorted(glob.glob(os.path.join("res", "entities", "*.json")))]
    clips = sorted(set(_find_clips(entities)))
    stages = health_stages(entities)
    write_grid()
    write_crops(clips, stages)
    write_scenes(clips, stages, fly_animations(entities))
    write_badges()
    write_episode_pictures()


if __name__ == "__main__":
    main()
