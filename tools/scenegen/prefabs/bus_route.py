"""A route-mode vehicle: its stop parts and the route handler."""

from scenelib import Instance, Prefab, Ref

OUTPUT = "assets/prefabs/bus_route.json"
LEVELS = 5


def stop_parts(bus):
    bus.beh("busObjects", busDoor=Ref("./Door"), Doorsound=Ref("./Door"),
            pickpasnger=[Ref(f"#pickFigure{k}") for k in range(LEVELS)],
            DDroppasnger=[Ref(f"#dropFigure{k}") for k in range(LEVELS)])
    return bus


def camera_fields():
    return dict(Notes=[Ref(f"#note{k}") for k in range(4)], distance=9, height=3.5,
                orbitXval=[30 + k for k in range(LEVELS)],
                orbitYval=[10 + k for k in range(LEVELS)],
                orbitX2val=[-30 - k for k in range(LEVELS)],
                orbity2val=[5 + k for k in range(LEVELS)])


def build():
    bus = stop_parts(Instance("vehicle", "Bus"))
    bus.beh("Player", game=Ref("#controller"), **camera_fields())
    return Prefab(bus, __doc__)
