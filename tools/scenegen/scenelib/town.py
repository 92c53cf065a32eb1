"""Streets: roads laid out together, with what stands along them.

Town(roads) draws every road's surface, cuts the kerbs and lane markings where roads meet, and
lines the streets with pavements, buildings, trees, lamps and parked cars, keeping clear of
the roads, of junctions and of the places reserved for stops and stations. A town is
deterministic: the same roads and seed give the same street."""

import math
import random

from .objects import Component, Instance, Obj
from .roads import KERB, MARKING, RoadNetwork
from . import components as c
from . import props
from . import vegetation

PAVEMENT = "#a7a39a"


def _seg_dist(p, a, b):
    ax, az, bx, bz = a[0], a[2], b[0], b[2]
    dx, dz = bx - ax, bz - az
    n2 = dx * dx + dz * dz
    t = 0.0 if n2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - az) * dz) / n2))
    return math.hypot(p[0] - (ax + dx * t), p[1] - (az + dz * t))


class Town:
    def __init__(self, roads, seed=1, pavement=4.5):
        self.roads = list(roads)
        self.rng = random.Random(seed)
        # The parked cars' kinds: a draw of their own, so the placement's stays as it was.
        self.parked_kinds = random.Random(seed * 7919 + 3)
        self.pavement = pavement
        self.reserved = []      # (x, z, radius)
        self.footprints = []    # (x, z, radius)
        self.network = RoadNetwork(*self.roads)

    # Where things may stand -------------------------------------------------------------
    def reserve(self, x, z, radius):
        self.reserved.append((x, z, radius))

    def road_clearance(self, x, z, skip=None):
        """Distance from (x, z) to the nearest road edge (negative: on a carriageway)."""
        best = 1e9
        for r in self.roads:
            if r is skip:
                continue
            for a, b in zip(r.points, r.points[1:]):
                best = min(best, _seg_dist((x, z), a, b) - r.width / 2)
        return best

    def free(self, x, z, radius, clearance=1.0):
        if self.road_clearance(x, z) < radius + clearance:
            return False
        for (rx, rz, rr) in self.reserved + self.footprints:
            if math.hypot(x - rx, z - rz) < radius + rr:
                return False
        return True

    def in_junction(self, road, x, z, margin=1.0):
        return self.road_clearance(x, z, skip=road) < margin

    @staticmethod
    def near_bend(road, d, margin, min_turn=15.0):
        """Within `margin` m along the road of a corner where it turns by more than
        `min_turn` degrees (a terrain road's gentle resampled kinks are no corners)."""
        for i in range(1, len(road.points) - 1):
            a, b, c = road.points[i - 1], road.points[i], road.points[i + 1]
            turn = math.atan2(c[0] - b[0], c[2] - b[2]) - math.atan2(b[0] - a[0], b[2] - a[2])
            if abs((math.degrees(turn) + 180) % 360 - 180) > min_turn and \
                    abs(d - road._lengths[i]) < margin:
                return True
        return False

    # Drawing -----------------------------------------------------------------------------
    def surfaces(self, name="Streets"):
        root = Obj(name, tag="Road")
        for r in self.roads:
            o = root.add(Obj(r.name, tag="Road"))
            o.add(r.surface())
            o.add(self._kerbs(r))
            o.add(self._markings(r))
            o.add(self._pavements(r))
            o.add(self._signs(r))
        return root

    def _signs(self, road):
        """A speed limit where the road starts and, where it ends on another road, give way;
        by the right-hand kerb (traffic keeps right), facing the drivers coming."""
        s = Obj("Signs")
        side = road.width / 2 + 0.7
        start = 8.0
        if road.length > 40 and not self.in_junction(road, *road.at(start, side)[::2]):
            s.add(road.place(props.sign("SpeedLimit", "sign_speed_limit"), start, side,
                             turn=180))
        end = road.length - 10.0
        if road.length > 40:
            x, _, z = road.at(road.length)
            if self.road_clearance(x, z, skip=road) < 1.0 and \
                    not self.in_junction(road, *road.at(end, side)[::2]):
                s.add(road.place(props.sign("GiveWay", "sign_give_way"), end, side, turn=180))
        return s

    def _runs(self, road, side_offset, step=1.0, margin=1.0):
        """Straight runs along one side that stay out of other roads."""
        runs = []
        for i, (a, b) in enumerate(zip(road.points, road.points[1:])):
            seg = math.dist((a[0], a[2]), (b[0], b[2]))
            d0 = road._lengths[i]
            start = None
            n = max(1, int(seg / step))
            for k in range(n + 1):
                d = d0 + seg * k / n
                x, _, z = road.at(min(d, road.length - 1e-6) if k == n else d, side_offset)
                ok = not self.in_junction(road, x, z, margin)
                if ok and start is None:
                    start = d
                if (not ok or k == n) and start is not None:
                    end = d
                    if end - start > 0.8:
                        runs.append((start, end))
                    start = None
        return runs

    def _strip(self, name, road, side, width, height, color, margin, material=None):
        o = Obj(name)
        for n, (d0, d1) in enumerate(self._runs(road, side, margin=margin)):
            mid = (d0 + d1) / 2
            p = road.at(mid, side, height / 2)
            o.add(Obj(f"{name[0]}{n}", pos=p, rot=[0, round(road.yaw(mid), 3), 0])
                  .with_components(c.shape("box", [width, height, d1 - d0], color,
                                           material=material)))
        return o

    def _kerbs(self, road):
        k = Obj("Kerbs")
        for side, label in ((road.width / 2 + 0.15, "Right"), (-road.width / 2 - 0.15, "Left")):
            k.add(self._strip(label, road, side, 0.3, 0.16, KERB, 0.3))
        return k

    def _pavements(self, road):
        p = Obj("Pavements")
        off = road.width / 2 + 0.3 + self.pavement / 2
        for side, label in ((off, "Right"), (-off, "Left")):
            p.add(self._strip(label, road, side, self.pavement, 0.12, PAVEMENT, 0.3,
                                 "paving"))
        return p

    def _markings(self, road):
        m = Obj("Markings")
        n, d = 0, 3.0
        while d + 3 <= road.length - 3:
            x, _, z = road.at(d + 1.5)
            if not self.in_junction(road, x, z, 2.5):
                m.add(props.prop("dash", f"M{n}", pos=road.at(d + 1.5, 0, road.lift + 0.03),
                                 rot=[0, round(road.yaw(d + 1.5), 3), 0]))
                n += 1
            d += 12.0
        return m

    def graph_object(self, name="RoadGraph"):
        return Obj(name).with_components(self.network.graph())

    # Lining the streets ------------------------------------------------------------------
    def _facing(self, road, d, side):
        dx, dz = road.direction(d)
        # Face the road: towards the left of travel from the right side, and the reverse.
        fx, fz = (dz, -dx) if side > 0 else (-dz, dx)
        return round(math.degrees(math.atan2(fx, fz)), 3)

    def frontage(self, parent, road, d0, d1, side, kinds, gap=3.0, setback=None):
        """Buildings along one side (side +1 right, -1 left) from d0 to d1 m along the road.
        kinds: list of callables (name, pos, rot, rng) -> (Obj, width, depth)."""
        d = d0
        n = len(parent.children)
        while d < d1:
            make = self.rng.choice(kinds)
            obj, width, depth = make(f"B{n}", self.rng)
            back = road.width / 2 + 0.3 + self.pavement + 1.0 + depth / 2 + (setback or 0)
            x, y, z = road.at(d + width / 2, side * back)
            radius = math.hypot(width, depth) / 2 * 0.85
            if self.free(x, z, radius, clearance=0.5) and self.road_clearance(x, z) > depth / 2:
                obj.pos = [x, 0, z]
                obj.rot = [0, self._facing(road, d + width / 2, side), 0]
                parent.add(obj)
                self.footprints.append((x, z, radius))
                n += 1
            d += width + gap
        return parent

    def trees(self, parent, road, d0, d1, side, every=18.0, kind=None):
        """A row of street trees; `kind` one prefab ("round", "pine"), else a mix of
        broadleaves and poplars."""
        # Down the middle of the pavement: a bus that scrapes along the buildings passes
        # between them and the trees (a row 2 m from the frontage caught its nose).
        off = side * (road.width / 2 + 0.3 + self.pavement / 2)
        d = d0
        n = len(parent.children)
        while d < d1:
            x, _, z = road.at(d, off)
            if self.free(x, z, 1.2, clearance=0.4) and not self.in_junction(road, x, z, 6):
                k = self.rng.uniform(0.85, 1.25)
                tree = "tree_" + kind if kind else self.rng.choice(vegetation.STREET)
                parent.add(props.prop(tree, f"T{n}", pos=[x, 0, z],
                                      rot=[0, round(self.rng.uniform(0, 360)), 0],
                                      scale=[round(k, 2)] * 3))
                self.footprints.append((x, z, 1.2))
                n += 1
            d += every
        return parent

    def lamps(self, parent, road, d0, d1, side, every=30.0):
        # Clear of junctions and of a road's own corners: a bus's tail swings over the kerb
        # as it turns (route level 2's bend on Airport Road caught one 5.6 m before it).
        off = side * (road.width / 2 + 0.8)
        d = d0
        n = len(parent.children)
        while d < d1:
            x, _, z = road.at(d, off)
            if self.free(x, z, 0.4, clearance=0.3) and not self.in_junction(road, x, z, 12) \
                    and not self.near_bend(road, d, 12):
                lamp = props.prop("lamp", f"L{n}", pos=[x, 0, z],
                                  rot=[0, self._facing(road, d, side), 0])
                parent.add(lamp)
                self.footprints.append((x, z, 0.5))
                n += 1
            d += every
        return parent

    def parked(self, parent, road, d0, d1, side, every=14.0, chance=0.6):
        """Parked cars in the lay-by beside the kerb, nose along the road."""
        off = side * (road.width / 2 + 1.4)
        d = d0
        n = len(parent.children)
        while d < d1:
            if self.rng.random() < chance:
                x, _, z = road.at(d, off)
                # Well clear of junctions, where buses swing wide.
                if self.free(x, z, 2.2, clearance=-1.5) and not self.in_junction(road, x, z, 24):
                    car = parked_car(f"C{n}", self.rng.choice(PARKED_COLOURS),
                                     self.parked_kinds)
                    car.pos, car.rot = [x, 0, z], [0, round(road.yaw(d), 3), 0]
                    parent.add(car)
                    self.footprints.append((x, z, 2.3))
                    n += 1
            d += every
        return parent


