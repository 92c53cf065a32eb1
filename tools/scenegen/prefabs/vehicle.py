"""A drivable vehicle: body, collider, door animator and door sound."""

from scenelib import Obj, Prefab, comp, components as c

OUTPUT = "assets/prefabs/vehicle.json"


def vehicle(simple=False):
    """simple: the plain box on default wheels that fixtures drive (4 t, drag 1)."""
    size = [2.5, 3, 10] if simple else [2.5, 2.8, 10]
    v = Obj("Vehicle", tag="Player", active=False)
    v.with_components(c.rigid_body(mass=4000 if simple else 11000, drag=1 if simple else 0.01),
                      c.box_collider(size, [0, 1.5 if simple else 1.8, 0]),
                      comp("Vehicle", maxEngineVolume=1, idleEngineVolume=0.3))
    if not simple:
        wheel = lambda x, z, front: dict(position=[x, 0.75, z], steered=True, driven=False) \
            if front else dict(position=[x, 0.75, z])
        v.comp("VehicleHandling", topSpeed=70, reverseSpeed=20, engineForce=45000,
               brakeForce=90000, grip=1.3, steeringAngle=40)
        v.comp("VehicleWheels", radius=0.5, restLength=0.35, travel=0.25, stiffness=30,
               damping=0.4, wheels=[wheel(1.05, 3.0, True), wheel(-1.05, 3.0, True),
                                    wheel(1.05, -2.6, False), wheel(-1.05, -2.6, False)])
        v.comp("VehicleParts", leftLamps=["Lamps/FrontLeft", "Lamps/RearLeft"],
               rightLamps=["Lamps/FrontRight", "Lamps/RearRight"], horn="Horn",
               engineSound="Engine", cab=[0.6, 2.4, 4.5])
    v.with_components(c.shape("box", size, "#f0c000"))
    v.add(Obj("Door").with_components(c.animator(DoorOpen=False, DoorClose=False),
                                      c.sound("door")))
    if not simple:
        lamps = v.add(Obj("Lamps"))
        for name, x, z in (("FrontLeft", 1.2, 5), ("RearLeft", 1.2, -5), ("FrontRight", -1.2, 5),
                           ("RearRight", -1.2, -5)):
            lamps.add(Obj(name, active=False, pos=[x, 1.2, z]))
        v.add(Obj("Horn").with_components(c.sound("horn", loop=True)),
              Obj("Engine").with_components(c.sound("engine", loop=True)))
    return v


def build(simple=False):
    return Prefab(vehicle(simple), __doc__)
