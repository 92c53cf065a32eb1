"""The liveries' designs: each country's four paint schemes for the vehicles' bodies, in its
colours with its emblem painted as shapes (crescent and star, the wheel, rhombus and circle,
the red-and-white band).

A livery is stretched once over each side of a body (MeshData's extrusions): the picture's top
is the roof line, its bottom the body's lower edge, and its left the rear on the door side (-x)
and the front on the other, so designs are near-symmetric end to end. The side windows cover
the upper part, down to about 0.5 to 0.8 of the height by vehicle, so bands, swooshes and
emblems lie in the lower part. The roof, front and back take the colour at the picture's
bottom-left corner (u 0.02, v 0.98): the skirt stops short of the ends so that stays the main
colour."""

import math

W, H = 512, 128  # pixels; a city bus's side is about 12 m by 2.65 m, near square pixels

EMBLEM_X = 0.38 * W  # between the rear axle and the middle door on every vehicle
EMBLEM_Y = 106
EMBLEM = 34  # pixels high


def _rgb(colour):
    return [int(colour[i:i + 2], 16) for i in (1, 3, 5)]


def mix(a, b, t):
    """Colour a moved a share t of the way to colour b."""
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(_rgb(a), _rgb(b)))


def _rect(x, y, w, h):
    return [round(x / W, 4), round(y / H, 4), round(w / W, 4), round(h / H, 4)]


def _square(cx, cy, side):
    """A square of `side` pixels centred on (cx, cy), as a layer's rect."""
    return _rect(cx - side / 2, cy - side / 2, side, side)


def _polygon(colour, points):
    return {"polygon": {"color": colour, "points": [[round(x / W, 4), round(y / H, 4)]
                                                    for x, y in points]}}


def _band(colour, y, h):
    return {"color": colour, "rect": _rect(0, y, W, h)}


def _skirt(colour, top=116):
    # Slanted ends, short of the picture's bottom corners (the rim's colour).
    return _polygon(colour, [(26, top), (W - 26, top), (W - 12, H), (12, H)])


def _swoosh(colour, low, high, thick):
    """A band rising from the front of the door side (right) to its rear (left): its lower
    edge at y `low` on the right and `high` on the left, `thick` pixels deep."""
    points = []
    steps = 12
    for k in range(steps + 1):
        t = k / steps
        # An eased rise, flat along the front and lifting towards the rear.
        y = low + (high - low) * (1 - t) ** 2
        points.append((W * t, y))
    lower = points
    upper = [(x, y - thick * (0.55 + 0.45 * (1 - x / W))) for x, y in reversed(lower)]
    return _polygon(colour, lower + upper)


# The emblems, each a list of layers centred on (cx, cy), `side` pixels high.
def _crescent_and_star(cx, cy, side, ground, figure):
    return [{"disc": {"color": ground}, "rect": _square(cx, cy, side)},
            {"crescent": {"color": figure, "bite": 0.8, "shift": 0.34},
             "rect": _square(cx - side * 0.06, cy, side * 0.7)},
            {"star": {"color": figure, "points": 5, "inner": 0.42},
             "rect": _square(cx + side * 0.16, cy, side * 0.28)}]


def _wheel(cx, cy, side, ground, figure):
    return [{"disc": {"color": ground}, "rect": _square(cx, cy, side)},
            {"crescent": {"color": figure, "bite": 0.84, "shift": 0},
             "rect": _square(cx, cy, side * 0.84)},
            {"star": {"color": figure, "points": 24, "inner": 0.12},
             "rect": _square(cx, cy, side * 0.76)},
            {"disc": {"color": figure}, "rect": _square(cx, cy, side * 0.2)}]


