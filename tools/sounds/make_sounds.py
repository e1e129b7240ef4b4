#!/usr/bin/env python3
"""Writes the game's sounds: one clip per row of the sound table (tools/tables/SoundConfig.csv),
synthesised from nothing but numpy and a fixed seed, into assets/Sound/.

Effects are 16-bit mono WAV files; the music is an Ogg Vorbis loop (see vorbis.py).

    make_sounds.py            write every clip
    make_sounds.py --check    exit 1 when a shipped clip differs from what would be written, or is extra
    make_sounds.py --preview DIR   also draw each clip's waveform and spectrogram as PNG (matplotlib)
"""

import argparse
import csv
import io
import sys
import wave
from pathlib import Path

import numpy as np

import music
import synth
import vorbis

ROOT = Path(__file__).resolve().parents[2]
TABLE = ROOT / "tools/tables/SoundConfig.csv"
OUT = ROOT / "assets/Sound"
RATE = synth.RATE


def tap():
    return synth.sequence([(synth.tone(1320, 0.06, shape="sine", glide_to=880, attack=0.002, decay=0.05) * 0.7, 0),
                           (synth.noise_burst(0.012, 1, bright=True) * 0.15, 0)], 0.06)


def upgrade():
    notes = [(72, 0.0), (76, 0.07), (79, 0.14), (84, 0.21)]
    return synth.sequence([(synth.pluck(synth.freq(n), 0.28, bright=0.6), t) for n, t in notes], 0.55) * 0.6


def coin():
    return synth.sequence([(synth.tone(synth.freq(83), 0.07, shape="square", attack=0.002, decay=0.06), 0.0),
                           (synth.tone(synth.freq(88), 0.2, shape="square", attack=0.002, decay=0.18), 0.06)],
                          0.28) * 0.35


def close():
    return synth.sequence([(synth.pluck(synth.freq(79), 0.12, bright=0.3), 0.0),
                           (synth.pluck(synth.freq(72), 0.16, bright=0.3), 0.06)], 0.24) * 0.6


def reward_open():
    rise = synth.tone(500, 0.35, shape="triangle", glide_to=1500, attack=0.01, decay=0.3) * 0.3
    chord = sum(synth.bell(synth.freq(n), 0.7) for n in (84, 88, 91)) / 3
    return synth.sequence([(rise, 0.0), (chord, 0.25)], 0.95) * 0.8


def gold():
    rng = np.random.default_rng(7)
    pings = [(synth.tone(synth.freq(int(rng.choice([86, 88, 91, 93, 95]))), 0.12, shape="square",
                         attack=0.001, decay=0.11) * 0.25, float(t))
             for t in np.sort(rng.uniform(0, 0.45, 9))]
    return synth.sequence(pings, 0.62)


def diamond():
    return synth.sequence([(synth.bell(synth.freq(n), 0.6), t) for n, t in ((91, 0.0), (96, 0.08), (100, 0.16))],
                          0.8) * 0.45


def car_drop():
    whistle = synth.tone(1400, 0.5, shape="sine", glide_to=300, attack=0.02, decay=1.2) * 0.35
    thud = synth.tone(70, 0.3, shape="sine", glide_to=40, attack=0.002, decay=0.25) * 0.9
    crunch = synth.noise_burst(0.12, 0.8, bright=False) * 0.4
    return synth.sequence([(whistle, 0.0), (thud, 0.48), (crunch, 0.48)], 0.85)


def levelup():
    notes = [(72, 0.0), (76, 0.1), (79, 0.2), (84, 0.3)]
    arp = [(synth.pluck(synth.freq(n), 0.3, bright=0.7) * 0.6, t) for n, t in notes]
    chord = [(synth.pad(synth.freq(n), 0.8) * 0.25, 0.42) for n in (72, 76, 79, 84)]
    sparkle = [(synth.bell(synth.freq(96), 0.5) * 0.3, 0.45)]
    return synth.sequence(arp + chord + sparkle, 1.3)


