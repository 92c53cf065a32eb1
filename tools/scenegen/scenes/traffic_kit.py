"""The traffic-rule mode's checkpoints and road props, placed by the levels of traffic.py.

Every checkpoint is a trigger zone across the road, 4 m high, facing the way the test is
driven; its tag names its kind and its children 0 and 1 are the two display objects that the
vehicle's handler switches (what each shows is chosen per kind below). The traffic light, the
left-turn zone and the snap point carry behaviours of their own."""

from scenelib import Component, Obj, components as c, props

ZONE_HEIGHT = 4
ZONE_DEPTH = 8

# Looks of the zone markers and props.
MARK = {"hint": "#3080ff40", "check": "#ffd00050", "finish": "#20c04060", "fail": "#ff303050",
        "fuel": "#ffa00050", "rule": "#a040ff50"}
WHITE = "#f4f4f0"
RED = "#d02020"
AMBER = "#f0a000"
GREEN = "#20c040"
DARK = "#202428"


def _box(size, center=None):
    return c.box_collider(size, center or [0, size[1] / 2, 0], trigger=True)


def _marker(color, width, depth):
    return Obj("Marker", pos=[0, 0.05, 0]).with_components(
        c.shape("box", [width, 0.02, depth], color))


def sign_post(name, color, side, height=2.6, active=True):
    """A sign on a post at the roadside (side: metres to the zone's left, negative right)."""
    sign = Obj(name, active=active, pos=[side, 0, 0])
    sign.add(Obj("Post", pos=[0, height / 2, 0]).with_components(
        c.shape("cylinder", [0.12, height, 0.12], "#9a9a9a")))
    sign.add(Obj("Plate", pos=[0, height, 0]).with_components(
        c.shape("box", [0.9, 0.9, 0.08], color)))
    return sign


def zone(name, tag, width, depth=ZONE_DEPTH, look="check", first=None, second=None):
    """A checkpoint zone; `first` and `second` are its children 0 and 1 (a road marking and
    a roadside sign when not given)."""
    z = Obj(name, tag=tag).with_components(_box([width, ZONE_HEIGHT, depth]))
    z.add(first or _marker(MARK[look], width, depth))
    z.add(second or sign_post("Sign", MARK[look][:7], -(width / 2 + 1)))
    return z


# Kinds whose two children mean something particular ----------------------------------------

def hint_zone(name, tag, width):
    """turnleft, turnRIGHT, zebramaasge, WARNINGBOTHINDICATOR: the zone shows a hint."""
    return zone(name, tag, width, look="hint")


def finish(name, width):
    """"Complete": the marking goes as the bus halts on it, the chequered flag shows."""
    flag = Obj("Flag", active=False, pos=[-(width / 2 + 1), 0, 0])
    flag.add(Obj("Pole", pos=[0, 2, 0]).with_components(
        c.shape("cylinder", [0.1, 4, 0.1], "#9a9a9a")))
    flag.add(Obj("Cloth", pos=[0.6, 3.5, 0]).with_components(
        c.shape("box", [1.2, 0.8, 0.05], "#ffffff")))
    return zone(name, "Complete", width, 10, "finish", second=flag)


def wrong_way(name, width):
    """"FAIL": the bus is halted on a road the test does not take; marking and sign go."""
    return zone(name, "FAIL", width, look="fail",
                second=sign_post("NoEntrySign", RED, -(width / 2 + 1)))


def rule_check(name, width):
    """"RULECHCK": the test centre's bay, where the result board is given."""
    return zone(name, "RULECHCK", width, 10, "rule")


def right_turn(name, width):
    """"rightindicator": just round a right turn, judged on entry by the indicator."""
    return zone(name, "rightindicator", width)


