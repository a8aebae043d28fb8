#!/usr/bin/env python3
"""Plays the balance simulations and writes docs/balance.md from them.

One simulation per card rule of the good autopilot, one of the random and one
of the idle autopilot, each `runner simulate --seeds 100 --levels 10` from
fresh saves; then the document: the tables by level, by template and by card
rule, the charts (copied from the widen simulation), what cost the failed
levels their last hit point, and every balance target beside its measured
figure.

Usage: tools/balance_doc.py [--runner build/runner] [--jobs 8] [--out sim-balance]
                            [--seeds 100] [--reuse]
"""
import argparse
import csv
import math
import shutil
import subprocess
import sys
from collections import Counter, defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
RULES = ["widen", "stack", "owned", "random", "bonus"]
HARD = 1.2 - 1e-4
TEMPLATES = {1: "meadow", 2: "farm", 3: "forest", 4: "desert", 5: "snowfield"}
CHARTS = ["win_rate.png", "duration.png", "difficulty.png", "damage.png"]


def simulations(seeds):
    """(name, simulate arguments) of every simulation the document is made from."""
    common = ["--seeds", str(seeds), "--levels", "10"]
    sims = [(f"good-{rule}", common + ["--policy", "good", "--cards", rule]) for rule in RULES]
    sims.append(("random", common + ["--policy", "random"]))
    sims.append(("idle", common + ["--policy", "idle"]))
    return sims


def wilson(hits, n):
    if n == 0:
        return 0.0, 1.0
    z, p = 1.96, hits / n
    z2n = z * z / n
    centre = (p + z2n / 2) / (1 + z2n)
    half = z * math.sqrt(p * (1 - p) / n + z2n / (4 * n)) / (1 + z2n)
    return max(0.0, centre - half), min(1.0, centre + half)


class Rate:
    def __init__(self):
        self.n = self.hits = 0

    def add(self, hit):
        self.n += 1
        self.hits += bool(hit)

    @property
    def value(self):
        return self.hits / self.n if self.n else 0.0

    def text(self, band=True):
        if not self.n:
            return "-"
        low, high = wilson(self.hits, self.n)
        return f"{100 * self.value:.1f}% ({100 * low:.0f}-{100 * high:.0f})" if band else f"{100 * self.value:.1f}%"


def read(folder):
    with open(folder / "results.csv", newline="") as f:
        rows = list(csv.DictReader(f))
    for r in rows:
        r["won"] = r["result"] == "Win"
        r["level"] = int(r["level"])
        r["template"] = int(r["template"])
        r["seconds"] = float(r["seconds"])
        r["difficulty"] = float(r["difficulty"] or 0)
        r["hp"] = float(r["hp"] or 0)
        r["hard"] = r["difficulty"] >= HARD
    # First tries: the first play of a level number in a run (rows are in play order per seed).
    seen = set()
    for r in rows:
        key = (r["seed"], r["level"])
        r["first"] = key not in seen
        seen.add(key)
    return rows


def rate(rows, keep=lambda r: True):
    out = Rate()
    for r in rows:
        if keep(r):
            out.add(r["won"])
    return out


def mean(values):
    values = list(values)
    return sum(values) / len(values) if values else 0.0


def percentile(values, q):
    values = sorted(values)
    if not values:
        return 0.0
    at = q * (len(values) - 1)
    below = int(at)
    above = min(below + 1, len(values) - 1)
    return values[below] + (values[above] - values[below]) * (at - below)


def full_hp_share(rows):
    full = max((r["hp"] for r in rows), default=0)
    wins = [r for r in rows if r["won"] and r["hard"]]
    return sum(r["hp"] >= full for r in wins) / len(wins) if wins else 0.0, len(wins)


