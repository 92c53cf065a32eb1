"""The five offroad tracks as places: height-field hills from parameters, a track carved
through them, rocks, trees and mud along it, the stops, and the intro's cameras. offroad.py
puts them in the scene; each function returns

    place        terrain, track and everything along it (level root child)
    roads        the RoadGraph object (the track)
    start        (position, rotation) of the level's start point
    intro        the intro group's children (path child 0)
    leg1         the first leg's children (the pick-up)
    leg2         the second leg's children (a drop-off or the finish), shown 15 s after it"""

import math
import random

from scenelib import Obj, Road, Terrain, components as c, props, vegetation
from scenes._stops import stop_zone

DIRT = "#7a5a3a"
MUD = "#4a3826"


def _track_level(seed, amplitude, feature, points, width=7.0, rocks=40, trees=60, mud=6,
                 rock_color="#7b7770", ground="#5f7d3a", flora=vegetation.TEMPERATE):
    hills = Terrain(size=(520, 520), rows=81, cols=81, seed=seed, amplitude=amplitude,
                    feature=feature)
    hills.carve(points, width, margin=12, smooth=40)
    track = Road("Track", points, width=width, ground=hills, step=5, kerb=False, markings=False,
                 color=DIRT, lift=0.06, tag="Road", material="earth")
    L = dict(place=Obj("Place"), leg1=[], leg2=[], intro=[])
    rng = random.Random(seed)
    terrain = hills.obj("Terrain", look=dict(kind="heightField", color=ground,
                                                  material="grass"))
    L["place"].add(terrain, Obj("Track", track.surface(), tag="Road"))
    # Rocks and mud (the plants come once the stops are known, _plant): rocks off the track,
    # mud patches on it.
    rocks_o = L["place"].add(Obj("Rocks"))
    mud_o = L["place"].add(Obj("Mud"))

    def clear(x, z, need):
        best = min(math.hypot(x - px, z - pz) for (px, pz), _ in hills.track_profile)
        return best > need

    n = 0
    while len(rocks_o.children) < rocks and n < rocks * 20:
        n += 1
        d = rng.uniform(0, track.length)
        side = rng.choice((-1, 1)) * rng.uniform(width / 2 + 3, width / 2 + 25)
        x, _, z = track.at(d, side)
        s = rng.uniform(0.8, 2.6)
        # Off the driving line: clear of the track's edge by 4 m beyond the rock's own reach,
        # room for a bus that runs wide on a bend (a rock is more than its wheels climb).
        if not clear(x, z, width / 2 + 4 + 0.7 * s):
            continue
        rocks_o.add(props.rock(f"R{len(rocks_o.children)}", (s * 1.4, s, s * 1.2), rock_color,
                               pos=[round(x, 2), round(hills.height(x, z) + s * 0.3, 2),
                                    round(z, 2)], rot=[0, rng.randrange(360), 0]))
    for i in range(mud):
        d = track.length * (i + 1) / (mud + 1)
        x, y, z = track.at(d, rng.uniform(-1, 1), 0.09)
        mud_o.add(Obj(f"M{i}", pos=[round(x, 2), round(y, 2), round(z, 2)],
                      rot=[0, round(track.yaw(d), 2), 0]).with_components(
            c.shape("cylinder", [width * 0.9, 0.04, rng.uniform(8, 14)], MUD)))
    from scenelib import RoadNetwork
    L["roads"] = Obj("RoadGraph").with_components(RoadNetwork(track).graph())
    L["track"], L["hills"] = track, hills
    L["flora"] = dict(seed=seed, trees=trees, kinds=flora, width=width, keep=[], clear=clear)
    x, y, z = track.at(12)
    L["start"] = ([round(x, 3), round(y + 0.05, 3), round(z, 3)], [0, round(track.yaw(12), 3), 0])
    return L


def _on_ground(zone, hills):
    zone.pos[1] = round(hills.height(zone.pos[0], zone.pos[2]), 3)
    return zone


def cabin(name, hills, x, z, yaw, color="#7a4b2a"):
    o = props.solid(name, [8, 5, 7], [x, round(hills.height(x, z), 2), z], [0, yaw, 0])
    o.add(props.box("Logs", [8, 4, 7], color),
          props.box("Roof", [9, 0.6, 8], "#4a3a2a", (0, 4, 0)),
          props.box("Door", [1.2, 2.1, 0.1], "#3a2a1a", (0, 0, 3.55)))
    return o


