"""Trees, bushes and grass from lumps (spheres of few faces that swell and dip), cones and
cylinders: a broadleaf whose crown is a
cluster of lumps, a tall poplar, a palm, a pine of layered tiers, bushes and grass tufts.
Each kind is a few prefabs of its own colours and lumps (the catalogue of props.py), placed as
instances turned and sized by a seeded generator, so a countryside of a thousand plants is a
short file, and, since every lump of every plant is a lump, cone or cylinder of one
material, a few instanced draws. Only trunks have colliders: a vehicle brushes through bushes
and grass. Crowns, bushes and grass wear the "canopy" material, which sways in a breeze.

`Planter` puts plants in a band beside a way (a road or track) where a test says the ground
is free, and keeps them apart."""

import math
import random

from .objects import Obj
from . import components as c

BARK = "#6b4a2b"


# Metres from the eye beyond which a kind of small plant is not drawn (nor casts a shadow):
# hundreds of them, a few pixels each out there, cost the software rasteriser more than they show.
DRAW_DISTANCE = {"bush": 150, "tuft": 70}


def _lump(name, pos, size, color, draw_distance=None):
    return Obj(name, pos=[round(v, 3) for v in pos]).with_components(
        c.shape("lump", [round(v, 3) for v in size], color, material="canopy",
                drawDistance=draw_distance))


def _trunk(o, height, width, color=BARK, lean=0.0):
    o.with_components(c.box_collider([width + 0.1, height, width + 0.1], [0, height / 2, 0]))
    o.add(Obj("Trunk", pos=[0, height / 2, 0], rot=[0, 0, lean] if lean else None)
          .with_components(c.shape("cylinder", [width, height, width], color)))
    return o


def broadleaf(name, crown="#3f7a34", seed=1, height=7.5):
    """A trunk under a crown of three lumps around a big middle one, lower ones darker."""
    rng = random.Random(seed)
    o = _trunk(Obj(name), height * 0.5, 0.38)
    top = height * 0.62
    o.add(_lump("Crown", (0, top, 0), (height * 0.5, height * 0.42, height * 0.5), crown))
    shade = _shade(crown, 0.82)
    for i in range(3):
        a = i * 2 * math.pi / 3 + rng.uniform(-0.4, 0.4)
        r = height * rng.uniform(0.2, 0.26)
        y = top + height * rng.uniform(-0.1, 0.12)
        s = height * rng.uniform(0.32, 0.4)
        o.add(_lump(f"Lump{i}", (r * math.sin(a), y, r * math.cos(a)), (s, s * 0.85, s),
                    shade if y < top else crown))
    return o


def poplar(name, crown="#4f7a2e", height=12.0):
    """A narrow column of leaves on a short trunk."""
    o = _trunk(Obj(name), height * 0.2, 0.32)
    o.add(_lump("Crown", (0, height * 0.52, 0), (1.9, height * 0.68, 1.9), crown))
    o.add(_lump("Top", (0, height * 0.84, 0), (1.2, height * 0.3, 1.2), _shade(crown, 1.1)))
    return o


def pine(name, crown="#2c5a2e", height=10.0):
    """Four tiers of cones on a trunk that shows below them."""
    o = _trunk(Obj(name), height * 0.45, 0.36, "#5a3d24")
    for i, (w, y, h) in enumerate(((4.2, 0.16, 0.34), (3.4, 0.34, 0.3), (2.5, 0.52, 0.28),
                                   (1.5, 0.7, 0.3))):
        o.add(Obj(f"Tier{i}", pos=[0, round(height * (y + h / 2), 3), 0]).with_components(
            c.shape("cone", [w * height / 10, round(height * h, 3), w * height / 10],
                    _shade(crown, 0.9 + 0.06 * i), material="canopy")))
    return o


def palm(name, crown="#4c7f2a", height=8.0):
    """A leaning trunk of two pieces and a head of drooping fronds."""
    o = Obj(name)
    o.with_components(c.box_collider([0.5, height, 0.5], [0, height / 2, 0]))
    half = height / 2
    o.add(Obj("Trunk", pos=[0.1, half / 2, 0], rot=[0, 0, -3]).with_components(
        c.shape("cylinder", [0.42, half, 0.42], "#8a6d4a")))
    o.add(Obj("TrunkTop", pos=[0.38, half * 1.45, 0], rot=[0, 0, -8]).with_components(
        c.shape("cylinder", [0.34, half, 0.34], "#8a6d4a")))
    head = o.add(Obj("Head", pos=[0.62, height, 0]))
    head.add(_lump("Heart", (0, 0, 0), (0.8, 0.7, 0.8), _shade(crown, 0.8)))
    for i in range(7):
        frond = head.add(Obj(f"Frond{i}", rot=[0, round(i * 360 / 7 + 11 * (i % 2), 1), 0]))
        frond.add(Obj("Leaf", pos=[0, -0.35, 1.7], rot=[22 + 9 * (i % 3), 0, 0]).with_components(
            c.shape("lump", [0.95, 0.1, 3.6], crown, material="canopy")))
    return o


def bush(name, color="#4d8a3c", seed=1):
    """Two lumps low on the ground; no collider."""
    rng = random.Random(seed)
    o = Obj(name)
    far = DRAW_DISTANCE["bush"]
    o.add(_lump("Middle", (0, 0.5, 0), (1.7, 1.2, 1.7), color, far))
    for i in range(1):
        a = rng.uniform(0, 6.2)
        s = rng.uniform(0.9, 1.3)
        o.add(_lump(f"Lump{i}", (0.7 * math.sin(a), 0.38, 0.7 * math.cos(a)), (s, s * 0.75, s),
                    _shade(color, rng.uniform(0.85, 1.1)), far))
    return o