def level_table(rows):
    lines = ["| level | plays | win rate (95% band) | first try | seconds of a win, mean (10%-90%) | "
             "seconds of a fail, mean (10%-90%) | difficulty at start | hp left after a win |",
             "|---|---|---|---|---|---|---|---|"]
    for level in sorted({r["level"] for r in rows}):
        plays = [r for r in rows if r["level"] == level]
        wins = [r["seconds"] for r in plays if r["won"]]
        fails = [r["seconds"] for r in plays if not r["won"]]
        spread = lambda v: f"{mean(v):.0f} ({percentile(v, .1):.0f}-{percentile(v, .9):.0f})" if v else "-"
        lines.append(f"| {level} | {len(plays)} | {rate(plays).text()} | {rate(plays, lambda r: r['first']).text(False)} | "
                     f"{spread(wins)} | {spread(fails)} | {mean(r['difficulty'] for r in plays):.2f} | "
                     f"{mean(r['hp'] for r in plays if r['won']):.2f} |")
    return "\n".join(lines)


def template_table(sims):
    lines = ["| template | " + " | ".join(RULES) + " |", "|---" * (len(RULES) + 1) + "|"]
    for t in sorted(TEMPLATES):
        cells = []
        for rule in RULES:
            rows = [r for r in sims[f"good-{rule}"] if r["template"] == t]
            first = rate(rows, lambda r: r["first"])
            hard = rate(rows, lambda r: r["hard"])
            tries = len(rows) / max(1, sum(r["won"] for r in rows))
            cells.append(f"{first.text(False)} first, {hard.text(False)} at 1.2+, {tries:.2f} tries/win")
        lines.append(f"| Level{t} ({TEMPLATES[t]}) | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def rule_table(sims):
    lines = ["| card rule | plays | all plays won | at difficulty >= 1.2 | level 1 first try | "
             "wins at 1.2+ with every hit point | wins last | earliest fail |",
             "|---|---|---|---|---|---|---|---|"]
    for rule in RULES:
        rows = sims[f"good-{rule}"]
        share, n = full_hp_share(rows)
        wins = [r["seconds"] for r in rows if r["won"]]
        fails = [r["seconds"] for r in rows if not r["won"]]
        lines.append(f"| {rule} | {len(rows)} | {rate(rows).text()} | {rate(rows, lambda r: r['hard']).text()} | "
                     f"{rate(rows, lambda r: r['level'] == 1 and r['first']).text(False)} | {100 * share:.0f}% of {n} | "
                     f"{min(wins, default=0):.0f}-{max(wins, default=0):.0f} s | "
                     f"{min(fails, default=0):.0f} s |")
    return "\n".join(lines)


def causes_table(sims):
    lines = ["| good autopilot's card rule | fails | what cost the last hit point | the wave it came in (wave: fails) |",
             "|---|---|---|---|"]
    for name in [f"good-{rule}" for rule in RULES] + ["random"]:
        fails = [r for r in sims[name] if not r["won"]]
        causes = Counter(f"{r['lastHitBy']} {r['lastHitEnemy']}".strip() or "unknown" for r in fails)
        waves = Counter(int(float(r["wave"])) for r in fails if r["wave"])
        cause_text = "; ".join(f"{c} {100 * n / len(fails):.0f}%" for c, n in causes.most_common()) if fails else "-"
        wave_text = ", ".join(f"{w}: {n}" for w, n in sorted(waves.items()))
        label = name.replace("good-", "") if name.startswith("good-") else f"{name} autopilot"
        lines.append(f"| {label} | {len(fails)} | {cause_text} | {wave_text} |")
    return "\n".join(lines)


def targets(sims):
    """(target, measured, met) for every balance target."""
    out = []
    good_l1 = {rule: rate(sims[f"good-{rule}"], lambda r: r["level"] == 1 and r["first"]) for rule in RULES}
    worst = min(good_l1.values(), key=lambda r: r.value)
    out.append(("level 1, good (any card rule): at least 95% first try",
                ", ".join(f"{rule} {r.text(False)}" for rule, r in good_l1.items()), worst.value >= 0.95))
    rnd = rate(sims["random"], lambda r: r["level"] == 1 and r["first"])
    out.append(("level 1, random: 5-25% first try", rnd.text(), 0.05 <= rnd.value <= 0.25))
    idle = rate(sims["idle"], lambda r: r["level"] == 1 and r["first"])
    out.append(("level 1, idle: 0%", idle.text(), idle.hits == 0))
    hard = {rule: rate(sims[f"good-{rule}"], lambda r: r["hard"]) for rule in RULES}
    four = [hard[r].value for r in ["widen", "stack", "owned", "random"]]
    spread = 100 * (max(four) - min(four))
    out.append(("at difficulty >= 1.2, widen, stack, owned and random within 20 points",
                ", ".join(f"{rule} {hard[rule].text(False)}" for rule in ["widen", "stack", "owned", "random"]) +
                f": {spread:.1f} points apart", spread <= 20))
    out.append(("bonus at least half the rate of widen (at difficulty >= 1.2)",
                f"bonus {hard['bonus'].text(False)}, widen {hard['widen'].text(False)}",
                hard["bonus"].value >= hard["widen"].value / 2))
    widen = sims["good-widen"]
    firsts = {t: rate(widen, lambda r, t=t: r["template"] == t and r["first"]) for t in TEMPLATES}
    out.append(("every template's first-try win rate, good/widen: 50-90%",
                ", ".join(f"Level{t} {r.text(False)}" for t, r in firsts.items()),
                all(0.5 <= r.value <= 0.9 for r in firsts.values())))
    share, n = full_hp_share(widen)
    out.append(("under half of the wins at difficulty >= 1.2 end with full hit points (good/widen)",
                f"{100 * share:.1f}% of {n} wins", share < 0.5))
    wins = [r["seconds"] for r in widen if r["won"]]
    out.append(("won levels last 40-90 s (good/widen)",
                f"{min(wins):.0f}-{max(wins):.0f} s (10%-90%: {percentile(wins, .1):.0f}-{percentile(wins, .9):.0f} s)",
                min(wins) >= 40 and max(wins) <= 90))
    fails = [r["seconds"] for r in widen if not r["won"]]
    earliest = min(fails, default=0)
    out.append(("fails come after 20 s at the earliest (good/widen)",
                f"earliest {earliest:.0f} s (10%: {percentile(fails, .1):.0f} s)", not fails or earliest >= 20))
    return out


def designer_values():
    """The designer values the balance rests on, read from the data files."""
    import json

    def component(path, kind):
        data = json.loads((ROOT / "resources" / f"{path}.json").read_text())
        return next(c for c in data["components"] if c["type"] == kind), data

    lines = ["| template | ground | waves | walkers | big walkers | formation |", "|---|---|---|---|---|---|"]
    for t in sorted(TEMPLATES):
        level = json.loads((ROOT / "resources" / f"Levels/Level{t}.json").read_text())
        spawner = next(c for child in level["children"] for c in child.get("components", [])
                       if c["type"] == "EnemySpawner")
        def enemy(field):
            path = spawner[field]
            e, data = component(path, "Enemy")
            scale = data.get("scale", [1])[0]
            return f"{path.split('/')[-1]} ({e['maxHp']} hp, {e['xp']} XP, size {scale})"
        lines.append(f"| Level{t} | {TEMPLATES[t]} | {spawner['numberOfWaves']} | {enemy('simpleEnemy')} | "
                     f"{enemy('bigEnemy')} | {enemy('shooterEnemy')} |")
    bullets = []
    for name in ["EnemyBullet", "FastEnemyBullet"]:
        b, _ = component(f"Templates/{name}", "EnemyProjectile")
        bullets.append(f"{name} {b.get('speed', 10)} units/s")
    return "\n".join(lines) + "\n\nBullets: " + ", ".join(bullets) + "."


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runner", default=str(ROOT / "build" / "runner"))
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--seeds", type=int, default=100)
    parser.add_argument("--out", default=str(ROOT / "sim-balance"))
    parser.add_argument("--reuse", action="store_true", help="read the simulations already in --out")
    parser.add_argument("--doc", default=str(ROOT / "docs" / "balance.md"))
    args = parser.parse_args()
    out = Path(args.out)
    sims = {}
    for name, arguments in simulations(args.seeds):
        folder = out / name
        if not args.reuse:
            command = [args.runner, "simulate", *arguments, "--jobs", str(args.jobs), "--out", str(folder)]
            print(" ".join(command), file=sys.stderr)
            # Exit 1 names failed runs; the document says so too.
            code = subprocess.run(command, stdout=subprocess.DEVNULL).returncode
            if code not in (0, 1):
                sys.exit(f"balance_doc: {name}: the simulation exited {code}")
        sims[name] = read(folder)

    doc = Path(args.doc)
    charts = doc.parent / "balance"
    charts.mkdir(parents=True, exist_ok=True)
    for chart in CHARTS:
        shutil.copy(out / "good-widen" / chart, charts / chart)
    failures = []
    for name, _ in simulations(args.seeds):
        import json
        manifest = json.loads((out / name / "manifest.json").read_text())
        failures += [f"{name}: {f}" for f in manifest.get("failures", [])]

    target_lines = ["| target | measured | met |", "|---|---|---|"]
    for target, measured, met in targets(sims):
        target_lines.append(f"| {target} | {measured} | {'yes' if met else '**no**'} |")
    command = f"tools/balance_doc.py --jobs {args.jobs}"
    text = f"""# Balance

What the designer values are set to, and what the balance simulator says
about them. This file is made anew from the tree by

```sh
make all && {command}
```

which plays, each from fresh saves (difficulty 0.6),
`build/runner simulate --seeds {args.seeds} --levels 10` with the `good`
autopilot under each card rule (`--cards widen`, `stack`, `owned`, `random`,
`bonus`), with the `random` and with the `idle` autopilot, then writes this page
and copies the charts of the widen simulation. A failed level is played again,
as a player would, until it is won (at most four results a level); a level's
win rate is its wins over its plays, a first try the first play of a level
number in a run. "At difficulty >= 1.2" counts the plays begun at a difficulty
multiplier of 1.2 or more (a win raises it by 0.2, a fail lowers it by 0.1,
within 0.6-1.4). Failed runs (frame cap, a level over 300 s, time standing
still): {len(failures) or 'none'}.{''.join(chr(10) + '- ' + f for f in failures)}

## The targets

{chr(10).join(target_lines)}

## By level (good autopilot, widen)

{level_table(sims['good-widen'])}

![Win rate by level](balance/win_rate.png)
![Level duration](balance/duration.png)
![Difficulty over the run](balance/difficulty.png)
![Damage share by gun](balance/damage.png)

## By card rule (good autopilot)

{rule_table(sims)}

## By template and card rule

First-try win rate, win rate at difficulty >= 1.2, and plays per win.

{template_table(sims)}

## What cost the failed levels their last hit point

{causes_table(sims)}

## The other players

- `random` (drags at random, takes any card): {rate(sims['random']).text()} of {len(sims['random'])} plays won;
  level 1 at the first try {rate(sims['random'], lambda r: r['level'] == 1 and r['first']).text()}.
- `idle` (taps to start, takes the first card, never steers): {rate(sims['idle']).text()} of
  {len(sims['idle'])} plays won.

## The levels

{designer_values()}
"""
    extra = ROOT / "docs" / "balance-notes.md"
    if extra.exists():
        text += "\n" + extra.read_text()
    doc.write_text(text)
    print(f"wrote {doc}", file=sys.stderr)


if __name__ == "__main__":
    main()
