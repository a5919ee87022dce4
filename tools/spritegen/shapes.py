"""Shapes as signed distance functions, in pixels (y grows downwards).

`distance(x, y)` is negative inside a shape, positive outside, and changes by
at most the distance the point moves (it is 1-Lipschitz). That is what lets
the canvas take a pixel as wholly inside or outside from its centre alone
when the centre lies farther than a pixel's half diagonal from the edge, and
supersample only the pixels an edge may cross. Unions, intersections,
differences, offsets and rigid moves all keep the property.

Angles are degrees, measured clockwise on screen from the +x axis.
"""
import math

FAR = 1.0e9
UNBOUNDED = (-FAR, -FAR, FAR, FAR)


class Shape:
    """Base of all shapes: a distance function and a bounding box
    (x0, y0, x1, y1) that holds every point with a negative distance."""

    bounds = UNBOUNDED

    def distance(self, x, y):
        raise NotImplementedError

    def __or__(self, other):
        return Union(self, other)

    def __and__(self, other):
        return Intersection(self, other)

    def __sub__(self, other):
        return Difference(self, other)

    def grown(self, amount):
        """The shape with its edge pushed out by `amount` pixels (in when
        negative); corners round off."""
        return Offset(self, amount)

    def outline(self, width):
        """A band `width` pixels wide centred on the edge."""
        return Outline(self, width)

    def moved(self, dx, dy):
        return Moved(self, dx, dy)

    def rotated(self, degrees, cx, cy):
        return Rotated(self, degrees, cx, cy)

    def scaled(self, factor, cx, cy):
        return Scaled(self, factor, cx, cy)


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r
        self.bounds = (cx - r, cy - r, cx + r, cy + r)

    def distance(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r


class Ellipse(Shape):
    """An ellipse with half axes rx, ry; the distance is the scaled-circle
    distance times the smaller half axis, which underestimates the true one
    and so stays 1-Lipschitz."""

    def __init__(self, cx, cy, rx, ry):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        self.bounds = (cx - rx, cy - ry, cx + rx, cy + ry)

    def distance(self, x, y):
        u = (x - self.cx) / self.rx
        v = (y - self.cy) / self.ry
        return (math.hypot(u, v) - 1.0) * min(self.rx, self.ry)


class RoundRect(Shape):
    """An axis-aligned rectangle from (x0, y0) to (x1, y1) with corners
    rounded to `radius` pixels."""

    def __init__(self, x0, y0, x1, y1, radius=0.0):
        self.cx, self.cy = (x0 + x1) / 2, (y0 + y1) / 2
        self.r = min(radius, (x1 - x0) / 2, (y1 - y0) / 2)
        self.hx = (x1 - x0) / 2 - self.r
        self.hy = (y1 - y0) / 2 - self.r
        self.bounds = (x0, y0, x1, y1)

    def distance(self, x, y):
        qx = abs(x - self.cx) - self.hx
        qy = abs(y - self.cy) - self.hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - self.r


def _segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def _points_bounds(points, pad=0.0):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return (min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)


class Polygon(Shape):
    """A closed polygon through `points`; inside by the even-odd rule."""

    def __init__(self, points):
        if len(points) < 3:
            raise ValueError(f"a polygon needs 3 points or more, {len(points)} given")
        self.points = [(float(x), float(y)) for x, y in points]
        self.bounds = _points_bounds(self.points)

    def distance(self, x, y):
        best = FAR
        inside = False
        pts = self.points
        ax, ay = pts[-1]
        for bx, by in pts:
            best = min(best, _segment_distance(x, y, ax, ay, bx, by))
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
            ax, ay = bx, by
        return -best if inside else best


class Stroke(Shape):
    """A polyline `width` pixels wide with round caps and joins."""

    def __init__(self, points, width):
        self.points = [(float(x), float(y)) for x, y in points]
        self.half = width / 2
        self.bounds = _points_bounds(self.points, self.half)

    def distance(self, x, y):
        pts = self.points
        if len(pts) == 1:
            return math.hypot(x - pts[0][0], y - pts[0][1]) - self.half
        best = min(_segment_distance(x, y, *pts[i], *pts[i + 1]) for i in range(len(pts) - 1))
        return best - self.half


class Arc(Shape):
    """A circular arc of radius `r` around (cx, cy), from `start` through
    `sweep` degrees clockwise, `width` pixels wide, with round caps."""

    def __init__(self, cx, cy, r, start, sweep, width):
        self.cx, self.cy, self.r = cx, cy, r
        self.start, self.sweep = start % 360.0, min(abs(sweep), 360.0)
        self.half = width / 2
        self.ends = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
                     for a in (self.start, self.start + self.sweep)]
        pad = r + self.half
        self.bounds = (cx - pad, cy - pad, cx + pad, cy + pad)

    def distance(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        angle = math.degrees(math.atan2(dy, dx))
        if (angle - self.start) % 360.0 <= self.sweep:
            return abs(math.hypot(dx, dy) - self.r) - self.half
        return min(math.hypot(x - ex, y - ey) for ex, ey in self.ends) - self.half


class HalfPlane(Shape):
    """Every point on the side of the line through (px, py) that the normal
    (nx, ny) points away from."""

    def __init__(self, px, py, nx, ny):
        length = math.hypot(nx, ny)
        self.nx, self.ny = nx / length, ny / length
        self.c = self.nx * px + self.ny * py

    def distance(self, x, y):
        return self.nx * x + self.ny * y - self.c


def _union_bounds(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


class Union(Shape):
    def __init__(self, *parts):
        self.parts = parts
        self.bounds = parts[0].bounds
        for part in parts[1:]:
            self.bounds = _union_bounds(self.bounds, part.bounds)

    def distance(self, x, y):
        # A part's distance is never below the distance to its box, so parts
        # whose box lies farther than the best distance so far are skipped.
        best = FAR
        for part in self.parts:
            x0, y0, x1, y1 = part.bounds
            if math.hypot(max(x0 - x, 0.0, x - x1), max(y0 - y, 0.0, y - y1)) < best:
                best = min(best, part.distance(x, y))
        return best


class Intersection(Shape):
    def __init__(self, *parts):
        self.parts = parts
        b = parts[0].bounds
        for part in parts[1:]:
            p = part.bounds
            b = (max(b[0], p[0]), max(b[1], p[1]), min(b[2], p[2]), min(b[3], p[3]))
        self.bounds = b

    def distance(self, x, y):
        return max(part.distance(x, y) for part in self.parts)


class Difference(Shape):
    def __init__(self, keep, cut):
        self.keep, self.cut = keep, cut
        self.bounds = keep.bounds

    def distance(self, x, y):
        return max(self.keep.distance(x, y), -self.cut.distance(x, y))


class Offset(Shape):
    def __init__(self, shape, amount):
        self.shape, self.amount = shape, amount
        b = shape.bounds
        self.bounds = (b[0] - amount, b[1] - amount, b[2] + amount, b[3] + amount)

    def distance(self, x, y):
        return self.shape.distance(x, y) - self.amount


class Outline(Shape):
    def __init__(self, shape, width):
        self.shape, self.half = shape, width / 2
        b = shape.bounds
        self.bounds = (b[0] - self.half, b[1] - self.half, b[2] + self.half, b[3] + self.half)

    def distance(self, x, y):
        return abs(self.shape.distance(x, y)) - self.half


class Moved(Shape):
    def __init__(self, shape, dx, dy):
        self.shape, self.dx, self.dy = shape, dx, dy
        b = shape.bounds
        self.bounds = (b[0] + dx, b[1] + dy, b[2] + dx, b[3] + dy)

    def distance(self, x, y):
        return self.shape.distance(x - self.dx, y - self.dy)


class Rotated(Shape):
    """The shape turned `degrees` clockwise on screen around (cx, cy)."""

    def __init__(self, shape, degrees, cx, cy):
        self.shape, self.cx, self.cy = shape, cx, cy
        a = math.radians(degrees)
        self.cos, self.sin = math.cos(a), math.sin(a)
        b = shape.bounds
        if b == UNBOUNDED:
            self.bounds = UNBOUNDED
        else:
            corners = [self._forward(x, y) for x in (b[0], b[2]) for y in (b[1], b[3])]
            self.bounds = _points_bounds(corners)

    def _forward(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        return (self.cx + dx * self.cos - dy * self.sin, self.cy + dx * self.sin + dy * self.cos)

    def distance(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        return self.shape.distance(self.cx + dx * self.cos + dy * self.sin,
                                   self.cy - dx * self.sin + dy * self.cos)


class Scaled(Shape):
    """The shape scaled by `factor` around (cx, cy)."""

    def __init__(self, shape, factor, cx, cy):
        self.shape, self.f, self.cx, self.cy = shape, factor, cx, cy
        b = shape.bounds
        self.bounds = (cx + (b[0] - cx) * factor, cy + (b[1] - cy) * factor,
                       cx + (b[2] - cx) * factor, cy + (b[3] - cy) * factor)

    def distance(self, x, y):
        return self.shape.distance(self.cx + (x - self.cx) / self.f,
                                   self.cy + (y - self.cy) / self.f) * self.f


def star_points(cx, cy, outer, inner, count=5, turn=-90.0):
    """The corner points of a star with `count` tips, the first pointing at
    `turn` degrees (straight up by default)."""
    points = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / count)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points
