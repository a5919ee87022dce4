"""The tap-to-start hint (the pointing hand and the two gesture pictures)
and the marker of a tapped point."""
import math

from spritegen.paint import Linear, Radial, rgb, with_alpha
from spritegen.shapes import Circle, Polygon, RoundRect, Stroke, Union
from spritegen.style import BLUE, INK, WHITE, drop_shadow

HINT = rgb("#FFFFFF")
HINT_EDGE = rgb("#1E8CF0")


def _hand_parts():
    """A hand pointing up with its index finger, in a 120 x 120 box."""
    palm = RoundRect(34, 56, 86, 100, 18)
    finger = Stroke([(48, 66), (48, 16)], 18)
    curled = [RoundRect(x0, y0, x0 + 16, y0 + 26, 8) for x0, y0 in ((56, 46), (68, 50), (78, 56))]
    thumb = Stroke([(42, 84), (26, 66)], 16)
    cuff = RoundRect(38, 96, 84, 114, 6)
    return palm, finger, curled, thumb, cuff


def draw_hand(canvas):
    """The white cartoon hand that shows how to drag."""
    palm, finger, curled, thumb, cuff = _hand_parts()
    hand = Union(palm, finger, thumb, *curled)
    tilt = -12
    hand = hand.rotated(tilt, 60, 70)
    cuff = cuff.rotated(tilt, 60, 70)
    outline = hand | cuff
    drop_shadow(canvas, outline, dy=4, softness=4, alpha=0.3)
    canvas.fill(outline.grown(4), INK)
    canvas.fill(hand, Linear(30, 20, 90, 110, [(0.0, WHITE), (1.0, rgb("#DCE3EE"))]))
    for part in curled[:2]:
        x1, y1 = part.bounds[2], part.bounds[3]
        canvas.fill(Stroke([(x1, y1 - 14), (x1, y1 - 2)], 2.5).rotated(tilt, 60, 70), rgb("#8D97AA"))
    canvas.fill(Stroke([(44, 78), (54, 86)], 2.5).rotated(tilt, 60, 70), rgb("#8D97AA"))
    canvas.fill(cuff, Linear(0, 96, 0, 114, [(0.0, BLUE[0]), (1.0, BLUE[2])]))


def draw_tap_marker(canvas):
    """Rings spreading out from a tapped point."""
    c = canvas.width / 2
    canvas.fill(Circle(c, c, c - 4), Radial(c, c, c - 4, [(0.0, with_alpha(WHITE, 0.0)),
                                                          (0.7, with_alpha(WHITE, 0.15)),
                                                          (1.0, with_alpha(WHITE, 0.45))]))
    canvas.fill(Circle(c, c, c * 0.62).outline(6), WHITE)
    canvas.fill(Circle(c, c, c * 0.62).outline(6).grown(1.5) - Circle(c, c, c * 0.62).outline(6),
                with_alpha(HINT_EDGE, 0.8))
    dot = Circle(c, c, c * 0.22)
    canvas.fill(dot.grown(2), HINT_EDGE)
    canvas.fill(dot, WHITE)


def _dashes(x0, y0, x1, y1, dash, gap, width):
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    pieces = []
    s = 0.0
    while s < length:
        e = min(length, s + dash)
        pieces.append(Stroke([(x0 + ux * s, y0 + uy * s), (x0 + ux * e, y0 + uy * e)], width))
        s += dash + gap
    return Union(*pieces)


def _arrow_head(tip_x, tip_y, ux, uy, size):
    """A triangle pointing along (ux, uy) with its point at the tip."""
    back_x, back_y = tip_x - ux * size, tip_y - uy * size
    return Polygon([(tip_x, tip_y), (back_x - uy * size * 0.7, back_y + ux * size * 0.7),
                    (back_x + uy * size * 0.7, back_y - ux * size * 0.7)]).grown(2)


def _touch(canvas, x, y, r):
    spot = Circle(x, y, r)
    canvas.glow(spot.grown(r * 0.4), with_alpha(WHITE, 1.0), r * 0.3, 0.35)
    canvas.fill(spot.grown(3), HINT_EDGE)
    canvas.fill(spot, Radial(x - r * 0.3, y - r * 0.3, r * 1.4, [(0.0, WHITE), (1.0, rgb("#CFE8FF"))]))


def _inked_symbol(canvas, shape):
    drop_shadow(canvas, shape, dy=3, softness=3, alpha=0.3)
    canvas.fill(shape.grown(3), HINT_EDGE)
    canvas.fill(shape, HINT)


def _swing(cx, cy, radius, start, end, width, head):
    """A curved two-way arrow along a circle around (cx, cy), from `start`
    to `end` degrees, a head at each end pointing outwards."""
    def point(a):
        return cx + radius * math.cos(math.radians(a)), cy + radius * math.sin(math.radians(a))

    band = Stroke([point(a) for a in range(start, end + 1, 3)], width)
    left, right = math.radians(start - 7), math.radians(end + 7)
    heads = (_arrow_head(*point(start - 7), math.sin(left), -math.cos(left), head)
             | _arrow_head(*point(end + 7), -math.sin(right), math.cos(right), head))
    return band | heads


def draw_drag_hint(canvas):
    """Press, then drag to aim: a touch point, a dashed aiming line up to an
    arrow head, and a curved two-way arrow across it for turning the aim."""
    w, h = canvas.width, canvas.height
    cx, cy = w / 2, h * 0.8
    line = _dashes(cx, cy - 26, cx, h * 0.2, 16, 10, 8) | _arrow_head(cx, h * 0.08, 0, -1, 22)
    _inked_symbol(canvas, line | _swing(cx, cy, 100, 240, 300, 8, 18))
    _touch(canvas, cx, cy, 20)


def draw_slide_hint(canvas):
    """Slide to throw: a touch point on the left with a dashed trail to an
    arrow head on the right, and speed lines behind it."""
    w, h = canvas.width, canvas.height
    cy = h / 2
    trail = _dashes(70, cy, w - 54, cy, 22, 12, 10) | _arrow_head(w - 22, cy, 1, 0, 28)
    speed = Union(*[Stroke([(x0, cy + dy), (x0 + 40, cy + dy)], 6) for x0, dy in ((92, -26), (124, 26), (166, -26))])
    _inked_symbol(canvas, trail | speed)
    _touch(canvas, 46, cy, 22)
