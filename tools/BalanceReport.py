#!/usr/bin/env python3
"""Plays the shipped levels with the built-in player at several skills over many seeds and
writes the balance table: first-attempt win rates per level and skill, and what a player has
on arrival at each level (coins, stat levels) with the game time a won level takes.

Each run starts on a fresh data folder and plays attempts in order, as a player would: a lost
level is tried again, a won one leads to the next. The first attempt at each level is what
counts. The same rivo, seeds and skills give the same table.

    python3 tools/BalanceReport.py --rivo build/release/rivo [--seeds 40] [--out table.md]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

STATS = ("Health", "Damage", "Speed")
START_COINS = 50


def play(rivo, skill, seed, levels, attempts):
    """First attempts of one run: {level: {win, coins, stats, time}}."""
    with tempfile.TemporaryDirectory(prefix="rivo-balance-") as data:
        report = os.path.join(data, "report.jsonl")
        command = [rivo, "--headless", "--autoplay", "--skill", str(skill), "--seed", str(seed),
                   "--levels", str(attempts), "--max-game-seconds", "300", "--data-dir", data,
                   "--report", report]
        run = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=False)
        try:
            with open(report) as lines:
                attempts_made = [json.loads(line) for line in lines if line.strip()]
        except OSError:
            attempts_made = []
        if not attempts_made:
            raise SystemExit(f"{' '.join(command)} reported no attempt (status {run.returncode}):\n"
                             + run.stderr[-2000:])
    first = {}
    coins = START_COINS
    stats = dict.fromkeys(STATS, 1)
    reached_end = False
    for attempt in attempts_made:
        level = attempt["level"]
        if reached_end and level == 1:
            break  # the campaign went round again
        if level not in first:
            first[level] = {"win": attempt["win"], "coins": coins, "stats": dict(stats),
                            "time": attempt["gameTime"], "health": attempt["health"],
                            "timeout": attempt["timeout"]}
        for stat in attempt["upgrades"]:
            stats[stat] += 1
        if level == levels and attempt["win"]:
            reached_end = True
        coins = attempt["coins"]
    return first


def percent(values):
    return f"{100.0 * sum(values) / len(values):.0f} %" if values else "-"


def median(values, digits=0):
    return f"{statistics.median(values):.{digits}f}" if values else "-"


def table(results, skills, seeds, levels):
    out = [f"First attempts over seeds 1 to {seeds}; a level a player never reached shows '-'.", ""]
    out.append("| level | " + " | ".join(f"win, skill {s}" for s in skills) + " |")
    out.append("|---|" + "---|" * len(skills))
    for level in range(1, levels + 1):
        cells = []
        for skill in skills:
            wins = [run[level]["win"] for run in results[skill] if level in run]
            cells.append(percent(wins) + (f" ({len(wins)})" if 0 < len(wins) < seeds else ""))
        out.append(f"| {level} | " + " | ".join(cells) + " |")
    for skill in skills:
        out += ["", f"On arrival at each level, skill {skill} (medians over the players who got there):", ""]
        out.append("| level | coins | Health | Damage | Speed | seconds of a won first attempt "
                   "| its health left (lowest) |")
        out.append("|---|---|---|---|---|---|---|")
        for level in range(1, levels + 1):
            arrived = [run[level] for run in results[skill] if level in run]
            won = [a for a in arrived if a["win"]]
            left = [a["health"] for a in won]
            out.append(f"| {level} | {median([a['coins'] for a in arrived])} | "
                       + " | ".join(median([a["stats"][s] for a in arrived]) for s in STATS)
                       + f" | {median([a['time'] for a in won], 1)} | {median(left)}"
                       + (f" ({min(left):.0f})" if left else "") + " |")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rivo", default="build/release/rivo")
    parser.add_argument("--seeds", type=int, default=40)
    parser.add_argument("--skills", default="1,0.75,0.5,0.25,0")
    parser.add_argument("--levels", type=int, default=20)
    parser.add_argument("--attempts", type=int, default=80, help="attempts one run may make")
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 2),
                        help="rivo processes at once (default: the cores, at most 6)")
    parser.add_argument("--out", default="-")
    args = parser.parse_args()
    for name in ("seeds", "levels", "attempts", "jobs"):
        if getattr(args, name) < 1:
            parser.error(f"--{name} must be a whole number from 1")
    skills = [s.strip() for s in args.skills.split(",")]
    work = [(skill, seed) for skill in skills for seed in range(1, args.seeds + 1)]
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        runs = list(pool.map(lambda w: play(args.rivo, w[0], w[1], args.levels, args.attempts), work))
    results = {skill: [] for skill in skills}
    for (skill, _), run in zip(work, runs):
        results[skill].append(run)
    text = table(results, skills, args.seeds, args.levels)
    if args.out == "-":
        sys.stdout.write(text)
    else:
        with open(args.out, "w") as out:
            out.write(text)


if __name__ == "__main__":
    main()
