"""The prop catalogue of scenelib.props: one prefab per kind (houses, shops, blocks, trees,
parked cars, street furniture), placed by the level sources as instances."""

from scenelib import Prefab, props

OUTPUTS = {}
for _kind, (_make, _size) in props.CATALOGUE.items():
    OUTPUTS[f"assets/prefabs/prop_{_kind}.json"] = (
        lambda make=_make, kind=_kind: Prefab(make(kind.replace("_", " ").title().replace(" ", "")),
                                              f"Prop \"{kind}\" of the catalogue in "
                                              "tools/scenegen/scenelib/props.py."))
