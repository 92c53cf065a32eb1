#!/usr/bin/env python3
"""The plants of every route and offroad level (trees, bushes, grass tufts: instances of the
prefabs "prop_tree_*", "prop_bush_*", "prop_tuft_*") stand clear of where the player drives
and stops: off every road and track of the level's road graph, out of its stop zones and
checkpoint gates, and away from its start point. A tree's trunk keeps farther off the way
than grass does: a bus that runs wide on a bend must not meet it.

    plants_clear.py [ASSETS]      (default: the repository's assets/)

Exit status 1 with one line per plant that stands where it should not."""

import json
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENES = ["route", "offroad"]
# Metres a plant's origin keeps beyond a way's edge, by kind: what reaches out less may stand
# nearer.
EDGE = {"tree": 2.0, "bush": 1.0, "tuft": 0.3}
# The player's vehicle on its start point: a box about it (the articulated bus is 18 m long).
START = ([0, 0, 0], [4, 0, 20])
STOP = 1.0          # beyond a stop zone's hail box and a checkpoint's gate


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.loads(re.sub(r"^\s*//.*$", "", f.read(), flags=re.M))


def frame(parent, obj):
    """An object's world position and yaw from its parent's (x, y, z, yaw)."""
    t = obj.get("transform", {})
    px, py, pz = t.get("position", [0, 0, 0])
    yaw = t.get("rotation", [0, 0, 0])[1]
    x, y, z, a = parent
    r = math.radians(a)
    return (x + px * math.cos(r) + pz * math.sin(r), y + py,
            z - px * math.sin(r) + pz * math.cos(r), a + yaw)


def local(f, x, z):
    """(x, z) in the frame f's own axes."""
    r = math.radians(f[3])
    dx, dz = x - f[0], z - f[2]
    return dx * math.cos(r) - dz * math.sin(r), dx * math.sin(r) + dz * math.cos(r)


def box_gap(f, centre, size, x, z):
    """How far (x, z) lies outside a box collider of the frame f (negative: inside)."""
    lx, lz = local(f, x, z)
    gx = abs(lx - centre[0]) - size[0] / 2
    gz = abs(lz - centre[2]) - size[2] / 2
    return max(gx, gz) if max(gx, gz) < 0 else math.hypot(max(gx, 0), max(gz, 0))


def seg_dist(p, a, b):
    dx, dz = b[0] - a[0], b[2] - a[2]
    n2 = dx * dx + dz * dz or 1e-9
    t = max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[2]) * dz) / n2))
    return math.hypot(p[0] - (a[0] + dx * t), p[1] - (a[2] + dz * t))


def level_faults(scene_name, level, start):
    """Faults of one level (its object tree under Levels/Lk) for its start point's frame."""
    plants, zones, ways = [], [], []

    def walk(obj, parent, path):
        f = frame(parent, obj)
        here = f"{path}/{obj.get('name', '?')}"
        prefab = obj.get("prefab", "")
        kind = prefab.split("_")[1] if prefab.startswith(("prop_tree_", "prop_bush_",
                                                          "prop_tuft_")) else None
        if kind:
            plants.append((kind, here, f))
        for comp in obj.get("components", []):
            if comp["type"] == "RoadGraph":
                ways.append(comp)
            if comp["type"] == "BoxCollider" and comp.get("trigger") and (
                    obj.get("tag") == "Checkpoint" or obj.get("name") == "Hail"):
                zones.append((here, f, comp.get("center", [0, 0, 0]), comp["size"]))
        if prefab == "zone":
            # The stop zone's hail box is in its prefab: the box the bus stops in, 43 m long.
            zones.append((here, f, [2, 0, -23.5], [9, 4, 43]))
        for child in obj.get("children", []):
            walk(child, f, here)

    walk(level, (0, 0, 0, 0), scene_name)
    faults = []
    for kind, path, (x, _, z, _) in plants:
        for g in ways:
            nodes = g["nodes"]
            edge = min(seg_dist((x, z), nodes[a], nodes[b]) for a, b in g["edges"]) - g["width"] / 2
            if edge < EDGE[kind]:
                faults.append(f"{path}: a {kind} {edge:.1f} m from the way's edge")
        for zpath, f, centre, size in zones:
            if box_gap(f, centre, size, x, z) < STOP:
                faults.append(f"{path}: a {kind} in or by {zpath}")
        if box_gap(start, START[0], START[1], x, z) < STOP:
            faults.append(f"{path}: a {kind} by the player's start point")
    return faults, len(plants)


def scene_faults(assets, name):
    scene = load(os.path.join(assets, "scenes", name + ".json"))
    objects = {o["name"]: o for o in scene["objects"]}
    starts = [frame((0, 0, 0, 0), s) for s in objects["StartPoints"]["children"]]
    faults, planted = [], 0
    for k, level in enumerate(objects["Levels"]["children"]):
        found, n = level_faults(name, level, starts[k])
        faults += found
        planted += n
        if n == 0:
            faults.append(f"{name} level {k + 1}: no plants at all")
    return faults


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")
    faults = [f for name in SCENES for f in scene_faults(assets, name)]
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
