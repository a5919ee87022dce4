"""The PNG writer and reader: round trips, every row filter, broken files."""
import os
import struct
import sys
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))

from spritegen import png  # noqa: E402


def _pixels(width, height):
    return bytes((x * 37 + y * 11 + c * 5) & 0xFF for y in range(height) for x in range(width) for c in range(4))


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def _filter_row(kind, row, previous):
    """Filters one row the way a PNG encoder would, for the reader to undo."""
    out = bytearray()
    for i, value in enumerate(row):
        left = row[i - 4] if i >= 4 else 0
        up = previous[i]
        corner = previous[i - 4] if i >= 4 else 0
        predictor = (0, left, up, (left + up) // 2, png._paeth(left, up, corner))[kind]
        out.append((value - predictor) & 0xFF)
    return bytes([kind]) + bytes(out)


class PngRoundTrip(unittest.TestCase):
    def test_written_pixels_read_back_unchanged(self):
        for width, height in ((1, 1), (4, 4), (7, 3), (33, 17)):
            with self.subTest(size=(width, height)):
                pixels = _pixels(width, height)
                self.assertEqual(png.decode(png.encode(width, height, pixels)), (width, height, pixels))

    def test_every_row_filter_is_undone(self):
        width, height = 6, 5
        pixels = _pixels(width, height)
        stride = width * 4
        raw = b""
        previous = bytes(stride)
        for y in range(height):
            row = pixels[y * stride:(y + 1) * stride]
            raw += _filter_row(y % 5, row, previous)
            previous = row
        data = (png.SIGNATURE + _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                + _chunk(b"IDAT", zlib.compress(raw)) + _chunk(b"IEND", b""))
        self.assertEqual(png.decode(data), (width, height, pixels))

    def test_encoding_rejects_pixels_of_the_wrong_length(self):
        with self.assertRaises(ValueError):
            png.encode(2, 2, bytes(15))


class PngDamage(unittest.TestCase):
    def setUp(self):
        self.good = png.encode(3, 2, _pixels(3, 2))

    def assert_rejected(self, data, words):
        with self.assertRaises(png.PngError) as caught:
            png.decode(data)
        self.assertIn(words, str(caught.exception))

    def test_a_flipped_bit_fails_the_crc(self):
        damaged = bytearray(self.good)
        damaged[len(png.SIGNATURE) + 12] ^= 0x01  # inside the IHDR data
        self.assert_rejected(bytes(damaged), "bad CRC in chunk b'IHDR'")

    def test_broken_files_are_named_for_what_is_wrong(self):
        cases = [
            (b"GIF89a", "no PNG signature"),
            (self.good[:-2], "runs past the end"),
            (self.good[:-6], "truncated chunk header"),
            (self.good[:len(self.good) - 12], "no IEND chunk"),
            (png.SIGNATURE + _chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)) + _chunk(b"IEND", b""),
             "only 8-bit RGBA"),
            (png.SIGNATURE + _chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 6, 0, 0, 0))
             + _chunk(b"IDAT", zlib.compress(bytes(5))) + _chunk(b"IEND", b""), "image data holds 5 bytes"),
        ]
        for data, words in cases:
            with self.subTest(words=words):
                self.assert_rejected(data, words)


if __name__ == "__main__":
    unittest.main()