def finish(name, track, hills, d):
    x, y, z = track.at(d)
    f = Obj(name, tag="COMMPLETEL_5", pos=[round(x, 3), round(y, 3), round(z, 3)],
            rot=[0, round(track.yaw(d), 3), 0])
    f.with_components(c.box_collider([8, 4, 14], [0, 2, 0], trigger=True))
    flag = f.add(Obj("Flag"))
    for i, side in enumerate((-5, 5)):
        flag.add(Obj(f"Pole{i}", pos=[side, 3, 0]).with_components(
            c.shape("cylinder", [0.2, 6, 0.2], "#e9e4da")))
    flag.add(props.box("Banner", [10, 1.2, 0.1], "#d8392b", (0, 4.6, 0)))
    return f


def _stops(L, k, pick_d, end_d, end="drop"):
    track, hills = L["track"], L["hills"]
    # Level 4's passenger is the ranger, going to his station.
    who = dict(woman=False) if k == 3 else None
    pick = _on_ground(stop_zone("pickpasnger", k, track, pick_d, side=0.0, who=who), hills)
    L["leg1"] = [pick]
    if end == "drop":
        drop = _on_ground(stop_zone("Droppasnger", k, track, end_d, side=0.0, who=who), hills)
        L["leg2"] = [drop]
        x, _, z = track.at(end_d, -14)
        L["place"].add(cabin("Lodge", hills, round(x, 2), round(z, 2),
                             round(track.yaw(end_d) + 90, 2)))
    else:
        # No drop-off here; the vehicles' figure list still has this level's entry.
        L["leg2"] = [finish("Finish", track, hills, end_d),
                     Obj(f"DropFigure{k}", active=False, id=f"dropFigure{k}")]
    # A stop's hail box reaches 45 m straight back from the zone (past a bend, off the track)
    # and 6.5 m out to its side.
    for zone in L["leg1"] + L["leg2"][:1]:
        a = math.radians(zone.rot[1])
        L["flora"]["keep"] += [(zone.pos[0] + math.sin(a) * k, zone.pos[2] + math.cos(a) * k, 11)
                               for k in range(-52, 16, 4)]
    return _plant(L)


def _plant(L):
    """The countryside: trees scattered over the hills and thicker along the track, bushes
    and grass on its verges; none on the track, on the stops, the lodge or the start point.
    A trunk stands 6 m clear of the track's edge, room for a bus that runs wide on a bend."""
    track, hills, f = L["track"], L["hills"], L["flora"]
    half = f["width"] / 2
    (sx, _, sz), _ = L["start"]
    keep = f["keep"] + [(sx, sz, 18)]
    keep += [(o.pos[0], o.pos[2], 9) for o in L["place"].children if o.name == "Lodge"]
    rocks = [(o.pos[0], o.pos[2]) for o in L["place"].child("Rocks").children]

    def free(x, z, r):
        need = half + (6 + r * 0.3 if r > 2 else 1.0 + r)
        if not f["clear"](x, z, need):
            return False
        return all(math.hypot(x - kx, z - kz) > kr + r for kx, kz, kr in keep) and \
            all(math.hypot(x - kx, z - kz) > 1.8 + r for kx, kz in rocks)

    plants = L["place"].add(Obj("Plants"))
    p = vegetation.Planter(plants, f["seed"] * 31 + 7, free, hills.height)
    rng = random.Random(f["seed"])
    n = 0
    while n < f["trees"] * 20 and sum(1 for o in plants.children
                                      if o.prefab.startswith("prop_tree")) < f["trees"]:
        n += 1
        p.plant(rng.choice(f["kinds"]), rng.uniform(-240, 240), rng.uniform(-240, 240),
                (0.8, 1.4))
    at = track.at
    p.band(at, track.length, f["kinds"], half + 8, half + 34, 20, 0.9, (0.8, 1.3))
    p.band(at, track.length, vegetation.BUSHES, half + 2.5, half + 16, 14, 0.8, (0.6, 1.3))
    p.band(at, track.length, vegetation.TUFTS, half + 0.9, half + 7, 4.5, 0.9, (0.7, 1.4))
    return L


