"""The traffic-rule mode: five levels of four stages each; the checkpoints come with the mode."""

from scenelib import Obj, Scene, ui
from scenes import _driving as d

OUTPUT = "assets/scenes/traffic.json"


def build(fixture=False):
    s = Scene(__doc__)
    ctrl = s.add(Obj("Controller", id="controller"))
    cam = s.add(d.driving_camera())
    s.add(d.ground(look=not fixture))
    start = s.add(d.start_points([((0, 0, -10 * k), (0, 0, 0)) for k in range(d.LEVELS)]))
    buses = s.add(d.vehicles("vehicle", [(200 + 20 * k, 0, 0) for k in range(d.VEHICLES)]))
    levels = s.add(Obj("Levels"))
    lv = []
    for k in range(d.LEVELS):
        root = levels.add(Obj(f"L{k}", active=False))
        path = root.add(Obj("Path"))
        path.add(Obj("Stage0"), *(Obj(f"Stage{i}", active=False) for i in (1, 2, 3)))
        lv.append(root)

    canvas = s.add(ui.canvas("Canvas"))
    common, p = d.hud_common()
    canvas.add(*common)
    canvas.add(
        ui.button("PauseButton", on_click=(ctrl, "Pause")),
        ui.button("ResumeButton", on_click=(ctrl, "resume")),
        ui.button("BrakePedal", on_press=(ctrl, "Down"), on_release=(ctrl, "Up")))
    fail = canvas.add(d.hidden("Fail", "failPanel"))
    lose = canvas.add(d.hidden("Lose", "lose"))
    warnings = canvas.add(ui.widget("Warnings"))
    warning = [warnings.add(d.hidden(f"Warning{k}", f"warning{k}")) for k in range(d.LEVELS)]
    o = {id_: canvas.add(d.hidden(n, id_)) for n, id_ in
         [("Green", "green"), ("Red", "red"), ("RedMessage", "redMessage"),
          ("FollowRule", "followRule")]}
    checklist = canvas.add(ui.widget("Checklist"))
    zebra_cross = checklist.add(ui.widget("ZebraCross", id="zebraCross"))
    zebra_tick = checklist.add(d.hidden("ZebraTick", "zebraTick"))
    zebra_stop = canvas.add(ui.widget("ZebraStop", id="zebraStop"))
    zebra_go = canvas.add(d.hidden("ZebraGo", "zebraGo"))
    fuelpp = canvas.add(d.hidden("FuelPanel", "fuelpp"))
    fuelimage = canvas.add(d.hidden("FuelImage", "fuelimage"))
    green_signal = canvas.add(ui.widget("GreenSignal", id="greenSignal"))
    red_signal = canvas.add(ui.widget("RedSignal", id="redSignal"))
    down = canvas.add(d.hidden("DashDown", "downBtn"))
    up = canvas.add(ui.widget("DashUp", id="upBtn"))
    canvas.add(ui.button("RefuelButton", on_click=(ctrl, "refuel")))

    ctrl.beh(
        "Trafficrulemode",
        drivingCam=cam, panel=[p["pause"], p["complete"], fail], levels=lv,
        player=buses.children, inst=p["ins"], imagewarning=warning, smokepar=p["smoke"],
        grenimage=o["green"], mianui=p["mainui"], redimage=o["red"], redmasg=o["redMessage"],
        victory=p["victory"], FOLLOWRULEGREEN=o["followRule"], LOSEIMAGE=lose,
        l_4stop=zebra_stop, l_4gren=zebra_go, DOWNBTN=down, UPDASHBTN=up,
        GRENSIG=green_signal, REDSIG=red_signal, hornbtn=p["horn"], fuelimage=fuelimage,
        fuelpp=fuelpp, zebraTick=zebra_tick, zebraCross=zebra_cross, startpos=start,
        levelTime=[60] * d.LEVELS, map=p["minimap"], timer=p["timer"],
        scroller=p["dashboard"], reverseBtn=p["reverse"], driveBtn=p["drive"],
        dashboard=p["dashboard"], completePanelTotalCoins=p["coins"], **d.GEAR_SPRITES)
    return s
