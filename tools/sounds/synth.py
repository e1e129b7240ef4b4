"""Small deterministic synthesis helpers: every function returns float samples at RATE."""

import numpy as np

RATE = 22050


def freq(midi_note):
    return 440.0 * 2.0 ** ((midi_note - 69) / 12.0)


def _times(duration):
    return np.arange(int(round(duration * RATE))) / RATE


def envelope(n, attack, decay):
    """Linear attack, then an exponential fall that reaches about -60 dB after `decay` seconds."""
    t = np.arange(n) / RATE
    rise = np.clip(t / max(attack, 1e-4), 0, 1)
    fall = np.exp(-6.9 * np.clip(t - attack, 0, None) / max(decay, 1e-3))
    return rise * fall


def _wave(phase, shape):
    cycle = phase / (2 * np.pi) % 1.0
    if shape == "sine":
        return np.sin(phase)
    if shape == "triangle":
        return 4 * np.abs(cycle - 0.5) - 1
    if shape == "square":  # softened: a few odd harmonics only
        return sum(np.sin(phase * k) / k for k in (1, 3, 5, 7)) * 0.9
    if shape == "saw":
        return sum(np.sin(phase * k) / k for k in range(1, 9)) * 0.6
    raise ValueError(shape)


def tone(f, duration, shape="sine", glide_to=None, attack=0.005, decay=0.3, vibrato=0.0):
    t = _times(duration)
    f1 = f if glide_to is None else glide_to
    inst = f * (f1 / f) ** (t / max(duration, 1e-6))  # exponential glide
    if vibrato:
        inst = inst * (1 + 0.01 * np.sin(2 * np.pi * vibrato * t))
    phase = 2 * np.pi * np.cumsum(inst) / RATE
    return _wave(phase, shape) * envelope(len(t), attack, decay)


def pluck(f, duration, bright=0.5):
    """A marimba-like note: the fundamental and a quickly fading fourth partial."""
    t = _times(duration)
    body = np.sin(2 * np.pi * f * t) * envelope(len(t), 0.002, duration)
    ring = np.sin(2 * np.pi * f * 4 * t) * envelope(len(t), 0.001, duration * 0.25) * bright * 0.4
    return body + ring


def bell(f, duration):
    """Inharmonic partials with their own decays, for chimes and sparkles."""
    t = _times(duration)
    out = np.zeros_like(t)
    for ratio, level, fade in ((1.0, 1.0, 1.0), (2.76, 0.5, 0.6), (5.4, 0.25, 0.35), (8.93, 0.12, 0.2)):
        out += np.sin(2 * np.pi * f * ratio * t) * level * envelope(len(t), 0.002, duration * fade)
    return out / 1.6


def pad(f, duration, attack=0.08):
    """A soft held chord tone: three slightly detuned triangles with a slow fade."""
    t = _times(duration)
    out = sum(_wave(2 * np.pi * f * d * t, "triangle") for d in (0.997, 1.0, 1.003)) / 3
    hold = np.clip(t / attack, 0, 1) * np.clip((duration - t) / 0.08, 0, 1)
    return out * hold


def lowpass(samples, cutoff):
    """One-pole low-pass filter."""
    a = np.exp(-2 * np.pi * cutoff / RATE)
    out = np.empty_like(samples)
    y = 0.0
    for i, x in enumerate(samples):
        y = (1 - a) * x + a * y
        out[i] = y
    return out


def noise_burst(duration, level, bright, seed=11):
    rng = np.random.default_rng(seed)
    n = int(round(duration * RATE))
    white = rng.uniform(-1, 1, n)
    shaped = white - lowpass(white, 2500) if bright else lowpass(white, 500) * 3
    return shaped * envelope(n, 0.001, duration) * level


def sequence(parts, total):
    """Mixes (samples, start second) parts into one clip of `total` seconds (longer parts are cut)."""
    out = np.zeros(int(round(total * RATE)))
    for samples, start in parts:
        i = int(round(start * RATE))
        n = min(len(samples), len(out) - i)
        if n > 0:
            out[i:i + n] += samples[:n]
    return out


def normalise(samples, peak=0.9):
    top = np.max(np.abs(samples)) if len(samples) else 0
    return samples * (peak / top) if top > 0 else samples
