#!/usr/bin/env python3
"""Synthesises the game's sound effects and flight loop as WAV files
(44100 Hz, 16-bit PCM, mono, peaks at -3 dBFS).

    tools/make_sounds.py                  write every sound into content/Sounds
    tools/make_sounds.py --out DIR        write them into DIR instead
    tools/make_sounds.py --only hit       write only the named sounds
    tools/make_sounds.py --check          check the WAV files already in the folder

Every sound comes from a seeded random source, so each run writes the same
bytes. Every file written is read back and checked; --check does only that.
The exit code is non-zero when any file is missing or does not match.
"""
import argparse
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from soundgen import synth, wav  # noqa: E402
from soundgen.effects import LONG_EFFECTS, LOOPS, SOUNDS  # noqa: E402

DEFAULT_OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "content", "Sounds")
PEAK_DBFS = -3.0
PEAK_TOLERANCE_DB = 0.1
EFFECT_SECONDS = (0.1, 0.6)
LONG_EFFECT_SECONDS = (0.6, 1.5)
# A one-shot effect must start and end this close to silence (a share of
# full scale), or it clicks.
EDGE_LEVEL = 0.01
# A loop's seam may step at most this many times the loop's typical
# (root-mean-square) step between neighbouring samples.
SEAM_STEPS = 4.0


def render(name):
    build, seed = SOUNDS[name]
    return synth.normalise(build(random.Random(seed)), PEAK_DBFS)


def seam_problem(samples):
    """Whether a loop's end joins its start with a step far larger than the
    loop's typical step from one sample to the next: a click on every
    repeat."""
    steps = [b - a for a, b in zip(samples, samples[1:])]
    typical = (sum(d * d for d in steps) / len(steps)) ** 0.5
    seam = abs(samples[0] - samples[-1])
    if seam > SEAM_STEPS * typical:
        return f"the loop's end jumps by {seam:.4f} to its start, its typical step is {typical:.4f}"
    return None


def check(name, folder):
    """Returns what is wrong with the sound's file, or None."""
    path = os.path.join(folder, name + ".wav")
    if not os.path.exists(path):
        return f"{path}: missing"
    try:
        samples = wav.read(path)
    except ValueError as error:
        return f"{path}: {error}"
    if not samples:
        return f"{path}: no samples"
    seconds = len(samples) / synth.RATE
    if name in LOOPS:
        if len(samples) != synth.count(LOOPS[name]):
            return f"{path}: {seconds:.3f} s long, a loop of {LOOPS[name]} s expected"
    else:
        shortest, longest = LONG_EFFECT_SECONDS if name in LONG_EFFECTS else EFFECT_SECONDS
        if not shortest <= seconds <= longest:
            return f"{path}: {seconds:.3f} s long, {shortest} to {longest} s expected"
    level = wav.dbfs(synth.peak(samples))
    if abs(level - PEAK_DBFS) > PEAK_TOLERANCE_DB:
        return f"{path}: peaks at {level:.2f} dBFS, {PEAK_DBFS} expected"
    if name in LOOPS:
        problem = seam_problem(samples)
        return f"{path}: {problem}" if problem else None
    if abs(samples[0]) > EDGE_LEVEL or abs(samples[-1]) > EDGE_LEVEL:
        return f"{path}: starts or ends away from silence, which clicks"
    return None


def main(argv):
    parser = argparse.ArgumentParser(description="Synthesises the game's sounds as WAV files.")
    parser.add_argument("--out", default=os.path.normpath(DEFAULT_OUT), help="folder for the WAV files")
    parser.add_argument("--check", action="store_true", help="only check the files already in the folder")
    parser.add_argument("--only", nargs="+", metavar="NAME", choices=sorted(SOUNDS),
                        help="write or check only these sounds")
    args = parser.parse_args(argv)

    os.makedirs(args.out, exist_ok=True)
    problems = []
    for name in args.only or SOUNDS:
        if not args.check:
            wav.write(os.path.join(args.out, name + ".wav"), render(name))
        problem = check(name, args.out)
        if problem:
            problems.append(problem)
        print(f"{'checked' if args.check else 'wrote'} {name}.wav" + (" FAILED" if problem else ""))
    for problem in problems:
        print("error: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
