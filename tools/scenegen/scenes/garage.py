"""The menu scene: the main menu with the driver's profile, the mode panel, the three level
lists of five levels each, settings, the exit question, the profile card, the profile editor
and the showroom. The start screen's loading panel and the "LOADING" screen lead here; a level
chosen here loads its mode's scene after 5 seconds.

Which panel shows is the activation of the panels: the main menu's operations and level
selection switch the ones they name; the other switches (open the mode panel, the profile
editor, the back buttons) are Activation calls bound here."""

from scenelib import Call, Obj, Ref, Scene, comp, components as c, ui
from scenes import _menu_backdrop
from scenes import _menu_look as look
from scenes import showroom as showroom_part
from scenes.loading import loading_panel

OUTPUT = "assets/scenes/garage.json"
LEVELS = 5

# The level lists: panel name, title, choose operation, its list field, the pictures' prefix
# (assets/icons/<prefix>_<k>.svg) and the levels' names (the route and offroad names are the
# places those scenes build and sign; the traffic-rule ones name each lesson's test).
MODES = [
    ("RouteLevels", "PASSENGER ROUTE", "SelectLevel", "levelbutton", "level_route",
     ["Depot Road", "Airport", "Oak Lane", "Park Avenue", "Open Road"]),
    ("TrafficLevels", "TRAFFIC RULES", "selectlevelss", "levelbtnmode2", "level_traffic",
     ["Crossroads", "Petrol Station", "Level Crossing", "Driving Test", "Country Test"]),
    ("OffroadLevels", "OFFROAD", "selectlevelssss", "levelbtnmode3", "level_offroad",
     ["Pine Valley", "Red Rock Pass", "Mud Flats", "Ridge Trail", "Summit Run"]),
]


def level_pictures():
    """The level lists' pictures as scene sprites, drawn from their SVG text."""
    return {f"{prefix}_{k + 1}": {"svg": f"icons/{prefix}_{k + 1}.svg", "size": [204, 124]}
            for *_, prefix, _ in MODES for k in range(LEVELS)}


# The full-screen panels' back button, top left as in the showroom: the bottom-left advert
# banner that the settings and exit panels ask for would cover it there.
BACK_PLACE = ui.at("top-left", (240, 90), (40, 40))


def _screen(name, title, active=False):
    """A full-screen panel with the menu backdrop and a title, switchable by buttons."""
    p = ui.panel(name, ui.fill(), sprite="menu_backdrop", active=active)
    p.add(look.title("Title", title, ui.at("top", (800, 110), (0, 50))))
    return look.switchable(p)


def _level_button(k, menu, operation, picture, name):
    """Level k's button: child 0 the lock, 1 the current level's mark, 2 the completed mark
    (1 and 2 start hidden), then its picture, its number and, under the button, its name."""
    b = ui.button(f"Level{k + 1}", ui.at("center", (220, 270), ((k - 2) * 250, 0)),
                  sprite="menu_button_dark", on_click=Call(menu, operation, arg=k))
    b.add(ui.picture("Lock", "level_locked", ui.fill()))
    b.add(ui.picture("Current", "level_current", ui.fill(), active=False))
    done = b.add(ui.picture("Done", "level_done", ui.fill(), active=False))
    # The completed mark's tick, on its green disc in the top-right corner.
    tick = done.add(ui.label("Tick", "\u2713", ui.at("top-right", (57, 57), (-9, 9))))
    tick.component("Text").set(fontSize=44, bold=True)
    # Top down: the picture with the number in its corner, the name, and the padlock's place
    # (the lock's picture draws it in the bottom third).
    b.add(ui.picture("Picture", picture, ui.at("top", (204, 112), (0, 8))))
    number = b.add(ui.label("Number", str(k + 1), ui.at("top-left", (56, 64), (10, 10))))
    number.component("Text").set(fontSize=52, bold=True)
    caption = b.add(ui.label("Name", name, ui.at("top", (212, 44), (0, 124))))
    caption.component("Text").set(fontSize=26, bold=True)
    return b


