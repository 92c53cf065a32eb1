"""The main menu's backdrop: the city bus standing at a stop in a short town street, a camera
going slowly round it. Kept small (one street, six buildings, a few trees) so the menu's frame
stays cheap.

It stands 1000 m from the showroom, beyond the fog's end (600 m), so the showroom's camera never
draws it and its camera never draws the showroom. Its camera's depth is below the showroom's:
while the showroom shows, the showroom's camera is the one that draws."""

from scenelib import Component, Obj, components as c, props

ORIGIN = [0, 0, -1000]
DEPTH = 0
ORBIT_SECONDS = 60  # once round (a looped clip lasts at most 60 s)
# Twelve keys round the circle: slerp takes each 30-degree step the short way, eased at each key,
# so the camera drifts and lingers a little every five seconds.
_KEYS = 12
_EYE = (0.0, 3.2, -11.0)  # from the bus's middle, the camera's arm
_LOOK = (0.0, 1.6, 0.0)


def _street(root):
    root.add(Obj("Ground").with_components(c.shape("plane", [160, 0, 160], "#7e9a5a")))
    root.add(props.box("Road", [9, 0.02, 120], "#3d4147"))
    # The pavements reach the buildings' fronts.
    root.add(props.box("PavementL", [10.5, 0.18, 120], "#b7b2a7", (-9.75, 0, 0)))
    root.add(props.box("PavementR", [12.7, 0.18, 120], "#b7b2a7", (10.85, 0, 0)))
    for k in range(8):
        root.add(props.box(f"Dash{k}", [0.15, 0.03, 3], "#f2f2ea", (0, 0, -42 + 12 * k)))


def _buildings(root):
    # Fronts facing the road from both sides, 15 m from its middle: beyond the camera's circle.
    left = [props.shop("ShopRed", 12, 10, 5, "#e7e1d4", "#c0392b", "#20252b"),
            props.house("HouseA", 10, 9, 6.5, "#e4d6c0", "#5a4a44"),
            props.block("BlockGrey", 16, 14, 12.8, "#9aa3ad")]
    right = [props.house("HouseB", 12, 9, 7, "#c9b79c", "#7a2f22"),
             props.shop("ShopBlue", 12, 10, 5, "#e7e1d4", "#2e86c1", "#f4f1e8"),
             props.house("HouseC", 9, 8, 6, "#d8c8a8", "#8a3b2a")]
    for k, (b, depth) in enumerate(zip(left, (10, 9, 14))):
        b.pos, b.rot = [-15 - depth / 2, 0, -18 + 16 * k], [0, 90, 0]
        root.add(b)
    for k, (b, depth) in enumerate(zip(right, (9, 10, 8))):
        b.pos, b.rot = [17.2 + depth / 2, 0, -18 + 15 * k], [0, -90, 0]
        root.add(b)
    # Trees, lamps and the stop the bus is pulling up to stand outside the camera's circle
    # (11 m round the bus's middle), so none of them ever comes between the camera and the bus.
    for k, (x, z) in enumerate(((8, -26), (-8, -20), (8, 24), (-8, 30))):
        root.add(props.tree(f"Tree{k}", 7, pos=[x, 0.18, z]))
    root.add(props.lamp_post("Lamp0", pos=[7.6, 0.18, -16], rot=[0, -90, 0]))
    root.add(props.lamp_post("Lamp1", pos=[-7.6, 0.18, 20], rot=[0, 90, 0]))
    root.add(props.bus_stop("Stop", pos=[7.2, 0.18, 15], rot=[0, -90, 0]))


def _orbit():
    """The camera on its arm; the arm turns round the bus once every ORBIT_SECONDS."""
    arm = Obj("Orbit", pos=[0, 0, 0])
    camera = props.camera("Camera", _EYE, _LOOK, depth=DEPTH, fov=50)
    arm.add(camera)
    keys = [[0, round(360 * k / _KEYS, 3), 0] for k in range(_KEYS)]
    clip = {"when": "orbit", "loop": ORBIT_SECONDS, "blend": 0.0, "phase": 10,
            "tracks": [{"target": ".", "rotation": keys}]}
    arm.with_components(c.animator(orbit=True), Component("AnimatorClips", dict(clips=[clip])))
    return arm


def backdrop(vehicle_look):
    """The backdrop's subtree. vehicle_look(name) draws a vehicle as the showroom does."""
    root = Obj("MenuBackdrop", pos=list(ORIGIN))
    _street(root)
    _buildings(root)
    parts, front, rear, _ = vehicle_look("city_bus")
    # In the right-hand lane, just short of the stop; its middle at the orbit's centre.
    bus = root.add(Obj("Bus", pos=[2.2, 0, 0]))
    bus.add(Obj("Look", *parts, pos=[0, 0, -(front + rear) / 2]))
    bus.add(_orbit())
    return root
