"""A traffic-rule vehicle: the checkpoint handler on the vehicle, reporting to the scene's
controller."""

from scenelib import Instance, Prefab, Ref

OUTPUT = "assets/prefabs/bus_traffic.json"


def build():
    bus = Instance("vehicle", "Bus")
    bus.beh("Trcficplayer", trafic=Ref("#controller"), distance=9, height=3.5)
    return Prefab(bus, __doc__)