def _kind(kinds):
    def make(name, rng):
        k = rng.choice(kinds)
        w, dpt = props.footprint(k)
        return props.prop(k, name), w, dpt
    return make


house_kind = _kind(props.HOUSES)
shop_kind = _kind(props.SHOPS)
block_kind = _kind(props.BLOCKS)


# The kinds of the town's traffic (prefabs/traffic.py): prefab, how often it is drawn, whether
# it keeps to roads of 8 m and wider, and the parts an instance paints in its drawn colour.
TRAFFIC_KINDS = [
    ("traffic_hatchback", 30, False, ("Body", "Roof")),
    ("traffic_saloon", 30, False, ("Body", "Roof")),
    ("traffic_taxi", 12, False, ()),
    ("traffic_van", 14, False, ("Body",)),
    ("traffic_truck", 8, True, ("Body", "Stripe")),
    ("traffic_bus", 6, True, ()),
]


def _traffic_vehicle(name, rng, kinds, road):
    """A vehicle of a kind drawn from `kinds` (its own draw, so the placement's draws are the
    same whatever kind comes), painted in a colour drawn from `rng`."""
    colour = rng.choice(TRAFFIC_COLOURS)
    fits = [k for k in TRAFFIC_KINDS if not k[2] or road.width >= 8]
    prefab, _, _, painted = kinds.choices(fits, weights=[k[1] for k in fits])[0]
    override = {part: {"components": [Component("Shape", dict(color=colour))]}
                for part in painted}
    return Instance(prefab, name, override=override).with_components(
        Component("TrafficVehicle", dict(roadSpeed=TRAFFIC_SPEED)))