def _main_panel(menu, card_parts):
    # No backdrop picture: the 3D street (scenes/_menu_backdrop) shows through, soft shades
    # behind the logo and title and behind the column keeping them readable.
    main = look.switchable(ui.panel("Main", ui.fill(), active=True))
    main.add(ui.picture("TitleShade", "menu_shade", ui.at("top-left", (760, 200), (20, 10))))
    main.add(ui.picture("ColumnShade", "menu_shade", ui.at("left", (600, 640), (40, 40))))
    main.add(ui.picture("Logo", "roadline_logo", ui.at("top-left", (320, 160), (40, 30))))
    # Beside the logo, ending short of the profile chip on a 4:3 screen (1440 units across).
    main.add(look.title("Title", "ROADLINE", ui.at("top-left", (400, 110), (360, 55)), size=72))

    chip = main.add(ui.button("ProfileChip", ui.at("top-right", (620, 180), (-40, 30)),
                              sprite="menu_panel", on_click=(menu, "rr")))
    parts = {
        "PROFIL": chip.add(ui.picture("DriverPicture", None, ui.at("left", (150, 150), (15, 0)))),
        "COMLOGO": chip.add(ui.picture("Logo", None, ui.at("right", (110, 110), (-15, 0)))),
        "DRIVERNAME": chip.add(look.as_typed(ui.label("DriverName", "",
                                                       ui.at("top-left", (320, 60), (180, 30))))),
        "COMPANYNAME": chip.add(look.as_typed(ui.label("CompanyName", "",
                                                        ui.at("top-left", (320, 50), (180, 100))))),
    }
    # The menu's buttons down the left; the profile card opens on the right, clear of them on
    # any screen from 4:3 to the widest.
    column = [("Play", "SHOWROOM", (menu, "paly")), ("Levels", "PLAY", None),
              ("Profile", "PROFILE", None), ("Settings", "SETTINGS", (menu, "Sett")),
              ("Exit", "EXIT", (menu, "exxx"))]
    buttons = {}
    for k, (name, caption, call) in enumerate(column):
        # 100 high, 120 apart: the last one ends 80 units above the rate and more-games row.
        layout = ui.at("left", (520, 100), (80, -200 + 120 * k))
        # The back key on the main menu asks whether to leave, as a phone's back does.
        buttons[name] = main.add(look.button(name, layout, caption, call, back=name == "Exit"))
    main.add(look.button("Rate", ui.at("bottom-left", (320, 90), (40, -40)), "RATE US",
                         (menu, "rateus"), dark=True))
    main.add(look.button("MoreGames", ui.at("bottom-left", (320, 90), (380, -40)), "MORE GAMES",
                         (menu, "moregame"), dark=True))
    card_parts.update(parts)
    return main, buttons


def _card(menu):
    """The profile card: flips in face-on with its close button, flips out edge-on and stays
    there. It sits below the profile chip, clear of the main menu's other buttons, and holds
    nothing but its close button, because a card turned edge-on is still where it was."""
    card = ui.panel("Card", ui.at("top-right", (620, 520), (-40, 240)), sprite="menu_card",
                    active=False, rot=[0, 90, 0])
    parts = {
        "PROF": card.add(ui.picture("DriverPicture", None, ui.at("top-left", (200, 200),
                                                                  (30, 90)))),
        "FLAG": card.add(ui.picture("Flag", None, ui.at("top-right", (150, 100), (-30, 90)))),
        "DRIVR": card.add(look.as_typed(look.dark_text(
            ui.label("DriverName", "", ui.at("top-left", (560, 70), (30, 310)))))),
        "AGE": card.add(look.as_typed(look.dark_text(
            ui.label("Age", "", ui.at("top-left", (220, 60), (150, 390)))))),
    }
    card.add(look.dark_text(ui.label("AgeCaption", "AGE", ui.at("top-left", (110, 60),
                                                                (30, 390)))))
    btn = card.add(look.button("Close", ui.at("bottom-right", (200, 80), (-30, -30)), "CLOSE",
                               (menu, "rc"), dark=True))
    return card, btn, parts


def _modes_panel(menu, main):
    """The mode panel opens over the main menu, which stays on behind it: the panel covers the
    whole screen with a veil that dims the menu and takes its presses, and holds its box and
    buttons in the middle."""
    modes = look.switchable(ui.panel("Modes", ui.fill(), sprite="menu_dim", active=False))
    modes.add(ui.picture("Box", "menu_panel", ui.at("center", (760, 640))))
    modes.add(look.title("Title", "CHOOSE A MODE", ui.at("center", (700, 90), (0, -245))))
    for k, (name, caption, op) in enumerate([("Route", "PASSENGER ROUTE", "mode1"),
                                             ("Traffic", "TRAFFIC RULES", "MODE2"),
                                             ("Offroad", "OFFROAD", "offroad")]):
        modes.add(look.button(name, ui.at("center", (560, 100), (0, -120 + 120 * k)), caption,
                              (menu, op)))
    modes.add(look.button("Back", ui.at("center", (300, 80), (0, 250)), "BACK",
                          [look.hide(modes), look.show(main)], dark=True, back=True))
    return modes


