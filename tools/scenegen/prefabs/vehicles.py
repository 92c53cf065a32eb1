"""The seven drivable vehicles (scenes/_vehicles.py gives their figures): body, collider,
wheels and suspension, engine and gearbox, brakes and steering, indicator and brake lamps,
horn, engine note, the doors with their animator and sound, and the cab's interior for the
first-person camera. The body is its class's side outline extruded with rounded edges in its
body material (body_<name>, shared with the showroom, so a livery shows in the levels);
_vehicle_art.py draws the parts."""

from scenelib import Obj, Prefab, comp, components as c
from scenes._vehicles import NAMES, PARAMS
from prefabs import _vehicle_art as art

OUTPUTS = {}

INDICATOR = "#ffa000"


def axles(s):
    """(z, steered, driven) of each axle, front first; the origin midway between the front
    and the driven axle."""
    zf, zr = s["wheelbase"] / 2, -s["wheelbase"] / 2
    out = [(zf, True, bool(s.get("awd")))]
    out.append((zr, False, True))
    for k in range(s.get("axles", 0)):
        out.append((zr - 1.4 * (k + 1), False, False))
    return out


def clearance(s):
    """Height of the bottom of the body's collider."""
    return round(s["radius"] + 0.05, 3)


def ends(s):
    front = s["wheelbase"] / 2 + s["front"]
    return front, front - s["length"]


def joint_z(s):
    """The middle of the articulated bus's bellows: just behind its middle axle."""
    return ends(s)[0] - 11.0


def trailer_axle(s):
    return ends(s)[1] + 3.0


def axle_zs(s):
    zs = [z for z, _, _ in axles(s)]
    if s.get("joint"):
        zs.append(trailer_axle(s))
    return zs


def sections(name, s):
    """The body's sections: (object name, outline); one for a rigid body, the front and rear
    of the articulated bus either side of its bellows."""
    z0, z1 = ends(s)
    joint = s.get("joint")
    if not joint:
        corners, radii = art.upper_corners(name, s, z0, z1)
        return [("Body", art.section(s, corners, radii, axle_zs(s), z1, z0))]
    jz, h, b = joint_z(s), s["height"], art.BOTTOM
    front_end, rear_start = jz + joint / 2, jz - joint / 2
    corners, radii = art.upper_corners(name, s, z0, front_end)
    corners[-2:] = [(front_end, h), (front_end, b)]
    radii[-2:] = [0.05, 0.05]
    front = art.section(s, corners, radii, axle_zs(s), front_end, z0)
    rear_corners = [(rear_start, b), (rear_start, h), (z1 + 0.35, h), (z1, h - 0.35), (z1, b)]
    rear = art.section(s, rear_corners, [0.05, 0.05, 0.3, 0.25, 0.1], axle_zs(s), z1,
                       rear_start)
    return [("Front", front), ("Rear", rear)]


def _door_gaps(s):
    return [(z - width / 2 - 0.1, z + width / 2 + 0.1) for z, width in s["doors"]]


def _along(p, q, t):
    return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)


# The straight run of outline each class's windscreen lies on (indices into its corners) and
# the share of it that is glass, then the share the destination board takes above it.
SCREEN = {"city_bus": (1, (0.08, 0.74), (0.78, 0.96)),
          "articulated_bus": (1, (0.08, 0.74), (0.78, 0.96)),
          "coach": (1, (0.06, 0.8), (0.83, 0.97)),
          "double_decker": (1, (0.06, 0.36), (0.42, 0.56)),
          "minibus": (2, (0.08, 0.74), (0.78, 0.94)),
          "school_bus": (3, (0.1, 0.7), (0.74, 0.95)),
          "offroad_truck": (3, (0.1, 0.9), None)}

# Side windows: (bottom, top, front inset from the windscreen's top, rear inset, pitch).
WINDOWS = {"city_bus": [(1.25, 2.78, 0.35, 0.45, 1.3)],
           "articulated_bus": [(1.25, 2.78, 0.35, 0.45, 1.3)],
           "coach": [(1.95, 3.3, 0.75, 0.5, 1.6)],
           "double_decker": [(1.25, 2.12, 0.25, 0.35, 1.2), (2.62, 3.92, 0.3, 0.3, 1.2)],
           "minibus": [(1.35, 2.5, 1.5, 0.35, 1.0)],
           "school_bus": [(1.62, 2.55, 2.3, 0.3, 0.78)],
           "offroad_truck": [(2.05, 3.0, 2.65, None, 0.9)]}


