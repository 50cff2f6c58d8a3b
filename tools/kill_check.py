#!/usr/bin/env python3
"""Kills rivo at random moments of a long autoplay and checks what the store kept.

  tools/kill_check.py --kills 300 --levels 50            # build/release/rivo, a fresh folder

Each round starts `rivo --headless --autoplay --levels N` in one data folder, sends SIGKILL
after a random delay, then opens the store with rivo itself (--dump-store) and checks that
  - it opens, without being moved aside as unreadable;
  - coins + the prices of the saved stat levels - the starting coins = the level's coins x W,
    with W a whole number of wins, W = saved level - 1 (mod the last level);
  - W never goes down from one round to the next: no credit the player saw is lost.
The last level, the starting coins and the stat prices are read from the shipped scene and
configuration, so the check follows them when they change. Exits 1 on the first violation.
"""
import argparse
import json
import os
import pathlib
import random
import signal
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
WIN_COINS = 55  # every won level is worth the same


def asset(path):
    return json.loads((ASSETS / (path + ".json")).read_text())


def shipped_rules():
    scene = asset("Scenes/Game")
    max_levels = container_config = None
    for obj in scene["objects"]:
        for component in obj.get("components", []):
            fields = component.get("fields", {})
            if component["type"] == "GameManager":
                max_levels = fields.get("maxLevels", 5)
            if component["type"] == "RivoManagersContainer":
                container_config = fields["config"]
    if max_levels is None or container_config is None:
        sys.exit("the scene Game has no GameManager or managers container")
    player = asset(asset(container_config)["playerConfig"])
    prices = {stat["name"]: [int(level["cost"]) for level in stat["propsDatas"]]
              for stat in player["hookUpgrateData"]["datas"]}
    return max_levels, int(player["coins"]), prices


def read_store(rivo, folder):
    dump = folder.parent / (folder.name + "-store.json")
    result = subprocess.run([rivo, "--headless", "--frames", "1", "--data-dir", str(folder), "--dump-store", str(dump)],
                            capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        return None, f"the store did not open (status {result.returncode}): {result.stderr.strip()[-500:]}"
    moved = [p.name for p in folder.iterdir() if p.name.startswith("store.db.")]
    if moved:
        return None, f"the store was moved aside as unreadable: {moved}"
    return json.loads(dump.read_text()), None


def wins_in(entries, max_levels, start_coins, prices):
    level = json.loads(entries["LevelKey"])["number"] if "LevelKey" in entries else 1
    if "PlayerData" in entries:
        player = json.loads(entries["PlayerData"])
        coins = player["coins"]
        spent = 0
        for stat in player["hookData"]["currentPropsData"]:
            spent += sum(prices[stat["name"]][1:stat["Index"] + 1])
    else:
        coins, spent = start_coins, 0
    earned = coins + spent - start_coins
    if earned < 0 or earned % WIN_COINS:
        return None, level, f"coins {coins} + spent {spent} - start {start_coins} = {earned}, not a multiple of {WIN_COINS}"
    wins = earned // WIN_COINS
    if wins % max_levels != (level - 1) % max_levels:
        return None, level, f"{wins} wins but level {level} (last level {max_levels})"
    return wins, level, None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rivo", default=str(ROOT / "build/release/rivo"))
    parser.add_argument("--kills", type=int, default=300)
    parser.add_argument("--levels", type=int, default=50)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--max-delay", type=float, default=3.0, help="seconds; kills come at 0.05 s up to this")
    parser.add_argument("--data-dir", help="folder to play in (default: a fresh temporary one)")
    args = parser.parse_args()

    max_levels, start_coins, prices = shipped_rules()
    folder = pathlib.Path(args.data_dir or tempfile.mkdtemp(prefix="rivo-kills-"))
    folder.mkdir(parents=True, exist_ok=True)
    rng = random.Random(args.seed)
    print(f"data folder {folder}; last level {max_levels}, starting coins {start_coins}", flush=True)

    previous_wins, killed, finished = 0, 0, 0
    for round_number in range(1, args.kills + 1):
        play = subprocess.Popen([args.rivo, "--headless", "--autoplay", "--levels", str(args.levels),
                                 "--seed", str(args.seed * 100000 + round_number), "--data-dir", str(folder),
                                 "--report", os.devnull], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.05, args.max_delay))
        if play.poll() is None:
            play.send_signal(signal.SIGKILL)
            killed += 1
        else:
            finished += 1
        play.wait()
        entries, problem = read_store(args.rivo, folder)
        wins = level = None
        if entries is not None:
            wins, level, problem = wins_in(entries, max_levels, start_coins, prices)
        if problem is None and wins < previous_wins:
            problem = f"{wins} wins after {previous_wins}: a credit was lost"
        if problem:
            print(f"round {round_number}: {problem}")
            return 1
        previous_wins = wins
        if round_number % 25 == 0 or round_number == args.kills:
            print(f"round {round_number}: level {level}, {wins} wins", flush=True)
    print(f"{args.kills} rounds ({killed} killed, {finished} ended before the kill): the store opened every time "
          f"and its coins agreed with its level; {previous_wins} wins in all")
    return 0


if __name__ == "__main__":
    sys.exit(main())
