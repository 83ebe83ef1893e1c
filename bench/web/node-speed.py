#!/usr/bin/env python3
"""The headless WebAssembly runner under node against the native one: both play the same seeded
headless levels, one after the other per seed (so both see the same machine load), and the wall
time per second of game time of each is compared. The two do not play the same games (the browser's
maths library rounds differently), hence time per game second rather than per level.

Usage: bench/web/node-speed.py [--native build/app/limbfall]
                               [--wasm build-web/headless/app/limbfall.js] [--seeds 1,2,3] [--levels 3]
Prints one line per seed and a JSON summary line."""
import argparse
import json
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]


def play(cmd):
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    game = wall = 0.0
    levels = 0
    for line in out.splitlines():
        if line.startswith("{"):
            row = json.loads(line)
            game += row["game_seconds"]
            wall += row["wall_seconds"]
            levels += 1
    return levels, game, wall


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--native", default=str(ROOT / "build/app/limbfall"))
    ap.add_argument("--wasm", default=str(ROOT / "build-web/headless/app/limbfall.js"))
    ap.add_argument("--seeds", default="1,2,3,4,5")
    ap.add_argument("--levels", type=int, default=3)
    a = ap.parse_args()
    totals = {"native": [0.0, 0.0], "node": [0.0, 0.0]}
    for seed in a.seeds.split(","):
        args = ["--headless", "--levels", str(a.levels), "--json", "--seed", seed]
        runs = {"native": play([a.native] + args), "node": play(["node", a.wasm] + args)}
        for k, (levels, game, wall) in runs.items():
            totals[k][0] += game
            totals[k][1] += wall
        n, w = runs["native"], runs["node"]
        print(f"seed {seed}: native {n[0]} levels {n[1]:.1f} game s in {n[2]:.2f} s; "
              f"node {w[0]} levels {w[1]:.1f} game s in {w[2]:.2f} s; "
              f"ratio {(w[2] / w[1]) / (n[2] / n[1]):.2f}")
    per = {k: wall / game * 1000.0 for k, (game, wall) in totals.items()}
    print(json.dumps({"native_ms_per_game_s": round(per["native"], 3), "node_ms_per_game_s": round(per["node"], 3),
                      "ratio": round(per["node"] / per["native"], 2), "seeds": a.seeds, "levels": a.levels}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
