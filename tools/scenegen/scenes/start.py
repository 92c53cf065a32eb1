"""The start screen: the first-run gate over the intro. On a first run the profile panel stays
until the player accepts it; once the showroom has been opened the gate lets the player
straight through. Either way the loading panel then shows and leads to the menu scene
("garage") 6 seconds later. Behind the panels the intro plays: a driver at the depot gets the
dispatcher's call."""

from scenelib import Obj, Scene, components as c, props, ui
from scenes import _menu_look as look
from scenes import showroom
from scenes.loading import loading_panel

OUTPUT = "assets/scenes/start.json"
NEXT = "garage"


def _figure(name, arm_up, active=True):
    """The driver in overalls (the same man twice); with the arm up he holds a phone to his ear."""
    f = props.person(name, "#1f5fa8", "#1f5fa8", "#e0ac69", pos=[2.2, 0, 4], rot=[0, -150, 0],
                     active=active, seed="depotDriver", woman=False,
                     pose="phone" if arm_up else "idle")
    if arm_up:
        f.find("Pelvis/Torso/ArmR/ForearmR/HandR").add(
            Obj("Phone", pos=[0, -0.05, 0.03]).with_components(
                c.shape("box", [0.06, 0.16, 0.09], "#1d2630")))
    return f


def _intro():
    intro = Obj("Intro")
    depot = intro.add(Obj("Depot"))
    depot.add(Obj("Yard").with_components(c.shape("plane", [60, 0, 60], "#5a626a")))
    depot.add(Obj("Shed", pos=[-8, 3, -6]).with_components(c.shape("box", [14, 6, 8], "#8a8f96")))
    # The driver's city bus, as the showroom and the levels draw it, parked along the shed.
    parts, front, rear, _ = showroom.vehicle_look("city_bus")
    depot.add(Obj("Bus", Obj("Look", *parts, pos=[0, 0, -(front + rear) / 2]), pos=[0, 0, -1],
                  rot=[0, 90, 0]))
    depot.add(Obj("Bench", pos=[3.5, 0.3, 5]).with_components(
        c.shape("box", [1.6, 0.6, 0.6], "#8a5a2b")))
    mobile = depot.add(Obj("Mobile", pos=[3.2, 0.63, 5], active=False).with_components(
        c.shape("box", [0.09, 0.02, 0.16], "#1d2630")))
    worker1 = intro.add(_figure("Worker", arm_up=False))
    worker2 = intro.add(_figure("WorkerOnPhone", arm_up=True, active=False))
    camera = intro.add(Obj("Camera", pos=[7, 3, 12], rot=[10, -170, 0]).with_components(
        c.camera(field_of_view=45)))

    screen = ui.canvas("IntroCanvas")
    phone = screen.add(ui.panel("CallCard", ui.at("top-right", (520, 160), (-40, 40)),
                                sprite="menu_panel", active=False))
    phone.add(ui.label("Caller", "DISPATCH CALLING...", ui.fill(20)))
    # The message comes in at the bottom, clear of the first-run panel in the middle, which
    # stays on the start screen until the player accepts it.
    mobil2 = screen.add(ui.panel("RouteCard", ui.at("bottom-right", (520, 160), (-40, -40)),
                                 sprite="menu_panel", active=False))
    mobil2.add(ui.label("Message", "A new route is waiting for you.", ui.fill(20)))
    intro.beh("move", Mobile=mobile, scn=depot, cam=camera, mobil2=mobil2, worker1=worker1,
              worker2=worker2, phone=phone)
    return intro, screen


def build():
    s = Scene(__doc__, assets=look.sprites("frame"))
    s.add(*_intro())
    canvas = s.add(ui.canvas("Canvas"))
    # On the right, so that the intro's driver at the depot shows on the left of every screen.
    profile = canvas.add(ui.panel("Profile", ui.at("right", (860, 560), (-60, 0)),
                                  sprite="menu_panel"))
    profile.add(look.title("Title", "WELCOME, DRIVER", ui.at("top", (800, 90), (0, 40))))
    profile.add(ui.label("Text", "Pick your vehicle in the showroom, then set up your driver "
                         "profile: your name, your company, your age, your picture, your "
                         "company's logo and your flag. Your progress is kept on this device.",
                         ui.at("center", (760, 240), (0, -10))))
    load = canvas.add(loading_panel("Load", active=False))
    load.beh("Loading", scenename=NEXT)
    # The gate sits on the canvas, which stays active: its routines belong to it.
    canvas.beh("ProfileCheck", profilePanal=profile, load=load)
    profile.add(look.button("Accept", ui.at("bottom", (360, 100), (0, -40)), "ACCEPT",
                            (canvas, "acceptpermission")))
    return s
