"""Buttons: the wide caption buttons of the panels and the round buttons of
the main screen and the settings fold-out, each with a white symbol."""
import math

from spritegen.paint import rgb
from spritegen.shapes import Arc, Circle, Ellipse, Polygon, RoundRect, Stroke, Union
from spritegen.style import BLUE, GREEN, GREY, INK, ORANGE, PURPLE, RED, WHITE, drop_shadow, pill_button, round_button

SYMBOL_SHADE = rgb("#000000", 0.22)


def draw_pill(colours):
    def draw(canvas):
        pill_button(canvas, colours)
    return draw


draw_button_green = draw_pill(GREEN)
draw_button_orange = draw_pill(ORANGE)


def _symbol(canvas, shape, colour=WHITE):
    """A symbol on a button face: a faint shade below it, then the symbol."""
    canvas.fill(shape.moved(0, 2), SYMBOL_SHADE)
    canvas.fill(shape, colour)


def draw_restart(canvas):
    """A round button with a circular arrow."""
    cx, cy, r = round_button(canvas, BLUE)
    radius, width = r * 0.5, r * 0.2
    start, sweep = -40.0, 280.0
    end = math.radians(start + sweep)
    tip_x, tip_y = cx + radius * math.cos(end), cy + radius * math.sin(end)
    # The head points along the arc's direction at its end (clockwise).
    along = (-math.sin(end), math.cos(end))
    out = (math.cos(end), math.sin(end))
    head = r * 0.28
    arrow = Polygon([
        (tip_x + out[0] * head, tip_y + out[1] * head),
        (tip_x - out[0] * head, tip_y - out[1] * head),
        (tip_x + along[0] * head * 1.1, tip_y + along[1] * head * 1.1),
    ]).grown(1.5)
    _symbol(canvas, Arc(cx, cy, radius, start, sweep - 10, width) | arrow)


def draw_gear_button(canvas):
    """A round button with a gear."""
    cx, cy, r = round_button(canvas, PURPLE)
    teeth = [RoundRect(cx - r * 0.12, cy - r * 0.62, cx + r * 0.12, cy, r * 0.05).rotated(i * 45, cx, cy)
             for i in range(8)]
    gear = (Circle(cx, cy, r * 0.44) | Union(*teeth)) - Circle(cx, cy, r * 0.18)
    _symbol(canvas, gear)


def _phone(cx, cy, r):
    body = RoundRect(cx - r * 0.24, cy - r * 0.42, cx + r * 0.24, cy + r * 0.42, r * 0.1)
    screen = RoundRect(cx - r * 0.15, cy - r * 0.3, cx + r * 0.15, cy + r * 0.22, r * 0.03)
    return (body - screen) | Circle(cx, cy + r * 0.32, r * 0.045)


def _vibration_waves(cx, cy, r):
    """Two short arcs on each side of the phone."""
    waves = []
    for start in (145.0, -35.0):
        for reach in (0.42, 0.6):
            waves.append(Arc(cx, cy, r * reach, start, 70.0, r * 0.09))
    return Union(*waves)


def draw_vibration(on):
    """The vibration button: a phone, shaking while vibration is on, on a
    grey button while it is off."""
    def draw(canvas):
        cx, cy, r = round_button(canvas, GREEN if on else GREY)
        symbol = _phone(cx, cy, r)
        if on:
            symbol = symbol | _vibration_waves(cx, cy, r)
        _symbol(canvas, symbol)
    return draw


def _note(cx, cy, r):
    """Two beamed eighth notes."""
    left, right = cx - r * 0.28, cx + r * 0.3
    heads = Ellipse(left - r * 0.1, cy + r * 0.32, r * 0.17, r * 0.13).rotated(-20, left - r * 0.1, cy + r * 0.32)
    heads = heads | Ellipse(right - r * 0.1, cy + r * 0.22, r * 0.17, r * 0.13).rotated(-20, right - r * 0.1,
                                                                                        cy + r * 0.22)
    stems = Stroke([(left + r * 0.04, cy + r * 0.3), (left + r * 0.04, cy - r * 0.38)], r * 0.1)
    stems = stems | Stroke([(right + r * 0.04, cy + r * 0.2), (right + r * 0.04, cy - r * 0.48)], r * 0.1)
    beam = Polygon([(left - r * 0.01, cy - r * 0.3), (right + r * 0.09, cy - r * 0.42),
                    (right + r * 0.09, cy - r * 0.62), (left - r * 0.01, cy - r * 0.5)])
    return heads | stems | beam


def draw_music(on):
    """The music button: a note, on a grey button with a red slash while
    sound is off."""
    def draw(canvas):
        cx, cy, r = round_button(canvas, ORANGE if on else GREY)
        _symbol(canvas, _note(cx, cy, r))
        if not on:
            _slash(canvas, cx, cy, r * 0.62, r * 0.16)
    return draw


def _slash(canvas, cx, cy, reach, width):
    d = reach / math.sqrt(2)
    slash = Stroke([(cx - d, cy - d), (cx + d, cy + d)], width)
    canvas.fill(slash.grown(3), WHITE)
    canvas.fill(slash, RED[1])


def draw_off_mark(canvas):
    """A red slash that crosses out the button under it."""
    size = canvas.width
    c = size / 2
    slash = Stroke([(c - size * 0.3, c - size * 0.3), (c + size * 0.3, c + size * 0.3)], size * 0.1)
    drop_shadow(canvas, slash, dy=2, softness=2, alpha=0.3)
    canvas.fill(slash.grown(3.5), WHITE)
    canvas.fill(slash.grown(1), INK)
    canvas.fill(slash, RED[1])
