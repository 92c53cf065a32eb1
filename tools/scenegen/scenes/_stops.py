"""Stops of the route and offroad levels: the zone (marker, waiting passenger), the figure the
door routine shows, and the way-points it walks (into the bus at a pick-up, away at a drop-off,
then it deactivates itself). Zone frames face along the road; the vehicle's doors are on its
right (-x), the kerb side."""

import math

from scenelib import Instance, Obj, components as c, props

SHIRTS = ["#3d6fb6", "#b63d5a", "#3db67a", "#d69a2d", "#6a3db6", "#2db6b0", "#b6803d"]


def _yaw(a, b):
    return round(math.degrees(math.atan2(b[0] - a[0], b[2] - a[2])), 3)


def walker(name, id_, start, way, look, speed=1.4, who=None):
    """A figure at `start` (zone frame) that walks `way` once shown, then is gone; it walks in
    step with `speed` and looks as `who` (props.person's choices) picks."""
    fig = props.person(name, *look, pos=list(start), active=False, id=id_, walk_speed=speed,
                       **(who or {}))
    points = fig_points = []
    prev = start
    holder = Obj(f"{name}Way")
    for i, p in enumerate(way):
        points.append(holder.add(Obj(f"P{i}", pos=list(p), rot=[0, _yaw(prev, p), 0])))
        prev = p
    gone = holder.add(Obj("Gone"))
    fig.beh("passengerpath", walingSpeed=speed, rotationSpeed=6, Distance=0.25, Way=fig_points,
            start_point=gone)
    return fig, holder


def _hail(passenger):
    """The last 45 m of road before the stop: while the bus is on it she waves."""
    o = Obj("Hail", pos=[2, 0, -23.5])
    o.with_components(c.box_collider([9, 4, 43], [0, 2, 0], trigger=True))
    return o.beh("HailBus", passenger=passenger)


def stop_zone(kind, level, road, d, side=2.0, waiting=True, look=None, pose=None, who=None):
    """A pick-up ("pickpasnger") or drop-off ("Droppasnger") zone d m along `road` (or at
    `pose` = (position, yaw)), with its figure; returns the zone. The level's passenger (`look`:
    shirt, trousers, skin, any None to be picked; `who`: more of props.person's choices, her
    height, "woman") waits at the pick-up, boards there and leaves the bus at the drop-off; the
    one waiting at a drop-off is somebody else."""
    pick = kind == "pickpasnger"
    z = Instance("zone", "PickUp" if pick else "DropOff", tag=None if pick else "Droppasnger")
    if pose is not None:
        z.pos, z.rot = list(pose[0]), [0, pose[1], 0]
    else:
        road.place(z, d, side)
    z.pos = [round(v, 3) for v in z.pos]
    look = look or (SHIRTS[(level * 2) % len(SHIRTS)], None, None)
    who = dict(who or {}, seed=f"passenger{level}")
    if waiting and pick:
        her = props.person("Passenger", *look, pos=[-3.4, 0, 3.2], rot=[0, 90, 0],
                           clips=("idle", "wave"), id=f"waitingPassenger{level}", **who)
        z.override = {"Waiting": {"children": [her, _hail(her)]}}
    elif waiting:
        z.override = {"Waiting": {"children": [props.person(
            "Passenger", SHIRTS[(level * 2 + 1) % len(SHIRTS)], pos=[-3.4, 0, 3.2],
            rot=[0, 90, 0], seed=f"waiting{level}")]}}
    if pick:
        fig, way = walker(f"PickFigure{level}", f"pickFigure{level}", (-3.4, 0, 3.2),
                          [(-1.9, 0, 3.6), (-0.6, 0, 3.6)], look, who=who)
    else:
        fig, way = walker(f"DropFigure{level}", f"dropFigure{level}", (-1.6, 0, 3.6),
                          [(-3.6, 0, 3.8), (-7.5, 0, 6.5)], look, who=who)
    z.add(fig, way)
    return z
