"""People built from jointed parts, and the looped clips that move them.

A figure's root keeps the name, id and place its scene gives it (behaviours and scripts find it
there) and carries the Animator and its clips. Under it the pelvis joint holds the hips, the legs
(hip, knee, foot) and the torso (waist), which holds the neck and head and the arms (shoulder,
elbow, hand). Each joint object sits where its limb turns, its shape hangs from there, so a clip
turns a limb by turning its joint. The figure faces its +z, its left is +x.

Looks are drawn from a generator seeded by the figure's name (and whatever the scene adds to it),
so a scene comes out the same on every run: skin, hair, outfit (shirt and trousers, a long shirt
over loose trousers, a blouse and skirt) and colours.

Clips, by the Animator's parameters: "idle" (breathing, weight shifting from foot to foot), "walk"
(legs and arms swinging in step with the walking speed, the body bobbing), "wave" (the right arm
up, waving), "sit" (seated, hands on a wheel), "phone" (a receiver held to the ear)."""

import random
import zlib

from .objects import Component, Obj
from . import components as c

SKINS = ["#f1c9a5", "#e0b18f", "#c68e65", "#a86f4a", "#8d5a3b", "#6b4129", "#4e2f1f"]
HAIRS = ["#1b1410", "#2b1d14", "#4a3020", "#6e4a2c", "#8a8580", "#b08a50"]
SHIRTS = ["#3d6fb6", "#b63d5a", "#3db67a", "#d69a2d", "#6a3db6", "#2db6b0", "#b6803d",
          "#e8e4da", "#7a8b99", "#c45a3a"]
TROUSERS = ["#2c2c3a", "#3a3f4a", "#4b5b6e", "#5a4632", "#2f4a3a", "#70685c", "#1f2633"]
KAMEEZ = ["#e2d6b8", "#9fc4b8", "#d8a0b0", "#a7b6d6", "#e8c070", "#c7c7c0", "#6f8f5a"]
SHOES = ["#1d1a18", "#3a2a1e", "#5a4634", "#f0f0ee"]

# Measurements of a 1.75 m figure, metres: joint heights and limb lengths.
PELVIS_Y = 0.95
HIP_X, HIP_Y = 0.095, -0.05
THIGH, SHIN = 0.44, 0.44
SHOULDER_X, SHOULDER_Y = 0.225, 0.43
UPPER_ARM, FOREARM = 0.29, 0.26
NECK_Y = 0.45


def _rounded(size, color, center, radius=None):
    """A rounded box; without `radius` a capsule-like limb (its least edge rounded off)."""
    r = radius if radius is not None else min(size[0], size[2]) / 2
    return c.shape("roundedBox", [round(v, 4) for v in size], color,
                   center=[round(v, 4) for v in center], radius=round(r, 4))


def _sphere(size, color, center=None):
    return c.shape("sphere", [round(v, 4) for v in size], color,
                   center=None if center is None else [round(v, 4) for v in center])


def look_for(seed, shirt=None, trousers=None, skin=None, woman=None):
    """The figure's clothes and colours for a seed; a colour given stays as given (a stop's
    passenger keeps the shirt the stop picks for it). `woman` True or False narrows the outfits
    and hair (the level texts speak of "her")."""
    rng = random.Random(zlib.crc32(seed.encode()))
    if woman is None:
        woman = rng.random() < 0.5
    outfit = rng.choice(["kameez", "skirt", "skirt", "shirt"] if woman else
                        ["shirt", "shirt", "shirt", "kameez"])
    hair_style = rng.choice(["long", "bun", "scarf", "long"] if woman else
                            ["short", "short", "short", "bald"])
    look = dict(
        outfit=outfit,
        skin=skin or rng.choice(SKINS),
        hair=rng.choice(HAIRS),
        hair_style=hair_style,
        shirt=shirt or rng.choice(KAMEEZ if outfit == "kameez" else SHIRTS),
        trousers=trousers or rng.choice(TROUSERS),
        shoes=rng.choice(SHOES),
        scarf=rng.choice(SHIRTS + KAMEEZ),
        long_sleeves=outfit == "kameez" or rng.random() < 0.4,
        build=rng.uniform(0.92, 1.08),
        phase=round(rng.uniform(0.0, 3.0), 2),
        breath=round(rng.uniform(3.6, 4.4), 2))
    if outfit == "kameez" and trousers is None:
        # Loose trousers of the long shirt's colour or a plain light one.
        look["trousers"] = rng.choice([look["shirt"], "#e8e4da", "#d8d2c4"])
    return look


