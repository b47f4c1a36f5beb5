#!/usr/bin/python3
"""Writes the message centre (a portrait screen of 1080 x 1920 game units, y downwards):
  res/tex/messages/*.png                  the panel's plate, the entry's plate, the buttons
  res/tex/message_centre_*_icon.png       the message icons: a life received, a life asked
                                          for, help with a lock, a booster
  res/tex/brown_dot_active.png, res/tex/brown_dot_inactive.png
                                          the page dots
  res/scenes/messages_view.xml            "messages_view", a side panel 760 wide and as high as
                                          the screen, origin at its centre: "modal_size" (the
                                          plate, whose box is the panel's), "messages_title",
                                          "panel1" (the first entry's place; the others follow
                                          380 lower each), "button_previous", "button_next",
                                          the dot templates "brown_dot_active" and
                                          "brown_dot_inactive"; tracks "SlideIn", "SlideOut"
  res/scenes/view_templates/message_view_template.xml
                                          one entry, 700 x 340 around its origin:
                                          "message_subject", "message_content", "message_icon",
                                          "profile_pic" (the picture's holder), "send_button"
                                          with "send_button_text", "close_button"
and the layout file beside the panel that fits it to the screen (layout_rules.py). The type table's texts are in make_localization.py.
The same bytes come out on every run. Run from the repository root with the system Python
(python3-pil): /usr/bin/python3 tools/assets/make_messages_view.py
"""
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import icons as shared  # noqa: E402
import layout_rules  # noqa: E402

SCENE_DIR = os.path.join("res", "scenes")
TEMPLATE_DIR = os.path.join(SCENE_DIR, "view_templates")
TEX_DIR = os.path.join("res", "tex")
HEADER = '<?xml version="1.0" encoding="utf-8"?>\n<!-- Made by tools/assets/make_messages_view.py. -->\n'

BROWN = (60, 40, 20)
WHITE = (255, 255, 255)

# Plates are drawn small and scaled up in the scenes: flat colours, small files.
PLATES = {
    "panel": ((76, 192), (236, 214, 160, 255), (120, 80, 40, 255), 2),
    "entry": ((70, 34), (250, 240, 214, 255), (170, 130, 80, 255), 1),
    "frame": ((32, 32), (214, 190, 140, 255), (120, 80, 40, 255), 2),
    "button_green": ((64, 24), (70, 170, 60, 255), (30, 110, 40, 255), 2),
    "button_arrow": ((24, 24), (170, 120, 60, 255), (100, 60, 20, 255), 2),
}

GREEN = (60, 150, 50, 255)
GOLD = (230, 180, 40, 255)
DARK = (90, 50, 20, 255)


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)



