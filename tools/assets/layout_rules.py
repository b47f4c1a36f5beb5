"""Layout rules shared by the scripts that write scenes: the screens are authored for a portrait
game of 1080 x 1920 units with the origin at the screen's centre, and these rules fit that
portrait column to whatever size the game has (a 320 x 480 window is a 640 x 960 game, a tablet
768 x 1024, a landscape window a short wide one).

- fit(name): the object keeps the column's proportions and is scaled, uniformly, so that the
  whole column fits the screen (scale 1 at the default 540 x 960 window); a landscape window
  shows the portrait column at its centre.
- fit(name, x, y): the same for an object placed x, y units from the centre; its place follows
  the screen's size, so that an object authored at an edge stays at that edge.
- fit(name, x, y, scale): the same, the object drawn at scale times the column's size: for a
  dialog authored wider than the column.
- place(name, x, y): only the place, for small marks that keep their own size.
- within(name, width, height): a picture built at a size of its own (from the game's size), fitted
  as a box of width x height units of the column would be.

fit_root(scene_object[, scale]) is fit() for the outermost object of a scene object's XML text, at the
place it is authored at; fit_children(scene_object) is fit_root() for each child of it.
layout(header, rules) is the whole "_layout.xml" text of a scene.
"""

import math
from xml.etree import ElementTree

DESIGN_WIDTH = 1080
DESIGN_HEIGHT = 1920

# A button's label stands at the button's middle and is centred on it by the box its letters are
# drawn in: the same for every font, size, language and fitted text (a Text tag's attribute).
BUTTON_LABEL = ' verticalAlignment="visualCenter"'


# A line's advance in text sizes: the bitmap fonts' 38 / 32 and the Unicode font's 1.2
# (res/fonts.xml), rounded up.
LINE_ADVANCE = 1.2


def fitted(width, size):
    """A Text tag's attributes that draw a text wider than width units smaller until it fits on
    one line: the height limit is a hair over one line at the text's size. Fitting shrinks a text
    until its lines fit that height, and two lines fit it only at about half its size, so a text
    less than about twice as wide as width shrinks onto one line."""
    return ' maxWidth="%d" maxHeight="%d" overflowBehaviour="fit"' % (width, math.ceil(size * LINE_ADVANCE) + 1)


def wrapped(width, height):
    """A Text tag's attributes that break a text wider than width units into lines and draw it
    smaller until its lines fit height units: a button's label, which may take two lines rather
    than shrink to one illegibly small line."""
    return ' maxWidth="%d" maxHeight="%d" overflowBehaviour="fit"' % (width, height)


def percentage(units, design):
    # Rounded up: a share a hair too small would take a pixel off the default window's screens.
    return "%g" % (math.ceil(1000000.0 * units / design) / 10000.0)


def translation(x, y):
    parts = ""
    if x:
        parts += '<X percentage="%s"/>' % percentage(x, DESIGN_WIDTH)
    if y:
        parts += '<Y percentage="%s"/>' % percentage(y, DESIGN_HEIGHT)
    return "<Translation>%s</Translation>" % parts if parts else ""


def fit(name, x=0, y=0, scale=1):
    return ('  <Object sceneObject="%s"><Default><Size><Width percentage="100"/><Height percentage="100"/>'
            '<OriginalSize width="%d" height="%d"/></Size>%s</Default></Object>\n' %
            (name, round(DESIGN_WIDTH / scale), round(DESIGN_HEIGHT / scale), translation(x, y)))


def fit_root(scene_object, scale=1):
    root = ElementTree.fromstring(scene_object)
    place = root.find("Transformation/Translation")
    x = float(place.get("x", 0)) if place is not None else 0
    y = float(place.get("y", 0)) if place is not None else 0
    return fit(root.get("name"), x, y, scale)


def place(name, x=0, y=0):
    """Only the place of fit(name, x, y)."""
    return '  <Object sceneObject="%s"><Default>%s</Default></Object>\n' % (name, translation(x, y))


def within(name, width, height):
    """Scales the object's own picture (its mesh's box), uniformly, to fit inside a box of width x
    height units of the fitted column, whatever size the picture was built at."""
    return ('  <Object sceneObject="%s"><Default><Size><Width percentage="%s"/><Height percentage="%s"/></Size>'
            '</Default></Object>\n' % (name, percentage(width, DESIGN_WIDTH), percentage(height, DESIGN_HEIGHT)))


def fit_children(scene_object):
    """fit() for each child of the outermost object at its place, the outermost object's own scale
    untouched: for a screen whose dialogs and panels become its children, and fit on their own."""
    root = ElementTree.fromstring(scene_object)
    children = root.find("SceneObjects")
    return [fit_root(ElementTree.tostring(child, encoding="unicode")) for child in
            (children if children is not None else [])]


def layout(header, rules=()):
    return header + "<Layout>\n%s</Layout>\n" % "".join(rules)