def _leg(side, look, s, w):
    x = side * HIP_X * w
    leg = Obj("LegL" if side > 0 else "LegR", pos=[round(x * s, 4), round(HIP_Y * s, 4), 0])
    leg.with_components(_rounded([0.15 * w * s, THIGH * s + 0.06 * s, 0.16 * w * s],
                                 look["trousers"], [0, -THIGH * s / 2, 0]))
    shin = leg.add(Obj("ShinL" if side > 0 else "ShinR", pos=[0, round(-THIGH * s, 4), 0]))
    shin.with_components(_rounded([0.12 * w * s, SHIN * s + 0.04 * s, 0.125 * w * s],
                                  look["trousers"], [0, -SHIN * s / 2, 0]))
    foot = shin.add(Obj("FootL" if side > 0 else "FootR", pos=[0, round(-SHIN * s, 4), 0]))
    foot.with_components(_rounded([0.1 * s, 0.075 * s, 0.25 * s], look["shoes"],
                                  [0, -0.0 * s, 0.055 * s], radius=0.03 * s))
    return leg


def _arm(side, look, s, w):
    arm = Obj("ArmL" if side > 0 else "ArmR",
              pos=[round(side * SHOULDER_X * w * s, 4), round(SHOULDER_Y * s, 4), 0])
    arm.with_components(_rounded([0.1 * s, UPPER_ARM * s + 0.05 * s, 0.1 * s], look["shirt"],
                                 [0, -UPPER_ARM * s / 2 + 0.0 * s, 0]))
    fore = arm.add(Obj("ForearmL" if side > 0 else "ForearmR",
                       pos=[0, round(-UPPER_ARM * s, 4), 0]))
    fore.with_components(_rounded([0.085 * s, FOREARM * s + 0.04 * s, 0.085 * s],
                                  look["shirt"] if look["long_sleeves"] else look["skin"],
                                  [0, -FOREARM * s / 2, 0]))
    hand = fore.add(Obj("HandL" if side > 0 else "HandR", pos=[0, round(-FOREARM * s, 4), 0]))
    hand.with_components(_sphere([0.08 * s, 0.11 * s, 0.05 * s], look["skin"],
                                 [0, -0.045 * s, 0]))
    return arm


