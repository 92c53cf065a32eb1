"""The look of the start-up screens and the menus: their pictures (panels, buttons, the level
buttons' marks, the driver pictures, company logos and flags of the profile) and the widgets
they share. Not a scene itself.

The profile's three picture lists keep one order everywhere: the main menu's lists and the
profile editor's hold the same pictures, because the store keeps an index into them."""

from scenelib import Call, comp, components as c, ui

# Colours of the menus.
INK = "#f4f1ea"
NIGHT = "#16202b"
AMBER = "#f2b632"

# The five countries whose liveries the showroom offers, with their flags' captions; the flag
# list starts with them, so flag k of these five also names its country.
COUNTRIES = [("pak", "PAKISTAN"), ("india", "INDIA"), ("brazeil", "BRAZIL"),
             ("turky", "TURKEY"), ("indonasia", "INDONESIA")]


def _bands(colours, direction="down"):
    """Equal bands, top to bottom ("down") or left to right ("across")."""
    n = len(colours)
    layers = []
    for k, colour in enumerate(colours):
        rect = [0, k / n, 1, 1 / n] if direction == "down" else [k / n, 0, 1 / n, 1]
        layers.append({"color": colour, "rect": rect})
    return layers


def _flag(layers):
    return {"size": [96, 64], "layers": layers}


# In the order of the flag list: the five countries first.
FLAGS = {
    "flag_pak": _flag([{"color": "#01411c"}, {"color": "#ffffff", "rect": [0, 0, 0.25, 1]},
                       {"disc": {"color": "#ffffff"}, "rect": [0.42, 0.22, 0.36, 0.56]},
                       {"disc": {"color": "#01411c"}, "rect": [0.49, 0.18, 0.34, 0.52]},
                       {"disc": {"color": "#ffffff"}, "rect": [0.74, 0.3, 0.1, 0.15]}]),
    "flag_india": _flag(_bands(["#ff9933", "#ffffff", "#138808"]) + [
        {"disc": {"color": "#000080"}, "rect": [0.43, 0.36, 0.14, 0.28]},
        {"disc": {"color": "#ffffff"}, "rect": [0.46, 0.42, 0.08, 0.16]}]),
    "flag_brazeil": _flag([{"color": "#009c3b"},
                           {"color": "#ffdf00", "rect": [0.2, 0.18, 0.6, 0.64]},
                           {"disc": {"color": "#002776"}, "rect": [0.33, 0.22, 0.34, 0.56]}]),
    "flag_turky": _flag([{"color": "#e30a17"},
                         {"disc": {"color": "#ffffff"}, "rect": [0.22, 0.2, 0.36, 0.6]},
                         {"disc": {"color": "#e30a17"}, "rect": [0.3, 0.26, 0.3, 0.48]},
                         {"disc": {"color": "#ffffff"}, "rect": [0.6, 0.4, 0.12, 0.2]}]),
    "flag_indonasia": _flag(_bands(["#ce1126", "#ffffff"])),
    "flag_germany": _flag(_bands(["#000000", "#dd0000", "#ffce00"])),
    "flag_japan": _flag([{"color": "#ffffff"},
                         {"disc": {"color": "#bc002d"}, "rect": [0.33, 0.2, 0.34, 0.6]}]),
    "flag_nigeria": _flag(_bands(["#008751", "#ffffff", "#008751"], "across")),
    "flag_france": _flag(_bands(["#002395", "#ffffff", "#ed2939"], "across")),
    "flag_argentina": _flag(_bands(["#74acdf", "#ffffff", "#74acdf"]) + [
        {"disc": {"color": "#f6b40e"}, "rect": [0.44, 0.38, 0.12, 0.24]}]),
}

# Driver pictures: a head and shoulders on a coloured card (skin, shirt, cap or none, card).
_DRIVERS = [
    ("#f1c27d", "#1f5fa8", "#1d2630", "#9fc5e8"), ("#8d5524", "#c8202a", None, "#f6d8a8"),
    ("#e0ac69", "#2f9e55", "#f2b632", "#d5e8d4"), ("#c68642", "#6d3fa0", "#1d2630", "#f4cccc"),
    ("#ffdbac", "#f7b500", None, "#cfe2f3"), ("#5c3a21", "#1d2630", "#c8202a", "#fce5cd"),
    ("#f1c27d", "#8a5a2b", None, "#d9d2e9"), ("#8d5524", "#2f6fb5", "#f4f4f0", "#fff2cc"),
    ("#e0ac69", "#444444", "#2f9e55", "#d0e0e3"), ("#c68642", "#e06666", None, "#e6f0d4"),
    ("#ffdbac", "#3d85c6", "#8a5a2b", "#f9cb9c"), ("#5c3a21", "#f4f4f0", None, "#b6d7a8"),
]


