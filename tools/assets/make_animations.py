#!/usr/bin/python3
"""Writes the bundle's transformation animations:

  res/animations.xml       the list of animation files (board_effects.xml is written by
                           make_board_effects.py, map.xml by make_map_content.py)
  res/animations/ui.xml    the animations of the interface: a pulse, a slide, a quarter turn and
                           a few more that show the tweens and ease modes

  and the level screen's slides: the swipes' "swipe_in" and "swipe_out", the bottom panels'
  "panel_in" and "panel_out", the booster description's "fold_in" and "fold_out", the tick

Times are in seconds, rotations in degrees. The demo scene (make_demo_scene.py) plays the
pulse, the slide and the quarter turn; its screenshot test checks where they stand.
Run from the repository root: /usr/bin/python3 tools/assets/make_animations.py
"""
import os

ANIMATION_DIR = os.path.join("res", "animations")

# (name, speed, keys); a key is (element, time, values, tween, ease mode). Empty tween or ease
# mode: the attribute is left out (linear, ease in).
ANIMATIONS = [
    # Grows by half and back in one second; looped by the tracks that play it.
    (
        "pulse",
        1,
        [
            ("Scale", 0.0, {"xyx": 1}, "quad", "easeInOut"),
            ("Scale", 0.5, {"xyx": 1.5}, "quad", "easeInOut"),
            ("Scale", 1.0, {"xyx": 1}, "", ""),
        ],
    ),
    # 100 units to the right in one second, slowing down at the end.
    ("slide", 1, [("Translation", 0.0, {}, "cubic", "easeOut"), ("Translation", 1.0, {"x": 100}, "", "")]),
    # A quarter turn about the view axis in half a second, overshooting a little before it settles.
    ("quarter_turn", 2, [("Rotation", 0.0, {}, "back", "easeOut"), ("Rotation", 1.0, {"z": 90}, "", "")]),
    # Drops 40 units, accelerating.
    ("drop", 1, [("Translation", 0.0, {}, "quint", "easeIn"), ("Translation", 0.4, {"y": 40}, "", "")]),
    # Springs in from nothing.
    ("pop", 1, [("Scale", 0.0, {"xyx": 0}, "elastic", "easeOut"), ("Scale", 0.8, {"xyx": 1}, "", "")]),
    # A nod that eases both ways, then sways back with a quartic curve.
    (
        "nod",
        1,
        [
            ("Rotation", 0.0, {}, "quart", "easeInOut"),
            ("Rotation", 0.3, {"x": 20}, "quart", "easeInOut"),
            ("Rotation", 0.6, {}, "", ""),
        ],
    ),
    # Shows at full size for half a second, then jumps to nothing: the step tweens.
    (
        "blink",
        1,
        [("Scale", 0.0, {}, "zero", ""), ("Scale", 0.5, {}, "one", ""), ("Scale", 1.0, {"xyx": 0}, "", "")],
    ),
    # The level screen's swipes come in from the left and leave to the right in 0.4 s.
    ("swipe_in", 1, [("Translation", 0.0, {"x": -1600}, "cubic", "easeOut"), ("Translation", 0.4, {}, "", "")]),
    ("swipe_out", 1, [("Translation", 0.0, {}, "cubic", "easeIn"), ("Translation", 0.4, {"x": 1600}, "", "")]),
    # The level screen's bottom panels rise into place and sink out of sight in 0.3 s.
    ("panel_in", 1, [("Translation", 0.0, {"y": 600}, "quad", "easeOut"), ("Translation", 0.3, {}, "", "")]),
    ("panel_out", 1, [("Translation", 0.0, {}, "quad", "easeIn"), ("Translation", 0.3, {"y": 600}, "", "")]),
    # The booster description unfolds above the confirmation panel.
    ("fold_in", 1, [("Scale", 0.0, {"xyx": 0}, "quad", "easeOut"), ("Scale", 0.2, {"xyx": 1}, "", "")]),
    ("fold_out", 1, [("Scale", 0.0, {"xyx": 1}, "quad", "easeIn"), ("Scale", 0.2, {"xyx": 0}, "", "")]),
    # A reached target's tick pops in.
    ("tick", 1, [("Scale", 0.0, {"xyx": 0}, "back", "easeOut"), ("Scale", 0.3, {"xyx": 1}, "", "")]),
]


def number(value):
    return ("%g" % value) if isinstance(value, float) else str(value)


def key(element, time, values, tween, ease):
    attributes = ['time="%s"' % number(time)]
    attributes += ['%s="%s"' % (name, number(value)) for name, value in values.items()]
    if tween:
        attributes.append('tween="%s"' % tween)
    if ease:
        attributes.append('easeMode="%s"' % ease)
    return "    <%s %s/>\n" % (element, " ".join(attributes))


def animation(name, speed, keys):
    speed_attribute = "" if speed == 1 else ' speed="%s"' % number(speed)
    body = "".join(key(*k) for k in keys)
    return '  <Animation name="%s"%s>\n%s  </Animation>\n' % (name, speed_attribute, body)


def main():
    os.makedirs(ANIMATION_DIR, exist_ok=True)
    with open(os.path.join(ANIMATION_DIR, "ui.xml"), "w") as out:
        out.write("<Animations>\n%s</Animations>\n" % "".join(animation(*a) for a in ANIMATIONS))
    with open(os.path.join("res", "animations.xml"), "w") as out:
        out.write('<AnimationFiles>\n  <AnimationFile filename="res/animations/ui.xml"/>\n'
                  '  <AnimationFile filename="res/animations/board_effects.xml"/>\n'
                  '  <AnimationFile filename="res/animations/map.xml"/>\n</AnimationFiles>\n')


if __name__ == "__main__":
    main()
