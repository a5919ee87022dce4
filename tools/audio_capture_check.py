#!/usr/bin/env python3
"""Checks disk captures of the game's mix (SDL's disk audio driver: raw
16-bit stereo at 44100 Hz).

    tools/audio_capture_check.py --loud FILE...   no sample at full scale, and
                                                  music under the opening
    tools/audio_capture_check.py --silent FILE... every sample zero

Prints each capture's peak sample; the exit code is non-zero when any
capture fails its check."""
import argparse
import array
import sys

FULL_SCALE = 32767
RATE = 44100
CHANNELS = 2
# The opening of a walkthrough, before the first throw: only music plays.
OPENING_SECONDS = 0.25
# Root-mean-square level the music must reach in the opening.
MUSIC_RMS = 100.0


def samples_of(path):
    data = array.array("h")
    with open(path, "rb") as file:
        data.frombytes(file.read())
    if sys.byteorder != "little":
        data.byteswap()
    return data


def rms(samples):
    return (sum(s * s for s in samples) / len(samples)) ** 0.5 if samples else 0.0


def check_loud(path, samples):
    peak = max((abs(s) for s in samples), default=0)
    at_full_scale = sum(1 for s in samples if s >= FULL_SCALE or s <= -FULL_SCALE)
    # The device starts silent for a moment: the opening counts from the first sound.
    first = next((i for i, s in enumerate(samples) if s), len(samples))
    opening = samples[first:first + int(OPENING_SECONDS * RATE) * CHANNELS]
    print(f"{path}: peak {peak} of {FULL_SCALE} ({peak / FULL_SCALE:.3f}), {at_full_scale} samples at full scale, "
          f"opening rms {rms(opening):.0f}, {len(samples) / CHANNELS / RATE:.1f} s")
    problems = []
    if not samples:
        problems.append("nothing was captured")
    if at_full_scale:
        problems.append(f"{at_full_scale} samples at full scale: the mix clips")
    if rms(opening) < MUSIC_RMS:
        problems.append("no music under the opening")
    return problems


def check_silent(path, samples):
    peak = max((abs(s) for s in samples), default=0)
    print(f"{path}: peak {peak} with the sound switched off, {len(samples) / CHANNELS / RATE:.1f} s")
    problems = []
    if not samples:
        problems.append("nothing was captured")
    if peak:
        problems.append("sound is heard although it is switched off")
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description="Checks disk captures of the game's mix.")
    parser.add_argument("--loud", nargs="*", default=[], metavar="FILE", help="captures with sound on")
    parser.add_argument("--silent", nargs="*", default=[], metavar="FILE", help="captures with sound off")
    args = parser.parse_args(argv)
    failed = False
    for paths, check in ((args.loud, check_loud), (args.silent, check_silent)):
        for path in paths:
            try:
                problems = check(path, samples_of(path))
            except OSError as error:
                problems = [str(error)]
            for problem in problems:
                print(f"error: {path}: {problem}", file=sys.stderr)
            failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
