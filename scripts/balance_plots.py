#!/usr/bin/env python3
"""Draws the balance report's pictures from DIR/balance.csv (written by `corvath --balance`):
DIR/stage_time.png (game seconds per stage, one line per player, with the pacing band) and
DIR/coins.png (coins earned per stage, on a log scale). Needs matplotlib (Debian: python3-matplotlib)."""

import csv
import sys
from collections import defaultdict
from pathlib import Path

try:
    import matplotlib

    matplotlib.use("Agg")  # files only, no display
    import matplotlib.pyplot as plt
except ImportError:
    print("balance_plots: needs matplotlib (Debian: apt-get install python3-matplotlib)", file=sys.stderr)
    sys.exit(3)

# The no-ads player's pacing band, as the balance test checks it.
STAGE_MIN, STAGE_MAX = 8, 120


def read_rows(path):
    by_player = defaultdict(lambda: {"stage": [], "stage_s": [], "coins_earned": []})
    with open(path, newline="") as file:
        for row in csv.DictReader(file):
            series = by_player[row["player"]]
            for key in series:
                series[key].append(float(row[key]))
    return by_player


def draw(by_player, key, title, ylabel, out, log=False, band=False):
    figure, axes = plt.subplots(figsize=(9, 4.5), dpi=100)
    for player, series in by_player.items():
        axes.plot(series["stage"], series[key], label=player, linewidth=1)
    if band:
        axes.axhspan(STAGE_MIN, STAGE_MAX, color="green", alpha=0.08, label=f"target {STAGE_MIN}-{STAGE_MAX} s")
    if log:
        axes.set_yscale("log")
    axes.set_title(title)
    axes.set_xlabel("stage")
    axes.set_ylabel(ylabel)
    axes.grid(True, alpha=0.3)
    axes.legend()
    figure.tight_layout()
    figure.savefig(out)
    plt.close(figure)


def main(argv):
    if len(argv) != 2:
        print(f"usage: {argv[0]} REPORT_DIR", file=sys.stderr)
        return 2
    folder = Path(argv[1])
    by_player = read_rows(folder / "balance.csv")
    if not by_player:
        print(f"{folder / 'balance.csv'}: no rows", file=sys.stderr)
        return 1
    draw(by_player, "stage_s", "Stage time per stage", "game seconds", folder / "stage_time.png", band=True)
    draw(by_player, "coins_earned", "Coins earned per stage", "coins", folder / "coins.png", log=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
