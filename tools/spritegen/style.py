"""The look shared by every sprite: a dark ink outline, a soft drop shadow,
glossy highlights and the palette of a bright, clean phone game."""
from spritegen.paint import Linear, Radial, rgb, vertical, with_alpha
from spritegen.shapes import Circle, Ellipse, HalfPlane, RoundRect

INK = rgb("#2B2D42")
WHITE = rgb("#FFFFFF")
SHADOW = rgb("#1B1F33")

GREEN = (rgb("#7BE37B"), rgb("#2FB04F"), rgb("#1F8A3B"))
ORANGE = (rgb("#FFC24B"), rgb("#FF8A1F"), rgb("#D2600F"))
BLUE = (rgb("#62CFFF"), rgb("#1E8CF0"), rgb("#1260B8"))
PURPLE = (rgb("#C59BFF"), rgb("#8A5CF6"), rgb("#5E36C2"))
GREY = (rgb("#D3D8E2"), rgb("#9AA3B5"), rgb("#6D7689"))
RED = (rgb("#FF7A70"), rgb("#F0392B"), rgb("#B71F16"))
GOLD = (rgb("#FFF0A0"), rgb("#FFC21A"), rgb("#D98A00"))


def drop_shadow(canvas, shape, dy=3.0, softness=3.0, alpha=0.28):
    """A soft shadow of `shape`, `dy` pixels below it."""
    canvas.glow(shape.moved(0, dy), SHADOW, softness, alpha)


def inked(canvas, shape, width=3.0, colour=INK):
    """The shape's outline: the shape grown by `width` pixels, filled with
    ink, for the parts to be painted over."""
    canvas.fill(shape.grown(width), colour)


def gloss(canvas, shape, top, bottom, alpha=0.45):
    """A white sheen over the upper part of `shape`, fading out downwards
    from `top` to `bottom` (pixels)."""
    sheen = Linear(0, top, 0, bottom, [(0.0, with_alpha(WHITE, alpha)), (1.0, with_alpha(WHITE, 0.0))])
    canvas.fill(shape, sheen)


def pill_button(canvas, colours, margin=8.0, depth=8.0):
    """A wide rounded button over the whole canvas: light-to-dark body, a
    darker lip below it, a gloss on top and a soft shadow."""
    light, mid, dark = colours
    w, h = canvas.width, canvas.height
    radius = (h - 2 * margin - depth) / 2
    body = RoundRect(margin, margin * 0.75, w - margin, h - margin - depth, radius)
    lip = body.moved(0, depth)
    drop_shadow(canvas, lip, dy=2, softness=4, alpha=0.3)
    canvas.fill(lip.grown(2), INK)
    canvas.fill(body.grown(2), INK)
    canvas.fill(lip, dark)
    top, bottom = body.bounds[1], body.bounds[3]
    canvas.fill(body, vertical(top, bottom, light, mid))
    shine = RoundRect(margin + radius * 0.5, top + 5, w - margin - radius * 0.5, (top + bottom) / 2, radius * 0.6)
    gloss(canvas, shine, top, (top + bottom) / 2, 0.5)
    return body


def round_button(canvas, colours, depth=5.0):
    """A round button over the whole (square) canvas, built like
    pill_button; returns its face as (cx, cy, r) for the symbol on it."""
    light, mid, dark = colours
    size = canvas.width
    r = size / 2 - 6 - depth / 2
    cx, cy = size / 2, size / 2 - depth / 2
    face = Circle(cx, cy, r)
    lip = face.moved(0, depth)
    drop_shadow(canvas, lip, dy=2, softness=3, alpha=0.3)
    canvas.fill(lip.grown(2.5), INK)
    canvas.fill(face.grown(2.5), INK)
    canvas.fill(lip, dark)
    canvas.fill(face, Radial(cx - r * 0.3, cy - r * 0.4, r * 1.5, [(0.0, light), (1.0, mid)]))
    shine = Ellipse(cx, cy - r * 0.45, r * 0.62, r * 0.34)
    gloss(canvas, shine, cy - r * 0.8, cy - r * 0.1, 0.5)
    return cx, cy, r


def face_disc(canvas, cx, cy, r, light, dark, ink_width):
    """A round cartoon face: ink rim, a radial shade lit from the upper left
    and a sheen on the forehead."""
    disc = Circle(cx, cy, r)
    drop_shadow(canvas, disc, dy=r * 0.06, softness=r * 0.06, alpha=0.3)
    canvas.fill(disc.grown(ink_width), INK)
    canvas.fill(disc, Radial(cx - r * 0.35, cy - r * 0.45, r * 1.6, [(0.0, light), (1.0, dark)]))
    shine = Ellipse(cx - r * 0.25, cy - r * 0.6, r * 0.42, r * 0.2).rotated(-25, cx - r * 0.25, cy - r * 0.6)
    gloss(canvas, shine, cy - r * 0.8, cy - r * 0.4, 0.55)
    return disc


def below(y):
    """Everything lower on screen than the line at height `y`."""
    return HalfPlane(0, y, 0, -1)


def above(y):
    """Everything higher on screen than the line at height `y`."""
    return HalfPlane(0, y, 0, 1)
