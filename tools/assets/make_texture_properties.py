#!/usr/bin/python3
"""Writes the bundle's texture properties, res/textures.xml: one "Texture" per picture in res/
whose every pixel has alpha 255, marked opaque="true", so that the renderer may draw it without
blending. Pictures that take their alpha from a second file (NAME_rgb.png beside NAME_a.png)
are left out. Run after any script that changes pictures.

The same bytes come out on every run. Run from the repository root with the system Python
(python3-pil): /usr/bin/python3 tools/assets/make_texture_properties.py
"""
import os

from PIL import Image

RES = "res"
OUT = os.path.join(RES, "textures.xml")


def is_opaque(path):
    with Image.open(path) as image:
        if image.mode in ("RGB", "L") and "transparency" not in image.info:
            return True
        alpha = image.convert("RGBA").getchannel("A")
        return alpha.getextrema() == (255, 255)


def opaque_pictures():
    found = []
    for folder, folders, files in os.walk(RES):
        folders.sort()
        for name in sorted(files):
            if not name.endswith(".png") or "_rgb." in name or "_rgb_hd." in name:
                continue
            path = os.path.join(folder, name)
            if is_opaque(path):
                # Textures are named by their located path, "res/..." inside the bundle.
                found.append(path.replace(os.sep, "/"))
    return sorted(found)


def main():
    lines = [
        '<?xml version="1.0" encoding="utf-8"?>',
        "<!-- Load flags of single textures by name. Made by tools/assets/make_texture_properties.py:",
        '     opaque="true" marks a picture whose every pixel has alpha 255. -->',
        "<Textures>",
    ]
    for name in opaque_pictures():
        lines.append('\t<Texture filename="%s" opaque="true"/>' % name)
    lines.append("</Textures>")
    with open(OUT, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
