#!/usr/bin/env python3
"""Writes the game's feedback sounds into content/sounds/ (16-bit mono WAV,
22050 Hz, each well under 64 KB). Run it again after changing a sound; the
WAVs it writes are committed with it, and it writes the same bytes each time."""

import math
import os
import random
import struct
import wave

RATE = 22050
MAX_BYTES = 64 * 1024
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sounds")


def envelope(t, length, attack=0.005, release=0.08):
    if t < attack:
        return t / attack
    return max(0.0, min(1.0, (length - t) / release))


def tone(length, start_hz, end_hz, volume=0.6, shape="sine", release=0.08):
    samples = []
    phase = 0.0
    count = int(length * RATE)
    for i in range(count):
        t = i / RATE
        hz = start_hz + (end_hz - start_hz) * (i / count)
        phase += 2 * math.pi * hz / RATE
        wave_value = math.sin(phase) if shape == "sine" else (1.0 if math.sin(phase) > 0 else -1.0) * 0.5
        samples.append(wave_value * volume * envelope(t, length, release=release))
    return samples


def noise(length, volume=0.5, seed=7, smooth=0.6):
    rng = random.Random(seed)
    samples = []
    last = 0.0
    count = int(length * RATE)
    for i in range(count):
        t = i / RATE
        last = last * smooth + rng.uniform(-1, 1) * (1 - smooth)
        samples.append(last * 2.5 * volume * envelope(t, length, release=length * 0.8))
    return samples


def mix(*parts):
    length = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(length)]


def then(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


SOUNDS = {
    # A quick rising whoosh as a toy leaves the hand.
    "Throw": mix(tone(0.14, 300, 900, 0.35), noise(0.14, 0.25, seed=1, smooth=0.3)),
    # A bright pop on a target.
    "Hit": mix(tone(0.12, 1200, 500, 0.6), noise(0.05, 0.4, seed=2, smooth=0.1)),
    # Two short notes up: a box joins the stack.
    "PickUp": then(tone(0.07, 660, 660, 0.45), tone(0.1, 990, 990, 0.45)),
    # A warm chime as a box is filled.
    "Fill": mix(tone(0.35, 523, 523, 0.35, release=0.3), tone(0.35, 784, 784, 0.25, release=0.3)),
    # A crunch of falling bricks.
    "WallBreak": mix(noise(0.45, 0.7, seed=3, smooth=0.85), tone(0.3, 140, 60, 0.4, release=0.25)),
    # A falling whistle into a hole.
    "Fall": tone(0.45, 900, 150, 0.45, release=0.2),
    # A short rising arpeggio.
    "Win": then(tone(0.1, 523, 523, 0.4), tone(0.1, 659, 659, 0.4), tone(0.1, 784, 784, 0.4),
                tone(0.3, 1047, 1047, 0.45, release=0.25)),
    # Two falling notes.
    "Lose": then(tone(0.18, 392, 370, 0.45, shape="square"), tone(0.4, 311, 262, 0.45, shape="square", release=0.3)),
}


def write(name, samples):
    path = os.path.join(OUT, name + ".wav")
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    size = os.path.getsize(path)
    if size > MAX_BYTES:
        raise SystemExit(f"{path}: {size} bytes, more than {MAX_BYTES}")
    print(f"{path}: {size} bytes")


if __name__ == "__main__":
    for name, samples in SOUNDS.items():
        write(name, samples)
