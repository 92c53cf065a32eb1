"""A stand-in for the loading scene: levels only leave for it."""

from scenelib import Obj, Scene

OUTPUT = "assets/scenes/loading.json"


def build():
    s = Scene(__doc__)
    s.add(Obj("Loading"))
    return s
