"""What the dialog scripts share when they write scenes: files written with Unix line ends, a
scene with its layout beside it (the dialog fitted to the window), a text object, and the
dialogs' slide tracks (the animations "fold_in" and "fold_out" of make_animations.py)."""

import layout_rules

BROWN = (60, 40, 20)

TRACKS = ('<Animations><Track name="SlideIn" animationData="fold_in" loopCount="0"/>'
          '<Track name="SlideOut" animationData="fold_out" loopCount="0" layer="1"/></Animations>')


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def write_scene(path, header, root, layout=True, scale=1):
    write(path, header + "<Scene>\n  <SceneObjects>\n    %s\n  </SceneObjects>\n</Scene>\n" % root)
    if layout:
        write(path[:-4] + "_layout.xml", layout_rules.layout(header, [layout_rules.fit_root(root, scale)]))


def text(name, key, x=0, y=0, size=40, colour=BROWN, attributes="", children="", max_width=0, label=False, fit=0,
         alignment="center"):
    """A text in the font "American", centred on x unless alignment says "left" or "right" (of
    x); attributes go into the object's tag. A text longer than max_width units (when given)
    breaks into lines; with fit, one wider than that many units is drawn smaller, on one line (a
    title beside a close button). label: a button's label (layout_rules.BUTTON_LABEL), x and y
    its place on the button."""
    objects = "<SceneObjects>%s</SceneObjects>" % children if children else ""
    wrap = ' maxWidth="%d"' % max_width if max_width else ""
    if fit:
        wrap = layout_rules.fitted(fit, size)
    wrap += layout_rules.BUTTON_LABEL if label else ""
    return ('<SceneObject name="%s"%s><Mesh><Text key="%s" font="American" alignment="%s"%s><Size xy="%d"/>'
            '<Color r="%d" g="%d" b="%d" a="255"/></Text></Mesh><Transformation><Translation x="%d" y="%d"/>'
            '</Transformation>%s</SceneObject>' % (name, attributes, key, alignment, wrap, size, colour[0], colour[1],
                                                   colour[2], x, y, objects))
