"""How the town's traffic looks: a hatchback, a saloon, a taxi, a van, a delivery truck and a
city bus, each with its own side outline (rounded corners, wheel arches) in the players'
vehicles' style (prefabs/_vehicle_art.py), drawn cheaply: some twenty parts each, the glass
of a car's cabin one tinted extrusion, lamps plain boxes. Sixty of them are drawn in the
same few batches (the renderer draws one mesh of one material in one call), so a kind's
parts are the same meshes on every car of it and the body's colour is the instance's; the
wheels are the scene's shared cylinder.

Frame as the players' vehicles: x to the vehicle's left, y up, z forward."""

import math

from scenelib import Obj, components as c

from . import _vehicle_art as art

HEAD = "#fff6d8"
SIGN = "#fff3c4"
BRAKE = "#ff2a1e"


def _r(v):
    return round(v, 4)


def arches(radius, axles, bottom):
    """The lower edge's points rising over each wheel (at z in `axles`), rear to front: a
    traffic vehicle has no springs to clear, so the arch hugs the tyre."""
    ra, yc = radius + 0.06, radius + 0.02
    start = math.asin(max(-1.0, min(1.0, (bottom - yc) / ra)))
    out = []
    for za in sorted(axles):
        for k in range(6):
            ang = math.pi - start - (math.pi - 2 * start) * k / 5
            out.append([_r(za + ra * math.cos(ang)), _r(yc + ra * math.sin(ang))])
    return out


def outline(corners, axles=(), radius=0.0, bottom=0.0):
    """A side outline: over the wheels rear to front, then the corners (z, y, rounding) from
    the front's foot over the roof to the rear's."""
    return arches(radius, axles, bottom) + art.fillet([(z, y) for z, y, _ in corners],
                                                      [r for _, _, r in corners], steps=2)


def extrusion(name, width, profile, colour, material=None, round_=0.12, pos=None):
    """The outline extruded across `width`, its edges rounded by `round_` (0: square, as
    cheap as an extrusion gets)."""
    if not round_:
        return Obj(name, pos=pos).with_components(
            c.shape("extrusion", [_r(width), 0, 0], colour, material=material, profile=profile))
    return Obj(name, pos=pos).with_components(
        c.shape("roundedExtrusion", [_r(width), 0, 0], colour, material=material,
                profile=profile, radius=round_))


def box(name, pos, size, colour, material=None, active=True, rounded=0.0, rot=None):
    shape = (c.shape("roundedBox", [_r(v) for v in size], colour, material=material,
                     radius=rounded) if rounded else
             c.shape("box", [_r(v) for v in size], colour, material=material))
    return Obj(name, active=active, pos=[_r(v) for v in pos], rot=rot).with_components(shape)


def wheel(name, x, z, radius, width):
    """A wheel at its axle: the object the traffic turns about its x as it rolls, holding the
    tyre, the rim and a bar across the hub (so the wheel is seen to turn). They are the unit
    cylinder, turned across the vehicle: the mesh every cylinder of the scene shares, drawn
    with fewer sides while small on screen, where a lathed tyre and rim cost some 1,500
    triangles a wheel."""
    w = Obj(name, pos=[_r(x), _r(radius), _r(z)])
    out = 1 if x > 0 else -1
    w.add(Obj("Tyre", rot=[0, 0, 90]).with_components(
        c.shape("cylinder", [_r(2 * radius), _r(width), _r(2 * radius)], art.TYRE)))
    w.add(Obj("Rim", pos=[_r(out * 0.012), 0, 0], rot=[0, 0, 90]).with_components(
        c.shape("cylinder", [_r(1.3 * radius), _r(width), _r(1.3 * radius)], art.RIM)))
    w.add(box("Hub", [_r(out * (width / 2 + 0.015)), 0, 0], [0.02, 0.07, _r(radius * 1.1)],
              art.HOLE))
    return w


class Kind:
    """A traffic vehicle's measures: length, width, height, wheel radius and the axles' z."""

    def __init__(self, length, width, height, radius, axles, tyre=0.2):
        self.length, self.width, self.height = length, width, height
        self.radius, self.axles, self.tyre = radius, axles, tyre

    @property
    def front(self):
        return self.length / 2

    @property
    def rear(self):
        return -self.length / 2


