#!/usr/bin/python3
"""Writes the seed files of the model and bone-animation fuzz targets.

Run from the repository root: python3 tools/assets/make_model_fuzz_seeds.py
The seeds are small valid files (rigid and skinned models, animations) plus a few cut or
patched variants, so that fuzzing starts from every section of both formats.
"""
import os
import struct

MODEL_OUT = os.path.join("libs", "core", "fuzz", "corpus", "model")
ANIMATION_OUT = os.path.join("libs", "core", "fuzz", "corpus", "bone_animation")

IDENTITY = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]


def translation(x, y, z):
    m = list(IDENTITY)
    m[12:15] = [x, y, z]
    return m


def u32(value):
    return struct.pack("<I", value & 0xFFFFFFFF)


def floats(values):
    return struct.pack("<%df" % len(values), *values)


def model(indices, vertices, bones, matrix=IDENTITY, name=b"seed"):
    """vertices: (position, normal, uv, weights, bone indices); bones: (name, parent, bind, inverse)."""
    out = u32(0) + u32(len(name)) + name + floats(IDENTITY) + floats(matrix)
    out += u32(len(indices)) + struct.pack("<%dH" % len(indices), *indices)
    out += u32(len(vertices))
    for part, pack in ((0, floats), (1, floats), (2, floats), (3, floats)):
        for vertex in vertices:
            out += pack(vertex[part])
    for vertex in vertices:
        out += b"".join(u32(b) for b in vertex[4])
    out += u32(len(bones))
    for bone_name, parent, bind, inverse in bones:
        out += u32(len(bone_name)) + bone_name + u32(parent) + floats(bind) + floats(inverse)
    return out


def animation(frames, fps, records):
    out = u32(frames) + u32(fps)
    for matrices in records:
        out += u32(len(matrices)) + b"".join(floats(m) for m in matrices)
    return out


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    os.makedirs(MODEL_OUT, exist_ok=True)
    os.makedirs(ANIMATION_OUT, exist_ok=True)

    quad = [
        ([0, 0, 0], [0, 0, 1], [0, 0], [1, 0, 0], [0, 0, 0]),
        ([1, 0, 0], [0, 0, 1], [1, 0], [1, 0, 0], [0, 0, 0]),
        ([1, 1, 0], [0, 0, 1], [1, 1], [0.5, 0.5, 0], [0, 1, 0]),
        ([0, 1, 0], [0, 0, 1], [0, 1], [1, 0, 0], [1, 0, 0]),
    ]
    rigid = model([0, 1, 2, 0, 2, 3], quad, [], matrix=translation(2, 0, 0))
    bones = [
        (b"ROOT", -1, translation(0, 1, 0), translation(0, -1, 0)),
        (b"forearm", 0, translation(1, 0, 0), translation(-1, -1, 0)),
    ]
    skinned = model([0, 1, 2, 0, 2, 3], quad, bones)
    one_influence = [v[:3] + ([1, 0, 0], v[4]) for v in quad]
    rigid_skin = model([0, 1, 2, 0, 2, 3], one_influence, bones)

    write(MODEL_OUT, "rigid.bin", rigid)
    write(MODEL_OUT, "skinned.bin", skinned)
    write(MODEL_OUT, "one_influence.bin", rigid_skin)
    write(MODEL_OUT, "cut_positions.bin", skinned[:180])
    write(MODEL_OUT, "cut_bones.bin", skinned[:-20])
    write(MODEL_OUT, "empty.bin", b"")

    frames = [[translation(f, b, 0) for f in range(3)] for b in range(2)]
    write(ANIMATION_OUT, "two_bones.bin", animation(3, 30, frames))
    write(ANIMATION_OUT, "one_frame.bin", animation(1, 10, [[IDENTITY]]))
    write(ANIMATION_OUT, "no_frames.bin", animation(0, 10, [[], []]))
    write(ANIMATION_OUT, "cut_record.bin", animation(3, 30, frames)[:-30])
    write(ANIMATION_OUT, "header_only.bin", u32(4) + u32(24))
    write(ANIMATION_OUT, "longest_clock.bin", u32(0x7FFFFFFF) + u32(30))


if __name__ == "__main__":
    main()
