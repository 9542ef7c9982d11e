#!/usr/bin/env python3
"""Writes stickman.json, the stickman's skeleton, next to this file.

The poses are easier to read and tune as the tables below than as keyframe JSON:
run `python3 assets/skeletons/stickman.py` after a change and commit both files.

The figure faces +x and is 1.2 m tall with its origin at the feet. Every bone
points along its own x axis; the torso points up, the limbs hang down, and the
head and the front hand are turned back to world axes so their shapes are drawn
in plain x-right, y-up coordinates.

Main animations (track 0) key every face slot at their first key, so a face
left behind by the danger overlay (track 1) is put right again. No animation
keys the costume slots or the hand slot "f_tool": skins and held items stay.
"""
import json
import math
import os

INK = "#22262e"        # front limbs, outlines
INK_BACK = "#4a5262"   # limbs on the far side, a shade lighter for depth
SKIN = "#ffffff"
LIMB = 0.075           # stroke width of arms and legs
TORSO_LENGTH = 0.36
HIP_Y = 0.52
THIGH = 0.26
SHIN = 0.26
UPPER_ARM = 0.22
FOREARM = 0.2
HEAD_R = 0.15
HEAD_Y = 0.17          # head centre above the neck

# ---------------------------------------------------------------- bones

ARM_SETUP = -170       # relative to the torso: hanging, a little forward (world -80)
ELBOW_SETUP = 15

bones = [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": HIP_Y},
    {"name": "torso", "parent": "hip", "rotation": 90, "length": TORSO_LENGTH},
    {"name": "head", "parent": "torso", "x": TORSO_LENGTH, "rotation": -90, "length": 2 * HEAD_R},
]
for side in ("back", "front"):
    bones += [
        {"name": f"arm_{side}_upper", "parent": "torso", "x": TORSO_LENGTH - 0.05, "rotation": ARM_SETUP,
         "length": UPPER_ARM},
        {"name": f"arm_{side}_lower", "parent": f"arm_{side}_upper", "x": UPPER_ARM, "rotation": ELBOW_SETUP,
         "length": FOREARM},
    ]
# The hand's frame is the world's in the setup pose: items are drawn upright.
bones.append({"name": "hand_front", "parent": "arm_front_lower", "x": FOREARM,
              "rotation": -(90 + ARM_SETUP + ELBOW_SETUP), "length": 0.05})
for side, stance in (("back", -3), ("front", 3)):
    bones += [
        {"name": f"leg_{side}_thigh", "parent": "hip", "rotation": -90 + stance, "length": THIGH},
        {"name": f"leg_{side}_shin", "parent": f"leg_{side}_thigh", "x": THIGH, "length": SHIN},
        {"name": f"leg_{side}_foot", "parent": f"leg_{side}_shin", "x": SHIN, "rotation": 90 - stance,
         "length": 0.1},
    ]

# ---------------------------------------------------------------- slots (back to front)

NOTHING = {"type": "circle", "radius": 0.001, "color": "#00000000"}  # an empty costume place

slots = [
    ("back", "torso", "back"),
    ("arm_back_upper", "arm_back_upper", "arm"),
    ("arm_back_lower", "arm_back_lower", "arm"),
    ("leg_back_thigh", "leg_back_thigh", "leg"),
    ("leg_back_shin", "leg_back_shin", "leg"),
    ("leg_back_foot", "leg_back_foot", "foot"),
    ("tail", "hip", "tail"),
    ("torso", "torso", "torso"),
    # What lies on the shirt under the near arm: a tabard, a tie, a strap, a collar.
    ("shirt", "torso", "shirt"),
    ("leg_front_thigh", "leg_front_thigh", "leg"),
    ("leg_front_shin", "leg_front_shin", "leg"),
    ("leg_front_foot", "leg_front_foot", "foot"),
    # The near arm is drawn over the body but under the head, so a raised arm
    # never hides the face.
    ("arm_front_upper", "arm_front_upper", "arm"),
    # Prints on the shirt (a number, a badge, a belt): over the sleeve, which
    # is the shirt's colour in profile, so the arm does not hide them, and under the
    # forearm.
    ("chest", "torso", "chest"),
    ("chest_2", "torso", "chest_2"),
    ("chest_3", "torso", "chest_3"),
    ("arm_front_lower", "arm_front_lower", "arm"),
    ("scarf", "torso", "scarf"),
    ("head", "head", "head"),
    ("headwear", "head", "headwear"),
    ("eye_back", "head", "eye"),
    ("eye_front", "head", "eye"),
    ("brow", "head", None),
    ("mouth", "head", "mouth_smile"),
    ("hat", "head", "hat"),
    ("glasses", "head", "glasses"),
    ("f_tool", "hand_front", None),
]
slots_json = []
for name, bone, attachment in slots:
    s = {"name": name, "bone": bone}
    if attachment:
        s["attachment"] = attachment
    slots_json.append(s)


def line(length, color, width=LIMB):
    return {"type": "line", "from": [0, 0], "to": [length, 0], "width": width, "color": color}


def foot(color, width=LIMB):
    return {"type": "line", "from": [-0.02, 0], "to": [0.09, 0], "width": width, "color": color}


def limbs(front, back=None, feet=None, width=LIMB):
    """Attachments of all limb slots in two colours (front and far side)."""
    back = back or front
    out = {}
    for side, color in (("back", back), ("front", front)):
        out[f"arm_{side}_upper"] = {"arm": line(UPPER_ARM, color, width)}
        out[f"arm_{side}_lower"] = {"arm": line(FOREARM, color, width)}
        out[f"leg_{side}_thigh"] = {"leg": line(THIGH, color, width)}
        out[f"leg_{side}_shin"] = {"leg": line(SHIN, color, width)}
        out[f"leg_{side}_foot"] = {"foot": foot(feet or color, width)}
    return out


def torso_shirt(color, outline=INK, width=0.2):
    # Along the torso bone (x up the spine): a rounded shirt from hip to shoulders.
    return {"type": "capsule", "x": TORSO_LENGTH / 2 - 0.01, "width": TORSO_LENGTH + 0.06, "height": width,
            "color": color, "outlineColor": outline, "outlineWidth": 0.025}


def head_circle(color, outline=INK):
    return {"type": "circle", "y": HEAD_Y, "radius": HEAD_R, "color": color, "outlineColor": outline,
            "outlineWidth": 0.032}


# Face shapes, in head space (x forward, y up, the neck at the origin). The figure
# looks ahead, so the face sits on the front half of the head.
EYE_Y = HEAD_Y + 0.025
EYES = {"eye_back": 0.035, "eye_front": 0.1}


def eye_set(x):
    return {
        "eye": {"type": "circle", "x": x, "y": EYE_Y, "radius": 0.022, "color": INK},
        "eye_wide": {"type": "circle", "x": x, "y": EYE_Y + 0.005, "radius": 0.034, "color": "#ffffff",
                     "outlineColor": INK, "outlineWidth": 0.022},
        "eye_happy": {"type": "polyline", "points": [[x - 0.025, EYE_Y - 0.008], [x, EYE_Y + 0.018],
                                                     [x + 0.025, EYE_Y - 0.008]], "width": 0.018, "color": INK},
        "eye_closed": {"type": "line", "from": [x - 0.022, EYE_Y], "to": [x + 0.022, EYE_Y], "width": 0.016,
                       "color": INK},
        "eye_x": {"type": "polyline", "points": [[x - 0.02, EYE_Y + 0.02], [x + 0.02, EYE_Y - 0.02], [x, EYE_Y],
                                                 [x - 0.02, EYE_Y - 0.02], [x + 0.02, EYE_Y + 0.02]],
                  "width": 0.014, "color": INK},
    }


