#!/usr/bin/python3
"""The simulated game beside the pacing model.

Runs `parkloop --headless --sim SECONDS --json --sim-csv` (the real game with the automatic player),
plots the run (run.png: gold earned, account level, income per second over the minutes of play) and
writes the table of milestones reached in the run beside the pacing model's (milestones.md).

    python3 tools/balance/balance.py --parkloop build/release/bin/parkloop [--seconds 14400] [--seed 1]
"""

import argparse
import csv
import json
import os
import subprocess
import sys
import tempfile

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tables"))
import pacing  # noqa: E402
import tablefile  # noqa: E402

MILESTONES = ["park 1 car count %d" % n for n in (4, 6, 9, 13, 20)] + ["park %d opens" % p for p in range(2, 7)] + [
    "account level %d" % n for n in (10, 20, 30)
]


def simulate(parkloop, seconds, seed):
    with tempfile.TemporaryDirectory() as tmp:
        csv_path = os.path.join(tmp, "run.csv")
        out = subprocess.run([parkloop, "--headless", "--sim", str(seconds), "--seed", str(seed), "--json",
                              "--sim-csv", csv_path], check=True, capture_output=True, text=True).stdout
        with open(csv_path, newline="") as f:
            rows = list(csv.DictReader(f))
    return json.loads(out), rows


def model_minutes():
    player = pacing.Player(tablefile.read_all(os.path.join(HERE, "..", "tables"))).run(days=30)
    times = {}
    for lvl, at in player.carcount_times.items():
        times["park 1 car count %d" % lvl] = at / 60
    for pid in player.t.park_order:
        need = player.t.parks[pid]["unlockAccountLvl"]
        if need in player.level_times and pid > 1:
            times["park %d opens" % pid] = player.level_times[need] / 60
    for lvl, at in player.level_times.items():
        times["account level %d" % lvl] = at / 60
    return times


def table(summary, model):
    reached = {name: at / 60 for name, at in summary["milestones"].items()}
    lines = ["| milestone | simulated (min of play) | pacing model (min of active play) | simulated / model |",
             "|---|---:|---:|---:|"]
    for name in MILESTONES:
        sim = reached.get(name)
        mod = model.get(name)
        ratio = "%.2f" % (sim / mod) if sim and mod else "—"
        lines.append("| %s | %s | %s | %s |" % (name, "%.1f" % sim if sim else "not in the run",
                                                "%.1f" % mod if mod else "—", ratio))
    return "\n".join(lines) + "\n"


def plot(rows, path, seconds, seed):
    minutes = [int(r["minute"]) for r in rows]
    fig, axes = plt.subplots(3, 1, figsize=(8, 9), sharex=True)
    axes[0].plot(minutes, [float(r["gold_earned"]) for r in rows], color="#E0A030")
    axes[0].set_yscale("log")
    axes[0].set_ylabel("gold earned")
    axes[1].step(minutes, [int(r["account_level"]) for r in rows], where="post", color="#3070C0")
    axes[1].set_ylabel("account level")
    axes[2].plot(minutes, [float(r["income_per_second"]) for r in rows], color="#40A060")
    axes[2].set_yscale("log")
    axes[2].set_ylabel("income per second")
    axes[2].set_xlabel("minutes of play")
    fig.suptitle("parkloop --sim %d --seed %d" % (seconds, seed))
    for ax in axes:
        ax.grid(True, alpha=0.3)
    fig.tight_layout()
    fig.savefig(path, dpi=100)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--parkloop", default=os.path.join(HERE, "..", "..", "build", "release", "bin", "parkloop"))
    parser.add_argument("--seconds", type=int, default=14400)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--out", default=HERE)
    args = parser.parse_args()
    summary, rows = simulate(args.parkloop, args.seconds, args.seed)
    plot(rows, os.path.join(args.out, "run.png"), args.seconds, args.seed)
    text = table(summary, model_minutes())
    with open(os.path.join(args.out, "milestones.md"), "w") as f:
        f.write("Milestones of `parkloop --headless --sim %d --seed %d` beside `tools/tables/pacing.py`\n\n"
                % (args.seconds, args.seed) + text)
    print(text, end="")


if __name__ == "__main__":
    main()
