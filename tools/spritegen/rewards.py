"""The coin and the stars of the win panel."""
from spritegen.paint import Linear, Radial, rgb, with_alpha
from spritegen.shapes import Arc, Circle, Ellipse, Polygon, star_points
from spritegen.style import GOLD, INK, WHITE, drop_shadow


def draw_coin(canvas):
    """A gold coin with a rim and an embossed star."""
    size = canvas.width
    c = size / 2
    r = c - 4
    coin = Circle(c, c - 1, r)
    drop_shadow(canvas, coin, dy=2, softness=2, alpha=0.3)
    canvas.fill(coin.grown(1.5), rgb("#8A5200"))
    canvas.fill(coin, Linear(0, 0, size, size, [(0.0, GOLD[0]), (0.45, GOLD[1]), (1.0, GOLD[2])]))
    face = Circle(c, c - 1, r * 0.74)
    canvas.fill(face, Linear(size, size, 0, 0, [(0.0, rgb("#FFE36E")), (1.0, rgb("#E89B00"))]))
    canvas.fill(face.outline(1.5), rgb("#C47A00", 0.8))
    star = Polygon(star_points(c, c - 1, r * 0.5, r * 0.22)).grown(0.8)
    canvas.fill(star.moved(0, 1.5), rgb("#B86E00", 0.8))
    canvas.fill(star, rgb("#FFF3B0"))
    canvas.fill(Arc(c, c - 1, r * 0.86, 200, 60, 2.5), with_alpha(WHITE, 0.8))


def _star(canvas):
    size = canvas.width
    c = size / 2
    return Polygon(star_points(c, c + size * 0.04, size * 0.42, size * 0.2)).grown(size * 0.04)


def draw_star_lit(canvas):
    """A shining gold star with a dark orange rim and a lit upper half."""
    size = canvas.width
    c = size / 2
    star = _star(canvas)
    drop_shadow(canvas, star, dy=4, softness=4, alpha=0.3)
    canvas.fill(star.grown(4), rgb("#B85C00"))
    canvas.fill(star, Radial(c, c - size * 0.1, size * 0.5, [(0.0, GOLD[0]), (0.55, GOLD[1]), (1.0, GOLD[2])]))
    inner = Polygon(star_points(c, c + size * 0.04, size * 0.27, size * 0.12)).grown(size * 0.02)
    canvas.fill(inner, Radial(c, c - size * 0.05, size * 0.3, [(0.0, rgb("#FFF8C8")), (1.0, rgb("#FFD23A"))]))
    shine = Ellipse(c - size * 0.1, c - size * 0.12, size * 0.09, size * 0.045).rotated(-30, c - size * 0.1,
                                                                                     c - size * 0.12)
    canvas.fill(shine, with_alpha(WHITE, 0.75))


def draw_star_empty(canvas):
    """An unlit star slot: a dim, sunken star shape."""
    star = _star(canvas)
    canvas.fill(star.grown(4), rgb("#FFFFFF", 0.9))
    canvas.fill(star, rgb("#5B6B86"))
    canvas.fill(star - star.moved(0, 5), with_alpha(INK, 0.45))