MOUTH_Y = HEAD_Y - 0.065
MOUTH_X = 0.075
face = {
    "mouth_smile": {"type": "polyline", "points": [[MOUTH_X - 0.04, MOUTH_Y + 0.012], [MOUTH_X, MOUTH_Y - 0.008],
                                                   [MOUTH_X + 0.04, MOUTH_Y + 0.014]], "width": 0.018,
                    "color": INK},
    "mouth_grin": {"type": "polygon", "points": [[MOUTH_X - 0.05, MOUTH_Y + 0.015], [MOUTH_X + 0.05, MOUTH_Y + 0.02],
                                                 [MOUTH_X + 0.03, MOUTH_Y - 0.025], [MOUTH_X, MOUTH_Y - 0.035],
                                                 [MOUTH_X - 0.03, MOUTH_Y - 0.025]],
                   "color": "#c0392b", "outlineColor": INK, "outlineWidth": 0.014},
    "mouth_o": {"type": "ellipse", "x": MOUTH_X + 0.005, "y": MOUTH_Y - 0.01, "width": 0.045, "height": 0.06,
                "color": "#5a1e1e", "outlineColor": INK, "outlineWidth": 0.012},
    "mouth_flat": {"type": "line", "from": [MOUTH_X - 0.035, MOUTH_Y], "to": [MOUTH_X + 0.035, MOUTH_Y - 0.006],
                   "width": 0.018, "color": INK},
    "mouth_frown": {"type": "polyline", "points": [[MOUTH_X - 0.035, MOUTH_Y - 0.014], [MOUTH_X, MOUTH_Y + 0.006],
                                                   [MOUTH_X + 0.035, MOUTH_Y - 0.012]], "width": 0.018,
                    "color": INK},
}
brows = {
    "brow_up": {"type": "polyline", "points": [[0.005, EYE_Y + 0.06], [0.035, EYE_Y + 0.075], [0.06, EYE_Y + 0.062],
                                               [0.08, EYE_Y + 0.062], [0.1, EYE_Y + 0.075], [0.13, EYE_Y + 0.06]],
                "width": 0.014, "color": INK},
    # Both ends low, raised in the middle over the nose.
    "brow_worried": {"type": "polyline", "points": [[0.005, EYE_Y + 0.04], [0.06, EYE_Y + 0.065],
                                                    [0.075, EYE_Y + 0.065], [0.135, EYE_Y + 0.04]],
                     "width": 0.014, "color": INK},
}

default_skin = {
    "back": {"back": NOTHING},
    "tail": {"tail": NOTHING},
    "torso": {"torso": line(TORSO_LENGTH, INK, 0.085)},
    "scarf": {"scarf": NOTHING},
    "shirt": {"shirt": NOTHING},
    "chest": {"chest": NOTHING},
    "chest_2": {"chest_2": NOTHING},
    "chest_3": {"chest_3": NOTHING},
    "head": {"head": head_circle(SKIN)},
    "headwear": {"headwear": NOTHING},
    "eye_back": eye_set(EYES["eye_back"]),
    "eye_front": eye_set(EYES["eye_front"]),
    "brow": brows,
    "mouth": face,
    "hat": {"hat": NOTHING},
    "glasses": {"glasses": NOTHING},
}
default_skin.update(limbs(INK, INK_BACK))


def add(skin, slot, name, shape):
    skin.setdefault(slot, {})[name] = shape


# Things the hand can hold (slot "f_tool"), drawn upright in the hand's frame.
items = {
    "flag": {"type": "polygon", "points": [[-0.014, -0.12], [0.014, -0.12], [0.014, 0.26], [0.24, 0.33],
                                           [0.014, 0.41], [0.014, 0.44], [-0.014, 0.44]],
             "color": "#e84a3c", "outlineColor": INK, "outlineWidth": 0.018},
    "key": {"type": "polygon", "points": [[-0.02, -0.02], [0.02, -0.02], [0.02, 0.16], [0.06, 0.16], [0.06, 0.19],
                                          [0.02, 0.19], [0.02, 0.22], [0.07, 0.22], [0.07, 0.25],
                                          [0.055, 0.25], [0.075, 0.29], [0.06, 0.35], [0.0, 0.375],
                                          [-0.06, 0.35], [-0.075, 0.29], [-0.055, 0.25], [-0.02, 0.25]],
            "color": "#f6c431", "outlineColor": "#8a5a00", "outlineWidth": 0.016},
    "trophy": {"type": "polygon", "points": [[-0.07, -0.04], [0.07, -0.04], [0.07, -0.01], [0.02, 0.01],
                                             [0.02, 0.08], [0.09, 0.14], [0.12, 0.24], [-0.12, 0.24], [-0.09, 0.14],
                                             [-0.02, 0.08], [-0.02, 0.01], [-0.07, -0.01]],
               "color": "#f6c431", "outlineColor": "#8a5a00", "outlineWidth": 0.016},
    "gem": {"type": "polygon", "points": [[0.0, -0.02], [0.1, 0.1], [0.06, 0.16], [-0.06, 0.16], [-0.1, 0.1]],
            "color": "#3fd0e8", "outlineColor": "#1b6f86", "outlineWidth": 0.016},
}


def star(cx, cy, r_out, r_in, n=5, start=90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start + i * 180 / n)
        pts.append([round(cx + r * math.cos(a), 4), round(cy + r * math.sin(a), 4)])
    return pts


items["star"] = {"type": "polygon", "points": star(0, 0.12, 0.13, 0.055), "color": "#ffd23f",
                 "outlineColor": "#a06b00", "outlineWidth": 0.016}
for name, shape in items.items():
    add(default_skin, "f_tool", name, shape)

# ---------------------------------------------------------------- skins

HEAD_TOP = HEAD_Y + HEAD_R


def arc(cx, cy, r, a0, a1, steps=10):
    return [[round(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)), 4),
             round(cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps)), 4)] for i in range(steps + 1)]


skins = {"default": default_skin, "default_skin": {}}

# A player of the survival games: teal tracksuit with white trim, white sneakers.
squid = limbs("#1d8a7a", "#2ba595", feet="#f4f4f4", width=0.085)
squid["torso"] = {"torso": torso_shirt("#1d8a7a", "#0f4e45")}
squid["scarf"] = {"scarf": {"type": "box", "x": TORSO_LENGTH * 0.62, "y": -0.05, "width": 0.07, "height": 0.06,
                            "cornerRadius": 0.01, "color": "#f4f4f4", "outlineColor": "#0f4e45",
                            "outlineWidth": 0.01}}
skins["squid"] = squid

# Red cap with its visor forward, blue jersey.
baseball = limbs(INK, INK_BACK)
baseball["torso"] = {"torso": torso_shirt("#2f6fd6", "#1a3f7a")}
baseball["hat"] = {"hat": {"type": "polygon", "points": arc(0, HEAD_Y + 0.02, HEAD_R + 0.012, 175, 5, 12) +
                           [[0.23, HEAD_Y + 0.03], [0.23, HEAD_Y + 0.005], [-0.16, HEAD_Y + 0.005]],
                           "color": "#e23b3b", "outlineColor": INK, "outlineWidth": 0.022}}
skins["baseball"] = baseball

# Wide brown hat, red neckerchief, boots.
cowboy = limbs(INK, INK_BACK, feet="#6b3e1e", width=LIMB)
cowboy["leg_front_foot"] = {"foot": foot("#6b3e1e", 0.1)}
cowboy["leg_back_foot"] = {"foot": foot("#7d4c28", 0.1)}
cowboy["torso"] = {"torso": torso_shirt("#c98b4b", "#6b3e1e", 0.18)}
cowboy["hat"] = {"hat": {"type": "polygon", "points": [[-0.27, HEAD_TOP - 0.05], [0.27, HEAD_TOP - 0.05],
                                                        [0.24, HEAD_TOP - 0.02], [0.11, HEAD_TOP - 0.01],
                                                        [0.1, HEAD_TOP + 0.1], [0.03, HEAD_TOP + 0.08],
                                                        [-0.03, HEAD_TOP + 0.1], [-0.1, HEAD_TOP + 0.1],
                                                        [-0.11, HEAD_TOP - 0.01], [-0.24, HEAD_TOP - 0.02]],
                         "color": "#8b5a2b", "outlineColor": "#3d2610", "outlineWidth": 0.02}}
