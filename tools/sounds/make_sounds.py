#!/usr/bin/env python3
"""Regenerates every game sound under resources/Sound/ (25 OGG Vorbis clips and sounds.txt).

Everything is synthesised here from plain waveforms; the output is the same on every run.
Needs only Python 3 and `oggenc` (Debian vorbis-tools) to build the files; the game needs
neither. Run from anywhere:  python3 tools/sounds/make_sounds.py [--out DIR] [--keep-wav DIR]
"""

import argparse
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
from array import array

RATE = 44100
TAU = 2.0 * math.pi

# Effects peak a little louder than the music so they cut through it.
EFFECT_PEAK = 10 ** (-4.0 / 20.0)
MUSIC_PEAK = 10 ** (-6.0 / 20.0)

# Vorbis quality: ~q3 keeps the folder small and is plenty for chiptune timbres.
OGG_QUALITY = "3"


# ---------------------------------------------------------------- basics

class Noise:
    """xorshift32: a fixed-seed noise source, so the output never changes between runs."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12.0)


def buffer(seconds):
    return array("d", bytes(8 * int(round(seconds * RATE))))


def polyblep(t, dt):
    # Softens the jumps of pulse waves so high notes don't alias into harsh noise.
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(kind, phase, dt, duty=0.5):
    if kind == "sine":
        return math.sin(TAU * phase)
    if kind == "tri":
        return 4.0 * abs(phase - 0.5) - 1.0
    if kind == "saw":
        return 2.0 * phase - 1.0 - polyblep(phase, dt)
    # pulse
    v = 1.0 if phase < duty else -1.0
    v += polyblep(phase, dt)
    v -= polyblep((phase - duty) % 1.0, dt)
    return v


def envelope(i, n, attack, decay, sustain, release):
    """ADSR over a note of n samples whose release ends exactly at its last sample (value 0)."""
    a = max(1, int(attack * RATE))
    d = max(1, int(decay * RATE))
    r = max(1, int(release * RATE))
    if i < a:
        return i / a
    if i < a + d:
        level = 1.0 - (1.0 - sustain) * (i - a) / d
    else:
        level = sustain
    left = n - 1 - i
    if left < r:
        level *= left / r
    return level


def add_tone(buf, start, seconds, freq, kind="pulse", duty=0.5, gain=0.3, adsr=(0.005, 0.05, 0.7, 0.03),
             slide=None, vibrato=(0.0, 0.0)):
    """Adds one enveloped note; freq may glide to `slide` Hz across the note."""
    s0 = int(round(start * RATE))
    n = int(round(seconds * RATE))
    phase = 0.0
    vib_rate, vib_depth = vibrato
    for i in range(n):
        if s0 + i >= len(buf):
            break
        f = freq if slide is None else freq * (slide / freq) ** (i / max(1, n - 1))
        if vib_depth:
            f *= 1.0 + vib_depth * math.sin(TAU * vib_rate * i / RATE) * min(1.0, i / (0.15 * RATE))
        dt = f / RATE
        buf[s0 + i] += gain * envelope(i, n, *adsr) * osc(kind, phase, dt, duty)
        phase += dt
        phase -= math.floor(phase)


def add_bell(buf, start, seconds, freq, gain=0.3, partials=((1.0, 1.0), (2.0, 0.45), (3.01, 0.25), (4.17, 0.12)),
             decay=6.0):
    """A struck, bell-like tone: sine partials dying away, with a short ramp to zero at the end."""
    s0 = int(round(start * RATE))
    n = int(round(seconds * RATE))
    ramp = int(0.01 * RATE)
    for i in range(n):
        if s0 + i >= len(buf):
            break
        t = i / RATE
        v = 0.0
        for mult, amp in partials:
            v += amp * math.exp(-decay * mult * 0.6 * t) * math.sin(TAU * freq * mult * t)
        env = min(1.0, i / (0.002 * RATE)) * min(1.0, (n - 1 - i) / ramp)
        buf[s0 + i] += gain * env * v


def add_noise(buf, start, seconds, gain, seed, adsr=(0.001, 0.05, 0.0, 0.01), lowpass=1.0, highpass=0.0,
              crackle=0.0):
    """Enveloped noise through one-pole filters (coefficients 0..1; lowpass 1 = open)."""
    rng = Noise(seed)
    s0 = int(round(start * RATE))
    n = int(round(seconds * RATE))
    lp = 0.0
    hp_prev_in = 0.0
    hp = 0.0
    gate = 1.0
    for i in range(n):
        if s0 + i >= len(buf):
            break
        x = rng.next()
        lp += lowpass * (x - lp)
        y = lp
        if highpass > 0.0:
            hp = highpass * (hp + y - hp_prev_in)
            hp_prev_in = y
            y = hp
        if crackle and i % 220 == 0:
            gate = 1.0 if rng.next() > crackle else 0.15
        buf[s0 + i] += gain * gate * envelope(i, n, *adsr) * y


def add_kick(buf, start, gain=0.6, seconds=0.14):
    add_tone(buf, start, seconds, 150.0, kind="sine", gain=gain, adsr=(0.001, 0.08, 0.3, 0.05), slide=45.0)


def add_snare(buf, start, gain=0.3, seed=7, seconds=0.12):
    add_noise(buf, start, seconds, gain, seed, adsr=(0.001, 0.06, 0.15, 0.04), lowpass=0.6, highpass=0.5)
    add_tone(buf, start, seconds * 0.6, 190.0, kind="tri", gain=gain * 0.6, adsr=(0.001, 0.03, 0.2, 0.02),
             slide=150.0)


def add_hat(buf, start, gain=0.08, seed=11, seconds=0.03):
    add_noise(buf, start, seconds, gain, seed, adsr=(0.001, 0.01, 0.3, 0.01), highpass=0.9)


def finish(buf, peak):
    """Scales to the wanted peak; ends are already at rest because every part is enveloped."""
    top = max(abs(v) for v in buf) or 1.0
    k = peak / top
    for i in range(len(buf)):
        buf[i] *= k
    return buf


# ---------------------------------------------------------------- music

def render_song(bpm, bars, chords, melody, style):
    """A loop of whole bars (4/4). The sample count per beat is whole, so the loop is exactly
    bars*4 beats long; every note ends inside the loop, so end and start meet at silence."""
    spb = 60.0 * RATE / bpm
    assert abs(spb - round(spb)) < 1e-9, "pick a tempo with whole samples per beat"
    beat = round(spb) / RATE
    total_beats = bars * 4
    buf = array("d", bytes(8 * (round(spb) * total_beats)))
    eighth = beat / 2.0

    # Melody: (note or None, length in eighths), bar after bar.
    t = 0.0
    for bar in melody:
        assert sum(length for _, length in bar) == 8, bar
        for name, length in bar:
            if name:
                add_tone(buf, t, length * eighth, note_hz(name), kind=style["lead"], duty=style["duty"],
                         gain=style["lead_gain"], adsr=(0.006, 0.08, 0.65, min(0.05, length * eighth * 0.3)),
                         vibrato=(5.5, 0.004 if length >= 2 else 0.0))
            t += length * eighth

    for b, chord in enumerate(chords):
        bar_t = b * 4 * beat
        root, tones = chord
        # Bass: root, fifth or octave of the chord's root.
        pos = 0.0
        for which, length in style["bass"]:
            f = note_hz(root) * (2.0 if which == "oct" else 1.5 if which == "fifth" else 1.0)
            add_tone(buf, bar_t + pos * eighth, length * eighth, f, kind="tri", gain=style["bass_gain"],
                     adsr=(0.004, 0.05, 0.8, 0.02))
            pos += length
        # Arpeggio of the chord in sixteenths, quietly under the melody.
        if style["arp_gain"]:
            sixteenth = beat / 4.0
            for k in range(16):
                name = tones[k % len(tones)] if style["arp_up"] else tones[(len(tones) - 1 - k) % len(tones)]
                add_tone(buf, bar_t + k * sixteenth, sixteenth * 0.9, note_hz(name), kind="pulse", duty=0.125,
                         gain=style["arp_gain"], adsr=(0.002, 0.03, 0.4, 0.015))
        # Drums.
        for k in range(4):
            bt = bar_t + k * beat
            if k in style["kick_beats"]:
                add_kick(buf, bt, gain=style["kick_gain"])
            if k in (1, 3) and style["snare_gain"]:
                add_snare(buf, bt, gain=style["snare_gain"], seed=101 + b * 4 + k)
            for h in range(style["hats_per_beat"]):
                add_hat(buf, bt + h * beat / style["hats_per_beat"], gain=style["hat_gain"] * (1.0 if h == 0 else 0.6),
                        seed=977 + b * 64 + k * 8 + h)
    soften(buf, 7000.0)
    return finish(buf, MUSIC_PEAK)


def soften(buf, cutoff):
    """One-pole low-pass: takes the edge off the pulse waves for long listening."""
    k = 1.0 - math.exp(-TAU * cutoff / RATE)
    y = 0.0
    for i in range(len(buf)):
        y += k * (buf[i] - y)
        buf[i] = y


def bgm_lobby():
    # Calm, friendly menu tune in C major.
    chords = [("C3", ["C4", "E4", "G4", "C5"]), ("A2", ["A3", "C4", "E4", "A4"]), ("F2", ["F3", "A3", "C4", "F4"]),
              ("G2", ["G3", "B3", "D4", "G4"]), ("C3", ["C4", "E4", "G4", "C5"]), ("E2", ["E3", "G3", "B3", "E4"]),
              ("F2", ["F3", "A3", "C4", "F4"]), ("G2", ["G3", "B3", "D4", "F4"])]
    melody = [
        [("E5", 1), ("G5", 1), ("C6", 2), ("B5", 1), ("G5", 1), ("E5", 2)],
        [("C6", 1), ("B5", 1), ("A5", 2), ("E5", 2), ("A5", 2)],
        [("A5", 1), ("C6", 1), ("F6", 2), ("E6", 1), ("C6", 1), ("A5", 2)],
        [("B5", 2), ("D6", 1), ("B5", 1), ("G5", 3), (None, 1)],
        [("E5", 1), ("G5", 1), ("C6", 2), ("D6", 1), ("E6", 1), ("C6", 2)],
        [("B5", 2), ("G5", 1), ("B5", 1), ("E6", 2), ("D6", 2)],
        [("C6", 1), ("A5", 1), ("F5", 2), ("A5", 1), ("C6", 1), ("F6", 2)],
        [("E6", 1), ("D6", 1), ("B5", 1), ("G5", 1), ("D6", 3), (None, 1)],
    ]
    melody = [[(transpose(n, -12), l) for n, l in bar] for bar in melody]
    style = dict(lead="pulse", duty=0.25, lead_gain=0.22, bass=[("root", 2), ("fifth", 2), ("oct", 2), ("fifth", 2)],
                 bass_gain=0.34, arp_gain=0.035, arp_up=True, kick_beats=(0, 2), kick_gain=0.25, snare_gain=0.0,
                 hats_per_beat=1, hat_gain=0.05)
    return render_song(105, 8, chords, melody, style)   # 25200 samples a beat, 18.29 s


def bgm_run():
    # Bright, bouncy running tune in G major.
    chords = [("G2", ["G4", "B4", "D5"]), ("E2", ["E4", "G4", "B4"]), ("C3", ["C4", "E4", "G4"]),
              ("D3", ["D4", "F#4", "A4"])] * 2
    melody = [
        [("G4", 1), ("B4", 1), ("D5", 1), ("G5", 1), ("F#5", 1), ("D5", 1), ("B4", 1), ("D5", 1)],
        [("E5", 2), ("G5", 1), ("E5", 1), ("B4", 2), ("E5", 2)],
        [("C5", 1), ("E5", 1), ("G5", 1), ("C6", 1), ("B5", 1), ("G5", 1), ("E5", 1), ("G5", 1)],
        [("F#5", 2), ("A5", 1), ("F#5", 1), ("D5", 2), ("A4", 2)],
        [("B4", 1), ("D5", 1), ("G5", 2), ("A5", 1), ("B5", 1), ("A5", 1), ("G5", 1)],
        [("E5", 1), ("F#5", 1), ("G5", 2), ("B5", 2), ("G5", 2)],
        [("E5", 1), ("G5", 1), ("C6", 2), ("B5", 1), ("A5", 1), ("G5", 1), ("E5", 1)],
        [("D5", 1), ("F#5", 1), ("A5", 1), ("D6", 1), ("C6", 1), ("A5", 1), ("F#5", 1), ("A5", 1)],
    ]
    style = dict(lead="pulse", duty=0.25, lead_gain=0.2,
                 bass=[("root", 1), ("oct", 1)] * 4, bass_gain=0.32, arp_gain=0.0, arp_up=True,
                 kick_beats=(0, 2), kick_gain=0.45, snare_gain=0.22, hats_per_beat=2, hat_gain=0.07)
    return render_song(140, 8, chords, melody, style)   # 18900 samples a beat, 13.71 s


def bgm_battle():
    # Driving battle tune in A minor, E major turning it back to the top.
    chords = [("A2", ["A4", "C5", "E5"]), ("F2", ["F4", "A4", "C5"]), ("G2", ["G4", "B4", "D5"]),
              ("E2", ["E4", "G#4", "B4"])] * 2
    melody = [
        [("A4", 1), ("C5", 1), ("E5", 1), ("A5", 2), ("G5", 1), ("E5", 1), ("C5", 1)],
        [("F5", 2), ("E5", 1), ("F5", 1), ("A5", 2), ("F5", 1), ("C5", 1)],
        [("G5", 2), ("D5", 1), ("G5", 1), ("B5", 2), ("A5", 1), ("G5", 1)],
        [("G#5", 2), ("E5", 1), ("G#5", 1), ("B5", 2), ("E5", 2)],
        [("A5", 1), ("E5", 1), ("A5", 1), ("C6", 2), ("B5", 1), ("A5", 1), ("E5", 1)],
        [("F5", 1), ("A5", 1), ("C6", 2), ("A5", 1), ("F5", 1), ("C6", 1), ("A5", 1)],
        [("B5", 1), ("G5", 1), ("D6", 2), ("C6", 1), ("B5", 1), ("G5", 1), ("D5", 1)],
        [("E5", 1), ("G#5", 1), ("B5", 1), ("E6", 2), ("D6", 1), ("B5", 1), ("G#5", 1)],
    ]
    melody = [[(transpose(n, -12), l) for n, l in bar] for bar in melody]
    style = dict(lead="pulse", duty=0.5, lead_gain=0.17,
                 bass=[("root", 1), ("root", 1), ("oct", 1), ("root", 1)] * 2, bass_gain=0.34, arp_gain=0.03,
                 arp_up=False, kick_beats=(0, 1, 2, 3), kick_gain=0.42, snare_gain=0.24, hats_per_beat=4,
                 hat_gain=0.05)
    return render_song(150, 8, chords, melody, style)   # 17640 samples a beat, 12.80 s


def transpose(name, semis):
    if name is None:
        return None
    names = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
    pitch = name[:-1]
    octave = int(name[-1])
    idx = names.index(pitch) + semis + 12 * octave
    return names[idx % 12] + str(idx // 12)


# ---------------------------------------------------------------- effects

def btn_common():
    b = buffer(0.07)
    add_tone(b, 0, 0.07, 1400, kind="sine", gain=0.6, adsr=(0.001, 0.02, 0.3, 0.03), slide=900)
    add_noise(b, 0, 0.012, 0.15, 3, adsr=(0.0005, 0.004, 0.2, 0.005), highpass=0.8)
    return finish(b, EFFECT_PEAK)


def btn_popup():
    b = buffer(0.12)
    add_tone(b, 0, 0.12, 380, kind="sine", gain=0.6, adsr=(0.002, 0.04, 0.5, 0.04), slide=980)
    add_tone(b, 0, 0.12, 760, kind="tri", gain=0.15, adsr=(0.002, 0.04, 0.3, 0.04), slide=1960)
    return finish(b, EFFECT_PEAK)


def btn_change():
    b = buffer(0.22)
    add_noise(b, 0, 0.22, 0.35, 21, adsr=(0.08, 0.05, 0.5, 0.09), lowpass=0.25, highpass=0.6)
    add_tone(b, 0.02, 0.09, note_hz("G5"), kind="pulse", duty=0.25, gain=0.2, adsr=(0.002, 0.03, 0.5, 0.03))
    add_tone(b, 0.10, 0.12, note_hz("D6"), kind="pulse", duty=0.25, gain=0.2, adsr=(0.002, 0.03, 0.5, 0.05))
    return finish(b, EFFECT_PEAK)


def btn_next():
    b = buffer(0.14)
    add_tone(b, 0, 0.06, note_hz("E6"), kind="pulse", duty=0.5, gain=0.25, adsr=(0.001, 0.02, 0.5, 0.02))
    add_tone(b, 0.065, 0.075, note_hz("A6"), kind="pulse", duty=0.5, gain=0.25, adsr=(0.001, 0.02, 0.5, 0.03))
    return finish(b, EFFECT_PEAK)


def btn_close():
    b = buffer(0.1)
    add_tone(b, 0, 0.1, 950, kind="sine", gain=0.6, adsr=(0.001, 0.03, 0.4, 0.04), slide=480)
    return finish(b, EFFECT_PEAK)


def game_ready():
    # A count-down style beep: clear, short, middle-high.
    b = buffer(0.3)
    add_tone(b, 0, 0.3, note_hz("A5"), kind="pulse", duty=0.5, gain=0.3, adsr=(0.003, 0.05, 0.7, 0.08))
    add_tone(b, 0, 0.3, note_hz("A5") * 2, kind="sine", gain=0.12, adsr=(0.003, 0.05, 0.5, 0.08))
    return finish(b, EFFECT_PEAK)


def game_start():
    # Go horn: a bright major chord of detuned saws with a little rise at the start.
    b = buffer(0.7)
    for i, (name, det) in enumerate([("A4", 1.0), ("C#5", 1.003), ("E5", 0.997), ("A5", 1.002)]):
        f = note_hz(name) * det
        add_tone(b, 0, 0.7, f * 0.94, kind="saw", gain=0.14, adsr=(0.02, 0.1, 0.75, 0.22), slide=f)
    add_tone(b, 0, 0.7, note_hz("A3"), kind="pulse", duty=0.5, gain=0.12, adsr=(0.01, 0.1, 0.7, 0.22))
    return finish(b, EFFECT_PEAK)


def combo_action():
    b = buffer(0.5)
    for i, name in enumerate(["C6", "E6", "G6", "C7"]):
        add_tone(b, i * 0.06, 0.14 if i < 3 else 0.26, note_hz(name), kind="pulse", duty=0.25, gain=0.22,
                 adsr=(0.002, 0.04, 0.5, 0.05))
        add_bell(b, i * 0.06, 0.2 if i < 3 else 0.32, note_hz(name), gain=0.12)
    return finish(b, EFFECT_PEAK)


def question_success():
    b = buffer(0.55)
    add_bell(b, 0.0, 0.25, note_hz("E6"), gain=0.3)
    add_bell(b, 0.09, 0.46, note_hz("A6"), gain=0.35, decay=4.0)
    add_tone(b, 0.09, 0.3, note_hz("A5"), kind="tri", gain=0.12, adsr=(0.003, 0.08, 0.4, 0.1))
    return finish(b, EFFECT_PEAK)


def question_fail():
    b = buffer(0.45)
    add_tone(b, 0, 0.17, 233, kind="pulse", duty=0.3, gain=0.28, adsr=(0.003, 0.05, 0.7, 0.03), slide=220)
    add_tone(b, 0.19, 0.26, 196, kind="pulse", duty=0.3, gain=0.28, adsr=(0.003, 0.05, 0.7, 0.08), slide=165)
    add_tone(b, 0, 0.45, 117, kind="tri", gain=0.2, adsr=(0.003, 0.1, 0.6, 0.1), slide=82)
    return finish(b, EFFECT_PEAK)


def star_get():
    b = buffer(0.6)
    add_bell(b, 0.0, 0.6, note_hz("B6"), gain=0.3, decay=4.5)
    add_bell(b, 0.04, 0.5, note_hz("E7"), gain=0.18, decay=5.0)
    for k in range(6):
        add_tone(b, 0.08 + k * 0.05, 0.05, note_hz("E7") * (1.0 + 0.12 * (k % 3)), kind="sine", gain=0.06 * (1 - k / 7),
                 adsr=(0.001, 0.02, 0.3, 0.02))
    return finish(b, EFFECT_PEAK)


def hint():
    # A little magic twinkle: an upward sine glide with sparkles.
    b = buffer(0.4)
    add_tone(b, 0, 0.32, 700, kind="sine", gain=0.3, adsr=(0.01, 0.1, 0.6, 0.1), slide=2100, vibrato=(18.0, 0.02))
    for k, name in enumerate(["E6", "G#6", "B6", "E7"]):
        add_bell(b, 0.06 + k * 0.07, 0.18, note_hz(name), gain=0.12, decay=9.0)
    return finish(b, EFFECT_PEAK)


def eraser():
    # Rubbing: three short strokes of filtered noise.
    b = buffer(0.32)
    for k in range(3):
        add_noise(b, k * 0.1, 0.09, 0.5, 40 + k, adsr=(0.015, 0.03, 0.6, 0.03), lowpass=0.35, highpass=0.75)
    return finish(b, EFFECT_PEAK)


def gameresult():
    # The result window: a short drum roll into a bright "ta-da".
    b = buffer(0.9)
    for k in range(8):
        add_snare(b, k * 0.035, gain=0.1 + 0.02 * k, seed=300 + k, seconds=0.05)
    for name in ["C5", "E5", "G5"]:
        add_tone(b, 0.3, 0.6, note_hz(name), kind="pulse", duty=0.25, gain=0.15, adsr=(0.004, 0.1, 0.6, 0.25))
    add_bell(b, 0.3, 0.6, note_hz("C6"), gain=0.18, decay=3.5)
    add_kick(b, 0.3, gain=0.4)
    return finish(b, EFFECT_PEAK)


def jingle(notes, lead="pulse", duty=0.25, bass=None, bell=True, length=None):
    """notes: (start s, seconds, note). bass: same form, played on a triangle."""
    end = max(s + d for s, d, _ in notes + (bass or []))
    b = buffer(length or end)
    for s, d, name in notes:
        add_tone(b, s, d, note_hz(name), kind=lead, duty=duty, gain=0.2, adsr=(0.004, 0.06, 0.65, min(0.12, d * 0.4)),
                 vibrato=(6.0, 0.005 if d > 0.3 else 0.0))
        if bell:
            add_bell(b, s, min(d + 0.1, end - s), note_hz(name), gain=0.08, decay=5.0)
    for s, d, name in bass or []:
        add_tone(b, s, d, note_hz(name), kind="tri", gain=0.3, adsr=(0.004, 0.06, 0.8, min(0.12, d * 0.4)))
    return b


def gameresult_success():
    t = 0.11
    notes = [(0, t, "C5"), (t, t, "E5"), (2 * t, t, "G5"), (3 * t, 0.2, "C6"), (3 * t + 0.22, t, "G5"),
             (4 * t + 0.22, 0.7, "C6"), (4 * t + 0.22, 0.7, "E6")]
    bass = [(0, 0.33, "C3"), (0.33, 0.2, "G2"), (0.66, 0.7, "C3")]
    b = jingle(notes, bass=bass)
    add_kick(b, 0.0, gain=0.3)
    add_kick(b, 0.66, gain=0.35)
    return finish(b, EFFECT_PEAK)


def gameresult_fail():
    notes = [(0, 0.22, "G4"), (0.24, 0.22, "F#4"), (0.48, 0.22, "F4"), (0.72, 0.6, "E4")]
    bass = [(0, 0.46, "C3"), (0.48, 0.84, "C#3")]
    b = jingle(notes, lead="pulse", duty=0.5, bass=bass, bell=False)
    return finish(b, EFFECT_PEAK)


def speed_levelup():
    # Power-up: a fast rising sweep with a stepped arpeggio on top.
    b = buffer(0.75)
    add_tone(b, 0, 0.6, 220, kind="pulse", duty=0.25, gain=0.16, adsr=(0.01, 0.1, 0.8, 0.1), slide=880,
             vibrato=(14.0, 0.03))
    for k, name in enumerate(["C5", "G5", "C6", "E6", "G6", "C7"]):
        add_tone(b, k * 0.07, 0.12 if k < 5 else 0.33, note_hz(name), kind="pulse", duty=0.125, gain=0.18,
                 adsr=(0.002, 0.03, 0.6, 0.04))
    add_bell(b, 0.35, 0.4, note_hz("C7"), gain=0.12, decay=4.0)
    return finish(b, EFFECT_PEAK)


def battle_attack():
    # A shot: laser-like zap falling fast, with a breath of noise.
    b = buffer(0.32)
    add_tone(b, 0, 0.3, 1600, kind="pulse", duty=0.5, gain=0.25, adsr=(0.001, 0.08, 0.5, 0.1), slide=180)
    add_tone(b, 0, 0.3, 1200, kind="saw", gain=0.1, adsr=(0.001, 0.06, 0.4, 0.1), slide=140)
    add_noise(b, 0, 0.18, 0.2, 55, adsr=(0.001, 0.05, 0.3, 0.08), lowpass=0.4, highpass=0.5)
    return finish(b, EFFECT_PEAK)


def battle_defeat():
    notes = [(0, 0.3, "E5"), (0.32, 0.3, "D#5"), (0.64, 0.3, "D5"), (0.96, 0.5, "C#5")]
    bass = [(0, 0.62, "A2"), (0.64, 0.82, "F2")]
    b = jingle(notes, lead="tri", bass=bass, bell=False)
    add_tone(b, 0.96, 0.5, note_hz("A4"), kind="tri", gain=0.12, adsr=(0.01, 0.1, 0.6, 0.2), slide=note_hz("G#4"))
    return finish(b, EFFECT_PEAK)


def battle_hit():
    b = buffer(0.28)
    add_kick(b, 0, gain=0.8, seconds=0.22)
    add_noise(b, 0, 0.2, 0.45, 66, adsr=(0.001, 0.05, 0.2, 0.08), lowpass=0.2)
    add_tone(b, 0, 0.08, 420, kind="pulse", duty=0.5, gain=0.15, adsr=(0.001, 0.02, 0.3, 0.03), slide=160)
    return finish(b, EFFECT_PEAK)


def battle_lightning():
    # Crackling bolt: broken bursts of bright noise over a falling buzz.
    b = buffer(0.5)
    add_noise(b, 0, 0.5, 0.5, 77, adsr=(0.001, 0.12, 0.4, 0.2), highpass=0.7, crackle=-0.2)
    add_tone(b, 0, 0.45, 900, kind="saw", gain=0.12, adsr=(0.001, 0.1, 0.4, 0.15), slide=90, vibrato=(40.0, 0.08))
    return finish(b, EFFECT_PEAK)


def battle_victory():
    t = 0.12
    notes = [(0, t, "G4"), (t, t, "C5"), (2 * t, t, "E5"), (3 * t, 0.22, "G5"), (3 * t + 0.24, t, "E5"),
             (4 * t + 0.24, 0.75, "G5"), (4 * t + 0.24, 0.75, "C6")]
    bass = [(0, 0.34, "C3"), (0.36, 0.24, "G2"), (0.72, 0.75, "C3")]
    b = jingle(notes, lead="saw", bass=bass)
    for k in range(3):
        add_kick(b, k * 0.36, gain=0.3)
    add_snare(b, 0.72, gain=0.2, seed=909)
    return finish(b, EFFECT_PEAK)


# ---------------------------------------------------------------- the list

# Enum order of GAME_SOUND: (name, file stem under Sound/, maker, loops).
SOUNDS = [
    ("section_bgm", "bgm_lobby", bgm_lobby, True),
    ("ingame_bgm", "bgm_run", bgm_run, True),
    ("battle_bgm", "bgm_battle", bgm_battle, True),
    ("button", "btn_common", btn_common, False),
    ("button_popup", "btn_popup", btn_popup, False),
    ("button_change", "btn_change", btn_change, False),
    ("button_next", "btn_next", btn_next, False),
    ("button_close", "btn_close", btn_close, False),
    ("ready", "game_ready", game_ready, False),
    ("start", "game_start", game_start, False),
    ("combo_action", "combo_action", combo_action, False),
    ("question_success", "question_success", question_success, False),
    ("question_fail", "question_fail", question_fail, False),
    ("star_get", "star_get", star_get, False),
    ("hint", "hint", hint, False),
    ("eraser", "eraser", eraser, False),
    ("game_result", "gameresult", gameresult, False),
    ("game_result_success", "gameresult_success", gameresult_success, False),
    ("game_result_fail", "gameresult_fail", gameresult_fail, False),
    ("speed_level_up", "speed_levelup", speed_levelup, False),
    ("battle_attack", "battle_attack", battle_attack, False),
    ("battle_defeat", "battle_defeat", battle_defeat, False),
    ("battle_hit", "battle_hit", battle_hit, False),
    ("battle_lightning", "battle_lightning", battle_lightning, False),
    ("battle_victory", "battle_victory", battle_victory, False),
]


def write_wav(path, buf):
    pcm = array("h", (max(-32767, min(32767, int(round(v * 32767.0)))) for v in buf))
    if sys.byteorder != "little":
        pcm.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def encode(wav_path, ogg_path, serial):
    # A fixed stream serial keeps the files byte-identical from run to run.
    subprocess.run(["oggenc", "-Q", "-q", OGG_QUALITY, "-s", str(serial), "-o", ogg_path, wav_path], check=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "resources", "Sound"))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=default_out, help="the Sound folder to write (default: %(default)s)")
    ap.add_argument("--keep-wav", metavar="DIR", help="also keep the WAV renders in DIR")
    ap.add_argument("--only", nargs="*", help="file stems to make (default: all)")
    args = ap.parse_args()
    if not shutil.which("oggenc"):
        sys.exit("oggenc not found: apt-get install -y vorbis-tools")
    os.makedirs(args.out, exist_ok=True)
    lines = ["# index name file seconds loop", "# made by tools/sounds/make_sounds.py; 44100 Hz mono OGG Vorbis"]
    with tempfile.TemporaryDirectory() as tmp:
        for index, (name, stem, maker, loops) in enumerate(SOUNDS):
            rel = stem + ".ogg"
            seconds = None
            if args.only is None or stem in args.only:
                buf = maker()
                seconds = len(buf) / RATE
                wav_path = os.path.join(args.keep_wav or tmp, stem + ".wav")
                if args.keep_wav:
                    os.makedirs(args.keep_wav, exist_ok=True)
                out_path = os.path.join(args.out, rel)
                os.makedirs(os.path.dirname(out_path), exist_ok=True)
                write_wav(wav_path, buf)
                encode(wav_path, out_path, 0x4C580000 + index)
                print(f"{index:2d} {name:20s} {rel:24s} {seconds:6.3f} s  {os.path.getsize(out_path):7d} bytes")
            else:
                seconds = ogg_seconds(os.path.join(args.out, rel))
            lines.append(f"{index} {name} Sound/{rel} {seconds:.3f} {'loop' if loops else 'once'}")
    with open(os.path.join(args.out, "sounds.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def ogg_seconds(path):
    """Duration of an existing Vorbis file from its last granule position (for --only runs)."""
    with open(path, "rb") as f:
        data = f.read()
    pos = data.rfind(b"OggS")
    granule = struct.unpack_from("<q", data, pos + 6)[0]
    return granule / RATE


if __name__ == "__main__":
    main()
