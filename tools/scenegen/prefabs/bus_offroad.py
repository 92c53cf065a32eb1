"""An offroad-mode vehicle: its stop parts and the offroad handler."""

from scenelib import Instance, Prefab, Ref
from prefabs.bus_route import camera_fields, stop_parts

OUTPUT = "assets/prefabs/bus_offroad.json"


def build():
    bus = stop_parts(Instance("vehicle", "Bus"))
    bus.beh("PlayerOffroad", offmode=Ref("#controller"), **camera_fields())
    return Prefab(bus, __doc__)