def _intro_camera(L, d, side, up, look_d, name="IntroCam"):
    track = L["track"]
    eye = track.at(d, side, up)
    target = track.at(look_d, 0, 1.5)
    return props.cutscene_camera(name, [round(v, 2) for v in eye], target, depth=1)


def _start_camera(L, back=16, side=3, up=5.5, ahead=8, name="IntroCam"):
    """Behind the vehicle on its start point and off to one side, above the ground there,
    looking past it down the track: the vehicle whole in the foreground, its way ahead."""
    (x, y, z), (_, yaw, _) = L["start"]
    a = math.radians(yaw)
    fx, fz = math.sin(a), math.cos(a)
    ex, ez = x - fx * back - fz * side, z - fz * back + fx * side
    ey = max(y, L["hills"].height(ex, ez)) + up
    target = [x + fx * ahead, y + 1, z + fz * ahead]
    return props.cutscene_camera(name, [round(ex, 2), round(ey, 2), round(ez, 2)],
                        [round(v, 2) for v in target], depth=1)


def level1():
    pts = [(0, -200), (10, -120), (-30, -40), (-10, 40), (50, 100), (40, 180), (-20, 220)]
    L = _track_level(3, 26, 140, pts, rocks=35, trees=70, mud=4)
    _stops(L, 0, 170, L["track"].length - 30)
    cam = _intro_camera(L, 40, -30, 25, 160)
    # Shafts of sunlight down the valley: each a stack of faint unlit panes, the longest the
    # narrowest, so that a shaft is brightest along its middle and fades at its ends and sides.
    rays = cam.add(Obj("SunRays", pos=[0, 0, 0.7]))
    for i, (x, r, w) in enumerate(((-0.25, 20, 1.0), (0.05, 28, 1.4), (0.3, 35, 0.8))):
        ray = rays.add(Obj(f"Ray{i}", pos=[x, 0.1, 0], rot=[0, 0, r]))
        for k, (across, along) in enumerate(((0.16, 0.35), (0.12, 0.55), (0.08, 0.75),
                                             (0.05, 0.95))):
            ray.add(Obj(f"Pane{k}", pos=[0, 0.08, -0.001 * k]).with_components(
                c.shape("box", [round(across * w, 3), along, 0.002], "#fff4d012",
                        material="light_shaft")))
    L["intro"] = [cam]
    L["rays"] = rays
    return L


def level2():
    pts = [(-150, -200), (-100, -130), (-120, -40), (-40, 10), (20, -30), (90, 40), (110, 140),
           (60, 210)]
    L = _track_level(8, 34, 120, pts, rocks=60, trees=50, mud=3, rock_color="#9a5a3c",
                     flora=vegetation.HOT)
    _stops(L, 1, 190, L["track"].length - 30)
    L["intro"] = [_start_camera(L)]
    return L


def level3():
    pts = [(160, -200), (120, -120), (150, -40), (60, 20), (-20, -10), (-90, 50), (-100, 150),
           (-40, 210)]
    L = _track_level(13, 18, 100, pts, rocks=30, trees=60, mud=12, ground="#6b7d3a")
    _stops(L, 2, 180, L["track"].length - 25, end="finish")
    L["intro"] = [_start_camera(L)]
    return L


def level4():
    pts = [(-200, 150), (-120, 170), (-60, 110), (-80, 30), (-10, -30), (70, -10), (140, -70),
           (190, -160)]
    L = _track_level(21, 30, 130, pts, rocks=45, trees=70, mud=5, flora=vegetation.FOREST)
    _stops(L, 3, 200, L["track"].length - 30)
    # Farther back and higher: the articulated bus is 18 m long.
    L["intro"] = [_start_camera(L, back=26, side=-4, up=7.5, ahead=4)]
    return L


def level5():
    pts = [(0, 220), (-60, 160), (-40, 80), (30, 40), (10, -40), (-70, -90), (-40, -170),
           (50, -210)]
    L = _track_level(34, 44, 150, pts, rocks=50, trees=60, mud=4, rock_color="#8a8580",
                     flora=vegetation.FOREST)
    _stops(L, 4, 170, L["track"].length - 20, end="finish")
    L["intro"] = [_start_camera(L)]
    return L


LEVELS = [level1, level2, level3, level4, level5]