def _level_panels(menu, modes, main):
    panels, lists = [], {}
    for name, title, op, field, prefix, names in MODES:
        p = _screen(name, title)
        lists[field] = [p.add(_level_button(k, menu, op, f"{prefix}_{k + 1}", names[k]))
                        for k in range(LEVELS)]
        panels.append(p)
    # The route list's back button is level selection's own; the other two switch panels.
    # Each also brings the main menu back: the mode panel is a veil over it, and over nothing
    # it would show a near-black screen.
    for p in panels:
        back = [Call(menu, "bck")] if p is panels[0] else [look.hide(p), look.show(modes)]
        p.add(look.button("Back", BACK_PLACE, "BACK", back + [look.show(main)],
                          dark=True, back=True))
    return panels, lists


def _settings(menu, main):
    s = _screen("Settings", "SETTINGS")
    # Whether the sound is on, above its two buttons (the menu writes it).
    sound_state = s.add(look.title("SoundState", "SOUND: ON", ui.at("center", (600, 80), (0, -300)),
                                   size=44))
    s.add(look.button("SoundOn", ui.at("center", (420, 110), (-230, -170)), "SOUND ON",
                      (menu, "soundon")))
    s.add(look.button("SoundOff", ui.at("center", (420, 110), (230, -170)), "SOUND OFF",
                      (menu, "soundoff")))
    s.add(look.button("Privacy", ui.at("center", (560, 100), (0, -50)), "PRIVACY POLICY",
                      (menu, "privacy"), dark=True))
    s.add(look.button("Back", BACK_PLACE, "BACK",
                      [Call(menu, "hideaddd"), look.hide(s), look.show(main)], dark=True,
                      back=True))
    _languages(s)
    _qualities(s)
    _traffic(s)
    return s, sound_state


# The languages the game is shown in, each named in its own script (never translated), in the
# order the engine lists them.
LANGUAGES = [("English", "English"), ("Urdu", "\u0627\u0631\u062f\u0648"),
             ("Hindi", "\u0939\u093f\u0928\u094d\u0926\u0940"), ("Portuguese", "Portugu\u00eas"),
             ("Turkish", "T\u00fcrk\u00e7e"), ("Indonesian", "Bahasa Indonesia")]


def _languages(s):
    """The settings' language row: a button per language, the chosen one marked beneath its
    name. Six 220 units wide, 230 apart: 1370 units, inside a 4:3 screen (1440)."""
    s.add(look.title("LanguageCaption", "LANGUAGE", ui.at("center", (600, 70), (0, 62)), size=44))
    row = s.add(ui.widget("Languages", ui.at("center", (1380, 100), (0, 150))))
    marks = []
    for k, (name, own) in enumerate(LANGUAGES):
        b = row.add(look.button(name, ui.at("center", (220, 90), ((k - 2.5) * 230, 0)), own,
                                Call(row, "choose", arg=k), dark=True))
        look.as_typed(b.child("Label"))
        marks.append(b.add(ui.picture("Mark", None, ui.at("bottom", (170, 8), (0, -8)),
                                      active=False)))
        marks[-1].component("Image").set(color=look.AMBER)
    row.beh("LanguageChoice", marks=marks)


# The graphics qualities, in the order the engine lists them: low draws soft patches for
# shadows, default and high the sun's shadows.
QUALITIES = [("Low", "LOW"), ("Default", "DEFAULT"), ("High", "HIGH")]


def _choice_row(s, name, caption_name, caption, x, choices, behaviour):
    """A row of three buttons under its caption, centred `x` units right of the middle, the
    chosen one marked beneath its name, as the languages are. Two rows side by side, each 680
    units wide, fit a 4:3 screen (1440)."""
    s.add(look.title(caption_name, caption, ui.at("center", (600, 70), (x, 255)), size=44))
    row = s.add(ui.widget(name, ui.at("center", (680, 100), (x, 345))))
    marks = []
    for k, (button, text) in enumerate(choices):
        b = row.add(look.button(button, ui.at("center", (220, 90), ((k - 1) * 230, 0)), text,
                                Call(row, "choose", arg=k), dark=True))
        marks.append(b.add(ui.picture("Mark", None, ui.at("bottom", (170, 8), (0, -8)),
                                      active=False)))
        marks[-1].component("Image").set(color=look.AMBER)
    row.beh(behaviour, marks=marks)