cowboy["scarf"] = {"scarf": {"type": "polygon", "points": [[TORSO_LENGTH + 0.01, -0.09], [TORSO_LENGTH + 0.01, 0.09],
                                                            [TORSO_LENGTH - 0.12, 0.02]],
                             "color": "#d7263d", "outlineColor": "#7a1020", "outlineWidth": 0.015}}
skins["cowboy"] = cowboy

# Black from head to toe, a light band for the eyes, red headband tails.
ninja = limbs("#1b1b22", "#34343f", width=0.085)
ninja["torso"] = {"torso": torso_shirt("#1b1b22", "#000000", 0.17)}
ninja["head"] = {"head": head_circle("#1b1b22", "#000000")}
ninja["headwear"] = {"headwear": {"type": "box", "x": 0.06, "y": EYE_Y, "width": 0.18, "height": 0.075,
                                  "cornerRadius": 0.03, "color": "#f1d9c0"}}
ninja["hat"] = {"hat": {"type": "polygon", "points": [[-0.15, HEAD_TOP - 0.05], [-0.3, HEAD_TOP - 0.02],
                                                       [-0.28, HEAD_TOP - 0.07], [-0.33, HEAD_TOP - 0.12],
                                                       [-0.14, HEAD_TOP - 0.09], [0.14, HEAD_TOP - 0.08],
                                                       [0.145, HEAD_TOP - 0.045]],
                        "color": "#d7263d"}}
skins["ninja01"] = ninja

# Red all over, horns and a pointed tail.
devil = limbs("#b3121f", "#d23b3b")
devil["torso"] = {"torso": line(TORSO_LENGTH, "#b3121f", 0.09)}
devil["head"] = {"head": head_circle("#e8413c", "#7a0d12")}
devil["hat"] = {"hat": {"type": "polygon", "points": [[-0.1, HEAD_TOP - 0.04], [-0.14, HEAD_TOP + 0.08],
                                                       [-0.04, HEAD_TOP - 0.005], [0.06, HEAD_TOP - 0.005],
                                                       [0.16, HEAD_TOP + 0.08], [0.12, HEAD_TOP - 0.04]],
                        "color": "#3a0a0e", "outlineColor": "#3a0a0e", "outlineWidth": 0.01}}
devil["tail"] = {"tail": {"type": "polygon", "points": [[-0.02, 0.0], [-0.16, -0.08], [-0.24, -0.02],
                                                         [-0.26, 0.08], [-0.31, 0.06], [-0.28, 0.16],
                                                         [-0.2, 0.11], [-0.25, 0.09], [-0.22, 0.0],
                                                         [-0.16, -0.04], [-0.02, 0.03]],
                          "color": "#b3121f", "outlineColor": "#5a0a10", "outlineWidth": 0.012}}
skins["devil"] = devil

# Striped-red bandana, an eye patch, white shirt.
pirate = limbs(INK, INK_BACK)
pirate["torso"] = {"torso": torso_shirt("#f3efe6", INK, 0.19)}
pirate["hat"] = {"hat": {"type": "polygon", "points": arc(0, HEAD_Y + 0.02, HEAD_R + 0.01, 170, 10, 12) +
                         [[-0.13, HEAD_Y + 0.03], [-0.22, HEAD_Y - 0.06], [-0.18, HEAD_Y - 0.075],
                          [-0.14, HEAD_Y - 0.01]],
                         "color": "#cf2e2e", "outlineColor": "#6e1212", "outlineWidth": 0.018}}
pirate["headwear"] = {"headwear": {"type": "line", "from": [-0.13, HEAD_Y + 0.1], "to": [0.14, EYE_Y - 0.01],
                                   "width": 0.014, "color": "#111111"}}
pirate["glasses"] = {"glasses": {"type": "ellipse", "x": EYES["eye_front"] + 0.005, "y": EYE_Y, "width": 0.075,
                                 "height": 0.06, "color": "#111111"}}
skins["pirate"] = pirate

# White robe, a halo and wings.
angel = limbs(INK, INK_BACK)
angel["torso"] = {"torso": torso_shirt("#ffffff", "#8fb7d9", 0.22)}
angel["hat"] = {"hat": {"type": "polyline", "width": 0.028, "color": "#ffcc1a",
                        "points": [[round(0.13 * math.cos(math.radians(a)), 4),
                                    round(HEAD_TOP + 0.07 + 0.03 * math.sin(math.radians(a)), 4)]
                                   for a in range(0, 361, 20)]}}
# Torso space: x runs up the spine and +y points backwards.
angel["back"] = {"back": {"type": "polygon", "points": [[TORSO_LENGTH - 0.04, 0.02], [TORSO_LENGTH + 0.12, 0.2],
                                                         [TORSO_LENGTH + 0.02, 0.34], [TORSO_LENGTH - 0.12, 0.38],
                                                         [TORSO_LENGTH - 0.2, 0.3], [TORSO_LENGTH - 0.22, 0.18],
                                                         [TORSO_LENGTH - 0.16, 0.06]],
                          "color": "#ffffff", "outlineColor": "#8fb7d9", "outlineWidth": 0.02}}
skins["angle"] = angel


# ---- The second round of skins. Helpers first.
HEAD_FRONT = HEAD_R  # the face side of the head, in head space


