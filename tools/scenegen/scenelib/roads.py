"""Roads as centre lines with widths.

A Road is a polyline of (x, z) or (x, y, z) points with a width. `build()` gives its surface
(one flat box per segment, round patches on the bends), kerbs, lane markings (a dashed centre
line, edge lines); a RoadNetwork joins roads into the one RoadGraph component that the
autopilot follows, roads meeting where they share a point (or where one ends on another).

Things are placed along a road by distance from its start and side offset: `at(d, side)` is
the point `d` metres along the centre line, `side` metres to the right of the direction of
travel (negative: to the left), `yaw(d)` the heading there in degrees (0 faces +z, 90 faces
+x). Objects face their local +z, so an object turned by yaw(d) faces along the road."""

import math

from .objects import Component, Obj
from . import components as c

ASPHALT = "#3b3d40"
KERB = "#b8b4aa"
MARKING = "#f2f2ea"
TRACK = "#6b5237"


def _p3(p):
    return (p[0], 0.0, p[1]) if len(p) == 2 else tuple(p)


class Road:
    def __init__(self, name, points, width=8.0, kerb=True, markings=True, color=ASPHALT,
                 lift=0.02, ground=None, step=None, kerb_color=KERB, tag="Road", material=None):
        """`ground`: a Terrain whose height the road follows (resampled every `step` m);
        `lift`: height of the surface above the ground; `material`: the surface's (assets.json),
        "asphalt" for an asphalt road unless told."""
        self.name = name
        self.width = width
        self.kerb = kerb
        self.markings = markings
        self.color = color
        self.kerb_color = kerb_color
        self.lift = lift
        self.tag = tag
        self.material = material or ("asphalt" if color == ASPHALT else None)
        pts = [_p3(p) for p in points]
        if ground is not None:
            pts = _resample(pts, step or 6.0)
            pts = [(x, ground.height(x, z), z) for x, _, z in pts]
        self.points = pts
        self._lengths = [0.0]
        for a, b in zip(pts, pts[1:]):
            self._lengths.append(self._lengths[-1] + math.dist((a[0], a[2]), (b[0], b[2])))

    @property
    def length(self):
        return self._lengths[-1]

    def _segment(self, d):
        d = max(0.0, min(d, self.length))
        for i in range(len(self.points) - 1):
            if d <= self._lengths[i + 1] or i == len(self.points) - 2:
                seg = self._lengths[i + 1] - self._lengths[i]
                t = 0.0 if seg == 0 else (d - self._lengths[i]) / seg
                return i, t
        return 0, 0.0

    def direction(self, d):
        i, _ = self._segment(d)
        a, b = self.points[i], self.points[i + 1]
        dx, dz = b[0] - a[0], b[2] - a[2]
        n = math.hypot(dx, dz) or 1.0
        return dx / n, dz / n

    def yaw(self, d, reverse=False):
        dx, dz = self.direction(d)
        y = math.degrees(math.atan2(dx, dz)) + (180 if reverse else 0)
        return (y + 180) % 360 - 180

    def at(self, d, side=0.0, up=0.0):
        i, t = self._segment(d)
        a, b = self.points[i], self.points[i + 1]
        x = a[0] + (b[0] - a[0]) * t
        y = a[1] + (b[1] - a[1]) * t
        z = a[2] + (b[2] - a[2]) * t
        dx, dz = self.direction(d)
        # Right of the direction of travel: (-dz, dx) in x, z (the left is +x facing +z).
        return [x - dz * side, y + up, z + dx * side]

    def place(self, obj, d, side=0.0, up=0.0, turn=0.0, reverse=False):
        """Puts `obj` at distance d and side offset, facing along the road (turned by `turn`
        degrees more); returns it."""
        obj.pos = self.at(d, side, up)
        obj.rot = [0, round(self.yaw(d, reverse) + turn, 3), 0]
        return obj

    def surface(self, collider=False):
        """The carriageway: one flat box per segment, round patches on the bends."""
        surface = Obj("Surface")
        w = self.width
        for i, (a, b) in enumerate(zip(self.points, self.points[1:])):
            mid, length, yaw, pitch = _span(a, b)
            seg = Obj(f"S{i}", pos=[mid[0], mid[1] + self.lift, mid[2]], rot=[pitch, yaw, 0])
            seg.with_components(c.shape("box", [w, 0.04, length + 0.05], self.color,
                                       material=self.material))
            if collider:
                seg.with_components(c.box_collider([w, 0.04, length]))
            surface.add(seg)
        # A round patch fills the wedge on the outside of each bend, tilted to the mean slope of
        # the two pieces either side (a level disc on a slope shows as arcs through the track);
        # where the line runs on straight, the pieces' overlap closes the joint alone.
        for i, p in enumerate(self.points[1:-1], start=1):
            _, _, yaw0, pitch0 = _span(self.points[i - 1], p)
            _, _, yaw1, pitch1 = _span(p, self.points[i + 1])
            turn = (yaw1 - yaw0 + 180) % 360 - 180
            if abs(turn) < 1.0:
                continue
            yaw = round(yaw0 + turn / 2, 3)
            surface.add(Obj(f"Bend{i}", pos=[p[0], p[1] + self.lift - 0.005, p[2]],
                            rot=[round((pitch0 + pitch1) / 2, 3), yaw, 0]).with_components(
                c.shape("cylinder", [w, 0.04, w], self.color, material=self.material)))
        return surface

    def build(self, collider=False):
        """The road's drawables under one object named after the road."""
        root = Obj(self.name, tag=self.tag)
        root.add(self.surface(collider))
        w = self.width
        if self.kerb:
            kerbs = root.add(Obj("Kerbs"))
            for side in (-1, 1):
                for i, (a, b) in enumerate(zip(self.points, self.points[1:])):
                    mid, length, yaw, pitch = _span(a, b)
                    dx, dz = _dir(a, b)
                    off = side * (w / 2 + 0.15)
                    kerbs.add(Obj(f"{'L' if side < 0 else 'R'}{i}",
                                  pos=[mid[0] - dz * off, mid[1] + 0.08, mid[2] + dx * off],
                                  rot=[pitch, yaw, 0]).with_components(
                        c.shape("box", [0.3, 0.16, length], self.kerb_color)))
        if self.markings:
            marks = root.add(Obj("Markings"))
            n = 0
            d = 2.0
            while d + 3 <= self.length - 2:
                p = self.at(d + 1.5, 0, self.lift + 0.025)
                marks.add(Obj(f"M{n}", pos=p, rot=[0, round(self.yaw(d + 1.5), 3), 0])
                          .with_components(c.shape("box", [0.15, 0.01, 3], MARKING)))
                n += 1
                d += 9.0
        return root


