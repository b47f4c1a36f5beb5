#!/usr/bin/python3
"""Writes the board pieces' skinned models and bone animations, in the engine's own formats
(little-endian: a model is its matrices, indices, vertices and bones; an animation is its frame
count, its rate and one record of parent-relative matrices per bone).

Every rigged picture gets its own model, a grid of quads over the drawn picture whose texture
coordinates point into the crops atlas, bound to two bones: "ROOT" at the picture's foot and
"BODY" above it, the upper vertices following the body more the higher they are. So the body
can lean and the whole squash on its foot. The animations are shared by every rig:

  idle        a slow breath and sway, looped          hint        two hops and a wiggle
  blink       a quick squash and stretch              match5      swells and turns once
  landing     squashes on its foot                    transform   turns about its upright axis
  burst       pops out, wobbling
  dance       hero mode's banner figures hop twice     flying      hero mode's bird beats its wings
  remove      swells, then shrinks away spinning      appear      springs up from nothing
  cracking    shakes harder and harder                appearing   as appear
  rabbit_steal_carrot, rabbit_steal_apple             the thief hops in from above
  knockOut    the thief spins and falls over          knockedOut  lies there, wobbling
  fly         turns about its middle, looped: a collected piece's copy on its way to its
              target's counter plays it under the names its entity gives ("fly_item_apple", ...)

A piece with health stages gets one such picture per stage in one model, each on its own two
bones ("ROOT<k>", "BODY<k>"), and its own animations, since every one of them shows one stage
at a time (the others shrunk to nothing at their foot): one per stage name, that stage's
picture taking over from the one before; the stages' idles the board loops; and "remove", on
the last stage, the one a piece is destroyed from. It has no "idle" or "blink": those would
show its first stage whatever its health.

Motion is described as a transformation of the picture per bone in model space; the frames
store it parent-relative, as the format wants. Used by make_board_content.py.
"""
import math
import os
import struct

MODEL_DIR = os.path.join("res", "models")
HALF = 32.0  # the drawn picture spans -HALF..HALF; y grows downwards
GRID = 5  # vertices along each side
RATE = 30  # frames per second

IDENTITY = [1.0, 0, 0, 0, 0, 1.0, 0, 0, 0, 0, 1.0, 0, 0, 0, 0, 1.0]


def multiply(a, b):
    """a · b for column-major 4x4 matrices."""
    out = [0.0] * 16
    for column in range(4):
        for row in range(4):
            out[column * 4 + row] = sum(a[k * 4 + row] * b[column * 4 + k] for k in range(4))
    return out


def chain(*matrices):
    out = IDENTITY
    for m in matrices:
        out = multiply(out, m)
    return out


def translate(x, y):
    m = list(IDENTITY)
    m[12], m[13] = float(x), float(y)
    return m


def scale(sx, sy):
    m = list(IDENTITY)
    m[0], m[5] = float(sx), float(sy)
    return m