def _rhombus_and_circle(cx, cy, side, ground, figure, circle):
    w = side * 1.5
    rhombus = [(cx - w / 2, cy), (cx, cy - side / 2), (cx + w / 2, cy), (cx, cy + side / 2)]
    return [{"disc": {"color": ground}, "rect": _square(cx, cy, side * 1.25)},
            _polygon(figure, rhombus),
            {"disc": {"color": circle}, "rect": _square(cx, cy, side * 0.55)}]


def _red_over_white(cx, cy, side, red, white):
    r = side / 2
    half = [(cx + r * math.cos(math.pi * k / 16), cy - r * math.sin(math.pi * k / 16))
            for k in range(17)]
    return [{"disc": {"color": "#2b2b2b"}, "rect": _square(cx, cy, side + 4)},
            {"disc": {"color": white}, "rect": _square(cx, cy, side)},
            _polygon(red, half)]


def _emblem(country, colours, cx=EMBLEM_X, cy=EMBLEM_Y, side=EMBLEM):
    main, second, third = colours
    if country in ("pak", "turky"):
        return _crescent_and_star(cx, cy, side, main, "#ffffff")
    if country == "india":
        return _wheel(cx, cy, side, "#ffffff", "#000080")
    if country == "brazeil":
        return _rhombus_and_circle(cx, cy, side, main, second, third)
    return _red_over_white(cx, cy, side, main, "#ffffff")


def livery(country, colours, k):
    """Livery k (0 to 3) of a country whose colours are (main, second, third)."""
    main, second, third = colours
    roof = mix(main, "#ffffff", 0.45)
    skirt = mix(main, "#000000", 0.45)
    layers = [{"color": main}, _band(roof, 0, 12)]
    if k == 0 and country == "indonasia":
        # The red-and-white band: broad white under the sills, edged in the darker red.
        layers += [_band(third, 84, 2), _band(second, 86, 18), _band(third, 104, 2),
                   _skirt(skirt)]
    elif k == 0:
        # Classic: a band in the second colour at the window sills, a pinstripe under it.
        layers += [_band(second, 90, 9), _band(third, 101, 3), _skirt(skirt)]
    elif k == 1:
        # A swoosh in the second colour rising to the rear, a third-colour one trailing it.
        layers += [_swoosh(third, 124, 98, 12), _swoosh(second, 116, 90, 12), _skirt(skirt, 120)]
    elif k == 2:
        # Two-tone: the lower body in the second colour under a slanted edge, a pinstripe.
        layers += [_polygon(third, [(0, 84), (W, 96), (W, H), (0, H)]),
                   _polygon(second, [(0, 88), (W, 100), (W, H), (0, H)]),
                   _skirt(skirt)]
    else:
        layers += _flag_scheme(country, colours, skirt)
    # The rim's colour where MeshData samples it, whatever the design lays there.
    layers.append({"color": main, "rect": _rect(6, 122, 10, 6)})
    return {"size": [W, H], "layers": layers + _emblem(country, colours)}


def _flag_scheme(country, colours, skirt):
    """The fourth livery: the country's flag laid along the sides."""
    main, second, third = colours
    if country == "india":
        # Saffron, white and green bands under the windows.
        return [_band("#ff9933", 86, 12), _band("#ffffff", 98, 12), _band("#138808", 110, 10),
                _skirt(skirt, 120)]
    if country == "brazeil":
        # A long yellow rhombus point along the lower body, the blue band through it.
        return [_polygon(second, [(0, 108), (W / 2, 84), (W, 108), (W / 2, H)]),
                _band(third, 102, 8), _skirt(skirt, 122)]
    if country == "indonasia":
        # The flag itself: red over white, the white lower body with a red skirt.
        return [_polygon("#ffffff", [(18, 88), (W - 18, 88), (W - 12, H), (12, H)]),
                _band(main, 84, 4), _skirt(main, 118)]
    # Pakistan and Turkey: a wide white hoist band sweeping up at the rear.
    return [_polygon("#ffffff", [(16, 70), (96, 70), (150, H), (28, H)]),
            _band(second, 92, 5), _skirt(skirt)]
