"""The seven drivable vehicles (scenes/_vehicles.py gives their figures): body, collider,
wheels and suspension, engine and gearbox, brakes and steering, indicator lamps, horn, engine
note, the door with its animator and sound, and the cab's interior for the first-person
camera. The body is an extrusion of the vehicle's side outline in its body material
(body_<name>, shared with the showroom, so a livery shows in the levels)."""

from scenelib import Obj, Prefab, comp, components as c
from scenes._vehicles import NAMES, PARAMS

OUTPUTS = {}

GLASS = "#1c2a36"
TYRE = "#1d1d1f"
HUB = "#9aa0a6"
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


def profile(s, z0, z1, top):
    """The side outline from z1 (rear) to z0 (front): bumper, windscreen, roof."""
    floor = 0.45
    bonnet = s.get("bonnet")
    if bonnet:
        return [[z1, floor], [z0, floor], [z0, 1.45], [z0 - 0.25, 1.6], [z0 - bonnet, 1.65],
                [z0 - bonnet - 0.45, top], [z1 + 0.15, top], [z1, top - 0.2]]
    return [[z1, floor], [z0, floor], [z0, 1.1], [z0 - 0.12, top - 0.25], [z0 - 0.35, top],
            [z1 + 0.2, top], [z1, top - 0.25]]


def body_parts(name, s):
    w, h = s["width"], s["height"]
    z0, z1 = ends(s)
    mat = f"body_{name}"
    body = Obj("Body")
    joint = s.get("joint")
    if joint:
        # Two sections and the bellows between them.
        jz = z0 - 10.6
        body.add(Obj("Front").with_components(c.shape("extrusion", [w, 0, 0], material=mat,
                                                      profile=profile(s, z0, jz + joint / 2, h))))
        body.add(Obj("Rear").with_components(c.shape(
            "extrusion", [w, 0, 0], material=mat,
            profile=[[z1, 0.45], [jz - joint / 2, 0.45], [jz - joint / 2, h], [z1 + 0.2, h],
                     [z1, h - 0.25]])))
        body.add(Obj("Bellows", pos=[0, (h + 0.45) / 2, jz]).with_components(
            c.shape("roundedBox", [w - 0.15, h - 0.55, joint], "#2a2a2a", radius=0.2)))
    else:
        body.with_components(c.shape("extrusion", [w, 0, 0], material=mat,
                                     profile=profile(s, z0, z1, h)))
    # Glass: the windscreen, a band of side windows per deck, the rear window.
    glass = body.add(Obj("Glass"))
    bonnet = s.get("bonnet", 0)
    screen_z = z0 - bonnet - (0.25 if bonnet else 0.06)
    glass.add(Obj("Windscreen", pos=[0, (h + (1.7 if bonnet else 1.15)) / 2, screen_z])
              .with_components(c.shape("box", [w - 0.2, h - (1.85 if bonnet else 1.4), 0.06],
                                       GLASS)))
    decks = s.get("decks", 1)
    band_len = s["length"] - bonnet - 1.6
    band_z = (z0 - bonnet - 0.9 + z1 + 0.7) / 2
    for d in range(decks):
        y = h - 0.75 - d * 1.9 if decks > 1 else h - 0.8
        for side, label in ((1, "Left"), (-1, "Right")):
            glass.add(Obj(f"{label}{d}", pos=[side * (w / 2 + 0.005), y, band_z])
                      .with_components(c.shape("box", [0.02, 0.95, band_len], GLASS)))
    glass.add(Obj("RearWindow", pos=[0, h - 0.9, z1 - 0.005]).with_components(
        c.shape("box", [w - 0.5, 0.8, 0.02], GLASS)))
    # Headlamps and the number plate.
    for k, side in enumerate((1, -1)):
        body.add(Obj(f"Headlamp{k}", pos=[side * (w / 2 - 0.35), 0.8, z0 + 0.01])
                 .with_components(c.shape("roundedBox", [0.45, 0.22, 0.04], "#fff6d8",
                                          radius=0.05)))
        body.add(Obj(f"Taillamp{k}", pos=[side * (w / 2 - 0.25), 1.0, z1 - 0.01])
                 .with_components(c.shape("box", [0.25, 0.45, 0.04], "#b01818")))
    body.add(Obj("Plate", pos=[0, 0.6, z0 + 0.02]).with_components(
        c.shape("box", [0.52, 0.12, 0.02], "#f2f2ea")))
    return body


def wheel_parts(s):
    wheels = Obj("Wheels")
    r = s["radius"]
    half = s["width"] / 2 - 0.28
    n = 0
    for z, _, _ in axles(s):
        for side in (1, -1):
            wheel = wheels.add(Obj(f"Wheel{n}", pos=[side * half, r, z], rot=[0, 0, 90]))
            wheel.with_components(c.shape("cylinder", [2 * r, 0.32, 2 * r], TYRE))
            wheel.add(Obj("Hub", pos=[0, side * 0.17, 0]).with_components(
                c.shape("cylinder", [r, 0.02, r], HUB)))
            n += 1
    if s.get("joint"):
        # The rear section's own axle, under the rear of the trailer.
        z = ends(s)[1] + 3.0
        for side in (1, -1):
            wheels.add(Obj(f"Wheel{n}", pos=[side * half, r, z], rot=[0, 0, 90])
                       .with_components(c.shape("cylinder", [2 * r, 0.32, 2 * r], TYRE)))
            n += 1
    return wheels


def door_parts(s):
    """The doors on the kerb side (-x), drawn on the body (so they lean with it): two leaves
    each. Returns the doors object and the leaves' paths from the vehicle."""
    doors = Obj("Doors")
    w = s["width"]
    leaves = []
    for k, (z, width) in enumerate(s["doors"]):
        d = doors.add(Obj(f"D{k}", pos=[-(w / 2 + 0.01), 0, z]))
        for leaf, dz in (("LeafFront", width / 4), ("LeafRear", -width / 4)):
            d.add(Obj(leaf, pos=[0, 1.25 + (0.2 if s["floor"] > 1 else 0), dz]).with_components(
                c.shape("box", [0.04, 2.0, width / 2 - 0.03], GLASS)))
            leaves.append(f"Body/Doors/D{k}/{leaf}")
    return doors, leaves


def lamp_parts(s):
    w = s["width"]
    z0, z1 = ends(s)
    lamps = Obj("Lamps")
    for name, x, z in (("FrontLeft", w / 2 - 0.05, z0 - 0.05), ("RearLeft", w / 2 - 0.05, z1 + 0.05),
                       ("FrontRight", -w / 2 + 0.05, z0 - 0.05),
                       ("RearRight", -w / 2 + 0.05, z1 + 0.05)):
        lamps.add(Obj(name, active=False, pos=[x, 1.25, z]).with_components(
            c.shape("roundedBox", [0.14, 0.18, 0.14], INDICATOR, material="lamp_amber",
                    radius=0.04)))
    # High at the rear corners, where the chase camera sees them over the dashboard.
    for name, x in (("RearLeftHigh", w / 2 - 0.12), ("RearRightHigh", -w / 2 + 0.12)):
        lamps.add(Obj(name, active=False, pos=[x, s["height"] - 0.45, z1 - 0.02]).with_components(
            c.shape("roundedBox", [0.22, 0.32, 0.06], INDICATOR, material="lamp_amber",
                    radius=0.04)))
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
                       "Body/Lamps/RearRightHigh"], horn="Horn",
           engineSound="Engine", cab=[0.55, round(s["floor"] + 1.45, 3), round(cab_z, 3)],
           body="Body", wheels=[f"Wheels/Wheel{k}" for k in range(len(mounts))],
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
