"""The offroad mode: five levels with a pick-up 60 m ahead, a finish zone 30 m to the right,
and a drop-off 120 m ahead on the second leg."""

from scenelib import Instance, Obj, Scene, components as c, ui
from scenes import _driving as d

OUTPUT = "assets/scenes/offroad.json"


def level(k, fixture):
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
    if not fixture:
        road = root.add(Obj("Road"))
        for i in range(8):
            road.add(Obj(f"Lane{i}", pos=[0, 0.01, 20 * i]).with_components(
                c.shape("box", [8, 0.02, 20], "#3a3a3a")))
        houses = root.add(Obj("Buildings"))
        looks = [(6, "#b05030"), (8, "#d0c090"), (10, "#8090a0")]
        for i in range(10):
            h, color = looks[i % 3]
            houses.add(Obj(f"House{i}", pos=[14 if i % 2 == 0 else -14, 0, 15 * i + 5 * k])
                       .with_components(c.box_collider([8, h, 10], [0, h / 2, 0]),
                                        c.shape("box", [8, h, 10], color)))
    return root


def build(fixture=False):
    s = Scene(__doc__)
    ctrl = s.add(Obj("Controller", id="controller"))
    cam = s.add(d.driving_camera())
    s.add(d.ground(look=not fixture))
    start = s.add(d.start_points([((0, 0, -10 * k), (0, 0, 0)) for k in range(d.LEVELS)]))
    buses = s.add(d.vehicles("bus_offroad", [(200 + 20 * k, 0, 0) for k in range(d.VEHICLES)]))
    levels = s.add(Obj("Levels"))
    lv = [levels.add(level(k, fixture)) for k in range(d.LEVELS)]

    canvas = s.add(ui.canvas("Canvas"))
    common, p = d.hud_common()
    canvas.add(*common)
    canvas.add(
        ui.button("PauseButton", on_click=(ctrl, "pause")),
        ui.button("ResumeButton", on_click=(ctrl, "resume")),
        ui.button("BrakePedal", on_press=(ctrl, "Down"), on_release=(ctrl, "Up")))
    fade = canvas.add(d.hidden("Fade", "fade"))
    ray = canvas.add(ui.widget("Ray", id="ray"))
    startbtn = canvas.add(d.hidden("Start", "startbtn"))
    canvas.add(ui.button("StartButton", on_click=(ctrl, "strt")))

    ctrl.beh(
        "OFFROADMODE",
        drivingCam=cam, panel=[p["pause"], p["complete"]], levels=lv, player=buses.children,
        inst=p["ins"], scroller=p["dashboard"], reverseBtn=p["reverse"], driveBtn=p["drive"],
        levelTime=[100] * d.LEVELS, startpos=start, map=p["minimap"], timer=p["timer"],
        smokepar=p["smoke"], mainui=p["mainui"], halfscrnimage=p["halfscreen"],
        victory=p["victory"], FADEFULL=fade, RAYIMAGE=ray, STARTBTN=startbtn,
        hornbtn=p["horn"], dashboard=p["dashboard"], completePanelTotalCoins=p["coins"],
        **d.GEAR_SPRITES)
    return s