def goldx2():
    return synth.sequence([(coin(), 0.0), (coin(), 0.12),
                           (synth.pluck(synth.freq(84), 0.35, bright=0.6) * 0.5, 0.25),
                           (synth.pluck(synth.freq(91), 0.4, bright=0.6) * 0.5, 0.35)], 0.8)


def expx2():
    sweep = synth.tone(300, 0.5, shape="triangle", glide_to=1200, attack=0.05, decay=1.0, vibrato=6) * 0.3
    return synth.sequence([(sweep, 0.0), (synth.bell(synth.freq(88), 0.5) * 0.35, 0.35),
                           (synth.bell(synth.freq(95), 0.5) * 0.3, 0.45)], 0.95)


def speedx2():
    zoom = synth.tone(110, 0.55, shape="saw", glide_to=440, attack=0.03, decay=1.2) * 0.25
    air = synth.noise_burst(0.5, 0.6, bright=True) * 0.12
    return synth.sequence([(zoom, 0.0), (air, 0.05), (synth.pluck(synth.freq(86), 0.25, bright=0.8) * 0.4, 0.45)],
                          0.8)


EFFECTS = {
    "sfx_tap": tap, "sfx_upgrade": upgrade, "sfx_coin": coin, "sfx_close": close,
    "sfx_reward_open": reward_open, "sfx_gold": gold, "sfx_diamond": diamond, "sfx_car_drop": car_drop,
    "sfx_levelup": levelup, "sfx_goldx2": goldx2, "sfx_expx2": expx2, "sfx_speedx2": speedx2,
}
MUSIC = {"bgm_main": music.main_theme}


def wav_bytes(samples):
    data = (np.clip(synth.normalise(samples), -1, 1) * 32767).round().astype("<i2")
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())
    return out.getvalue()


def clip_names():
    with open(TABLE, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))[3:]
    return [row[1] for row in rows if row]


def render(name):
    """(file name, samples, bytes) of one clip of the table."""
    if name in MUSIC:
        samples = MUSIC[name]()
        return name + ".ogg", samples, vorbis.encode(synth.normalise(samples, peak=0.85), RATE)
    if name in EFFECTS:
        samples = EFFECTS[name]()
        return name + ".wav", samples, wav_bytes(samples)
    raise SystemExit(f"the sound table names '{name}', which this generator cannot make")


def preview(name, samples, folder):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    seconds = np.arange(len(samples)) / RATE
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(10, 5), sharex=True)
    top.plot(seconds, samples, linewidth=0.4)
    top.set_title(name)
    bottom.specgram(samples, NFFT=512, Fs=RATE, noverlap=384, cmap="magma", vmin=-110)
    bottom.set_ylim(0, 6000)
    bottom.set_xlabel("seconds")
    bottom.set_ylabel("Hz")
    fig.tight_layout()
    fig.savefig(Path(folder) / f"{name}.png", dpi=80)
    plt.close(fig)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--preview", metavar="DIR")
    args = parser.parse_args()

    wanted = {}
    for name in clip_names():
        file, samples, data = render(name)
        wanted[file] = data
        if args.preview:
            Path(args.preview).mkdir(parents=True, exist_ok=True)
            preview(name, samples, args.preview)

    if args.check:
        problems = [f"{f}: differs from the generator" for f, d in wanted.items()
                    if not (OUT / f).is_file() or (OUT / f).read_bytes() != d]
        problems += [f"{p.name}: not written by the generator" for p in OUT.glob("*") if p.name not in wanted]
        for p in problems:
            print("assets/Sound/" + p, file=sys.stderr)
        return 1 if problems else 0

    OUT.mkdir(parents=True, exist_ok=True)
    for f, d in wanted.items():
        (OUT / f).write_bytes(d)
    print(f"wrote {len(wanted)} clips to {OUT.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
