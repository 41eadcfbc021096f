#!/usr/bin/env python3
"""The committed CHIME.WAV: a short mono 16-bit PCM sound at 22050 Hz that
starts and ends near silence, and exactly what its generator writes.

    check_chime.py PATH/TO/make_chime.py PATH/TO/CHIME.WAV
"""

import os
import struct
import subprocess
import sys
import tempfile
import unittest
import wave

GENERATOR = None
CHIME = None


class ChimeTest(unittest.TestCase):
    def test_is_a_short_mono_pcm_sound(self):
        with open(CHIME, "rb") as f:
            head = f.read(36)
        self.assertEqual(head[0:4], b"RIFF")
        self.assertEqual(head[8:16], b"WAVEfmt ")
        self.assertEqual(struct.unpack("<H", head[20:22])[0], 1, "format tag: PCM")
        with wave.open(CHIME, "rb") as w:
            self.assertEqual(w.getnchannels(), 1)
            self.assertEqual(w.getsampwidth(), 2)
            self.assertEqual(w.getframerate(), 22050)
            self.assertEqual(w.getcomptype(), "NONE")
            seconds = w.getnframes() / w.getframerate()
            self.assertGreaterEqual(seconds, 1.0)
            self.assertLessEqual(seconds, 2.0)
            pcm = w.readframes(w.getnframes())
        self.assertEqual(len(pcm), 2 * round(seconds * 22050))
        samples = struct.unpack("<%dh" % (len(pcm) // 2), pcm)
        peak = max(abs(s) for s in samples)
        self.assertGreater(peak, 8000, "loud enough to be heard")
        self.assertLess(peak, 32767, "not clipped")
        # No click at either end, and the bell dies away.
        self.assertLess(abs(samples[0]), 200)
        self.assertLess(max(abs(s) for s in samples[-50:]), 200)
        quarter = len(samples) // 4
        first = max(abs(s) for s in samples[:quarter])
        last = max(abs(s) for s in samples[-quarter:])
        self.assertLess(last, first / 3)

    def test_generator_reproduces_it(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "CHIME.WAV")
            subprocess.run([sys.executable, GENERATOR, out], check=True)
            with open(out, "rb") as a, open(CHIME, "rb") as b:
                self.assertEqual(a.read(), b.read(), "data/CHIME.WAV differs from what tools/chime writes")


if __name__ == "__main__":
    GENERATOR, CHIME = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