def _qualities(s):
    """The settings' graphics row, at the left under the languages."""
    _choice_row(s, "Qualities", "QualityCaption", "GRAPHICS", -360, QUALITIES, "QualityChoice")


# The road traffic's densities, in the order the engine lists them: none, every other car of a
# level, all of them.
DENSITIES = [("Off", "OFF"), ("Light", "LIGHT"), ("Normal", "NORMAL")]


def _traffic(s):
    """The settings' traffic row, beside the graphics row at the right."""
    _choice_row(s, "Traffic", "TrafficCaption", "TRAFFIC", 360, DENSITIES, "TrafficChoice")


def _web_note():
    """The note that a web page could not be opened: over every panel of the menu, right of
    the menu's column on a 4:3 screen, above the rate and more-games row."""
    note = ui.panel("WebNote", ui.at("bottom", (760, 90), (280, -150)), sprite="menu_panel",
                    active=False)
    note.add(ui.label("Text", "THE PAGE COULD NOT BE OPENED", ui.at("center", (720, 70))))
    return note


def _exit(menu, main):
    e = _screen("Exit", "LEAVE THE GAME?")
    e.add(look.button("Yes", ui.at("center", (360, 110), (-220, 40)), "YES", (menu, "yes")))
    e.add(look.button("No", ui.at("center", (360, 110), (220, 40)), "NO",
                      [Call(menu, "hideaddd"), look.hide(e), look.show(main)], dark=True,
                      back=True))
    return e


def _picker(editor, name, group, key, pick, layout, extra_calls=None, active=False):
    """A snapping picture list: one panel per picture, each a button that picks it."""
    names = look.picture_names(group)
    lst = ui.widget(name, layout, active=active).with_components(c.snap_list(len(names)))
    content = lst.add(ui.widget("Content"))
    for k, sprite in enumerate(names):
        calls = [Call(editor, pick, arg=k)] + (extra_calls(k) if extra_calls else [])
        content.add(ui.button(f"Panel{k}", ui.at("center", (220, 220)), sprite=sprite,
                              on_click=calls))
    lst.beh("snapToElem", content=content, prefName=key)
    return look.switchable(lst)


# The profile editor's two columns, in canvas units from the screen's middle: names and age on
# the left, pictures on the right, 1400 units in all, so that they fit a 4:3 screen (1440).
_LEFT, _LEFT_WIDTH = -700, 560
_RIGHT, _RIGHT_WIDTH = -80, 780


def _at(x, y, size):
    """A rectangle whose top-left corner is x across from the screen's middle and y down."""
    return ui.at("top", size, (x, y), pivot=(0, 0))


def _small_caption(button):
    button.child("Label").component("Text").set(fontSize=30)
    return button


