"""The town's traffic vehicles, one prefab per kind (prefabs/_traffic_art.py): placed by
scenelib/town.py's traffic(), each instance in its own colour; and the small kinds parked
(prefabs "parked_*"), placed by its parked()."""

from scenelib import Prefab

from . import _traffic_art as art

OUTPUTS = {}
for _kind in art.KINDS:
    OUTPUTS[f"assets/prefabs/{_kind}.json"] = (
        lambda kind=_kind: Prefab(art.vehicle(kind, kind.split("_")[1].title()),
                                  f"Traffic vehicle \"{kind}\" of the town's traffic."))
for _kind in art.PARKED_KINDS:
    OUTPUTS[f"assets/prefabs/parked_{_kind}.json"] = (
        lambda kind=_kind: Prefab(art.parked(kind, "Parked" + kind.title()),
                                  f"Parked car \"{kind}\" beside a town's kerb."))
