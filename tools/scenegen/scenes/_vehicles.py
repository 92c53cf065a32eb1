"""The seven vehicles: what each one is (size, mass, engine, gearbox, brakes, steering) and how
it looks, in the order of every driving scene's player list and the showroom (index n is
vehicle n everywhere). prefabs/vehicles.py makes assets/prefabs/vehicle_<name>.json from these.

The figures follow real vehicles of each class (a 12 m city bus with a 9 l diesel and a
six-speed automatic, a 13 m coach with a 13 l engine, a 4.3 m tall double-decker, a 7 m minibus
on a van's 3 l engine, a 10 m school bus, an 18 m articulated bus, a four-wheel-drive crew
truck), half laden. Units: metres, kilograms, newton metres, rpm, newtons."""

NAMES = ["city_bus", "coach", "double_decker", "minibus", "school_bus", "articulated_bus",
         "offroad_truck"]
ROUTE_PREFABS = ["vehicle_" + n for n in NAMES]
OFFROAD_PREFABS = ROUTE_PREFABS

SIX_SPEED = [3.36, 1.91, 1.42, 1.0, 0.72, 0.62]

PARAMS = {
    # length, width, height, mass, wheelbase, front overhang, wheel radius, top speed (km/h),
    # torque curve, gears, final drive, shift up, brake force, steering lock, grip,
    # drag area (Cd A), roll influence, paint, axles (extra rear axles), all-wheel drive;
    # keys and buttons steer in over steer_in s and back over steer_out s, to the angle that
    # keeps a held turn within `lateral` m/s^2 (a bus's 3-4; less for the tall and the long)
    "city_bus": dict(
        length=12.0, width=2.55, height=3.1, mass=13500, wheelbase=5.9, front=2.7, radius=0.48,
        top=80, torque=[(600, 700), (1000, 1250), (1600, 1250), (2000, 1000), (2300, 600)],
        gears=SIX_SPEED, final=4.9, shift_up=1900, brake=80000, lock=50, grip=1.2, cda=4.6,
        roll=0.35, floor=0.35, doors=((4.6, 1.2), (-0.4, 1.2)),
        steer_in=0.8, steer_out=0.4, lateral=3.5),
    "coach": dict(
        length=13.0, width=2.55, height=3.6, mass=16500, wheelbase=6.6, front=2.8, radius=0.5,
        top=105, torque=[(600, 1100), (1000, 2300), (1400, 2300), (1900, 1700), (2200, 900)],
        gears=[3.5, 2.1, 1.4, 1.0, 0.78, 0.64], final=3.4, shift_up=1750, brake=99000, lock=55,
        grip=1.2, cda=4.0, roll=0.3, floor=1.2, doors=((5.1, 1.0), (0.3, 1.0)), axles=1,
        steer_in=0.8, steer_out=0.4, lateral=3.5),
    "double_decker": dict(
        length=11.2, width=2.55, height=4.3, mass=15500, wheelbase=5.8, front=2.3, radius=0.48,
        top=75, torque=[(600, 750), (1000, 1350), (1600, 1350), (2000, 1050), (2300, 600)],
        gears=SIX_SPEED, final=5.3, shift_up=1900, brake=90000, lock=50, grip=1.2, cda=5.6,
        roll=0.5, floor=0.35, doors=((4.3, 1.2), (0.0, 1.2)), decks=2,
        steer_in=0.8, steer_out=0.4, lateral=3.0),
    "minibus": dict(
        length=7.2, width=2.1, height=2.8, mass=5200, wheelbase=4.3, front=1.0, radius=0.37,
        top=110, torque=[(800, 250), (1400, 600), (2600, 600), (3400, 420), (3800, 200)],
        gears=[4.7, 2.9, 1.8, 1.3, 1.0, 0.77], final=4.1, shift_up=3000, brake=36000, lock=42,
        grip=1.1, cda=3.1, roll=0.3, floor=0.55, doors=((1.0, 0.9),),
        steer_in=0.6, steer_out=0.35, lateral=3.8),
    "school_bus": dict(
        length=10.5, width=2.45, height=3.1, mass=11500, wheelbase=5.6, front=1.9, radius=0.5,
        top=80, torque=[(700, 560), (1200, 900), (1800, 900), (2400, 700), (2700, 400)],
        gears=[3.51, 1.9, 1.44, 1.0, 0.74, 0.64], final=5.6, shift_up=2300, brake=68000,
        lock=48, grip=1.2, cda=4.9, roll=0.35, floor=0.9, doors=((1.75, 0.9),), bonnet=1.6,
        steer_in=0.8, steer_out=0.4, lateral=3.5),
    "articulated_bus": dict(
        length=18.0, width=2.55, height=3.1, mass=20500, wheelbase=5.9, front=2.7, radius=0.48,
        top=75, torque=[(600, 900), (1000, 1700), (1500, 1700), (2000, 1300), (2200, 700)],
        gears=SIX_SPEED, final=5.9, shift_up=1850, brake=120000, lock=50, grip=1.2, cda=4.8,
        roll=0.35, floor=0.35, doors=((4.6, 1.2), (0.3, 1.2), (-7.0, 1.2)), axles=1,
        joint=0.7,
        steer_in=0.9, steer_out=0.4, lateral=3.0),
    "offroad_truck": dict(
        length=8.6, width=2.5, height=3.5, mass=9500, wheelbase=4.6, front=1.4, radius=0.56,
        top=95, torque=[(700, 600), (1200, 1150), (1800, 1150), (2300, 850), (2600, 400)],
        gears=[4.6, 2.6, 1.6, 1.15, 0.85, 0.7], final=6.2, shift_up=2200, brake=57000, lock=40,
        grip=1.7, cda=5.2, roll=0.3, floor=1.3, doors=((0.9, 0.9),), awd=True, bonnet=2.0,
        steer_in=0.7, steer_out=0.4, lateral=3.5),
}


def driven(k, pose, mode, ctrl, camera):
    """Vehicle k of a driving scene: its prefab at `pose` with the stop parts (busObjects), the
    mode's zone handler (mode "route": Player, "offroad": PlayerOffroad) and the cab switch
    (carObj: the interior in first person, the body otherwise)."""
    from scenelib import Instance, Ref
    name = NAMES[k]
    s = PARAMS[name]
    levels = 5
    pos, rot = pose
    v = Instance("vehicle_" + name, f"Bus{k}", pos=[round(x, 3) for x in pos],
                 rot=list(rot) if rot is not None else None)
    v.beh("busObjects", busDoor=Ref("./Door"), Doorsound=Ref("./Door"),
          pickpasnger=[Ref(f"#pickFigure{n}") for n in range(levels)],
          DDroppasnger=[Ref(f"#dropFigure{n}") for n in range(levels)])
    view = dict(Notes=[Ref(f"#note{n}") for n in range(4)],
                distance=round(s["length"] * 0.7 + 3, 1), height=round(s["height"] + 0.6, 1),
                orbitXval=[30, 35, 30, 40, 30], orbitYval=[10, 12, 10, 12, 10],
                orbitX2val=[-30, -35, -30, -40, -30], orbity2val=[8, 8, 8, 8, 8])
    if mode == "route":
        v.beh("Player", game=ctrl, **view)
    else:
        v.beh("PlayerOffroad", offmode=ctrl, **view)
    v.beh("carObj", carBodyMesh=Ref("./Body"), PLAYER=Ref("."), interior=Ref("./Interior"),
          drivingCam=camera)
    return v
