"""The two named sounds: "sound" (a fanfare) and "im" (a chime).

Both are synthesised from sine partials, so they come out the same on every
run: 16-bit PCM, mono, 22050 Hz.
"""

import io
import math
import struct
import wave

RATE = 22050


def _note_frequency(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


def _render(events, seconds, partials, attack, decay):
    """Mix notes (start s, length s, semitones from A4, level) into samples."""
    count = int(seconds * RATE)
    mix = [0.0] * count
    for start, length, semitones, level in events:
        freq = _note_frequency(semitones)
        first = int(start * RATE)
        last = min(count, first + int((length + decay) * RATE))
        for i in range(first, last):
            t = (i - first) / RATE
            if t < attack:
                env = t / attack
            elif t < length:
                env = 1.0 - 0.25 * (t - attack) / max(length - attack, 1e-6)
            else:
                env = 0.75 * math.exp(-(t - length) * 5.0 / decay)
            s = sum(a * math.sin(2.0 * math.pi * freq * k * t) for k, a in partials)
            mix[i] += level * env * s
    return mix


def _wav_bytes(samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.8 * 32767 / peak
    fade = int(0.01 * RATE)  # ends at silence, no click
    frames = bytearray()
    for i, s in enumerate(samples):
        if i >= len(samples) - fade:
            s *= (len(samples) - 1 - i) / fade
        frames += struct.pack("<h", int(round(s * scale)))
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    return out.getvalue()


def fanfare():
    """About 1.5 s: three short G4 notes, then a held C major chord."""
    brass = ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.1))
    events = [
        (0.00, 0.11, -2, 1.0),   # G4
        (0.15, 0.11, -2, 1.0),
        (0.30, 0.11, -2, 1.0),
        (0.45, 0.80, 3, 1.0),    # C5
        (0.45, 0.80, 7, 0.7),    # E5
        (0.45, 0.80, 10, 0.6),   # G5
    ]
    return _wav_bytes(_render(events, 1.5, brass, attack=0.015, decay=0.2))


def chime():
    """About 0.4 s: two bell strokes, E6 then C6."""
    bell = ((1, 1.0), (2.76, 0.35), (5.4, 0.15))
    events = [
        (0.00, 0.02, 19, 1.0),   # E6
        (0.12, 0.02, 15, 1.0),   # C6
    ]
    return _wav_bytes(_render(events, 0.4, bell, attack=0.004, decay=0.26))