def _head(look, s):
    neck = Obj("Neck", pos=[0, round(NECK_Y * s, 4), 0])
    neck.with_components(_rounded([0.1 * s, 0.12 * s, 0.1 * s], look["skin"], [0, 0.03 * s, 0]))
    head = neck.add(Obj("Head", pos=[0, round(0.09 * s, 4), 0]))
    head.with_components(_sphere([0.2 * s, 0.245 * s, 0.225 * s], look["skin"],
                                 [0, 0.11 * s, 0.01 * s]))
    # A face, so that a figure close up looks somewhere: eyes and a nose.
    head.add(Obj("EyeL", pos=[round(0.042 * s, 4), round(0.125 * s, 4), round(0.104 * s, 4)])
             .with_components(_sphere([0.034 * s, 0.03 * s, 0.03 * s], "#1a1410")))
    head.add(Obj("EyeR", pos=[round(-0.042 * s, 4), round(0.125 * s, 4), round(0.104 * s, 4)])
             .with_components(_sphere([0.034 * s, 0.03 * s, 0.03 * s], "#1a1410")))
    head.add(Obj("Nose", pos=[0, round(0.09 * s, 4), round(0.118 * s, 4)])
             .with_components(_sphere([0.034 * s, 0.05 * s, 0.045 * s], look["skin"])))
    style, hair = look["hair_style"], look["hair"]
    if style == "scarf":
        # A headscarf over the hair and round the neck.
        head.add(Obj("Hair").with_components(
            _sphere([0.235 * s, 0.27 * s, 0.25 * s], look["scarf"], [0, 0.115 * s, -0.012 * s])))
        head.add(Obj("Wrap").with_components(
            _rounded([0.24 * s, 0.16 * s, 0.22 * s], look["scarf"], [0, -0.02 * s, -0.02 * s],
                     radius=0.08 * s)))
        return neck
    if style == "bald":
        # Close-cropped: a fringe of hair round the back of the head.
        head.add(Obj("Hair").with_components(
            _sphere([0.21 * s, 0.14 * s, 0.225 * s], hair, [0, 0.095 * s, -0.02 * s])))
        return neck
    head.add(Obj("Hair").with_components(
        _sphere([0.215 * s, 0.19 * s, 0.235 * s], hair, [0, 0.165 * s, -0.012 * s])))
    if style == "long":
        head.add(Obj("Tail").with_components(
            _rounded([0.2 * s, 0.3 * s, 0.08 * s], hair, [0, 0.02 * s, -0.09 * s],
                     radius=0.04 * s)))
    elif style == "bun":
        head.add(Obj("Bun").with_components(
            _sphere([0.1 * s, 0.1 * s, 0.1 * s], hair, [0, 0.17 * s, -0.12 * s])))
    return neck


def _body(look, s):
    """The pelvis joint and everything under it."""
    w = look["build"]
    pelvis = Obj("Pelvis", pos=[0, round(PELVIS_Y * s, 4), 0])
    pelvis.with_components(_rounded([0.34 * w * s, 0.2 * s, 0.22 * w * s], look["trousers"],
                                    [0, -0.02 * s, 0], radius=0.08 * s))
    pelvis.add(_leg(1, look, s, w), _leg(-1, look, s, w))
    torso = pelvis.add(Obj("Torso", pos=[0, round(0.05 * s, 4), 0]))
    torso.with_components(_rounded([0.4 * w * s, 0.5 * s, 0.235 * w * s], look["shirt"],
                                   [0, 0.22 * s, 0], radius=0.09 * s))
    if look["outfit"] == "kameez":
        # The long shirt's skirt, from the waist to the knees.
        pelvis.add(Obj("Kameez").with_components(
            _rounded([0.42 * w * s, 0.52 * s, 0.27 * w * s], look["shirt"], [0, -0.2 * s, 0],
                     radius=0.1 * s)))
    elif look["outfit"] == "skirt":
        pelvis.add(Obj("Skirt").with_components(
            c.shape("cone", [round(0.56 * w * s, 4), round(1.0 * s, 4), round(0.44 * w * s, 4)],
                    look["trousers"], center=[0, round(-0.08 * s, 4), 0])))
    torso.add(_head(look, s), _arm(1, look, s, w), _arm(-1, look, s, w))
    return pelvis


# Clips ----------------------------------------------------------------------------------------

def _r(*keys):
    return [[round(v, 2) for v in k] for k in keys]