def glass_parts(name, s, corners):
    """Windscreen, the destination board, side windows in frames with pillars between, the
    rear window."""
    w, h = s["width"], s["height"]
    z0, z1 = ends(s)
    glass = Obj("Glass")
    run, (g0, g1), board = SCREEN[name]
    p, q = corners[run], corners[run + 1]
    glass.add(art.sloped_glass("Windscreen", _along(p, q, g0), _along(p, q, g1), w - 0.4))
    if name == "double_decker":
        # The upper deck's own windscreen over the board.
        glass.add(art.sloped_glass("UpperScreen", _along(p, q, 0.62), _along(p, q, 0.95),
                                   w - 0.4))
    if board:
        glass.add(art.sloped_glass("DestinationBoard", _along(p, q, board[0]),
                                   _along(p, q, board[1]), w - 0.7,
                                   material="destination_board", colour="#ffffff"))
    gaps = _door_gaps(s)
    front_glass = max(p[0], q[0])
    for d, (y0, y1, front_in, rear_in, pitch) in enumerate(WINDOWS[name]):
        # Behind the windscreen's top on a bus's upright front; behind its foot where a
        # bonnet or a sloped screen comes before the saloon.
        z_from = min(p[0], q[0]) - front_in
        if name in ("minibus", "school_bus", "offroad_truck"):
            z_from = front_glass - front_in
        z_to = z1 + rear_in if rear_in is not None else ends(s)[0] - s["bonnet"] - 2.45
        if s.get("joint"):
            jz = joint_z(s)
            spans = [(jz + s["joint"] / 2 + 0.3, z_from), (z_to, jz - s["joint"] / 2 - 0.3)]
        else:
            spans = [(z_to, z_from)]
        for k, (a, b) in enumerate(spans):
            for side, label in ((1, "Left"), (-1, "Right")):
                art.window_row(glass, f"{label}{d}{'ab'[k] if len(spans) > 1 else ''}_", s,
                               y0, y1, a, b, gaps if side < 0 else [], pitch, side)
    if name == "offroad_truck":
        # The cab's back window, looking into the box.
        glass.add(art.sloped_glass("RearWindow", (z0 - s["bonnet"] - 2.4, h - 1.15),
                                   (z0 - s["bonnet"] - 2.4, h - 0.55), w - 0.6))
    else:
        glass.add(art.sloped_glass("RearWindow", (z1, h - 1.25), (z1, h - 0.5), w - 0.5))
    return glass


def lights(name, s):
    """Head lamps (lit by their own light), tail lamps, the brake lamps (shown while the
    brakes are on), bumpers, the grille of a bonneted vehicle and the number plate."""
    w, h = s["width"], s["height"]
    z0, z1 = ends(s)
    bonnet = s.get("bonnet")
    o = Obj("Lights")
    head_y = 1.15 if bonnet else 0.82
    for k, side in enumerate((1, -1)):
        o.add(art.lamp(f"Headlamp{k}", (side * (w / 2 - 0.38), head_y, z0 + 0.01),
                       (0.42, 0.2, 0.05), "#fff6d8", material="lamp_head"))
        o.add(art.lamp(f"Taillamp{k}", (side * (w / 2 - 0.2), 1.05, z1 - 0.01),
                       (0.24, 0.5, 0.05), art.TAIL, round=False))
        o.add(art.lamp(f"BrakeLamp{k}", (side * (w / 2 - 0.2), 1.05, z1 - 0.025),
                       (0.22, 0.46, 0.04), "#ff2a1e", material="lamp_brake", active=False,
                       round=False))
    o.add(art.lamp("BrakeLampHigh", (0, h - 0.22, z1 - 0.03), (0.6, 0.08, 0.04), "#ff2a1e",
                   material="lamp_brake", active=False, round=False))
    o.add(art.lamp("FrontBumper", (0, 0.5, z0 + 0.03), (w - 0.04, 0.22, 0.16), art.RUBBER))
    o.add(art.lamp("RearBumper", (0, 0.5, z1 - 0.03), (w - 0.04, 0.22, 0.16), art.RUBBER))
    if bonnet:
        o.add(art.lamp("Grille", (0, 1.05, z0 + 0.01), (w * 0.42, 0.5, 0.04), "#2a2c2f",
                       round=False))
    o.add(art.lamp("RearPlate", (0, 0.78, z1 - 0.02), (0.52, 0.12, 0.02), "#f2d21f",
                   round=False))
    if name != "offroad_truck":
        # The engine's louvres across the back, under the rear window.
        o.add(art.lamp("Louvres", (0, 1.45, z1 - 0.015), (w * 0.55, 0.32, 0.02), "#1e2124",
                       round=False))
    o.add(art.lamp("Plate", (0, 0.62 if not bonnet else 0.75, z0 + 0.04), (0.52, 0.12, 0.02),
                   "#f2f2ea", round=False))
    return o