def tuft(name, color="#6f9a3e"):
    """Three thin blades of grass fanned out, drawn within DRAW_DISTANCE["tuft"] m of the eye.
    No collider."""
    o = Obj(name)
    for i in range(3):
        yaw = i * 120
        tilt = 14 + 6 * (i % 2)
        blade = o.add(Obj(f"B{i}", rot=[0, yaw, 0]))
        h = 0.55 + 0.1 * (i % 3)
        blade.add(Obj("Blade", pos=[0, h / 2 * 0.95, 0.06], rot=[tilt, 0, 0]).with_components(
            c.shape("cone", [0.24, round(h, 2), 0.1], _shade(color, 0.9 + 0.05 * (i % 3)),
                    material="canopy", drawDistance=DRAW_DISTANCE["tuft"])))
    return o


def _shade(color, k):
    r, g, b = (int(color[i:i + 2], 16) for i in (1, 3, 5))
    return "#" + "".join(f"{min(255, max(0, round(v * k))):02x}" for v in (r, g, b))


# The catalogue's plants (props.CATALOGUE takes them in): kind -> builder.
PLANTS = {
    "tree_broadleaf_a": lambda n: broadleaf(n, "#3f7a34", 1),
    "tree_broadleaf_b": lambda n: broadleaf(n, "#55853a", 2, 8.5),
    "tree_broadleaf_c": lambda n: broadleaf(n, "#6e8a34", 3, 6.5),
    "tree_poplar": lambda n: poplar(n),
    "tree_poplar_b": lambda n: poplar(n, "#5d8a36", 10.0),
    "tree_layered_pine": lambda n: pine(n),
    "tree_layered_pine_b": lambda n: pine(n, "#355f32", 12.0),
    "tree_palm": lambda n: palm(n),
    "tree_palm_b": lambda n: palm(n, "#5a8c30", 9.5),
    "bush_a": lambda n: bush(n, "#4d8a3c", 1),
    "bush_b": lambda n: bush(n, "#5f8f3a", 2),
    "bush_c": lambda n: bush(n, "#7a8a3e", 3),
    "tuft_green": lambda n: tuft(n, "#6f9a3e"),
    "tuft_dry": lambda n: tuft(n, "#a3a05a"),
}

# What grows where: lists of kinds a planter picks from.
TEMPERATE = ["tree_broadleaf_a", "tree_broadleaf_b", "tree_broadleaf_c", "tree_poplar",
             "tree_poplar_b", "tree_layered_pine"]
FOREST = ["tree_layered_pine", "tree_layered_pine_b", "tree_layered_pine", "tree_broadleaf_a",
          "tree_broadleaf_c", "tree_poplar_b"]
HOT = ["tree_palm", "tree_palm_b", "tree_broadleaf_c", "tree_palm", "tree_layered_pine_b"]
STREET = ["tree_broadleaf_a", "tree_broadleaf_b", "tree_round", "tree_broadleaf_a", "tree_poplar"]
BUSHES = ["bush_a", "bush_b", "bush_c"]
TUFTS = ["tuft_green", "tuft_green", "tuft_dry"]

# How far from its origin each kind reaches at scale 1 (trunks stand, crowns overhang).
REACH = {"tree": 3.0, "bush": 1.3, "tuft": 0.4}


def reach(kind):
    return REACH[kind.split("_")[0]]


class Planter:
    """Plants from kind lists in bands beside a way, where `free(x, z, radius)` allows and
    apart from one another; `ground(x, z)` is the height there. Seeded: the same calls give
    the same plants."""

    def __init__(self, parent, seed, free, ground=lambda x, z: 0.0):
        from .props import prop
        self.prop = prop
        self.parent = parent
        self.rng = random.Random(seed)
        self.free = free
        self.ground = ground
        self.placed = []  # (x, z, radius) of trees and bushes

    def plant(self, kind, x, z, size=(0.8, 1.25), stretch=(0.9, 1.15)):
        k = self.rng.uniform(*size)
        r = reach(kind) * k
        if not self.free(x, z, r):
            return False
        if not kind.startswith("tuft") and any(math.hypot(x - px, z - pz) < r + pr * 0.6
                                               for px, pz, pr in self.placed):
            return False
        h = k * self.rng.uniform(*stretch)
        letter = {"tree": "T", "bush": "B", "tuft": "G"}[kind.split("_")[0]]
        self.parent.add(self.prop(kind, f"{letter}{len(self.parent.children)}",
                                  pos=[round(x, 2), round(self.ground(x, z), 2), round(z, 2)],
                                  rot=[0, self.rng.randrange(360), 0],
                                  scale=[round(k, 2), round(h, 2), round(k, 2)]))
        if not kind.startswith("tuft"):
            self.placed.append((x, z, r))
        return True

    def band(self, at, length, kinds, near, far, every, chance=1.0, size=(0.8, 1.25),
             start=0.0, end=None):
        """Along a way of `length` m, `at(d, side)` the point `side` m right of it (negative:
        left): on both sides every `every` m (jittered), a plant `near` to `far` m out."""
        d = start
        end = length if end is None else end
        while d < end:
            for side in (1, -1):
                if self.rng.random() > chance:
                    continue
                off = side * self.rng.uniform(near, far)
                x, _, z = at(min(end, d + self.rng.uniform(0, every)), off)
                self.plant(self.rng.choice(kinds), x, z, size)
            d += every
        return self