def _dir(a, b):
    dx, dz = b[0] - a[0], b[2] - a[2]
    n = math.hypot(dx, dz) or 1.0
    return dx / n, dz / n


def _span(a, b):
    mid = [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2]
    flat = math.dist((a[0], a[2]), (b[0], b[2]))
    length = math.dist(a, b)
    yaw = math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))
    # A positive pitch about x tips +z down, so a climb has a negative one.
    pitch = -math.degrees(math.atan2(b[1] - a[1], flat)) if flat else 0.0
    return mid, length, round(yaw, 3), round(pitch, 3)


def _resample(pts, step):
    out = [pts[0]]
    for a, b in zip(pts, pts[1:]):
        n = max(1, int(math.ceil(math.dist(a, b) / step)))
        for k in range(1, n + 1):
            t = k / n
            out.append(tuple(a[i] + (b[i] - a[i]) * t for i in range(3)))
    return out


class RoadNetwork:
    """Roads that meet; `graph()` is the RoadGraph component for the autopilot."""

    def __init__(self, *roads, width=None, snap=0.75):
        self.roads = list(roads)
        self.width = width
        self.snap = snap

    def add(self, road):
        self.roads.append(road)
        return road

    def graph(self):
        nodes, edges = [], set()

        def node(p):
            for i, q in enumerate(nodes):
                if math.dist((p[0], p[2]), (q[0], q[2])) <= self.snap:
                    return i
            nodes.append(p)
            return len(nodes) - 1

        lines = [list(r.points) for r in self.roads]
        # A road that ends on another's segment splits that segment there (a T junction).
        for li, line in enumerate(lines):
            for end in (line[0], line[-1]):
                for lj, other in enumerate(lines):
                    if lj == li:
                        continue
                    for k in range(len(other) - 1):
                        a, b = other[k], other[k + 1]
                        t, dist = _project(end, a, b)
                        if 0.0 < t < 1.0 and dist <= self.snap:
                            other.insert(k + 1, (end[0], a[1] + (b[1] - a[1]) * t, end[2]))
                            break
        for line in lines:
            ids = [node(p) for p in line]
            for a, b in zip(ids, ids[1:]):
                if a != b:
                    edges.add((min(a, b), max(a, b)))
        width = self.width or max(r.width for r in self.roads)
        return Component("RoadGraph", dict(
            nodes=[[round(v, 3) for v in p] for p in nodes],
            edges=[list(e) for e in sorted(edges)], width=width))


def _project(p, a, b):
    ax, az, bx, bz = a[0], a[2], b[0], b[2]
    dx, dz = bx - ax, bz - az
    n2 = dx * dx + dz * dz
    if n2 == 0:
        return 0.0, math.dist((p[0], p[2]), (ax, az))
    t = ((p[0] - ax) * dx + (p[2] - az) * dz) / n2
    qx, qz = ax + dx * t, az + dz * t
    return t, math.hypot(p[0] - qx, p[2] - qz)