def _idle(look, s):
    y = PELVIS_Y * s
    return {"when": "idle", "loop": look["breath"] * 2, "blend": 0.4, "phase": look["phase"],
            "tracks": [
                # Weight from one foot to the other and back, once a loop.
                {"target": "Pelvis", "position": _r([0.014, y, 0], [0, y + 0.004, 0],
                                                    [-0.014, y, 0], [0, y + 0.004, 0]),
                 "rotation": _r([0, 0, 2.2], [0, 0, 0], [0, 0, -2.2], [0, 0, 0])},
                {"target": "Pelvis/LegL", "rotation": _r([0, 0, -2.2], [0, 0, 0],
                                                         [0, 0, 2.2], [0, 0, 0])},
                {"target": "Pelvis/LegR", "rotation": _r([0, 0, -2.2], [0, 0, 0],
                                                         [0, 0, 2.2], [0, 0, 0])},
                # Two breaths a loop: the chest rises a little and settles.
                {"target": "Pelvis/Torso", "rotation": _r([-1.5, 0, -1.6], [1, 0, 0],
                                                          [-1.5, 0, 1.6], [1, 0, 0])},
                {"target": "Pelvis/Torso/Neck/Head", "rotation": _r([2, 4, 0], [0, -3, 0])},
                {"target": "Pelvis/Torso/ArmL", "rotation": _r([0, 0, 6], [2, 0, 8])},
                {"target": "Pelvis/Torso/ArmR", "rotation": _r([0, 0, -6], [2, 0, -8])},
                {"target": "Pelvis/Torso/ArmL/ForearmL", "rotation": _r([-8, 0, 0])},
                {"target": "Pelvis/Torso/ArmR/ForearmR", "rotation": _r([-8, 0, 0])}]}


def _walk(look, s, speed):
    """Two steps a loop; a step longer the faster the walk, so the feet keep pace."""
    step = (0.45 + 0.18 * speed) * s
    loop = round(2 * step / speed, 3)
    a = min(32.0, 16 + 8 * speed)  # thigh swing either way
    b = a * 0.9  # arm swing
    y = PELVIS_Y * s
    knee_l = [4, 12, 22, 58]
    knee_r = knee_l[2:] + knee_l[:2]
    return {"when": "walk", "loop": loop, "blend": 0.25, "phase": 0,
            "tracks": [
                {"target": "Pelvis", "position": _r([0, y - 0.025, 0], [0, y + 0.012, 0],
                                                    [0, y - 0.025, 0], [0, y + 0.012, 0]),
                 "rotation": _r([0, 5, 0], [0, -5, 0])},
                {"target": "Pelvis/LegL", "rotation": _r([-a, 0, 0], [a, 0, 0])},
                {"target": "Pelvis/LegR", "rotation": _r([a, 0, 0], [-a, 0, 0])},
                {"target": "Pelvis/LegL/ShinL", "rotation": _r(*[[k, 0, 0] for k in knee_l])},
                {"target": "Pelvis/LegR/ShinR", "rotation": _r(*[[k, 0, 0] for k in knee_r])},
                {"target": "Pelvis/LegL/ShinL/FootL", "rotation": _r([-10, 0, 0], [0, 0, 0],
                                                                     [12, 0, 0], [-12, 0, 0])},
                {"target": "Pelvis/LegR/ShinR/FootR", "rotation": _r([12, 0, 0], [-12, 0, 0],
                                                                     [-10, 0, 0], [0, 0, 0])},
                {"target": "Pelvis/Torso", "rotation": _r([3, -8, 0], [3, 8, 0])},
                {"target": "Pelvis/Torso/Neck/Head", "rotation": _r([-2, 3, 0], [-2, -3, 0])},
                {"target": "Pelvis/Torso/ArmL", "rotation": _r([b, 0, 5], [-b, 0, 5])},
                {"target": "Pelvis/Torso/ArmR", "rotation": _r([-b, 0, -5], [b, 0, -5])},
                {"target": "Pelvis/Torso/ArmL/ForearmL", "rotation": _r([-8, 0, 0],
                                                                        [-b - 8, 0, 0])},
                {"target": "Pelvis/Torso/ArmR/ForearmR", "rotation": _r([-b - 8, 0, 0],
                                                                        [-8, 0, 0])}]}


