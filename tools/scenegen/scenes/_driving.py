"""Parts the driving scenes share: the driving camera, ground, start points, the vehicle list,
and the heads-up display with its panels. Not a scene itself (modules starting with "_" make
no file).

The HUD follows one rule: a button that is shown and hidden is that object or inside it, so a
hidden button is never pressed. Everything the driving HUD holds (timer, gauge, pedals,
dashboard, collision notes ...) is inside `mainui`, which the stops hide and the level's end
hides for good; panels carry their own buttons."""

from scenelib import Call, Instance, Obj, components as c, ui

LEVELS = 5
# Where the HUD's top centre starts: below the advert banner.
TOP = 100
VEHICLES = 7

GEAR_SPRITES = dict(reverseSprite="sprite:reverse_off", driveSprite="sprite:drive_off",
                    reverseSpriteActive="sprite:reverse_on", driveSpieActive="sprite:drive_on")


# The dashboard holds two rows at its left: its up button, the indicators and the hazard; the
# two gear lamps, the gear lever and its down button below them; and the speedometer at its
# right. Narrow enough to sit between the steering buttons and the pedals on a 4:3 screen.
DASH_WIDTH = 580


def driving_camera(distance=8, height=3):
    return Obj("DrivingCamera", id="camera").with_components(
        c.driving_camera(distance=distance, height=height), c.camera())


def ground(look=True, y=0.0, color="#4a7a3a", size=2000):
    g = Obj("Ground", tag="Road", pos=[0, y, 0] if y else None).with_components(c.ground_plane())
    if look:
        g.with_components(c.shape("plane", [size, 0, size], color, material="grass"))
    return g


def start_points(poses):
    """poses: one (position, rotation) per level."""
    root = Obj("StartPoints", id="startpos")
    for k, (pos, rot) in enumerate(poses):
        root.add(Obj(f"Start{k}", pos=[round(v, 3) for v in pos], rot=list(rot)))
    return root


def vehicles(prefab, positions, rotations=None):
    """One instance of `prefab` per vehicle index at positions[k]."""
    root = Obj("Vehicles")
    for k, pos in enumerate(positions):
        rot = rotations[k] if rotations else None
        root.add(Instance(prefab, f"Bus{k}", pos=list(pos), rot=rot))
    return root


def placed_vehicles(prefabs, poses):
    """One instance per vehicle index: prefabs[k] placed at poses[k] (position, rotation)."""
    root = Obj("Vehicles")
    for k, (prefab, (pos, rot)) in enumerate(zip(prefabs, poses)):
        root.add(Instance(prefab, f"Bus{k}", pos=[round(v, 3) for v in pos],
                          rot=list(rot) if rot is not None else None))
    return root


def hidden(name, id_=None, layout=None, *children):
    return ui.widget(name, layout, *children, active=False, id=id_)


def caption(name, text, id_=None, layout=None, active=False, close_room=0):
    """A caption or message box: a dark band with its text (close_room: units kept free of
    text at its right for a close button)."""
    # The cut-scenes' captions: 1300 wide, clear of the skip button at the bottom right.
    layout = layout or ui.at("bottom", (1300, 150), (0, -70))
    box = ui.panel(name, layout, sprite="panel_dark", active=active, id=id_)
    # The margin grows with the box, so a short box keeps room for its text.
    margin = max(8, min(24, round(layout.size[1] * 0.15)))
    box.add(ui.label("Text", text, ui.fill((24, margin, 24 + close_room, margin))))
    return box


def button(name, text, layout, calls, sprite="button", **kw):
    return ui.button(name, layout, on_click=calls, caption=text, sprite=sprite, **kw)


def icon(name, sprite, margin=0, color=None, layout=None):
    """An SVG icon kept in its proportions, inside its parent less `margin` (or on `layout`);
    `color` tints it (the icons are drawn white)."""
    return ui.widget(name, layout or ui.fill(margin)).with_components(
        c.image(sprite, preserveAspect=True, color=color))


def icon_button(name, picture, layout, margin=16, color=None, **kw):
    """A button showing the icon `picture` (child "Icon") on its plate (kw: sprite ...) instead
    of a caption."""
    b = ui.button(name, layout, **kw)
    b.add(icon("Icon", picture, margin, color))
    return b


def reading_plate(name, sprite, layout):
    """A rounded, dark, see-through plate with an icon at its left, under a reading (the
    countdown, the distance to the next stop)."""
    plate = ui.panel(name, layout, sprite="hud_plate")
    h = layout.size[1]
    plate.add(icon("Icon", sprite, layout=ui.at("left", (h - 16, h - 16), (14, 0))))
    return plate


