#!/usr/bin/env python3
"""Writes the level templates (content/Levels/Level1..30.json) and the
materials they use from the descriptions in levelgen/levels.py, framing each
level's camera. --check compares the files already there instead."""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "levelgen"))

import levels  # noqa: E402
import materials  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "content")


def files():
    out = {}
    for name, material in materials.MATERIALS.items():
        out["Materials/%s.json" % name] = material
    errors = []
    for make in levels.LEVELS:
        try:
            level = make()
            out["Levels/Level%d.json" % level.number] = level.json(levels.FEWEST[level.number])
        except ValueError as error:
            errors.append(str(error))
    if errors:
        raise ValueError("\n".join(errors))
    return out


def text(value):
    return json.dumps(value, indent=2) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", default=CONTENT, help="content folder to write (default: the shipped one)")
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args(argv)
    try:
        wanted = files()
    except ValueError as error:
        print("error: %s" % error, file=sys.stderr)
        return 1
    stale = []
    for path, value in sorted(wanted.items()):
        full = os.path.join(args.out, path)
        if args.check:
            try:
                with open(full) as f:
                    same = f.read() == text(value)
            except OSError:
                same = False
            if not same:
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text(value))
    if stale:
        print("error: out of date: %s (run tools/make_levels.py)" % ", ".join(stale), file=sys.stderr)
        return 1
    print("%d files %s" % (len(wanted), "checked" if args.check else "written"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