def _profile_editor(main):
    ed = _screen("Profile", "DRIVER PROFILE")
    name_field, nametext, nameholder = look.text_field("NameField", "Driver name",
                                              _at(_LEFT, 190, (_LEFT_WIDTH, 90)), 16)
    company_field, companytext, companyholder = look.text_field(
        "CompanyField", "Company name", _at(_LEFT, 300, (_LEFT_WIDTH, 90)), 24)
    ed.add(name_field, company_field)
    ed.add(look.button("SaveNames", _at(_LEFT + _LEFT_WIDTH - 300, 410, (300, 80)), "SAVE NAMES",
                       (ed, "save")))

    ed.add(ui.label("AgeCaption", "AGE", _at(_LEFT, 530, (200, 60))))
    age = ed.add(look.as_typed(ui.label("Age", "", _at(_LEFT + 200, 530, (160, 60)))))
    # The slider's value shows just right of its track, inside the column.
    slider = ed.add(ui.widget("AgeSlider", _at(_LEFT, 610, (_LEFT_WIDTH - 140, 60)))
                    .with_components(c.image("menu_track"),
                                     c.slider(min=18, max=75, value=30).set(wholeNumbers=True)))
    value = slider.add(look.as_typed(ui.label("Value", "", ui.at("right", (120, 60), (140, 0)))))
    value.beh("SCLIDERVALUETEXT", age=age)
    ed.add(look.button("SaveAge", _at(_LEFT + _LEFT_WIDTH - 300, 700, (300, 80)), "SAVE AGE",
                       (value, "save")))

    # Empty frames until something is picked in this visit (the editor shows picks, not the
    # stored profile, which the main menu shows).
    previews = {
        "DRIVERIMAGE": ed.add(ui.picture("DriverPicture", "menu_preview",
                                         _at(_RIGHT, 190, (200, 200)))),
        "COMPANYImage": ed.add(ui.picture("Logo", "menu_preview",
                                          _at(_RIGHT + 270, 190, (200, 200)))),
        "flagimage": ed.add(ui.picture("Flag", "menu_preview",
                                       _at(_RIGHT + 540, 210, (240, 160)))),
    }
    countries = [country for country, _ in look.COUNTRIES]
    list_place = _at(_RIGHT, 520, (_RIGHT_WIDTH, 260))
    pickers = {
        # The driver pictures show first.
        "Drivers": _picker(ed, "Drivers", "drivers", "DRIVERIMAGE", "SELECTDRIVERPROFIL",
                           list_place, active=True),
        "Logos": _picker(ed, "Logos", "logos", "COMPANYLOGO", "SelectProfile", list_place),
        # The first five flags are the five countries: picking one also names the country
        # whose liveries the showroom offers.
        "Flags": _picker(ed, "Flags", "flags", "flagimage", "Selectflag", list_place,
                         lambda k: [Call(ed, "flag", arg=countries[k])] if k < 5 else []),
    }
    ed.add(*pickers.values())
    for k, (tab, caption, save, op) in enumerate([
            ("Drivers", "PICTURE", "SaveDriver", "SAVEdRIVER"),
            ("Logos", "LOGO", "SaveLogo", "SAVEPROFIL"),
            ("Flags", "FLAG", "SaveFlag", "saveflag")]):
        others = [look.hide(p) for n, p in pickers.items() if n != tab]
        x = _RIGHT + 270 * k
        ed.add(_small_caption(look.button(f"{tab}Tab", _at(x, 420, (240, 80)), caption,
                                          [look.show(pickers[tab])] + others, dark=True)))
        ed.add(_small_caption(look.button(save, _at(x, 800, (240, 80)), f"SAVE {caption}",
                                          (ed, op))))
    ed.add(look.button("Back", BACK_PLACE, "BACK",
                       [look.hide(ed), look.show(main)], dark=True, back=True))
    ed.beh("Profil", COMPANYtext=companytext, COMPANYholder=companyholder, nametext=nametext,
           nameholder2=nameholder, COMPANYImage=previews["COMPANYImage"],
           DRIVERIMAGE=previews["DRIVERIMAGE"], flagimage=previews["flagimage"],
           Picture=look.sprite_list("logos"), DRIVERPIC=look.sprite_list("drivers"),
           flagpic=look.sprite_list("flags"))
    return ed


def _bind(button, *calls):
    button.component("Button").props["onClick"] = list(calls)


def build():
    assets = look.sprites("frame", "drivers", "logos", "flags")
    assets["sprites"].update(level_pictures())
    s = Scene(__doc__, assets=assets)
    menu = s.add(Obj("Menu", id="menu"))
    s.add(_menu_backdrop.backdrop(showroom_part.vehicle_look))
    canvas = s.add(ui.canvas("Canvas"))

    card_parts = {}
    main, main_buttons = _main_panel(menu, card_parts)
    canvas.add(main)
    modes = canvas.add(_modes_panel(menu, main))
    level_panels, level_lists = _level_panels(menu, modes, main)
    canvas.add(*level_panels)
    settings, sound_state = _settings(menu, main)
    canvas.add(settings)
    exit_panel = canvas.add(_exit(menu, main))
    editor = canvas.add(_profile_editor(main))
    card, btn, parts = _card(menu)
    main.add(card)
    card_parts.update(parts)
    load = canvas.add(loading_panel("Load", active=False))
    web_note = canvas.add(_web_note())
    _bind(main_buttons["Levels"], look.show(modes))
    _bind(main_buttons["Profile"], look.show(editor), look.hide(main))

    showroom = Ref("#showroom")
    room = s.add(showroom_part.showroom(
        back=[look.hide(showroom), look.show(main)],
        drive=[look.hide(showroom), look.show(main), look.show(modes)]))
    look.switchable(room)

    menu.beh("Main", main=main, modes=modes, level=level_panels[0], eixt=exit_panel,
             set=settings, TRAFICLEVEL=level_panels[1], offroadd=level_panels[2], IMAGEPRO=card,
             btn=btn, garage=room, soundState=sound_state, webNote=web_note, DRIVERPIC=look.sprite_list("drivers"),
             LOGOPIC=look.sprite_list("logos"), FLAGPIC=look.sprite_list("flags"), **card_parts)
    menu.beh("LevelSelection", mood=modes, level=level_panels[0], LOAD=load, **level_lists)
    return s

