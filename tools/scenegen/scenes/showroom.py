"""The showroom: seven vehicles on their stands with a viewing point each, the camera that glides
between them and orbits the one on show, and its controls (paging, price, lock, buy, select,
country and livery buttons, livery save, the balance and the too-few-coins warning).

Not a scene of its own: the menu scene ("garage") calls showroom() and puts the result at its
root, hidden; the main menu's play button shows it. Its liveries and body materials are named
assets of assets/assets.json, because the body materials are shared with the vehicles of the
driving scenes: a livery painted here is still on the vehicle in a level. shared_assets() lists
them; showroom() checks that assets.json holds them all. Its buttons and panels have the
menus' look (scenes/_menu_look, whose pictures the menu scene holds).

Every control that a player presses sits on the screen's side strips (a sixth of the width) or
its bottom strip (1/5.5 of the height), outside the area where a press starts the camera's
orbit, so pressing a button never turns the camera."""

import json
import math
import os
import re

from scenelib import Call, Obj, components as c, ui
from prefabs import vehicles as vehicle_prefabs
from scenes import _menu_look as menu_look
from scenes import _liveries as liveries
from scenes import _vehicles

# Each vehicle's price in coins (a level pays 3000, a new player starts with 500) and factory
# paint; what each one is and looks like is in scenes/_vehicles.py and prefabs/vehicles.py.
_ON_SALE = {
    "city_bus": (0, "#f0c000"),
    "coach": (3000, "#2f6fb5"),
    "double_decker": (7500, "#c8202a"),
    "minibus": (4500, "#f4f4f0"),
    "school_bus": (6000, "#f7b500"),
    "articulated_bus": (12000, "#2f9e55"),
    "offroad_truck": (15000, "#8a5a2b"),
}
# In the order of every driving scene's player list: index n is vehicle n everywhere.
VEHICLES = [(name, *_ON_SALE[name]) for name in _vehicles.NAMES]

# Each country's vehicleProperties list and the colours its liveries are painted in.
_LIVERY_LISTS = {
    "pak": ("pakistaniTexture", ("#0b6b38", "#ffffff", "#01411c")),
    "india": ("indianTexture", ("#ff9933", "#ffffff", "#138808")),
    "brazeil": ("brazeiliTexture", ("#009c3b", "#ffdf00", "#002776")),
    "turky": ("turkishTexture", ("#e30a17", "#ffffff", "#a00812")),
    "indonasia": ("indonasianTexture", ("#ce1126", "#ffffff", "#8c0c1a")),
}
# The five countries as the menus name them (the profile's flags choose among them too): the
# name the game stores, the button's caption, the list, the colours.
COUNTRIES = [(name, caption, *_LIVERY_LISTS[name]) for name, caption in menu_look.COUNTRIES]
STRIP = 176  # the side strips' width
LIVERIES = 4  # per country; livery button k paints element k of the list in use

SPACING = 26.0  # metres between the stands, along x
# Where the camera looks at a vehicle from: ahead of it on its door side (-x), this many degrees
# round from straight ahead, at a distance that grows with the vehicle's length.
VIEW_ANGLE = -35.0
LOOK_HEIGHT = 1.5


def livery_texture(country, k):
    return f"livery_{country}_{k}"


def paint_texture(name):
    return f"paint_{name}"


def body_material(name):
    return f"body_{name}"


def shared_assets():
    """The textures and materials the showroom names, as assets.json holds them."""
    textures = {}
    for country, _, _, colours in COUNTRIES:
        for k in range(LIVERIES):
            textures[livery_texture(country, k)] = liveries.livery(country, colours, k)
    for name, _, paint in VEHICLES:
        textures[paint_texture(name)] = {"color": paint}
    materials = {body_material(name): {"texture": paint_texture(name)}
                 for name, _, _ in VEHICLES}
    return {"textures": textures, "materials": materials}


