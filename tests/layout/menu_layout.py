#!/usr/bin/env python3
"""The menu scenes, the showroom and the driving HUDs of the three modes laid out on the
landscape screens a player has (16:9, the wide 20:9 of phones, 4:3), as the engine lays them
out (docs/scene-format.md): on every screen each button, on-screen driving control and text
lies on the screen, and no two of them that show together overlap, unless one holds the other. "Show together": both shown on the same panel (a child of a canvas) by scene
data; what a panel shows later (a warning, the buy button in the select button's place) and the
panels of a snapping list (they scroll, clipped to the list) are left out.

What the player looks at stays clear as well: the showroom's controls keep off the vehicle on
show, and the HUD's messages that stay up while the player drives keep off the road ahead.

The dialogs that end or pause a drive are opaque: a hint or warning still up under one does not
show through it.

Exit status 1 with one line per fault."""

import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENES = ["splash", "start", "garage", "loading", "route", "traffic", "offroad"]
SCREENS = [(1920, 1080), (2400, 1080), (1440, 1080)]  # in canvas units: 16:9, 20:9, 4:3
# Boxes that touch or overlap by less than this (canvas units) are not faults.
SLACK = 0.5

# Where the picture the player looks at lies, in canvas units: x from the screen's middle, y
# from its top. The camera keeps its vertical field of view, so on a canvas scaled to the
# screen's height these stay put while the screen's width changes. The showroom's vehicle at
# rest (its front to the right); the road ahead of the driven vehicle, from the horizon down
# to the dashboard's top edge, and the vehicle on it.
VEHICLE_ON_SHOW = (-300, 520, 370, 800)
ROAD_AHEAD = (-380, 380, 400, 870)
# The canvases whose every shown widget keeps off a view, and the messages (shown by the game,
# taken away by no time) that keep off the road ahead.
KEEP_CLEAR = {"garage": {"Showroom/Controls": VEHICLE_ON_SHOW}}
MESSAGES = {
    "route": ["Canvas/MainUI/FuelMessageText", "Canvas/MainUI/FuelEmpty",
              "Canvas/MainUI/Overspeed"],
    "traffic": ["Canvas/FollowRule", "Canvas/RedMessage", "Canvas/Green"],
}

# The dialogs over the driving view.
DIALOGS = {
    "route": ["Canvas/Pause/Box", "Canvas/Complete/Box"],
    "offroad": ["Canvas/Pause/Box", "Canvas/Complete/Box"],
    "traffic": ["Canvas/Pause/Box", "Canvas/Complete/Box", "Canvas/Board/Sheet",
                "Canvas/Fail/Box", "Canvas/Lose/Box"],
}


def load_scene(name):
    with open(os.path.join(ROOT, "assets", "scenes", name + ".json"), encoding="utf-8") as f:
        text = re.sub(r"^\s*//.*$", "", f.read(), flags=re.M)
    return json.loads(text)


def sprite_colours(scene):
    """Every plain-coloured sprite the scene can use: its own, then the shared ones."""
    with open(os.path.join(ROOT, "assets", "assets.json"), encoding="utf-8") as f:
        shared = json.loads(re.sub(r"^\s*//.*$", "", f.read(), flags=re.M))
    sprites = dict(shared.get("sprites", {}))
    sprites.update(load_scene(scene).get("assets", {}).get("sprites", {}))
    return {k: v["color"] for k, v in sprites.items() if isinstance(v, dict) and "color" in v}


def dialog_faults():
    found = []
    for scene, dialogs in DIALOGS.items():
        objects, colours = load(scene), sprite_colours(scene)
        for path in dialogs:
            obj = find(objects, path)
            image = obj and component(obj, "Image")
            if image is None:
                found.append(f"{scene}: no dialog {path}")
                continue
            colour = colours.get(image.get("sprite", ""))
            if colour is None:
                found.append(f"{scene}: {path} is not one plain colour ({image.get('sprite')})")
            elif len(colour) == 9 and colour[7:].lower() != "ff":
                found.append(f"{scene}: {path} is see-through ({image['sprite']} {colour})")
    return found


def load(name):
    with open(os.path.join(ROOT, "assets", "scenes", name + ".json"), encoding="utf-8") as f:
        text = re.sub(r"^\s*//.*$", "", f.read(), flags=re.M)
    return json.loads(text)["objects"]


def component(obj, kind):
    for c in obj.get("components", []):
        if c.get("type") == kind:
            return c
    return None


