"""The loading screen between a level and the menus: a level's home button loads it; it asks
for an advert and goes on to the menu scene 6 seconds later."""

from scenelib import Obj, Scene, ui
from scenes import _menu_look as look

OUTPUT = "assets/scenes/loading.json"
NEXT = "garage"


def loading_panel(name="Loading", active=True, **kw):
    """The panel every loading wait shows: a dark screen with the game's mark and a caption."""
    p = ui.panel(name, ui.fill(), sprite="menu_backdrop", active=active, **kw)
    p.add(ui.picture("Logo", "roadline_logo", ui.at("center", (480, 240), (0, -80))))
    caption = p.add(ui.label("Caption", "LOADING...", ui.at("center", (600, 80), (0, 110))))
    caption.component("Text").set(fontSize=56, bold=True)
    p.add(ui.label("Tip", "Tip: park gently inside the zone and wait for the doors.",
                   ui.at("bottom", (1400, 60), (0, -60))))
    return p


def build():
    s = Scene(__doc__, assets=look.sprites("frame"))
    s.add(Obj("Loading").beh("Loading", scenename=NEXT))
    s.add(ui.canvas("Canvas")).add(loading_panel("Panel"))
    return s
