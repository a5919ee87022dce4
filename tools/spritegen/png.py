"""Writes and reads 8-bit RGBA PNG files (colour type 6, no interlace).

The writer stores every row with the "Sub" filter, which suits the smooth
gradients of the sprites. The reader accepts all five row filters so that it
can check any RGBA PNG, and it verifies every chunk's CRC on the way.
"""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
BYTES_PER_PIXEL = 4


class PngError(Exception):
    """A PNG file that is broken or not of the kind this module reads."""


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode(width, height, rgba):
    """Returns the bytes of a PNG of `width` x `height` pixels; `rgba` holds
    4 bytes a pixel, the top row first."""
    stride = width * BYTES_PER_PIXEL
    if len(rgba) != stride * height:
        raise ValueError(f"{len(rgba)} bytes of pixels do not fit {width} x {height} RGBA")
    raw = bytearray()
    for y in range(height):
        row = rgba[y * stride:(y + 1) * stride]
        raw.append(1)
        raw.extend(row[:BYTES_PER_PIXEL])
        raw.extend((row[i] - row[i - BYTES_PER_PIXEL]) & 0xFF for i in range(BYTES_PER_PIXEL, stride))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + _chunk(b"IEND", b""))


def _read_chunks(data):
    if not data.startswith(SIGNATURE):
        raise PngError("no PNG signature")
    chunks = []
    pos = len(SIGNATURE)
    while pos < len(data):
        if pos + 8 > len(data):
            raise PngError(f"truncated chunk header at byte {pos}")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        end = pos + 8 + length + 4
        if end > len(data):
            raise PngError(f"chunk {kind!r} at byte {pos} runs past the end of the file")
        body = data[pos + 4:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[end - 4:end])
        if zlib.crc32(body) & 0xFFFFFFFF != crc:
            raise PngError(f"bad CRC in chunk {kind!r} at byte {pos}")
        chunks.append((kind, body[4:]))
        pos = end
    if not chunks or chunks[0][0] != b"IHDR":
        raise PngError("the first chunk is not IHDR")
    if chunks[-1][0] != b"IEND":
        raise PngError("no IEND chunk at the end")
    return chunks


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(raw, width, height):
    stride = width * BYTES_PER_PIXEL
    if len(raw) != (stride + 1) * height:
        raise PngError(f"image data holds {len(raw)} bytes, {(stride + 1) * height} expected")
    out = bytearray()
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        row = bytearray(raw[start + 1:start + 1 + stride])
        if kind > 4:
            raise PngError(f"unknown filter {kind} on row {y}")
        for i in range(stride):
            left = row[i - BYTES_PER_PIXEL] if i >= BYTES_PER_PIXEL else 0
            up = previous[i]
            corner = previous[i - BYTES_PER_PIXEL] if i >= BYTES_PER_PIXEL else 0
            predictor = (0, left, up, (left + up) // 2, _paeth(left, up, corner))[kind]
            row[i] = (row[i] + predictor) & 0xFF
        out.extend(row)
        previous = row
    return bytes(out)


def decode(data):
    """Returns (width, height, rgba bytes) of an 8-bit RGBA PNG; raises
    PngError saying what is wrong otherwise."""
    chunks = _read_chunks(data)
    header = chunks[0][1]
    if len(header) != 13:
        raise PngError(f"IHDR holds {len(header)} bytes, 13 expected")
    width, height, depth, colour, compression, filtering, interlace = struct.unpack(">IIBBBBB", header)
    if (depth, colour) != (8, 6):
        raise PngError(f"bit depth {depth} and colour type {colour}; only 8-bit RGBA is read")
    if compression or filtering or interlace:
        raise PngError("unsupported compression, filter method or interlace")
    if width == 0 or height == 0:
        raise PngError(f"empty image of {width} x {height} pixels")
    compressed = b"".join(body for kind, body in chunks if kind == b"IDAT")
    try:
        raw = zlib.decompress(compressed)
    except zlib.error as error:
        raise PngError(f"image data does not inflate: {error}") from error
    return width, height, _unfilter(raw, width, height)
