"""The route mode ("Gameplay"): five levels that are places. Level 1 leaves the depot with
an empty tank (the fuel story: a fuel message on the High Street, a pump in the forecourt,
refuelling ends the level); level 2 meets a flight at the airport; level 3 is the school run
in the school bus; level 4 is Line 5 in the articulated bus, the passenger walking to her stop
during the cut-scene; level 5 is the open road to Lakeside. Each level: the cut-scene group
(path child 0, with the level's own cameras and sets, hidden when the cut-scene ends or is
skipped), the pick-up on the first stage's road, the drop-off at the end of the second."""

from scenelib import Instance, Obj, Scene, components as c, props, ui
from prefabs import _vehicle_art as art
from scenes import _driving as d
from scenes import _route_places as places
from scenes import _vehicles as vehicle_kinds

OUTPUT = "assets/scenes/route.json"

CAPTIONS = [
    "Monday, 6:40 at the depot. The bus is nearly out of fuel...",
    "Flight 207 has landed. A passenger needs a ride to the Grand Hotel.",
    "The school bus today: collect Mia at Oak Lane and bring her to Riverside School.",
    "Rush hour on Line 5. A passenger hurries to her stop on Park Avenue.",
    "Over the hills to Lakeside: the open road.",
]
DIALOG = [
    "DEPOT: Good morning! Your first passenger is waiting at the Depot Road stop.",
    "DRIVER: On my way. The fuel gauge is nearly on empty, though.",
    "DEPOT: There is a station on Station Road, past the High Street.",
    "DRIVER: Fuel first, or the passenger?",
    "DEPOT: Pick her up first. Then fill up, or drop her in the town centre.",
    "DRIVER: Got it. Starting the engine now.",
]
INSTRUCTIONS = [
    "Pick up the passenger at the Depot Road stop and take her to the town centre. Low on fuel? "
    "Refuel at the station on Station Road.",
    "Collect the passenger at the terminal doors and drive her to the Grand Hotel.",
    "Pick up Mia at the Oak Lane stop and bring her to Riverside School.",
    "Pick up the passenger on Park Avenue and drop her at Station Square. Mind the length of "
    "the articulated bus in the corners.",
    "Pick up the passenger in the village and follow the country road to Lakeside.",
]
DRIVER_MSG = ["Next stop: town centre.", "Next stop: the Grand Hotel.",
              "Next stop: Riverside School.", "Next stop: Station Square.",
              "Next stop: Lakeside."]
PASSENGER_MSG = ["Thank you! And please do not run out of fuel.", "To the Grand Hotel, please.",
                 "I can't be late for school!", "Phew, I nearly missed you!",
                 "Lovely day for a drive."]
LEVEL_TIME = [300, 240, 240, 200, 240]


def plain_level(k, ctrl):
    """The fixtures' level: a straight stretch with every zone kind, no scenery."""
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
    return root


# The vehicles that drive each level: the forced ones on levels 3 and 4, any other level in
# whichever the player chose.
DRIVEN_IN = {2: [4], 3: [5]}


def distance_text(stage_name):
    """The distance to the stage's next stop, under the timer: a canvas of the stage's own, so
    that it shows exactly while its stage does (drawn under the HUD's canvas and its panels)."""
    cv = ui.canvas(f"{stage_name}Distance")
    # On its plate with a map pin, under the countdown's; part of the driving HUD, which the
    # cut-scenes' cameras film without.
    cv.add(d.reading_plate("Plate", "icon_stop_pin", ui.at("top", (560, 60), (0, d.TOP + 80)))
           .comp("DrivingHud"))
    label = cv.add(ui.label("NextStop", "", ui.at("top", (470, 56), (30, d.TOP + 82)))
                   .comp("DrivingHud"))
    label.component("Text").set(fontSize=32, color="#ffffff", bold=True)
    return cv, label


