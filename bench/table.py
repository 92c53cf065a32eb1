#!/usr/bin/env python3
"""One table of every benchmark's figures: figure, value, aim, how measured. Reads the JSON
that Google Benchmark writes (scripts/bench passes each run's file) and prints Markdown, the
table the README's performance section reproduces. A benchmark without an entry below is
still listed, by its name and real time."""

import json
import sys

# (program, benchmark name, field, unit, figure, aim, how measured)
FIGURES = [
    ("bench_frame", "BM_Frame/resuming:0/starts:0", "real_time", "µs",
     "One frame of the busy engine scene", "under 50 µs",
     "Runtime::runFrame: 200 ticks, 500 waiting routines, 100 tweens"),
    ("bench_frame", "BM_Frame/resuming:50/starts:0", "real_time", "µs",
     "One frame, 50 routines resuming", "under 50 µs", "as above, 50 routines waking each frame"),
    ("bench_frame", "BM_Frame/resuming:50/starts:0", "allocs_per_frame", "",
     "Heap allocations per frame", "0", "global operator new counted over the timed frames"),
    ("bench_scene_load", "BM_SceneLoad", "real_time", "ms",
     "Load a generated 5,000-object scene of prefab instances", "under 30 ms",
     "parse, validate and build, JsonSceneSource::build"),
    ("bench_prefs", "StoreGetInt", "real_time", "ns", "PrefStore integer read from memory",
     "within 1.5x of the map below", "30 keys in turn"),
    ("bench_prefs", "UnorderedMapLookup", "real_time", "ns", "Plain std::unordered_map lookup",
     "(reference)", "the same keys"),
    ("bench_prefs", "FrameWrite20AndCommit", "real_time", "µs",
     "A frame writing 20 keys, committed in one transaction", "under 2 ms", "mean"),
    ("bench_prefs", "FrameWrite20AndCommit", "worst_us", "µs",
     "The same, worst frame", "under 2 ms", "worst of the run"),
    ("bench_physics", "BM_PhysicsStep", "real_time", "µs",
     "One physics step: bus, 20 zones, 200 buildings, height field", "under 1 ms",
     "BulletPhysics::step"),
    ("bench_text", "BM_LatinFromItsAtlas", "real_time", "µs",
     "Set a 68-character HUD line, Latin, from its atlas alone", "(reference)",
     "layOutText(atlas, ...), glyphs in the atlas"),
    ("bench_text", "BM_LatinThroughTheFonts", "real_time", "µs",
     "The same through the fonts of every script", "within 5% of the line above",
     "layOutText(fonts, ...), as the user interface sets text"),
    ("bench_text", "BM_HindiShaped", "real_time", "µs", "The same line in Hindi, shaped",
     "under the Latin line", "each word one shaped picture, kept in the atlas"),
    ("bench_text", "BM_UrduShapedRightToLeft", "real_time", "µs",
     "The same line in Urdu, shaped, right to left", "under the Latin line", "as above"),
    ("bench_traffic", "BM_TrafficFrame", "real_time", "µs",
     "A frame of traffic logic: 60 cars, 16 lights, a 5 x 5 street grid", "under 1 ms",
     "TrafficSystem::step without the physics it hands on to"),
    ("bench_svg", "BM_PaintHudSvgPictures", "real_time", "ms",
     "Paint the driving HUD's 23 SVG pictures at their sizes", "under 100 ms",
     "paintSvgFile for each SVG sprite of assets.json, one thread"),
    ("bench_autopilot", "BM_AutopilotMinute/min_time:2.000", "real_time", "ms",
     "A minute of game time driven by the autopilot", "under 1 s",
     "3,600 whole frames, wall time"),
]

SCALE = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
SHOWN = {"ns": 1.0, "µs": 1e3, "ms": 1e6, "s": 1e9}


def number(v):
    return f"{v:,.0f}" if abs(v) >= 1000 else f"{v:.3g}"


def value(run, field, unit):
    if field == "real_time":
        ns = run["real_time"] * SCALE[run.get("time_unit", "ns")]
        return f"{number(ns / SHOWN[unit])} {unit}"
    return f"{number(run[field])}{(' ' + unit) if unit else ''}"


def main(files):
    runs = {}
    for path in files:
        with open(path) as f:
            report = json.load(f)
        program = path.rsplit("/", 1)[-1].split(".")[0]
        for run in report.get("benchmarks", []):
            # With repetitions, the median stands for the run.
            if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
                continue
            name = run.get("run_name", run["name"])
            if run.get("run_type") != "aggregate" and (program, name) in runs:
                continue
            runs[(program, name)] = run
    print("| Figure | Value | Aim | How measured |")
    print("| --- | --- | --- | --- |")
    listed = set()
    for program, name, field, unit, figure, aim, how in FIGURES:
        run = runs.get((program, name))
        listed.add((program, name))
        shown = value(run, field, unit) if run and (field in run) else "not run"
        print(f"| {figure} | {shown} | {aim} | {how} ({program}) |")
    for (program, name), run in sorted(runs.items()):
        if (program, name) not in listed:
            print(f"| {name} | {value(run, 'real_time', 'µs')} | | {program} |")


if __name__ == "__main__":
    main(sys.argv[1:])
