"""An RGBA canvas that composites anti-aliased shapes.

Pixels are premultiplied floats. A pixel's coverage by a shape is taken from
its centre when the centre lies clearly inside or outside, and otherwise from
a 4 x 4 grid of samples inside the pixel, so edges are smooth at a small cost.
"""
from spritegen.paint import Solid

# A pixel centre farther than this from an edge (in pixels) sees no edge in its
# pixel: the farthest sample of the 4 x 4 grid is 0.375 * sqrt(2) ~ 0.53 away.
_CLEAR = 0.54
_OFFSETS = [(i + 0.5) / 4 - 0.5 for i in range(4)]
_SAMPLES = [(dx, dy) for dy in _OFFSETS for dx in _OFFSETS]


def _coverage(shape, x, y):
    d = shape.distance(x, y)
    if d >= _CLEAR:
        return 0.0
    if d <= -_CLEAR:
        return 1.0
    inside = sum(1 for dx, dy in _SAMPLES if shape.distance(x + dx, y + dy) < 0.0)
    return inside / 16.0


def _smoothstep(edge0, edge1, v):
    t = max(0.0, min(1.0, (v - edge0) / (edge1 - edge0)))
    return t * t * (3.0 - 2.0 * t)


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [0.0] * (width * height * 4)

    def _span(self, bounds, pad):
        x0 = max(0, int(bounds[0] - pad))
        y0 = max(0, int(bounds[1] - pad))
        x1 = min(self.width, int(bounds[2] + pad) + 1)
        y1 = min(self.height, int(bounds[3] + pad) + 1)
        return x0, y0, x1, y1

    def _blend(self, index, colour, weight):
        a = colour[3] * weight
        if a <= 0.0:
            return
        px = self.pixels
        keep = 1.0 - a
        px[index] = colour[0] * a + px[index] * keep
        px[index + 1] = colour[1] * a + px[index + 1] * keep
        px[index + 2] = colour[2] * a + px[index + 2] * keep
        px[index + 3] = a + px[index + 3] * keep

    def fill(self, shape, paint, opacity=1.0):
        """Composites `shape` filled with `paint` (a Solid, Linear or Radial,
        or a plain colour tuple) over the canvas."""
        if isinstance(paint, tuple):
            paint = Solid(paint)
        x0, y0, x1, y1 = self._span(shape.bounds, 1)
        for y in range(y0, y1):
            cy = y + 0.5
            row = y * self.width
            for x in range(x0, x1):
                cx = x + 0.5
                cover = _coverage(shape, cx, cy)
                if cover > 0.0:
                    self._blend((row + x) * 4, paint.at(cx, cy), cover * opacity)

    def glow(self, shape, colour, softness, opacity=1.0):
        """Composites `shape` in `colour` with an edge that fades out over
        `softness` pixels on each side: soft shadows and halos."""
        x0, y0, x1, y1 = self._span(shape.bounds, softness + 1)
        for y in range(y0, y1):
            cy = y + 0.5
            row = y * self.width
            for x in range(x0, x1):
                d = shape.distance(x + 0.5, cy)
                if d < softness:
                    cover = 1.0 - _smoothstep(-softness, softness, d)
                    self._blend((row + x) * 4, colour, cover * opacity)

    def paste(self, other, left, top):
        """Composites the whole of canvas `other` over this one with its top
        left corner at pixel (left, top)."""
        for y in range(other.height):
            ty = top + y
            if not 0 <= ty < self.height:
                continue
            for x in range(other.width):
                tx = left + x
                if not 0 <= tx < self.width:
                    continue
                src = (y * other.width + x) * 4
                dst = (ty * self.width + tx) * 4
                keep = 1.0 - other.pixels[src + 3]
                for c in range(4):
                    self.pixels[dst + c] = other.pixels[src + c] + self.pixels[dst + c] * keep

    def _bleed(self, rgb, alpha, passes):
        """Gives fully transparent pixels the colour of their visible
        neighbours, so that filtered and mipmapped drawing shows no dark
        fringe around the sprite."""
        w, h = self.width, self.height
        known = [a > 0 for a in alpha]
        for _ in range(passes):
            grown = []
            for i in range(w * h):
                if known[i]:
                    continue
                x, y = i % w, i // w
                near = [j for j in (i - 1 if x > 0 else -1, i + 1 if x < w - 1 else -1,
                                    i - w if y > 0 else -1, i + w if y < h - 1 else -1)
                        if j >= 0 and known[j]]
                if near:
                    for c in range(3):
                        rgb[i * 3 + c] = sum(rgb[j * 3 + c] for j in near) / len(near)
                    grown.append(i)
            if not grown:
                break
            for i in grown:
                known[i] = True

    def to_rgba8(self, bleed=4):
        """The canvas as straight-alpha RGBA bytes, the top row first."""
        count = self.width * self.height
        px = self.pixels
        alpha = [px[i * 4 + 3] for i in range(count)]
        rgb = [0.0] * (count * 3)
        for i in range(count):
            a = alpha[i]
            if a > 0.0:
                for c in range(3):
                    rgb[i * 3 + c] = px[i * 4 + c] / a
        self._bleed(rgb, [round(a * 255) for a in alpha], bleed)
        out = bytearray(count * 4)
        for i in range(count):
            for c in range(3):
                out[i * 4 + c] = max(0, min(255, round(rgb[i * 3 + c] * 255)))
            out[i * 4 + 3] = max(0, min(255, round(alpha[i] * 255)))
        return bytes(out)