def mirrors(name, s):
    z0, _ = ends(s)
    h = s["height"]
    o = Obj("Mirrors")
    bonnet = s.get("bonnet")
    for k, side in enumerate((1, -1)):
        if bonnet:
            o.add(art.mirror(f"Mirror{k}", s, side, 2.3, z0 - bonnet - 0.25, 0.1))
        elif name == "minibus":
            o.add(art.mirror(f"Mirror{k}", s, side, 1.55, z0 - 0.55, 0.05))
        else:
            # A bus's mirrors hang from arms at the front corners, ahead of the windscreen.
            o.add(art.mirror(f"Mirror{k}", s, side, min(h - 0.5, 2.6), z0 - 0.05, 0.45))
    return o


def trim(name, s):
    """What tells a class at a glance beyond its outline: the coach's luggage bays, the school
    bus's black rub rails, the truck's bull bar and roof rack, the articulated bus's ribbed
    bellows."""
    w, h = s["width"], s["height"]
    z0, z1 = ends(s)
    o = Obj("Trim")
    if name == "school_bus":
        for k, y in enumerate((1.28, 1.5)):
            for side, label in ((1, "L"), (-1, "R")):
                length = z0 - s["bonnet"] - 0.2 - (z1 + 0.1)
                o.add(art.lamp(f"RubRail{label}{k}", (side * (w / 2 + 0.01), y,
                                                      z1 + 0.1 + length / 2),
                               (0.03, 0.08, length), "#111111", round=False))
    if name == "coach":
        # The luggage bays' doors between the axles, outlined.
        zf = s["wheelbase"] / 2 - s["radius"] - 0.25
        zr = -s["wheelbase"] / 2 + s["radius"] + 0.25
        bay = (zf - zr) / 3
        for side, label in ((1, "L"), (-1, "R")):
            x = side * (w / 2 + 0.006)
            for k in range(3):
                z = zr + bay * (k + 0.5)
                if side < 0 and any(lo < z + bay / 2 and hi > z - bay / 2
                                    for lo, hi in _door_gaps(s)):
                    continue  # the middle door's place on the kerb side
                for part, pos, size in (("Top", (x, 1.15, z), (0.01, 0.03, bay - 0.08)),
                                        ("Bottom", (x, 0.62, z), (0.01, 0.03, bay - 0.08)),
                                        ("Front", (x, 0.885, z + bay / 2 - 0.04),
                                         (0.01, 0.56, 0.03)),
                                        ("Back", (x, 0.885, z - bay / 2 + 0.04),
                                         (0.01, 0.56, 0.03))):
                    o.add(art.lamp(f"Bay{label}{k}{part}", pos, size, "#1b1d20", round=False))
    if name == "offroad_truck":
        for k, x in enumerate((-0.55, 0.55)):
            o.add(art.lamp(f"BarPost{k}", (x, 1.0, z0 + 0.2), (0.09, 0.9, 0.09), "#2d2f31",
                           round=False))
        o.add(art.lamp("BarRail", (0, 1.35, z0 + 0.2), (1.5, 0.09, 0.09), "#2d2f31",
                       round=False))
        o.add(art.lamp("RoofRack", (0, h + 0.06, (z0 - s["bonnet"] - 2.4 + z1) / 2),
                       (w - 0.3, 0.08, (z0 - s["bonnet"] - 2.4 - z1) - 0.6), "#2d2f31",
                       round=False))
    if s.get("joint"):
        jz = joint_z(s)
        for k in range(5):
            z = jz - s["joint"] / 2 + s["joint"] * (k + 0.5) / 5
            o.add(art.lamp(f"Bellows{k}", (0, (h + 0.5) / 2, z),
                           (w - 0.12 - 0.05 * (k % 2), h - 0.62 - 0.04 * (k % 2),
                            s["joint"] / 5 + 0.01), "#262626" if k % 2 else "#363636",
                           radius=0.12))
    return o


def body_parts(name, s):
    """The drawn body in its body material (body_<name>, shared with the showroom, so a
    livery shows in the levels), with its glass, lamps, mirrors and trim."""
    mat = f"body_{name}"
    body = Obj("Body")
    outlines = sections(name, s)
    for obj_name, outline in outlines:
        holder = body if obj_name == "Body" else body.add(Obj(obj_name))
        holder.with_components(art.body_shape(name, s, outline, mat))
    z0, z1 = ends(s)
    corners, _ = art.upper_corners(name, s, z0, z1)
    body.add(glass_parts(name, s, corners), lights(name, s), mirrors(name, s),
             trim(name, s))
    return body