def icons():
    size = (64, 64)
    pictures = {}
    # A life received: a red heart with a small arrow into it.
    picture = Image.new("RGBA", size, (0, 0, 0, 0))
    picture.alpha_composite(shared.heart(56), (4, 8))
    draw = ImageDraw.Draw(picture)
    draw.polygon([(32, 46), (22, 30), (42, 30)], fill=WHITE + (255,))
    draw.rectangle((28, 14, 36, 30), fill=WHITE + (255,))
    pictures["message_centre_life_receive_icon"] = picture
    # A life asked for: a pale heart with a question mark.
    # The same heart, paled halfway to white.
    picture = Image.new("RGBA", size, (0, 0, 0, 0))
    heart = shared.heart(56)
    white = Image.new("RGBA", heart.size, (255, 255, 255, 255))
    white.putalpha(heart.getchannel("A"))
    picture.alpha_composite(Image.blend(heart, white, 0.5), (4, 8))
    draw = ImageDraw.Draw(picture)
    draw.arc((22, 18, 42, 36), 180, 90, fill=DARK, width=5)
    draw.line([(32, 36), (32, 42)], fill=DARK, width=5)
    draw.ellipse((29, 46, 35, 52), fill=DARK)
    pictures["message_centre_life_request_icon"] = picture
    # Help with a lock: a golden key.
    picture = Image.new("RGBA", size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    draw.ellipse((6, 18, 30, 42), outline=GOLD, width=7)
    draw.rectangle((28, 27, 58, 33), fill=GOLD)
    draw.rectangle((46, 33, 52, 44), fill=GOLD)
    draw.rectangle((38, 33, 42, 40), fill=GOLD)
    pictures["message_centre_collaboration_icon"] = picture
    # A booster: a green arrow forward.
    picture = Image.new("RGBA", size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    draw.rectangle((8, 24, 36, 40), fill=GREEN)
    draw.polygon([(34, 10), (58, 32), (34, 54)], fill=GREEN)
    pictures["message_centre_move_icon"] = picture
    # The page dots.
    for name, fill in (("brown_dot_active", (110, 70, 30, 255)), ("brown_dot_inactive", (200, 170, 130, 255))):
        picture = Image.new("RGBA", (24, 24), (0, 0, 0, 0))
        ImageDraw.Draw(picture).ellipse((2, 2, 21, 21), fill=fill)
        pictures[name] = picture
    for name, picture in sorted(pictures.items()):
        picture.save(os.path.join(TEX_DIR, name + ".png"), optimize=True)


def plates():
    folder = os.path.join(TEX_DIR, "messages")
    os.makedirs(folder, exist_ok=True)
    for name, (size, fill, rim, width) in sorted(PLATES.items()):
        picture = Image.new("RGBA", size, fill)
        ImageDraw.Draw(picture).rectangle((0, 0, size[0] - 1, size[1] - 1), outline=rim, width=width)
        picture.save(os.path.join(folder, name + ".png"), optimize=True)
    arrow = Image.new("RGBA", (24, 24), (0, 0, 0, 0))
    ImageDraw.Draw(arrow).polygon([(6, 3), (20, 12), (6, 21)], fill=(250, 240, 214, 255))
    arrow.save(os.path.join(folder, "arrow.png"), optimize=True)


def sprite(name, picture, x=0, y=0, sx=1, sy=None, children=""):
    sy = sx if sy is None else sy
    objects = "<SceneObjects>%s</SceneObjects>" % children if children else ""
    return ('<SceneObject name="%s"><Mesh><Sprite filename="res/tex/%s.png"><Pivot anchor="center"/></Sprite>'
            '</Mesh><Transformation><Translation x="%d" y="%d"/><Scale x="%g" y="%g" z="1"/></Transformation>%s'
            '</SceneObject>' % (name, picture, x, y, sx, sy, objects))


def empty(name, x=0, y=0, children="", extra=""):
    objects = "<SceneObjects>%s</SceneObjects>" % children if children else ""
    return ('<SceneObject name="%s"><Transformation><Translation x="%d" y="%d"/></Transformation>%s%s'
            '</SceneObject>' % (name, x, y, extra, objects))


def text(name, key, x=0, y=0, size=40, colour=BROWN, alignment="center", max_width=0, label=False, fit=0,
         within=None):
    """A text; one longer than max_width units (when given) breaks into lines; with fit, one wider
    than that many units is drawn smaller, on one line; within=(width, height) breaks it into
    lines and draws it smaller until they fit that box. label: a button's label
    (layout_rules.BUTTON_LABEL), x and y its place on the button."""
    wrap = ' maxWidth="%d"' % max_width if max_width else ""
    if fit:
        wrap = layout_rules.fitted(fit, size)
    if within:
        wrap = layout_rules.wrapped(*within)
    wrap += layout_rules.BUTTON_LABEL if label else ""
    return ('<SceneObject name="%s"><Mesh><Text key="%s" font="American" alignment="%s"%s><Size xy="%d"/>'
            '<Color r="%d" g="%d" b="%d" a="255"/></Text></Mesh><Transformation><Translation x="%d" y="%d"/>'
            '</Transformation></SceneObject>' % (name, key, alignment, wrap, size, colour[0], colour[1], colour[2], x,
                                                 y))


TRACKS = ('<Animations><Track name="SlideIn" animationData="fold_in" loopCount="0"/>'
          '<Track name="SlideOut" animationData="fold_out" loopCount="0" layer="1"/></Animations>')


def panel():
    # The plate first, so that everything else lies over it; its box is the panel's size.
    children = (sprite("modal_size", "messages/panel", 0, 0, 10) +
                text("messages_title", "messageCenter.title", 0, -860, 64) +
                empty("panel1", 0, -560) +
                sprite("button_previous", "messages/button_arrow", -300, 860, 4, 4,
                       sprite("previous_arrow", "messages/arrow", 0, 0, -1, 1)) +
                sprite("button_next", "messages/button_arrow", 300, 860, 4, 4,
                       sprite("next_arrow", "messages/arrow", 0, 0, 1, 1)) +
                sprite("brown_dot_active", "brown_dot_active", 0, 860) +
                sprite("brown_dot_inactive", "brown_dot_inactive", 0, 860))
    path = os.path.join(SCENE_DIR, "messages_view.xml")
    root = empty("messages_view", 0, 0, children, TRACKS)
    write(path, HEADER + "<Scene>\n  <SceneObjects>\n    %s\n  </SceneObjects>\n</Scene>\n" % root)
    write(path[:-4] + "_layout.xml", layout_rules.layout(HEADER, [layout_rules.fit_root(root)]))


def entry():
    children = (sprite("message_plate", "messages/entry", 0, 0, 10, 370 / 34) +
                sprite("profile_frame", "messages/frame", -250, -40, 4.4) +
                empty("profile_pic", -250, -40) +
                empty("message_icon", -250, 100) +
                # Legible on a small phone. Over the portrait, short of the close button: the
                # subject drawn smaller when it would pass the button; under them the content,
                # broken into up to three lines above the send button, drawn smaller when it
                # needs a fourth.
                text("message_subject", "messageCenter.message.giveLifeTitle", -45, -138, 40, fit=560) +
                text("message_content", "messageCenter.message.giveLife", 80, -34, 40, within=(500, 146)) +
                sprite("send_button", "messages/button_green", 170, 128, 4, 3.5) +
                text("send_button_text", "messageCenter.message.accept", 170, 128, 40, WHITE, label=True, fit=232) +
                # In the card's corner, above the content's lines.
                sprite("close_button", "close_button", 295, -115, 0.9))
    os.makedirs(TEMPLATE_DIR, exist_ok=True)
    write(os.path.join(TEMPLATE_DIR, "message_view_template.xml"),
          HEADER + "<Scene>\n  <SceneObjects>\n    %s\n  </SceneObjects>\n</Scene>\n" %
          empty("message_view_template", 0, 0, children))


def main():
    plates()
    icons()
    panel()
    entry()


if __name__ == "__main__":
    main()
