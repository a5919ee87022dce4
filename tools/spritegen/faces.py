"""Round cartoon faces: the win panel's smile and cheer, the fail panel's
crying face and the small emotes shown above enemies. Feature positions
are fractions of the face's radius r."""
from spritegen.paint import Radial, rgb
from spritegen.shapes import Arc, Circle, Ellipse, HalfPlane, Polygon, RoundRect, Stroke, Union
from spritegen.style import INK, WHITE, below, face_disc

YELLOW = (rgb("#FFF07A"), rgb("#FFB81F"))
RED_FACE = (rgb("#FF9A6A"), rgb("#E8402E"))
DEAD_FACE = (rgb("#DDE6D8"), rgb("#93A58E"))
MOUTH = rgb("#7A1E2C")
TONGUE = rgb("#FF6F7D")
CHEEK = rgb("#FF6F7D", 0.35)
TEAR = rgb("#5BC8FF", 0.9)


def _layout(canvas):
    size = canvas.width
    ink = max(2.5, size * 0.025)
    r = size / 2 - ink - size * 0.05
    return size / 2, size / 2 - size * 0.01, r, ink


def _open_eyes(canvas, cx, cy, r, spread=0.32, height=0.18):
    for side in (-1, 1):
        x, y = cx + side * r * spread, cy - r * 0.12
        canvas.fill(Ellipse(x, y, r * 0.1, r * height), INK)
        canvas.fill(Circle(x + r * 0.03, y - r * height * 0.45, r * 0.045), WHITE)


def _closed_happy_eyes(canvas, cx, cy, r, ink):
    for side in (-1, 1):
        canvas.fill(Arc(cx + side * r * 0.33, cy - r * 0.1, r * 0.14, 200, 140, ink * 1.3), INK)


def _cheeks(canvas, cx, cy, r):
    for side in (-1, 1):
        canvas.fill(Ellipse(cx + side * r * 0.58, cy + r * 0.18, r * 0.16, r * 0.09), CHEEK)


def _open_mouth(canvas, cx, cy, r, ink, width=0.5, depth=0.42):
    """A wide open laughing mouth: flat on top, round below, with teeth and
    a tongue."""
    top = cy + r * 0.12
    mouth = Ellipse(cx, top, r * width, r * depth) & below(top)
    canvas.fill(mouth.grown(ink * 0.8), INK)
    canvas.fill(mouth, MOUTH)
    canvas.fill(Ellipse(cx, top + r * depth * 0.95, r * width * 0.6, r * depth * 0.45) & mouth, TONGUE)
    canvas.fill(RoundRect(cx - r * width * 0.8, top - 1, cx + r * width * 0.8, top + r * 0.09, r * 0.03) & mouth,
                WHITE)


def draw_smile(canvas):
    """A friendly smiling face."""
    cx, cy, r, ink = _layout(canvas)
    face_disc(canvas, cx, cy, r, *YELLOW, ink)
    _open_eyes(canvas, cx, cy, r)
    _cheeks(canvas, cx, cy, r)
    canvas.fill(Arc(cx, cy + r * 0.02, r * 0.46, 35, 110, ink * 1.5), INK)


def draw_cheer(canvas):
    """A beaming face: eyes shut with joy and a wide open grin."""
    cx, cy, r, ink = _layout(canvas)
    face_disc(canvas, cx, cy, r, *YELLOW, ink)
    _closed_happy_eyes(canvas, cx, cy, r, ink)
    _cheeks(canvas, cx, cy, r)
    _open_mouth(canvas, cx, cy, r, ink)


def draw_cry(canvas):
    """A sobbing face: raised brows, streaming tears and a trembling frown."""
    cx, cy, r, ink = _layout(canvas)
    face_disc(canvas, cx, cy, r, rgb("#FFF3A6"), rgb("#F2B43A"), ink)
    for side in (-1, 1):
        canvas.fill(Stroke([(cx + side * r * 0.52, cy - r * 0.3), (cx + side * r * 0.18, cy - r * 0.46)],
                           ink * 1.2), INK)
        canvas.fill(Arc(cx + side * r * 0.33, cy - r * 0.2, r * 0.13, 20, 140, ink * 1.3), INK)
        stream = RoundRect(cx + side * r * 0.33 - r * 0.07, cy - r * 0.08, cx + side * r * 0.33 + r * 0.07,
                           cy + r * 0.75, r * 0.07)
        canvas.fill(stream & Circle(cx, cy, r), TEAR)
    frown = Arc(cx, cy + r * 0.72, r * 0.3, 215, 110, ink * 1.5)
    canvas.fill(frown, INK)
    drop = Circle(cx + r * 0.62, cy + r * 0.12, r * 0.09) | Polygon(
        [(cx + r * 0.62, cy - r * 0.1), (cx + r * 0.54, cy + r * 0.09), (cx + r * 0.7, cy + r * 0.09)])
    canvas.fill(drop.grown(ink * 0.6), INK)
    canvas.fill(drop, rgb("#9BE0FF"))


