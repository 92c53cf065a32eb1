"""Height-field terrain from parameters.

Terrain(...) makes a grid of heights (metres) from fractal value noise: `amplitude` metres
from the lowest to the highest bump, `feature` metres across the coarsest ones, `octaves`
finer layers each keeping `roughness` of the one before, `seed` choosing the hills. `carve()`
lays a track into it: the ground within the track's width follows a smoothed profile of the
hills under its centre line and blends back into them over `margin` metres, so a vehicle can
drive it. `height(x, z)` reads the result (world x, z; the terrain sits at `origin`), which is
how props and roads are set on the ground. `obj()` is the scene object with its HeightField."""

import math

from .objects import Component, Obj


def _lattice(seed, x, z):
    h = (seed * 0x9E3779B9) & 0xFFFFFFFF
    h ^= (x * 0x85EBCA6B) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 0xC2B2AE35) & 0xFFFFFFFF
    h ^= (z * 0x27D4EB2F) & 0xFFFFFFFF
    h = ((h ^ (h >> 16)) * 0x85EBCA6B) & 0xFFFFFFFF
    h ^= h >> 13
    return (h & 0xFFFFFF) / 0xFFFFFF


def _smooth(t):
    return t * t * (3 - 2 * t)


def _noise(seed, x, z):
    fx, fz = math.floor(x), math.floor(z)
    ix, iz = int(fx), int(fz)
    u, v = _smooth(x - fx), _smooth(z - fz)
    a, b = _lattice(seed, ix, iz), _lattice(seed, ix + 1, iz)
    cc, d = _lattice(seed, ix, iz + 1), _lattice(seed, ix + 1, iz + 1)
    top = a + (b - a) * u
    return top + ((cc + (d - cc) * u) - top) * v


class Terrain:
    def __init__(self, size=(400, 400), rows=81, cols=81, seed=1, amplitude=12.0,
                 feature=120.0, octaves=4, roughness=0.45, origin=(0, 0, 0), base=0.0):
        self.size_x, self.size_z = size
        self.rows, self.cols = rows, cols
        self.origin = tuple(origin)
        self.heights = []
        for r in range(rows):
            for col in range(cols):
                x, z = col * self.cell_x, r * self.cell_z
                total, amp, freq, norm = 0.0, 1.0, 1.0 / feature, 0.0
                for o in range(octaves):
                    total += amp * _noise(seed + o * 7919, x * freq, z * freq)
                    norm += amp
                    amp *= roughness
                    freq *= 2
                self.heights.append(base + amplitude * (total / norm - 0.5))

    @property
    def cell_x(self):
        return self.size_x / (self.cols - 1)

    @property
    def cell_z(self):
        return self.size_z / (self.rows - 1)

    def _grid(self, x, z):
        gx = (x - self.origin[0] + self.size_x / 2) / self.cell_x
        gz = (z - self.origin[2] + self.size_z / 2) / self.cell_z
        return (min(max(gx, 0.0), self.cols - 1.0), min(max(gz, 0.0), self.rows - 1.0))

    def height(self, x, z):
        """Ground height at world x, z (bilinear between samples, as physics reads it)."""
        gx, gz = self._grid(x, z)
        col, row = min(int(gx), self.cols - 2), min(int(gz), self.rows - 2)
        u, v = gx - col, gz - row
        h = self.heights
        i = row * self.cols + col
        a, b, cc, d = h[i], h[i + 1], h[i + self.cols], h[i + self.cols + 1]
        return self.origin[1] + (a + (b - a) * u) * (1 - v) + (cc + (d - cc) * u) * v

    def sample_world(self, r, col):
        return (self.origin[0] - self.size_x / 2 + col * self.cell_x,
                self.origin[2] - self.size_z / 2 + r * self.cell_z)

    def carve(self, points, width, margin=10.0, smooth=30.0, step=2.0):
        """Lays a track (points (x, z) or (x, y, z); y ignored) into the ground."""
        line = [(p[0], p[-1]) for p in points]
        dense = [line[0]]
        for a, b in zip(line, line[1:]):
            n = max(1, int(math.ceil(math.dist(a, b) / step)))
            for k in range(1, n + 1):
                dense.append((a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n))
        raw = [self.height(x, z) - self.origin[1] for x, z in dense]
        half = max(1, int(smooth / step / 2))
        profile = []
        for i in range(len(raw)):
            lo, hi = max(0, i - half), min(len(raw), i + half + 1)
            profile.append(sum(raw[lo:hi]) / (hi - lo))
        inner = width / 2 + 1.0
        reach = inner + margin
        best = {}
        # Each piece of the centre line marks the samples within reach of it.
        for i in range(len(dense) - 1):
            (ax, az), (bx, bz) = dense[i], dense[i + 1]
            dx, dz = bx - ax, bz - az
            n2 = dx * dx + dz * dz or 1e-9
            c0, r0 = self._grid(min(ax, bx) - reach, min(az, bz) - reach)
            c1, r1 = self._grid(max(ax, bx) + reach, max(az, bz) + reach)
            for r in range(int(r0), int(math.ceil(r1)) + 1):
                for col in range(int(c0), int(math.ceil(c1)) + 1):
                    x, z = self.sample_world(r, col)
                    t = min(1.0, max(0.0, ((x - ax) * dx + (z - az) * dz) / n2))
                    dist = math.hypot(x - (ax + dx * t), z - (az + dz * t))
                    k = r * self.cols + col
                    if dist <= reach and (k not in best or dist < best[k][0]):
                        best[k] = (dist, profile[i] + (profile[i + 1] - profile[i]) * t)
        for k, (dist, h) in best.items():
            w = 1.0 if dist <= inner else _smooth(1.0 - (dist - inner) / margin)
            self.heights[k] += (h - self.heights[k]) * w
        self.track_profile = list(zip(dense, profile))
        return self

    def flatten(self, x, z, radius, margin=8.0):
        """Levels a round patch (a stop, a start) at its present height."""
        h0 = self.height(x, z) - self.origin[1]
        for r in range(self.rows):
            for col in range(self.cols):
                wx, wz = self.sample_world(r, col)
                d = math.hypot(wx - x, wz - z)
                if d <= radius:
                    w = 1.0
                elif d <= radius + margin:
                    w = _smooth(1.0 - (d - radius) / margin)
                else:
                    continue
                k = r * self.cols + col
                self.heights[k] += (h0 - self.heights[k]) * w
        return self

    def component(self):
        return Component("HeightField", dict(
            sizeX=self.size_x, sizeZ=self.size_z, rows=self.rows, cols=self.cols,
            heightScale=1, heights=[round(h, 2) for h in self.heights]))

    def obj(self, name="Terrain", tag="Road", look=None):
        """The terrain object; `look` adds a Shape component (a dict of its properties)."""
        o = Obj(name, tag=tag, pos=list(self.origin))
        o.with_components(self.component())
        if look:
            o.with_components(Component("Shape", dict(look)))
        return o
