"""The menu scene: the main menu with the driver's profile, the mode panel, the three level
lists of five levels each, settings, the exit question, the profile card, the profile editor
and the showroom. The start screen's loading panel and the "LOADING" screen lead here; a level
chosen here loads its mode's scene after 5 seconds.

Which panel shows is the activation of the panels: the main menu's operations and level
selection switch the ones they name; the other switches (open the mode panel, the profile
editor, the back buttons) are Activation calls bound here."""

from scenelib import Call, Obj, Ref, Scene, comp, components as c, ui
from scenes import _menu_look as look
from scenes import showroom as showroom_part
from scenes.loading import loading_panel

OUTPUT = "assets/scenes/garage.json"
LEVELS = 5

# The level lists: panel name, title, choose operation, its list field.
MODES = [
    ("RouteLevels", "PASSENGER ROUTE", "SelectLevel", "levelbutton"),
    ("TrafficLevels", "TRAFFIC RULES", "selectlevelss", "levelbtnmode2"),
    ("OffroadLevels", "OFFROAD", "selectlevelssss", "levelbtnmode3"),
]


def _screen(name, title, active=False):
    """A full-screen panel with the menu backdrop and a title, switchable by buttons."""
    p = ui.panel(name, ui.fill(), sprite="menu_backdrop", active=active)
    p.add(look.title("Title", title, ui.at("top", (1200, 110), (0, 50))))
    return look.switchable(p)


def _level_button(k, menu, operation):
    """Level k's button: child 0 the lock, 1 the current level's mark, 2 the completed mark
    (1 and 2 start hidden), then its number."""
    b = ui.button(f"Level{k + 1}", ui.at("center", (260, 260), ((k - 2) * 300, 0)),
                  sprite="menu_button_dark", on_click=Call(menu, operation, arg=k))
    b.add(ui.picture("Lock", "level_lock", ui.fill()))
    b.add(ui.picture("Current", "level_current", ui.fill(), active=False))
    b.add(ui.picture("Done", "level_done", ui.fill(), active=False))
    b.add(ui.label("Number", str(k + 1), ui.at("center", (200, 120))))
    return b


