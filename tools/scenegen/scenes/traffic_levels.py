"""The five levels of the traffic-rule scene, each a road layout with its checkpoints where a
driving test puts them. Every level starts at the origin facing north (+z; a bus's left is +x)
and only one is shown at a time, so they share the ground.

A level object holds, in order: Path (child 0) with its four stages, Zones (the checkpoints),
Roads (the RoadGraph the autopilot follows) and, outside fixtures, the road surfaces, the
buildings and the traffic. What the stages hold:
  stage 0  what the level starts with that later goes: the closed level crossing with its
           train (level 3), the herd on the road (level 5)
  stage 1  green arrows along the way on, shown on a correct action (level 5: the herd off the
           road, when the animal hold ends)
  stage 2  cones at the place of a fault, shown on a wrong action
  stage 3  the level crossing open again, once the train has passed (level 3)

The ways a level ends: level 1 a finish zone (fail: the wrong ways at the junction), level 2
the refuel stop (fail: the no-entry street), level 3 a finish zone (fail: the farm track, or
giving up from the pause panel), levels 4 and 5 the rule check with the result board (fail:
a missed rule; in level 5 also driving into the herd)."""

from scenelib import Component, Obj, Road, RoadNetwork
from scenelib.town import Town, house_kind, shop_kind, traffic
from scenelib.walkers import pedestrians
from scenes import traffic_hud as hud, traffic_kit as kit

WIDTH = 10  # every road: two lanes
START = ((0, 0, -15), (0, 0, 0))
# Each lesson's cars, and how far from the start the nearest may stand (beyond the first view
# up the main road).
TRAFFIC_CARS = 5
LESSON_WALKERS = 6
TRAFFIC_CLEAR_OF_START = 100.0
# How near the junction's holds the player keeps the other ways waiting: from the light's zone
# through the junction.
HOLD_RADIUS = 35.0
# Where walkers cross at a lesson's light: this far past the light's zone centre (its stop line
# is 4.7 m on, the road across begins 9 m on), far enough ahead of a car standing at the line
# that it does not keep them waiting, short of the corner.
LIGHT_CROSSING = 8.0


class Level:
    """What one level gives the scene: its object, its start pose, and the parts the
    controller names."""

    def __init__(self, k, fixture):
        self.root = Obj(f"L{k}", active=False)
        self.path = self.root.add(Obj("Path"))
        self.stages = [self.path.add(Obj(f"Stage{i}", active=i == 0)) for i in range(4)]
        self.zones = self.root.add(Obj("Zones"))
        self.fixture = fixture
        self.light_crossings = []
        self.roads = []
        self.train = None

    def road(self, name, points):
        r = Road(name, points, width=WIDTH)
        self.roads.append(r)
        return r

    def put(self, road, obj, d, side=0.0, reverse=False, where=None):
        (where or self.zones).add(road.place(obj, d, side, reverse=reverse))
        return obj

    def light(self, road, light, d):
        """The lesson's light at d along road, with the walkers' crossing past its stop line."""
        self.light_crossings.append((road, d + LIGHT_CROSSING))
        return self.put(road, light, d)

    def hold_junction(self, node, ways_in):
        """While the player is near the lesson's light, the traffic coming into its junction
        by the other ways (each a unit (x, z) direction of travel towards the node) waits at a
        line 9 m short of it, in its lane, so the player's green is the player's own."""
        holds = self.root.add(Obj("JunctionHolds"))
        for k, (dx, dz) in enumerate(ways_in):
            x = node[0] - dx * 9 + -dz * WIDTH / 4
            z = node[1] - dz * 9 + dx * WIDTH / 4
            holds.add(Obj(f"Hold{k}", pos=[round(x, 3), 0, round(z, 3)]).with_components(
                Component("TrafficStop", dict(whileOccupied=True, playerOnly=True,
                                              radius=HOLD_RADIUS))))

    def finish_roads(self, seed, country=False, reserve=(), extra=()):
        """The RoadGraph and, outside fixtures, the streets: a town's buildings, trees and
        lamps, or in the country only trees; `reserve` keeps (x, z, radius) spots clear."""
        network = RoadNetwork(*self.roads)
        self.root.add(Obj("Roads").with_components(network.graph()))
        if self.fixture:
            return
        town = Town(self.roads, seed=seed)
        for z in self.zones.walk():
            if z.pos is not None and z.parent is self.zones:
                town.reserve(z.pos[0], z.pos[2], 8)
        for spot in reserve:
            town.reserve(*spot)
        scenery = self.root.add(Obj("Scenery"))
        scenery.add(town.surfaces(), *extra)
        buildings, trees, lamps = Obj("Buildings"), Obj("Trees"), Obj("Lamps")
        for r in self.roads:
            for side in (1, -1):
                if not country:
                    town.frontage(buildings, r, 8, r.length - 8, side, [house_kind, shop_kind])
                    town.lamps(lamps, r, 15, r.length - 10, side)
                town.trees(trees, r, 6, r.length - 6, side, every=12 if country else 18,
                           kind="pine" if country else "round")
        scenery.add(buildings, trees, lamps)
        # Traffic on the lesson's streets, out of the first view and clear of the checkpoints;
        # the zones do not see it, so the lesson's verdicts are the player's alone.
        self.root.add(traffic(town, "Traffic", START[0], count=TRAFFIC_CARS, seed=seed,
                              clear_of_start=TRAFFIC_CLEAR_OF_START))
        # People on the pavements and crossing at the light; the lesson's own zebra keeps its
        # own walkers.
        self.root.add(pedestrians(town, "Pedestrians", START[0], count=LESSON_WALKERS, zebras=0,
                                  seed=seed, lights=self.light_crossings))


