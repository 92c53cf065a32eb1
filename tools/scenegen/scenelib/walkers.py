"""The town's walkers: people going up and down the pavements, and zebra crossings with people
crossing them.

pedestrians(town, ...) lays `zebras` zebra crossings on the town's longer roads (each with a
stop line in either lane, 3.5 m short of its stripes, that holds the traffic while someone is on
it) and `count` walkers, jointed figures (figures.person) with a walk in step with their pace.
Two walk back and forth over each zebra, waiting at its kerb; the rest walk a stretch of one
pavement, there and back. Everything keeps clear of the town's reserved spots (stops,
checkpoints) and of junctions, and nothing starts within `clear_of_start` m of the player's
start. `lights` adds two walkers at each of those lights, (road, d) with d the distance along
the road of a crossing between the light's stop line and its junction: they cross there while
the traffic has red and walk the pavements back from the junction between times. The same
town and seed give the same walkers. A figure is some 1,250 triangles, all drawn wherever it
is in view: on two cores of a software rasteriser, twenty in route level 1 made its frame 5 ms
longer, ten hardly longer at all."""

import math
import random

from .objects import Component, Obj
from . import components as c
from . import figures

STRIPE = "#f4f4f0"
PAVEMENT_TOP = 0.12
KERB_STEP = 0.5     # metres from the carriageway's edge where a walker waits to cross
WALK_LINE = 3.7     # metres from the carriageway's edge where walkers walk (clear of lamps, trees)
ZEBRA_STOP_BACK = 3.5
# A zebra lies out of the first view, where the traffic starts (its queues there would stand
# in the bus's way at the start).
ZEBRA_CLEAR_OF_START = 150.0


def _point(road, d, side):
    x, y, z = road.at(d, side, PAVEMENT_TOP)
    return [round(x, 3), round(y, 3), round(z, 3)]


def _clear(town, x, z, start, clear_of_start, margin):
    if math.hypot(x - start[0], z - start[2]) < clear_of_start:
        return False
    return not any(math.hypot(x - rx, z - rz) < rr + margin for rx, rz, rr in town.reserved)


def _walker(name, seed, rng, path, crossings=()):
    speed = round(rng.uniform(1.1, 1.5), 2)
    person = figures.person(name, seed=f"{name}.{seed}", walk_speed=speed, pos=list(path[0]),
                            clips=("idle",))
    fields = dict(walkSpeed=speed, path=path)
    if crossings:
        fields["crossings"] = list(crossings)
    return person.with_components(Component("Pedestrian", fields))


def pedestrians(town, name, start, count=10, zebras=2, seed=1, clear_of_start=30.0, lights=()):
    rng = random.Random(seed * 7919 + 17)
    root = Obj(name)
    made = 0
    roads = [r for r in town.roads if r.length > 80]
    crossings = []
    tries = 0
    while len(crossings) < zebras and roads and tries < 200:
        tries += 1
        road = rng.choice(roads)
        d = rng.uniform(30, road.length - 30)
        x, _, z = road.at(d)
        if not _clear(town, x, z, start, ZEBRA_CLEAR_OF_START, 25) or \
                town.in_junction(road, x, z, 20):
            continue
        if any(math.hypot(x - cx, z - cz) < 60 for _, _, cx, cz in crossings):
            continue
        kerbs = [road.at(d, s * (road.width / 2 + KERB_STEP)) for s in (1, -1)]
        if any(math.hypot(k[0] - fx, k[2] - fz) < fr + 1.5 for k in kerbs
               for fx, fz, fr in town.footprints):
            continue
        crossings.append((road, d, x, z))
    for n, (road, d, x, z) in enumerate(crossings):
        root.add(_zebra_with_lines(f"Zebra{n}", road, d))
        edge = road.width / 2
        for k, s in enumerate((1, -1)):
            if made >= count:
                break
            a0, b0 = _point(road, d, s * (edge + KERB_STEP)), _point(road, d, -s * (edge + KERB_STEP))
            b1 = _point(road, d + 18, -s * (edge + WALK_LINE))
            a1 = _point(road, d - 18, s * (edge + WALK_LINE))
            root.add(_walker(f"Walker{made}", seed, rng, [a0, b0, b1, b0, a0, a1], (0, 3)))
            made += 1
    tries = 0
    long_roads = [r for r in town.roads if r.length > 40]
    while made < count and long_roads and tries < 600:
        tries += 1
        road = rng.choice(long_roads)
        side = rng.choice((1, -1)) * (road.width / 2 + 0.3 + WALK_LINE)
        span = rng.uniform(20, 50)
        d0 = rng.uniform(5, max(5.0, road.length - span - 5))
        d1 = min(road.length - 5, d0 + span)
        steps = max(1, int((d1 - d0) / 8))
        ds = [d0 + (d1 - d0) * i / steps for i in range(steps + 1)]
        pts = [road.at(dd, side) for dd in ds]
        if any(town.in_junction(road, p[0], p[2], 3) for p in pts):
            continue
        if not all(_clear(town, p[0], p[2], start, 0, 10) for p in pts):
            continue
        if any(town.road_clearance(p[0], p[2]) < 1.0 for p in pts):
            continue  # another road's carriageway beside this pavement
        path = [_point(road, dd, side) for dd in ds]
        # Starting somewhere along it, out of the player's first view.
        at = rng.randrange(len(path))
        if math.hypot(path[at][0] - start[0], path[at][2] - start[2]) < clear_of_start:
            continue
        walk = path + path[-2:0:-1]
        walk = walk[at:] + walk[:at]
        root.add(_walker(f"Walker{made}", seed, rng, walk))
        made += 1
    # Their own draw, so that the walkers above stay where they were without them.
    light_rng = random.Random(seed * 7919 + 29)
    for road, d in lights:
        for path in _light_paths(road, d):
            root.add(_walker(f"Walker{made}", seed, light_rng, path, (0, 3)))
            made += 1
    return root


def _light_paths(road, d):
    """Over the road at d and back, one from either kerb; the pavement legs lead back from the
    junction, so the walkers never wait on the corner of the road across."""
    edge = road.width / 2
    paths = []
    for s in (1, -1):
        a0, b0 = _point(road, d, s * (edge + KERB_STEP)), _point(road, d, -s * (edge + KERB_STEP))
        b1 = _point(road, d - 18, -s * (edge + WALK_LINE))
        a1 = _point(road, d - 18, s * (edge + WALK_LINE))
        paths.append([a0, b0, b1, b0, a0, a1])
    return paths


def _zebra_with_lines(name, road, d):
    """The stripes across the road, and its two stop lines as TrafficStops for walkers."""
    w = road.width
    z = Obj(name)
    stripes = z.add(Obj("Stripes", pos=road.at(d, 0, road.lift + 0.025),
                        rot=[0, round(road.yaw(d), 3), 0]))
    for i in range(int(w // 1.2)):
        stripes.add(Obj(f"S{i}", pos=[round(-w / 2 + 0.6 + 1.2 * i, 3), 0, 0]).with_components(
            c.shape("box", [0.6, 0.01, 4], STRIPE)))
    for label, dd, side in (("LineAlong", -ZEBRA_STOP_BACK, w / 4),
                            ("LineAgainst", ZEBRA_STOP_BACK, -w / 4)):
        x, y, zz = road.at(d + dd, side)
        z.add(Obj(label, pos=[round(x, 3), round(y, 3), round(zz, 3)]).with_components(
            Component("TrafficStop", dict(forWalkers=True, radius=4))))
    return z
