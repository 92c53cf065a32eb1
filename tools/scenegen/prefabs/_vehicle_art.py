"""How the seven vehicles look: each class's side outline (rounded corners, wheel arches), its
windows in frames with pillars between them, door apertures with flush leaves, wheels with
tyres and pierced rims, lamps, mirrors and the destination board. prefabs/vehicles.py puts
them together with the physics; scenes/showroom.py shows the same parts on its stands.

Frame: x to the vehicle's left, y up, z forward; the doors are on the kerb side (-x)."""

import math

from scenelib import Obj, comp, components as c, dotfont

BOTTOM = 0.45  # the body's lower edge between the wheel arches
GLASS = "#33505f"
FRAME = "#141618"
TYRE = "#1d1d1f"
RIM = "#b9bec4"
HOLE = "#2b2e33"
RUBBER = "#222426"
INDICATOR = "#ffa000"
LENS = "#a86a10"
TAIL = "#7a1414"


def _r(v):
    return round(v, 4)


def fillet(points, radii, steps=4):
    """The closed outline `points` with each corner rounded by its radius in `radii` (0 keeps
    it sharp); a round is cut down where its edges are too short for it."""
    out = []
    n = len(points)
    for i, (p, rr) in enumerate(zip(points, radii)):
        if rr <= 0:
            out.append(list(p))
            continue
        a, b = points[i - 1], points[(i + 1) % n]
        d1 = (a[0] - p[0], a[1] - p[1])
        d2 = (b[0] - p[0], b[1] - p[1])
        l1, l2 = math.hypot(*d1), math.hypot(*d2)
        d1 = (d1[0] / l1, d1[1] / l1)
        d2 = (d2[0] / l2, d2[1] / l2)
        cos = max(-1.0, min(1.0, d1[0] * d2[0] + d1[1] * d2[1]))
        half = math.acos(cos) / 2
        if half < 1e-3 or half > math.pi / 2 - 1e-3:
            out.append(list(p))
            continue
        t = min(rr / math.tan(half), 0.45 * min(l1, l2))
        rr = t * math.tan(half)
        bis = (d1[0] + d2[0], d1[1] + d2[1])
        lb = math.hypot(*bis)
        reach = rr / math.sin(half) / lb
        centre = (p[0] + bis[0] * reach, p[1] + bis[1] * reach)
        t1 = (p[0] + d1[0] * t, p[1] + d1[1] * t)
        t2 = (p[0] + d2[0] * t, p[1] + d2[1] * t)
        a1 = math.atan2(t1[1] - centre[1], t1[0] - centre[0])
        a2 = math.atan2(t2[1] - centre[1], t2[0] - centre[0])
        sweep = (a2 - a1 + math.pi) % (2 * math.pi) - math.pi
        for k in range(steps + 1):
            ang = a1 + sweep * k / steps
            out.append([centre[0] + rr * math.cos(ang), centre[1] + rr * math.sin(ang)])
    return [[_r(z), _r(y)] for z, y in out]


def arches(s, axle_zs, z_low, z_high):
    """Points along the lower edge from z_low to z_high, rising over each wheel between."""
    r = s["radius"]
    # Clear of the tyre with the springs pressed (the wheel rides up to 0.15 m above its rest).
    ra, yc = r + 0.1, r + 0.08
    out = []
    start = math.asin(max(-1.0, min(1.0, (BOTTOM - yc) / ra)))
    for za in sorted(axle_zs):
        if za - ra < z_low + 0.1 or za + ra > z_high - 0.1:
            continue
        for k in range(9):
            ang = math.pi - start - (math.pi - 2 * start) * k / 8
            out.append([_r(za + ra * math.cos(ang)), _r(yc + ra * math.sin(ang))])
    return out


class Outline:
    """A section of the body's side outline: rear to front along the bottom over the wheels,
    then the rounded corners from the front's foot over the roof to the rear's."""

    def __init__(self, bottom, upper, radii):
        self.points = bottom + fillet(upper, radii)