TRAFFIC_COLOURS = ["#2d6cb5", "#b53a2d", "#e0e0e0", "#2f2f33", "#3f8f4e", "#e2b93b"]
# The parked cars' colours, as many and in the order the old plain parked cars had them: the
# colour is the placement's draw it ever was.
PARKED_COLOURS = TRAFFIC_COLOURS[:5]
# The small kinds parked beside the kerb (prefabs "parked_*"), how often each is drawn, and
# the parts an instance paints in its colour.
PARKED_KINDS = [
    ("parked_hatchback", 35, ("Body", "Roof")),
    ("parked_saloon", 35, ("Body", "Roof")),
    ("parked_van", 18, ("Body",)),
    ("parked_taxi", 12, ()),
]


def parked_car(name, colour, kinds):
    """A parked car of a kind drawn from `kinds`, painted `colour`: a static obstacle of the
    old parked cars' box, "Untagged", seen by the trigger zones as any prop."""
    prefab, _, painted = kinds.choices(PARKED_KINDS, weights=[k[1] for k in PARKED_KINDS])[0]
    override = {part: {"components": [Component("Shape", dict(color=colour))]}
                for part in painted}
    return Instance(prefab, name, override=override)

TRAFFIC_SPEED = 11.1  # m/s: 40 km/h through town


