"""Route guidance props for the driving scenes: arrows that light in turn along the road, gates
that change their look when the player's vehicle passes and then go, a distance text to a
target, the cab view's body and interior switch, and spinning props. Not a scene itself.

How the behaviours read the scene (what a level must give them):
- Arrow: three arrow objects (its fields Arrow1..3); it starts its cycle when its object first
  starts and runs it while that object stays active, so put a set inside the stage it guides
  (Path/Stage1, Path/Stage2): it lights while the stage shows and stops with it.
- CheckpointsNC: a trigger box on its own object, child 0 the look before the pass, child 1
  (hidden) the look after; only bodies tagged "Player" count, and the object leaves the scene
  2 s after the first pass.
- Destinstion: writes the straight-line distance from its own object to `endpoint` into a
  Text every frame; give it the object whose distance matters at the holder's end.
- carObj: on a vehicle, with the vehicle's body and interior objects and the driving camera.
- zROTATION: turns its object about the object's own z axis, `speed` turns per second."""

from scenelib import Obj, components as c

ARROW_COLOUR = "#ffd21f"
GATE_COLOUR = "#f2f2f2"
PASSED_COLOUR = "#39d353"


def arrow_set(name, pos, rot=None, speed=0.5, spacing=4.0):
    """Three chevrons one behind the other along the set's +z, lit one at a time for `speed`
    seconds each (all dark for the first `speed` seconds)."""
    root = Obj(name, pos=list(pos), rot=rot)
    arrows = []
    for k in range(3):
        a = root.add(Obj(f"Arrow{k + 1}", active=False, pos=[0, 0.05, spacing * k]))
        # A flat arrowhead on the road pointing along +z: the outline is drawn in the (z, y)
        # plane and extruded across x, so the object lies turned a quarter about z.
        a.rot = [0, 0, 90]
        a.with_components(c.shape("extrusion", [0.1, 0, 0], ARROW_COLOUR,
                                  profile=[[-0.7, -0.8], [1.0, 0], [-0.7, 0.8]]))
        arrows.append(a)
    root.beh("Arrow", Arrow1=arrows[0], Arrow2=arrows[1], Arrow3=arrows[2], Speed=speed)
    return root


def checkpoint(name, pos, rot=None, width=8.0, height=4.0):
    """A gate across the road: a trigger as wide as the road, two posts and a banner (child 0),
    and the same in green once passed (child 1, hidden)."""
    gate = Obj(name, pos=list(pos), rot=rot)
    gate.with_components(c.box_collider([width, height, 2.0], [0, height / 2, 0], trigger=True))

    def look(look_name, colour, active):
        o = Obj(look_name, active=active)
        for side in (-1, 1):
            o.add(Obj(f"Post{'Left' if side > 0 else 'Right'}",
                      pos=[side * (width / 2 + 0.3), height / 2, 0]).with_components(
                c.shape("cylinder", [0.3, height, 0.3], colour)))
        o.add(Obj("Banner", pos=[0, height, 0]).with_components(
            c.shape("box", [width + 0.6, 0.6, 0.15], colour)))
        return o

    gate.add(look("Before", GATE_COLOUR, True), look("After", PASSED_COLOUR, False))
    gate.beh("CheckpointsNC")
    return gate


def distance_text(holder, endpoint, text):
    """Makes `holder` write its distance to `endpoint` into the Text of `text`; returns it."""
    return holder.beh("Destinstion", endpoint=endpoint, distancetext=text)


def interior_switch(vehicle, body, interior, driving_camera):
    """The vehicle shows `body` in the chase view and `interior` in the cab view."""
    return vehicle.beh("carObj", carBodyMesh=body, PLAYER=vehicle, interior=interior,
                       drivingCam=driving_camera)


def spin(obj, speed):
    """Turns obj about its own z axis, `speed` turns per second (negative: the other way)."""
    return obj.beh("zROTATION", speed=speed)
