#!/usr/bin/env python3
"""Writes the hourly chime, CHIME.WAV: a small struck bell.

    make_chime.py [OUTPUT]      (default: data/CHIME.WAV beside this tool)

The bell is a sum of a few partials at the inharmonic ratios of a church
bell (hum, prime, minor-third tierce, quint, nominal and two upper ones),
each dying away exponentially, the high ones faster. A short attack keeps
the start from clicking and a short fade ends it at silence. Mono, 16-bit
PCM, 22050 Hz, 1.4 s, about 60 KB. Nothing is random and no clock is
read, so every run writes the same bytes.
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
SECONDS = 1.4
FUNDAMENTAL = 587.33  # D5: the nominal lands an octave above

# (frequency ratio to the prime, amplitude, decay time constant in seconds)
PARTIALS = [
    (0.50, 0.30, 0.90),  # hum
    (1.00, 0.55, 0.70),  # prime
    (1.19, 0.35, 0.55),  # tierce, a minor third
    (1.50, 0.20, 0.45),  # quint
    (2.00, 0.45, 0.40),  # nominal
    (2.61, 0.18, 0.25),
    (3.36, 0.12, 0.16),
]
ATTACK = 0.004   # seconds of linear rise
RELEASE = 0.15   # seconds of fade to silence at the end
PEAK = 0.70      # of full scale


def samples():
    count = int(RATE * SECONDS)
    raw = []
    for n in range(count):
        t = n / RATE
        v = 0.0
        for ratio, amplitude, tau in PARTIALS:
            v += amplitude * math.exp(-t / tau) * math.sin(2.0 * math.pi * FUNDAMENTAL * ratio * t)
        if t < ATTACK:
            v *= t / ATTACK
        left = SECONDS - t
        if left < RELEASE:
            v *= left / RELEASE
        raw.append(v)
    scale = PEAK / max(abs(v) for v in raw)
    return [max(-32767, min(32767, round(v * scale * 32767))) for v in raw]


def write(path):
    pcm = samples()
    data = struct.pack("<%dh" % len(pcm), *pcm)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "..", "data", "CHIME.WAV")
    path = sys.argv[1] if len(sys.argv) > 1 else default
    write(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
