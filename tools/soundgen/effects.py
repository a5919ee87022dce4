"""The game's sounds: the six effects (by their index in the effect list)
and the flight loop of a spinning weapon. Each function takes a seeded
random source and returns float samples before normalisation."""
import math

from soundgen import synth
from soundgen.synth import (bandpass, bandpass_loop, bump, decay, envelope, exp_sweep, harmonics, highpass,
                            lowpass, lowpass_loop, mix, multiply, noise, scale, sine)


def throw(rng):
    """Effect 0, a projectile is thrown: a whoosh of air, band-passed noise
    whose pitch rises and falls as it swells and fades."""
    length = 0.36
    centre = lambda t: 500.0 + 1700.0 * math.sin(math.pi * min(t / length, 1.0)) ** 1.5
    air = bandpass(noise(length, rng), centre, q=1.4)
    body = lowpass(noise(length, rng), 380.0)
    return multiply(mix(air, scale(body, 0.5)), bump(length, 0.42))


def ricochet(rng):
    """Effect 1, a ricochet off a wall: a metallic clink, inharmonic partials
    that ring out at different rates over a short click."""
    length = 0.42
    partials = ((1250.0, 0.35, 0.12), (1870.0, 1.0, 0.09), (2830.0, 0.7, 0.06), (4410.0, 0.45, 0.045),
                (5960.0, 0.25, 0.03))
    glide = lambda f: lambda t: f * (1.0 - 0.03 * t / length)
    ring = mix(*[scale(multiply(sine(length, glide(f)), decay(length, tau, attack=0.0015)), gain)
                 for f, gain, tau in partials])
    click = multiply(highpass(noise(length, rng), 3000.0), decay(length, 0.006, attack=0.0005))
    return lowpass(mix(ring, scale(click, 0.6)), 7500.0)


def hit(rng):
    """Effect 2, an enemy is struck: a low thud under a short slash of
    noise."""
    length = 0.26
    thud = multiply(sine(length, exp_sweep(150.0, 55.0, 0.12)), decay(length, 0.07, attack=0.002))
    slash = multiply(bandpass(noise(length, rng), exp_sweep(2600.0, 1100.0, 0.1), q=1.2),
                     decay(length, 0.03, attack=0.003))
    body = multiply(lowpass(noise(length, rng), 420.0), decay(length, 0.04))
    return mix(thud, scale(slash, 0.7), scale(body, 0.6))


def _voice(formants, tilt=0.6):
    """The amplitude of each harmonic of a voiced tone: resonance peaks at
    the vowel's formants (centre hertz, width hertz, gain) over a spectral
    tilt."""
    def amplitude_of(k, freq, t):
        shape = sum(gain / (1.0 + ((freq - centre) / width) ** 2) for centre, width, gain in formants)
        return shape / k ** tilt
    return amplitude_of


def death(rng):
    """Effect 3, an enemy dies: a comic groan, an "ohhh" that wobbles and
    slides down."""
    length = 0.58
    vibrato = lambda t: 1.0 + 0.04 * math.sin(2 * math.pi * 7.0 * t)
    pitch = lambda t: exp_sweep(210.0, 92.0, length)(t) * vibrato(t)
    groan = harmonics(length, pitch, _voice(((480.0, 90.0, 1.0), (820.0, 120.0, 0.6), (2600.0, 200.0, 0.08))))
    breath = bandpass(noise(length, rng), 900.0, q=0.8)
    return multiply(mix(groan, scale(breath, 0.04)), envelope(length, 0.03, 0.12, shape=0.8))


def girl(rng):
    """Effect 4, the sickle touches the hostage: a short, startled "ah"."""
    length = 0.34
    pitch = lambda t: 400.0 + 90.0 * math.sin(math.pi * min(t / 0.2, 1.0)) - 60.0 * max(0.0, t - 0.2) / 0.14
    ah = harmonics(length, pitch, _voice(((850.0, 110.0, 1.0), (1220.0, 140.0, 0.55), (2810.0, 220.0, 0.2))))
    breath = highpass(noise(length, rng), 2500.0)
    return multiply(mix(ah, scale(breath, 0.02)), envelope(length, 0.025, 0.08, shape=1.2))


def player(rng):
    """Effect 5, the sickle touches the player: a short, low bonk."""
    length = 0.2
    knock = multiply(sine(length, exp_sweep(230.0, 135.0, 0.05)), decay(length, 0.06))
    wood = multiply(sine(length, exp_sweep(530.0, 320.0, 0.05)), decay(length, 0.025))
    tap = multiply(lowpass(noise(length, rng), 1800.0), decay(length, 0.004, attack=0.0005))
    return mix(knock, scale(wood, 0.4), scale(tap, 0.3))


SPIN_HZ = 14


def flight(rng):
    """Music 0, the flight loop of a spinning weapon: air whirring past a
    blade SPIN_HZ times a second, over a low hum. Exactly one second long;
    every part repeats a whole number of times in it, and the filters run
    round the loop, so its end joins its start without a click."""
    length = 1.0
    spin = lambda t: 0.5 + 0.5 * math.cos(2 * math.pi * SPIN_HZ * t)
    centre = lambda t: 700.0 + 500.0 * spin(t)
    air = bandpass_loop(noise(length, rng), centre, q=1.6)
    rumble = lowpass_loop(noise(length, rng), 260.0)
    hum = mix(sine(length, 8 * SPIN_HZ), scale(sine(length, 16 * SPIN_HZ), 0.3))
    pulse = [0.35 + 0.65 * spin(i / synth.RATE) ** 2 for i in range(synth.count(length))]
    return multiply(mix(air, scale(rumble, 0.5), scale(hum, 0.12)), pulse)


# File name: (builder, seed of its random source). Loops are listed apart.
SOUNDS = {
    "throw": (throw, 1),
    "ricochet": (ricochet, 2),
    "hit": (hit, 3),
    "death": (death, 4),
    "girl": (girl, 5),
    "player": (player, 6),
    "flight": (flight, 7),
}
LOOPS = {"flight"}
