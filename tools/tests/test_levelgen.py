"""The level generator: camera framing, the readability rules it enforces,
and the shipped level files being what it writes."""
import contextlib
import io
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, os.pardir))
sys.path.insert(0, os.path.join(HERE, os.pardir, "levelgen"))

import framing  # noqa: E402
import kit  # noqa: E402
import make_levels  # noqa: E402


def small_room(number=99):
    level = kit.Level(number, ["Sickle"])
    level.room(-2.5, -4, 2.5, 4)
    level.player(0, -3)
    return level


class Framing(unittest.TestCase):
    def test_every_framed_point_lands_inside_the_margins(self):
        points = [(-3, 0, -5), (3, 0, -5), (-3, 0, 5), (3, 0, 5), (0, 2.3, 4)]
        left, right, top, bottom = 0.0, 0.0, 0.14, 0.10
        camera = framing.frame(points, 42, margin=(left, right, top, bottom))
        for p in points:
            x, y = camera.screen(p)
            self.assertGreaterEqual(x, -0.5)
            self.assertLessEqual(x, framing.SCREEN_W + 0.5)
            self.assertGreaterEqual(y, bottom * framing.SCREEN_H - 0.5)
            self.assertLessEqual(y, (1 - top) * framing.SCREEN_H + 0.5)

    def test_a_figure_nearer_the_camera_stands_taller(self):
        camera = framing.Camera((0, 10, -12), 42)
        self.assertGreater(camera.figure_pixels(0, -3), camera.figure_pixels(0, 3))
        self.assertIsNone(camera.screen((0, 10, -20)))  # behind the camera

    def test_a_wider_arena_pushes_the_camera_back(self):
        narrow = framing.frame([(-2, 0, -4), (2, 0, 4)], 42)
        wide = framing.frame([(-5, 0, -4), (5, 0, 4)], 42)
        self.assertGreater(narrow.figure_pixels(0, 3), wide.figure_pixels(0, 3))


class Rules(unittest.TestCase):
    def test_an_enemy_too_small_on_screen_is_an_error_naming_the_level(self):
        level = kit.Level(98, ["Sickle"])
        level.room(-8, -8, 8, 8)
        level.player(0, -7)
        level.enemy(0, 7)
        with self.assertRaisesRegex(ValueError, r"Level98: figure at \(0, 7\) is \d+ pixels tall"):
            level.json(1)

    def test_a_hint_level_keeps_its_enemies_out_of_the_lower_third(self):
        level = small_room()
        level.hint_clear = True
        level.enemy(1.5, -3.8)
        with self.assertRaisesRegex(ValueError, "lower third"):
            level.json(1)

    def test_stars_follow_the_fewest_throws(self):
        for given, fewest, stars in ((2, 1, (0, 1)), (4, 3, (0, 1)), (3, 1, (1, 2)), (2, 2, (0, 0))):
            level = kit.Level(97, ["Sickle"] * given)
            self.assertEqual(level.stars_for(fewest), stars, (given, fewest))

    def test_figures_are_placed_after_the_player_they_face(self):
        level = kit.Level(96, ["Sickle"])
        with self.assertRaisesRegex(ValueError, "place the player"):
            level.enemy(0, 3)


class ShippedLevels(unittest.TestCase):
    def test_the_shipped_files_are_what_the_generator_writes(self):
        with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()) as errors:
            code = make_levels.main(["--check"])
        self.assertEqual(code, 0, errors.getvalue())


if __name__ == "__main__":
    unittest.main()
