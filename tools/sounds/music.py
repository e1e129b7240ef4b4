"""The park's music: a cheerful loop of several sections that repeat with variations, so that it
stays pleasant through an hour of play. Composed by a seeded generator over fixed chord plans."""

import numpy as np

import synth

BPM = 108
BEAT = 60.0 / BPM
BAR = 4 * BEAT

# Chords as MIDI roots with a major (M) or minor (m) triad, one per bar.
PLANS = {
    "A": [(60, "M"), (57, "m"), (65, "M"), (67, "M")] * 2,
    "B": [(65, "M"), (67, "M"), (64, "m"), (69, "m"), (62, "m"), (67, "M"), (60, "M"), (67, "M")],
    "C": [(57, "m"), (53, "M"), (60, "M"), (55, "M")] * 2,
    "D": [(62, "m"), (67, "M"), (60, "M"), (65, "M"), (62, "m"), (64, "m"), (65, "M"), (67, "M")],
}
# The loop, about three and a half minutes: sections with their melody's seed, the voices they use
# and a transposition in semitones (the bright middle part is a tone higher).
ORDER = [("A", 1, "full", 0), ("B", 2, "full", 0), ("A", 3, "light", 0), ("C", 4, "calm", 0),
         ("D", 5, "full", 0), ("B", 6, "light", 0), ("A", 8, "full", 2), ("D", 9, "light", 2),
         ("C", 7, "calm", 0), ("B", 10, "full", 0), ("D", 11, "calm", 0), ("A", 1, "full", 0)]


def triad(root, quality):
    third = 4 if quality == "M" else 3
    return [root, root + third, root + 7]


def melody(plan, seed):
    """(midi note, start beat, length in beats): chord tones on strong beats, steps between them,
    the first half's motif repeated in the second half with a new ending."""
    rng = np.random.default_rng(seed)
    rhythms = [[1, 1, 1, 1], [1.5, 0.5, 1, 1], [0.5, 0.5, 1, 2], [1, 0.5, 0.5, 2], [2, 1, 1]]
    notes = []
    half = len(plan) // 2
    motif = [rhythms[int(rng.integers(len(rhythms)))] for _ in range(half)]
    previous = 72
    for bar, (root, quality) in enumerate(plan):
        pattern = motif[bar % half] if bar < len(plan) - 1 else [3, 1]
        tones = [n + 12 for n in triad(root, quality)]
        beat = 0.0
        for i, length in enumerate(pattern):
            if i == 0 or rng.random() < 0.5:
                note = min(tones, key=lambda n: abs(n - previous) + rng.random() * 3)
            else:
                note = previous + int(rng.choice([-2, -1, 1, 2]))
            note = int(np.clip(note, 67, 84))
            notes.append((note, bar * 4 + beat, length))
            previous = note
            beat += length
    return notes


def render_section(plan, seed, mood, out, start):
    beat_seconds = BEAT
    for bar, (root, quality) in enumerate(plan):
        bar_start = start + bar * BAR
        chord = triad(root, quality)
        pad_level = 0.05 if mood == "calm" else 0.035
        for n in chord:
            place(out, synth.pad(synth.freq(n), BAR * 0.98) * pad_level, bar_start)
        # bass: root on beats 1 and 3, fifth on the off-beat of 2 and 4 (calm: held roots)
        if mood == "calm":
            place(out, synth.pluck(synth.freq(root - 24), BAR, bright=0.1) * 0.22, bar_start)
        else:
            for b, n in ((0, root - 24), (1.5, root - 17), (2, root - 24), (3.5, root - 17)):
                place(out, synth.pluck(synth.freq(n), BEAT * 1.2, bright=0.15) * 0.2, bar_start + b * beat_seconds)
        # arpeggio of eighth notes
        if mood != "full" or bar % 2 == 1:
            arp = chord + [chord[0] + 12]
            for i in range(8):
                n = arp[(i if mood != "calm" else (i * 3)) % 4] + 12
                place(out, synth.pluck(synth.freq(n), BEAT * 0.6, bright=0.5) * 0.05, bar_start + i * BEAT / 2)
        # drums
        if mood != "calm":
            for b in range(4):
                if b % 2 == 0:
                    place(out, synth.tone(110, 0.18, glide_to=45, attack=0.001, decay=0.15) * 0.22,
                          bar_start + b * beat_seconds)
                else:
                    place(out, synth.noise_burst(0.12, 0.07, bright=True, seed=3), bar_start + b * beat_seconds)
                place(out, synth.noise_burst(0.04, 0.025, bright=True, seed=5), bar_start + (b + 0.5) * beat_seconds)
    lead_level = 0.11 if mood == "full" else 0.07
    shape = "square" if mood == "full" else "triangle"
    for note, beat, length in melody(plan, seed):
        sound = synth.tone(synth.freq(note), length * BEAT * 0.95, shape=shape, attack=0.01,
                           decay=length * BEAT * 1.5, vibrato=5)
        place(out, sound * lead_level, start + beat * BEAT)


def place(out, samples, start):
    """Adds samples at `start` seconds, wrapping past the end to the beginning (the loop is seamless)."""
    i = int(round(start * synth.RATE)) % len(out)
    n = len(samples)
    first = min(n, len(out) - i)
    out[i:i + first] += samples[:first]
    if first < n:
        out[:n - first] += samples[first:]


def main_theme():
    bars = sum(len(PLANS[name]) for name, *_ in ORDER)
    out = np.zeros(int(round(bars * BAR * synth.RATE)))
    start = 0.0
    for name, seed, mood, shift in ORDER:
        plan = [(root + shift, quality) for root, quality in PLANS[name]]
        render_section(plan, seed, mood, out, start)
        start += len(plan) * BAR
    return out
