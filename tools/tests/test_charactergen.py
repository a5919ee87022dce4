"""The character generator writes exactly the shipped characters, poses,
weapons, props and materials, so that running it again loses no change
made to them."""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
GENERATOR = HERE.parent / "charactergen" / "build.py"
SHIPPED = HERE.parent.parent / "content"


class ShippedCharacters(unittest.TestCase):
    def test_the_shipped_files_are_what_the_generator_writes(self):
        with tempfile.TemporaryDirectory() as out:
            run = subprocess.run([sys.executable, str(GENERATOR)], env={**os.environ, "CONTENT": out},
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)
            written = sorted(path for path in pathlib.Path(out).rglob("*") if path.is_file())
            self.assertTrue(written)
            for path in written:
                relative = path.relative_to(out)
                with self.subTest(file=str(relative)):
                    shipped = SHIPPED / relative
                    self.assertTrue(shipped.is_file(), f"{relative} is not shipped")
                    self.assertEqual(path.read_text(), shipped.read_text(), f"{relative} differs from the shipped file")


if __name__ == "__main__":
    unittest.main()