def upper_corners(name, s, z0, z1):
    """The outline's corners from the front bottom over the roof to the rear bottom, with the
    radius of each, by the vehicle's class."""
    h = s["height"]
    b = BOTTOM
    if name == "coach":
        pts = [(z0, b, 0.1), (z0, 1.25, 0.3), (z0 - 0.4, h - 0.35, 0.5), (z0 - 1.1, h, 0.9),
               (z1 + 0.4, h, 0.4), (z1, h - 0.5, 0.3), (z1, b, 0.1)]
    elif name == "double_decker":
        pts = [(z0, b, 0.1), (z0, 2.1, 0.2), (z0 - 0.1, h - 0.3, 0.25), (z0 - 0.35, h, 0.3),
               (z1 + 0.3, h, 0.3), (z1, h - 0.3, 0.25), (z1, b, 0.1)]
    elif name == "minibus":
        pts = [(z0, b, 0.12), (z0, 1.05, 0.3), (z0 - 0.5, 1.3, 0.25), (z0 - 1.35, h - 0.08, 0.35),
               (z0 - 1.6, h, 0.3), (z1 + 0.2, h, 0.2), (z1, h - 0.2, 0.15), (z1, b, 0.1)]
    elif name == "school_bus":
        bn = s["bonnet"]
        pts = [(z0, b, 0.12), (z0, 1.35, 0.2), (z0 - 0.15, 1.62, 0.12), (z0 - bn, 1.72, 0.15),
               (z0 - bn - 0.3, h - 0.12, 0.12), (z0 - bn - 0.55, h, 0.2), (z1 + 0.1, h, 0.12),
               (z1, h - 0.12, 0.1), (z1, b, 0.08)]
    elif name == "offroad_truck":
        bn = s["bonnet"]
        cab = z0 - bn - 2.4
        pts = [(z0, b, 0.1), (z0, 1.55, 0.15), (z0 - 0.25, 1.78, 0.1), (z0 - bn, 1.85, 0.1),
               (z0 - bn - 0.35, h - 0.45, 0.12), (z0 - bn - 0.55, h - 0.35, 0.15),
               (cab, h - 0.35, 0.05), (cab, h, 0.05), (z1 + 0.1, h, 0.08), (z1, h - 0.1, 0.05),
               (z1, b, 0.05)]
    else:  # the city bus and the articulated bus's front section
        pts = [(z0, b, 0.1), (z0, 1.1, 0.25), (z0 - 0.15, h - 0.35, 0.3), (z0 - 0.5, h, 0.35),
               (z1 + 0.35, h, 0.3), (z1, h - 0.35, 0.25), (z1, b, 0.1)]
    return [(z, y) for z, y, _ in pts], [r for _, _, r in pts]


def section(s, corners, radii, axle_zs, z_low, z_high):
    """Outline points of a section from its corners and the wheels under it."""
    return Outline(arches(s, axle_zs, z_low, z_high), corners, radii)


def edge_round(name):
    """How round the body's edges along its length are (where the sides meet roof and ends)."""
    return {"school_bus": 0.22, "minibus": 0.2, "coach": 0.18, "offroad_truck": 0.1}.get(
        name, 0.15)


def body_shape(name, s, outline, material):
    return c.shape("roundedExtrusion", [s["width"], 0, 0], material=material,
                   profile=outline.points, radius=edge_round(name))


# Windows --------------------------------------------------------------------------------------

def pane(name, x, y, z, height, length, side):
    """A side window at x (the body's side): its dark frame and, just proud of it, its tinted
    glass."""
    o = Obj(name, pos=[_r(x), _r(y), _r(z)])
    o.with_components(c.shape("box", [0.014, _r(height + 0.08), _r(length + 0.08)], FRAME))
    o.add(Obj("Glass", pos=[_r(side * 0.008), 0, 0]).with_components(
        c.shape("box", [0.012, _r(height), _r(length)], GLASS, material="glass")))
    return o


