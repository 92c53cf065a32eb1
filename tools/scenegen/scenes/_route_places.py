"""The five route levels as places: their streets, buildings, stops, cut-scene sets and
cameras. route.py puts them in the scene; each function returns the level's pieces:

    place        the streets and everything standing along them (level root child)
    roads        the RoadGraph object
    start        (position, rotation) of the level's start point
    cutscene     the cut-scene group's children (sets and cameras; path child 0)
    stage1       the first driving stage's children (the pick-up)
    stage2       the second stage's children (the drop-off, level 1's fuel stops)
    stops        the stop each stage drives to: the pick-up, the drop-off
    named        the objects the controller names (cameras, cut-scene sets)"""

import math
import random

from scenelib import Obj, Road, components as c, props, vegetation
from scenelib.town import (PARKED_COLOURS, Town, block_kind, house_kind, parked_car, shop_kind,
                           traffic)
from scenelib.walkers import pedestrians
from scenes._stops import stop_zone

GRASS = "#5d8a44"
# Line 5's passenger, walking to her stop and then boarding.
WALKER_SHIRT = "#b63d5a"


def _level(name):
    return dict(place=Obj("Place"), roads=None, start=None, cutscene=[], stage1=[], stage2=[],
                named={}, name=name)


def _start(road, d=10, side=2.0):
    x, y, z = road.at(d, side)
    return ([x, 0, z], [0, road.yaw(d), 0])


def _streets(town, roads, kinds, trees=True, lamps=True, parked=True, shops_on=(),
             skip_sides=()):
    """Lines every road of the town with buildings, trees, lamps and parked cars."""
    b = Obj("Buildings")
    t = Obj("Trees")
    l = Obj("Lamps")
    p = Obj("ParkedCars")
    for r in roads:
        for side in (1, -1):
            if (r.name, side) in skip_sides:
                continue
            k = [shop_kind] if r.name in shops_on else kinds
            town.frontage(b, r, 8, r.length - 8, side, k)
    for r in roads:
        for side in (1, -1):
            if (r.name, side) in skip_sides:
                continue
            if parked:
                town.parked(p, r, 20, r.length - 20, side)
            if trees:
                town.trees(t, r, 6, r.length - 6, side)
            if lamps:
                town.lamps(l, r, 15, r.length - 10, -side if side < 0 else side)
    return [b, t, l, p]


def _countryside(town, roads, seed, kinds=vegetation.TEMPERATE, keep_out=(), near=24, far=60,
                 verge=None):
    """Trees and bushes behind the streets' buildings and out into the fields, where the town
    leaves room (its roads, buildings, stops and reserved spots) and outside `keep_out`
    rectangles (x0, z0, x1, z1); along `verge` roads, grass and bushes on the verge too."""
    def free(x, z, r):
        if any(x0 - r < x < x1 + r and z0 - r < z < z1 + r for x0, z0, x1, z1 in keep_out):
            return False
        return town.free(x, z, r, clearance=1.0)

    o = Obj("Countryside")
    p = vegetation.Planter(o, seed, free)
    for r in roads:
        p.band(r.at, r.length, kinds, near, far, 18, 0.8, (0.8, 1.35))
        p.band(r.at, r.length, vegetation.BUSHES, near - 8, far - 20, 16, 0.6, (0.7, 1.3))
    for r in verge or ():
        p.band(r.at, r.length, kinds, r.width / 2 + 8, r.width / 2 + 20, 14, 0.8, (0.8, 1.3))
        p.band(r.at, r.length, vegetation.BUSHES, r.width / 2 + 2.2, r.width / 2 + 12, 10, 0.7,
               (0.6, 1.2))
        p.band(r.at, r.length, vegetation.TUFTS, r.width / 2 + 0.8, r.width / 2 + 4.2, 5.0,
               0.9, (0.7, 1.4))
    return o


