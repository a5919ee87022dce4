"""The weapon icons of the throw queue (96 x 96 pixels) and, for each kind,
the red overlay that marks the next throw."""
import math

from spritegen.paint import Linear, Radial, rgb, vertical
from spritegen.shapes import Circle, Ellipse, Polygon, RoundRect, Stroke, Union
from spritegen.style import INK, RED, WHITE, below, drop_shadow, inked

OUTLINE = 3.0
STEEL = (rgb("#FFFFFF"), rgb("#C9D3E0"), rgb("#8C99AD"))
WOOD = (rgb("#D98A4E"), rgb("#8E4B22"))


def crescent(cx, cy, radius, start, sweep, thickness, steps=40):
    """A blade that follows a circle of `radius` around (cx, cy) from
    `start` through `sweep` degrees, `thickness` pixels thick at its root
    and tapering to a point."""
    outer, inner = [], []
    for i in range(steps + 1):
        s = i / steps
        a = math.radians(start + sweep * s)
        t = thickness * (1.0 - s) ** 0.7
        outer.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
        inner.append((cx + (radius - t) * math.cos(a), cy + (radius - t) * math.sin(a)))
    return Polygon(outer + inner[::-1][1:])


# Sickle: a wooden handle from the lower left with a steel blade curving from
# its top over to the right.
def _sickle_parts():
    handle = Stroke([(24, 84), (42, 56)], 12)
    blade = crescent(56, 46, 28, 160, 215, 19)
    collar = RoundRect(36, 52, 50, 62, 4).rotated(-57, 43, 57)
    return handle, blade, collar


def sickle_silhouette():
    return Union(*_sickle_parts())


def draw_sickle(canvas):
    handle, blade, collar = _sickle_parts()
    outline = sickle_silhouette()
    drop_shadow(canvas, outline, dy=3, softness=3)
    inked(canvas, outline, OUTLINE)
    canvas.fill(blade, Linear(30, 20, 80, 70, [(0.0, STEEL[0]), (0.5, STEEL[1]), (1.0, STEEL[2])]))
    canvas.fill(crescent(56, 46, 28, 165, 190, 5), rgb("#FFFFFF", 0.8))
    canvas.fill(handle, Linear(20, 60, 44, 80, [(0.0, WOOD[0]), (1.0, WOOD[1])]))
    for t in (0.35, 0.7):
        x, y = 24 + (42 - 24) * t, 84 + (56 - 84) * t
        canvas.fill(Stroke([(x - 5, y - 3), (x + 5, y + 3)], 2), rgb("#5E2E12", 0.7))
    canvas.fill(collar, vertical(52, 62, rgb("#9AA6B8"), rgb("#5F6B80")))


# Poison flask: a round glass flask of green poison with a cork.
def _flask_parts():
    bulb = Circle(48, 62, 26)
    neck = RoundRect(39, 22, 57, 44, 3)
    rim = RoundRect(35, 18, 61, 26, 4)
    cork = RoundRect(40, 6, 56, 20, 4)
    return bulb, neck, rim, cork


def poison_silhouette():
    return Union(*_flask_parts())


def draw_poison(canvas):
    bulb, neck, rim, cork = _flask_parts()
    outline = poison_silhouette()
    drop_shadow(canvas, outline, dy=3, softness=3)
    inked(canvas, outline, OUTLINE)
    glass = bulb | neck
    canvas.fill(glass, rgb("#E8F6FF"))
    liquid = bulb.grown(-3) & below(54)
    canvas.fill(liquid, Radial(42, 62, 30, [(0.0, rgb("#B6FF6A")), (1.0, rgb("#27B33A"))]))
    canvas.fill(Ellipse(48, 54, 22, 3.5) & bulb.grown(-3), rgb("#D9FF9E"))
    for x, y, r in ((40, 68, 4), (54, 74, 3), (50, 62, 2.5), (58, 64, 2)):
        canvas.fill(Circle(x, y, r), rgb("#E9FFC8", 0.85))
    canvas.fill(Stroke([(30, 58), (32, 50), (37, 44)], 4), rgb("#FFFFFF", 0.85))
    canvas.fill(rim, vertical(18, 26, rgb("#F4F8FC"), rgb("#B8C4D4")))
    canvas.fill(cork, vertical(6, 20, WOOD[0], WOOD[1]))


# Rocket: a white rocket with a red nose and fins, flying up to the right.
_ROCKET_TURN = 45.0


def _rocket_parts():
    body = RoundRect(38, 26, 58, 70, 9)
    nose = Ellipse(48, 30, 10, 20) & (RoundRect(30, 0, 66, 30))
    fins = Polygon([(38, 52), (28, 70), (28, 78), (40, 70)]) | Polygon([(58, 52), (68, 70), (68, 78), (56, 70)])
    flame = Ellipse(48, 80, 7, 12) & below(72)
    parts = (body, nose, fins, flame)
    return tuple(part.rotated(_ROCKET_TURN, 48, 48) for part in parts)


def rocket_silhouette():
    return Union(*_rocket_parts())


def draw_rocket(canvas):
    body, nose, fins, flame = _rocket_parts()
    outline = rocket_silhouette()
    drop_shadow(canvas, outline, dy=3, softness=3)
    inked(canvas, outline, OUTLINE)
    canvas.fill(flame, Radial(30, 66, 14, [(0.0, rgb("#FFF6A0")), (0.6, rgb("#FFB020")), (1.0, rgb("#FF5A1F"))]))
    canvas.fill(fins, Linear(28, 40, 60, 72, [(0.0, RED[0]), (1.0, RED[2])]))
    canvas.fill(body, Linear(36, 36, 60, 60, [(0.0, WHITE), (1.0, rgb("#BCC7D6"))]))
    canvas.fill(nose, Linear(50, 20, 70, 40, [(0.0, RED[0]), (1.0, RED[1])]))
    window = Circle(48, 44, 6).rotated(_ROCKET_TURN, 48, 48)
    canvas.fill(window.grown(2.5), INK)
    canvas.fill(window, Radial(46, 40, 9, [(0.0, rgb("#BDF0FF")), (1.0, rgb("#2E9BE6"))]))


def draw_next_marker(silhouette):
    """The overlay for the next throw: a glowing red frame around the icon
    and the weapon's outline traced in red, so the icon underneath reads as
    highlighted."""
    def draw(canvas):
        frame = RoundRect(5, 5, 91, 91, 20).outline(5)
        canvas.glow(frame, RED[1], 3, 0.5)
        canvas.fill(frame, RED[1])
        canvas.fill(silhouette().grown(OUTLINE / 2).outline(OUTLINE + 1), RED[1])
    return draw
