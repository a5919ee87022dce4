"""The rasteriser: coverage, anti-aliasing, compositing and edge bleeding."""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))

from spritegen.canvas import Canvas  # noqa: E402
from spritegen.paint import Linear, rgb  # noqa: E402
from spritegen.shapes import Arc, Circle, Polygon, RoundRect, Stroke  # noqa: E402


def _alphas(canvas):
    return canvas.pixels[3::4]


class Coverage(unittest.TestCase):
    def test_filled_area_matches_the_shape(self):
        cases = [
            ("circle", Circle(32.3, 31.7, 20.0), math.pi * 400.0),
            ("rounded rectangle", RoundRect(5.5, 9.25, 55.5, 41.25, 8.0), 50 * 32 - (4 - math.pi) * 64),
            ("triangle", Polygon([(4, 60), (60, 60), (32, 4.5)]), 0.5 * 56 * 55.5),
            ("stroke", Stroke([(10, 32), (54, 32)], 6.0), 44 * 6 + math.pi * 9),
            ("half ring", Arc(32, 32, 20, 0, 180, 4), math.pi * 20 * 4 + math.pi * 4),
        ]
        for name, shape, area in cases:
            with self.subTest(shape=name):
                canvas = Canvas(64, 64)
                canvas.fill(shape, rgb("#FFFFFF"))
                self.assertAlmostEqual(sum(_alphas(canvas)) / area, 1.0, delta=0.01)

    def test_edges_are_smooth_and_the_inside_solid(self):
        canvas = Canvas(64, 64)
        canvas.fill(Circle(32, 32, 20.3), rgb("#FFFFFF"))
        alphas = _alphas(canvas)
        self.assertEqual(alphas[32 * 64 + 32], 1.0)
        self.assertEqual(alphas[0], 0.0)
        edge = [a for a in alphas if 0.0 < a < 1.0]
        self.assertGreater(len(edge), 2 * math.pi * 20 * 0.8)
        self.assertGreater(len({round(a * 16) for a in edge}), 8)

    def test_a_hole_cut_out_stays_empty(self):
        canvas = Canvas(64, 64)
        canvas.fill(Circle(32, 32, 24) - Circle(32, 32, 10), rgb("#FFFFFF"))
        self.assertEqual(_alphas(canvas)[32 * 64 + 32], 0.0)
        self.assertEqual(_alphas(canvas)[32 * 64 + 32 + 17], 1.0)


class Compositing(unittest.TestCase):
    def test_translucent_paint_blends_over_what_is_below(self):
        canvas = Canvas(4, 4)
        canvas.fill(RoundRect(0, 0, 4, 4), rgb("#0000FF"))
        canvas.fill(RoundRect(0, 0, 4, 4), rgb("#FF0000", 0.25))
        r, g, b, a = canvas.to_rgba8()[:4]
        self.assertEqual((r, g, b, a), (64, 0, 191, 255))

    def test_a_gradient_runs_from_its_first_stop_to_its_last(self):
        canvas = Canvas(64, 1)
        canvas.fill(RoundRect(0, 0, 64, 1), Linear(0, 0, 64, 0, [(0.0, rgb("#000000")), (1.0, rgb("#FFFFFF"))]))
        rgba = canvas.to_rgba8()
        reds = [rgba[i * 4] for i in range(64)]
        self.assertEqual(reds, sorted(reds))
        self.assertLess(reds[0], 4)
        self.assertGreater(reds[-1], 251)

    def test_transparent_pixels_take_the_colour_of_their_neighbours(self):
        canvas = Canvas(16, 16)
        canvas.fill(RoundRect(4, 4, 12, 12), rgb("#FF8000"))
        rgba = canvas.to_rgba8()
        corner = rgba[(1 * 16 + 6) * 4:(1 * 16 + 6) * 4 + 4]
        self.assertEqual(tuple(corner), (255, 128, 0, 0))


if __name__ == "__main__":
    unittest.main()