def guidance(name, chain, every=110.0, reserve=None):
    """The way of one stage for the player: a gate (CheckpointsNC) across the road every
    `every` metres and a board of blinking arrows (Arrow) facing the driver beyond each turn.
    chain: the stage's way as (road, from d, to d) pieces in driving order."""
    root = Obj(name)
    pts = []
    for road, d0, d1 in chain:
        n = max(1, int(abs(d1 - d0) // 5))
        for k in range(n + 1):
            d = d0 + (d1 - d0) * k / n
            x, _, z = road.at(d)
            if not pts or math.dist(pts[-1][:2], (x, z)) > 0.5:
                pts.append((x, z, road.width))
    travelled, next_gate, gates = 0.0, every * 0.6, 0
    for i in range(1, len(pts) - 3):
        (ax, az, w), (bx, bz, _) = pts[i - 1], pts[i]
        travelled += math.dist((ax, az), (bx, bz))
        if travelled >= next_gate:
            yaw = math.degrees(math.atan2(bx - ax, bz - az))
            root.add(props.checkpoint(f"Gate{gates}", w, pos=[round(bx, 2), 0, round(bz, 2)],
                                      rot=[0, round(yaw, 2), 0]))
            gates += 1
            next_gate += every
    turns = 0
    for i in range(2, len(pts) - 2):
        (ax, az, w), (bx, bz, _), (cx, cz, _) = pts[i - 2], pts[i], pts[i + 2]
        h_in = math.atan2(bx - ax, bz - az)
        h_out = math.atan2(cx - bx, cz - bz)
        turn = (h_out - h_in + math.pi) % (2 * math.pi) - math.pi
        if abs(turn) < math.radians(45):
            continue
        # A left turn turns the heading towards +x (positive here); a right one away.
        side = -1 if turn > 0 else 1
        dx, dz = math.sin(h_in), math.cos(h_in)
        far = w / 2 + 6.0
        x, z = bx + dx * far, bz + dz * far
        if reserve is not None and reserve(x, z):
            continue
        root.add(props.arrow_set(f"Turn{turns}", side, pos=[round(x, 2), 0, round(z, 2)],
                                 rot=[0, round(math.degrees(h_in) + 180, 2), 0]))
        turns += 1
    return root


def _zone_reserve(town, z, radius=10):
    town.reserve(z.pos[0], z.pos[2], radius)


def _shelter(zone, name="Shelter"):
    """A bus shelter on the pavement beside a stop zone, facing the road."""
    yaw = zone.rot[1]
    a = math.radians(yaw)
    # Zone-frame (-6.3, 0, 1) turned into the world.
    lx, lz = -6.3, 1.0
    x = zone.pos[0] + lx * math.cos(a) + lz * math.sin(a)
    z = zone.pos[2] - lx * math.sin(a) + lz * math.cos(a)
    return props.prop("bus_stop", name, pos=[round(x, 3), 0, round(z, 3)],
                      rot=[0, round(yaw + 90, 3), 0])


def depot(name, pos, yaw):
    o = props.solid(name, [30, 8, 20], pos, [0, yaw, 0])
    o.add(props.box("Hall", [30, 8, 20], "#c6c1b5"))
    o.add(props.box("Roof", [31, 0.6, 21], "#5b6770", (0, 8, 0)))
    for i in range(3):
        o.add(props.box(f"Gate{i}", [6, 5, 0.1], "#8c98a3", (-9 + 9 * i, 0, 10.05)))
    o.add(props.box("Sign", [10, 1.2, 0.2], "#f2c12e", (0, 6.3, 10.1)))
    return o


def fuel_station(name, pos, yaw):
    """Canopy on four pillars over two pumps, the shop behind; the pump lane is its +z side."""
    o = Obj(name, pos=pos, rot=[0, yaw, 0])
    o.add(props.box("Canopy", [14, 0.8, 10], "#d8392b", (0, 5, 0)))
    for i, (x, z) in enumerate(((-6, -4), (6, -4), (-6, 4), (6, 4))):
        o.add(props.solid(f"Pillar{i}", [0.5, 5, 0.5], [x, 0, z]).add(
            props.box("Post", [0.5, 5, 0.5], "#e9e4da")).parent)
    for i, x in enumerate((-3.2, 3.2)):
        pump = props.solid(f"Pump{i}", [1.0, 1.8, 0.7], [x, 0, 0])
        pump.add(props.box("Body", [1.0, 1.8, 0.7], "#f1f1f1"))
        pump.add(props.box("Band", [1.02, 0.4, 0.72], "#d8392b", (0, 1.2, 0)))
        o.add(pump)
    o.add(props.shop("Shop", 16, 10, 4.5, "#f4f1e8", "#d8392b", "#d8392b", pos=[0, 0, -14]))
    o.add(props.box("PriceSign", [2, 5, 0.3], "#d8392b", (9, 0, 6)))
    return o



def _cab_wheel(name, pos, radius=0.2):
    """The driver's steering wheel, tilted towards him: a dark rim of short segments, three
    lighter spokes and a hub, so that it reads as a wheel over his hands, not a disc."""
    wheel = Obj(name, pos=pos, rot=[-55, 0, 0])
    segments = 16
    length = 2 * math.pi * radius / segments * 1.08
    for k in range(segments):
        a = 360 * k / segments
        x, z = radius * math.cos(math.radians(a)), radius * math.sin(math.radians(a))
        # Each segment along the rim's tangent there.
        wheel.add(props.box(f"Rim{k}", [length, 0.035, 0.035], "#1b1b1d",
                            (round(x, 4), -0.0175, round(z, 4)), rot=[0, round(90 - a, 2), 0]))
    for k, a in enumerate((90, 210, 330)):
        x, z = radius / 2 * math.cos(math.radians(a)), radius / 2 * math.sin(math.radians(a))
        wheel.add(props.box(f"Spoke{k}", [radius, 0.02, 0.04], "#5b6068",
                            (round(x, 4), -0.01, round(z, 4)), rot=[0, round(-a, 2), 0]))
    wheel.add(Obj("Hub", pos=[0, 0, 0]).with_components(
        c.shape("cylinder", [0.09, 0.05, 0.09], "#6c717a")))
    return wheel

def level1():
    """Depot to the town centre: the fuel story."""
    L = _level("Depot Road")
    a = Road("DepotRoad", [(0, -60), (0, 230)], width=9)
    b = Road("HighStreet", [(-140, 230), (220, 230)], width=9)
    cc = Road("StationRoad", [(220, 230), (220, 540)], width=9)
    fore = Road("Forecourt", [(220, 385), (192, 385)], width=7, markings=False)
    town = Town([a, b, cc, fore], seed=11)
    L["start"] = _start(a, 30)
    pick = stop_zone("pickpasnger", 0, a, 170, who=dict(woman=True))
    drop = stop_zone("Droppasnger", 0, cc, 270, who=dict(woman=True))
    L["stops"] = [pick, drop]
    # The fuel story: the message on the High Street, the pump in the forecourt.
    msg = b.place(Obj("FuelMessage", tag="masgF"), 230, 0)
    msg.with_components(c.box_collider([10, 4, 6], [0, 2, 0], trigger=True))
    refuel = Obj("Refuel", tag="refuel", pos=[196, 0, 385], rot=[0, -90, 0])
    refuel.with_components(c.box_collider([5, 4, 14], [0, 2, 0], trigger=True))
    refuel.add(Obj("Pump").add(Obj("Marker", pos=[0, 0.05, 0]).with_components(
        c.shape("cylinder", [5, 0.1, 5], "#ffaa0080"))).parent)
    station = fuel_station("FuelStation", [190, 0, 385], 90)
    for z in (pick, drop):
        _zone_reserve(town, z)
    town.reserve(196, 385, 18)
    town.reserve(-1, -40, 20)
    L["stage1"] = [pick, guidance("Guidance", [(a, 30, 170)])]
    L["stage2"] = [msg, refuel, drop, guidance("Guidance", [(a, 170, a.length), (b, 140, b.length),
                                                            (cc, 0, 270)])]
    L["place"].add(town.surfaces(), depot("Depot", [-22, 0, -45], 90), station,
                   _shelter(pick, "PickUpShelter"), _shelter(drop, "DropOffShelter"))
    L["place"].add(*_streets(town, [a, b, cc], [house_kind, house_kind, shop_kind],
                             shops_on=("HighStreet",)))
    L["place"].add(_countryside(town, [a, b, cc], 101))
    L["roads"] = town.graph_object()
    L["place"].add(traffic(town, "Traffic", L["start"][0], seed=1))
    L["place"].add(pedestrians(town, "Pedestrians", L["start"][0], seed=1))
    bus = L["start"][0]
    # The call: the dispatcher's office and the driver's cab side by side, split by a wall,
    # both seen by the split-screen camera; the two stand near the wall, which ends short of the
    # camera, so that a 4:3 screen holds both with their faces large.
    call = Obj("CallSet", pos=[-600, 0, 0])
    call.add(props.box("Floor", [16, 0.1, 8], "#6f6a64"),
             props.box("Divider", [0.4, 6, 5], "#111111", (0, 0, -1.5)),
             props.box("OfficeWall", [8, 5, 0.2], "#b9c7d2", (-4, 0, -3.5)),
             props.box("Desk", [3, 0.9, 1.2], "#7a5a3a", (-2.0, 0, -1)),
             props.box("Phone", [0.3, 0.15, 0.2], "#222222", (-1.3, 0.9, -1)),
             props.person("Dispatcher", "#3f4a8a", pos=[-2.0, 0, -2.2], rot=[0, 0, 0],
                          pose="phone"),
             props.box("CabWall", [8, 5, 0.2], "#2f3b44", (4, 0, -3.5)),
             # The driver's seat and wheel, below his face: the camera films over the wheel.
             props.box("Seat", [0.6, 0.5, 0.55], "#3a3f46", (2.0, 0, -1.75)),
             props.box("SeatBack", [0.6, 0.8, 0.12], "#3a3f46", (2.0, 0.5, -2.05), rot=[-8, 0, 0]),
             _cab_wheel("Wheel", [2.0, 0.98, -1.32]),
             props.person("Driver", "#c49a2d", pos=[2.0, 0, -1.8], rot=[0, 0, 0], woman=False,
                          pose="sit"),
             props.box("Windscreen", [6, 2.4, 0.1], "#a9cbe0", (4, 1.5, -3.3)))
    calling = Obj("Calling", call, active=False)
    double = props.cutscene_camera("DoubleScreen", (-600, 2.3, 4.6), (-600, 1.2, -1.9),
                                   depth=2, active=False)
    # The cameras by their subjects: the bus at the depot (0 s), the bus close (4.2 s), the call
    # (6.5 s), then the passenger waiting at the Depot Road stop (26.5 s to 53.8 s), filmed
    # along the pavement so that the traffic passes beside her, not in front.
    wait = (pick.pos[0] - 3.4, pick.pos[2] + 3.2)
    L["cutscene"] = [
        props.cutscene_camera("Cam2", (2.5, 8.5, -12), (-7, 1.5, -36), depth=1, active=False),
        props.cutscene_camera("Cam3First", (bus[0] + 7, 2.4, bus[2] + 14),
                              (bus[0], 1.6, bus[2]), depth=1, active=False),
        calling, double,
        props.cutscene_camera("Cam1", (wait[0] + 0.6, 1.9, wait[1] - 6.5),
                              (wait[0] - 0.5, 1.1, wait[1]), depth=3, active=False)]
    L["named"] = dict(CAM2=L["cutscene"][0], cam31stlvl=L["cutscene"][1], CALINGSCN=calling,
                      doublescrn=double, cam1=L["cutscene"][4])
    return L


def plane(name, pos, yaw=0, pitch=0):
    o = Obj(name, pos=pos, rot=[pitch, yaw, 0])
    o.add(Obj("Fuselage", rot=[90, 0, 0]).with_components(
        c.shape("cylinder", [4, 36, 4], "#f2f2f2")))
    o.add(props.box("Wings", [34, 0.5, 5], "#dcdcdc", (0, -0.8, 1)))
    o.add(props.box("Tail", [0.5, 6, 4], "#1e5fa8", (0, 1, -16)))
    o.add(props.box("Stabiliser", [11, 0.4, 3], "#dcdcdc", (0, 1.2, -16)))
    for i, x in enumerate((-7, 7)):
        o.add(Obj(f"Engine{i}", pos=[x, -1.8, 3], rot=[90, 0, 0]).with_components(
            c.shape("cylinder", [2, 4, 2], "#b0b0b0")))
    return o


def level2():
    """The airport: a passenger off the morning flight to the Grand Hotel."""
    L = _level("Airport")
    a = Road("TerminalRoad", [(0, -60), (0, 170)], width=10)
    b = Road("AirportRoad", [(0, 170), (40, 240), (40, 620)], width=9)
    cc = Road("HotelStreet", [(40, 620), (-120, 620)], width=9)
    town = Town([a, b, cc], seed=22)
    L["start"] = _start(a, 20)
    pick = stop_zone("pickpasnger", 1, a, 130, who=dict(woman=True))
    drop = stop_zone("Droppasnger", 1, cc, 110, who=dict(woman=True))
    L["stops"] = [pick, drop]
    for z in (pick, drop):
        _zone_reserve(town, z)
    L["stage1"] = [pick, guidance("Guidance", [(a, 20, 130)])]
    L["stage2"] = [drop, guidance("Guidance", [(a, 130, a.length), (b, 0, b.length),
                                               (cc, 0, 110)])]
    # The terminal on the kerb side of the terminal road, the runway beyond it.
    airport = Obj("Airport")
    term = props.solid("Terminal", [40, 14, 130], [-34, 0, 70])
    term.add(props.box("Hall", [40, 14, 130], "#c9d3db"),
             props.box("Glass", [0.2, 9, 120], "#8fb7d1", (20.1, 1, 0)),
             props.box("Canopy", [8, 0.5, 120], "#e7e7e7", (24, 6, 0)),
             props.box("Sign", [0.3, 2, 20], "#1e5fa8", (20.3, 10.5, 0)))
    tower = props.solid("Tower", [6, 40, 6], [-95, 0, -40])
    tower.add(Obj("Shaft", pos=[0, 17, 0]).with_components(c.shape("cylinder", [5, 34, 5], "#dedede")),
              props.box("Cab", [9, 4, 9], "#6f9fbf", (0, 34, 0)))
    runway = Obj("Runway", pos=[-300, 0.02, 250])
    runway.with_components(c.shape("box", [50, 0.04, 1300], "#2e3033"))
    for i in range(26):
        runway.add(Obj(f"Stripe{i}", pos=[0, 0.03, -620 + i * 50]).with_components(
            c.shape("box", [1, 0.01, 25], "#f4f4f4")))
    taxi = Obj("Taxiway", pos=[-160, 0.02, 60]).with_components(
        c.shape("box", [240, 0.04, 24], "#3b3d40"))
    hangar = props.solid("Hangar", [60, 18, 40], [-150, 0, 200])
    hangar.add(props.box("Shell", [60, 18, 40], "#a7adb3"))
    parked_plane = plane("ParkedPlane", [-170, 4.2, 60], 90)
    airport.add(term, tower, runway, taxi, hangar, parked_plane)
    car_park = Obj("CarPark")
    kinds = random.Random(14)
    for i in range(14):
        car = parked_car(f"Car{i}", PARKED_COLOURS[i % len(PARKED_COLOURS)], kinds)
        car.pos, car.rot = [22 + (i % 2) * 6, 0, 10 + (i // 2) * 6], [0, 90, 0]
        car_park.add(car)
    hotel = props.block("GrandHotel", 30, 20, 28.8, "#d9c7a3", pos=[-60, 0, 600], rot=[0, 0, 0])
    town.reserve(-60, 600, 22)
    town.reserve(25, 30, 30)
    L["place"].add(town.surfaces(), airport, car_park, hotel, _shelter(drop, "DropOffShelter"))
    L["place"].add(*_streets(town, [b, cc], [block_kind, house_kind, shop_kind],
                             skip_sides=(("AirportRoad", 1),)))
    fields = Obj("Fields")
    for i in range(6):
        fields.add(Obj(f"Field{i}", pos=[130, 0.01, 260 + i * 60]).with_components(
            c.shape("box", [120, 0.02, 55], ["#8fae4f", "#b8a85a", "#7d9d45"][i % 3])))
    L["place"].add(fields)
    # Not on the airfield (west of the terminal road), the car park or the fields.
    L["place"].add(_countryside(town, [a, b, cc], 202, keep_out=[
        (-400, -450, -6, 590), (18, 5, 34, 60), (70, 232, 190, 588)]))
    L["roads"] = town.graph_object()
    L["place"].add(traffic(town, "Traffic", L["start"][0], seed=2))
    L["place"].add(pedestrians(town, "Pedestrians", L["start"][0], seed=2))
    # The landing: the flight on its final approach over the runway; then the passengers in
    # the terminal doorway.
    landing = Obj("Landing")
    landing.add(plane("Flight207", [-300, 28, -180], 0, -4),
                # Beside the runway under the approach, the flight filling the sky.
                props.cutscene_camera("LandingCam", (-272, 10, -132), (-300, 25, -178), depth=1))
    crowd = Obj("AirportPassengers", active=False)
    for i in range(6):
        crowd.add(props.person(f"Traveller{i}", ["#b63d5a", "#3d6fb6", "#d69a2d", "#6a3db6"][i % 4],
                               pos=[-11 + (i % 3) * 1.3, 0, 60 + (i // 3) * 2.2 + (i % 2) * 0.7],
                               rot=[0, 90, 0]))
        crowd.add(props.box(f"Case{i}", [0.4, 0.6, 0.25], "#333333",
                            (-10.4 + (i % 3) * 1.3, 0, 60.4 + (i // 3) * 2.2)))
    # On the kerb of the terminal road: the road's traffic passes behind the camera's shoulder.
    crowd.add(props.cutscene_camera("TerminalCam", (-5.4, 2.1, 54), (-9.7, 1.0, 61.5), depth=1))
    L["cutscene"] = [landing, crowd]
    L["named"] = dict(LANDINGSCN=landing, AIRPORTPASNGRSS=crowd)
    return L


def school(name, pos, yaw):
    o = props.solid(name, [50, 10, 20], pos, [0, yaw, 0])
    o.add(props.box("Hall", [50, 10, 20], "#d9b38c"),
          props.box("Roof", [51, 0.6, 21], "#7a3b2a", (0, 10, 0)),
          props.box("Entrance", [8, 4, 0.2], "#6b4a2b", (0, 0, 10.1)),
          props.box("Clock", [2, 2, 0.2], "#f4f1e8", (0, 7, 10.1)))
    windows = o.add(Obj("Windows"))
    for f in range(2):
        for k in range(10):
            if f == 0 and 4 <= k <= 5:
                continue
            windows.add(props.box(f"W{f}{k}", [2.4, 1.8, 0.1], "#a9cbe0",
                                  (-22.5 + k * 5, 1.2 + f * 4.2, 10.05)))
    return o


def level3():
    """The school run, in the school bus."""
    L = _level("Oak Lane")
    a = Road("OakLane", [(0, -60), (0, 210)], width=9)
    b = Road("MillRoad", [(0, 210), (-250, 210)], width=9)
    cc = Road("SchoolRoad", [(-250, 210), (-250, 470)], width=9)
    town = Town([a, b, cc], seed=33)
    L["start"] = _start(a, 30)
    # Mia, off to school.
    mia = dict(woman=True, height=1.35)
    pick = stop_zone("pickpasnger", 2, a, 160, look=("#d63d8a", "#2c3a6a", "#e0b18f"), who=mia)
    drop = stop_zone("Droppasnger", 2, cc, 200, look=("#d63d8a", "#2c3a6a", "#e0b18f"), who=mia)
    L["stops"] = [pick, drop]
    for z in (pick, drop):
        _zone_reserve(town, z)
    L["stage1"] = [pick, guidance("Guidance", [(a, 30, 160)])]
    L["stage2"] = [drop, guidance("Guidance", [(a, 160, a.length), (b, 0, b.length),
                                               (cc, 0, 200)])]
    # The school on the kerb side of School Road, the playground beside it.
    sch = school("RiversideSchool", [-284, 0, 400], 90)
    town.reserve(-284, 400, 30)
    yard = Obj("Playground", pos=[-290, 0.02, 350]).with_components(
        c.shape("box", [40, 0.04, 30], "#b86b4b"))
    town.reserve(-290, 350, 22)
    L["place"].add(town.surfaces(), sch, yard, _shelter(pick, "PickUpShelter"), _shelter(drop, "DropOffShelter"))
    L["place"].add(*_streets(town, [a, b, cc], [house_kind]))
    L["place"].add(_countryside(town, [a, b, cc], 303))
    L["roads"] = town.graph_object()
    L["place"].add(traffic(town, "Traffic", L["start"][0], seed=3))
    L["place"].add(pedestrians(town, "Pedestrians", L["start"][0], seed=3))
    bus = L["start"][0]
    # From the far kerb, under the street trees' crowns and clear of the parked cars.
    L["cutscene"] = [props.cutscene_camera("Cam3", (bus[0] + 6.5, 2.3, bus[2] + 11),
                                  (bus[0], 1.4, bus[2] + 1.5), depth=1)]
    L["named"] = dict(CAM3=L["cutscene"][0])
    return L


def level4():
    """Line 5 at rush hour, in the articulated bus; the passenger hurries to the stop."""
    L = _level("Park Avenue")
    a = Road("ParkAvenue", [(0, -60), (0, 190)], width=10)
    b = Road("CanalStreet", [(0, 190), (210, 190)], width=9)
    cc = Road("MarketStreet", [(210, 190), (210, 430)], width=9)
    d = Road("StationSquare", [(210, 430), (380, 430)], width=10)
    town = Town([a, b, cc, d], seed=44)
    L["start"] = _start(a, 30)
    # The one hurrying to the stop (route.py's Walker) is the one who boards.
    her = (WALKER_SHIRT, None, None)
    pick = stop_zone("pickpasnger", 3, a, 170, waiting=False, look=her, who=dict(woman=True))
    drop = stop_zone("Droppasnger", 3, d, 120, look=her, who=dict(woman=True))
    L["stops"] = [pick, drop]
    for z in (pick, drop):
        _zone_reserve(town, z)
    L["stage1"] = [pick, guidance("Guidance", [(a, 30, 170)])]
    L["stage2"] = [drop, guidance("Guidance", [(a, 170, a.length), (b, 0, b.length),
                                               (cc, 0, cc.length), (d, 0, 120)])]
    # Her house across the pavement from the stop; she walks out of its door at 5 s.
    home = props.house("HerHouse", 10, 9, 6.5, "#e4d6c0", "#4c5a62", pos=[-18, 0, 126],
                       rot=[0, 90, 0])
    town.reserve(-18, 122, 8)
    L["place"].add(town.surfaces(), home, _shelter(pick, "PickUpShelter"), _shelter(drop, "DropOffShelter"))
    L["place"].add(*_streets(town, [a, b, cc, d], [block_kind, shop_kind, house_kind],
                             shops_on=("MarketStreet",)))
    L["place"].add(_countryside(town, [a, b, cc, d], 404, near=30, far=60))
    L["roads"] = town.graph_object()
    L["place"].add(traffic(town, "Traffic", L["start"][0], seed=4))
    L["place"].add(pedestrians(town, "Pedestrians", L["start"][0], seed=4))
    # On the pavement by the stop, her front garden and her way to the stop in view.
    cam = props.cutscene_camera("WalkCam", (-7.2, 1.9, 118.5), (-11.5, 1.1, 125.0), depth=1)
    # The opening frames: black bars above and below the picture, gone with the cut-scene.
    bars = Obj("Letterbox", pos=[0, 0, 0.6])
    bars.add(Obj("Top", pos=[0, 0.3, 0]).with_components(c.shape("box", [1.4, 0.12, 0.01],
                                                                 "#000000")),
             Obj("Bottom", pos=[0, -0.3, 0]).with_components(c.shape("box", [1.4, 0.12, 0.01],
                                                                     "#000000")))
    cam.add(Obj("FullUnfade", bars, active=False))
    L["cutscene"] = [cam]
    L["named"] = dict(fullunfade=cam.child("FullUnfade"))
    L["walk"] = dict(start=[-15, 0, 126], way=[[-12, 0, 126], [-8, 0, 124], [-6.6, 0, 118.5]])
    return L


def level5():
    """The open road: from the village over the hills to Lakeside."""
    L = _level("Open Road")
    a = Road("VillageStreet", [(0, -60), (0, 150)], width=9)
    b = Road("CountryRoad", [(0, 150), (50, 330), (30, 560), (110, 820), (120, 1050)], width=9)
    cc = Road("LakesideStreet", [(120, 1050), (120, 1230)], width=9)
    town = Town([a, b, cc], seed=55)
    L["start"] = _start(a, 30)
    pick = stop_zone("pickpasnger", 4, a, 150)
    drop = stop_zone("Droppasnger", 4, cc, 120)
    L["stops"] = [pick, drop]
    for z in (pick, drop):
        _zone_reserve(town, z)
    L["stage1"] = [pick, guidance("Guidance", [(a, 30, 150)])]
    L["stage2"] = [drop, guidance("Guidance", [(a, 150, a.length), (b, 0, b.length),
                                               (cc, 0, 120)], every=200)]
    country = Obj("Countryside")
    fences = country.add(Obj("Fences"))
    fields = country.add(Obj("Fields"))
    n = 0
    for d in range(30, int(b.length) - 30, 40):
        for side in (1, -1):
            x, _, z = b.at(d, side * 9)
            fences.add(props.prop("fence", f"F{n}", pos=[x, 0, z], rot=[0, b.yaw(d), 0]))
            n += 1
    for i in range(10):
        x, _, z = b.at(40 + i * 95, (-1) ** i * 60)
        fields.add(Obj(f"Field{i}", pos=[x, 0.01, z], rot=[0, b.yaw(40 + i * 95), 0])
                   .with_components(c.shape("box", [90, 0.02, 80],
                                            ["#8fae4f", "#c2b260", "#6f9a3e", "#a7b956"][i % 4])))
    hills = country.add(Obj("Hills"))
    for i, (x, z, r) in enumerate(((-260, 400, 120), (300, 600, 150), (-200, 900, 140),
                                   (380, 1000, 110))):
        hills.add(Obj(f"Hill{i}", pos=[x, -r * 0.6, z]).with_components(
            c.shape("sphere", [2 * r, 1.4 * r, 2 * r], "#6d8f48")))
    lake = Obj("Lake", pos=[260, 0.03, 1180]).with_components(
        c.shape("cylinder", [220, 0.04, 160], "#3f7fb5"))
    L["place"].add(town.surfaces(), country, lake, _shelter(pick, "PickUpShelter"), _shelter(drop, "DropOffShelter"))
    L["place"].add(*_streets(town, [a, cc], [house_kind, shop_kind]))
    # Not on the fields, the lake or the hills.
    keep = [(f.pos[0] - 48, f.pos[2] - 48, f.pos[0] + 48, f.pos[2] + 48) for f in fields.children]
    keep += [(h.pos[0] - 0.55 * r, h.pos[2] - 0.55 * r, h.pos[0] + 0.55 * r, h.pos[2] + 0.55 * r)
             for h, r in zip(hills.children, (120, 150, 140, 110))]
    keep.append((30, 1080, 490, 1280))
    L["place"].add(_countryside(town, [a, b, cc], 505, keep_out=keep, near=12, verge=[b]))
    L["roads"] = town.graph_object()
    L["place"].add(traffic(town, "Traffic", L["start"][0], seed=5))
    L["place"].add(pedestrians(town, "Pedestrians", L["start"][0], seed=5))
    # Above and behind the bus, the village street and the hills ahead of it.
    bus = L["start"][0]
    L["cutscene"] = [props.cutscene_camera("RoadCam", (bus[0] + 2, 9, bus[2] - 21),
                                  (bus[0], 0, bus[2] + 10), depth=1)]
    return L


LEVELS = [level1, level2, level3, level4, level5]