def traffic(town, name, start, count=8, seed=1, density="normal", clear_of_start=120.0):
    """The town's traffic: `count` vehicles (cars, taxis, vans; delivery trucks and buses on
    the wider roads) of kinds drawn by the seed, in the lanes (a quarter of the road's width
    right of the centre line, either way along a road), none within `clear_of_start` m of the player's
    start (out of its first view), of the town's reserved spots (stops, checkpoints) by 15 m,
    of junctions by 12 m or of one another by 20 m; a Traffic component with its density and
    seed. The cars are "Untagged" obstacles: the bus hitting one is an ordinary collision; the
    trigger zones do not see them, so stops and checkpoints judge the player alone."""
    rng = random.Random(seed)
    kinds = random.Random(seed * 7717 + 1)
    root = Obj(name).with_components(Component("Traffic", dict(density=density, seed=seed)))
    placed = []
    roads = [r for r in town.roads if r.length > 60]
    tries = 0
    while len(placed) < count and tries < 400 and roads:
        tries += 1
        road = rng.choice(roads)
        d = rng.uniform(15, road.length - 15)
        reverse = rng.random() < 0.5
        x, _, z = road.at(d, (-1 if reverse else 1) * road.width / 4)
        if math.hypot(x - start[0], z - start[2]) < clear_of_start:
            continue
        if any(math.hypot(x - rx, z - rz) < rr + 15 for rx, rz, rr in town.reserved):
            continue
        if town.in_junction(road, x, z, 12):
            continue
        if any(math.hypot(x - px, z - pz) < 20 for px, pz in placed):
            continue
        car = _traffic_vehicle(f"Car{len(placed)}", rng, kinds, road)
        car.pos = [round(x, 3), 0, round(z, 3)]
        car.rot = [0, round(road.yaw(d, reverse), 3), 0]
        root.add(car)
        placed.append((x, z))
    return root
