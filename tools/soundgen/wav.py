"""Writes and checks 16-bit PCM mono WAV files through the `wave` module."""
import math
import struct
import wave

from soundgen.synth import RATE

FULL_SCALE = 32767


def to_pcm(signal):
    """Float samples (-1..1) as little-endian 16-bit PCM bytes."""
    clipped = (max(-FULL_SCALE, min(FULL_SCALE, int(round(s * FULL_SCALE)))) for s in signal)
    return struct.pack(f"<{len(signal)}h", *clipped)


def write(path, signal):
    with wave.open(path, "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(to_pcm(signal))


def read(path):
    """Returns the samples of a 16-bit PCM mono WAV at RATE as floats;
    raises ValueError saying what is wrong otherwise."""
    try:
        with wave.open(path, "rb") as file:
            shape = (file.getnchannels(), file.getsampwidth(), file.getframerate())
            if shape != (1, 2, RATE):
                raise ValueError(f"{shape[0]} channel(s), {shape[1] * 8}-bit, {shape[2]} Hz; "
                                 f"mono 16-bit {RATE} Hz expected")
            frames = file.getnframes()
            data = file.readframes(frames)
    except (wave.Error, EOFError) as error:
        raise ValueError(f"not a readable WAV file ({error})") from error
    if len(data) != frames * 2:
        raise ValueError(f"the header promises {frames} frames, the data holds {len(data) // 2}")
    return [s / FULL_SCALE for s in struct.unpack(f"<{frames}h", data)]


def dbfs(level):
    return 20.0 * math.log10(level) if level > 0 else -math.inf
