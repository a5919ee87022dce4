"""Synthesises the game's sound effects and its flight loop as WAV files,
with Python's standard library only: oscillators, noise, envelopes and
filters over plain lists of samples."""
