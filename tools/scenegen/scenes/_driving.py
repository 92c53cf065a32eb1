"""Parts the three driving scenes share: the driving camera, ground, start points, the
vehicle list, and the common HUD objects. Not a scene itself (modules starting with "_" make
no file)."""

from scenelib import Instance, Obj, components as c, ui

LEVELS = 5
VEHICLES = 7

GEAR_SPRITES = dict(reverseSprite="sprite:reverse_off", driveSprite="sprite:drive_off",
                    reverseSpriteActive="sprite:reverse_on", driveSpieActive="sprite:drive_on")


def driving_camera(distance=8, height=3):
    return Obj("DrivingCamera", id="camera").with_components(
        c.driving_camera(distance=distance, height=height), c.camera())


def ground(look=True):
    g = Obj("Ground", tag="Road").with_components(c.ground_plane())
    if look:
        g.with_components(c.shape("plane", [2000, 0, 2000], "#4a7a3a"))
    return g


def start_points(poses):
    """poses: one (position, rotation) per level."""
    root = Obj("StartPoints", id="startpos")
    for k, (pos, rot) in enumerate(poses):
        root.add(Obj(f"Start{k}", pos=list(pos), rot=list(rot)))
    return root


def vehicles(prefab, positions, rotations=None):
    root = Obj("Vehicles")
    for k, pos in enumerate(positions):
        rot = rotations[k] if rotations else None
        root.add(Instance(prefab, f"Bus{k}", pos=list(pos), rot=rot))
    return root


def hidden(name, id_=None, layout=None):
    return ui.widget(name, layout, active=False, id=id_)


def hud_common(pause_call="pause"):
    """The HUD objects every mode's controller names, in the order the scenes hold them.
    Returns (objects, parts) with parts by role."""
    p = {}
    p["mainui"] = ui.widget("MainUI", id="mainui")
    p["pause"] = hidden("Pause", "pausePanel")
    p["complete"] = ui.widget("Complete", active=False, id="completePanel")
    p["coins"] = p["complete"].add(ui.label("Coins", "", id="coinsText"))
    p["victory"] = hidden("Victory", "victory")
    p["timer"] = ui.label("Timer", "", id="timer")
    p["horn"] = ui.widget("Horn", id="horn")
    p["smoke"] = hidden("Smoke", "smoke")
    p["halfscreen"] = hidden("HalfScreen", "halfscreen")
    p["drive"] = ui.picture("Drive", "drive_off", id="driveBtn")
    p["reverse"] = ui.picture("Reverse", "reverse_off", id="reverseBtn")
    p["dashboard"] = ui.widget("Dashboard", id="dashboard").with_components(
        c.animator(), c.gear_control("drive"))
    p["minimap"] = ui.widget("Minimap", id="minimap").with_components(c.minimap())
    notes = ui.widget("Notes")
    p["notes"] = [notes.add(hidden(f"Note{k}", f"note{k}")) for k in range(4)]
    ins = ui.widget("Instructions")
    p["ins"] = [ins.add(hidden(f"Ins{k}", f"ins{k}")) for k in range(LEVELS)]
    objs = [p["mainui"], p["pause"], p["complete"], p["victory"], p["timer"], p["horn"],
            p["smoke"], p["halfscreen"], p["drive"], p["reverse"], p["dashboard"], p["minimap"],
            notes, ins]
    return objs, p
