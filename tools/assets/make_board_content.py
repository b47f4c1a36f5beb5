#!/usr/bin/python3
"""Writes what the level's board draws:

  res/tex/gamegrid/gamegrid.png, .xml   the five grid pieces in one texture (an atlas listed as
                                        "tex/gamegrid/gamegrid.xml", so that its pictures are
                                        "tex/gamegrid/<piece>.png"), each the top-left quarter
                                        of a cell; the board turns them for the other quarters
  res/atlases/crops.png, .xml           one picture per "movieClipId" of res/entities/ and the
                                        selection rings ("res/atlases/<name>.png")
  res/scenes/entities/<movieClipId>.xml one scene per movie clip: the picture as a child
                                        "sprite" of an object of the clip's name; a destructible
                                        of several health stages gets one sprite group per stage
                                        (named after the stage, its picture more cracked as the
                                        health goes), which the damage steps switch between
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

The animation files hold transformation tracks only; the pieces' "idle" and "remove" are bone
animations, which these sprite scenes cannot carry, so removals use the board's pop.
Run from the repository root with the system Python (python3-pil):
/usr/bin/python3 tools/assets/make_board_content.py
"""
import glob
import json
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout_rules  # noqa: E402

GRID_DIR = os.path.join("res", "tex", "gamegrid")
ATLAS_DIR = os.path.join("res", "atlases")
SCENE_DIR = os.path.join("res", "scenes")
ENTITY_SCENE_DIR = os.path.join(SCENE_DIR, "entities")
TEX_DIR = os.path.join("res", "tex")
HEADER = '<?xml version="1.0" encoding="utf-8"?>\n<!-- Made by tools/assets/make_board_content.py. -->\n'

QUARTER = 32
LIGHT = (148, 201, 96, 255)
DARK = (118, 176, 74, 255)
FRAME = (96, 64, 36, 255)
FRAME_WIDTH = 6
CLEAR = (0, 0, 0, 0)

# By the crop in the movie clip's name; other clips are greys of their own.
CROP_COLOURS = {
    "apple": (220, 40, 40),
    "carrot": (245, 140, 20),
    "onion": (180, 90, 200),
    "strawberry": (240, 80, 150),
    "sun": (250, 220, 40),
    "water": (50, 120, 230),
}
PICTURE = 64


def grid_pieces():
    """Top-left variants: the frame lies along the quarter's top and left sides."""
    pieces = {}
    for name, colour in (("gridLight", LIGHT), ("gridDark", DARK)):
        pieces[name] = Image.new("RGBA", (QUARTER, QUARTER), colour)
    edge = Image.new("RGBA", (QUARTER, QUARTER), CLEAR)
    ImageDraw.Draw(edge).rectangle([0, QUARTER - FRAME_WIDTH, QUARTER - 1, QUARTER - 1], fill=FRAME)
    pieces["topEdge"] = edge
    inset = Image.new("RGBA", (QUARTER, QUARTER), CLEAR)
    draw = ImageDraw.Draw(inset)
    draw.rectangle([0, QUARTER - FRAME_WIDTH, QUARTER - 1, QUARTER - 1], fill=FRAME)
    draw.rectangle([QUARTER - FRAME_WIDTH, 0, QUARTER - 1, QUARTER - 1], fill=FRAME)
    pieces["topLeftInset"] = inset
    corner = Image.new("RGBA", (QUARTER, QUARTER), CLEAR)
    ImageDraw.Draw(corner).rectangle([QUARTER - FRAME_WIDTH, QUARTER - FRAME_WIDTH, QUARTER - 1, QUARTER - 1],
                                     fill=FRAME)
    pieces["topLeftCorner"] = corner
    return pieces


