#!/usr/bin/python3
"""Writes the boss's skinned model and bone animations for the boss levels' info panel, in the
engine's model and animation formats (see piece_models.py):

  res/tex/hud/boss_model.png  the boss's layers (boss_art.py) side by side
  res/models/boss.mdl         one quad per layer over the character's frame, each bound to its
                              own bone: ROOT at the foot, TAIL, BODY, HEAD, FACE_A to FACE_D
                              (one face per health stage), PAW_LEFT, PAW_RIGHT
  res/models/boss_*.ani       the panel's clips: "bossA" (smug, looped), "bossAB" (struck, the
                              face turns cross), "bossB" (cross, shaking fists, looped), "bossBC",
                              "bossC" (worried, trembling, looped), "bossCD", "bossD" (dazed,
                              looped)

A face is shown by its bone at rest and hidden by scaling its bone to nothing, so that each clip
shows its stage's face alone. Looped clips start and end at rest; a blow starts at rest with the
old face and ends at rest with the new one, so that the panel's sequences join without a jump.
Used by make_level_screen_content.py, which places the model in "SkulverBase".
"""
import math
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import boss_art  # noqa: E402
from piece_models import IDENTITY, about, chain, floats, inverse_affine, multiply, rotate, scale, translate, u32  # noqa: E402

MODEL_DIR = os.path.join("res", "models")
TEXTURE = "res/tex/hud/boss_model.png"
RATE = 30
FRAME = boss_art.FRAME
HALF = FRAME / 2.0
COLUMNS = 3


def here(point):
    """A frame point in model space: the frame's middle at the origin."""
    return point[0] - HALF, point[1] - HALF


FOOT = here(boss_art.FOOT)
NECK = here(boss_art.NECK)
TAIL = here(boss_art.TAIL_BASE)
PAWS = [here(p) for p in boss_art.PAWS]
FACE = here(boss_art.FACE)

# (bone, parent, rest point, layer it carries); parents come first.
BONES = [
    ("ROOT", -1, FOOT, None),
    ("TAIL", 0, TAIL, "tail"),
    ("BODY", 0, FOOT, "body"),
    ("HEAD", 2, NECK, "head"),
    ("FACE_A", 3, FACE, "face_a"),
    ("FACE_B", 3, FACE, "face_b"),
    ("FACE_C", 3, FACE, "face_c"),
    ("FACE_D", 3, FACE, "face_d"),
    ("PAW_LEFT", 2, PAWS[0], "paw_left"),
    ("PAW_RIGHT", 2, PAWS[1], "paw_right"),
]
INDEX = {name: i for i, (name, _, _, _) in enumerate(BONES)}
FACES = ["FACE_A", "FACE_B", "FACE_C", "FACE_D"]


