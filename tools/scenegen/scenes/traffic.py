"""The traffic-rule mode: five levels, each a driving lesson or test on its own road layout
with rule checkpoints (traffic lights, indicated turns, zebra crossings, a level crossing with
its train, a herd of animals, wrong ways, a refuel stop, a snap point, the rule check and its
result board). See traffic_levels.py for the levels and traffic_hud.py for the screen."""

from scenelib import Instance, Obj, Ref, Scene
from scenes import _driving as d, _vehicles as kinds, traffic_hud as hud, traffic_levels

OUTPUT = "assets/scenes/traffic.json"


def vehicle(k, ctrl, cam):
    """Vehicle k of the showroom, parked off the roads until a level puts it on its start: the
    checkpoint handler with the chase camera fitted to its size, and the cab switch."""
    name = kinds.NAMES[k]
    params = kinds.PARAMS[name]
    v = Instance("vehicle_" + name, f"Bus{k}", pos=[200 + 20 * k, 0, 0])
    v.beh("Trcficplayer", trafic=ctrl, distance=round(params["length"] * 0.7 + 3, 1),
          height=round(params["height"] + 0.6, 1))
    v.beh("carObj", carBodyMesh=Ref("./Body"), PLAYER=Ref("."), interior=Ref("./Interior"),
          drivingCam=cam)
    return v


def build(fixture=False):
    s = Scene(__doc__, assets={"sprites": hud.SPRITES})
    ctrl = s.add(Obj("Controller", id="controller"))
    cam = s.add(d.driving_camera())
    s.add(d.ground(look=not fixture))
    start = s.add(d.start_points([traffic_levels.START] * d.LEVELS))
    if fixture:
        buses = s.add(d.vehicles("bus_traffic", [(200 + 20 * k, 0, 0) for k in range(d.VEHICLES)]))
    else:
        buses = s.add(Obj("Vehicles"))
        buses.add(*(vehicle(k, ctrl, cam) for k in range(d.VEHICLES)))
    canvas, p = hud.canvas(ctrl)
    levels = s.add(Obj("Levels"))
    built = [make(ctrl, p, fixture) for make in traffic_levels.LEVEL_BUILDERS]
    levels.add(*(lv.root for lv in built))
    s.add(canvas)
    train = next(lv.train for lv in built if lv.train is not None)

    ctrl.beh(
        "Trafficrulemode",
        drivingCam=cam, panel=[p["pause"], p["complete"], p["fail"]],
        levels=[lv.root for lv in built], player=buses.children, inst=p["inst"],
        imagewarning=p["imagewarning"], leftturn=p["leftturn"], smokepar=p["smokepar"],
        grenimage=p["grenimage"], mianui=p["mianui"], redimage=p["redimage"],
        redmasg=p["redmasg"], victory=p["victory"], turnright=p["turnright"],
        FOLLOWRULEGREEN=p["FOLLOWRULEGREEN"], LOSEIMAGE=p["LOSEIMAGE"],
        zebramasge=p["zebramasge"], TESTDRIVE=p["TESTDRIVE"], testdri2=p["testdri2"],
        l_4stop=p["l_4stop"], l_4gren=p["l_4gren"],
        # Leaving a right turn closes its hint, as leaving a left turn closes the left one.
        rightoff=p["turnright"],
        DOWNBTN=p["DOWNBTN"], UPDASHBTN=p["UPDASHBTN"], GRENSIG=p["GRENSIG"],
        REDSIG=p["REDSIG"], hornbtn=p["horn"], WARNINGIMAGEBOTHH=p["WARNINGIMAGEBOTHH"],
        fuelimage=p["fuelimage"], fuelpp=p["fuelpp"], TRAIN=train,
        leftTick=p["leftTick"], leftCross=p["leftCross"], rightCross=p["rightCross"],
        rightTick=p["rightTick"], trafficCross=p["trafficCross"], trafficTick=p["trafficTick"],
        zebraTick=p["zebraTick"], zebraCross=p["zebraCross"], WINERIMGE=p["WINERIMGE"],
        FAILIMGE=p["FAILIMGE"], startpos=start, levelTime=[300] * d.LEVELS,
        map=p["minimap"], timer=p["timer"], scroller=p["dashboard"], reverseBtn=p["reverse"],
        driveBtn=p["drive"], dashboard=p["dashboard"], completePanelTotalCoins=p["coins"],
        **d.GEAR_SPRITES)
    return s