def place_level(k, ctrl, plan):
    root = Obj(f"L{k}", active=False)
    path = root.add(Obj("Path"))
    # Level 5's cut-scene group is shown by its hook; the others are shown from the start.
    cut = path.add(Obj("Cutscene", *plan["cutscene"], active=k != 4))
    if k == 0:
        cut.beh("Level1cutscn", game=ctrl)
    stages = [path.add(Obj("Stage1", *plan["stage1"])),
              path.add(Obj("Stage2", *plan["stage2"], active=False))]
    plan["distance_texts"] = []
    for stage in stages:
        cv, label = distance_text(stage.name)
        stage.add(cv)
        plan["distance_texts"].append(label)
    root.add(plan["place"], plan["roads"])
    root.add(art.board_paint(f"board_route_{k}"))
    return root


def next_stop_distances(vehicle, k, plans):
    """The distance texts vehicle k writes: one holder per stage of each level it drives, on
    the vehicle itself (so only the driven vehicle writes), measuring to the stage's stop."""
    for level, plan in enumerate(plans):
        if k not in DRIVEN_IN.get(level, [k]):
            continue
        for stage, (stop, text) in enumerate(zip(plan["stops"], plan["distance_texts"])):
            holder = vehicle.add(Obj(f"ToStop{level}{stage + 1}"))
            holder.beh("Destinstion", endpoint=stop, distancetext=text)