def window_row(parent, prefix, s, y0, y1, z_from, z_to, gaps, pitch, side):
    """Side windows between z_from and z_to, about `pitch` long with pillars between, leaving
    out the (z_low, z_high) gaps (doors)."""
    x = side * (s["width"] / 2 + 0.004)
    runs, start = [], z_from
    for lo, hi in sorted(gaps):
        if hi < z_from or lo > z_to:
            continue
        if lo - start > 0.5:
            runs.append((start, lo))
        start = max(start, hi)
    if z_to - start > 0.5:
        runs.append((start, z_to))
    n = 0
    pillar = 0.14
    for a, b in runs:
        count = max(1, round((b - a) / pitch))
        length = (b - a - pillar * (count - 1)) / count
        for k in range(count):
            zc = a + length / 2 + k * (length + pillar)
            parent.add(pane(f"{prefix}{n}", x, (y0 + y1) / 2, zc, y1 - y0, length, side))
            n += 1


def sloped_glass(name, p, q, width, material="glass", colour=GLASS, out=0.012):
    """A pane in its frame from p to q (z, y) on a straight run of the outline, `width`
    across, lying on the run and facing out of it."""
    dz, dy = q[0] - p[0], q[1] - p[1]
    length = math.hypot(dz, dy)
    # Outward from the outline is the run turned clockwise for a run going up the front.
    nz, ny = dy / length, -dz / length
    if nz * (p[0] + q[0]) < 0 and abs(nz) > abs(ny):
        nz, ny = -nz, -ny
    mz, my = (p[0] + q[0]) / 2 + nz * out, (p[1] + q[1]) / 2 + ny * out
    tilt = math.degrees(math.atan2(dz, dy))
    o = Obj(name, pos=[0, _r(my), _r(mz)], rot=[_r(tilt), 0, 0])
    o.with_components(c.shape("box", [_r(width + 0.1), _r(length + 0.1), 0.014],
                              FRAME))
    o.add(Obj("Glass", pos=[0, 0, _r(0.008 if nz >= 0 else -0.008)]).with_components(
        c.shape("box", [_r(width), _r(length), 0.012], colour, material=material)))
    return o


# Doors ---------------------------------------------------------------------------------------

def door_span(s):
    """The doors' bottom and top: from the step above the body's lower edge to the cant."""
    y0 = max(BOTTOM + 0.08, s["floor"] - 0.45)
    y1 = min(y0 + 2.1, s["height"] - 0.35)
    return round(y0, 3), round(y1, 3)


# Wheels --------------------------------------------------------------------------------------

def tyre_profile(r, width, inner):
    """A tyre's cross-section (radius, across) from its inner bead over the tread to the outer
    one, shoulders rounded."""
    hw = width / 2
    shoulder = min(0.1, width * 0.3)
    pts = [(inner, -hw + 0.02), (r - shoulder, -hw)]
    for k in range(1, 3):
        a = math.pi / 2 * k / 3
        pts.append((r - shoulder + shoulder * math.sin(a), -hw + shoulder - shoulder * math.cos(a)))
    pts += [(r, -hw + shoulder), (r, hw - shoulder)]
    for k in range(1, 3):
        a = math.pi / 2 * k / 3
        pts.append((r - shoulder + shoulder * math.cos(a), hw - shoulder + shoulder * math.sin(a)))
    pts += [(r - shoulder, hw), (inner, hw - 0.02)]
    return [[_r(a), _r(b)] for a, b in pts]


def rim_profile(inner, face):
    """A steel rim's face, outward along +y: its lip at the tyre's bead, dished towards the hub."""
    pts = [(inner + 0.005, face - 0.06), (inner - 0.01, face), (inner - 0.03, face - 0.005),
           (inner * 0.35, face - 0.035), (inner * 0.25, face + 0.005), (0.0, face + 0.01)]
    return [[_r(a), _r(b)] for a, b in pts]