def _main_panel(menu, card_parts):
    main = _screen("Main", "", active=True)
    main.children.remove(main.child("Title"))
    main.add(ui.picture("Logo", "roadline_logo", ui.at("top-left", (320, 160), (40, 30))))
    main.add(look.title("Title", "ROADLINE", ui.at("top-left", (600, 100), (380, 60))))

    chip = main.add(ui.button("ProfileChip", ui.at("top-right", (620, 180), (-40, 30)),
                              sprite="menu_panel", on_click=(menu, "rr")))
    parts = {
        "PROFIL": chip.add(ui.picture("DriverPicture", None, ui.at("left", (150, 150), (15, 0)))),
        "COMLOGO": chip.add(ui.picture("Logo", None, ui.at("right", (110, 110), (-15, 0)))),
        "DRIVERNAME": chip.add(ui.label("DriverName", "", ui.at("top-left", (320, 60),
                                                                 (180, 30)))),
        "COMPANYNAME": chip.add(ui.label("CompanyName", "", ui.at("top-left", (320, 50),
                                                                   (180, 100)))),
    }
    # The menu's buttons down the left; the profile card opens on the right, clear of them on
    # any screen from 4:3 to the widest.
    column = [("Play", "SHOWROOM", (menu, "paly")), ("Levels", "PLAY", None),
              ("Profile", "PROFILE", None), ("Settings", "SETTINGS", (menu, "Sett")),
              ("Exit", "EXIT", (menu, "exxx"))]
    buttons = {}
    for k, (name, caption, call) in enumerate(column):
        layout = ui.at("left", (520, 110), (80, -170 + 130 * k))
        buttons[name] = main.add(look.button(name, layout, caption, call))
    main.add(look.button("Rate", ui.at("bottom-left", (300, 90), (40, -40)), "RATE US",
                         (menu, "rateus"), dark=True))
    main.add(look.button("MoreGames", ui.at("bottom-left", (300, 90), (360, -40)), "MORE GAMES",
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
        "DRIVR": card.add(ui.label("DriverName", "", ui.at("top-left", (560, 70), (30, 310)))),
        "AGE": card.add(ui.label("Age", "", ui.at("top-left", (300, 60), (150, 390)))),
    }
    card.add(ui.label("AgeCaption", "AGE", ui.at("top-left", (110, 60), (30, 390))))
    btn = card.add(look.button("Close", ui.at("bottom-right", (200, 80), (-30, -30)), "CLOSE",
                               (menu, "rc"), dark=True))
    return card, btn, parts


def _modes_panel(menu, main):
    modes = look.switchable(ui.panel("Modes", ui.at("center", (760, 640)), sprite="menu_panel",
                                     active=False))
    modes.add(look.title("Title", "CHOOSE A MODE", ui.at("top", (700, 90), (0, 30))))
    for k, (name, caption, op) in enumerate([("Route", "PASSENGER ROUTE", "mode1"),
                                             ("Traffic", "TRAFFIC RULES", "MODE2"),
                                             ("Offroad", "OFFROAD", "offroad")]):
        modes.add(look.button(name, ui.at("top", (560, 100), (0, 150 + 120 * k)), caption,
                              (menu, op)))
    modes.add(look.button("Back", ui.at("bottom", (300, 80), (0, -30)), "BACK",
                          [look.hide(modes), look.show(main)], dark=True, back=True))
    return modes


def _level_panels(menu, modes):
    panels, lists = [], {}
    for name, title, op, field in MODES:
        p = _screen(name, title)
        lists[field] = [p.add(_level_button(k, menu, op)) for k in range(LEVELS)]
        panels.append(p)
    # The route list's back button is level selection's own; the other two switch panels.
    for p in panels:
        back = (menu, "bck") if p is panels[0] else [look.hide(p), look.show(modes)]
        p.add(look.button("Back", ui.at("bottom-left", (300, 90), (40, -40)), "BACK", back,
                          dark=True, back=True))
    return panels, lists


def _settings(menu, main):
    s = _screen("Settings", "SETTINGS")
    s.add(look.button("SoundOn", ui.at("center", (420, 110), (-230, -80)), "SOUND ON",
                      (menu, "soundon")))
    s.add(look.button("SoundOff", ui.at("center", (420, 110), (230, -80)), "SOUND OFF",
                      (menu, "soundoff")))
    s.add(look.button("Privacy", ui.at("center", (560, 100), (0, 80)), "PRIVACY POLICY",
                      (menu, "privacy"), dark=True))
    s.add(look.button("Back", ui.at("bottom-left", (300, 90), (40, -40)), "BACK",
                      [Call(menu, "hideaddd"), look.hide(s), look.show(main)], dark=True,
                      back=True))
    return s


def _exit(menu, main):
    e = _screen("Exit", "LEAVE THE GAME?")
    e.add(look.button("Yes", ui.at("center", (360, 110), (-220, 40)), "YES", (menu, "yes")))
    e.add(look.button("No", ui.at("center", (360, 110), (220, 40)), "NO",
                      [Call(menu, "hideaddd"), look.hide(e), look.show(main)], dark=True,
                      back=True))
    return e


def _picker(editor, name, group, key, pick, layout, extra_calls=None):
    """A snapping picture list: one panel per picture, each a button that picks it."""
    names = look.picture_names(group)
    lst = ui.widget(name, layout, active=False).with_components(c.snap_list(len(names)))
    content = lst.add(ui.widget("Content"))
    for k, sprite in enumerate(names):
        calls = [Call(editor, pick, arg=k)] + (extra_calls(k) if extra_calls else [])
        content.add(ui.button(f"Panel{k}", ui.at("center", (220, 220)), sprite=sprite,
                              on_click=calls))
    lst.beh("snapToElem", content=content, prefName=key)
    return look.switchable(lst)


def _field(name, placeholder, layout, max_length):
    """A text field: the typed text over its placeholder."""
    f = ui.panel(name, layout, sprite="menu_field")
    f.with_components(comp("TextField", maxLength=max_length, text="Text",
                           placeholder="Placeholder"))
    holder = f.add(ui.label("Placeholder", placeholder, ui.fill((20, 0, 20, 0))))
    text = f.add(ui.label("Text", "", ui.fill((20, 0, 20, 0))))
    return f, text, holder


def _profile_editor(main):
    ed = _screen("Profile", "DRIVER PROFILE")
    name_field, nametext, nameholder = _field("NameField", "Driver name",
                                              ui.at("top-left", (640, 90), (80, 200)), 16)
    company_field, companytext, companyholder = _field(
        "CompanyField", "Company name", ui.at("top-left", (640, 90), (80, 310)), 24)
    ed.add(name_field, company_field)
    ed.add(look.button("SaveNames", ui.at("top-left", (300, 80), (420, 420)), "SAVE NAMES",
                       (ed, "save")))

    ed.add(ui.label("AgeCaption", "AGE", ui.at("top-left", (200, 60), (80, 540))))
    age = ed.add(ui.label("Age", "", ui.at("top-left", (160, 60), (280, 540))))
    slider = ed.add(ui.widget("AgeSlider", ui.at("top-left", (640, 60), (80, 620)))
                    .with_components(c.image("menu_track"), c.slider(min=18, max=75, value=30).set(wholeNumbers=True)))
    value = slider.add(ui.label("Value", "", ui.at("right", (120, 60), (130, 0))))
    value.beh("SCLIDERVALUETEXT", age=age)
    ed.add(look.button("SaveAge", ui.at("top-left", (300, 80), (420, 710)), "SAVE AGE",
                       (value, "save")))

    previews = {
        "DRIVERIMAGE": ed.add(ui.picture("DriverPicture", None,
                                         ui.at("top-left", (200, 200), (860, 200)))),
        "COMPANYImage": ed.add(ui.picture("Logo", None, ui.at("top-left", (200, 200),
                                                              (1100, 200)))),
        "flagimage": ed.add(ui.picture("Flag", None, ui.at("top-left", (240, 160),
                                                           (1340, 220)))),
    }
    countries = [country for country, _ in look.COUNTRIES]
    pickers = {
        "Drivers": _picker(ed, "Drivers", "drivers", "DRIVERIMAGE", "SELECTDRIVERPROFIL",
                           ui.at("top-left", (960, 260), (860, 520))),
        "Logos": _picker(ed, "Logos", "logos", "COMPANYLOGO", "SelectProfile",
                         ui.at("top-left", (960, 260), (860, 520))),
        # The first five flags are the five countries: picking one also names the country
        # whose liveries the showroom offers.
        "Flags": _picker(ed, "Flags", "flags", "flagimage", "Selectflag",
                         ui.at("top-left", (960, 260), (860, 520)),
                         lambda k: [Call(ed, "flag", arg=countries[k])] if k < 5 else []),
    }
    ed.add(*pickers.values())
    for k, (tab, caption, save, op) in enumerate([
            ("Drivers", "PICTURE", "SaveDriver", "SAVEdRIVER"),
            ("Logos", "LOGO", "SaveLogo", "SAVEPROFIL"),
            ("Flags", "FLAG", "SaveFlag", "saveflag")]):
        others = [look.hide(p) for n, p in pickers.items() if n != tab]
        ed.add(look.button(f"{tab}Tab", ui.at("top-left", (300, 80), (860 + 330 * k, 420)),
                           caption, [look.show(pickers[tab])] + others, dark=True))
        ed.add(look.button(save, ui.at("top-left", (300, 80), (860 + 330 * k, 800)),
                           f"SAVE {caption}", (ed, op)))
    ed.add(look.button("Back", ui.at("bottom-left", (300, 90), (40, -40)), "BACK",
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
    s = Scene(__doc__, assets=look.sprites("frame", "drivers", "logos", "flags"))
    menu = s.add(Obj("Menu", id="menu"))
    canvas = s.add(ui.canvas("Canvas"))

    card_parts = {}
    main, main_buttons = _main_panel(menu, card_parts)
    canvas.add(main)
    modes = canvas.add(_modes_panel(menu, main))
    level_panels, level_lists = _level_panels(menu, modes)
    canvas.add(*level_panels)
    settings = canvas.add(_settings(menu, main))
    exit_panel = canvas.add(_exit(menu, main))
    editor = canvas.add(_profile_editor(main))
    card, btn, parts = _card(menu)
    main.add(card)
    card_parts.update(parts)
    load = canvas.add(loading_panel("Load", active=False))
    _bind(main_buttons["Levels"], look.show(modes))
    _bind(main_buttons["Profile"], look.show(editor), look.hide(main))

    showroom = Ref("#showroom")
    room = s.add(showroom_part.showroom(
        back=[look.hide(showroom), look.show(main)],
        drive=[look.hide(showroom), look.show(main), look.show(modes)]))
    look.switchable(room)

    menu.beh("Main", main=main, modes=modes, level=level_panels[0], eixt=exit_panel,
             set=settings, TRAFICLEVEL=level_panels[1], offroadd=level_panels[2], IMAGEPRO=card,
             btn=btn, garage=room, DRIVERPIC=look.sprite_list("drivers"),
             LOGOPIC=look.sprite_list("logos"), FLAGPIC=look.sprite_list("flags"), **card_parts)
    menu.beh("LevelSelection", mood=modes, level=level_panels[0], LOAD=load, **level_lists)
    return s