def hud(ctrl, mode, extras=(), give_up=None):
    """The driving HUD and the panels every mode shares. mode: "route", "offroad" or
    "traffic" (the pause operation's name and the panels differ). give_up: the calls of a
    fourth pause button, GIVE UP, under the other three. Returns (objects for the canvas in
    order, parts by role)."""
    p = {}
    # The cut-scenes' and intros' cameras film without it (the Skip button, the captions and
    # the dialogue are the canvas's own).
    main = p["mainui"] = ui.widget("MainUI", id="mainui").comp("DrivingHud")
    # The top centre's first 90 units belong to the advert banner (8% of the screen height):
    # the timer sits under it.
    # The route levels' countdown on its plate with a stopwatch (the offroad tracks and the
    # traffic lessons run none: their timer stays bare and empty).
    if mode == "route":
        plate = main.add(reading_plate("TimerPlate", "icon_clock",
                                       ui.at("top", (250, 70), (0, TOP))))
        p["timer"] = plate.add(ui.label("Timer", "", ui.fill((70, 0, 20, 0)), id="timer"))
    else:
        p["timer"] = main.add(ui.label("Timer", "", ui.at("top", (260, 70), (0, TOP)),
                                       id="timer"))
    # The back key (Escape, a pad's start) pauses: the pause button is the HUD's back button.
    p["pause_button"] = main.add(icon_button(
        "PauseButton", "icon_pause", ui.at("top-right", (110, 110), (-24, 24)), sprite="button",
        margin=22, on_click=(ctrl, "Pause" if mode == "traffic" else "pause")).comp("BackButton"))
    p["minimap"] = main.add(ui.panel("Minimap", ui.at("top-left", (300, 300), (24, 24)),
                                     sprite="minimap", id="minimap").with_components(c.minimap()))
    # A word says what the layout button does better than a picture would.
    p["layout_button"] = main.add(button(
        "LayoutButton", "CONTROLS", ui.at("top-right", (220, 90), (-150, 34)),
        (ctrl, "controlchange")))
    # The horn: held, it sounds (the game shows it with the touch buttons only).
    p["horn"] = main.add(icon_button("Horn", "icon_horn",
                                     ui.at("bottom-left", (160, 160), (40, -300)), sprite="horn",
                                     margin=26, id="horn")
                         .comp("DrivingControl", input="horn"))
    # The view switch (first or third person, as the C key and a pad's Y): on the right, between
    # the fuel button's place at the middle and the smoke over the pedals.
    p["camera_button"] = main.add(icon_button(
        "CameraButton", "icon_camera", ui.at("bottom-right", (100, 100), (-40, -410)),
        sprite="button", margin=8).comp("DrivingControl", input="camera"))
    # The vehicle package's two on-screen layouts, shown as the layout button chooses: touch
    # buttons that steer left and right, or a steering wheel turned with a finger.
    touch = main.add(ui.widget("TouchButtons").comp("ControlLayoutGroup", layout="touchButtons"))
    touch.add(icon_button("Left", "icon_steer_left", ui.at("bottom-left", (170, 170), (40, -40)),
                          sprite="steer_button", margin=28)
              .comp("DrivingControl", input="left"))
    touch.add(icon_button("Right", "icon_steer_right",
                          ui.at("bottom-left", (170, 170), (240, -40)), sprite="steer_button",
                          margin=28).comp("DrivingControl", input="right"))
    wheel = main.add(ui.widget("SteeringWheel", active=False)
                     .comp("ControlLayoutGroup", layout="steeringWheel"))
    wheel.add(ui.picture("Wheel", "steering_wheel", ui.at("bottom-left", (400, 400), (30, -20)))
              .comp("SteeringWheel", lock=270, returnSpeed=540))
    # The dashboard slides up and down with its two buttons (the animator's two booleans): down
    # it leaves only its top edge, with the up button and the telltales, on the screen.
    dash = p["dashboard"] = main.add(ui.panel(
        "Dashboard", ui.at("bottom", (DASH_WIDTH, 200), (0, -10)), sprite="dashboard",
        id="dashboard").with_components(c.animator(dashboardup=False, dashboarddown=False),
                                        c.gear_control("drive")))
    dash.comp("AnimatorClips", clips=[
        dict(when="dashboardup", seconds=0.35, ease="outQuad",
             poses=[dict(target=".", position=[0, 0, 0])]),
        dict(when="dashboarddown", seconds=0.35, ease="outQuad",
             poses=[dict(target=".", position=[0, 120, 0])])])
    p["dash_up"] = dash.add(icon_button("Up", "icon_chevron_up",
                                        ui.at("top-left", (90, 70), (10, 10)), sprite="button",
                                        margin=10, on_click=(ctrl, "dashboardup")))
    # The indicators and the hazard lights on the top row: each press steps it once. Each
    # button's telltale (Lit, amber) blinks with the vehicle's lamps.
    for k, (name, picture, control, side, tint) in enumerate(
            (("IndicatorLeft", "icon_indicator_left", "indicator-left", "left", "#49d36b"),
             ("Hazard", "icon_hazard", "hazard", "hazard", "#ff5a4f"),
             ("IndicatorRight", "icon_indicator_right", "indicator-right", "right", "#49d36b"))):
        b = dash.add(icon_button(name, picture, ui.at("top-left", (80, 70), (110 + 90 * k, 10)),
                                 sprite="dash_button", margin=12, color=tint)
                     .comp("DrivingControl", input=control))
        lit = b.add(ui.picture("Lit", "indicator_lit", ui.fill(4), active=False)
                    .comp("IndicatorTelltale", side=side))
        lit.add(icon("Icon", picture, 8, color="#1a1a1a"))
    # The gear lamps (their pictures carry the letters), the gear lever that steps the gear
    # once a press, and the down button on the lower row, which slides out of sight with it.
    p["drive"] = dash.add(ui.picture("Drive", "drive_off", ui.at("top-left", (60, 90), (10, 100)),
                                     id="driveBtn"))
    p["reverse"] = dash.add(ui.picture("Reverse", "reverse_off",
                                       ui.at("top-left", (60, 90), (80, 100)), id="reverseBtn"))
    dash.add(icon_button("Gear", "icon_gear_lever", ui.at("top-left", (160, 90), (150, 100)),
                         sprite="dash_button", margin=8).comp("DrivingControl", input="gear"))
    p["dash_down"] = dash.add(icon_button("Down", "icon_chevron_down",
                                          ui.at("top-left", (70, 90), (320, 100)),
                                          sprite="button", margin=12,
                                          on_click=(ctrl, "dashboarddown")))
    # The speedometer at the dashboard's right: the dial, the needle turned to the speed, and
    # the gear letter on the needle's cap.
    speedo = dash.add(ui.picture("Speedometer", "speedo_dial",
                                 ui.at("top-right", (170, 170), (-10, 15))))
    speedo.add(ui.picture("Needle", "speedo_needle", ui.fill()).comp("SpeedNeedle", topSpeed=120,
                                                                     sweep=240))
    gear_letter = speedo.add(ui.label("GearLetter", "", ui.at("center", (44, 44))))
    gear_letter.component("Text").set(fontSize=30, bold=True, color="#ffd166", translate=False)
    gear_letter.comp("GearLetter")
    # The accelerator: pressing it lowers the vehicle's rolling drag (Down), letting go raises
    # it (Up); it is the throttle however that is worked (key, pad, autopilot).
    p["accelerator"] = main.add(ui.button(
        "Accelerator", ui.at("bottom-right", (170, 280), (-40, -40)), sprite="pedal_accelerator",
        on_press=(ctrl, "Down"), on_release=(ctrl, "Up")).comp("DrivingControl", input="throttle"))
    p["brake"] = main.add(ui.widget("Brake", ui.at("bottom-right", (190, 168), (-230, -40)))
                          .with_components(c.image("pedal_brake"))
                          .comp("DrivingControl", input="brake"))
    p["smoke"] = main.add(hidden("Smoke", "smoke", ui.at("bottom-right", (120, 60), (-60, -330))))
    notes = main.add(ui.widget("Notes", ui.at("center", (900, 120), (0, -260))))
    texts = ["Careful! You hit something.", "Watch the road!", "Mind the kerb and the cars.",
             "Drive carefully: passengers on board."]
    p["notes"] = [notes.add(caption(f"Note{k}", texts[k], f"note{k}", ui.fill()))
                  for k in range(4)]
    for e in extras:
        main.add(e)

    pause = p["pause"] = ui.panel("Pause", ui.fill(), sprite="shade", active=False,
                                  id="pausePanel")
    # The box grows by a row for a fourth button; the buttons keep 120 apart.
    rows = 4 if give_up else 3
    # The dialogs' sheets are opaque: a hint or message still up stays behind them, unread.
    box = pause.add(ui.panel("Box", ui.at("center", (700, 200 + 120 * rows)),
                             sprite="panel_solid"))
    box.add(ui.label("Title", "PAUSED", ui.at("top", (600, 100), (0, 30))))
    first = 160
    # Paused, the back key resumes.
    p["resume"] = box.add(button("Resume", "RESUME", ui.at("top", (420, 100), (0, first)),
                                 (ctrl, "resume")).comp("BackButton"))
    box.add(button("Restart", "RESTART", ui.at("top", (420, 100), (0, first + 120)),
                   (ctrl, "restart")))
    box.add(button("Home", "HOME", ui.at("top", (420, 100), (0, first + 240)), (ctrl, "home")))
    if give_up:
        box.add(button("GiveUp", "GIVE UP", ui.at("top", (420, 100), (0, first + 360)), give_up))

    done = p["complete"] = ui.panel("Complete", ui.fill(), sprite="shade", active=False,
                                    id="completePanel")
    box = done.add(ui.panel("Box", ui.at("center", (800, 620)), sprite="panel_solid"))
    box.add(ui.label("Title", "LEVEL COMPLETE", ui.at("top", (700, 100), (0, 30))))
    box.add(ui.label("Reward", "REWARD", ui.at("center", (300, 80), (-150, -120))))
    p["coins"] = box.add(ui.label("Coins", "", ui.at("center", (300, 80), (150, -120)),
                                  id="coinsText"))
    p["next"] = box.add(button("Next", "NEXT", ui.at("center", (460, 110), (0, 20)),
                               (ctrl, "next")))
    box.add(button("Restart", "RESTART", ui.at("center", (220, 100), (-120, 160)),
                   (ctrl, "restart")))
    box.add(button("Home", "HOME", ui.at("center", (220, 100), (120, 160)), (ctrl, "home")))

    p["victory"] = ui.picture("Victory", "victory", ui.at("center", (900, 500)), active=False,
                              id="victory")
    # The picture says what it celebrates, on one line.
    p["victory"].add(ui.label("Text", "WELL DONE!", ui.fill(60))).component("Text").set(
        fontSize=100, bold=True)
    p["halfscreen"] = ui.picture("HalfScreen", "flash_red", ui.fill(), active=False,
                                 id="halfscreen")
    objs = [main, pause, done, p["victory"], p["halfscreen"]]
    return objs, p