def _anger_mark(cx, cy, s, width):
    """The comic anger mark: four short bent strokes around a point."""
    return Union(*[Arc(cx + dx * s, cy + dy * s, s * 0.7, start, 90, width)
                   for dx, dy, start in ((-1, -1, 0), (1, -1, 90), (1, 1, 180), (-1, 1, 270))])


def draw_emote_angry(canvas):
    """A red, furious face with knitted brows and clenched teeth."""
    cx, cy, r, ink = _layout(canvas)
    face_disc(canvas, cx, cy, r, *RED_FACE, ink)
    for side in (-1, 1):
        ex, ey = cx + side * r * 0.32, cy - r * 0.08
        brow = HalfPlane(cx + side * r * 0.1, cy - r * 0.12, side * 0.35, -1.0)
        canvas.fill(Ellipse(ex, ey, r * 0.15, r * 0.13) & brow, WHITE)
        canvas.fill(Circle(ex - side * r * 0.03, ey + r * 0.02, r * 0.07) & brow, INK)
        canvas.fill(Stroke([(cx + side * r * 0.58, cy - r * 0.42), (cx + side * r * 0.12, cy - r * 0.2)],
                           ink * 1.6), INK)
    teeth = RoundRect(cx - r * 0.34, cy + r * 0.3, cx + r * 0.34, cy + r * 0.56, r * 0.1)
    canvas.fill(teeth.grown(ink * 0.7), INK)
    canvas.fill(teeth, WHITE)
    canvas.fill(Stroke([(cx - r * 0.32, cy + r * 0.43), (cx + r * 0.32, cy + r * 0.43)], ink * 0.6), INK)
    mark = _anger_mark(cx + r * 0.62, cy - r * 0.68, r * 0.14, ink * 1.2)
    canvas.fill(mark.grown(ink * 0.6), WHITE)
    canvas.fill(mark, rgb("#D0161B"))


def draw_emote_laugh(canvas):
    """A face laughing out loud, with tears of joy."""
    cx, cy, r, ink = _layout(canvas)
    face_disc(canvas, cx, cy, r, *YELLOW, ink)
    _closed_happy_eyes(canvas, cx, cy, r, ink)
    _open_mouth(canvas, cx, cy, r, ink, width=0.56, depth=0.48)
    for side in (-1, 1):
        tear = Ellipse(cx + side * r * 0.6, cy + r * 0.02, r * 0.1, r * 0.15)
        canvas.fill(tear.grown(ink * 0.5), INK)
        canvas.fill(tear, Radial(cx + side * r * 0.57, cy - r * 0.04, r * 0.2,
                                 [(0.0, rgb("#E6F8FF")), (1.0, rgb("#5BC8FF"))]))


def draw_emote_dead(canvas):
    """A pale, knocked-out face with crosses for eyes and a wavy mouth."""
    cx, cy, r, ink = _layout(canvas)
    face_disc(canvas, cx, cy, r, *DEAD_FACE, ink)
    for side in (-1, 1):
        ex, ey, s = cx + side * r * 0.33, cy - r * 0.12, r * 0.13
        cross = Stroke([(ex - s, ey - s), (ex + s, ey + s)], ink * 1.4) | Stroke([(ex - s, ey + s), (ex + s, ey - s)],
                                                                                   ink * 1.4)
        canvas.fill(cross, INK)
    wave = [(cx - r * 0.36 + i * r * 0.12, cy + r * 0.42 + (r * 0.06 if i % 2 else -r * 0.06)) for i in range(7)]
    canvas.fill(Stroke(wave, ink * 1.3), INK)
    tongue = Ellipse(cx + r * 0.14, cy + r * 0.56, r * 0.1, r * 0.13) & below(cy + r * 0.44)
    canvas.fill(tongue.grown(ink * 0.6) & below(cy + r * 0.46), INK)
    canvas.fill(tongue, TONGUE)
