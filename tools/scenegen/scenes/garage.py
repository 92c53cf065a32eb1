"""A stand-in for the menu scene: the showroom alone, shown from the start."""

from scenelib import Scene
from scenes import showroom

OUTPUT = "assets/scenes/garage.json"


def build():
    s = Scene(__doc__)
    room = s.add(showroom.showroom())
    room.active = True
    return s