def ring(cx, cy, r, width, color, steps=18):
    """A stroked circle (a polyline closed on itself): rims and goggles."""
    return {"type": "polyline", "width": width, "color": color,
            "points": [[round(cx + r * math.cos(math.radians(a)), 4), round(cy + r * math.sin(math.radians(a)), 4)]
                       for a in range(0, 361, 360 // steps)]}


def on_torso(points, at=(0.0, 0.0)):
    """Points written upright (u to the face's side, v up) to torso space, where
    x runs up the spine and +y points backwards."""
    return [[round(at[1] + v, 4), round(-(at[0] + u), 4)] for u, v in points]


def spiky_hair(color, outline, spikes):
    """Spiky hair over the head, its fringe stopping above the eyes so the face
    keeps reading. `spikes`: (angle in degrees, length) from the front round to
    the back of the head."""
    pts = []
    for i, (a, length) in enumerate(spikes):
        base = HEAD_R + 0.005
        if i:
            mid = (spikes[i - 1][0] + a) / 2
            pts.append([round(base * math.cos(math.radians(mid)), 4),
                        round(HEAD_Y + base * math.sin(math.radians(mid)), 4)])
        r = base + length
        pts.append([round(r * math.cos(math.radians(a)), 4), round(HEAD_Y + r * math.sin(math.radians(a)), 4)])
    # The hairline: behind the ear, over the crown, down to a fringe over the brow.
    pts += [[-0.11, HEAD_Y - 0.06], [-0.05, HEAD_Y + 0.02], [0.0, EYE_Y + 0.055], [0.05, EYE_Y + 0.045],
            [0.085, EYE_Y + 0.07], [0.12, EYE_Y + 0.045], [0.15, EYE_Y + 0.05]]
    return {"type": "polygon", "points": pts, "color": color, "outlineColor": outline, "outlineWidth": 0.016}


def gi(color, belt, outline):
    """A martial-arts jacket: its crossed collar, a belt and the belt's knotted ends."""
    return {
        "torso": {"torso": torso_shirt(color, outline, 0.21)},
        "shirt": {"shirt": {"type": "polyline", "points": on_torso([[0.095, 0.36], [-0.02, 0.17], [-0.09, 0.08]]),
                            "width": 0.014, "color": outline}},
        "chest_2": {"chest_2": {"type": "box", "x": 0.05, "width": 0.05, "height": 0.225, "color": belt,
                                "outlineColor": outline, "outlineWidth": 0.008}},
        "chest_3": {"chest_3": {"type": "polygon", "points": on_torso([[0.05, 0.06], [0.085, -0.06], [0.06, -0.065],
                                                                       [0.035, 0.03], [0.0, -0.05], [-0.02, -0.04],
                                                                       [0.03, 0.065]]),
                                "color": belt, "outlineColor": outline, "outlineWidth": 0.008}},
    }


def digit_strokes(d):
    """Strokes of a digit in a 1 x 2 box (u right, v up), written like a scoreboard."""
    return {
        "6": [[[1, 2], [0, 2], [0, 0], [1, 0], [1, 1], [0, 1]]],
        "8": [[[0, 1], [0, 0], [1, 0], [1, 2], [0, 2], [0, 1], [1, 1]]],
    }[d]


def number_on_chest(number, color, height=0.1, width=0.05, gap=0.02, stroke=0.013, centre_v=0.25, centre_u=-0.005):
    """The number on the shirt's front, upright: digit i in chest slot i."""
    out = {}
    total = len(number) * width + (len(number) - 1) * gap
    for i, d in enumerate(number):
        u0 = centre_u - total / 2 + i * (width + gap)
        (pts,) = digit_strokes(d)
        slot = CHEST_SLOTS[i]
        out[slot] = {slot: {"type": "polyline", "width": stroke, "color": color,
                            "points": on_torso([[u0 + u * width, centre_v - height / 2 + v * height / 2]
                                                for u, v in pts])}}
    return out


CHEST_SLOTS = ["chest", "chest_2", "chest_3"]


def spokes(hub, lengths, ring_radius, steps=16):
    """A web as one stroke: out along each spoke (angle in degrees: length) and back
    to the hub, then out to a ring and round it. Every return runs over a drawn
    line, so nothing extra shows."""
    pts = [list(hub)]
    for a, length in lengths:
        pts.append([round(hub[0] + length * math.cos(math.radians(a)), 4),
                    round(hub[1] + length * math.sin(math.radians(a)), 4)])
        pts.append(list(hub))
    first = lengths[0][0]
    return pts + arc(hub[0], hub[1], ring_radius, first, first + 360, steps)


def to_circle_edge(hub, centre, radius, angle):
    """How far a ray from `hub` at `angle` runs before it leaves the circle."""
    dx, dy = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    ox, oy = hub[0] - centre[0], hub[1] - centre[1]
    b = ox * dx + oy * dy
    return -b + math.sqrt(b * b - (ox * ox + oy * oy - radius * radius))


# A knight: a steel helmet open at the face with a nose guard and a red plume,
# plate armour and a blue tabard with a gold cross.
knight = limbs("#8d96a3", "#a9b1bd", feet="#5b626d", width=0.09)
knight["torso"] = {"torso": torso_shirt("#9aa3b0", "#4b525c", 0.22)}
knight["shirt"] = {"shirt": {"type": "polygon", "points": on_torso(
    [[-0.075, 0.33], [0.075, 0.33], [0.075, 0.02], [0.0, -0.04], [-0.075, 0.02]]),
    "color": "#2d58a6", "outlineColor": "#18305e", "outlineWidth": 0.014}}
knight["head"] = {"head": head_circle("#aab2be", "#4b525c")}
knight["headwear"] = {"headwear": {"type": "box", "x": 0.085, "y": HEAD_Y - 0.005, "width": 0.13, "height": 0.19,
                                   "cornerRadius": 0.05, "color": SKIN, "outlineColor": "#4b525c",
                                   "outlineWidth": 0.014}}
knight["glasses"] = {"glasses": {"type": "line", "from": [0.067, EYE_Y + 0.085], "to": [0.067, MOUTH_Y + 0.03],
                                 "width": 0.024, "color": "#6f7885"}}
knight["hat"] = {"hat": {"type": "polygon", "points": [[-0.02, HEAD_TOP - 0.005], [0.0, HEAD_TOP + 0.06],
                                                        [-0.06, HEAD_TOP + 0.13], [-0.16, HEAD_TOP + 0.12],
                                                        [-0.25, HEAD_TOP + 0.04], [-0.2, HEAD_TOP + 0.045],
                                                        [-0.14, HEAD_TOP + 0.06], [-0.08, HEAD_TOP - 0.015]],
                         "color": "#d7263d", "outlineColor": "#7a1020", "outlineWidth": 0.014}}
skins["knight"] = knight

# Number 688: an orange jersey with its number, navy shorts, white socks, a sweatband.
jersey = limbs(INK, INK_BACK, feet="#ff8a1f")
for side, navy in (("front", "#1f2d5a"), ("back", "#33447a")):
    jersey[f"leg_{side}_thigh"] = {"leg": line(THIGH, navy, 0.1)}
    jersey[f"leg_{side}_shin"] = {"leg": line(SHIN, "#f4f4f4" if side == "front" else "#d9dde4")}
    jersey[f"arm_{side}_upper"] = {"arm": line(UPPER_ARM, "#ff8a1f" if side == "front" else "#e5761a", 0.085)}
jersey["torso"] = {"torso": torso_shirt("#ff8a1f", "#9a4a08", 0.25)}
jersey.update(number_on_chest("688", "#1f2d5a"))
jersey["headwear"] = {"headwear": {"type": "polygon", "points": arc(0, HEAD_Y, HEAD_R + 0.006, 48, 172, 10) +
                                   arc(0, HEAD_Y, HEAD_R - 0.05, 172, 48, 10),
                                   "color": "#1f2d5a", "outlineColor": "#0b1430", "outlineWidth": 0.008}}
skins["688"] = jersey

# A cook: a tall pleated toque, a white double-breasted jacket, checked-grey trousers.
cook = limbs(INK, INK_BACK)
for side, grey in (("front", "#5d6470"), ("back", "#7a818c")):
    cook[f"leg_{side}_thigh"] = {"leg": line(THIGH, grey, 0.09)}
    cook[f"leg_{side}_shin"] = {"leg": line(SHIN, grey, 0.09)}
cook["arm_front_upper"] = {"arm": line(UPPER_ARM, "#f7f7f2", 0.09)}
cook["arm_back_upper"] = {"arm": line(UPPER_ARM, "#dcdcd4", 0.09)}
cook["torso"] = {"torso": torso_shirt("#f7f7f2", "#8a8a80", 0.23)}
# The jacket's double front: its overlap edge and a red neckerchief at the collar.
cook["shirt"] = {"shirt": {"type": "polyline", "points": on_torso([[0.075, 0.37], [-0.01, 0.3], [-0.02, 0.02]]),
                           "width": 0.014, "color": "#8a8a80"}}
cook["scarf"] = {"scarf": {"type": "polygon", "points": [[TORSO_LENGTH + 0.015, -0.1], [TORSO_LENGTH + 0.015, 0.07],
                                                          [TORSO_LENGTH - 0.07, -0.03]],
                           "color": "#c0392b", "outlineColor": "#6e1212", "outlineWidth": 0.012}}
cook["hat"] = {"hat": {"type": "polygon", "points": [[-0.12, HEAD_TOP - 0.06], [0.13, HEAD_TOP - 0.04],
                                                      [0.14, HEAD_TOP + 0.06], [0.18, HEAD_TOP + 0.12],
                                                      [0.13, HEAD_TOP + 0.2], [0.05, HEAD_TOP + 0.19],
                                                      [0.0, HEAD_TOP + 0.23], [-0.08, HEAD_TOP + 0.2],
                                                      [-0.14, HEAD_TOP + 0.21], [-0.2, HEAD_TOP + 0.13],
                                                      [-0.14, HEAD_TOP + 0.05]],
                       "color": "#ffffff", "outlineColor": "#8a8a80", "outlineWidth": 0.018}}
cook["headwear"] = {"headwear": {"type": "line", "from": [-0.03, HEAD_TOP + 0.03], "to": [0.0, HEAD_TOP + 0.17],
                                 "width": 0.012, "color": "#c9c9c0"}}
skins["mario"] = cook

# A masked wrestler: a violet mask with gold trim round the eyes, a violet singlet,
# a gold champion's belt and a short gold cape.
wrestler = limbs(INK, INK_BACK, feet="#6a2c91")
for side, violet in (("front", "#7b3fb0"), ("back", "#9560c4")):
    wrestler[f"leg_{side}_thigh"] = {"leg": line(THIGH, violet, 0.09)}
    wrestler[f"leg_{side}_shin"] = {"leg": line(SHIN, violet, 0.09)}
wrestler["torso"] = {"torso": torso_shirt("#7b3fb0", "#3d1a5c", 0.2)}
wrestler["head"] = {"head": head_circle("#7b3fb0", "#3d1a5c")}
wrestler["headwear"] = {"headwear": {"type": "polygon", "points": [
    [0.005, EYE_Y - 0.03], [0.0, EYE_Y + 0.025], [0.03, EYE_Y + 0.06], [0.065, EYE_Y + 0.03],
    [0.1, EYE_Y + 0.06], [0.135, EYE_Y + 0.025], [0.135, EYE_Y - 0.03], [0.1, EYE_Y - 0.045],
    [0.067, EYE_Y - 0.02], [0.035, EYE_Y - 0.045]],
    "color": "#ffffff", "outlineColor": "#f2b01e", "outlineWidth": 0.018}}
wrestler["chest"] = {"chest": {"type": "box", "x": 0.045, "y": 0.0, "width": 0.075, "height": 0.23,
                               "cornerRadius": 0.02, "color": "#f2b01e", "outlineColor": "#8a5a00",
                               "outlineWidth": 0.012}}
wrestler["chest_2"] = {"chest_2": {"type": "circle", "x": 0.045, "y": -0.045, "radius": 0.035, "color": "#ffe27a",
                                   "outlineColor": "#8a5a00", "outlineWidth": 0.01}}
wrestler["back"] = {"back": {"type": "polygon", "points": [[TORSO_LENGTH + 0.01, 0.02], [TORSO_LENGTH + 0.01, 0.12],
                                                            [0.02, 0.22], [0.0, 0.06]],
                             "color": "#f2b01e", "outlineColor": "#8a5a00", "outlineWidth": 0.014}}
skins["deadpool"] = wrestler

# An officer: a navy peaked cap with a gold badge, a light-blue shirt with a star
# badge and a dark tie, navy trousers and black shoes.
officer = limbs(INK, INK_BACK, feet="#111111")
for side, navy in (("front", "#1d2c55"), ("back", "#34467a")):
    officer[f"leg_{side}_thigh"] = {"leg": line(THIGH, navy, 0.09)}
    officer[f"leg_{side}_shin"] = {"leg": line(SHIN, navy, 0.09)}
    officer[f"arm_{side}_upper"] = {"arm": line(UPPER_ARM, "#8fc1ea" if side == "front" else "#78a9d3", 0.085)}
officer["torso"] = {"torso": torso_shirt("#8fc1ea", "#3b6c95", 0.21)}
officer["shirt"] = {"shirt": {"type": "polygon", "points": on_torso([[0.015, 0.36], [0.045, 0.36], [0.04, 0.17],
                                                                      [0.03, 0.15], [0.02, 0.17]]),
                              "color": "#1d2c55"}}
officer["chest_2"] = {"chest_2": {"type": "polygon", "points": on_torso(star(-0.045, 0.26, 0.035, 0.016)),
                                  "color": "#f6c431", "outlineColor": "#8a5a00", "outlineWidth": 0.008}}
officer["hat"] = {"hat": {"type": "polygon", "points": arc(-0.005, HEAD_TOP - 0.065, 0.165, 172, 8, 10) +
                          [[0.24, HEAD_TOP - 0.07], [0.22, HEAD_TOP - 0.095], [0.11, HEAD_TOP - 0.1],
                           [-0.15, HEAD_TOP - 0.095]],
                          "color": "#1d2c55", "outlineColor": "#0b1430", "outlineWidth": 0.018},
                  "hat_badge": {"type": "polygon", "points": star(0.075, HEAD_TOP - 0.02, 0.034, 0.015),
                                "color": "#f6c431", "outlineColor": "#8a5a00", "outlineWidth": 0.008}}
# The badge is its own attachment in the glasses slot, drawn over the cap.
officer["glasses"] = {"glasses": officer["hat"].pop("hat_badge")}
skins["police"] = officer

# The second ninja: midnight blue with a sky-blue sash and headband, a sword on the back.
ninja2 = limbs("#1f3263", "#324a84", width=0.085)
ninja2["torso"] = {"torso": torso_shirt("#1f3263", "#0c1630", 0.18)}
ninja2["head"] = {"head": head_circle("#1f3263", "#0c1630")}
ninja2["headwear"] = {"headwear": {"type": "box", "x": 0.06, "y": EYE_Y, "width": 0.18, "height": 0.075,
                                   "cornerRadius": 0.03, "color": "#f1d9c0"}}
ninja2["hat"] = {"hat": {"type": "polygon", "points": [[0.145, HEAD_TOP - 0.05], [-0.14, HEAD_TOP - 0.07],
                                                        [-0.24, HEAD_TOP - 0.16], [-0.3, HEAD_TOP - 0.14],
                                                        [-0.16, HEAD_TOP - 0.03], [-0.1, HEAD_TOP - 0.02],
                                                        [0.13, HEAD_TOP - 0.015]],
                         "color": "#5bc0eb"}}
ninja2["chest"] = {"chest": {"type": "box", "x": 0.05, "y": 0.0, "width": 0.05, "height": 0.2,
                             "color": "#5bc0eb"}}
# The sword rides diagonally across the back, its hilt over the shoulder.
ninja2["back"] = {"back": {"type": "box", "x": 0.22, "y": 0.05, "rotation": -35, "width": 0.5, "height": 0.045,
                           "cornerRadius": 0.01, "color": "#3a2a1c", "outlineColor": "#120b05",
                           "outlineWidth": 0.01}}
skins["ninja02"] = ninja2

# Three fighters with spiky hair, one colour each, in martial-arts jackets.
FIGHTER_SPIKES = [(60, 0.06), (85, 0.13), (112, 0.16), (140, 0.17), (168, 0.15), (196, 0.12), (222, 0.08)]
for skin_id, hair, hair_edge, jacket, belt, edge, spikes in (
        ("sayian01", "#ffd23f", "#b07d00", "#f4f1e8", "#1b1b22", "#7d7a70", FIGHTER_SPIKES),
        ("sayian02", "#3fb7e8", "#155f80", "#24336b", "#d7263d", "#0e1733",
         [(55, 0.05), (80, 0.15), (105, 0.1), (130, 0.18), (158, 0.12), (186, 0.16), (215, 0.09)]),
        ("sayian03", "#e2407e", "#7d1241", "#3b3d46", "#f2b01e", "#15161b",
         [(62, 0.07), (92, 0.2), (120, 0.14), (146, 0.22), (174, 0.16), (200, 0.19), (228, 0.1)])):
    fighter = limbs(INK, INK_BACK)
    for side, colour in (("front", jacket), ("back", jacket)):
        fighter[f"leg_{side}_thigh"] = {"leg": line(THIGH, colour, 0.09)}
        fighter[f"arm_{side}_upper"] = {"arm": line(UPPER_ARM, colour, 0.09)}
    fighter.update(gi(jacket, belt, edge))
    fighter["headwear"] = {"headwear": spiky_hair(hair, hair_edge, spikes)}
    skins[skin_id] = fighter

# A survivor: a red headband, an olive shirt with a backpack and its strap,
# khaki trousers and brown boots.
survivor = limbs(INK, INK_BACK, feet="#5a3a1c")
survivor["leg_front_foot"] = {"foot": foot("#5a3a1c", 0.1)}
survivor["leg_back_foot"] = {"foot": foot("#6e4a28", 0.1)}
for side, khaki in (("front", "#a89467"), ("back", "#bba97e")):
    survivor[f"leg_{side}_thigh"] = {"leg": line(THIGH, khaki, 0.09)}
    survivor[f"leg_{side}_shin"] = {"leg": line(SHIN, khaki, 0.09)}
survivor["torso"] = {"torso": torso_shirt("#6b7a3a", "#353d1a", 0.2)}
survivor["shirt"] = {"shirt": {"type": "line", "from": [TORSO_LENGTH + 0.01, 0.05], "to": [0.12, -0.08],
                               "width": 0.03, "color": "#4a3020"}}
survivor["back"] = {"back": {"type": "box", "x": 0.2, "y": 0.13, "width": 0.28, "height": 0.15,
                             "cornerRadius": 0.04, "color": "#8a5a2b", "outlineColor": "#3d2610",
                             "outlineWidth": 0.018}}
survivor["tail"] = {"tail": {"type": "box", "x": -0.12, "y": 0.06, "width": 0.1, "height": 0.1,
                             "cornerRadius": 0.02, "color": "#6e4a28", "outlineColor": "#3d2610",
                             "outlineWidth": 0.012}}
survivor["headwear"] = {"headwear": {"type": "polygon", "points": arc(0, HEAD_Y, HEAD_R + 0.004, 40, 175, 10) +
                                     arc(0, HEAD_Y, HEAD_R - 0.04, 175, 40, 10),
                                     "color": "#d7263d", "outlineColor": "#7a1020", "outlineWidth": 0.01}}
survivor["hat"] = {"hat": {"type": "polygon", "points": [[-0.13, HEAD_Y + 0.07], [-0.26, HEAD_Y + 0.02],
                                                          [-0.24, HEAD_Y - 0.01], [-0.14, HEAD_Y + 0.03],
                                                          [-0.27, HEAD_Y - 0.05], [-0.23, HEAD_Y - 0.08],
                                                          [-0.13, HEAD_Y + 0.02]],
                           "color": "#d7263d", "outlineColor": "#7a1020", "outlineWidth": 0.01}}
skins["surviver"] = survivor

# A web-slinger of our own: a cobalt suit crossed by a red web, red gloves and boots,
# a red hood with a dark web over it and round yellow goggles.
WEB = "#3a0a0e"
slinger = limbs("#2b4fc7", "#4667d6", feet="#d7263d", width=0.085)
slinger["arm_front_lower"] = {"arm": line(FOREARM, "#d7263d", 0.085)}
slinger["arm_back_lower"] = {"arm": line(FOREARM, "#e0505f", 0.085)}
slinger["torso"] = {"torso": torso_shirt("#2b4fc7", "#13266b", 0.2)}
# Torso web, upright: spokes kept inside the shirt's width.
slinger["shirt"] = {"shirt": {"type": "polyline", "width": 0.013, "color": "#e23b3b",
                              "points": on_torso(spokes((0.0, 0.2), [(0, 0.08), (60, 0.16), (120, 0.16), (180, 0.08),
                                                                      (240, 0.16), (300, 0.16)], 0.055))}}
slinger["head"] = {"head": head_circle("#d7263d", "#5a0a10")}
WEB_HUB = (0.075, EYE_Y)
slinger["headwear"] = {"headwear": {"type": "polyline", "width": 0.009, "color": WEB, "points": spokes(
    WEB_HUB, [(a, to_circle_edge(WEB_HUB, (0, HEAD_Y), HEAD_R - 0.012, a)) for a in range(0, 360, 45)], 0.06)}}
# Round goggles joined by their bridge: one stroke.
back_lens = ring(EYES["eye_back"], EYE_Y, 0.033, 0.014, "#ffd23f")
front_lens = ring(EYES["eye_front"], EYE_Y, 0.033, 0.014, "#ffd23f")
slinger["glasses"] = {"glasses": dict(back_lens, points=back_lens["points"] + front_lens["points"][9:] +
                                      front_lens["points"][:10])}
skins["spidey"] = slinger

# ---------------------------------------------------------------- animations
#
# A pose is {bone: angle} with angles added to the setup rotation (degrees,
# counter-clockwise); "root_y"/"hip_y" lift those bones; "face" picks the face.
# Limb angles: a leg swung forward is positive on its thigh, a bent knee negative
# on its shin; an arm swung forward is positive on its upper arm.

FACES = {
    "normal": {"eye_back": "eye", "eye_front": "eye", "brow": "", "mouth": "mouth_smile"},
    "blink": {"eye_back": "eye_closed", "eye_front": "eye_closed", "brow": "", "mouth": "mouth_smile"},
    "scared": {"eye_back": "eye_wide", "eye_front": "eye_wide", "brow": "brow_up", "mouth": "mouth_o"},
    "happy": {"eye_back": "eye_happy", "eye_front": "eye_happy", "brow": "", "mouth": "mouth_grin"},
    "worried": {"eye_back": "eye", "eye_front": "eye", "brow": "brow_worried", "mouth": "mouth_frown"},
    "flat": {"eye_back": "eye", "eye_front": "eye", "brow": "brow_worried", "mouth": "mouth_flat"},
    "dizzy": {"eye_back": "eye_x", "eye_front": "eye_x", "brow": "", "mouth": "mouth_o"},
    "determined": {"eye_back": "eye", "eye_front": "eye", "brow": "", "mouth": "mouth_flat"},
}
FACE_SLOTS = ["eye_back", "eye_front", "brow", "mouth"]


def animation(duration, keys, curve="smooth", faces=None, overlay=False):
    """keys: list of (time, pose). faces: list of (time, face name) for the face
    slots; a main animation gets the normal face at 0 unless told otherwise."""
    bones_out = {}
    for t, pose in keys:
        for bone, value in pose.items():
            if bone in ("root_y", "hip_y", "root_x"):
                target = "root" if bone.startswith("root") else "hip"
                tl = bones_out.setdefault(target, {}).setdefault("translate", [])
                entry = next((k for k in tl if k["time"] == t), None)
                if entry is None:
                    entry = {"time": t, "x": 0, "y": 0, "curve": curve}
                    tl.append(entry)
                entry["x" if bone == "root_x" else "y"] = value
                continue
            if bone == "torso_scale":
                bones_out.setdefault("torso", {}).setdefault("scale", []).append(
                    {"time": t, "x": value, "y": 1, "curve": curve})
                continue
            bones_out.setdefault(bone, {}).setdefault("rotate", []).append({"time": t, "angle": value, "curve": curve})
    for tl in bones_out.values():
        for kind in tl.values():
            kind.sort(key=lambda k: k["time"])
            for k in kind:
                if k["time"] == kind[-1]["time"]:
                    k.pop("curve", None)
    out = {"duration": duration, "bones": bones_out}
    if faces is None and not overlay:
        faces = [(0, "normal")]
    if faces:
        slots_out = {}
        for slot in FACE_SLOTS:
            keys_out = [{"time": t, "name": FACES[f][slot]} for t, f in faces]
            slots_out[slot] = {"attachment": keys_out}
        out["slots"] = slots_out
    return out


def walk_cycle(duration, stride, knee, lean, bob, arm_swing, elbow):
    """A walk: the front leg strikes at 0, the back one half a cycle later. Each
    arm swings against the leg on its own side. Returns the keys as (time, pose)."""
    # One leg over its cycle: (thigh, shin, foot); heel strike, mid stance, toe-off, swing.
    legs = [(stride, -5, 8), (0.0, -10, 0), (-stride, -12, -18), (stride * 0.3, -knee, -12)]
    # Its arm at the same moments: back while the leg is forward.
    arms = [(-arm_swing, elbow * 0.4), (0.0, elbow * 0.6), (arm_swing, elbow), (0.0, elbow * 0.6)]
    keys = []
    for i in range(5):
        pose = {"torso": lean, "hip_y": bob if i % 2 == 1 else -bob * 0.5}
        for side, shift in (("front", 0), ("back", 2)):
            j = (i + shift) % 4
            pose[f"leg_{side}_thigh"], pose[f"leg_{side}_shin"], pose[f"leg_{side}_foot"] = legs[j]
            pose[f"arm_{side}_upper"], pose[f"arm_{side}_lower"] = arms[j]
        keys.append((round(duration * i / 4, 4), pose))
    return keys


anims = {}

# --- standing
idle = [
    (0.0, {"torso_scale": 1.0, "arm_front_upper": 2, "arm_back_upper": -2, "head": 0, "hip_y": 0}),
    (1.2, {"torso_scale": 1.03, "arm_front_upper": 5, "arm_back_upper": -5, "head": 3, "hip_y": 0.005}),
    (2.4, {"torso_scale": 1.0, "arm_front_upper": 2, "arm_back_upper": -2, "head": 0, "hip_y": 0}),
]
anims["idle"] = animation(2.4, idle, faces=[(0, "normal"), (1.9, "blink"), (2.0, "normal")])

look = [
    (0.0, {"arm_front_upper": 0, "arm_front_lower": 0, "head": 0, "torso": 0}),
    (0.4, {"arm_front_upper": 115, "arm_front_lower": 60, "head": 6, "torso": -3}),
    (1.0, {"arm_front_upper": 115, "arm_front_lower": 60, "head": 2, "torso": -3}),
    (1.5, {"arm_front_upper": 115, "arm_front_lower": 60, "head": 8, "torso": -3}),
    (2.0, {"arm_front_upper": 0, "arm_front_lower": 0, "head": 0, "torso": 0}),
]
anims["idle_look"] = animation(2.0, look, faces=[(0, "normal"), (0.4, "determined"), (1.8, "normal")])

stretch = [
    (0.0, {"arm_front_upper": 0, "arm_back_upper": 0, "arm_front_lower": 0, "arm_back_lower": 0, "root_y": 0,
           "torso_scale": 1.0, "leg_front_foot": 0, "leg_back_foot": 0}),
    (0.6, {"arm_front_upper": 130, "arm_back_upper": -150, "arm_front_lower": 30, "arm_back_lower": -30,
           "root_y": 0.04, "torso_scale": 1.06, "leg_front_foot": -30, "leg_back_foot": -30}),
    (1.3, {"arm_front_upper": 134, "arm_back_upper": -154, "arm_front_lower": 30, "arm_back_lower": -30,
           "root_y": 0.04, "torso_scale": 1.06, "leg_front_foot": -30, "leg_back_foot": -30}),
    (2.0, {"arm_front_upper": 0, "arm_back_upper": 0, "arm_front_lower": 0, "arm_back_lower": 0, "root_y": 0,
           "torso_scale": 1.0, "leg_front_foot": 0, "leg_back_foot": 0}),
]
anims["idle_stretch"] = animation(2.0, stretch, faces=[(0, "normal"), (0.5, "blink"), (1.4, "happy"),
                                                       (1.9, "normal")])

# Impatient: the front foot tapping, the head nodding along, arms loose.
tap_base = {"arm_front_upper": -6, "arm_front_lower": 10, "arm_back_upper": 8, "arm_back_lower": 10}
tap = [
    (0.0, dict(tap_base, leg_front_thigh=8, leg_front_shin=-4, leg_front_foot=0, head=0)),
    (0.2, dict(tap_base, leg_front_thigh=10, leg_front_shin=-6, leg_front_foot=25, head=-3)),
    (0.4, dict(tap_base, leg_front_thigh=8, leg_front_shin=-4, leg_front_foot=0, head=0)),
    (0.6, dict(tap_base, leg_front_thigh=10, leg_front_shin=-6, leg_front_foot=25, head=-3)),
    (0.8, dict(tap_base, leg_front_thigh=8, leg_front_shin=-4, leg_front_foot=0, head=0)),
    (1.6, dict(tap_base, leg_front_thigh=8, leg_front_shin=-4, leg_front_foot=0, head=0)),
]
anims["idle_tap"] = animation(1.6, tap, faces=[(0, "determined")])

# Ready to go: knees bouncing, fists up.
ready_base = {"arm_front_upper": 55, "arm_front_lower": 100, "arm_back_upper": 40, "arm_back_lower": 100,
              "torso": -6}
ready = [
    (0.0, dict(ready_base, hip_y=0, leg_front_thigh=10, leg_front_shin=-12, leg_back_thigh=-8,
               leg_back_shin=-12, leg_front_foot=2, leg_back_foot=20)),
    (0.3, dict(ready_base, hip_y=-0.035, leg_front_thigh=26, leg_front_shin=-45, leg_back_thigh=8,
               leg_back_shin=-45, leg_front_foot=20, leg_back_foot=38)),
    (0.6, dict(ready_base, hip_y=0, leg_front_thigh=10, leg_front_shin=-12, leg_back_thigh=-8,
               leg_back_shin=-12, leg_front_foot=2, leg_back_foot=20)),
]
anims["idle_ready"] = animation(0.6, ready, faces=[(0, "determined")])

# --- walking
anims["walk"] = animation(0.8, walk_cycle(0.8, stride=26, knee=55, lean=-4, bob=0.02, arm_swing=24, elbow=20))
anims["walk_up"] = animation(0.9, walk_cycle(0.9, stride=22, knee=70, lean=-14, bob=0.015, arm_swing=30,
                                             elbow=35), faces=[(0, "determined")])
down = walk_cycle(0.8, stride=20, knee=40, lean=7, bob=0.015, arm_swing=10, elbow=30)
for _, pose in down:
    # Arms held out for balance going down.
    pose["arm_front_upper"] += 55
    pose["arm_back_upper"] -= 55
anims["walk_down"] = animation(0.8, down, faces=[(0, "worried")])
anims["walk_march"] = animation(0.7, walk_cycle(0.7, stride=30, knee=65, lean=-2, bob=0.025, arm_swing=45,
                                                elbow=5), faces=[(0, "determined")])
anims["walk_bouncy"] = animation(0.6, walk_cycle(0.6, stride=28, knee=60, lean=-5, bob=0.04, arm_swing=35,
                                                 elbow=40), faces=[(0, "happy")])

# The danger layer over a walk: arms flung up and flapping, head shaking, scared
# face. Legs and torso are left to the walk underneath.
danger = []
for i, t in enumerate([0.0, 0.15, 0.3, 0.45, 0.6]):
    s = 1 if i % 2 == 0 else -1
    danger.append((t, {"arm_front_upper": 120 + 15 * s, "arm_front_lower": 35 - 25 * s,
                       "arm_back_upper": -140 - 15 * s, "arm_back_lower": -35 + 25 * s, "head": 7 * s}))
anims["danger"] = animation(0.6, danger, faces=[(0, "scared")], overlay=True)

# --- falling and failing
fall = [
    (0.0, {"arm_front_upper": 0, "arm_back_upper": 0, "arm_front_lower": 0, "arm_back_lower": 0,
           "leg_front_thigh": 0, "leg_front_shin": 0, "leg_back_thigh": 0, "leg_back_shin": 0, "torso": 0,
           "head": 0}),
    (0.15, {"arm_front_upper": 125, "arm_back_upper": -150, "arm_front_lower": 20, "arm_back_lower": -20,
            "leg_front_thigh": 35, "leg_front_shin": -60, "leg_back_thigh": -10, "leg_back_shin": -50,
            "torso": 8, "head": 12}),
    (0.35, {"arm_front_upper": 100, "arm_back_upper": -130, "arm_front_lower": 40, "arm_back_lower": -40,
            "leg_front_thigh": 20, "leg_front_shin": -30, "leg_back_thigh": 10, "leg_back_shin": -70,
            "torso": 10, "head": 14}),
    (0.55, {"arm_front_upper": 130, "arm_back_upper": -155, "arm_front_lower": 15, "arm_back_lower": -15,
            "leg_front_thigh": 40, "leg_front_shin": -70, "leg_back_thigh": -5, "leg_back_shin": -40,
            "torso": 10, "head": 12}),
    (0.8, {"arm_front_upper": 105, "arm_back_upper": -135, "arm_front_lower": 40, "arm_back_lower": -40,
           "leg_front_thigh": 25, "leg_front_shin": -40, "leg_back_thigh": 10, "leg_back_shin": -65,
           "torso": 12, "head": 14}),
    (1.0, {"arm_front_upper": 125, "arm_back_upper": -150, "arm_front_lower": 20, "arm_back_lower": -20,
           "leg_front_thigh": 35, "leg_front_shin": -60, "leg_back_thigh": 0, "leg_back_shin": -50,
           "torso": 12, "head": 12}),
]
anims["fall"] = animation(1.0, fall, faces=[(0, "scared")])

# Windmilling arms and kicking legs.
flail = []
for i, t in enumerate([0.0, 0.125, 0.25, 0.375, 0.5]):
    s = 1 if i % 2 == 0 else -1
    flail.append((t, {"arm_front_upper": 105 + 30 * s, "arm_back_upper": -145 + 30 * s,
                      "arm_front_lower": 25 * s, "arm_back_lower": -25 * s,
                      "leg_front_thigh": 30 + 15 * s, "leg_front_shin": -55 - 15 * s,
                      "leg_back_thigh": 5 - 15 * s, "leg_back_shin": -45 + 15 * s, "head": 10 * s, "torso": 6}))
anims["break_1"] = animation(0.5, flail, faces=[(0, "scared")])

# Hands over the head, knees pulled up, trembling.
cover = []
for i, t in enumerate([0.0, 0.1, 0.2, 0.3, 0.4]):
    s = 1 if i % 2 == 0 else -1
    cover.append((t, {"arm_front_upper": 140 + 4 * s, "arm_front_lower": 100, "arm_back_upper": -150 + 4 * s,
                      "arm_back_lower": -100, "leg_front_thigh": 60, "leg_front_shin": -100, "leg_back_thigh": 45,
                      "leg_back_shin": -95, "torso": -14 + 3 * s, "head": -10}))
anims["break_2"] = animation(0.4, cover, faces=[(0, "dizzy")])

# --- winning
def jump_cheer(duration, arm_up_front, arm_up_back, height, spread=0):
    q = duration / 4
    crouch = {"root_y": 0.0, "hip_y": -0.05, "leg_front_thigh": 30, "leg_front_shin": -60, "leg_front_foot": 30,
              "leg_back_thigh": 22, "leg_back_shin": -60, "leg_back_foot": 38, "torso": -6,
              "arm_front_upper": arm_up_front - 40, "arm_back_upper": arm_up_back + 40,
              "arm_front_lower": 30, "arm_back_lower": -30}
    air = {"root_y": height, "hip_y": 0.0, "leg_front_thigh": 15, "leg_front_shin": -50, "leg_front_foot": -20,
           "leg_back_thigh": -15, "leg_back_shin": -60, "leg_back_foot": -25, "torso": 2,
           "arm_front_upper": arm_up_front + spread, "arm_back_upper": arm_up_back - spread,
           "arm_front_lower": 5, "arm_back_lower": -5}
    land = dict(crouch, root_y=0.0)
    return [(0.0, crouch), (q * 1.5, air), (q * 2.5, air), (q * 3.5, land), (duration, crouch)]


anims["win"] = animation(0.8, jump_cheer(0.8, 118, -148, 0.16, spread=8), faces=[(0, "happy")])

# One fist pumping, the other on the hip.
pump = []
for i, t in enumerate([0.0, 0.25, 0.5]):
    up = i == 1
    pump.append((t, {"arm_front_upper": 130 if up else 95, "arm_front_lower": 40 if up else 110,
                     "arm_back_upper": -35, "arm_back_lower": 110, "root_y": 0.06 if up else 0.0,
                     "leg_front_thigh": 5, "leg_front_shin": -5 if up else -20, "leg_back_thigh": -5,
                     "leg_back_shin": -5 if up else -20, "hip_y": 0 if up else -0.02, "torso": -4}))
anims["win_pump"] = animation(0.5, pump, faces=[(0, "happy")])

# A little dance: hips swaying, arms taking turns up.
dance = []
for i, t in enumerate([0.0, 0.3, 0.6, 0.9, 1.2]):
    s = [0, 1, 0, -1, 0][i]
    dance.append((t, {"torso": -10 * s, "hip_y": -0.02 * abs(s), "root_x": 0.03 * s,
                      "arm_front_upper": 125 if s > 0 else 60, "arm_front_lower": 35 if s > 0 else 60,
                      "arm_back_upper": -150 if s < 0 else -60, "arm_back_lower": -35 if s < 0 else -60,
                      "leg_front_thigh": 12 * s, "leg_back_thigh": 12 * s, "leg_front_shin": -10 - 15 * abs(s),
                      "leg_back_shin": -10 - 15 * abs(s), "head": 8 * s}))
anims["win_dance"] = animation(1.2, dance, faces=[(0, "happy")])

# --- moving on to the next board: a happy skip, or a jog waving.
skip = walk_cycle(0.5, stride=30, knee=70, lean=-6, bob=0.06, arm_swing=50, elbow=50)
anims["pass_1"] = animation(0.5, skip, faces=[(0, "happy")])
jog = walk_cycle(0.6, stride=28, knee=75, lean=-8, bob=0.03, arm_swing=30, elbow=70)
for i, (t, pose) in enumerate(jog):
    pose["arm_front_upper"] = 122
    pose["arm_front_lower"] = 45 if i % 2 == 0 else 5
anims["pass_2"] = animation(0.6, jog, faces=[(0, "happy")])

# --- Go with no road: a shrug and a shake of the head.
shrug_up = {"arm_front_upper": 70, "arm_front_lower": 95, "arm_back_upper": -70, "arm_back_lower": -95,
            "hip_y": 0.0}
rest = {"arm_front_upper": 0, "arm_front_lower": 0, "arm_back_upper": 0, "arm_back_lower": 0, "hip_y": 0.0}
invalid = [
    (0.0, dict(rest, head=0, torso=0)),
    (0.3, dict(shrug_up, head=10, torso=4)),
    (0.55, dict(shrug_up, head=-10, torso=4)),
    (0.8, dict(shrug_up, head=10, torso=4)),
    (1.05, dict(shrug_up, head=-6, torso=4)),
    (1.4, dict(rest, head=0, torso=0)),
]
anims["invalid_road"] = animation(1.4, invalid, faces=[(0, "worried"), (1.3, "normal")])

# --- per-board names: <prefix>_<board>_a idle, _b walk, _c win.
stage_sets = {
    1: ("idle", "walk", "win"),
    2: ("idle_tap", "walk_march", "win_pump"),
    3: ("idle_ready", "walk_bouncy", "win_dance"),
}
for n, (a, b, c) in stage_sets.items():
    anims[f"default_{n}_a"] = anims[a]
    anims[f"default_{n}_b"] = anims[b]
    anims[f"default_{n}_c"] = anims[c]

doc = {
    "skeleton": {"name": "stickman", "version": 1},
    "bones": bones,
    "slots": slots_json,
    "skins": skins,
    "animations": anims,
}


def rounded(x):
    if isinstance(x, float):
        r = round(x, 4)
        return int(r) if r == int(r) else r
    if isinstance(x, list):
        return [rounded(v) for v in x]
    if isinstance(x, dict):
        return {k: rounded(v) for k, v in x.items()}
    return x


def dump(x, indent=0):
    """JSON with one line per bone, slot, attachment and key: readable diffs."""
    flat = json.dumps(x, separators=(", ", ": "))
    if len(flat) + indent <= 118 or not isinstance(x, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(x, dict):
        items = [f"{pad}{json.dumps(k)}: {dump(v, indent + 2)}" for k, v in x.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dump(v, indent + 2) for v in x]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "stickman.json"), "w") as f:
    f.write(dump(rounded(doc)) + "\n")