def _driver(skin, shirt, cap, card):
    layers = [{"color": card},
              {"disc": {"color": shirt}, "rect": [0.12, 0.62, 0.76, 0.76]},
              {"disc": {"color": skin}, "rect": [0.3, 0.16, 0.4, 0.5]}]
    if cap:
        layers += [{"color": cap, "rect": [0.28, 0.14, 0.44, 0.14]},
                   {"color": cap, "rect": [0.24, 0.25, 0.52, 0.04]}]
    return {"size": [96, 96], "layers": layers}


DRIVERS = {f"driver_{k}": _driver(*d) for k, d in enumerate(_DRIVERS)}

# Company logos: a mark on a coloured tile.
_LOGOS = [
    ("#1f5fa8", "disc", "#f2b632"), ("#c8202a", "bar", "#ffffff"), ("#2f9e55", "ring", "#ffffff"),
    ("#1d2630", "stripes", "#f2b632"), ("#f7b500", "disc", "#1d2630"), ("#6d3fa0", "bar", "#f4f4f0"),
    ("#8a5a2b", "ring", "#f2b632"), ("#2f6fb5", "stripes", "#ffffff"), ("#e06666", "disc", "#ffffff"),
    ("#444444", "ring", "#e06666"), ("#138808", "bar", "#ffdf00"), ("#002776", "disc", "#ffdf00"),
]


def _logo(tile, mark, ink):
    layers = [{"color": tile}]
    if mark == "disc":
        layers.append({"disc": {"color": ink}, "rect": [0.25, 0.25, 0.5, 0.5]})
    elif mark == "bar":
        layers += [{"color": ink, "rect": [0.2, 0.42, 0.6, 0.16]},
                   {"color": ink, "rect": [0.42, 0.2, 0.16, 0.6]}]
    elif mark == "ring":
        layers += [{"disc": {"color": ink}, "rect": [0.2, 0.2, 0.6, 0.6]},
                   {"disc": {"color": tile}, "rect": [0.32, 0.32, 0.36, 0.36]}]
    else:
        layers.append({"stripes": {"colors": [ink, tile], "width": 8, "direction": "across"},
                       "rect": [0.15, 0.3, 0.7, 0.4]})
    return {"size": [96, 96], "layers": layers}


LOGOS = {f"logo_{k}": _logo(*l) for k, l in enumerate(_LOGOS)}

FRAME = {
    "menu_backdrop": {"size": [256, 256], "gradient": {"from": "#24496b", "to": NIGHT,
                                                       "direction": "down"}},
    "menu_panel": {"color": "#16202be6"},
    # Under a panel that opens over another screen: dims it, and takes the presses meant for
    # it, so that only the panel's own buttons answer.
    "menu_dim": {"color": "#0a0f16b3"},
    # Behind the main menu's column and title, over its 3D backdrop: keeps them readable.
    "menu_shade": {"color": "#0a0f168c"},
    # A message that something did not happen (too few coins).
    "menu_warning": {"color": "#a81818e6"},
    # A profile preview before anything is picked: an empty frame.
    "menu_preview": {"size": [96, 96], "layers": [
        {"color": "#3a4a5c"}, {"color": "#26323f", "rect": [0.06, 0.06, 0.88, 0.88]}]},
    "menu_card": {"size": [128, 128], "layers": [
        {"color": "#f4f1ea"}, {"color": AMBER, "rect": [0, 0, 1, 0.12]}]},
    "menu_button": {"size": [128, 48], "gradient": {"from": "#f2b632", "to": "#d9861c",
                                                    "direction": "down"}},
    "menu_button_dark": {"size": [128, 48], "gradient": {"from": "#3a4a5c", "to": "#26323f",
                                                         "direction": "down"}},
    "menu_field": {"size": [128, 48], "layers": [
        {"color": "#26323f"}, {"color": "#f4f1ea", "rect": [0.02, 0.06, 0.96, 0.88]}]},
    "menu_track": {"size": [128, 16], "layers": [
        {"color": "#00000000"}, {"color": "#3a4a5c", "rect": [0, 0.3, 1, 0.4]}]},
    "menu_knob": {"disc": {"color": AMBER}},
    "level_lock": {"size": [64, 64], "layers": [
        {"color": "#00000099"},
        {"color": "#d0d4d8", "rect": [0.32, 0.18, 0.36, 0.34]},
        {"color": "#1d2630", "rect": [0.41, 0.27, 0.18, 0.25]},
        {"color": "#e0b030", "rect": [0.24, 0.45, 0.52, 0.38]}]},
    # A locked level: the padlock low on the button, under the level's number.
    "level_locked": {"size": [64, 64], "layers": [
        {"color": "#00000099"},
        # The padlock in the bottom third, under the level's picture and name.
        {"color": "#d0d4d8", "rect": [0.4, 0.64, 0.2, 0.14]},
        {"color": "#1d2630", "rect": [0.45, 0.68, 0.1, 0.1]},
        {"color": "#e0b030", "rect": [0.34, 0.76, 0.32, 0.18]}]},
    "level_current": {"size": [64, 64], "layers": [
        {"color": "#00000000"}, {"color": AMBER, "rect": [0, 0.86, 1, 0.14]}]},
    "level_done": {"size": [64, 64], "layers": [
        {"color": "#00000000"},
        {"disc": {"color": "#2f9e55"}, "rect": [0.7, 0.04, 0.26, 0.26]}]},
    "roadline_logo": {"size": [256, 128], "layers": [
        {"color": "#00000000"},
        {"color": AMBER, "rect": [0.05, 0.62, 0.9, 0.12]},
        {"color": NIGHT, "rect": [0.1, 0.66, 0.12, 0.04]},
        {"color": NIGHT, "rect": [0.3, 0.66, 0.12, 0.04]},
        {"color": NIGHT, "rect": [0.5, 0.66, 0.12, 0.04]},
        {"color": NIGHT, "rect": [0.7, 0.66, 0.12, 0.04]},
        {"color": "#c8202a", "rect": [0.3, 0.22, 0.4, 0.36]},
        {"color": "#9fc5e8", "rect": [0.34, 0.27, 0.32, 0.12]},
        {"disc": {"color": "#1d2630"}, "rect": [0.33, 0.5, 0.1, 0.16]},
        {"disc": {"color": "#1d2630"}, "rect": [0.57, 0.5, 0.1, 0.16]}]},
}