def wheel_parts(s):
    """The drawn wheels at their mounts (the articulated bus's trailer axle too): tyres and
    pierced rims, so that their turning shows."""
    wheels = Obj("Wheels")
    half = s["width"] / 2 - 0.28
    n = 0
    for z in axle_zs(s):
        for side in (1, -1):
            wheel = wheels.add(Obj(f"Wheel{n}", pos=[side * half, s["radius"], round(z, 3)],
                                   rot=[0, 0, 90]))
            art.wheel_look(wheel, s, side)
            n += 1
    return wheels


def door_parts(s):
    """The doors on the kerb side (-x), drawn on the body (so they lean with it): each an
    aperture in the side with two glazed leaves flush in it, which step out and slide apart
    while the door is open. Returns the doors object and the leaves' paths from the vehicle."""
    doors = Obj("Doors")
    w = s["width"]
    y0, y1 = art.door_span(s)
    height = y1 - y0
    leaves = []
    for k, (z, width) in enumerate(s["doors"]):
        d = doors.add(Obj(f"D{k}", pos=[-(w / 2), 0, z]))
        d.add(Obj("Aperture", pos=[-0.004, round((y0 + y1) / 2, 3), 0]).with_components(
            c.shape("box", [0.012, round(height + 0.06, 3), round(width + 0.06, 3)], "#0c0d0e")))
        for leaf, dz in (("LeafFront", width / 4), ("LeafRear", -width / 4)):
            o = d.add(Obj(leaf, pos=[-0.014, round((y0 + y1) / 2, 3), round(dz, 3)]))
            o.with_components(c.shape("box", [0.03, round(height, 3), round(width / 2 - 0.015, 3)],
                                      "#3a3f45"))
            o.add(Obj("Glass", pos=[-0.017, 0.12, 0]).with_components(
                c.shape("box", [0.01, round(height - 0.45, 3), round(width / 2 - 0.13, 3)],
                        art.GLASS, material="glass")))
            leaves.append(f"Body/Doors/D{k}/{leaf}")
    return doors, leaves


def lamp_parts(s):
    """The indicator lamps, shown as they blink, over their unlit amber lenses."""
    w = s["width"]
    z0, z1 = ends(s)
    lamps = Obj("Lamps")
    for name, x, z in (("FrontLeft", w / 2 - 0.05, z0 - 0.05), ("RearLeft", w / 2 - 0.05, z1 + 0.05),
                       ("FrontRight", -w / 2 + 0.05, z0 - 0.05),
                       ("RearRight", -w / 2 + 0.05, z1 + 0.05)):
        lamps.add(art.lamp(f"{name}Lens", (x, 1.25, z), (0.12, 0.16, 0.12), art.LENS,
                           round=False))
        lamps.add(art.lamp(name, (x, 1.25, z), (0.14, 0.18, 0.14), INDICATOR,
                           material="lamp_amber", active=False))
    # High at the rear corners, where the chase camera sees them over the dashboard.
    for name, x in (("RearLeftHigh", w / 2 - 0.12), ("RearRightHigh", -w / 2 + 0.12)):
        lamps.add(art.lamp(f"{name}Lens", (x, s["height"] - 0.45, z1 - 0.01), (0.2, 0.3, 0.05),
                           art.LENS, round=False))
        lamps.add(art.lamp(name, (x, s["height"] - 0.45, z1 - 0.02), (0.22, 0.32, 0.06),
                           INDICATOR, material="lamp_amber", active=False))
    return lamps