def rotate(degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    m = list(IDENTITY)
    m[0], m[1], m[4], m[5] = c, s, -s, c
    return m


def about(x, y, m):
    """m applied about the point (x, y)."""
    return chain(translate(x, y), m, translate(-x, -y))


def inverse_affine(m):
    """Inverse of a matrix that moves, turns and scales in the x-y plane only."""
    a, b, c, d = m[0], m[1], m[4], m[5]
    det = a * d - b * c
    if abs(det) < 1e-9:
        # A picture shrunk to nothing: any finite inverse does, nothing is drawn.
        det = 1e-9
    ia, ib, ic, id_ = d / det, -b / det, -c / det, a / det
    tx, ty = m[12], m[13]
    out = list(IDENTITY)
    out[0], out[1], out[4], out[5] = ia, ib, ic, id_
    out[12] = -(ia * tx + ic * ty)
    out[13] = -(ib * tx + id_ * ty)
    return out


FOOT = translate(0, HALF)  # the root's rest transform
ROOT_INVERSE = translate(0, -HALF)
BODY_LOCAL = translate(0, -HALF)  # the body's rest transform relative to the root: the middle


def u32(value):
    return struct.pack("<I", value & 0xFFFFFFFF)


def floats(values):
    return struct.pack("<%df" % len(values), *values)


def model(uv_box):
    """A rigged picture whose texture coordinates span uv_box (s0, t0, s1, t1)."""
    return staged_model([uv_box], single=True)


def staged_model(uv_boxes, single=False):
    """One rigged picture per box, picture k on bones 2k (its root) and 2k + 1 (its body)."""
    positions, uvs, weights, bones, indices = [], [], [], [], []
    for k, (s0, t0, s1, t1) in enumerate(uv_boxes):
        first = len(positions) // 3
        for j in range(GRID):
            for i in range(GRID):
                fx, fy = i / (GRID - 1.0), j / (GRID - 1.0)
                positions += [-HALF + 2 * HALF * fx, -HALF + 2 * HALF * fy, 0.0]
                uvs += [s0 + (s1 - s0) * fx, t0 + (t1 - t0) * fy]
                body = 1.0 - fy  # the top follows the body, the foot the root
                weights += [body, 1.0 - body, 0.0]
                bones += [2 * k + 1, 2 * k, 0]
        for j in range(GRID - 1):
            for i in range(GRID - 1):
                a = first + j * GRID + i
                indices += [a, a + GRID, a + 1, a + 1, a + GRID, a + GRID + 1]
    name = b"piece"
    out = u32(0) + u32(len(name)) + name + floats(IDENTITY) + floats(IDENTITY)
    out += u32(len(indices)) + struct.pack("<%dH" % len(indices), *indices)
    count = len(positions) // 3
    out += u32(count) + floats(positions) + floats([0.0, 0.0, 1.0] * count) + floats(uvs) + floats(weights)
    out += b"".join(u32(b) for b in bones)
    out += u32(2 * len(uv_boxes))
    for k in range(len(uv_boxes)):
        root, body = (b"ROOT", b"BODY") if single else (b"ROOT%d" % k, b"BODY%d" % k)
        out += u32(len(root)) + root + u32(-1) + floats(FOOT) + floats(ROOT_INVERSE)
        out += u32(len(body)) + body + u32(2 * k) + floats(BODY_LOCAL) + floats(IDENTITY)
    return out


HIDDEN = None  # a stage not shown in a frame: shrunk to nothing at its foot


def bone_frames(root_motion, body_motion):
    """The root's model-space matrix and the body's, relative to the root."""
    if root_motion is HIDDEN:
        # Everything on both bones falls on the foot; the body keeps its rest offset, so that
        # no huge inverse of a shrunk root is stored.
        return multiply(about(0, HALF, scale(0, 0)), FOOT), BODY_LOCAL
    root = multiply(root_motion, FOOT)
    # The body's model-space matrix is body_motion (its rest is the identity); stored relative
    # to the root.
    return root, multiply(inverse_affine(root), body_motion)


def animation(frames, staged=False):
    """frames: per frame, the (root, body) model-space transformations of the picture; staged,
    a list of such pairs per frame, one per stage, HIDDEN for a stage not shown."""
    records = []
    for frame in frames:
        pairs = frame if staged else [frame]
        matrices = [bone_frames(HIDDEN, HIDDEN) if pair is HIDDEN else bone_frames(*pair) for pair in pairs]
        records.append([m for pair in matrices for m in pair])
    out = u32(len(frames)) + u32(RATE)
    for bone in range(len(records[0])):
        out += u32(len(records)) + b"".join(floats(record[bone]) for record in records)
    return out


def ease_out_back(t):
    c = 1.70158
    return 1 + (c + 1) * (t - 1) ** 3 + c * (t - 1) ** 2


def sampled(seconds, motion):
    """Frames of motion(t), t from 0 to 1 (a looped motion ends where it starts)."""
    count = max(2, int(round(seconds * RATE)) + 1)
    return [motion(i / (count - 1.0)) for i in range(count)]


def idle(t):
    # Starts and ends at rest: the model takes over from the sprite without a jump.
    breath = 0.035 * math.sin(4 * math.pi * t)
    root = about(0, HALF, scale(1 - breath, 1 + breath))
    return root, chain(root, about(0, HALF, rotate(2.5 * math.sin(2 * math.pi * t))))


def hint(t):
    hop = abs(math.sin(2 * math.pi * t))
    squash = 0.08 * math.sin(4 * math.pi * t) * (1 - t)
    root = chain(translate(0, -10 * hop), about(0, HALF, scale(1 + squash * (1 - hop), 1 - squash * (1 - hop))))
    return root, chain(root, about(0, HALF, rotate(8 * math.sin(4 * math.pi * t) * (1 - t))))


def remove(t):
    # Swells for a third of the time, then shrinks to nothing while turning.
    if t < 1 / 3.0:
        s = 1 + 0.25 * math.sin(t * 1.5 * math.pi)
        turn = 0.0
    else:
        u = (t - 1 / 3.0) * 1.5
        s = 1.25 * (1 - u * u)
        turn = 90 * u * u
    m = chain(rotate(turn), scale(s, s))
    return m, m


def appear(t):
    s = ease_out_back(t) if t > 0 else 0.0
    m = about(0, HALF, scale(s, s))
    return m, m


def blink(t):
    # Ducks onto its foot and springs back past its height: a moment's twitch between long rests.
    squash = 0.12 * math.sin(2 * math.pi * t) * (1 - t)
    root = about(0, HALF, scale(1 + squash, 1 - squash))
    return root, chain(root, about(0, HALF, rotate(4 * math.sin(2 * math.pi * t))))


def match5(t):
    # Swells and turns once about its middle, and is back at rest at the end.
    s = 1 + 0.3 * math.sin(math.pi * t)
    m = chain(rotate(360 * t * t * (3 - 2 * t)), scale(s, s))
    return m, m


def landing(t):
    # Lands on its foot: squashed wide, then straight again.
    squash = 0.16 * math.sin(math.pi * t) * (1 - t)
    root = about(0, HALF, scale(1 + squash, 1 - squash))
    return root, root


def transform(t):
    # Turns about its upright axis once, showing its back half-way.
    m = scale(math.cos(2 * math.pi * t), 1 + 0.1 * math.sin(math.pi * t))
    return m, m


def burst(t):
    # Pops out of where the old piece stood, wobbling.
    s = 1 + 0.35 * math.sin(math.pi * t) * (1 - t)
    m = chain(rotate(10 * math.sin(2 * math.pi * t) * (1 - t)), scale(s, s))
    return m, m


def dance(t):
    # Two hops with a sway each way, landing squashed; at rest at either end.
    hop = abs(math.sin(2 * math.pi * t))
    squash = 0.12 * math.sin(4 * math.pi * t) * (1 - hop)
    root = chain(translate(0, -14 * hop), about(0, HALF, scale(1 + squash, 1 - squash)))
    return root, chain(root, about(0, HALF, rotate(12 * math.sin(2 * math.pi * t))))


def flying(t):
    # Four beats of the wings: the body stretches and tilts with each.
    beat = math.sin(8 * math.pi * t)
    m = about(0, 0, chain(rotate(6 * beat), scale(1 + 0.06 * beat, 1 - 0.12 * beat)))
    return m, m


def fly(t):
    # One even turn about its middle, so that the loop does not hitch; the flight itself swells
    # and shrinks the copy, so the picture keeps its size here.
    m = rotate(360 * t)
    return m, m


def cracking(t):
    shake = 20 * t * math.sin(6 * 2 * math.pi * t) * (1 - t * t * t)
    root = about(0, HALF, scale(1 + 0.06 * t, 1 - 0.06 * t))
    return root, chain(root, about(0, HALF, rotate(shake)))


def steal(t):
    # Drops in from two cells above, lands squashed and straightens.
    fall = (1 - t / 0.6) if t < 0.6 else 0.0
    land = math.sin(math.pi * (t - 0.6) / 0.4) * 0.18 if t >= 0.6 else 0.0
    root = chain(translate(0, -160 * fall * fall), about(0, HALF, scale(1 + land, 1 - land)))
    return root, root


def knock_out(t):
    m = about(0, HALF, rotate(-90 * (1 - (1 - t) ** 2)))
    return m, chain(m, about(0, HALF, rotate(-10 * math.sin(math.pi * t))))


def knocked_out(t):
    m = about(0, HALF, rotate(-90 + 4 * math.sin(2 * math.pi * t)))
    return m, m


# (file, seconds, motion); "remove" lasts as long as the board's own pop.
ANIMATIONS = {
    "idle": ("piece_idle.ani", 1.6, idle),
    "hint": ("piece_hint.ani", 0.8, hint),
    # Short: with pieces blinking every 10 to 40 s, its length is the share of a waiting
    # level's frames in which some piece moves and the board is drawn again.
    "blink": ("piece_blink.ani", 0.25, blink),
    "match5": ("piece_match5.ani", 0.4, match5),
    "landing": ("piece_landing.ani", 0.3, landing),
    "transform": ("piece_transform.ani", 0.5, transform),
    "burst": ("piece_burst.ani", 0.4, burst),
    "dance": ("figure_dance.ani", 1.2, dance),
    "flying": ("figure_flying.ani", 1.0, flying),
    "remove": ("piece_remove.ani", 0.3, remove),
    "appear": ("piece_appear.ani", 0.35, appear),
    "appearing": ("piece_appear.ani", 0.35, appear),
    "cracking": ("piece_cracking.ani", 0.6, cracking),
    "rabbit_steal_carrot": ("creature_steal.ani", 0.7, steal),
    "rabbit_steal_apple": ("creature_steal.ani", 0.7, steal),
    "knockOut": ("creature_knock_out.ani", 0.5, knock_out),
    "knockedOut": ("creature_knocked_out.ani", 1.2, knocked_out),
    # A turn in the shortest flight's time.
    "fly": ("piece_fly.ani", 0.4, fly),
}
# Which animations a clip carries, by what it is; every other rigged clip gets PIECE.
# Whatever has an "idle" has a "blink" too, so that the board plays them at random pauses, each
# piece at its own times, rather than every piece breathing at once for ever.
# What the board's steps play on any piece that falls, matches, turns into another or hatches
# out of a match.
MOVES = ["landing", "match5", "transform", "burst", "cracking"]
PIECE = ["idle", "blink", "hint", "remove", "appear"] + MOVES
RIGS = {
    "special_egg": ["idle", "blink", "remove", "appear"] + MOVES,
    "special_egg_cracked": ["idle", "blink", "remove", "appear"] + MOVES,
    "special_alligator_egg": ["idle", "blink", "remove", "appear"] + MOVES,
    "special_alligator_cracked_egg": ["idle", "blink", "remove", "appear"] + MOVES,
    "chameleon": ["idle", "blink", "remove", "appearing"] + MOVES,
    "special_rabbit": ["idle", "blink", "remove", "appear", "rabbit_steal_carrot", "rabbit_steal_apple", "knockOut",
                       "knockedOut"] + MOVES,
}


# The idle the board loops once a staged piece has reached a stage, by the stage's name.
STAGE_IDLES = {
    "stage1_stage1idle": "stage1",
    "grower_AB": "grower_loopB",
    "grower_BC": "grower_loopC",
    "stage2_stage2idle": "stage2_loop",
    "stage3_stage3idle": "stage3_loop",
}
STAGE_CHANGE_SECONDS = 0.5
STAGE_IDLE_SECONDS = 1.6
STAGED_REMOVE_SECONDS = ANIMATIONS["remove"][1]


def stage_change(t):
    """The leaving stage shakes and sinks into its foot, the next one springs up out of it."""
    if t < 0.5:
        u = t / 0.5
        s = 1 - u * u
        leaving = about(0, HALF, chain(rotate(12 * math.sin(3 * 2 * math.pi * u) * (1 - u)), scale(s, s)))
        return (leaving, leaving), HIDDEN
    u = (t - 0.5) / 0.5
    s = ease_out_back(u)
    coming = about(0, HALF, scale(s, s))
    return HIDDEN, (coming, coming)


def staged_frames(count, shown, seconds, motion):
    """Frames of motion on stage shown, every other stage hidden."""
    return [[pair if k == shown else HIDDEN for k in range(count)] for pair in sampled(seconds, motion)]


def staged_animations(names):
    """By animation name, the frames of a staged piece's animations."""
    count = len(names)
    out = {}
    for k, name in enumerate(names):
        if k == 0:
            # The first stage is never reached from another; it shrugs a hit off.
            out[name] = staged_frames(count, 0, STAGE_CHANGE_SECONDS, blink)
        else:
            out[name] = [[HIDDEN] * (k - 1) + [leaving, coming] + [HIDDEN] * (count - k - 1)
                         for leaving, coming in sampled(STAGE_CHANGE_SECONDS, stage_change)]
        if name in STAGE_IDLES:
            out[STAGE_IDLES[name]] = staged_frames(count, k, STAGE_IDLE_SECONDS, idle)
    out["remove"] = staged_frames(count, count - 1, STAGED_REMOVE_SECONDS, remove)
    return out


def staged_file(clip, name):
    return "%s__%s.ani" % (clip, name)


def write_staged(clip, names, uv_boxes):
    """A staged piece's model and its own animations; gives the names of its animations."""
    os.makedirs(MODEL_DIR, exist_ok=True)
    with open(os.path.join(MODEL_DIR, clip + ".mdl"), "wb") as out:
        out.write(staged_model(uv_boxes))
    animations = staged_animations(names)
    for name, frames in sorted(animations.items()):
        with open(os.path.join(MODEL_DIR, staged_file(clip, name)), "wb") as out:
            out.write(animation(frames, staged=True))
    return sorted(animations)


def animations_of(clip):
    return RIGS.get(clip, PIECE)


def write_animations():
    os.makedirs(MODEL_DIR, exist_ok=True)
    written = set()
    for name, (file_name, seconds, motion) in sorted(ANIMATIONS.items()):
        if file_name in written:
            continue
        written.add(file_name)
        with open(os.path.join(MODEL_DIR, file_name), "wb") as out:
            out.write(animation(sampled(seconds, motion)))


def write_model(picture, uv_box):
    os.makedirs(MODEL_DIR, exist_ok=True)
    with open(os.path.join(MODEL_DIR, picture + ".mdl"), "wb") as out:
        out.write(model(uv_box))


def model_object(picture, atlas_texture, names, staged=False, size=None, renamed=None):
    """The "model" child of a clip's object: hidden until its animation controller shows it;
    drawn at size (width, height) in the scene's units, 2 HALF square when none is given.
    renamed: by name, the animation of ANIMATIONS that a name outside it plays."""
    renamed = renamed or {}
    files = [staged_file(picture, n) if staged else ANIMATIONS[renamed.get(n, n)][0] for n in names]
    animations = "".join('<Animation name="%s" filename="res/models/%s"/>' % (n, f) for n, f in zip(names, files))
    placed = ('<Transformation><Scale x="%g" y="%g"/></Transformation>' % (size[0] / (2 * HALF), size[1] / (2 * HALF))
              if size else "")
    return ('<SceneObject name="model" visibility="never"><Materials><Material><Blend enabled="true"/>'
            '<Depth enabled="false"/><Textures><Texture filename="%s"/></Textures></Material></Materials>'
            '<Mesh><Model filename="res/models/%s.mdl"><Animations>%s</Animations></Model></Mesh>%s</SceneObject>'
            % (atlas_texture, picture, animations, placed))


def figure(picture, texture, size, names, sprite_mesh):
    """The children of an object that is a whole picture (a figure of a banner or an effect):
    the sprite as "sprite", and the picture as a model with the named animations. The object
    itself keeps its placement; its animation controller shows the model while one plays."""
    write_model(picture, (0.0, 0.0, 1.0, 1.0))
    return ('<SceneObject name="sprite">%s</SceneObject>' % sprite_mesh +
            model_object(picture, texture, names, size=size))