def wheel_look(wheel, s, side):
    """A tyre on the wheel object (its axis along its y) with a rim, hand holes and a hub, on
    the side facing out of the vehicle (local -y for the left wheels)."""
    r = s["radius"]
    width = 0.34 if s.get("awd") else 0.32
    inner = r * (0.58 if s.get("awd") else 0.64)
    wheel.with_components(c.shape("lathe", [1, 1, 1], TYRE, profile=tyre_profile(r, width, inner)))
    rim = wheel.add(Obj("Rim", rot=[0, 0, 180] if side > 0 else None))
    face = width / 2 - 0.03
    rim.with_components(c.shape("lathe", [1, 1, 1], RIM, profile=rim_profile(inner, face)))
    holes = 5 if s["radius"] < 0.4 else 6
    for k in range(holes):
        a = 2 * math.pi * k / holes
        rim.add(Obj(f"Hole{k}", pos=[_r(inner * 0.62 * math.cos(a)), _r(face - 0.012),
                                      _r(inner * 0.62 * math.sin(a))]).with_components(
            c.shape("cylinder", [_r(inner * 0.3), 0.02, _r(inner * 0.3)], HOLE)))
    rim.add(Obj("Hub", pos=[0, _r(face + 0.01), 0]).with_components(
        c.shape("cylinder", [_r(inner * 0.4), 0.04, _r(inner * 0.4)], "#5d6268")))
    return wheel


# Lamps, mirrors, board --------------------------------------------------------------------

def lamp(name, pos, size, colour, material=None, active=True, radius=0.04, round=True):
    """A lamp or a small fitting; `round` rounds its edges (a rounded box costs some 200
    triangles against a box's 12: kept for what the camera sees large)."""
    if not round:
        return Obj(name, active=active, pos=[_r(v) for v in pos]).with_components(
            c.shape("box", [_r(v) for v in size], colour, material=material))
    return Obj(name, active=active, pos=[_r(v) for v in pos]).with_components(
        c.shape("roundedBox", [_r(v) for v in size], colour, material=material, radius=radius))


def mirror(name, s, side, y, z, hang):
    """A mirror on an arm from the body's front corner: out and (a bus's) forward, its head
    hanging down in front of the windscreen's edge."""
    w = s["width"]
    x = side * (w / 2 + 0.28)
    m = Obj(name)
    m.add(Obj("Arm", pos=[_r(side * (w / 2 + 0.14)), _r(y), _r(z)]).with_components(
        c.shape("box", [0.3, 0.045, 0.045], RUBBER)))
    if hang > 0.2:
        m.add(Obj("Stalk", pos=[_r(x), _r(y - hang / 2 + 0.1), _r(z)]).with_components(
            c.shape("box", [0.04, _r(hang), 0.04], RUBBER)))
    m.add(Obj("Head", pos=[_r(x), _r(y - hang), _r(z + 0.04)]).with_components(
        c.shape("roundedBox", [0.08, 0.36, 0.22], RUBBER, radius=0.035)))
    m.add(Obj("Glass", pos=[_r(x), _r(y - hang), _r(z - 0.075)]).with_components(
        c.shape("box", [0.06, 0.3, 0.01], GLASS, material="glass")))
    return m


BOARD_DOTS = 64  # dots across a destination board


def board_texture(text):
    """A destination board's picture: `text` in amber dots, as scene assets hold it."""
    return {"size": [512, 72], "dots": {"rows": dotfont.board(text.upper(), BOARD_DOTS),
                                        "on": "#ffb21f", "off": "#2b1d08"}}


def board_textures(names, prefix):
    return {f"{prefix}{k}": board_texture(name) for k, name in enumerate(names)}


def board_paint(texture):
    """A level's part that shows `texture` on the destination board of whichever vehicle
    drives it, for as long as the level is shown."""
    return Obj("DestinationBoard").with_components(
        comp("PaintMaterial", material="destination_board", texture=texture))