def _wave(look, s):
    y = PELVIS_Y * s
    return {"when": "wave", "loop": 0.9, "blend": 0.35, "phase": 0,
            "tracks": [
                {"target": "Pelvis", "position": _r([0.01, y, 0]),
                 "rotation": _r([0, 0, 1.5])},
                {"target": "Pelvis/Torso", "rotation": _r([0, 0, 2], [0, 0, 3])},
                {"target": "Pelvis/Torso/Neck/Head", "rotation": _r([-4, 0, -3])},
                {"target": "Pelvis/Torso/ArmR", "rotation": _r([-15, 0, -148], [-15, 0, -152])},
                {"target": "Pelvis/Torso/ArmR/ForearmR", "rotation": _r([0, 0, -28],
                                                                        [0, 0, 26])},
                {"target": "Pelvis/Torso/ArmL", "rotation": _r([0, 0, 6])},
                {"target": "Pelvis/Torso/ArmL/ForearmL", "rotation": _r([-10, 0, 0])}]}


def _sit(look, s):
    # The pelvis on a seat 0.5 m up (its own height under the hips), thighs forward, shins down,
    # hands forward on a wheel.
    y = 0.56 * s
    return {"when": "sit", "loop": look["breath"], "blend": 0.3, "phase": look["phase"],
            "tracks": [
                {"target": "Pelvis", "position": _r([0, y, 0])},
                {"target": "Pelvis/LegL", "rotation": _r([-86, 0, 3])},
                {"target": "Pelvis/LegR", "rotation": _r([-86, 0, -3])},
                {"target": "Pelvis/LegL/ShinL", "rotation": _r([80, 0, 0])},
                {"target": "Pelvis/LegR/ShinR", "rotation": _r([80, 0, 0])},
                {"target": "Pelvis/Torso", "rotation": _r([4, 0, 0], [5.5, 0, 0])},
                {"target": "Pelvis/Torso/ArmL", "rotation": _r([-42, 0, 8], [-43, 0, 8])},
                {"target": "Pelvis/Torso/ArmR", "rotation": _r([-42, 0, -8], [-43, 0, -8])},
                {"target": "Pelvis/Torso/ArmL/ForearmL", "rotation": _r([-45, 0, -18])},
                {"target": "Pelvis/Torso/ArmR/ForearmR", "rotation": _r([-45, 0, 18])}]}


def _phone(look, s):
    return {"when": "phone", "loop": look["breath"], "blend": 0.4, "phase": look["phase"],
            "tracks": [
                {"target": "Pelvis/Torso", "rotation": _r([-1, 0, 0], [1.5, 0, 0])},
                {"target": "Pelvis/Torso/Neck/Head", "rotation": _r([0, 0, -6], [3, 4, -8])},
                {"target": "Pelvis/Torso/ArmR", "rotation": _r([-22, 0, -28])},
                {"target": "Pelvis/Torso/ArmR/ForearmR", "rotation": _r([-150, 0, 25])},
                {"target": "Pelvis/Torso/ArmL", "rotation": _r([0, 0, 6], [2, 0, 8])}]}


CLIPS = {"idle": _idle, "wave": _wave, "sit": _sit, "phone": _phone}


def person(name, shirt=None, trousers=None, skin=None, pos=None, rot=None, active=True, id=None,
           height=1.75, seed=None, woman=None, walk_speed=None, pose="idle", clips=("idle",)):
    """A jointed figure `height` tall. `seed` (default the name) picks its looks; `walk_speed`
    (m/s) gives it a walk in step with that speed; `pose` is the clip on from the start, `clips`
    the still clips it has besides."""
    o = Obj(name, pos=pos, rot=rot, active=active, id=id)
    look = look_for(seed or name, shirt, trousers, skin, woman)
    s = height / 1.75
    o.add(_body(look, s))
    names = list(dict.fromkeys([*clips, pose]))
    made = [CLIPS[k](look, s) for k in names]
    if walk_speed:
        made.append(_walk(look, s, walk_speed))
        names.append("walk")
    params = {k: k == pose for k in names}
    o.with_components(c.animator(**params), Component("AnimatorClips", dict(clips=made)))
    return o
