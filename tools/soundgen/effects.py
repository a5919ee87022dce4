"""The game's sounds: the effects (by their index in the effect list), the
flight loop of a spinning weapon and the music loop. Each function takes a seeded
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


def click(rng):
    """Effect 6, a button is pressed: a short, soft wooden tock."""
    length = 0.1
    tock = multiply(sine(length, exp_sweep(1400.0, 900.0, 0.03)), decay(length, 0.012, attack=0.0008))
    tap = multiply(bandpass(noise(length, rng), 3200.0, q=1.5), decay(length, 0.004, attack=0.0005))
    return mix(tock, scale(tap, 0.5))


def _bell(length, freq, tau):
    """A small bell: a tone with two inharmonic partials that ring out
    faster than the fundamental."""
    return mix(multiply(sine(length, freq), decay(length, tau, attack=0.002, release=0.04)),
               scale(multiply(sine(length, freq * 2.76), decay(length, tau * 0.4, attack=0.002)), 0.35),
               scale(multiply(sine(length, freq * 5.4), decay(length, tau * 0.2, attack=0.002)), 0.15))


def _delayed(signal, seconds):
    return [0.0] * synth.count(seconds) + signal


def _note(n):
    """The frequency of MIDI note n (69 is A 440)."""
    return 440.0 * 2.0 ** ((n - 69) / 12.0)


def win(rng):
    """Effect 7, the win panel pops up: a bright rising arpeggio of bells
    (C, E, G, C) that rings into a chord."""
    length = 1.3
    notes = (72, 76, 79, 84)
    parts = [_delayed(_bell(length - 0.09 * i, _note(n), 0.35 + 0.1 * i), 0.09 * i) for i, n in enumerate(notes)]
    return mix(*parts)


def fail(rng):
    """Effect 8, the fail panel comes in: a sad "wah wah" of two falling
    muted-brass notes, the second sliding down."""
    length = 1.2
    muted = _voice(((650.0, 160.0, 1.0), (1100.0, 220.0, 0.45)), tilt=0.9)
    first = multiply(harmonics(0.42, _note(62), muted), envelope(0.42, 0.04, 0.1, shape=0.7))
    second_pitch = lambda t: _note(61) * 2.0 ** (-1.2 * max(0.0, t - 0.2) / 12.0)
    wobble = lambda t: second_pitch(t) * (1.0 + 0.025 * math.sin(2 * math.pi * 5.5 * t))
    second = multiply(harmonics(0.74, wobble, muted), envelope(0.74, 0.05, 0.3, shape=1.1))
    return mix(first, _delayed(second, 0.46))[:synth.count(length)]


def _star(semitones):
    def build(rng):
        """Effects 9 to 11, a star of the win panel lights: a bell that
        rises a step with each star."""
        return _bell(0.5, _note(88 + semitones), 0.16)
    return build


def explosion(rng):
    """Effect 12, an explosion: a deep thump that falls from 90 to 32
    hertz under a roar of low noise and a crackle that thins out."""
    length = 0.9
    thump = multiply(sine(length, exp_sweep(90.0, 32.0, 0.35)), decay(length, 0.22, attack=0.003, release=0.08))
    roar = multiply(lowpass(noise(length, rng), exp_sweep(1800.0, 160.0, 0.5)), decay(length, 0.18, attack=0.002,
                                                                                        release=0.08))
    crackle = multiply(highpass(noise(length, rng), 2500.0), decay(length, 0.05, attack=0.001))
    return mix(scale(thump, 1.0), scale(roar, 0.8), scale(crackle, 0.25))


MUSIC_BPM = 120
MUSIC_BARS = 4
MUSIC_SECONDS = MUSIC_BARS * 4 * 60.0 / MUSIC_BPM


def _add_round(loop, signal, start):
    """Adds `signal` into the loop from sample `start`, the part that runs
    past the end wrapping round to the beginning."""
    n = len(loop)
    for i, v in enumerate(signal):
        loop[(start + i) % n] += v


def music(rng):
    """Music 1, the loop that plays under the game: four bars at 120 beats
    a minute over C, A minor, F and G, a soft pad, a round bass on the
    beats and a plucked arpeggio in eighths. Notes that ring past the end
    are added round to its start, so the loop joins itself seamlessly."""
    loop = [0.0] * synth.count(MUSIC_SECONDS)
    beat = 60.0 / MUSIC_BPM
    chords = ((48, 60, 64, 67), (45, 57, 60, 64), (41, 57, 60, 65), (43, 55, 59, 62))
    for bar, (root, *triad) in enumerate(chords):
        bar_start = bar * 4 * beat
        for n in triad:
            pad_length = 4 * beat + 0.4
            pad = mix(sine(pad_length, _note(n)), scale(sine(pad_length, _note(n) * 2.0), 0.15))
            _add_round(loop, scale(multiply(pad, envelope(pad_length, 0.5, 0.6, shape=1.3)), 0.09),
                       synth.count(bar_start))
        for b in range(4):
            bass_length = beat * 0.9
            bass = multiply(sine(bass_length, _note(root)), decay(bass_length, 0.25, attack=0.006, release=0.05))
            _add_round(loop, scale(bass, 0.5), synth.count(bar_start + b * beat))
        arp = (triad + [triad[0] + 12]) * 2
        for e, n in enumerate(arp):
            pluck = _bell(0.6, _note(n + 12), 0.12)
            _add_round(loop, scale(pluck, 0.16 if e % 2 else 0.22), synth.count(bar_start + e * beat / 2))
    return loop


# File name: (builder, seed of its random source). Loops are listed apart.
SOUNDS = {
    "throw": (throw, 1),
    "ricochet": (ricochet, 2),
    "hit": (hit, 3),
    "death": (death, 4),
    "girl": (girl, 5),
    "player": (player, 6),
    "flight": (flight, 7),
    "click": (click, 8),
    "win": (win, 9),
    "fail": (fail, 10),
    "star1": (_star(0), 11),
    "star2": (_star(3), 12),
    "star3": (_star(7), 13),
    "explosion": (explosion, 14),
    "music": (music, 15),
}
# Loops and their exact lengths in seconds.
LOOPS = {"flight": 1.0, "music": MUSIC_SECONDS}
# Effects longer than the quick ones: the panels' stings and the explosion.
LONG_EFFECTS = {"win", "fail", "explosion"}
