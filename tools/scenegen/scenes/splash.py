"""The splash screen, the first scene of the game: the game's name for 5 seconds, then the start
screen with the first-run gate and the intro."""

from scenelib import Obj, Scene, ui
from scenes import _menu_look as look

OUTPUT = "assets/scenes/splash.json"
NEXT = "Start"


def build():
    s = Scene(__doc__, assets=look.sprites("frame"))
    s.add(Obj("Splash").beh("Saplash", scenename=NEXT))
    canvas = s.add(ui.canvas("Canvas"))
    canvas.add(look.backdrop())
    canvas.add(ui.picture("Logo", "roadline_logo", ui.at("center", (640, 320), (0, -120))))
    canvas.add(look.title("Title", "ROADLINE", ui.at("center", (900, 140), (0, 110))))
    canvas.add(ui.label("Tagline", "Drive the route. Pick them up. Bring them home.",
                        ui.at("center", (1200, 60), (0, 210))))
    return s