def write_grid():
    os.makedirs(GRID_DIR, exist_ok=True)
    pieces = grid_pieces()
    names = ["topLeftCorner", "topLeftInset", "gridLight", "gridDark", "topEdge"]
    # One texel of space around each piece keeps neighbours from bleeding in.
    step = QUARTER + 2
    atlas = Image.new("RGBA", (256, 64), CLEAR)
    lines = []
    for i, name in enumerate(names):
        x = 1 + i * step
        atlas.paste(pieces[name], (x, 1))
        lines.append('  <sprite n="%s" x="%d" y="1" w="%d" h="%d"/>' % (name, x, QUARTER, QUARTER))
    atlas.save(os.path.join(GRID_DIR, "gamegrid.png"), optimize=True)
    with open(os.path.join(GRID_DIR, "gamegrid.xml"), "w") as out:
        out.write('<TextureAtlas imagePath="gamegrid.png" width="256" height="64">\n' + "\n".join(lines) +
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
    colour = None
    for crop, rgb in CROP_COLOURS.items():
        if crop in clip:
            colour = rgb
    if colour is None:
        grey = 90 + (sum(map(ord, clip)) % 120)
        colour = (grey, grey, grey)
    image = Image.new("RGBA", (PICTURE, PICTURE), CLEAR)
    draw = ImageDraw.Draw(image)
    draw.ellipse([4, 4, PICTURE - 5, PICTURE - 5], fill=colour + (255,))
    if clip.endswith("_grumpy"):
        draw.line([20, 24, 30, 28], fill=(0, 0, 0, 255), width=3)
        draw.line([44, 24, 34, 28], fill=(0, 0, 0, 255), width=3)
    elif clip.endswith("_sprout"):
        draw.rectangle([29, 0, 35, 14], fill=(40, 150, 40, 255))
    return image


def stage_picture(clip, stage, of):
    """The clip's picture with as many cracks as health already lost (none for the first stage)."""
    image = crop_picture(clip)
    draw = ImageDraw.Draw(image)
    cracks = [((14, 20), (30, 34), (24, 50)), ((48, 14), (36, 30), (46, 48)), ((20, 44), (34, 38), (50, 44))]
    for crack in cracks[:stage]:
        draw.line(list(crack), fill=(30, 20, 10, 255), width=3)
    if stage == of - 1 and of > 1:
        draw.ellipse([4, 4, PICTURE - 5, PICTURE - 5], outline=(30, 20, 10, 255), width=3)
    return image


def ring(colour):
    image = Image.new("RGBA", (PICTURE + 16, PICTURE + 16), CLEAR)
    ImageDraw.Draw(image).ellipse([1, 1, PICTURE + 14, PICTURE + 14], outline=colour, width=5)
    return image


def write_crops(clips, stages):
    pictures = [(clip, crop_picture(clip)) for clip in clips]
    for clip in clips:
        names = stages.get(clip, [])
        pictures += [(stage_name(clip, name), stage_picture(clip, i, len(names))) for i, name in enumerate(names)]
    pictures.append(("selection_ring", ring((255, 255, 255, 255))))
    pictures.append(("booster_ring", ring((255, 220, 60, 255))))
    columns = 8
    cell = PICTURE + 18
    rows = (len(pictures) + columns - 1) // columns
    width = 1024
    height = 1
    while height < rows * cell:
        height *= 2
    atlas = Image.new("RGBA", (width, height), CLEAR)
    lines = []
    for i, (name, picture) in enumerate(pictures):
        x = 1 + (i % columns) * cell
        y = 1 + (i // columns) * cell
        atlas.paste(picture, (x, y))
        lines.append('  <sprite n="%s" x="%d" y="%d" w="%d" h="%d"/>' % (name, x, y, picture.width, picture.height))
    atlas.save(os.path.join(ATLAS_DIR, "crops.png"), optimize=True)
    with open(os.path.join(ATLAS_DIR, "crops.xml"), "w") as out:
        out.write('<TextureAtlas imagePath="crops.png" width="%d" height="%d">\n' % (width, height) +
                  "\n".join(lines) + "\n</TextureAtlas>\n")


def stage_name(clip, stage):
    return "%s__%s" % (clip, stage)


def staged_object(name, clip, names):
    sprites = "".join('<Sprite filename="res/atlases/%s.png" group="%s"/>' % (stage_name(clip, n), n) for n in names)
    return ('<SceneObject name="%s"><SceneObjects><SceneObject name="sprite"><Mesh><MultiSprite>'
            '<Pivot anchor="center"/><Sprites>%s</Sprites></MultiSprite></Mesh></SceneObject></SceneObjects>'
            '</SceneObject>' % (name, sprites))


def sprite_object(name, picture, children=""):
    return ('<SceneObject name="%s"><SceneObjects><SceneObject name="sprite"><Mesh><Sprite filename="res/atlases/%s.png"><Pivot anchor="center"/>'
            '</Sprite></Mesh></SceneObject>%s</SceneObjects></SceneObject>' % (name, picture, children))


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


def write_scenes(clips, stages):
    os.makedirs(ENTITY_SCENE_DIR, exist_ok=True)
    for clip in clips:
        names = stages.get(clip, [])
        objects = [staged_object(name, clip, names) if names else sprite_object(name, clip)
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
    for quantity in range(10):
        image = Image.new("RGBA", (48, 48), CLEAR)
        draw = ImageDraw.Draw(image)
        draw.ellipse([1, 1, 46, 46], fill=(250, 190, 40, 255), outline=(255, 255, 255, 255), width=3)
        draw.text((14, 17), "+%d" % quantity, fill=(255, 255, 255, 255))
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


def main():
    entities = [json.load(open(p)) for p in sorted(glob.glob(os.path.join("res", "entities", "*.json")))]
    clips = sorted(set(_find_clips(entities)))
    stages = health_stages(entities)
    write_grid()
    write_crops(clips, stages)
    write_scenes(clips, stages)
    write_badges()
    write_episode_pictures()


if __name__ == "__main__":
    main()
