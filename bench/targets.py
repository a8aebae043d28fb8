#!/usr/bin/env python3
"""The performance targets against what this build gives, as one table.

Usage: bench/targets.py BUILD_DIR [BEFORE_RUNNER]

Whole runs of the game are timed side by side with BEFORE_RUNNER (an older
build's runner), alternating the two so that both meet the same load on a
shared machine; each counts at its fastest run, as CPU time (user and
system) of the whole process, boot included. Each plays its own data files;
when the older build's data files lie beside it (its checkout's resources/),
the runs are also timed with this build playing those same files, so that
what the program gained shows apart from what newer data files cost. The crowd's figures come from
BUILD_DIR/bench_GameLevel.json, which bench_GameLevel writes as it ends.
"""
import csv
import json
import os
import resource
import shutil
import subprocess
import sys
import tempfile

RUNS = 3  # alternations of each side-by-side pair


def cpu_seconds(command):
    """CPU seconds of one whole process, or None when it fails."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if done.returncode != 0:
        return None
    return after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime


def game_seconds(command, args, scratch):
    """How long the run plays, from its report (a run of its own: a report
    costs the state hash, which a timed run does not fold)."""
    report = os.path.join(scratch, "report.json")
    subprocess.run([*command, *args, "--report", report], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(report) as f:
        return json.load(f)["gameSeconds"]


def side_by_side(commands, args, seeds, scratch):
    """Game seconds per CPU second of each command (a runner and its own
    options) over the seeds, each run at its fastest of RUNS."""
    played = [0.0] * len(commands)
    spent = [0.0] * len(commands)
    for seed in seeds:
        seeded = [*args, "--seed", str(seed)]
        fastest = [None] * len(commands)
        for _ in range(RUNS):
            for i, command in enumerate(commands):
                t = cpu_seconds([*command, *seeded])
                if t is not None and (fastest[i] is None or t < fastest[i]):
                    fastest[i] = t
        if None in fastest:
            return []
        for i, command in enumerate(commands):
            played[i] += game_seconds(command, seeded, scratch)
            spent[i] += fastest[i]
    return [p / s for p, s in zip(played, spent)]


def frame_times(runner, args, scratch):
    """The worst frame and the worst playing frame of a run, in ms, on one core."""
    table = os.path.join(scratch, "frames.csv")
    pin = ["taskset", "-c", str(sorted(os.sched_getaffinity(0))[0])] if shutil.which("taskset") else []
    subprocess.run([*pin, runner, *args, "--frame-times", table], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(table) as f:
        rows = list(csv.DictReader(f))
    worst = max(rows, key=lambda r: int(r["microseconds"]))
    playing = max((int(r["microseconds"]) for r in rows if r["state"] == "Playing"), default=0)
    return int(worst["microseconds"]) / 1000, worst, playing / 1000


def verdict(met):
    return "met" if met else "not met"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    before = sys.argv[2] if len(sys.argv) > 2 and sys.argv[2] else None
    runner = os.path.join(build, "runner")
    rows = []
    with tempfile.TemporaryDirectory() as scratch:
        level1 = ["--headless", "--autopilot", "--levels", "1"]
        level10 = ["--headless", "--autopilot", "--to-level", "10"]
        before_data = before and os.path.join(os.path.dirname(os.path.abspath(before)), os.pardir, "resources")
        plays = [("", [runner])]
        if before_data and os.path.isdir(before_data):
            plays.append((", both playing the before's data files", [runner, "--resources", before_data]))
        for name, args, seeds, goal in (("level 1", level1, (1, 2, 3), 2.0), ("levels 1 to 10", level10, (1, 2), 1.7)):
            for data, command in plays:
                target = (f"{name} by the autopilot (seeds {', '.join(map(str, seeds))}), whole process{data}: "
                          f"at least {goal}x before")
                if not before:
                    rows.append((target, "no runner of before given (make bench BEFORE=...)", "not measured"))
                    continue
                speed = side_by_side([[before], command], args, seeds, scratch)
                if not speed:
                    rows.append((target, "a run failed", "not measured"))
                    continue
                ratio = speed[1] / speed[0]
                rows.append((target, f"{ratio:.2f}x ({speed[0]:.0f} -> {speed[1]:.0f} game s per CPU s)",
                             verdict(ratio >= goal)))
                if name == "level 1" and not data:
                    rows.append(("aim: 1,000 game seconds per CPU second per process", f"{speed[1]:.0f}",
                                 verdict(speed[1] >= 1000)))
        worst, at, playing = frame_times(runner, [*level10, "--seed", "1"], scratch)
        rows.append(("worst frame of levels 1 to 10 on one core, loads included: under 4 ms",
                     f"{worst:.2f} ms (frame {at['frame']}, {at['scene']} {at['state']})".replace(" )", ")"),
                     verdict(worst < 4)))
        rows.append(("every playing frame: under 2 ms", f"{playing:.2f} ms at the worst", verdict(playing < 2)))

    figures_file = os.path.join(build, "bench_GameLevel.json")
    figures = json.load(open(figures_file)) if os.path.exists(figures_file) else {}
    crowd = figures.get("crowd", {})
    if "250" in crowd:
        c = crowd["250"]
        ratio = c["frameMs"] / c["bareMs"]
        split = ""
        if "bulletMs" in c:  # Bullet's own step in our frame, and what the engine and the game add to it
            split = (f" (Bullet's own step {c['bulletMs'] / c['bareMs']:.2f}x, "
                     f"our engine and the game {(c['frameMs'] - c['bulletMs']) / c['bareMs']:.2f}x)")
        rows.append(("250-enemy crowd: at most 1.5x the bare Bullet steps", f"{ratio:.2f}x{split}", verdict(ratio <= 1.5)))
    if "250" in crowd and "1000" in crowd:
        ours = crowd["1000"]["frameMs"] / crowd["250"]["frameMs"]
        bare = crowd["1000"]["bareMs"] / crowd["250"]["bareMs"]
        rows.append(("growth from 250 to 1,000 enemies: at most 1.1x bare Bullet's own",
                     f"{ours / bare:.2f}x ({ours:.2f}x against {bare:.2f}x)", verdict(ours / bare <= 1.1)))
    steady = figures.get("steadyAllocationsPerFrame", -1)
    if steady >= 0:
        rows.append(("heap allocations per steady frame: 0", f"{steady:g}", verdict(steady == 0)))
    if not crowd:
        rows.append(("the crowd's targets", f"no crowd figures in {figures_file}: run build/bench_GameLevel", "not measured"))

    print("\n| target | figure | |\n|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    main()
