"""The traffic-rule scene's screen, built for traffic.py on the HUD and panels the driving
scenes share (_driving.hud): the mode's own pieces are the start button, the rule checklist,
the on-screen signals of the lights, the hints, the verdict pictures, the result board, the
fuel pop-up and the fail panel.

Every button sits inside the object that shows and hides it, so a hidden button is never
pressed: the refuel button on the fuel pop-up, restart, home and next on their panels, OK on
each instruction panel, a close button on each hint and warning. Hints close by that button
(the "Activation" behaviour on the hint); the turn hints also close once the turn is made."""

from scenelib import Call, components as c, ui
from scenes import _driving as d

LEVELS = 5

SPRITES = {
    "traffic_hint": {"color": "#1650a8e6"},
    "traffic_warning": {"color": "#a81818e6"},
    "traffic_fail": {"color": "#a81818"},
    "traffic_good": {"color": "#1f9a46e6"},
    "traffic_passed": {"color": "#1f9a46"},
    # The lamps differ by shape as well as colour, for players who cannot tell the colours
    # apart: red a square, amber a bar, green a disc.
    "traffic_lamp_red": {"color": "#e02020"},
    "traffic_lamp_amber": {"layers": [{"color": "#f0a800", "rect": [0, 0.32, 1, 0.36]}]},
    "traffic_lamp_green": {"disc": {"color": "#20c840"}},
    "traffic_tick": {"color": "#20c040"},
    "traffic_cross": {"color": "#d02020"},
}
# What each level's instruction panel and warning picture say.
INSTRUCTIONS = [
    "LESSON 1: Drive to the junction, wait at the light for green, and turn right with your "
    "right indicator on. Do not take any other road.",
    "LESSON 2: Turn left with your left indicator on - the road straight ahead is one way, no "
    "entry. Mind the zebra crossing, then fill up at the petrol station.",
    "LESSON 3: Turn right towards the level crossing and stop for the train. Wait until the "
    "barrier rises, then drive to the finish.",
    "DRIVING TEST: Left turn, traffic light, zebra crossing and right turn. Indicate every "
    "turn and cross on green only. The examiner waits at the test centre.",
    "COUNTRY TEST: Animals may cross - put your hazard lights on and wait for them. Then the "
    "light, a left turn, the zebra crossing and a right turn to the test centre.",
]
WARNINGS = [
    "WRONG! Cross on green only, and indicate before you turn.",
    "WRONG! Indicate left before you turn left.",
    "WRONG! Indicate right before you turn right.",
    "WRONG! That breaks the rules of the road: the examiner has marked it.",
    "WRONG! Indicate every turn and cross on green only.",
]


def _closer(panel, *more, caption="X", name="Close"):
    """A button inside `panel` that hides it (after calling `more`)."""
    return panel.add(d.button(name, caption, ui.at("top-right", (80, 80), (-10, 10)),
                              [*more, ui.hide_call(panel)]))


def _hint(name, id_, text, size=(820, 200), bottom=20):
    # Under the timer and the verdict captions.
    h = ui.panel(name, ui.at("top", size, (0, d.TOP + 180)), sprite="traffic_hint", active=False,
                 id=id_)
    h.add(ui.label("Text", text, ui.fill((24, 20, 100, bottom))))
    return h


def _entry(parent, name, label_text, y, tick_id=None, cross_id=None):
    row = parent.add(ui.widget(name, ui.at("top-left", (360, 56), (20, y))))
    # One size for every entry (each shrunk to its own fit would differ), left-aligned.
    row.add(ui.label("Label", label_text, ui.at("left", (296, 56)))).component("Text").set(
        fontSize=30, alignment="left")
    tick = row.add(ui.picture("Tick", "traffic_tick", ui.at("right", (48, 48)), active=False,
                              id=tick_id))
    cross = row.add(ui.picture("Cross", "traffic_cross", ui.at("right", (48, 48)), id=cross_id))
    return tick, cross


ENTRIES = (("left", "Left", "LEFT TURN"), ("right", "Right", "RIGHT TURN"),
           ("traffic", "Traffic", "TRAFFIC LIGHT"), ("zebra", "Zebra", "ZEBRA CROSSING"))


