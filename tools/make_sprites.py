#!/usr/bin/env python3
"""Draws the game's sprites and writes them as RGBA PNG files.

    tools/make_sprites.py                 draw every sprite into content/Sprites
    tools/make_sprites.py --out DIR       draw them into DIR instead
    tools/make_sprites.py --only Coin     draw only the named sprites
    tools/make_sprites.py --check         check the PNG files already in the folder

The drawing is deterministic: the same program writes the same bytes. Every
file written is read back and checked; --check does only that. The exit code
is non-zero when any file is missing or does not match.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from spritegen import png  # noqa: E402
from spritegen.canvas import Canvas  # noqa: E402
from spritegen.catalog import SPRITES  # noqa: E402

DEFAULT_OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "content", "Sprites")


def draw(sprite):
    canvas = Canvas(sprite.width, sprite.height)
    sprite.draw(canvas)
    return png.encode(sprite.width, sprite.height, canvas.to_rgba8())


def check(sprite, folder):
    """Returns what is wrong with the sprite's file, or None when it is a
    sound RGBA PNG of the sprite's size that shows something."""
    path = os.path.join(folder, sprite.name + ".png")
    try:
        with open(path, "rb") as file:
            width, height, pixels = png.decode(file.read())
    except OSError as error:
        return f"{path}: cannot be read ({error.strerror})"
    except png.PngError as error:
        return f"{path}: {error}"
    if (width, height) != (sprite.width, sprite.height):
        return f"{path}: {width} x {height} pixels, {sprite.width} x {sprite.height} expected"
    if not any(pixels[3::4]):
        return f"{path}: every pixel is transparent"
    return None


def main(argv):
    parser = argparse.ArgumentParser(description="Draws the game's sprites as PNG files.")
    parser.add_argument("--out", default=os.path.normpath(DEFAULT_OUT), help="folder for the PNG files")
    parser.add_argument("--check", action="store_true", help="only check the files already in the folder")
    parser.add_argument("--only", nargs="+", metavar="NAME", help="draw or check only these sprites")
    args = parser.parse_args(argv)

    chosen = SPRITES
    if args.only:
        known = {sprite.name: sprite for sprite in SPRITES}
        unknown = [name for name in args.only if name not in known]
        if unknown:
            parser.error("no sprite named " + ", ".join(unknown))
        chosen = [known[name] for name in args.only]

    os.makedirs(args.out, exist_ok=True)
    problems = []
    for sprite in chosen:
        if not args.check:
            with open(os.path.join(args.out, sprite.name + ".png"), "wb") as file:
                file.write(draw(sprite))
        problem = check(sprite, args.out)
        if problem:
            problems.append(problem)
        print(f"{'checked' if args.check else 'wrote'} {sprite.name}.png ({sprite.width} x {sprite.height})"
              + (" FAILED" if problem else ""))
    for problem in problems:
        print("error: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