def level1(ctrl, ui, fixture):
    """Lesson 1: a light at a crossroads and a right turn, then the finish."""
    lv = Level(0, fixture)
    main = lv.road("Main", [(0, -30), (0, 120), (0, 220)])
    cross = lv.road("Cross", [(70, 120), (0, 120), (-170, 120)])  # east to west
    lv.put(main, kit.hint_zone("RightTurnHint", "turnRIGHT", WIDTH), 70)
    light = kit.traffic_light("Light", WIDTH, ctrl, hud.signal(ui["signals"], "Light1"))
    lv.light(main, light, 136)
    lv.put(cross, kit.right_turn("RightTurn", WIDTH), 84)
    lv.put(main, kit.wrong_way("WrongWayNorth", WIDTH), 200)
    lv.put(cross, kit.wrong_way("WrongWayEast", WIDTH), 30, reverse=True)
    lv.put(cross, kit.finish("Finish", WIDTH), 200)
    lv.stages[1].add(kit.arrows("Arrows", cross, [100, 130, 160]))
    lv.stages[2].add(kit.cones("Cones", main, 143, WIDTH))
    lv.hold_junction((0, 120), [(-1, 0), (1, 0), (0, -1)])
    lv.finish_roads(seed=31)
    return lv


def level2(ctrl, ui, fixture):
    """Lesson 2: a left turn (straight on is a one-way street against you), a zebra crossing,
    and the petrol station where the lesson ends with a fill-up."""
    lv = Level(1, fixture)
    main = lv.road("Main", [(0, -30), (0, 100), (0, 170)])
    high = lv.road("High", [(0, 100), (190, 100)])  # west to east: a left turn off Main
    lv.put(main, kit.hint_zone("LeftTurnHint", "turnleft", WIDTH), 70)
    lv.put(high, kit.left_turn("LeftTurn", WIDTH, ctrl, ui["leftturn"]), 14)
    lv.put(main, kit.fail_now("NoEntry", WIDTH), 160)
    signs = lv.put(main, Obj("NoEntrySigns"), 140)
    signs.add(kit.sign_post("Left", kit.RED, WIDTH / 2 + 1),
              kit.sign_post("Right", kit.RED, -(WIDTH / 2 + 1)))
    lv.put(high, kit.hint_zone("ZebraNotice", "zebramaasge", WIDTH), 50)
    lv.put(high, kit.zebra("Zebra", WIDTH), 95)
    # The snap point lines the bus up in the bay before the pump, 9 m on.
    bay = lv.put(high, Obj("PumpBay"), 159)
    lv.put(high, kit.snap_point("PumpLane", WIDTH, bay), 150)
    lv.put(high, kit.refuel("Pump", WIDTH), 176)
    lv.stages[1].add(kit.arrows("Arrows", high, [30, 120]))
    lv.stages[2].add(kit.cones("Cones", high, 60, WIDTH))
    lv.finish_roads(seed=32, reserve=[(170, 110, 16)],
                    extra=[kit.petrol_station("PetrolStation", [176, 0, 111])])
    return lv


def level3(ctrl, ui, fixture):
    """Lesson 3: a right turn onto the road over the railway; the bus waits at the level
    crossing for the train, then drives on to the finish."""
    lv = Level(2, fixture)
    main = lv.road("Main", [(0, -30), (0, 90)])
    west = lv.road("West", [(60, 90), (0, 90), (-200, 90)])  # the farm track east, the rail road west
    lv.put(main, kit.hint_zone("RightTurnHint", "turnRIGHT", WIDTH), 70)
    lv.put(west, kit.right_turn("RightTurn", WIDTH), 74)
    lv.put(west, kit.wrong_way("FarmTrack", WIDTH), 25, reverse=True)
    lv.put(west, kit.rail_crossing("LevelCrossing", WIDTH), 152)
    # The railway crosses at x = -110: the barrier comes down 9 m before it.
    lv.put(west, kit.barrier("Barrier", WIDTH), 161, where=lv.stages[0])
    lv.train = lv.stages[0].add(Obj("Railway", pos=[-110, 0, 90])).add(kit.train("Train"))
    lv.put(west, kit.barrier("BarrierRaised", WIDTH, raised=True), 161, where=lv.stages[3])
    lv.put(west, kit.finish("Finish", WIDTH), 230)
    lv.stages[1].add(kit.arrows("Arrows", west, [100, 120]))
    lv.stages[2].add(kit.cones("Cones", west, 85, WIDTH))
    tracks = Obj("Tracks", pos=[-110, 0, 90])
    # Long enough for the whole run of the train, which crosses from 110 m south to 110 m north.
    tracks.add(kit.rails("Rails", 320))
    lv.finish_roads(seed=33, country=True, reserve=[(-110, 90, 14)], extra=[tracks])
    return lv


