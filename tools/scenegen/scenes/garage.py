"""A stand-in for the showroom scene: levels only leave for it."""

from scenelib import Obj, Scene

OUTPUT = "assets/scenes/garage.json"


def build():
    s = Scene(__doc__)
    s.add(Obj("Showroom"))
    return s
