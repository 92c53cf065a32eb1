"""The route mode: five levels, each with a pick-up 60 m ahead of the start and a drop-off
120 m ahead in the second stage, a refuel zone, a fuel-message zone and two walls beside the
road, houses along it."""

from scenelib import Call, Instance, Obj, Scene, components as c, ui
from scenes import _driving as d

OUTPUT = "assets/scenes/route.json"


def level(k, ctrl, fixture):
    root = Obj(f"L{k}", active=False)
    path = root.add(Obj("Path"))
    cut = path.add(Obj("Cutscene"))
    if k == 0:
        cut.beh("Level1cutscn", game=ctrl)
    stage1 = path.add(Obj("Stage1"))
    stage1.add(
        Instance("zone", "PickUp", pos=[0, 0, 60]),
        Obj("Refuel", Obj("Pump"), tag="refuel", pos=[40, 0, 0]).with_components(
            c.box_collider([6, 4, 6], [0, 2, 0], trigger=True)),
        Obj("FuelMessage", tag="masgF", pos=[80, 0, 0]).with_components(
            c.box_collider([6, 4, 6], [0, 2, 0], trigger=True)),
        Obj("Wall", pos=[-40, 0, 0]).with_components(c.box_collider([2, 4, 40], [0, 2, 0])),
        Obj("Barrier", tag="Barrier", pos=[-60, 0, 0]).with_components(
            c.box_collider([2, 4, 40], [0, 2, 0])),
        Obj(f"PickFigure{k}", active=False, id=f"pickFigure{k}"))
    stage2 = path.add(Obj("Stage2", active=False))
    stage2.add(Instance("zone", "DropOff", tag="Droppasnger", pos=[0, 0, 120], rot=[0, 90, 0]),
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
    cams = s.add(Obj("CutsceneCameras"))
    cam1, cam2, cam3first, cam3, double, calling, airport = (
        cams.add(Obj(n, active=False)) for n in
        ("Cam1", "Cam2", "Cam3First", "Cam3", "DoubleScreen", "Calling", "AirportPassengers"))
    landing = cams.add(Obj("Landing"))
    walker = s.add(Obj("Walker", id="walker"))
    way_a = s.add(Obj("WayA", pos=[0, 0, 4]))
    way_b = s.add(Obj("WayB", pos=[3, 0, 4]))
    walk_start = s.add(Obj("WalkStart"))
    walker.beh("passengerpath", enabled=False, walingSpeed=2, rotationSpeed=4, Distance=0.5,
               Way=[way_a, way_b], start_point=walk_start)
    buses = s.add(d.vehicles("bus_route", [(200 + 20 * k, 0, 0) for k in range(d.VEHICLES)]))
    levels = s.add(Obj("Levels"))
    lv = [levels.add(level(k, ctrl, fixture)) for k in range(d.LEVELS)]

    canvas = s.add(ui.canvas("Canvas"))
    common, p = d.hud_common()
    canvas.add(*common)
    canvas.add(
        ui.button("PauseButton", on_click=(ctrl, "pause")),
        ui.button("ResumeButton", on_click=(ctrl, "resume")),
        ui.button("BrakePedal", on_press=(ctrl, "Down"), on_release=(ctrl, "Up")))

    def group(name, child, ids, n):
        g = canvas.add(ui.widget(name))
        return [g.add(d.hidden(f"{child}{k}", f"{ids}{k}")) for k in range(n)]

    driver = group("DriverMessage", "D", "driverMsg", d.LEVELS)
    passenger = group("PassengerMessage", "P", "passengerMsg", d.LEVELS)
    dialog = group("Dialog", "Dialog", "dialog", 6)
    captions = group("Captions", "Caption", "caption", d.LEVELS)
    names = [("DriverClose", "driverBtn"), ("PassengerFrame", "pmasg"), ("FuelPanel", "fuelpp"),
             ("FuelImage", "fuelimage"), ("FuelButton", "btnfuel"),
             ("FuelMessageText", "maasgF"), ("Green", "grenimage"), ("Overspeed", "overspeed"),
             ("DashboardImage", "dashboardimage"), ("Fade", "fade"), ("Start", "startbtn"),
             ("Skip", "skip"), ("FuelEmpty", "fuelempt"), ("ReverseHint", "l4reverse"),
             ("FullUnfade", "fullunfade"), ("L5Caption", "l5caption")]
    o = {id_: canvas.add(d.hidden(n, id_)) for n, id_ in names}
    gauge = canvas.add(ui.picture("Gauge", "gauge", fill_amount=1, id="gauge"))
    pick = canvas.add(ui.label("Pick", "", id="picktext").beh("textCoins", speeed=0.5))
    canvas.add(
        ui.button("RefuelButton", on_click=(ctrl, "refuel")),
        ui.button("OkButton", on_click=(ctrl, "ok")),
        ui.button("NextButton", on_click=(ctrl, "next")),
        ui.button("RestartButton", on_click=(ctrl, "restart")),
        ui.button("HomeButton", on_click=(ctrl, "home")),
        ui.button("SkipButton", on_click=(ctrl, "skip")),
        ui.button("StartButton", on_click=(ctrl, "startenigine")),
        ui.button("LayoutButton", on_click=(ctrl, "controlchange")))

    ctrl.beh(
        "Gameplay",
        drivingCam=cam, panel=[p["pause"], p["complete"]], levels=lv,
        masgepasnger=passenger, drivermasg=driver, player=buses.children, dialog=dialog,
        ins=p["ins"], cutscnmasg=captions, startpos=start, mainui=p["mainui"],
        smokepar=p["smoke"], halfscrnimage=p["halfscreen"],
        dashboardimage=o["dashboardimage"], Driverbtn=o["driverBtn"], pmasg=o["pmasg"],
        fuelpp=o["fuelpp"], fuelimage=o["fuelimage"], btnfuel=o["btnfuel"],
        maasgF=o["maasgF"], victory=p["victory"], grenimage=o["grenimage"],
        overspeedmasg=o["overspeed"], fadeimage=o["fade"], cam1=cam1, drivingCamObject=cam,
        doublescrn=double, startbtn=o["startbtn"], CAM2=cam2, CALINGSCN=calling,
        LANDINGSCN=landing, AIRPORTPASNGRSS=airport, CAM3=cam3, fullunfade=o["fullunfade"],
        cam31stlvl=cam3first, L5masgcutscn=o["l5caption"], skipbtnlvl=o["skip"],
        fuelempt=o["fuelempt"], L4reverse=o["l4reverse"], hornbtn=p["horn"],
        reverseBtn=p["reverse"], driveBtn=p["drive"], healthBarImage=gauge,
        scroller=p["dashboard"], timer=p["timer"], picktext=pick,
        levelTime=[120, 90, 100, 80, 70] if fixture else [300, 240, 240, 200, 200],
        map=p["minimap"], waypointpath=walker, dashboard=p["dashboard"],
        completePanelTotalCoins=p["coins"], **d.GEAR_SPRITES)
    return s
