"""User-interface objects: a canvas and widgets placed by the "Layout" component.

A widget's rectangle is anchored to its parent's: anchorMin and anchorMax are fractions of the
parent (origin top-left, y down), pivot the point of the widget that sits on the anchor,
offset and size in units of the canvas's reference resolution (1920 x 1080). `at()` places a
widget of a fixed size at an anchor; `fill()` stretches it over its parent with margins.

Every widget carries a Layout; the engine reads the "Layout" and "Canvas" components (see
docs/scene-format.md). LAYOUT = False would leave them out of the files."""

from .objects import Call, Component, Obj
from . import components as c

LAYOUT = True
REFERENCE = (1920, 1080)

ANCHORS = {
    "top-left": (0, 0), "top": (0.5, 0), "top-right": (1, 0),
    "left": (0, 0.5), "center": (0.5, 0.5), "right": (1, 0.5),
    "bottom-left": (0, 1), "bottom": (0.5, 1), "bottom-right": (1, 1),
}


class Layout:
    def __init__(self, anchor_min, anchor_max, pivot, offset, size):
        self.anchor_min, self.anchor_max = list(anchor_min), list(anchor_max)
        self.pivot, self.offset, self.size = list(pivot), list(offset), list(size)

    def component(self):
        return Component("Layout", dict(anchorMin=self.anchor_min, anchorMax=self.anchor_max,
                                        pivot=self.pivot, offset=self.offset, size=self.size))


def at(anchor="center", size=(200, 80), offset=(0, 0), pivot=None):
    """A fixed-size rectangle whose pivot (by default the anchor point itself: a top-right
    anchor pins the widget's top-right corner) sits `offset` from the anchor."""
    a = ANCHORS[anchor] if isinstance(anchor, str) else tuple(anchor)
    return Layout(a, a, pivot if pivot is not None else a, offset, size)


def fill(margin=0):
    """Stretched over the parent, `margin` (one number or left, top, right, bottom) inside."""
    m = (margin,) * 4 if isinstance(margin, (int, float)) else tuple(margin)
    left, top, right, bottom = m
    return Layout((0, 0), (1, 1), (0.5, 0.5), ((left - right) / 2, (top - bottom) / 2),
                  (-(left + right), -(top + bottom)))


def canvas(name="Canvas", *children, **kw):
    o = Obj(name, *children, **kw)
    if LAYOUT:
        o.comp("Canvas", referenceSize=list(REFERENCE))
    return o


def widget(name, layout=None, *children, **kw):
    """A user-interface object with its Layout (default: fills its parent)."""
    o = Obj(name, *children, **kw)
    if LAYOUT:
        o.with_components((layout or fill()).component())
    return o


def panel(name, layout=None, *children, sprite=None, **kw):
    o = widget(name, layout, *children, **kw)
    if sprite is not None:
        o.with_components(c.image(sprite))
    return o


def label(name, text, layout=None, **kw):
    return widget(name, layout, **kw).with_components(c.text(text))


def picture(name, sprite=None, layout=None, fill_amount=None, **kw):
    return widget(name, layout, **kw).with_components(c.image(sprite, fill_amount))


def button(name, layout=None, *, on_click=None, on_press=None, on_release=None, caption=None,
           sprite=None, interactable=None, **kw):
    """A button. on_click / on_press / on_release take Calls, or (target, "operation") pairs,
    or a single one of either. `caption` adds a Text child "Label"."""
    o = widget(name, layout, **kw)
    if sprite is not None:
        o.with_components(c.image(sprite))
    o.with_components(c.button(_calls(on_click), _calls(on_press), _calls(on_release),
                               interactable))
    if caption is not None:
        o.add(label("Label", caption))
    return o


def _calls(v):
    if v is None:
        return None
    if isinstance(v, (Call, tuple)):
        v = [v]
    return [e if isinstance(e, Call) else Call(*e) for e in v]


def hide_call(obj):
    """A binding that hides `obj` (a panel, a message): gives it the "Activation" behaviour
    (operations show and hide) when it has none."""
    if not any(b.class_ == "Activation" for b in obj.behaviours):
        obj.beh("Activation")
    return Call(obj, "hide")


def show_call(obj):
    if not any(b.class_ == "Activation" for b in obj.behaviours):
        obj.beh("Activation")
    return Call(obj, "show")