def zebra(name, width):
    """"zebracrossing": the stripes; child 0 the walkers across (shown when the bus comes),
    child 1 the walkers waiting at the kerb (hidden then)."""
    z = Obj(name, tag="zebracrossing").with_components(_box([width, ZONE_HEIGHT, 6]))
    crossed = z.add(Obj("WalkersAcross", active=False))
    waiting = z.add(Obj("WalkersWaiting"))
    for i, x in enumerate((-0.6, 0.6)):
        crossed.add(_walker(f"W{i}", [width / 2 + 1.2 + x, 0, 0]))
        waiting.add(_walker(f"W{i}", [-(width / 2 + 1.2) + x, 0, 0]))
    stripes = z.add(Obj("Stripes"))
    for i in range(int(width // 1.2)):
        stripes.add(Obj(f"S{i}", pos=[-width / 2 + 0.6 + 1.2 * i, 0.045, 0]).with_components(
            c.shape("box", [0.6, 0.01, 4], WHITE)))
    return z


def _walker(name, pos):
    """Somebody at the crossing, facing across the road; the same person waiting and across."""
    return props.person(name, pos=pos, rot=[0, 90, 0], seed=f"crossing{name}")


def animal_zone(name, width):
    """"ANIMALCROSS": the warning sign goes and the stop line shows as the hold starts."""
    line = Obj("StopLine", active=False, pos=[0, 0.05, ZONE_DEPTH / 2]).with_components(
        c.shape("box", [width, 0.02, 0.4], WHITE))
    return zone(name, "ANIMALCROSS", width, look="hint",
                first=sign_post("AnimalSign", AMBER, -(width / 2 + 1)), second=line)


def refuel(name, width):
    """"refuel": the pump bay; its marking goes when the bus stops on it."""
    return zone(name, "refuel", width, look="fuel")


def rail_crossing(name, width):
    """"TRAINpHATAK": the stretch before the rails where the bus is held for the train."""
    return zone(name, "TRAINpHATAK", width, 6, look="hint",
                second=sign_post("CrossingSign", RED, -(width / 2 + 1)))


def fail_now(name, width, depth=6):
    """"failjust": where driving on is a fault; it reacts at once, every time."""
    return zone(name, "failjust", width, depth, look="fail",
                second=sign_post("Sign", RED, -(width / 2 + 1)))


# Checkpoints with behaviours of their own --------------------------------------------------

def traffic_light(name, width, ctrl, signal, depth=10):
    """A traffic light: its zone is the stretch before the stop line; the lamps hang on a post
    at the right of the road. `signal` is its on-screen signal (shown while the bus is in the
    zone) whose children 0 to 2 mirror the lamps."""
    light = Obj(name).with_components(_box([width, ZONE_HEIGHT, depth]))
    post = light.add(Obj("Post", pos=[-(width / 2 + 1), 0, depth / 2]))
    post.add(Obj("Pole", pos=[0, 2, 0]).with_components(
        c.shape("cylinder", [0.2, 4, 0.2], "#505050")))
    post.add(Obj("Housing", pos=[0, 4.6, 0]).with_components(
        c.shape("box", [0.5, 1.5, 0.4], DARK)))
    # Red on top, green below, and each its own shape (a square, a bar, a ball), so that the
    # light reads without its colours.
    lamps = []
    for k, (color, y, kind, size) in enumerate(((RED, 5.1, "box", [0.34, 0.34, 0.12]),
                                                (AMBER, 4.6, "box", [0.4, 0.14, 0.12]),
                                                (GREEN, 4.1, "sphere", [0.36, 0.36, 0.36]))):
        lamps.append(post.add(Obj(f"Lamp{k}", active=False, pos=[0, y, -0.25]).with_components(
            c.shape(kind, size, color))))
    light.add(Obj("StopLine", pos=[0, 0.05, depth / 2 - 0.3]).with_components(
        c.shape("box", [width, 0.02, 0.4], WHITE)))
    # The road's traffic going the zone's way stops at the same line while the go lamp is dark
    # (in its lane, a quarter of the road's width to the right); the zone does not see it.
    light.add(Obj("TrafficStop", pos=[-width / 4, 0, depth / 2 - 0.3]).with_components(
        Component("TrafficStop", dict(go=lamps[2]))))
    light.beh("Trafficlight", lights=lamps, uiimages=list(signal.children[:3]), trafic=signal,
              traffic=ctrl)
    return light


def left_turn(name, width, ctrl, hint):
    """A left-turn zone (TURN) just round the corner; leaving it hides the turn's hint."""
    z = Obj(name, tag="leftindicator").with_components(_box([width, ZONE_HEIGHT, ZONE_DEPTH]))
    z.add(_marker(MARK["check"], width, ZONE_DEPTH))
    z.beh("TURN", trafic=ctrl, btnof=hint)
    return z


def snap_point(name, width, target):
    """A snap point: glides the entering bus onto `target`'s position and local rotation (so
    `target` sits where local and world headings agree, under the level's Zones)."""
    z = Obj(name).with_components(_box([width, ZONE_HEIGHT, 6]))
    z.add(_marker(MARK["hint"], width, 6))
    z.beh("TATARGETPOINTRGET", pos=target)
    return z


# Props ---------------------------------------------------------------------------------------

def barrier(name, width, raised=False, solid=True):
    """A level-crossing barrier across the road (down: a solid bar; raised: upright, no
    collider)."""
    b = Obj(name)
    b.add(Obj("Post", pos=[-(width / 2 + 0.6), 0.6, 0]).with_components(
        c.shape("box", [0.4, 1.2, 0.4], WHITE)))
    if raised:
        b.add(Obj("Arm", pos=[-(width / 2 + 0.6), 1.2 + width / 2, 0]).with_components(
            c.shape("box", [0.15, width, 0.15], RED)))
    else:
        arm = b.add(Obj("Arm", pos=[0, 1.0, 0]).with_components(
            c.shape("box", [width, 0.15, 0.15], RED)))
        if solid:
            arm.with_components(c.box_collider([width, 1.2, 0.3], [0, -0.4, 0]))
    return b


def train(name, length=80, run=110, seconds=8):
    """The train that crosses while it is shown, carriages along local z: from `run` m before
    the crossing (the railway object's origin) to `run` m past it over `seconds`, at a steady
    speed (an animator whose parameter is on from the start plays once the train shows). It is
    heard only while it is there."""
    t = Obj(name, active=False, pos=[0, 0, -run]).with_components(
        c.sound("train", loop=True, play_on_start=True),
        c.animator(crossing=True))
    t.comp("AnimatorClips", clips=[dict(when="crossing", seconds=seconds, ease="linear",
                                         poses=[dict(target=".", position=[0, 0, run])])])
    n = int(length // 20)
    for i in range(n):
        color = "#1c5c9c" if i == n - 1 else "#2a7ac0"  # the locomotive leads, at +z
        t.add(Obj(f"Car{i}", pos=[0, 2.1, -length / 2 + 10 + 20 * i]).with_components(
            c.shape("box", [3.2, 3.6, 19], color)))
    return t


def rails(name, length=120):
    r = Obj(name)
    for i, x in enumerate((-0.75, 0.75)):
        r.add(Obj(f"Rail{i}", pos=[x, 0.08, 0]).with_components(
            c.shape("box", [0.12, 0.12, length], "#707070")))
    return r


def herd(name, width, spread=1.0):
    """A few cattle standing across (or beside) the road."""
    h = Obj(name)
    for i in range(5):
        x = (-width / 2 + 1 + i * (width - 2) / 4) * spread
        z = (i % 2) * 1.5
        h.add(Obj(f"Cow{i}", pos=[x, 0.8, z]).with_components(
            c.shape("box", [0.9, 1.4, 2.2], "#7a5230" if i % 2 else "#e8e0d0")))
    return h


def petrol_station(name, pos):
    """A canopy over the pump bay (on the bay's left) and the pump itself."""
    o = Obj(name, pos=pos)
    o.add(props.box("Canopy", [16, 0.5, 12], "#e8e8e8", (0, 5.5, 0)))
    for i, (x, z) in enumerate(((-7, -5), (7, -5), (-7, 5), (7, 5))):
        o.add(props.box(f"Column{i}", [0.4, 5.5, 0.4], "#c0c0c0", (x, 0, z)))
    o.add(props.box("Pump", [1, 1.8, 0.8], "#d03020", (0, 0, 0), collider=True))
    o.add(props.box("Kiosk", [8, 4, 6], "#f0e0b0", (0, 0, 14), collider=True))
    return o


def test_centre(name, pos):
    """The examiners' office beside the rule-check bay."""
    o = props.solid(name, [14, 6, 12], pos)
    o.add(props.box("Walls", [14, 6, 12], "#e4e0d6"))
    o.add(props.box("Roof", [15, 0.5, 13], "#4c5a62", (0, 6, 0)))
    o.add(props.box("Sign", [8, 1.2, 0.2], "#1650a8", (0, 4.5, -6.1)))
    return o


def arrows(name, road, ds, color=GREEN):
    """Arrows painted along a road at distances ds (a stage's decoration)."""
    a = Obj(name)
    for i, d in enumerate(ds):
        a.add(road.place(Obj(f"A{i}").with_components(
            c.shape("box", [0.8, 0.02, 3], color)), d, up=0.06))
    return a


def cones(name, road, d, width):
    """A row of cones across a road at distance d (a stage's decoration)."""
    row = road.place(Obj(name), d)
    for i in range(4):
        row.add(Obj(f"C{i}", pos=[-width / 2 + 1 + i * (width - 2) / 3, 0.4, 0]).with_components(
            c.shape("cylinder", [0.4, 0.8, 0.4], "#ff6010")))
    return row