def canvas(ctrl):
    """The canvas and its parts by role (mostly the names of the controller's fields)."""
    p = {}
    cv = ui.canvas("Canvas")

    # The mode's parts of the driving HUD, hidden with it while the bus is halted or held.
    start = ui.button("StartButton", ui.at("center", (420, 140), (0, 200)), caption="START TEST",
                      sprite="button")
    start.component("Button").props["onClick"] = [Call(ctrl, "startbtn"), ui.hide_call(start)]
    # The rule checklist: ticked as the rules are kept; the rule check hides it.
    checklist = ui.panel("Checklist", ui.at("top-left", (400, 270), (24, 340)),
                         sprite="panel_dark", id="testdri2")
    for i, (key, name, text) in enumerate(ENTRIES):
        p[key + "Tick"], p[key + "Cross"] = _entry(checklist, name, text, 15 + 62 * i,
                                                   f"{key}Tick", f"{key}Cross")
    # One on-screen signal per traffic light, shown while the bus waits in its zone.
    signals = ui.widget("Signals", ui.at("top-right", (120, 330), (-24, 150)))
    green_signal = ui.picture("GreenSignal", "traffic_lamp_green",
                              ui.at("top", (40, 40), (170, d.TOP + 15)), id="greenSignal")
    red_signal = ui.picture("RedSignal", "traffic_lamp_red", ui.at("top", (40, 40), (-170, d.TOP + 15)),
                            id="redSignal")
    # Giving up ends the test as a fail, with the sound back on.
    _, shared = d.hud(ctrl, "traffic", [start, checklist, signals, green_signal, red_signal],
                      give_up=[Call(ctrl, "resume"), Call(ctrl, "FAIL")])
    # Drawn in this order, later over earlier: the HUD, the verdicts' pictures, the hints and
    # warnings, the instructions, the board, the fuel pop-up under the refuelling picture
    # (which covers its button once pressed), the level's end pictures, and the panels on top.
    cv.add(shared["mainui"])
    p.update(mianui=shared["mainui"], pause=shared["pause"], complete=shared["complete"],
             coins=shared["coins"], victory=shared["victory"], timer=shared["timer"],
             horn=shared["horn"], smokepar=shared["smoke"], drive=shared["drive"],
             reverse=shared["reverse"], dashboard=shared["dashboard"],
             minimap=shared["minimap"], UPDASHBTN=shared["dash_up"],
             DOWNBTN=shared["dash_down"], start=start, testdri2=checklist, signals=signals,
             GRENSIG=green_signal, REDSIG=red_signal)
    # The two dashboard buttons take turns: only the one that moves it is shown.
    shared["dash_down"].active = False

    # Nothing hides these once shown: they are small, and cover no button.
    # The praise with its tick and the rule broken side by side under the timer: both can be
    # up at once.
    p["grenimage"] = cv.add(ui.picture("Green", "traffic_tick",
                                       ui.at("top", (80, 80), (115, d.TOP + 80)), active=False,
                                       id="green"))
    p["FOLLOWRULEGREEN"] = cv.add(d.caption("FollowRule", "WELL DONE - KEEP FOLLOWING THE RULES",
                                            "followRule",
                                            ui.at("top", (700, 80), (-280, d.TOP + 80))))
    # The red flash of a wrong action lasts 1 s.
    p["redimage"] = cv.add(ui.picture("Red", "flash_red", ui.fill(), active=False, id="red"))
    p["redmasg"] = cv.add(d.caption("RedMessage", "RULE BROKEN", "redMessage",
                                    ui.at("top", (460, 80), (390, d.TOP + 80))))
    # Hints: shown by their zones, closed by their button.
    hints = cv.add(ui.widget("Hints"))
    p["leftturn"] = hints.add(_hint("LeftTurn", "leftTurnHint",
                                    "LEFT TURN AHEAD: switch on your left indicator."))
    p["turnright"] = hints.add(_hint("RightTurn", "rightTurnHint",
                                     "RIGHT TURN AHEAD: switch on your right indicator."))
    zebra = hints.add(_hint("Zebra", "zebraHint",
                            "ZEBRA CROSSING AHEAD: slow down and give way to walkers.",
                            (820, 260), bottom=90))
    p["zebramasge"] = zebra
    signs = zebra.add(ui.widget("Signs", ui.at("bottom-left", (200, 70), (24, -16))))
    p["l_4stop"] = signs.add(ui.label("Stop", "STOP", ui.fill(), id="zebraStop"))
    p["l_4gren"] = signs.add(ui.label("Go", "GO", ui.fill(), active=False, id="zebraGo"))
    p["WARNINGIMAGEBOTHH"] = hints.add(_hint(
        "BothIndicators", "bothHint",
        "ANIMALS ON THE ROAD AHEAD: switch on both indicators, stop and wait for the herd."))
    for h in (p["leftturn"], p["turnright"], p["zebramasge"]):
        _closer(h)
    # Acknowledging the animal warning sets the herd moving; so does reaching the herd.
    _closer(p["WARNINGIMAGEBOTHH"], Call(ctrl, "aniamlcross"))

    # Warnings over the hints, below them on the screen: a warning can come while a hint
    # still shows, and each keeps its close button in view.
    warnings = cv.add(ui.widget("Warnings"))
    p["imagewarning"] = []
    for k, text in enumerate(WARNINGS):
        w = warnings.add(ui.panel(f"Warning{k}", ui.at("center", (900, 240), (0, 60)),
                                  sprite="traffic_warning", active=False, id=f"warning{k}"))
        w.add(ui.label("Text", text, ui.fill((24, 20, 100, 20))))
        _closer(w)
        p["imagewarning"].append(w)

    # The instruction panels the start button opens, one per level, each with its OK.
    ins_root, p["inst"] = d.instructions(ctrl, INSTRUCTIONS)
    cv.add(ins_root)

    # The result board of the rule check, with its own entries and the outcome pictures.
    # Over a shade, so that the hints and captions still up do not compete with it: the board
    # is the shade, its sheet drawn first and its parts over the sheet (a 760 x 560 sheet).
    board = cv.add(ui.panel("Board", ui.fill(), sprite="shade", active=False, id="board"))
    p["TESTDRIVE"] = board
    board.add(ui.panel("Sheet", ui.at("center", (760, 560)), sprite="panel_solid"))
    board.add(ui.label("Title", "TEST RESULT", ui.at("center", (600, 80), (0, -220))))
    entries = board.add(ui.widget("Entries", ui.at("center", (400, 260), (0, -40))))
    own = {}
    for i, (key, name, text) in enumerate(ENTRIES):
        own[key + "Tick"], own[key + "Cross"] = _entry(entries, name, text, 62 * i)
    p["WINERIMGE"] = board.add(ui.panel("Passed", ui.at("center", (600, 120), (0, 190)),
                                        sprite="traffic_passed", active=False, id="winner"))
    p["WINERIMGE"].add(ui.label("Text", "PASSED", ui.fill()))
    p["FAILIMGE"] = board.add(ui.panel("Failed", ui.at("center", (600, 120), (0, 190)),
                                       sprite="traffic_fail", active=False, id="failImage"))
    p["FAILIMGE"].add(ui.label("Text", "FAILED", ui.fill()))
    board.beh("TestDrive", trafic=ctrl, **own)

    # The refuel stop's pop-up and its picture.
    fuel = cv.add(ui.panel("FuelPanel", ui.at("center", (700, 320)), sprite="panel_solid",
                           active=False, id="fuelpp"))
    fuel.add(ui.label("Text", "FILL UP THE TANK?", ui.at("top", (600, 80), (0, 40))))
    fuel.add(d.button("RefuelButton", "REFUEL", ui.at("bottom", (300, 90), (0, -40)),
                      (ctrl, "refuel")))
    p["fuelpp"] = fuel
    p["fuelimage"] = cv.add(ui.picture("FuelImage", "refuelling", ui.at("center", (700, 400)),
                                       active=False, id="fuelimage"))

    # The fail sequence's picture and the fail panel.
    cv.add(shared["victory"], shared["halfscreen"])
    # Over a shade too: whatever hint or caption is still up stays behind it.
    p["LOSEIMAGE"] = cv.add(ui.panel("Lose", ui.fill(), sprite="shade", active=False, id="lose"))
    lose = p["LOSEIMAGE"].add(ui.panel("Box", ui.at("center", (900, 300)),
                                       sprite="traffic_fail"))
    lose.add(ui.label("Text", "TEST FAILED", ui.fill()))
    cv.add(shared["pause"], shared["complete"])
    fail = p["fail"] = cv.add(ui.panel("Fail", ui.fill(), sprite="shade", active=False,
                                       id="failPanel"))
    box = fail.add(ui.panel("Box", ui.at("center", (800, 500)), sprite="panel_solid"))
    box.add(ui.label("Title", "TEST FAILED", ui.at("top", (700, 100), (0, 30))))
    box.add(d.button("Restart", "RESTART", ui.at("center", (420, 100), (0, 20)),
                     (ctrl, "restart")))
    box.add(d.button("Home", "HOME", ui.at("center", (420, 100), (0, 140)), (ctrl, "home")))
    return cv, p


def signal(parent, name):
    """An on-screen signal for one traffic light: lamps 0 to 2 (red, amber, green)."""
    s = parent.add(ui.panel(name, ui.fill(), sprite="panel_dark", active=False))
    for k, sprite in enumerate(("traffic_lamp_red", "traffic_lamp_amber", "traffic_lamp_green")):
        s.add(ui.picture(f"Lamp{k}", sprite, ui.at("top", (90, 90), (0, 15 + 105 * k)),
                         active=False))
    return s