def instructions(ctrl, texts, with_flash=True):
    """One instruction panel per level, each with its OK button (ok: a vibration, and in the
    route mode the green flash)."""
    root = ui.widget("Instructions")
    panels = []
    for k, t in enumerate(texts):
        panel = root.add(ui.panel(f"Ins{k}", ui.at("center", (1100, 520)), sprite="panel_solid",
                                  active=False, id=f"ins{k}"))
        panel.add(ui.label("Title", f"LEVEL {k + 1}", ui.at("top", (900, 90), (0, 24))))
        panel.add(ui.label("Text", t, ui.fill((60, 130, 60, 160))))
        panel.add(button("Ok", "OK", ui.at("bottom", (300, 100), (0, -30)),
                         [Call(ctrl, "ok"), ui.hide_call(panel)]))
        panels.append(panel)
    return root, panels


def hud_common(pause_call="pause"):
    """The plain HUD objects of the first scenes (no panels, no buttons), in their order.
    Returns (objects, parts) with parts by role."""
    p = {}
    p["mainui"] = ui.widget("MainUI", id="mainui")
    p["pause"] = hidden("Pause", "pausePanel")
    p["complete"] = ui.widget("Complete", active=False, id="completePanel")
    p["coins"] = p["complete"].add(ui.label("Coins", "", id="coinsText"))
    p["victory"] = hidden("Victory", "victory")
    p["timer"] = ui.label("Timer", "", id="timer")
    p["horn"] = ui.widget("Horn", id="horn")
    p["smoke"] = hidden("Smoke", "smoke")
    p["halfscreen"] = hidden("HalfScreen", "halfscreen")
    p["drive"] = ui.picture("Drive", "drive_off", id="driveBtn")
    p["reverse"] = ui.picture("Reverse", "reverse_off", id="reverseBtn")
    p["dashboard"] = ui.widget("Dashboard", id="dashboard").with_components(
        c.animator(), c.gear_control("drive"))
    p["minimap"] = ui.widget("Minimap", id="minimap").with_components(c.minimap())
    notes = ui.widget("Notes")
    p["notes"] = [notes.add(hidden(f"Note{k}", f"note{k}")) for k in range(4)]
    ins = ui.widget("Instructions")
    p["ins"] = [ins.add(hidden(f"Ins{k}", f"ins{k}")) for k in range(LEVELS)]
    objs = [p["mainui"], p["pause"], p["complete"], p["victory"], p["timer"], p["horn"],
            p["smoke"], p["halfscreen"], p["drive"], p["reverse"], p["dashboard"], p["minimap"],
            notes, ins]
    return objs, p
