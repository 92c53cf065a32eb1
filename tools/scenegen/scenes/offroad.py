"""The offroad mode ("offroadmode"): five tracks through height-field hills, different in each
level: Pine Valley, Red Rock Pass, the Mud Flats (school bus), the Ridge Trail (articulated
bus) and the Summit Run (offroad truck). Each level: the intro (path child 0, its cameras),
the first leg with the pick-up, the second leg (shown 15 s after the pick-up) with the
drop-off at a lodge or the finish flag."""

from scenelib import Instance, Obj, Scene, components as c, ui
from prefabs import _vehicle_art as art
from scenes import _driving as d
from scenes import _offroad_places as places
from scenes import _vehicles as vehicle_kinds

OUTPUT = "assets/scenes/offroad.json"

INSTRUCTIONS = [
    "Drive down Pine Valley, pick up the hiker and take him to the lodge.",
    "Cross Red Rock Pass: collect the climber and bring her to the mountain hut.",
    "The Mud Flats in the school bus: pick up the pupil and reach the flag.",
    "The Ridge Trail in the articulated bus: pick up the ranger and drop him at the station.",
    "The Summit Run in the offroad truck: collect the guide and reach the summit flag.",
]


def plain_level(k):
    """The fixtures' level: a pick-up 60 m ahead, the finish 30 m to the right (both in the
    first leg) and a drop-off 120 m ahead on the second leg."""
    root = Obj(f"L{k}", active=False)
    path = root.add(Obj("Path"))
    path.add(Obj("Intro", active=False))
    leg1 = path.add(Obj("Leg1", active=False))
    leg1.add(
        Instance("zone", "PickUp", pos=[0, 0, 60]),
        Obj(f"PickFigure{k}", active=False, id=f"pickFigure{k}"),
        Obj("Finish", Obj("Flag"), tag="COMMPLETEL_5", pos=[30, 0, 0], rot=[0, 45, 0])
        .with_components(c.box_collider([6, 4, 14], [0, 2, 0], trigger=True)))
    leg2 = path.add(Obj("Leg2", active=False))
    leg2.add(Instance("zone", "DropOff", tag="Droppasnger", pos=[0, 0, 120]),
             Obj(f"DropFigure{k}", active=False, id=f"dropFigure{k}"))
    return root


def place_level(k, plan):
    root = Obj(f"L{k}", active=False)
    path = root.add(Obj("Path"))
    path.add(Obj("Intro", *plan["intro"], active=False))
    path.add(Obj("Leg1", *plan["leg1"], active=False))
    path.add(Obj("Leg2", *plan["leg2"], active=False))
    root.add(plan["place"], plan["roads"])
    root.add(art.board_paint(f"board_offroad_{k}"))
    return root


# What the destination boards say on each track.
BOARDS = ["Pine Valley", "Red Rock Pass", "Mud Flats", "Ridge Trail", "Summit Run"]


def build(fixture=False):
    s = Scene(__doc__, assets=None if fixture else {"textures": art.board_textures(
        BOARDS, "board_offroad_")})
    ctrl = s.add(Obj("Controller", id="controller"))
    cam = s.add(d.driving_camera())
    if fixture:
        s.add(d.ground(look=False))
        starts = [((0, 0, -10 * k), (0, 0, 0)) for k in range(d.LEVELS)]
        start = s.add(d.start_points(starts))
        buses = s.add(d.vehicles("bus_offroad", [(200 + 20 * k, 0, 0) for k in range(d.VEHICLES)]))
        lv = [plain_level(k) for k in range(d.LEVELS)]
    else:
        plans = [make() for make in places.LEVELS]
        # Far below the hills: only something that falls off the world lands on it.
        s.add(d.ground(look=False, y=-60))
        starts = [plan["start"] for plan in plans]
        start = s.add(d.start_points(starts))
        # The forced vehicles stand on their levels' start points: 4, 5 and 6 on levels 3 to 5.
        poses = [starts[0]] * d.VEHICLES
        poses[4], poses[5], poses[6] = starts[2], starts[3], starts[4]
        buses = s.add(Obj("Vehicles"))
        for k in range(d.VEHICLES):
            buses.add(vehicle_kinds.driven(k, poses[k], "offroad", ctrl, cam))
        lv = [place_level(k, plan) for k, plan in enumerate(plans)]
    levels = s.add(Obj("Levels"))
    levels.add(*lv)

    canvas = s.add(ui.canvas("Canvas"))
    common, p = d.hud(ctrl, "offroad")
    # The HUD first; its panels and end pictures go on top of everything (below).
    canvas.add(p["mainui"])
    ins_root, ins = d.instructions(ctrl, INSTRUCTIONS)
    canvas.add(ins_root)
    fade = canvas.add(ui.picture("Fade", "fade", ui.fill(), active=False, id="fade"))
    if fixture:
        ray = canvas.add(ui.widget("Ray", id="ray"))
    else:
        # The first level's intro overlay (sun rays before the intro camera) lives in that
        # intro, so no other level shows it.
        ray = plans[0]["rays"]
    startbtn = canvas.add(d.button("Start", "START", ui.at("center", (420, 140), (0, 200)),
                                   (ctrl, "strt"), active=False, id="startbtn"))
    canvas.add(p["victory"], p["halfscreen"], p["pause"], p["complete"])
    # The start button opens the instructions and goes: it would cover their OK button.
    startbtn.component("Button").props["onClick"].append(ui.hide_call(startbtn))

    ctrl.beh(
        "OFFROADMODE",
        drivingCam=cam, panel=[p["pause"], p["complete"]], levels=lv, player=buses.children,
        inst=ins, scroller=p["dashboard"], reverseBtn=p["reverse"], driveBtn=p["drive"],
        levelTime=[100] * d.LEVELS if fixture else [400] * d.LEVELS, startpos=start,
        map=p["minimap"], timer=p["timer"], smokepar=p["smoke"], mainui=p["mainui"],
        halfscrnimage=p["halfscreen"], victory=p["victory"], FADEFULL=fade, RAYIMAGE=ray,
        STARTBTN=startbtn, hornbtn=p["horn"], dashboard=p["dashboard"],
        completePanelTotalCoins=p["coins"], **d.GEAR_SPRITES)
    return s