def atlas():
    """The layers in a grid of frames, in drawing order; with each layer's texture box."""
    names = [name for name, _ in boss_art.LAYERS]
    rows = (len(names) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * FRAME, rows * FRAME
    picture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    boxes = {}
    for i, name in enumerate(names):
        x, y = (i % COLUMNS) * FRAME, (i // COLUMNS) * FRAME
        picture.paste(boss_art.layer(name), (x, y))
        boxes[name] = (x / width, y / height, (x + FRAME) / width, (y + FRAME) / height)
    return picture, boxes


def model(boxes):
    positions, uvs, weights, bones, indices = [], [], [], [], []
    bone_of = {layer: INDEX[name] for name, _, _, layer in BONES if layer is not None}
    for name, _ in boss_art.LAYERS:
        s0, t0, s1, t1 = boxes[name]
        first = len(positions) // 3
        for fx, fy in ((0, 0), (1, 0), (0, 1), (1, 1)):
            positions += [-HALF + FRAME * fx, -HALF + FRAME * fy, 0.0]
            uvs += [s0 + (s1 - s0) * fx, t0 + (t1 - t0) * fy]
            weights += [1.0, 0.0, 0.0]
            bones += [bone_of[name], 0, 0]
        indices += [first, first + 2, first + 1, first + 1, first + 2, first + 3]
    name = b"boss"
    out = u32(0) + u32(len(name)) + name + floats(IDENTITY) + floats(IDENTITY)
    out += u32(len(indices)) + b"".join(i.to_bytes(2, "little") for i in indices)
    count = len(positions) // 3
    out += u32(count) + floats(positions) + floats([0.0, 0.0, 1.0] * count) + floats(uvs) + floats(weights)
    out += b"".join(u32(b) for b in bones)
    out += u32(len(BONES))
    for bone, parent, point, _ in BONES:
        rest = translate(*point)
        local = rest if parent < 0 else multiply(inverse_affine(translate(*BONES[parent][2])), rest)
        out += u32(len(bone)) + bone.encode() + u32(parent) + floats(local) + floats(translate(-point[0], -point[1]))
    return out


def pose(root=IDENTITY, body=IDENTITY, head=IDENTITY, tail=IDENTITY, paws=(IDENTITY, IDENTITY), face="FACE_A"):
    """Model-space motions of every bone from each part's own motion about its point; a part
    follows its parent's motion."""
    body_m = chain(root, about(*FOOT, body))
    head_m = chain(body_m, about(*NECK, head))
    motions = {"ROOT": root, "TAIL": chain(root, about(*TAIL, tail)), "BODY": body_m, "HEAD": head_m,
               "PAW_LEFT": chain(body_m, about(*PAWS[0], paws[0])), "PAW_RIGHT": chain(body_m, about(*PAWS[1], paws[1]))}
    for name in FACES:
        motions[name] = head_m if name == face else chain(head_m, about(*FACE, scale(0.0, 0.0)))
    return motions


def animation(frames):
    """frames: pose() per frame; stored as each bone's matrix relative to its parent."""
    records = [[] for _ in BONES]
    for motions in frames:
        world = []
        for i, (bone, parent, point, _) in enumerate(BONES):
            world.append(multiply(motions[bone], translate(*point)))
            local = world[i] if parent < 0 else multiply(inverse_affine(world[parent]), world[i])
            records[i].append(local)
    out = u32(len(frames)) + u32(RATE)
    for record in records:
        out += u32(len(record)) + b"".join(floats(m) for m in record)
    return out


def sampled(seconds, motion):
    count = max(2, int(round(seconds * RATE)) + 1)
    return [motion(i / (count - 1.0)) for i in range(count)]


def wave(t, times):
    """A sine that is 0 at both ends of the clip."""
    return math.sin(2 * math.pi * times * t)


def smug(t):
    # Breathes, sways the tail and rubs its paws together.
    breath = 0.03 * wave(t, 2)
    rub = 3 * wave(t, 4)
    return pose(body=scale(1 - breath, 1 + breath), head=rotate(4 * wave(t, 1)), tail=rotate(10 * wave(t, 1)),
                paws=(translate(rub, 0), translate(-rub, 0)), face="FACE_A")


def cross(t):
    # Shakes both fists above the belly, tail lashing.
    lift = -5 * (1 - math.cos(2 * math.pi * 2 * t)) / 2
    shake = 2.5 * wave(t, 8)
    return pose(body=scale(1 + 0.02 * wave(t, 2), 1 - 0.02 * wave(t, 2)), head=rotate(5 * wave(t, 2)),
                tail=rotate(18 * wave(t, 2)), paws=(translate(shake, lift), translate(-shake, lift)), face="FACE_B")


def worried(t):
    # Trembles and glances from side to side, tail tucked in and out.
    tremble = 1.5 * wave(t, 10)
    return pose(root=translate(tremble, 0), head=rotate(7 * wave(t, 1)),
                tail=rotate(-14 * (1 - math.cos(2 * math.pi * t)) / 2), face="FACE_C")


def dazed(t):
    # Sways on its feet, the head going round.
    circle = (3 * math.sin(2 * math.pi * t), 3 * (1 - math.cos(2 * math.pi * t)))
    return pose(body=rotate(6 * wave(t, 1)), head=chain(translate(*circle), rotate(-8 * wave(t, 1))),
                tail=rotate(-8 * wave(t, 1)), face="FACE_D")


def blow(strength, old, new):
    """Struck from the left: knocked back about the foot, squashed, the head snapping back; the
    face changes as the blow lands."""
    def motion(t):
        knock = math.sin(math.pi * t) * (1 - t) * 1.5
        squash = 0.14 * strength * math.sin(math.pi * min(1.0, t * 4)) if t < 0.25 else 0.0
        snap = -16 * strength * math.sin(3 * math.pi * t) * (1 - t)
        shake = 3 * strength * math.sin(10 * math.pi * t) * (1 - t)
        root = chain(translate(10 * strength * knock + shake, 0), about(*FOOT, rotate(14 * strength * knock)))
        return pose(root=root, body=scale(1 + squash, 1 - squash), head=rotate(snap), tail=rotate(-30 * knock),
                    paws=(translate(-4 * knock, -6 * knock), translate(4 * knock, -6 * knock)),
                    face=old if t < 0.15 else new)
    return motion


# name: (file, seconds, motion, looped)
CLIPS = {
    "bossA": ("boss_a.ani", 2.0, smug, True),
    "bossAB": ("boss_ab.ani", 0.6, blow(1.0, "FACE_A", "FACE_B"), False),
    "bossB": ("boss_b.ani", 1.6, cross, True),
    "bossBC": ("boss_bc.ani", 0.7, blow(1.3, "FACE_B", "FACE_C"), False),
    "bossC": ("boss_c.ani", 1.6, worried, True),
    "bossCD": ("boss_cd.ani", 0.8, blow(1.6, "FACE_C", "FACE_D"), False),
    "bossD": ("boss_d.ani", 2.4, dazed, True),
}


def write():
    os.makedirs(MODEL_DIR, exist_ok=True)
    picture, boxes = atlas()
    picture.save(TEXTURE, optimize=True)
    with open(os.path.join(MODEL_DIR, "boss.mdl"), "wb") as out:
        out.write(model(boxes))
    for name, (file_name, seconds, motion, looped) in sorted(CLIPS.items()):
        frames = sampled(seconds, motion)
        if looped:
            assert frames[0] == frames[-1] or all(
                abs(a - b) < 1e-9 for bone in frames[0] for a, b in zip(frames[0][bone], frames[-1][bone])), name
        with open(os.path.join(MODEL_DIR, file_name), "wb") as out:
            out.write(animation(frames))


def model_object(name, x, y):
    """The boss as the panel's object: the model with its clips, drawn over the gauge."""
    clips = "".join('<Animation name="%s" filename="res/models/%s"/>' % (n, CLIPS[n][0]) for n in sorted(CLIPS))
    return ('<SceneObject name="%s"><Materials><Material><Blend enabled="true"/><Depth enabled="false"/><Textures>'
            '<Texture filename="%s"/></Textures></Material></Materials><Mesh><Model filename="res/models/boss.mdl">'
            '<Animations>%s</Animations></Model></Mesh><Transformation><Translation x="%d" y="%d"/></Transformation>'
            '</SceneObject>' % (name, TEXTURE, clips, x, y))