def level4(ctrl, ui, fixture):
    """The driving test: a left turn, a zebra crossing, a light and a right turn, then the
    rule check at the test centre."""
    lv = Level(3, fixture)
    main = lv.road("Main", [(0, -30), (0, 100), (0, 170)])
    a = lv.road("A", [(0, 100), (150, 100), (210, 100)])  # west to east
    b = lv.road("B", [(150, 100), (150, 250)])  # a right turn off A, north
    lv.put(main, kit.hint_zone("LeftTurnHint", "turnleft", WIDTH), 70)
    lv.put(main, kit.wrong_way("WrongWayNorth", WIDTH), 180)
    lv.put(a, kit.left_turn("LeftTurn", WIDTH, ctrl, ui["leftturn"]), 14)
    lv.put(a, kit.hint_zone("ZebraNotice", "zebramaasge", WIDTH), 45)
    lv.put(a, kit.zebra("Zebra", WIDTH), 80)
    lv.put(a, kit.hint_zone("RightTurnHint", "turnRIGHT", WIDTH), 105)
    light = kit.traffic_light("Light", WIDTH, ctrl, hud.signal(ui["signals"], "Light4"))
    lv.light(a, light, 136)
    lv.put(b, kit.right_turn("RightTurn", WIDTH), 14)
    lv.put(a, kit.wrong_way("WrongWayEast", WIDTH), 190)
    lv.put(b, kit.rule_check("TestCentre", WIDTH), 120)
    lv.stages[1].add(kit.arrows("Arrows", b, [40, 70, 100]))
    lv.stages[2].add(kit.cones("Cones", a, 120, WIDTH))
    lv.hold_junction((150, 100), [(0, -1), (-1, 0)])
    lv.finish_roads(seed=34, reserve=[(170, 220, 16)],
                    extra=[kit.test_centre("TestCentreBuilding", [172, 0, 220])])
    return lv


def level5(ctrl, ui, fixture):
    """The country test (its verdicts leave the road as it is): a herd on the road that the
    driver waits for with the hazard lights on, a light, a left turn, a zebra crossing and a
    right turn, then the rule check."""
    lv = Level(4, fixture)
    main = lv.road("Main", [(0, -30), (0, 170), (0, 240)])
    a = lv.road("A", [(0, 170), (140, 170), (200, 170)])  # west to east
    b = lv.road("B", [(140, 170), (140, 290)])  # a right turn off A, north
    lv.put(main, kit.hint_zone("AnimalWarning", "WARNINGBOTHINDICATOR", WIDTH), 60)
    lv.put(main, kit.animal_zone("AnimalCrossing", WIDTH), 100)
    # The herd stands across the road until the hold ends; driving into it fails the test.
    herd = lv.put(main, Obj("Herd"), 118, where=lv.stages[0])
    herd.add(kit.herd("Cattle", WIDTH), kit.fail_now("IntoTheHerd", WIDTH))
    lv.put(main, kit.herd("Cattle", WIDTH, spread=0.6), 118, side=-14, where=lv.stages[1])
    lv.put(main, kit.hint_zone("LeftTurnHint", "turnleft", WIDTH), 150)
    light = kit.traffic_light("Light", WIDTH, ctrl, hud.signal(ui["signals"], "Light5"))
    lv.light(main, light, 186)
    lv.put(main, kit.wrong_way("WrongWayNorth", WIDTH), 250)
    lv.put(a, kit.left_turn("LeftTurn", WIDTH, ctrl, ui["leftturn"]), 14)
    lv.put(a, kit.hint_zone("ZebraNotice", "zebramaasge", WIDTH), 40)
    lv.put(a, kit.zebra("Zebra", WIDTH), 75)
    lv.put(a, kit.hint_zone("RightTurnHint", "turnRIGHT", WIDTH), 100)
    lv.put(b, kit.right_turn("RightTurn", WIDTH), 14)
    lv.put(a, kit.wrong_way("WrongWayEast", WIDTH), 185)
    lv.put(b, kit.rule_check("TestCentre", WIDTH), 100)
    lv.hold_junction((0, 170), [(-1, 0), (0, -1)])
    lv.finish_roads(seed=35, country=True, reserve=[(162, 270, 16)],
                    extra=[kit.test_centre("TestCentreBuilding", [162, 0, 270])])
    return lv


LEVEL_BUILDERS = [level1, level2, level3, level4, level5]