def interior(s):
    """The cab seen from the driver's seat: dashboard, wheel, seats behind."""
    w, h = s["width"], s["height"]
    z0, z1 = ends(s)
    bonnet = s.get("bonnet", 0)
    cab_z = z0 - bonnet - 1.1
    room = Obj("Interior", active=False)
    room.add(Obj("Floor", pos=[0, s["floor"], (z0 + z1) / 2]).with_components(
        c.shape("box", [w - 0.2, 0.05, s["length"] - 0.4], "#3b3f44")))
    room.add(Obj("Dashboard", pos=[0, 1.15 + (s["floor"] - 0.35), cab_z + 0.7]).with_components(
        c.shape("roundedBox", [w - 0.3, 0.45, 0.5], "#23272b", radius=0.08)))
    room.add(Obj("SteeringWheel", pos=[0.55, 1.45 + (s["floor"] - 0.35), cab_z + 0.35],
                 rot=[-55, 0, 0]).with_components(c.shape("cylinder", [0.5, 0.04, 0.5],
                                                          "#111111")))
    seats = room.add(Obj("Seats"))
    n = 0
    z = cab_z - 1.4
    while z > z1 + 0.8:
        for x in (0.7, -0.7):
            seats.add(Obj(f"Seat{n}", pos=[x, s["floor"] + 0.45, z]).with_components(
                c.shape("roundedBox", [0.9, 0.9, 0.5], "#2c4a7a", radius=0.08)))
            n += 1
        z -= 0.9
    room.add(Obj("Ceiling", pos=[0, min(h, s["floor"] + 2.2) - 0.05, (z0 + z1) / 2])
             .with_components(c.shape("box", [w - 0.2, 0.04, s["length"] - 0.4], "#d9d6cf")))
    return room


def vehicle(name):
    s = PARAMS[name]
    w, h = s["width"], s["height"]
    z0, z1 = ends(s)
    v = Obj(name.replace("_", " ").title().replace(" ", ""), tag="Player", active=False)
    v.with_components(
        c.rigid_body(mass=s["mass"], drag=0.01),
        # The body's box starts a little above the wheels' radius: what the wheels can climb
        # (a rock, a step, a kerb) passes under it instead of stopping it.
        c.box_collider([w, h - clearance(s), s["length"]], [0, (h + clearance(s)) / 2, (z0 + z1) / 2]),
        comp("Vehicle", maxEngineVolume=1, idleEngineVolume=0.3))
    v.comp("VehicleHandling", topSpeed=s["top"], reverseSpeed=15, grip=s["grip"],
           steeringAngle=s["lock"], steerInTime=s["steer_in"], steerOutTime=s["steer_out"],
           steerLateral=s["lateral"], rollInfluence=s["roll"], brakeForce=s["brake"],
           engineForce=0, torqueCurve=[list(p) for p in s["torque"]], gearRatios=s["gears"],
           reverseRatio=4.0, finalDrive=s["final"], idleRpm=s["torque"][0][0],
           shiftUpRpm=s["shift_up"], shiftDownRpm=round(s["shift_up"] * 0.55),
           shiftTime=0.7, dragArea=s["cda"], rollingResistance=0.008)
    r = s["radius"]
    mounts = []
    half = w / 2 - 0.28
    for z, steered, driven in axles(s):
        for side in (1, -1):
            mounts.append(dict(position=[round(side * half, 3), round(r + 0.22, 3), round(z, 3)],
                               steered=steered, driven=driven))
    v.comp("VehicleWheels", radius=r, restLength=0.3, travel=0.2, stiffness=30, damping=0.45,
           wheels=mounts)
    cab_z = z0 - s.get("bonnet", 0) - 1.1
    body = body_parts(name, s)
    doors, leaves = door_parts(s)
    body.add(doors, lamp_parts(s))
    v.comp("VehicleParts",
           leftLamps=["Body/Lamps/FrontLeft", "Body/Lamps/RearLeft", "Body/Lamps/RearLeftHigh"],
           rightLamps=["Body/Lamps/FrontRight", "Body/Lamps/RearRight",
                       "Body/Lamps/RearRightHigh"],
           brakeLamps=["Body/Lights/BrakeLamp0", "Body/Lights/BrakeLamp1",
                       "Body/Lights/BrakeLampHigh"], horn="Horn",
           engineSound="Engine", cab=[0.55, round(s["floor"] + 1.45, 3), round(cab_z, 3)],
           body="Body", wheels=[f"Wheels/Wheel{k}" for k in range(len(mounts))],
           rollingWheels=[f"Wheels/Wheel{k}" for k in range(len(mounts), len(axle_zs(s)) * 2)],
           doorAnimator="Door", doorLeaves=leaves)
    v.add(body, wheel_parts(s))
    # The door of the stops: its animator ("DoorOpen", "DoorClose") and its sound.
    v.add(Obj("Door").with_components(c.animator(DoorOpen=False, DoorClose=False),
                                      c.sound("door")))
    v.add(Obj("Horn").with_components(c.sound("horn", loop=True)),
          Obj("Engine").with_components(c.sound("engine", loop=True)),
          interior(s))
    return v


for _name in NAMES:
    OUTPUTS[f"assets/prefabs/vehicle_{_name}.json"] = (
        lambda name=_name: Prefab(vehicle(name), f'The vehicle "{name}"; figures in '
                                                 "tools/scenegen/scenes/_vehicles.py."))
