"""Signal building blocks: envelopes, filters, loops and levels."""
import math
import os
import random
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))

from soundgen import synth  # noqa: E402


def _rms(signal):
    return math.sqrt(sum(s * s for s in signal) / len(signal))


class Envelopes(unittest.TestCase):
    def test_every_envelope_starts_and_ends_silent(self):
        cases = [
            ("envelope", synth.envelope(0.3, 0.02, 0.05)),
            ("decay", synth.decay(0.3, 0.5)),
            ("bump", synth.bump(0.3, 0.4)),
        ]
        for name, env in cases:
            with self.subTest(envelope=name):
                self.assertEqual(len(env), synth.count(0.3))
                self.assertLess(abs(env[0]), 1e-6)
                self.assertLess(abs(env[-1]), 1e-3)
                self.assertAlmostEqual(max(env), 1.0, delta=0.02)

    def test_a_sweep_glides_from_its_start_to_its_end(self):
        sweep = synth.exp_sweep(200.0, 50.0, 0.1)
        self.assertAlmostEqual(sweep(0.0), 200.0)
        self.assertAlmostEqual(sweep(0.05), 100.0)
        self.assertAlmostEqual(sweep(0.2), 50.0)


class Filters(unittest.TestCase):
    def test_each_filter_passes_its_band_and_damps_the_rest(self):
        low, high = synth.sine(0.2, 200.0), synth.sine(0.2, 8000.0)
        cases = [
            ("lowpass", lambda s: synth.lowpass(s, 1000.0), low, high),
            ("highpass", lambda s: synth.highpass(s, 2000.0), high, low),
            ("bandpass", lambda s: synth.bandpass(s, 200.0, q=2.0), low, high),
        ]
        for name, apply, kept, damped in cases:
            with self.subTest(filter=name):
                # Skip the first 20 ms, while the filter settles.
                self.assertGreater(_rms(apply(kept)[882:]), 0.6)
                self.assertLess(_rms(apply(damped)[882:]), 0.1)

    def test_a_filtered_loop_joins_itself_without_a_step(self):
        source = synth.noise(0.25, random.Random(3))
        loop = synth.bandpass_loop(source, 900.0, q=1.5)
        steps = [b - a for a, b in zip(loop, loop[1:])]
        self.assertLess(abs(loop[0] - loop[-1]), 3 * _rms(steps))
        # Filtering round a loop does not care where the loop is cut: the
        # result of a rotated input is the rotated result.
        shift = 1000
        turned = synth.bandpass_loop(source[shift:] + source[:shift], 900.0, q=1.5)
        expected = loop[shift:] + loop[:shift]
        self.assertLess(max(abs(a - b) for a, b in zip(turned, expected)), 1e-6)


class Levels(unittest.TestCase):
    def test_normalising_puts_the_peak_at_the_level_asked(self):
        for level in (-3.0, -6.0):
            with self.subTest(dbfs=level):
                out = synth.normalise([0.1, -0.25, 0.2], level)
                self.assertAlmostEqual(20 * math.log10(synth.peak(out)), level)

    def test_a_silent_signal_cannot_be_normalised(self):
        with self.assertRaises(ValueError):
            synth.normalise([0.0] * 10)

    def test_mixing_pads_the_shorter_signal(self):
        self.assertEqual(synth.mix([1.0, 1.0, 1.0], [0.5]), [1.5, 1.0, 1.0])


if __name__ == "__main__":
    unittest.main()
