"""A stop zone: a trigger whose child 0 is its marker and child 1 the waiting figure."""

from scenelib import Obj, Prefab, components as c

OUTPUT = "assets/prefabs/zone.json"


def build():
    z = Obj("Zone", tag="pickpasnger").with_components(
        c.box_collider([6, 4, 14], [0, 2, 0], trigger=True))
    z.add(Obj("Marker").with_components(c.shape("cylinder", [6, 0.1, 6], "#00ff0080")),
          Obj("Waiting"), Obj("Approach", pos=[1, 0, -3]))
    return Prefab(z, __doc__)