def running_gear(o, k, lamp_y, tail_y, bumper_y):
    """Wheels, head and tail lamps, the brake lamps over the tail lamps (shown while it brakes
    or stands), the indicator lamps at the four corners (shown as they blink) and the bumpers;
    returns the TrafficVehicle's part names."""
    wheels = o.add(Obj("Wheels"))
    names = []
    for n, (x, z) in enumerate((x, z) for z in k.axles
                               for x in (k.width / 2 - k.tyre / 2 - 0.02,
                                         -k.width / 2 + k.tyre / 2 + 0.02)):
        wheels.add(wheel(f"W{n}", x, z, k.radius, k.tyre))
        names.append(f"Wheels/W{n}")
    lamps = o.add(Obj("Lamps"))
    w, z0, z1 = k.width, k.front, k.rear
    for side, label in ((1, "Left"), (-1, "Right")):
        x = side * (w / 2 - 0.28)
        lamps.add(box(f"Head{label}", (x, lamp_y, z0 + 0.01), (0.36, 0.14, 0.04), HEAD,
                      material="lamp_head"))
        lamps.add(box(f"Tail{label}", (x, tail_y, z1 - 0.01), (0.32, 0.16, 0.04), art.TAIL))
        # Just behind the tail lamp's face and a little larger, so that lit it covers it.
        lamps.add(box(f"Brake{label}", (x, tail_y, z1 - 0.035), (0.34, 0.18, 0.03), BRAKE,
                      material="lamp_brake", active=False))
        xi = side * (w / 2 - 0.06)
        lamps.add(box(f"Front{label}", (xi, lamp_y, z0 - 0.04), (0.14, 0.1, 0.12),
                      art.INDICATOR, material="lamp_amber", active=False))
        lamps.add(box(f"Rear{label}", (xi, tail_y, z1 + 0.04), (0.14, 0.12, 0.12),
                      art.INDICATOR, material="lamp_amber", active=False))
    o.add(box("FrontBumper", (0, bumper_y, z0 + 0.02), (w - 0.06, 0.18, 0.12), art.RUBBER))
    o.add(box("RearBumper", (0, bumper_y, z1 - 0.02), (w - 0.06, 0.18, 0.12), art.RUBBER))
    return dict(leftLamps=["Lamps/FrontLeft", "Lamps/RearLeft"],
                rightLamps=["Lamps/FrontRight", "Lamps/RearRight"],
                brakeLamps=["Lamps/BrakeLeft", "Lamps/BrakeRight"],
                wheels=names, wheelRadius=k.radius)


def car(k, colour, bottom, corners, cabin):
    """A car: the body to the waist (bonnet, boot) in its colour, over it the cabin's glass and
    its roof in the body's colour."""
    o = Obj("Car")
    o.add(extrusion("Body", k.width, outline(corners, k.axles, k.radius, bottom), colour))
    o.add(extrusion("Cabin", k.width - 0.14, outline(cabin), art.GLASS, material="glass",
                    round_=0))
    tops = [z for z, y, _ in cabin if y >= k.height - 0.06]
    o.add(box("Roof", (0, k.height - 0.01, (min(tops) + max(tops)) / 2),
              (k.width - 0.2, 0.05, max(tops) - min(tops) - 0.1), colour, rounded=0.02))
    return o


def hatchback(colour):
    k = Kind(3.9, 1.74, 1.46, 0.31, (-1.25, 1.25))
    z0, z1, h = k.front, k.rear, k.height
    o = car(k, colour, 0.3,
            [(z0, 0.3, 0.06), (z0, 0.68, 0.16), (z0 - 0.3, 0.84, 0.18), (z0 - 1.05, 0.96, 0.1),
             (z1 + 0.12, 0.98, 0.08), (z1, 0.86, 0.08), (z1, 0.3, 0.06)],
            [(z0 - 1.08, 0.94, 0.04), (z0 - 1.8, h, 0.12), (z1 + 0.28, h, 0.1),
             (z1 + 0.08, 0.94, 0.03)])
    return k, o, running_gear(o, k, 0.72, 0.9, 0.38)


