"""Both generators end to end: they write their files, the self-check
accepts them, is deterministic, and rejects damaged files."""
import contextlib
import io
import os
import pathlib
import sys
import tempfile
import unittest
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))

import make_sounds  # noqa: E402
import make_sprites  # noqa: E402
from soundgen import synth  # noqa: E402


def _run(main, *args):
    with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()) as errors:
        code = main(list(args))
    return code, errors.getvalue()


class SpriteGenerator(unittest.TestCase):
    NAMES = ("White", "Coin", "OffMark")

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.out = self.folder.name
        self.assertEqual(_run(make_sprites.main, "--out", self.out, "--only", *self.NAMES)[0], 0)

    def tearDown(self):
        self.folder.cleanup()

    def path(self, name):
        return os.path.join(self.out, name + ".png")

    def test_written_sprites_pass_the_check_and_are_the_same_every_run(self):
        first = pathlib.Path(self.path("Coin")).read_bytes()
        self.assertEqual(_run(make_sprites.main, "--out", self.out, "--check", "--only", *self.NAMES)[0], 0)
        _run(make_sprites.main, "--out", self.out, "--only", "Coin")
        self.assertEqual(pathlib.Path(self.path("Coin")).read_bytes(), first)

    def test_the_check_names_a_damaged_or_missing_sprite(self):
        data = bytearray(pathlib.Path(self.path("Coin")).read_bytes())
        data[40] ^= 0xFF
        pathlib.Path(self.path("Coin")).write_bytes(bytes(data))
        os.remove(self.path("OffMark"))
        code, errors = _run(make_sprites.main, "--out", self.out, "--check", "--only", *self.NAMES)
        self.assertEqual(code, 1)
        self.assertIn("Coin.png: bad CRC", errors)
        self.assertIn("OffMark.png: cannot be read", errors)

    def test_the_check_rejects_a_sprite_of_the_wrong_size(self):
        coin = pathlib.Path(self.path("Coin")).read_bytes()
        pathlib.Path(self.path("White")).write_bytes(coin)
        code, errors = _run(make_sprites.main, "--out", self.out, "--check", "--only", "White")
        self.assertEqual(code, 1)
        self.assertIn("64 x 64 pixels, 4 x 4 expected", errors)

    def test_every_sprite_name_is_unique(self):
        names = [sprite.name for sprite in make_sprites.SPRITES]
        self.assertEqual(len(names), len(set(names)))


class SoundGenerator(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.out = cls.folder.name
        cls.code = _run(make_sounds.main, "--out", cls.out)[0]

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def path(self, name):
        return os.path.join(self.out, name + ".wav")

    def rewrite(self, name, frames, rate=44100):
        with wave.open(self.path(name), "wb") as file:
            file.setnchannels(1)
            file.setsampwidth(2)
            file.setframerate(rate)
            file.writeframes(frames)

    def test_written_sounds_pass_the_check_and_are_the_same_every_run(self):
        self.assertEqual(self.code, 0)
        first = pathlib.Path(self.path("ricochet")).read_bytes()
        with tempfile.TemporaryDirectory() as again:
            _run(make_sounds.main, "--out", again, "--only", "ricochet")
            self.assertEqual(pathlib.Path(os.path.join(again, "ricochet.wav")).read_bytes(), first)

    def test_the_check_rejects_sounds_that_do_not_fit(self):
        loud = (b"\xff\x7f\x01\x80" * 4000)
        click = b"\x00\x00" * 22049 + b"\x00\x60" + b"\x00\x00" * 22050
        cases = [
            ("hit", lambda: self.rewrite("hit", loud), "peaks at 0.00 dBFS"),
            ("player", lambda: self.rewrite("player", b"\x00\x10" * 100, rate=22050), "mono 16-bit 44100 Hz"),
            ("flight", lambda: self.rewrite("flight", click[:-2000]), "a loop of 1.0 s expected"),
            ("girl", lambda: pathlib.Path(self.path("girl")).write_bytes(b"RIFF"), "not a readable WAV"),
        ]
        for name, damage, words in cases:
            with self.subTest(sound=name):
                damage()
                code, errors = _run(make_sounds.main, "--out", self.out, "--check", "--only", name)
                self.assertEqual(code, 1)
                self.assertIn(words, errors)

    def test_a_loop_that_clicks_at_its_seam_is_rejected(self):
        self.assertIsNone(make_sounds.seam_problem(make_sounds.render("flight")))
        whole = synth.sine(1.0, 440.0)
        self.assertIsNone(make_sounds.seam_problem(whole))
        quarter_over = synth.sine(1.0, 440.25)  # stops a quarter cycle past its start: a jump
        self.assertIn("jumps by", make_sounds.seam_problem(quarter_over))


if __name__ == "__main__":
    unittest.main()