def _check_shared_assets():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__)))))
    with open(os.path.join(root, "assets", "assets.json"), encoding="utf-8") as f:
        text = re.sub(r"^\s*//.*$", "", f.read(), flags=re.M)
    held = json.loads(text)
    for section, entries in shared_assets().items():
        for name, description in entries.items():
            if held.get(section, {}).get(name) != description:
                raise ValueError(f'assets/assets.json: {section} "{name}" is not as '
                                 f"scenes/showroom.py describes it")


def _look_at(eye, target):
    """Euler degrees (pitch, yaw, 0) that turn an object's +z from eye towards target."""
    dx, dy, dz = (t - e for t, e in zip(target, eye))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch, 4), round(yaw, 4), 0]


def vehicle_look(name):
    """The vehicle as the driving scenes have it (body in its body material, glass, lamps,
    doors, wheels), without its physics, engine or handlers: (objects, front z, rear z, height)
    in the vehicle's frame, facing +z."""
    params = _vehicles.PARAMS[name]
    body = vehicle_prefabs.body_parts(name, params)
    body.add(vehicle_prefabs.door_parts(params)[0])
    front, rear = vehicle_prefabs.ends(params)
    return [body, vehicle_prefabs.wheel_parts(params)], front, rear, params["height"]


def _stage(vehicles_root, look):
    vehicles = []
    for n, (name, price, _) in enumerate(VEHICLES):
        x = n * SPACING
        parts, front, rear, height = look(name)
        length = front - rear
        stand = vehicles_root.add(Obj(f"Stand{n}", pos=[x, 0, 0]))
        stand.with_components(c.shape("cylinder", [length + 3, 0.2, length + 3], "#39424c"))
        # The vehicle object sits at the middle of its body, so the camera orbits about that.
        v = stand.add(Obj(f"Vehicle{n}", pos=[0, 0.1, 0]))
        v.add(Obj("Look", *parts, pos=[0, 0, -(front + rear) / 2]))
        reach = length * 0.75 + 5
        angle = math.radians(VIEW_ANGLE)
        eye = (x + reach * math.sin(angle), height * 0.5 + 2.5, reach * math.cos(angle))
        view = stand.add(Obj("View", pos=[round(eye[0] - x, 3), round(eye[1], 3),
                                          round(eye[2], 3)],
                             rot=_look_at(eye, (x, LOOK_HEIGHT, 0))))
        v.beh("vehicleProperties", carFocusCamPosition=view, Price=price,
              busMat=f"material:{body_material(name)}",
              **{field: [f"texture:{livery_texture(country, k)}" for k in range(LIVERIES)]
                 for country, _, field, _ in COUNTRIES})
        vehicles.append(v)
    return vehicles


def _strip_button(name, layout, caption, call):
    """A button of the side strips: one caption size for all, the longest country fitting."""
    b = menu_look.button(name, layout, caption, call)
    b.child("Label").component("Text").set(fontSize=28)
    return b


def _caption(name, text, layout):
    o = ui.label(name, text, layout)
    o.component("Text").set(fontSize=30)
    return o