def saloon(colour):
    k = Kind(4.6, 1.8, 1.44, 0.32, (-1.35, 1.45))
    z0, z1, h = k.front, k.rear, k.height
    o = car(k, colour, 0.3,
            [(z0, 0.3, 0.06), (z0, 0.66, 0.16), (z0 - 0.28, 0.82, 0.2), (z0 - 1.25, 0.95, 0.1),
             (z1 + 0.95, 0.97, 0.1), (z1 + 0.15, 0.94, 0.12), (z1, 0.62, 0.12),
             (z1, 0.3, 0.06)],
            [(z0 - 1.28, 0.93, 0.04), (z0 - 2.0, h, 0.14), (z1 + 1.55, h, 0.14),
             (z1 + 0.9, 0.95, 0.04)])
    return k, o, running_gear(o, k, 0.7, 0.82, 0.38)


def taxi(_colour):
    """A saloon in the taxis' yellow, its roof sign lit."""
    k, o, parts = saloon("#e6b521")
    o.add(box("Sign", (0, k.height + 0.12, -0.2), (0.62, 0.2, 0.32), SIGN,
              material="lamp_head", rounded=0.04))
    o.add(box("Chequer", (0, 0.62, 0.15), (k.width + 0.02, 0.08, 1.9), "#1f1f22"))
    return k, o, parts


def van(colour):
    k = Kind(5.0, 1.96, 2.08, 0.34, (-1.6, 1.7))
    z0, z1, h = k.front, k.rear, k.height
    o = Obj("Van")
    o.add(extrusion("Body", k.width, outline(
        [(z0, 0.34, 0.06), (z0, 0.82, 0.16), (z0 - 0.5, 1.08, 0.22), (z0 - 1.3, h, 0.2),
         (z1, h, 0.12), (z1, 0.34, 0.06)], k.axles, k.radius, 0.34), colour, round_=0.12))
    # The windscreen on the bonnet's slope, the cab's side windows.
    o.add(art.sloped_glass("Windscreen", (z0 - 0.55, 1.12), (z0 - 1.22, h - 0.1),
                           k.width - 0.3))
    for side, label in ((1, "Left"), (-1, "Right")):
        o.add(box(f"Window{label}", (side * (k.width / 2 + 0.005), 1.55, z0 - 1.45),
                  (0.012, 0.55, 0.8), art.GLASS, material="glass"))
    return k, o, running_gear(o, k, 0.8, 1.0, 0.42)


def delivery_truck(colour):
    """A cab in the body's colour and a white box body behind it."""
    k = Kind(7.2, 2.3, 3.3, 0.46, (-2.2, 2.4), tyre=0.28)
    z0, z1 = k.front, k.rear
    cab_back, cab_h = z0 - 2.1, 2.65
    o = Obj("Truck")
    o.add(extrusion("Body", k.width, outline(
        [(z0, 0.55, 0.06), (z0, 1.3, 0.12), (z0 - 0.15, cab_h - 0.3, 0.2), (z0 - 0.45, cab_h, 0.2),
         (cab_back, cab_h, 0.06), (cab_back, 0.55, 0.04)], [k.axles[1]], k.radius, 0.55),
        colour))
    o.add(box("Cargo", (0, 2.0, (cab_back - 0.08 + z1) / 2), (k.width, 2.6, cab_back - 0.08 - z1),
              "#ecebe6", rounded=0.06))
    o.add(box("Chassis", (0, 0.6, (cab_back + z1) / 2), (k.width - 0.5, 0.25, cab_back - z1),
              art.RUBBER))
    o.add(box("Stripe", (0, 1.1, (cab_back + z1) / 2), (k.width + 0.02, 0.22, cab_back - z1 - 0.3),
              colour))
    o.add(art.sloped_glass("Windscreen", (z0 - 0.02, 1.5), (z0 - 0.17, cab_h - 0.35),
                           k.width - 0.35))
    for side, label in ((1, "Left"), (-1, "Right")):
        o.add(box(f"Window{label}", (side * (k.width / 2 + 0.005), 1.95, z0 - 1.0),
                  (0.012, 0.7, 1.0), art.GLASS, material="glass"))
    return k, o, running_gear(o, k, 0.95, 0.95, 0.5)


