#!/usr/bin/python3
"""Writes the board pieces' skinned models and bone animations, in the engine's own formats
(little-endian: a model is its matrices, indices, vertices and bones; an animation is its frame
count, its rate and one record of parent-relative matrices per bone).

Every rigged picture gets its own model, a grid of quads over the drawn picture whose texture
coordinates point into the crops atlas, bound to two bones: "ROOT" at the picture's foot and
"BODY" above it, the upper vertices following the body more the higher they are. So the body
can lean and the whole squash on its foot. The animations are shared by every rig:

  idle        a slow breath and sway, looped          hint        two hops and a wiggle
  remove      swells, then shrinks away spinning      appear      springs up from nothing
  cracking    shakes harder and harder                appearing   as appear
  rabbit_steal_carrot, rabbit_steal_apple             the thief hops in from above
  knockOut    the thief spins and falls over          knockedOut  lies there, wobbling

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
    s0, t0, s1, t1 = uv_box
    positions, uvs, weights, bones = [], [], [], []
    for j in range(GRID):
        for i in range(GRID):
            fx, fy = i / (GRID - 1.0), j / (GRID - 1.0)
            positions += [-HALF + 2 * HALF * fx, -HALF + 2 * HALF * fy, 0.0]
            uvs += [s0 + (s1 - s0) * fx, t0 + (t1 - t0) * fy]
            body = 1.0 - fy  # the top follows the body, the foot the root
            weights += [body, 1.0 - body, 0.0]
            bones += [1, 0, 0]
    indices = []
    for j in range(GRID - 1):
        for i in range(GRID - 1):
            a = j * GRID + i
            indices += [a, a + GRID, a + 1, a + 1, a + GRID, a + GRID + 1]
    name = b"piece"
    out = u32(0) + u32(len(name)) + name + floats(IDENTITY) + floats(IDENTITY)
    out += u32(len(indices)) + struct.pack("<%dH" % len(indices), *indices)
    count = GRID * GRID
    out += u32(count) + floats(positions) + floats([0.0, 0.0, 1.0] * count) + floats(uvs) + floats(weights)
    out += b"".join(u32(b) for b in bones)
    out += u32(2)
    out += u32(4) + b"ROOT" + u32(-1) + floats(FOOT) + floats(ROOT_INVERSE)
    out += u32(4) + b"BODY" + u32(0) + floats(BODY_LOCAL) + floats(IDENTITY)
    return out


def animation(frames):
    """frames: (root, body) model-space transformations of the picture, one pair per frame."""
    roots, bodies = [], []
    for root_motion, body_motion in frames:
        root = multiply(root_motion, FOOT)  # the root's model-space matrix
        roots.append(root)
        # The body's model-space matrix is body_motion (its rest is the identity); stored
        # relative to the root.
        bodies.append(multiply(inverse_affine(root), body_motion))
    out = u32(len(frames)) + u32(RATE)
    for record in (roots, bodies):
        out += u32(len(record)) + b"".join(floats(m) for m in record)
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
    "remove": ("piece_remove.ani", 0.3, remove),
    "appear": ("piece_appear.ani", 0.35, appear),
    "appearing": ("piece_appear.ani", 0.35, appear),
    "cracking": ("piece_cracking.ani", 0.6, cracking),
    "rabbit_steal_carrot": ("creature_steal.ani", 0.7, steal),
    "rabbit_steal_apple": ("creature_steal.ani", 0.7, steal),
    "knockOut": ("creature_knock_out.ani", 0.5, knock_out),
    "knockedOut": ("creature_knocked_out.ani", 1.2, knocked_out),
}
# Which animations a clip carries, by what it is; every other rigged clip gets PIECE.
PIECE = ["idle", "hint", "remove", "appear"]
RIGS = {
    "special_egg": ["idle", "remove", "appear", "cracking"],
    "special_egg_cracked": ["idle", "remove", "appear", "cracking"],
    "special_alligator_egg": ["idle", "remove", "appear", "cracking"],
    "special_alligator_cracked_egg": ["idle", "remove", "appear", "cracking"],
    "chameleon": ["idle", "remove", "appearing"],
    "special_rabbit": ["idle", "remove", "appear", "rabbit_steal_carrot", "rabbit_steal_apple", "knockOut",
                       "knockedOut"],
}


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


def model_object(picture, atlas_texture, names):
    """The "model" child of a clip's object: hidden until its animation controller shows it."""
    animations = "".join('<Animation name="%s" filename="res/models/%s"/>' % (n, ANIMATIONS[n][0]) for n in names)
    return ('<SceneObject name="model" visibility="never"><Materials><Material><Blend enabled="true"/>'
            '<Depth enabled="false"/><Textures><Texture filename="%s"/></Textures></Material></Materials>'
            '<Mesh><Model filename="res/models/%s.mdl"><Animations>%s</Animations></Model></Mesh></SceneObject>'
            % (atlas_texture, picture, animations))
