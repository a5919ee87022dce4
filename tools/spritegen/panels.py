"""Backgrounds and bars: the panel card, the weapon-unlock bars, the level
badge, the enemies' health bar and the plain white square."""
from spritegen.canvas import Canvas
from spritegen.paint import Linear, rgb, vertical, with_alpha
from spritegen.shapes import Polygon, RoundRect, Union
from spritegen.style import BLUE, INK, RED, SHADOW, WHITE, drop_shadow, gloss


def draw_panel_background(canvas):
    """A white card with rounded corners and a soft shadow; the margin
    around it holds the shadow."""
    w, h = canvas.width, canvas.height
    card = RoundRect(28, 20, w - 28, h - 36, 48)
    canvas.glow(card.moved(0, 12), SHADOW, 18, 0.3)
    canvas.fill(card.grown(4), rgb("#D5DEEB"))
    canvas.fill(card, vertical(20, h - 36, rgb("#FFFFFF"), rgb("#EAF0F8")))
    canvas.fill(RoundRect(40, 32, w - 40, h - 48, 38).outline(3), rgb("#FFFFFF", 0.9))


def _stripes(x0, y0, x1, y1, width, gap):
    """Slanted bands across a box, for the moving look of a progress bar."""
    bands = []
    x = x0 - (y1 - y0)
    while x < x1:
        bands.append(Polygon([(x, y1), (x + width, y1), (x + width + (y1 - y0), y0), (x + (y1 - y0), y0)]))
        x += width + gap
    return Union(*bands)


# The track of a weapon-unlock bar is the bottom BAR_TRACK_HEIGHT rows of
# its pictures; the empty bar shows the weapon it unlocks above the track.
BAR_TRACK_HEIGHT = 48
BAR_ICON_SIZE = 96


def _track(canvas):
    w, h = canvas.width, canvas.height
    top = h - BAR_TRACK_HEIGHT
    return RoundRect(3, top + 3, w - 3, h - 3, (BAR_TRACK_HEIGHT - 6) / 2)


def draw_bar_empty(top, bottom, draw_weapon):
    """An empty weapon-unlock bar: the weapon it unlocks, drawn by
    `draw_weapon` on its own 96 x 96 canvas, centred above a dark rounded
    track with a white rim, an inner shadow along its top and a faint
    reflection along its bottom."""
    def draw(canvas):
        icon = Canvas(BAR_ICON_SIZE, BAR_ICON_SIZE)
        draw_weapon(icon)
        canvas.paste(icon, (canvas.width - BAR_ICON_SIZE) // 2, 0)
        track = _track(canvas)
        canvas.fill(track, WHITE)
        inner = track.grown(-4)
        x0, y0, x1, y1 = inner.bounds
        canvas.fill(inner, vertical(y0, y1, top, bottom))
        canvas.fill(inner - inner.moved(0, 4), rgb("#141B28", 0.55))
        reflection = RoundRect(x0 + 12, y0 + (y1 - y0) * 0.6, x1 - 12, y1 - 3, 5)
        canvas.fill(reflection, rgb("#FFFFFF", 0.07))
    return draw


def draw_bar_fill(colours):
    """The bar's fill, drawn where the empty bar's inside is: a glossy band
    in the given colours with slanted stripes."""
    light, mid, dark = colours

    def draw(canvas):
        fill = _track(canvas).grown(-6)
        x0, y0, x1, y1 = fill.bounds
        canvas.fill(fill, vertical(y0, y1, light, dark))
        canvas.fill(fill & _stripes(x0, y0, x1, y1, 14, 18), with_alpha(WHITE, 0.18))
        canvas.fill(fill - fill.moved(0, -3), with_alpha(dark, 0.6))
        shine = RoundRect(x0 + 8, y0 + 3, x1 - 8, y0 + (y1 - y0) * 0.45, (y1 - y0) * 0.2)
        gloss(canvas, shine, y0, y0 + (y1 - y0) * 0.5, 0.55)
    return draw


def draw_level_badge(canvas):
    """The pill behind the level caption of the main screen."""
    w, h = canvas.width, canvas.height
    pill = RoundRect(8, 6, w - 8, h - 12, (h - 18) / 2)
    drop_shadow(canvas, pill, dy=4, softness=4, alpha=0.3)
    canvas.fill(pill.grown(3), WHITE)
    canvas.fill(pill, vertical(6, h - 12, BLUE[0], BLUE[2]))
    shine = RoundRect(24, 10, w - 24, h * 0.42, 12)
    gloss(canvas, shine, 8, h * 0.45, 0.45)


def draw_health_back(canvas):
    """The dark back of an enemy's health bar."""
    w, h = canvas.width, canvas.height
    canvas.fill(RoundRect(0, 0, w, h, h / 2), with_alpha(INK, 0.85))


def draw_health_fill(canvas):
    """The red fill of an enemy's health bar, inset into its back."""
    w, h = canvas.width, canvas.height
    fill = RoundRect(3, 3, w - 3, h - 3, (h - 6) / 2)
    canvas.fill(fill, Linear(0, 3, 0, h - 3, [(0.0, RED[0]), (0.5, RED[1]), (1.0, RED[2])]))
    gloss(canvas, RoundRect(7, 4, w - 7, h / 2, 3), 3, h / 2, 0.5)


def draw_white(canvas):
    """Opaque white, for images that show a plain coloured rectangle."""
    canvas.fill(RoundRect(0, 0, canvas.width, canvas.height), WHITE)
