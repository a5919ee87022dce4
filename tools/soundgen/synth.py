"""Signal building blocks. A signal is a list of float samples at RATE
samples a second, nominally within -1..1. Times are seconds, frequencies
hertz. Functions that take a frequency or a level also accept a function of
the time in seconds, for sweeps."""
import math

RATE = 44100
TWO_PI = 2.0 * math.pi


def count(seconds):
    return int(round(seconds * RATE))


def _at(value, t):
    return value(t) if callable(value) else value


def silence(seconds):
    return [0.0] * count(seconds)


def phases(seconds, freq):
    """The running phase, in cycles, of an oscillator whose frequency may
    change over time."""
    out = []
    phase = 0.0
    for i in range(count(seconds)):
        out.append(phase)
        phase += _at(freq, i / RATE) / RATE
    return out


def sine(seconds, freq, start_phase=0.0):
    return [math.sin(TWO_PI * (p + start_phase)) for p in phases(seconds, freq)]


def harmonics(seconds, freq, amplitude_of, top=5000.0):
    """Additive tone: harmonic k of the fundamental `freq` has the amplitude
    amplitude_of(k, its frequency, t); harmonics above `top` hertz are left
    out, which keeps the tone free of aliasing."""
    out = []
    for i, p in enumerate(phases(seconds, freq)):
        t = i / RATE
        f = _at(freq, t)
        value = 0.0
        k = 1
        while k * f < top:
            value += amplitude_of(k, k * f, t) * math.sin(TWO_PI * k * p)
            k += 1
        out.append(value)
    return out


def noise(seconds, rng):
    """White noise from the seeded random source `rng`."""
    return [rng.uniform(-1.0, 1.0) for _ in range(count(seconds))]


def exp_sweep(start, end, seconds):
    """A frequency gliding exponentially from `start` to `end` hertz."""
    ratio = end / start
    return lambda t: start * ratio ** min(t / seconds, 1.0)


def envelope(seconds, attack, release, shape=2.0):
    """Rises over `attack` seconds, falls as (1 - x)^shape over the rest:
    0 at both ends, so the sound starts and stops without a click."""
    n = count(seconds)
    a = max(1, count(attack))
    out = []
    for i in range(n):
        if i < a:
            out.append(math.sin(0.5 * math.pi * i / a) ** 2)
        else:
            x = (i - a) / max(1, n - 1 - a)
            out.append((1.0 - x) ** shape)
    return _taper_end(out, release)


def decay(seconds, tau, attack=0.002, release=0.01):
    """A struck envelope: a short rise, then an exponential fall with time
    constant `tau` seconds, tapered to 0 over the last `release` seconds."""
    a = max(1, count(attack))
    out = [math.sin(0.5 * math.pi * i / a) ** 2 if i < a else math.exp(-(i - a) / RATE / tau)
           for i in range(count(seconds))]
    return _taper_end(out, release)


def bump(seconds, peak_at, shape=1.5):
    """Swells from 0 to 1 at `peak_at` (a share of the length) and back to
    0 at the end."""
    n = count(seconds)
    out = []
    for i in range(n):
        x = i / max(1, n - 1)
        y = x / peak_at if x < peak_at else (1.0 - x) / (1.0 - peak_at)
        out.append(math.sin(0.5 * math.pi * y) ** shape)
    return out


def _taper_end(signal, seconds):
    n = min(len(signal), max(1, count(seconds)))
    for j in range(n):
        signal[len(signal) - 1 - j] *= math.sin(0.5 * math.pi * j / n) ** 2
    return signal


def scale(signal, gain):
    return [s * gain for s in signal]


def multiply(a, b):
    return [x * y for x, y in zip(a, b)]


def mix(*signals):
    """The sum of the signals; shorter ones are padded with silence."""
    out = [0.0] * max(len(s) for s in signals)
    for s in signals:
        for i, v in enumerate(s):
            out[i] += v
    return out


class StateVariableFilter:
    """A second-order filter (topology-preserving state-variable form) with
    low-pass, band-pass and high-pass outputs; stable while its cutoff moves
    from sample to sample, which the sweeps need."""

    def __init__(self):
        self.ic1 = 0.0
        self.ic2 = 0.0

    def step(self, x, cutoff, q):
        g = math.tan(math.pi * min(cutoff, RATE * 0.45) / RATE)
        k = 1.0 / q
        a1 = 1.0 / (1.0 + g * (g + k))
        v3 = x - self.ic2
        v1 = a1 * self.ic1 + g * a1 * v3
        v2 = self.ic2 + g * v1
        self.ic1 = 2.0 * v1 - self.ic1
        self.ic2 = 2.0 * v2 - self.ic2
        return v2, v1, x - k * v1 - v2


def _filtered(signal, cutoff, q, output, passes_before=0):
    svf = StateVariableFilter()
    out = []
    for _ in range(passes_before):
        for i, x in enumerate(signal):
            svf.step(x, _at(cutoff, i / RATE), q)
    for i, x in enumerate(signal):
        out.append(svf.step(x, _at(cutoff, i / RATE), q)[output])
    return out


def lowpass(signal, cutoff, q=0.707):
    return _filtered(signal, cutoff, q, 0)


def bandpass(signal, cutoff, q=1.0):
    return _filtered(signal, cutoff, q, 1)


def highpass(signal, cutoff, q=0.707):
    return _filtered(signal, cutoff, q, 2)


def bandpass_loop(signal, cutoff, q=1.0):
    """Band-pass for a signal that loops: the filter first runs over the
    loop twice, so its state at the start of the kept pass is the state it
    has at the loop's end, and the result joins itself without a step."""
    return _filtered(signal, cutoff, q, 1, passes_before=2)


def lowpass_loop(signal, cutoff, q=0.707):
    """Low-pass for a looping signal, like bandpass_loop."""
    return _filtered(signal, cutoff, q, 0, passes_before=2)


def peak(signal):
    return max(abs(s) for s in signal)


def normalise(signal, peak_dbfs=-3.0):
    """Scales the signal so that its highest peak sits at `peak_dbfs`
    decibels below full scale."""
    top = peak(signal)
    if top == 0.0:
        raise ValueError("cannot normalise a silent signal")
    return scale(signal, 10.0 ** (peak_dbfs / 20.0) / top)