def showroom(back=None, drive=None, look=vehicle_look):
    """The showroom subtree: its root "Showroom" (id "showroom", hidden) carries the `garage`
    behaviour; the main menu's play button shows it.

    back, drive: the bindings of the showroom's back button (to the main menu) and drive button
    (on to the mode panel), as ui.button takes them; the menu module gives them, for example
    [Call(root, "hide", cls="Activation"), Call(main_panel, "show", cls="Activation")].
    look(name): what draws vehicle `name`, as vehicle_look gives it."""
    _check_shared_assets()
    root = Obj("Showroom", active=False, id="showroom")
    stage = root.add(Obj("Stage"))
    stage.add(Obj("Floor", pos=[(len(VEHICLES) - 1) * SPACING / 2, 0, 0]).with_components(
        c.shape("plane", [len(VEHICLES) * SPACING + 40, 0, 80], "#5a626a")))
    vehicles = _stage(stage.add(Obj("Vehicles")), look)

    # The canvas and its controls; its group fades while the player drags the camera round.
    canvas = root.add(ui.canvas("Controls")).with_components(c.canvas_group())
    button = menu_look.button
    # Paging waits for the camera's first glide too: both buttons start locked, the glide's
    # end unlocks them.
    prev = canvas.add(button("Previous", ui.at("bottom-left", (160, 140), (20, -20)), "<",
                             Call(root, "prevVehicle"), interactable=False))
    nxt = canvas.add(button("Next", ui.at("bottom-right", (160, 140), (-20, -20)), ">",
                            Call(root, "nextVehicle"), interactable=False))
    canvas.add(button("Back", ui.at("top-left", (200, 80), (20, 20)), "BACK", back, dark=True,
                      back=True))
    canvas.add(_caption("CoinsCaption", "COINS", ui.at("top", (400, 40), (0, 20))))
    balance = canvas.add(ui.label("Balance", "", ui.at("top", (400, 70), (0, 60))))
    balance.component("Text").set(fontSize=60, bold=True)

    # The vehicle on show at the start is the selected one, so the scene shows it as owned
    # until the first paging; the buy button and the lock share the select button's place.
    price = canvas.add(ui.label("Price", "purchased", ui.at("bottom", (400, 50), (0, -175))))
    price.component("Text").set(fontSize=44, bold=True)
    lock = canvas.add(ui.picture("Lock", "level_lock", ui.at("bottom", (64, 64), (-200, -38)),
                                 active=False))
    buy = canvas.add(button("Buy", ui.at("bottom", (320, 100), (0, -20)), "BUY",
                            Call(root, "buyVehicle"), active=False))
    select = canvas.add(button("Select", ui.at("bottom", (320, 100), (0, -20)), "SELECT",
                               Call(root, "selectVehicle")))
    canvas.add(button("Drive", ui.at("bottom", (260, 100), (360, -20)), "DRIVE", drive))

    # The side strips stay narrow enough to keep off the vehicle on show on a 4:3 screen.
    countries = canvas.add(ui.widget("Countries", ui.at("top-left", (STRIP, 520), (16, 130))))
    countries.add(_caption("Caption", "COUNTRY", ui.at("top", (STRIP, 40))))
    for k, (country, caption, _, _) in enumerate(COUNTRIES):
        countries.add(_strip_button(caption.capitalize(),
                                    ui.at("top", (STRIP, 76), (0, 50 + 90 * k)), caption,
                                    Call(root, "garageTextures", arg=country)))

    liveries = canvas.add(ui.widget("Liveries", ui.at("top-right", (STRIP, 610), (-16, 130))))
    liveries.add(_caption("Caption", "LIVERY", ui.at("top", (STRIP, 40))))
    for k in range(LIVERIES):
        liveries.add(_strip_button(f"Livery{k}", ui.at("top", (STRIP, 76), (0, 50 + 90 * k)),
                                   f"LIVERY {k + 1}", Call(root, "setTextures", arg=k)))
    liveries.add(_strip_button("Save", ui.at("top", (STRIP, 76), (0, 50 + 90 * LIVERIES)),
                               "SAVE", Call(root, "setCurrentTexturesCountryNumber")))

    warning = canvas.add(ui.panel("Warning", ui.at("center", (640, 160)), sprite="menu_warning",
                                  active=False))
    message = warning.add(ui.label("Text", "NOT ENOUGH COINS", ui.fill(20)))
    message.component("Text").set(fontSize=52, bold=True)

    # The camera starts with a view of the whole row and glides to the vehicle on show; the
    # orbit starts disabled, the glide's end enables it.
    eye = (-12.0, 7.0, 24.0)
    camera = stage.add(Obj("Camera", pos=list(eye),
                           rot=_look_at(eye, ((len(VEHICLES) - 1) * SPACING / 3, 0, 0))))
    camera.with_components(c.camera(field_of_view=50, depth=10))
    camera.beh("RotateCamWithTouch", enabled=False, TranslateSpeed=60, canvas=canvas,
               managerarage=root)

    root.beh("garage", vehicles=vehicles, warninng=warning, cameraRot=camera, mainCam=camera,
             next=nxt, pervious=prev, selectBtn=select, lockImg=lock, unlockBtn=buy,
             vehicleprice=price, TOTALBALNCE=balance)
    return root
