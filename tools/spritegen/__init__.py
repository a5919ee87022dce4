"""Draws the game's user-interface sprites as RGBA PNG files.

Everything here uses only Python's standard library: shapes are signed
distance functions, a small canvas composites them with anti-aliasing, and a
hand-written encoder stores the result as PNG.
"""
