"""The scene generator's library: see tools/scenegen/README.md."""

from .objects import Behaviour, Call, Component, Instance, Obj, Prefab, Ref, Scene, comp
from . import components
from . import ui
from .roads import Road, RoadNetwork
from .terrain import Terrain

__all__ = ["Behaviour", "Call", "Component", "Instance", "Obj", "Prefab", "Ref", "Scene", "comp",
           "components", "ui", "Road", "RoadNetwork", "Terrain"]
