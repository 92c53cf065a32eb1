"""Component helpers: each returns a Component with the scene format's property names.

Properties left as None are not written (the engine's default applies)."""

from .objects import Component


def box_collider(size, center=None, trigger=None, enabled=None):
    return Component("BoxCollider", dict(size=list(size), center=_l(center), trigger=trigger,
                                         enabled=enabled))


def rigid_body(mass=None, drag=None, kinematic=None):
    return Component("RigidBody", dict(mass=mass, drag=drag, kinematic=kinematic))


def shape(kind, size, color=None, material=None, **extra):
    """A drawable: kind "box", "cylinder", "sphere", "plane" (and the kinds the renderer adds,
    with their own properties in `extra`)."""
    return Component("Shape", dict(kind=kind, size=list(size), color=color, material=material,
                                   **extra))


def ground_plane():
    return Component("GroundPlane", {})


def text(text="", **extra):
    return Component("Text", dict(text=text, **extra))


def image(sprite=None, fill=None, **extra):
    return Component("Image", dict(sprite=sprite, fillAmount=fill, **extra))


def button(on_click=None, on_press=None, on_release=None, interactable=None):
    """A button; the three lists hold Calls (objects.Call)."""
    return Component("Button", dict(interactable=interactable, onClick=on_click,
                                    onPress=on_press, onRelease=on_release))


def slider(min=None, max=None, value=None, on_value_changed=None):
    return Component("Slider", dict(min=min, max=max, value=value,
                                    onValueChanged=on_value_changed))


def canvas_group(alpha=None):
    return Component("CanvasGroup", dict(alpha=alpha))


def animator(**parameters):
    return Component("Animator", dict(parameters=parameters or None))


def sound(clip, loop=None, volume=None, play_on_start=None):
    return Component("Sound", dict(clip=clip, loop=loop, volume=volume,
                                   playOnStart=play_on_start))


def camera(field_of_view=None, depth=None):
    return Component("Camera", dict(fieldOfView=field_of_view, depth=depth))


def driving_camera(mode=None, orbit_x=None, orbit_y=None, distance=None, height=None):
    return Component("DrivingCamera", dict(mode=mode, orbitX=orbit_x, orbitY=orbit_y,
                                           distance=distance, height=height))


def gear_control(position="drive"):
    return Component("GearControl", dict(position=position))


def minimap():
    return Component("Minimap", {})


def snap_list(panel_count):
    return Component("SnapList", dict(panelCount=panel_count))


def _l(v):
    return None if v is None else list(v)
