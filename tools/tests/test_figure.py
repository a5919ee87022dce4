"""The character generator's limbs: the Euler angles it writes turn a
capsule's axis onto the limb, in the engine's z, then x, then y order."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "charactergen"))

import check  # noqa: E402
import figure  # noqa: E402
from common import norm  # noqa: E402


class LimbRotation(unittest.TestCase):
    DIRECTIONS = [(0, -1, 0), (0, 1, 0), (1, 0, 0), (0, 0, 1), (0, 0, -1), (0.3, -0.8, 0.5), (-0.2, 0.1, -0.97)]

    def test_the_capsule_axis_lands_on_the_limb(self):
        for direction in self.DIRECTIONS:
            with self.subTest(direction=direction):
                turned = check.rotate(check.euler(figure._euler_from_y(direction)), (0, 1, 0))
                for got, want in zip(turned, norm(direction)):
                    self.assertAlmostEqual(got, want, places=5)

    def test_a_limb_piece_spans_its_two_ends(self):
        look = figure.Look("Rig")
        look.limb("Legs", "Skin", "UpperLegL", (0, 0, 0), (0, -0.36, 0), 0.08)
        (_, _, bones, pieces), = look.groups
        self.assertEqual(bones, ["Rig/Hips/UpperLegL"])
        piece = pieces[0]
        self.assertEqual(piece["shape"], "Capsule")
        self.assertEqual(piece["position"], [0, -0.18, 0])
        # Height 2 along y: half the length plus the round end's radius.
        self.assertEqual(piece["scale"], [0.16, 0.26, 0.16])


if __name__ == "__main__":
    unittest.main()