def build(fixture=False):
    plans = None if fixture else [make() for make in places.LEVELS]
    s = Scene(__doc__, assets=None if fixture else {"textures": art.board_textures(
        [plan["name"] for plan in plans], "board_route_")})
    ctrl = s.add(Obj("Controller", id="controller"))
    cam = s.add(d.driving_camera())
    if fixture:
        s.add(d.ground(look=False))
        starts = [((0, 0, -10 * k), (0, 0, 0)) for k in range(d.LEVELS)]
    else:
        s.add(d.ground(color=places.GRASS, size=3000))
        starts = [plan["start"] for plan in plans]
    start = s.add(d.start_points(starts))

    named = {}
    if fixture:
        cams = s.add(Obj("CutsceneCameras"))
        for field, name, active in (("cam1", "Cam1", False), ("CAM2", "Cam2", False),
                                    ("cam31stlvl", "Cam3First", False), ("CAM3", "Cam3", False),
                                    ("doublescrn", "DoubleScreen", False),
                                    ("CALINGSCN", "Calling", False),
                                    ("AIRPORTPASNGRSS", "AirportPassengers", False),
                                    ("LANDINGSCN", "Landing", True)):
            named[field] = cams.add(Obj(name, active=active))
        walker = s.add(Obj("Walker", id="walker"))
        way_a = s.add(Obj("WayA", pos=[0, 0, 4]))
        way_b = s.add(Obj("WayB", pos=[3, 0, 4]))
        walk_start = s.add(Obj("WalkStart"))
        walker.beh("passengerpath", enabled=False, walingSpeed=2, rotationSpeed=4, Distance=0.5,
                   Way=[way_a, way_b], start_point=walk_start)
        buses = s.add(d.vehicles("bus_route", [(200 + 20 * k, 0, 0) for k in range(d.VEHICLES)]))
    else:
        # The forced vehicles stand on their levels' start points: 4 on level 3, 5 on level 4.
        poses = [starts[0]] * d.VEHICLES
        poses[4], poses[5] = starts[2], starts[3]
        buses = s.add(Obj("Vehicles"))
        for k in range(d.VEHICLES):
            buses.add(vehicle_kinds.driven(k, poses[k], "route", ctrl, cam))
    levels = s.add(Obj("Levels"))
    if fixture:
        lv = [levels.add(plain_level(k, ctrl)) for k in range(d.LEVELS)]
    else:
        lv = [levels.add(place_level(k, ctrl, plan)) for k, plan in enumerate(plans)]
        for k, bus in enumerate(buses.children):
            next_stop_distances(bus, k, plans)
        for plan in plans:
            named.update(plan["named"])
        walk = plans[3]["walk"]
        level4 = lv[3]
        trail = level4.add(Obj("WalkerWay"))
        points = [trail.add(Obj(f"P{i}", pos=p)) for i, p in enumerate(walk["way"])]
        gone = trail.add(Obj("Gone"))
        walker = level4.add(props.person("Walker", places.WALKER_SHIRT, pos=walk["start"],
                                         rot=[0, 90, 0], id="walker", seed="passenger3",
                                         woman=True, walk_speed=1.3))
        walker.beh("passengerpath", enabled=False, walingSpeed=1.3, rotationSpeed=5,
                   Distance=0.3, Way=points, start_point=gone)

    canvas = s.add(ui.canvas("Canvas"))
    # Under the fuel gauge it speaks of.
    fuelempt = d.caption("FuelEmpty", "FUEL LOW", "fuelempt", ui.at("top-left", (300, 64), (24, 388)))
    l4reverse = d.caption("ReverseHint", "Gear R: reverse out of the stop", "l4reverse",
                          ui.at("bottom", (620, 90), (0, -230)), close_room=70)
    l4reverse.add(d.button("Close", "X", ui.at("right", (70, 70), (-10, 0)),
                           ui.hide_call(l4reverse)))
    # On the right, clear of the messages at the top centre.
    overspeed = d.caption("Overspeed", "SLOW DOWN! 90 km/h", "overspeed",
                          ui.at("top-right", (480, 90), (-24, 250)))
    dashboardimage = d.hidden("DashboardImage", "dashboardimage",
                              ui.at("bottom", (d.DASH_WIDTH, 200), (0, -10)))
    gauge = ui.picture("Gauge", "gauge", ui.at("top-left", (300, 36), (24, 340)), fill_amount=1,
                       id="gauge")
    pick = ui.label("Pick", "", ui.at("top-right", (200, 80), (-24, 150)), id="picktext") \
        .beh("textCoins", speeed=0.5)
    common, p = d.hud(ctrl, "route", [gauge, overspeed, dashboardimage, fuelempt])
    # The HUD first; its panels and end pictures go on top of everything (below).
    canvas.add(p["mainui"])
    # The count-up counter outlives the HUD: its chain keeps running to the end of the level.
    canvas.add(l4reverse, pick)
    ins_root, ins = d.instructions(ctrl, INSTRUCTIONS)
    canvas.add(ins_root)

    # The driver's message closes with its own button (Driverbtn); the passenger's frame
    # carries its close button.
    driver_root = canvas.add(ui.widget("DriverMessage"))
    driver = [driver_root.add(d.caption(f"D{k}", DRIVER_MSG[k], f"driverMsg{k}",
                                        ui.at("top", (900, 120), (0, 240))))
              for k in range(d.LEVELS)]
    driver_btn = canvas.add(d.button("DriverClose", "X", ui.at("top", (90, 90), (500, 255)),
                                     (ctrl, "masgeoff"), active=False, id="driverBtn"))
    # The passenger's messages sit in their frame, clear of its close button: drawn under it,
    # they were hidden by it.
    pmasg = canvas.add(ui.panel("PassengerFrame", ui.at("top", (1000, 160), (0, 380)),
                                sprite="panel", active=False, id="pmasg"))
    passenger = [pmasg.add(d.caption(f"P{k}", PASSENGER_MSG[k], f"passengerMsg{k}",
                                     ui.fill((20, 20, 110, 20))))
                 for k in range(d.LEVELS)]
    pmasg.add(d.button("Close", "X", ui.at("top-right", (80, 80), (-10, 10)),
                       (ctrl, "pmasgoff")))
    captions_root = canvas.add(ui.widget("Captions"))
    captions = [captions_root.add(d.caption(f"Caption{k}", CAPTIONS[k], f"caption{k}"))
                for k in range(d.LEVELS)]
    # The fuel panel offers the refuel button: it is live only while the panel shows.
    fuelpp = canvas.add(ui.panel("FuelPanel", ui.at("center", (800, 420)), sprite="panel_solid",
                                 active=False, id="fuelpp"))
    fuelpp.add(ui.label("Text", "Fuel tank empty. Refuel here?", ui.at("top", (700, 120), (0, 40))))
    fuelpp.add(d.button("Refuel", "REFUEL", ui.at("bottom", (360, 110), (0, -50)),
                        (ctrl, "refuel")))
    fuelimage = canvas.add(ui.picture("FuelImage", "refuelling", ui.at("center", (700, 400)),
                                      active=False, id="fuelimage"))
    # The fuel message and its button (the fuel-message zone shows both; the button puts
    # them away); inside the HUD, so the level's end hides them too. Nothing takes it away by
    # time, so it stays clear of the road ahead: under FUEL LOW, above the horn.
    maasgF = d.caption("FuelMessageText",
                       "Fuel is low: the station is on Station Road, on the right.",
                       "maasgF", ui.at("top-left", (300, 150), (24, 464)))
    btnfuel = d.icon_button("FuelButton", "icon_fuel_pump", ui.at("right", (140, 140), (-40, -60)),
                            sprite="fuel", margin=24, active=False, id="btnfuel")
    btnfuel.component("Button").set(onClick=[ui.hide_call(maasgF), ui.hide_call(btnfuel)])
    p["mainui"].add(maasgF, btnfuel)
    green = canvas.add(ui.picture("Green", "flash_green", ui.fill(), active=False,
                                  id="grenimage"))
    fade = canvas.add(ui.picture("Fade", "fade", ui.fill(), active=False, id="fade"))
    startbtn = canvas.add(d.button("Start", "START", ui.at("center", (420, 140), (0, 200)),
                                   (ctrl, "startenigine"), active=False, id="startbtn"))
    # The start button opens the instructions and goes: it would cover their OK button.
    startbtn.component("Button").props["onClick"].append(ui.hide_call(startbtn))
    # The level-1 cut-scene's overlay: its skip button and the call's dialogue, all gone
    # when the cut-scene ends (the last line too) or is skipped.
    skip = canvas.add(ui.widget("Skip", ui.fill(), active=False, id="skip"))
    # At the right edge's middle, where the pedals stand in play.
    skip.add(d.button("SkipButton", "SKIP", ui.at("right", (240, 100), (-40, 0)),
                      (ctrl, "skip")))
    dialog_root = skip.add(ui.widget("Dialog"))
    dialog = [dialog_root.add(d.caption(f"Dialog{k}", DIALOG[k], f"dialog{k}",
                                        ui.at("bottom", (1000, 170), (0, -230))))
              for k in range(6)]
    l5caption = canvas.add(d.caption("L5Caption", CAPTIONS[4], "l5caption"))
    canvas.add(p["victory"], p["halfscreen"], p["pause"], p["complete"])
    if fixture:
        fullunfade = canvas.add(d.hidden("FullUnfade", "fullunfade"))
    else:
        fullunfade = named.pop("fullunfade")

    ctrl.beh(
        "Gameplay",
        drivingCam=cam, panel=[p["pause"], p["complete"]], levels=lv,
        masgepasnger=passenger, drivermasg=driver, player=buses.children, dialog=dialog,
        ins=ins, cutscnmasg=captions, startpos=start, mainui=p["mainui"],
        smokepar=p["smoke"], halfscrnimage=p["halfscreen"], dashboardimage=dashboardimage,
        Driverbtn=driver_btn, pmasg=pmasg, fuelpp=fuelpp, fuelimage=fuelimage, btnfuel=btnfuel,
        maasgF=maasgF, victory=p["victory"], grenimage=green, overspeedmasg=overspeed,
        fadeimage=fade, cam1=named.get("cam1"), drivingCamObject=cam,
        doublescrn=named.get("doublescrn"), startbtn=startbtn, CAM2=named.get("CAM2"),
        CALINGSCN=named.get("CALINGSCN"), LANDINGSCN=named.get("LANDINGSCN"),
        AIRPORTPASNGRSS=named.get("AIRPORTPASNGRSS"), CAM3=named.get("CAM3"),
        fullunfade=fullunfade, cam31stlvl=named.get("cam31stlvl"), L5masgcutscn=l5caption,
        skipbtnlvl=skip, fuelempt=fuelempt, L4reverse=l4reverse, hornbtn=p["horn"],
        reverseBtn=p["reverse"], driveBtn=p["drive"], healthBarImage=gauge,
        scroller=p["dashboard"], timer=p["timer"], picktext=pick,
        levelTime=[120, 90, 100, 80, 70] if fixture else LEVEL_TIME, map=p["minimap"],
        waypointpath=walker, dashboard=p["dashboard"], completePanelTotalCoins=p["coins"],
        **d.GEAR_SPRITES)
    return s