def city_bus(_colour):
    """A single-deck bus in the town's red and cream, its windows one band each side."""
    k = Kind(11.0, 2.5, 3.0, 0.5, (-2.9, 3.2), tyre=0.3)
    z0, z1, h = k.front, k.rear, k.height
    o = Obj("Bus")
    o.add(extrusion("Body", k.width, outline(
        [(z0, 0.45, 0.1), (z0, 1.1, 0.25), (z0 - 0.15, h - 0.35, 0.3), (z0 - 0.5, h, 0.35),
         (z1 + 0.35, h, 0.3), (z1, h - 0.35, 0.25), (z1, 0.45, 0.1)], k.axles, k.radius, 0.45),
        "#b8322a", round_=0.15))
    o.add(box("Band", (0, 1.3, -0.2), (k.width + 0.02, 0.22, k.length - 1.2), "#efe6cf"))
    for side, label in ((1, "Left"), (-1, "Right")):
        o.add(box(f"Windows{label}", (side * (k.width / 2 + 0.005), 2.0, -0.3),
                  (0.012, 1.1, k.length - 2.2), art.GLASS, material="glass"))
    o.add(art.sloped_glass("Windscreen", (z0 + 0.01, 1.15), (z0 - 0.1, h - 0.45),
                           k.width - 0.3))
    o.add(box("Board", (0, h - 0.25, z0 - 0.2), (k.width - 0.7, 0.26, 0.03), "#ffb21f",
              material="lamp_amber"))
    return k, o, running_gear(o, k, 0.8, 0.95, 0.5)


# The kinds the town's traffic is drawn from: prefab name -> its maker and the parts an
# instance paints in its own colour (the taxi and the bus keep theirs).
KINDS = {
    "traffic_hatchback": (hatchback, ("Body", "Roof")),
    "traffic_saloon": (saloon, ("Body", "Roof")),
    "traffic_taxi": (taxi, ()),
    "traffic_van": (van, ("Body",)),
    "traffic_truck": (delivery_truck, ("Body", "Stripe")),
    "traffic_bus": (city_bus, ()),
}


def vehicle(kind, name, colour="#2d6cb5"):
    """The traffic vehicle of `kind` as its prefab holds it: its parts, a box collider round
    its body (a kinematic obstacle, "Untagged"), unseen by the trigger zones, and its
    TrafficVehicle with its length (the gap the car behind keeps is from it) and parts."""
    make, _ = KINDS[kind]
    k, o, parts = make(colour)
    o.name = name
    # Its horn, sounded by the traffic when the bus has kept it waiting.
    o.add(Obj("Horn").with_components(c.sound("horn", volume=0.7)))
    return o.with_components(
        c.box_collider([k.width, k.height, k.length], [0, _r(k.height / 2), 0]),
        c.rigid_body(kinematic=True), c.Component("UnseenByZones", {}),
        c.Component("TrafficVehicle", dict(length=k.length, **parts)))


# The kinds a town parks beside its kerbs, prefab "parked_<kind>": the small ones.
PARKED_KINDS = ("hatchback", "saloon", "van", "taxi")
# Every parked car's box, whatever its kind: the old plain parked cars' (a 4.3 m car), so the
# streets the bus and the autopilot drive are as they were.
PARKED_BOX = ([1.8, 1.5, 4.3], [0, 0.75, 0])


def parked(kind, name, colour="#2d6cb5"):
    """The car of `kind` parked: the traffic kind's parts (its lamps dark, its wheels still)
    in a static box collider, "Untagged", as any other street prop; nothing drives it."""
    make, _ = KINDS["traffic_" + kind]
    _, o, _ = make(colour)
    o.name = name
    return o.with_components(c.box_collider(*PARKED_BOX))
