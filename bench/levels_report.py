#!/usr/bin/env python3
"""Summarises `limbfall --headless --levels N --seed S --json` output (one JSON object per line).

    build/app/limbfall --headless --levels 100 --seed 1 --json | python3 bench/levels_report.py

Prints the totals the level run must show and exits non-zero when a level did not end, a body
went non-finite or a hip left the play plane, or a won level did not raise the saved level."""
import collections
import json
import sys

rows = [json.loads(line) for line in sys.stdin if line.startswith("{")]
if not rows:
    sys.exit("no level lines")


def total(key):
    return sum(r[key] for r in rows)


def by_key(key):
    c = collections.Counter()
    for r in rows:
        c.update(r[key])
    return dict(c)


ended = sum(r["ended"] for r in rows)
game = [r["game_seconds"] for r in rows]
wall = total("wall_seconds")
print(f"levels {len(rows)}, ended {ended}, won {sum(r['won'] for r in rows)}, rounds {total('rounds')}")
print("deaths by cause", by_key("deaths"))
print("shots by kind", by_key("shots"))
print("kills by kind", by_key("kills_by_kind"))
for key in ("pickups", "enemy_pickups", "enemy_shots", "box_rains", "crates_blown", "crate_chains",
            "revive_offers", "revives", "slowmo_rounds", "pace_errors"):
    print(f"{key} {total(key)}")
print(f"game seconds: total {sum(game):.1f}, longest level {max(game):.1f}; wall {wall:.1f} s "
      f"({sum(game) / wall:.1f}x real time)")
raises = all(r["level_after"] == r["level"] + (1 if r["won"] else 0) for r in rows)
plane = max(r["max_abs_x"] for r in rows)
finite = all(r["finite"] for r in rows)
print(f"max |x| of a hip {plane}, all finite {finite}, won levels raise the level {raises}")
sys.exit(0 if ended == len(rows) and finite and plane <= 0.01 and raises and max(game) <= 600 else 1)