def sprites(*names):
    """The scene assets of a scene that uses these groups of pictures ("frame", "drivers",
    "logos", "flags")."""
    groups = {"frame": FRAME, "drivers": DRIVERS, "logos": LOGOS, "flags": FLAGS}
    out = {}
    for n in names:
        out.update(groups[n])
    return {"sprites": out}


def sprite_list(group):
    """The group's pictures as a behaviour's list field, in their order."""
    groups = {"drivers": DRIVERS, "logos": LOGOS, "flags": FLAGS}
    return [f"sprite:{name}" for name in groups[group]]


def picture_names(group):
    groups = {"drivers": DRIVERS, "logos": LOGOS, "flags": FLAGS}
    return list(groups[group])


def button(name, layout, caption, on_click, dark=False, back=False, **kw):
    """A menu button; `back` makes it the one the back key presses while it is on screen."""
    b = ui.button(name, layout, caption=caption, on_click=on_click,
                  sprite="menu_button_dark" if dark else "menu_button", **kw)
    if back:
        b.with_components(comp("BackButton"))
    return b


def title(name, text, layout, size=60):
    """A screen's or panel's heading: large and bold, so that it reads as one."""
    t = ui.label(name, text, layout)
    t.component("Text").set(fontSize=size, bold=True)
    return t


def as_typed(label):
    """A text shown as it stands, never translated: what the player typed or chose, a name."""
    label.component("Text").set(translate=False)
    return label


def dark_text(label, colour=NIGHT):
    """Text on a light ground (the profile card, the text fields) in dark ink."""
    label.component("Text").set(color=colour)
    return label


def text_field(name, placeholder, layout, max_length):
    """A text field: the typed text over its placeholder, in dark ink on the light field.
    Gives (field, text, placeholder)."""
    f = ui.panel(name, layout, sprite="menu_field")
    f.with_components(comp("TextField", maxLength=max_length, text="Text",
                           placeholder="Placeholder"))
    holder = f.add(dark_text(ui.label("Placeholder", placeholder, ui.fill((24, 0, 24, 0))),
                             "#7d8894"))
    text = f.add(as_typed(dark_text(ui.label("Text", "", ui.fill((24, 0, 24, 0))))))
    return f, text, holder


def show(target):
    """A binding that shows a panel (the panel carries an Activation)."""
    return Call(target, "show", cls="Activation")


def hide(target):
    return Call(target, "hide", cls="Activation")


def switchable(panel):
    """Lets buttons show and hide the panel without code of its own."""
    return panel.beh("Activation")


def backdrop(name="Backdrop"):
    return ui.picture(name, "menu_backdrop", ui.fill())


__all__ = ["button", "title", "dark_text", "text_field", "show", "hide", "switchable", "backdrop", "sprites",
           "sprite_list", "picture_names", "COUNTRIES", "c"]
