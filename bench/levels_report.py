#!/usr/bin/env python3
"""Summarises `limbfall --headless --levels N --seed S --json` output (one JSON object per line).

    build/app/limbfall --headless --levels 100 --seed 1 --json | python3 bench/levels_report.py

Prints the totals the level run must show and exits non-zero when a level did not end, a body
went non-finite or a hip left the play plane, or a won level did not raise the saved level."""
import collections
import json
import statistics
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


def share(part, whole):
    return f"{part} ({100.0 * part / whole:.1f} %)" if whole else f"{part}"


ended = sum(r["ended"] for r in rows)
game = [r["game_seconds"] for r in rows]
wall = total("wall_seconds")
print(f"levels {len(rows)}, ended {ended}, won {sum(r['won'] for r in rows)}, rounds {total('rounds')}")
deaths = by_key("deaths")
all_deaths = sum(deaths.values())
print("deaths by cause", deaths)
print("shots by kind", by_key("shots"))
kinds = by_key("kills_by_kind")
print("kills by kind", kinds)
# Deaths by what dealt them: each firing kind (a bullet, bounce or grenade death credits the
# shooter's kind), punches, kill walls; what is left is crates' blasts, lasers and hazards.
print(f"deaths {all_deaths}: " + ", ".join(f"{k} {share(v, all_deaths)}" for k, v in kinds.items()) +
      f", punch {share(deaths.get('punch', 0), all_deaths)}, killwall {share(deaths.get('killwall', 0), all_deaths)}")
unforced = sum(r.get("unforced_falls", 0) for r in rows)
enemy_unforced = sum(r.get("enemy_unforced_falls", 0) for r in rows)
print(f"unforced falls {share(unforced, all_deaths)} of all deaths; the opponents' {enemy_unforced}")
for key in ("pickups", "enemy_pickups", "enemy_shots", "box_rains", "crates_blown", "crate_chains",
            "revive_offers", "revives", "slowmo_rounds", "pace_errors", "stuck_frees", "joint_mends", "joint_spells"):
    print(f"{key} {sum(r.get(key, 0) for r in rows)}")
if "widest_joint_gap" in rows[0]:
    gaps = sorted(r["widest_joint_gap"] for r in rows)
    print(f"widest joint gap in a level: median {statistics.median(gaps):.2f}, most {gaps[-1]:.2f}; "
          f"joint spells per level {total('joint_spells') / len(rows):.1f}")
print(f"game seconds: total {sum(game):.1f}, median level {statistics.median(game):.1f}, longest level {max(game):.1f}; "
      f"wall {wall:.1f} s "
      f"({sum(game) / wall:.1f}x real time)")
raises = all(r["level_after"] == r["level"] + (1 if r["won"] else 0) for r in rows)
plane = max(r["max_abs_x"] for r in rows)
finite = all(r["finite"] for r in rows)
print(f"max |x| of a hip {plane}, all finite {finite}, won levels raise the level {raises}")
sys.exit(0 if ended == len(rows) and finite and plane <= 0.01 and raises and max(game) <= 600 else 1)
