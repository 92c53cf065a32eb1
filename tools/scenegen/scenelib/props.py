"""Props built from Shape primitives: buildings, trees, street furniture, parked cars, figures,
cut-scene cameras. Each returns an Obj whose origin sits on the ground at its footprint's
centre, facing its local +z (a building's front, a car's nose); colliders where a vehicle
could hit it. Obstacles keep the default tag "Untagged", so hitting one shows a collision note."""

import math

from .objects import Obj
from . import components as c
from .figures import person  # noqa: F401  (props.person: the jointed figure)
from .vegetation import PLANTS


def box(name, size, color, pos=(0, 0, 0), rot=None, collider=False, material=None):
    """A box standing on `pos` (its bottom there)."""
    o = Obj(name, pos=[pos[0], pos[1] + size[1] / 2, pos[2]], rot=rot)
    o.with_components(c.shape("box", size, color, material))
    if collider:
        o.with_components(c.box_collider(size))
    return o


def solid(name, size, pos=None, rot=None, tag=None):
    """An invisible collider standing on its origin (the visible parts are its children)."""
    o = Obj(name, pos=pos, rot=rot, tag=tag)
    o.with_components(c.box_collider(size, [0, size[1] / 2, 0]))
    return o


def house(name, width=10, depth=9, height=6, wall="#d8c8a8", roof="#8a3b2a", pos=None,
          rot=None, storeys=None):
    o = solid(name, [width, height, depth], pos, rot)
    o.add(box("Walls", [width, height, depth], wall))
    o.add(box("Roof", [width + 0.6, 0.5, depth + 0.6], roof, (0, height, 0)))
    o.add(box("RoofRidge", [width * 0.7, 1.2, depth * 0.5], roof, (0, height + 0.5, 0)))
    o.add(box("Door", [1.2, 2.2, 0.1], "#5a3a22", (0, 0, depth / 2 + 0.05)))
    floors = storeys or max(1, int(height // 3))
    windows = o.add(Obj("Windows"))
    n = 0
    for f in range(floors):
        for k in range(max(1, int(width // 3.5))):
            x = -width / 2 + 1.75 + k * 3.5
            if f == 0 and abs(x) < 1.2:
                continue
            windows.add(box(f"W{n}", [1.3, 1.3, 0.1], "#9fc4dc", (x, 0.9 + f * 3, depth / 2 + 0.05)))
            n += 1
    return o


def shop(name, width=12, depth=10, height=5, wall="#e7e1d4", awning="#c0392b", sign="#20252b",
         pos=None, rot=None):
    o = solid(name, [width, height, depth], pos, rot)
    o.add(box("Walls", [width, height, depth], wall))
    o.add(box("Window", [width - 2, 2.4, 0.1], "#a8d0e6", (0, 0.5, depth / 2 + 0.05)))
    o.add(box("Awning", [width, 0.2, 1.6], awning, (0, 3.0, depth / 2 + 0.8), rot=[-12, 0, 0]))
    o.add(box("Sign", [width * 0.6, 0.9, 0.2], sign, (0, 3.6, depth / 2 + 0.1)))
    o.add(box("Parapet", [width, 0.6, depth], awning, (0, height, 0)))
    return o


def block(name, width=16, depth=14, height=15, wall="#9aa3ad", pos=None, rot=None):
    """An office or flat block: storeys of windows."""
    o = solid(name, [width, height, depth], pos, rot)
    o.add(box("Walls", [width, height, depth], wall))
    windows = o.add(Obj("Windows"))
    for f in range(int(height // 3.2)):
        windows.add(box(f"Band{f}", [width - 1, 1.4, 0.1], "#7fa7c4",
                        (0, 1.2 + f * 3.2, depth / 2 + 0.05)))
    o.add(box("Roof", [width + 0.3, 0.4, depth + 0.3], "#5d636b", (0, height, 0)))
    return o


def tree(name, height=7, crown="#3f7a34", pos=None, kind="round"):
    """A trunk and its crown; the crown's material ("canopy", assets.json) sways in a breeze."""
    o = solid(name, [0.5, height, 0.5], pos)
    trunk = height * 0.45
    o.add(Obj("Trunk", pos=[0, trunk / 2, 0]).with_components(
        c.shape("cylinder", [0.4, trunk, 0.4], "#6b4a2b")))
    if kind == "pine":
        # Tiers of cones, each base under the tier above (a cone's base is down, tip up).
        for i, (w, y, h) in enumerate(((3.4, 0.22, 0.42), (2.6, 0.45, 0.36), (1.7, 0.66, 0.34))):
            o.add(Obj(f"Crown{i}", pos=[0, height * (y + h / 2), 0]).with_components(
                c.shape("cone", [w, height * h, w], crown, material="canopy")))
    else:
        d = height * 0.55
        o.add(Obj("Crown", pos=[0, trunk + d * 0.4, 0]).with_components(
            c.shape("sphere", [d, d * 0.9, d], crown, material="canopy")))
    return o


def bush(name, size=1.6, color="#4d8a3c", pos=None):
    return Obj(name, pos=pos).with_components(c.shape("sphere", [size, size * 0.7, size], color))


def rock(name, size=(2, 1.2, 1.6), color="#7b7770", pos=None, rot=None, collider=True):
    o = Obj(name, pos=pos, rot=rot).with_components(c.shape("sphere", list(size), color))
    if collider:
        o.with_components(c.box_collider([size[0] * 0.8, size[1] * 0.8, size[2] * 0.8]))
    return o


def lamp_post(name, pos=None, rot=None, height=6):
    o = solid(name, [0.3, height, 0.3], pos, rot)
    o.add(Obj("Pole", pos=[0, height / 2, 0]).with_components(
        c.shape("cylinder", [0.18, height, 0.18], "#4a4f55")))
    o.add(box("Arm", [0.15, 0.15, 1.6], "#4a4f55", (0, height - 0.15, 0.8)))
    o.add(box("Light", [0.5, 0.2, 0.7], "#fff4c8", (0, height - 0.35, 1.5)))
    return o


def car(name, color="#2d6cb5", pos=None, rot=None):
    """A parked car (4.3 m), an obstacle."""
    o = solid(name, [1.8, 1.5, 4.3], pos, rot)
    o.add(box("Body", [1.8, 0.8, 4.3], color, (0, 0.3, 0)))
    o.add(box("Cabin", [1.6, 0.6, 2.2], "#b9d3e4", (0, 1.1, -0.2)))
    for i, (x, z) in enumerate(((0.85, 1.35), (-0.85, 1.35), (0.85, -1.35), (-0.85, -1.35))):
        o.add(Obj(f"Wheel{i}", pos=[x, 0.33, z], rot=[0, 0, 90]).with_components(
            c.shape("cylinder", [0.66, 0.25, 0.66], "#1b1b1b")))
    return o


def bin_(name, pos=None):
    o = solid(name, [0.6, 1.0, 0.6], pos)
    o.add(Obj("Bin", pos=[0, 0.5, 0]).with_components(c.shape("cylinder", [0.6, 1.0, 0.6],
                                                             "#3c6e47")))
    return o


def bench(name, pos=None, rot=None):
    o = solid(name, [1.8, 0.9, 0.6], pos, rot)
    o.add(box("Seat", [1.8, 0.1, 0.5], "#8b5a2b", (0, 0.45, 0)))
    o.add(box("Back", [1.8, 0.5, 0.08], "#8b5a2b", (0, 0.55, -0.25)))
    return o


# A sign's picture on both faces of its plate; drawn blended (the alpha below one) so that a
# round or triangular picture's corners are clear.
SIGN_FACE = "#fffffffe"


def sign(name, picture, pos=None, rot=None, height=2.2, size=0.75):
    """A road sign: a grey post with a plate of `size` metres whose faces wear the
    `picture` material ("sign_speed_limit", "sign_give_way", "sign_bus_stop"), its front
    facing +z (towards the drivers it is for) and its back too."""
    o = Obj(name, pos=pos, rot=rot)
    o.add(Obj("Post", pos=[0, height / 2, 0]).with_components(
        c.shape("cylinder", [0.07, height, 0.07], "#8d9297")))
    plate = o.add(Obj("Plate", pos=[0, height + size / 2 - 0.1, 0]))
    plate.add(Obj("Back").with_components(c.shape("box", [size * 0.92, size * 0.92, 0.03],
                                                  "#9aa0a6")))
    for label, z, turn in (("Front", 0.025, 0), ("Rear", -0.025, 180)):
        plate.add(Obj(label, pos=[0, 0, z], rot=[0, turn, 0]).with_components(
            c.shape("box", [size, size, 0.01], SIGN_FACE, material=picture)))
    return o


def bus_stop(name, label="#f2c12e", pos=None, rot=None):
    """A shelter with its sign, facing the road (+z towards the kerb)."""
    o = solid(name, [3.6, 2.6, 1.6], pos, rot)
    o.add(box("Roof", [3.8, 0.12, 1.8], "#3b4650", (0, 2.5, 0)))
    o.add(box("Back", [3.6, 2.2, 0.06], "#a9cbe0", (0, 0.2, -0.75)))
    o.add(box("Seat", [3.0, 0.08, 0.4], "#596570", (0, 0.5, -0.5)))
    o.add(Obj("Pole", pos=[2.3, 1.4, 0.6]).with_components(
        c.shape("cylinder", [0.08, 2.8, 0.08], "#596570")))
    o.add(box("Sign", [0.7, 0.7, 0.05], label, (2.3, 2.6, 0.6)))
    # The stop's sign beside the shelter, turned to face the traffic either way.
    o.add(sign("StopSign", "sign_bus_stop", pos=[-2.5, 0, 0.9], rot=[0, 90, 0], height=2.3,
               size=0.8))
    return o


def fence(name, length, pos=None, rot=None, color="#9c8a6a"):
    o = Obj(name, pos=pos, rot=rot)
    o.add(box("Rail", [0.08, 0.08, length], color, (0, 0.9, 0)))
    o.add(box("Rail2", [0.08, 0.08, length], color, (0, 0.45, 0)))
    for i in range(int(length // 2.5) + 1):
        o.add(box(f"Post{i}", [0.12, 1.1, 0.12], color, (0, 0, -length / 2 + i * 2.5)))
    return o


def arrow_set(name, turn, pos=None, rot=None, speed=0.35):
    """Three chevrons on a board that light one after another (the Arrow behaviour), pointing
    the way to turn: turn +1 right, -1 left (the board faces its +z, towards the driver)."""
    o = Obj(name, pos=pos, rot=rot)
    o.add(box("Post", [0.15, 2.2, 0.15], "#4a4f55"))
    o.add(box("Board", [3.4, 1.0, 0.1], "#1d2630", (0, 2.2, 0)))
    arrows = []
    for k in range(3):
        # A flat cone pointing sideways: tipped over about z so its tip points to the turn.
        x = (-1.0 + k) * turn
        a = o.add(Obj(f"Arrow{k + 1}", pos=[x, 2.7, 0.08], rot=[0, 0, -90 * turn], active=k == 0))
        a.with_components(c.shape("cone", [0.7, 0.9, 0.05], "#ffd21f", material="lamp_amber"))
        arrows.append(a)
    o.beh("Arrow", Arrow1=arrows[0], Arrow2=arrows[1], Arrow3=arrows[2], Speed=speed)
    return o


def checkpoint(name, width, pos=None, rot=None):
    """A gate across the road (CheckpointsNC): blue until the vehicle passes, then green, and
    gone 2 s later."""
    o = Obj(name, tag="Checkpoint", pos=pos, rot=rot)
    o.with_components(c.box_collider([width, 5, 2], [0, 2.5, 0], trigger=True))
    for k, (label, color) in enumerate((("Before", "#2e86c1"), ("After", "#27ae60"))):
        look = o.add(Obj(label, active=k == 0))
        for i, side in enumerate((-1, 1)):
            look.add(box(f"Post{i}", [0.25, 5.2, 0.25], color, (side * (width / 2 + 0.4), 0, 0)))
        look.add(box("Beam", [width + 1.0, 0.5, 0.25], color, (0, 5.2, 0)))
    o.beh("CheckpointsNC")
    return o


def look_at(eye, target):
    """Rotation (Euler degrees) that turns an object at `eye` to face `target`."""
    dx, dy, dz = (target[i] - eye[i] for i in range(3))
    flat = math.hypot(dx, dz)
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, flat))
    return [round(pitch, 3), round(yaw, 3), 0]


def camera(name, eye, target, depth=1, fov=55, active=True, id=None):
    """A camera at `eye` looking at `target`; the active one of highest depth shows."""
    return Obj(name, pos=list(eye), rot=look_at(eye, target), active=active, id=id) \
        .with_components(c.camera(field_of_view=fov, depth=depth))


def cutscene_camera(name, eye, target, **kw):
    """A level's cut-scene or intro camera: while it shows, the film runs without the driving
    HUD."""
    return camera(name, eye, target, **kw).comp("CutsceneCamera")


# The catalogue: props drawn once as prefabs (assets/prefabs/prop_<kind>.json) and placed as
# instances, so a street of a hundred houses stays a short file. Each entry: the builder and
# the footprint (width along the front, depth).
def _house(*a):
    return lambda name: house(name, *a)


def _shop(width, awning, sign):
    return lambda name: shop(name, width, 10, 5, "#e7e1d4", awning, sign)


def _block(w, h, wall):
    return lambda name: block(name, w, 14, h, wall)


CATALOGUE = {
    "house_a": (_house(9, 8, 6, "#d8c8a8", "#8a3b2a"), (9, 8)),
    "house_b": (_house(10, 9, 6.5, "#e4d6c0", "#5a4a44"), (10, 9)),
    "house_c": (_house(12, 9, 7, "#c9b79c", "#7a2f22"), (12, 9)),
    "house_d": (_house(8, 8, 8.5, "#d6b2a0", "#4c5a62"), (8, 8)),
    "house_e": (_house(10, 9, 6, "#b9c4c9", "#8a3b2a"), (10, 9)),
    "house_f": (_house(12, 9, 7, "#e8e0c8", "#4c5a62"), (12, 9)),
    "shop_red": (_shop(10, "#c0392b", "#20252b"), (10, 10)),
    "shop_blue": (_shop(12, "#2e86c1", "#f4f1e8"), (12, 10)),
    "shop_green": (_shop(14, "#27ae60", "#1e3d59"), (14, 10)),
    "shop_orange": (_shop(12, "#d68910", "#20252b"), (12, 10)),
    "shop_purple": (_shop(10, "#8e44ad", "#f4f1e8"), (10, 10)),
    "block_grey": (_block(16, 12.8, "#9aa3ad"), (16, 14)),
    "block_sand": (_block(18, 16, "#b4aa9c"), (18, 14)),
    "block_blue": (_block(14, 19.2, "#8f9ba6"), (14, 14)),
    "block_cream": (_block(16, 16, "#c2b8a3"), (16, 14)),
    "tree_round": (lambda name: tree(name, 7), (1, 1)),
    "tree_pine": (lambda name: tree(name, 9, "#2f5f2a", kind="pine"), (1, 1)),
    "car_blue": (lambda name: car(name, "#2d6cb5"), (1.8, 4.3)),
    "car_red": (lambda name: car(name, "#b53a2d"), (1.8, 4.3)),
    "car_white": (lambda name: car(name, "#e0e0e0"), (1.8, 4.3)),
    "car_black": (lambda name: car(name, "#2f2f33"), (1.8, 4.3)),
    "car_green": (lambda name: car(name, "#3f8f4e"), (1.8, 4.3)),
    "lamp": (lambda name: lamp_post(name), (0.4, 0.4)),
    "bench": (lambda name: bench(name), (1.8, 0.6)),
    "bin": (lambda name: bin_(name), (0.6, 0.6)),
    "bus_stop": (lambda name: bus_stop(name), (3.6, 1.6)),
    "fence": (lambda name: fence(name, 36), (0.2, 36)),
    "dash": (lambda name: Obj(name).with_components(c.shape("box", [0.15, 0.01, 3], "#f2f2ea")),
             (0.15, 3)),
}
CATALOGUE.update({kind: (make, (1, 1)) for kind, make in PLANTS.items()})
HOUSES = [k for k in CATALOGUE if k.startswith("house")]
SHOPS = [k for k in CATALOGUE if k.startswith("shop")]
BLOCKS = [k for k in CATALOGUE if k.startswith("block")]
CARS = [k for k in CATALOGUE if k.startswith("car")]


def prop(kind, name, pos=None, rot=None, scale=None):
    """An instance of the catalogue's prop `kind` (prefab "prop_<kind>")."""
    from .objects import Instance
    if kind not in CATALOGUE:
        raise KeyError(f'no prop "{kind}" in the catalogue')
    return Instance("prop_" + kind, name, pos=pos, rot=rot, scale=scale)


def footprint(kind):
    return CATALOGUE[kind][1]