def rect_in(parent, layout):
    """The widget's rectangle (x, y, w, h) inside its parent's, by its Layout."""
    px, py, pw, ph = parent
    if layout is None:
        return parent
    amin, amax = layout.get("anchorMin", [0, 0]), layout.get("anchorMax", [1, 1])
    pivot, offset = layout.get("pivot", [0.5, 0.5]), layout.get("offset", [0, 0])
    size = layout.get("size", [0, 0])
    w = (amax[0] - amin[0]) * pw + size[0]
    h = (amax[1] - amin[1]) * ph + size[1]
    ax = px + (amin[0] + (amax[0] - amin[0]) * pivot[0]) * pw
    ay = py + (amin[1] + (amax[1] - amin[1]) * pivot[1]) * ph
    return (ax + offset[0] - pivot[0] * w, ay + offset[1] - pivot[1] * h, w, h)


def overlap(a, b):
    return (min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0]) > SLACK and
            min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1]) > SLACK)


def inside(a, screen):
    return (a[0] >= -SLACK and a[1] >= -SLACK and a[0] + a[2] <= screen[0] + SLACK and
            a[1] + a[3] <= screen[1] + SLACK)


def widgets(obj, path, rect, shown, out, in_list=False):
    """(path, rect, kind, shown) of every button and text under obj."""
    for child in obj.get("children", []):
        cpath = f"{path}/{child['name']}"
        crect = rect_in(rect, component(child, "Layout"))
        cshown = shown and child.get("active", True)
        kind = ("button" if component(child, "Button") or component(child, "DrivingControl")
                else "text" if component(child, "Text") else None)
        # A text field's text and placeholder share its box: one of them shows at a time.
        if kind == "text" and component(obj, "TextField"):
            kind = None
        if kind and not in_list:
            out.append((cpath, crect, kind, cshown))
        widgets(child, cpath, crect, cshown, out, in_list or component(child, "SnapList"))


def find(objects, path):
    head, _, rest = path.partition("/")
    for obj in objects:
        if obj["name"] == head:
            return find(obj.get("children", []), rest) if rest else obj
    return None


def placed(objects, path, screen):
    """The rectangle of the object at path, laid out on a canvas of screen's size."""
    rect, objs = (0, 0) + screen, objects
    parts = path.split("/")
    for k, name in enumerate(parts):
        obj = next(o for o in objs if o["name"] == name)
        if k > 0:  # the first is the canvas: it covers the screen
            rect = rect_in(rect, component(obj, "Layout"))
        objs = obj.get("children", [])
    return rect


def view_rect(view, screen):
    left, right, top, bottom = view
    return (screen[0] / 2 + left, top, right - left, bottom - top)


def canvases(objects, path=""):
    for obj in objects:
        p = f"{path}/{obj['name']}" if path else obj["name"]
        if component(obj, "Canvas"):
            yield p, obj
        yield from canvases(obj.get("children", []), p)


def faults():
    found = []
    for scene in SCENES:
        for cpath, canvas in canvases(load(scene)):
            for screen in SCREENS:
                where = f"{scene}: {screen[0]}x{screen[1]} units:"
                for panel in canvas.get("children", []):
                    out = []
                    base = f"{cpath}/{panel['name']}"
                    prect = rect_in((0, 0) + screen, component(panel, "Layout"))
                    kind = ("button" if component(panel, "Button") else
                            "text" if component(panel, "Text") else None)
                    if kind:
                        out.append((base, prect, kind, True))
                    widgets(panel, base, prect, True, out)
                    for path, rect, _, _ in out:
                        if not inside(rect, screen):
                            found.append(f"{where} {path} off the screen at "
                                         f"{tuple(round(v) for v in rect)}")
                    shown = [w for w in out if w[3]]
                    for i, a in enumerate(shown):
                        for b in shown[i + 1:]:
                            if b[0].startswith(a[0] + "/") or a[0].startswith(b[0] + "/"):
                                continue
                            if overlap(a[1], b[1]):
                                found.append(f"{where} {a[0]} and {b[0]} overlap")
                    # A panel shown later (the showroom's warning) comes and goes over the view.
                    view = panel.get("active", True) and KEEP_CLEAR.get(scene, {}).get(cpath)
                    for path, rect, _, _ in (shown if view else []):
                        if overlap(rect, view_rect(view, screen)):
                            found.append(f"{where} {path} covers the vehicle on show")
    for scene, paths in MESSAGES.items():
        objects = load(scene)
        for path in paths:
            if find(objects, path) is None:
                found.append(f"{scene}: no {path}")
                continue
            for screen in SCREENS:
                if overlap(placed(objects, path, screen), view_rect(ROAD_AHEAD, screen)):
                    found.append(f"{scene}: {screen[0]}x{screen[1]} units: {path} over the "
                                 "road ahead")
    return found


if __name__ == "__main__":
    problems = faults() + dialog_faults()
    for p in problems:
        print(p)
    print(f"{len(problems)} layout faults in {', '.join(SCENES)}")
    sys.exit(1 if problems else 0)
