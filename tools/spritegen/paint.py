"""Paints: what colour a filled shape has at each point. Colours are
(r, g, b, a) tuples with channels 0..1 and straight (not premultiplied)
alpha."""
import math


def rgb(hex_code, alpha=1.0):
    """'#RRGGBB' as a colour tuple with the given alpha."""
    code = hex_code.lstrip("#")
    if len(code) != 6:
        raise ValueError(f"colour {hex_code!r} is not of the form #RRGGBB")
    return (int(code[0:2], 16) / 255, int(code[2:4], 16) / 255, int(code[4:6], 16) / 255, alpha)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def with_alpha(colour, alpha):
    return (colour[0], colour[1], colour[2], alpha)


class Solid:
    def __init__(self, colour):
        self.colour = colour

    def at(self, x, y):
        return self.colour


class _Gradient:
    """Colour stops [(t, colour), ...] with t rising from 0 to 1."""

    def __init__(self, stops):
        if len(stops) < 2:
            raise ValueError("a gradient needs two colour stops or more")
        self.stops = sorted(stops, key=lambda stop: stop[0])

    def colour_at(self, t):
        stops = self.stops
        if t <= stops[0][0]:
            return stops[0][1]
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t <= t1:
                return mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 1.0)
        return stops[-1][1]


class Linear(_Gradient):
    """A gradient along the line from (x0, y0) (t = 0) to (x1, y1) (t = 1)."""

    def __init__(self, x0, y0, x1, y1, stops):
        super().__init__(stops)
        self.x0, self.y0 = x0, y0
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy
        self.ux, self.uy = dx / length2, dy / length2

    def at(self, x, y):
        return self.colour_at((x - self.x0) * self.ux + (y - self.y0) * self.uy)


class Radial(_Gradient):
    """A gradient from the centre (t = 0) out to `radius` pixels (t = 1)."""

    def __init__(self, cx, cy, radius, stops):
        super().__init__(stops)
        self.cx, self.cy, self.radius = cx, cy, radius

    def at(self, x, y):
        return self.colour_at(math.hypot(x - self.cx, y - self.cy) / self.radius)


def vertical(y0, y1, top, bottom):
    """A top-to-bottom gradient between two colours."""
    return Linear(0, y0, 0, y1, [(0.0, top), (1.0, bottom)])
