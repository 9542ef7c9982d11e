#!/usr/bin/env python3
"""Writes the level files in assets/levels/ from the short board list below.

Every board's road runs between two pinned anchors on the same height (world
y = ROAD_Y), boards stand GAP apart along x (a level with wide boards asks for
less with "gap", so the camera's trip from one board to the next stays short),
and the banks fill the land between them, so the stickman walks off one board's
end onto the next board's start.
Run it after changing a board, then check the levels with
`plankwalk --headless --all-levels --play-solution`.
"""
import json
import os

ROAD_Y = 0.25       # world height of every road's end anchors
BANK_TOP = 0.31     # a little above the road ends, so the first bar rests on the bank
GAP = 4.0           # land between one board's end and the next board's start
ROW = 0.5           # anchors are 0.5 apart upwards on a board of scale 1
WATER_DEPTH = 30.0  # deep enough to fill the screen below the banks in the end cinematic's widest view


def board(name, width, height, road_row, pieces, items, solution, extra_fixed=(), key=None, tutorial=False):
    return dict(name=name, width=width, height=height, road_row=road_row, pieces=pieces, items=items,
                solution=solution, extra_fixed=list(extra_fixed), key=key, tutorial=tutorial)


def hoz(x, y, piece="road_horizontal"):
    return {"piece": piece, "slot": f"Hoz-{x}-{y}"}


def ver(x, y, piece="support_vertical"):
    return {"piece": piece, "slot": f"Ver-{x}-{y}"}


def diag(kind, x, y, piece):
    return {"piece": piece, "slot": f"{kind}-{x}-{y}"}


def joint(x, y, piece="joint"):
    return {"piece": piece, "anchor": [x, y]}


def weight(x, y):
    return joint(x, y, "weight")


def balloon(x, y):
    return joint(x, y, "balloon")


def portal(x, y, end, pair="A"):
    # Portals are laid by the author: an end ("In" or "Out") of a pair, a fixed pin.
    return {"piece": "portal", "anchor": [x, y], "portalType": end, "pair": pair, "isFixed": True}


def dr(x, y, piece="support_diag_right"):
    return diag("DiagRight", x, y, piece)


def dl(x, y, piece="support_diag_left"):
    return diag("DiagLeft", x, y, piece)


# Decorations: pictures by name (the game's DecorArt) or skeletons, always drawn
# behind the boards. The ground and water heights below are where each picture's
# foot or waterline sits.
WATER_TOP = -2.0
ON_BANK = BANK_TOP       # the foot of a figure standing on a bank
GULL_Y = BANK_TOP + 0.2  # the gull's feet are 0.2 below its centre
POLE_Y = BANK_TOP + 1.2  # the pole's foot is 1.2 below its centre
BOAT_Y = WATER_TOP + 0.62  # the keel hides under the surface, the hull shows above it
BUOY_Y = WATER_TOP + 0.15
TALL_POLE = 1.2          # finish poles stand 2.9 m, so bunting hangs above the stickman
SKY_ORDER = -90          # in front of the sky, behind the clouds, city and banks
BALLOON_ORDER = -50      # in front of the far city
FRONT_ORDER = 6          # in front of the banks' grass, still behind the boards


def tween(when, kind, duration=1.0, delay=0.0, easing="Linear", to=None, rotation=None, **extra):
    t = {"when": when, "type": kind, "duration": duration, "delay": delay, "easing": easing}
    if to is not None:
        t["to"] = [round(to[0], 3), round(to[1], 3)]
    if rotation is not None:
        t["rotation"] = rotation
    t.update(extra)
    return t


def picture(name, art, x, y, order=FRONT_ORDER, tweens=(), **extra):
    d = {"name": name, "art": art, "position": [round(x, 3), round(y, 3)], "order": order}
    d.update(extra)
    if tweens:
        d["tweens"] = list(tweens)
    return d


def boat_sailing_in(name, start_x, moor_x, leave_x, delay=2.0, variants=("Boat", "BoatBlue"), flip=False):
    # Sails in from beyond the level while the camera comes back to the first
    # board, and on out of sight when the level is won. `flip`: it comes from the
    # right, facing left.
    extra = {"flipX": True} if flip else {}
    return picture(name, variants[0], start_x, BOAT_Y, scale=0.85, variants=list(variants), **extra, tweens=[
        tween("start", "Move", 7.0, delay, "OutSine", to=(moor_x, BOAT_Y)),
        tween("success", "Move", 9.0, 0.5, "InSine", to=(leave_x, BOAT_Y))])


def gull_hopping(name, x, hops, step=0.45, delay=1.0):
    # A few hops along the bank at the start; when the level is won it turns
    # round and flies off over the water behind it.
    tweens = [tween("start", "Jump", 0.45, delay + 0.8 * i, "OutQuad", to=(x + step * (i + 1), GULL_Y), jumpPower=0.25)
              for i in range(hops)]
    end_x = x + step * hops
    tweens += [tween("success", "FlipX", delay=0.2),
               tween("success", "Move", 3.0, 0.4, "InQuad", to=(end_x - 6.0, GULL_Y + 4.5))]
    return picture(name, "Seagull", x, GULL_Y, tweens=tweens)


def finish_line(x0, x1, banner=True, flip=True):
    # Two tall poles at the ends of the last board. When the level is won bunting
    # appears between them, high over the stickman's head, and, with `flip`, swings
    # round once; with `banner` a banner runs up the far pole.
    pole_y = ON_BANK + 1.2 * TALL_POLE
    top = ON_BANK + 2.4 * TALL_POLE
    # One string is 3 m long; a longer span gets several, so the pennants keep their shape.
    strings = max(1, round((x1 - x0) / 3.0))
    length = (x1 - x0) / strings
    out = [picture("Finish Pole A", "FlagPole", x0, pole_y, order=FRONT_ORDER + 1, scale=[1.0, TALL_POLE]),
           picture("Finish Pole B", "FlagPole", x1, pole_y, order=FRONT_ORDER + 1, scale=[1.0, TALL_POLE])]
    for i in range(strings):
        tweens = [tween("success", "Opacity", 0.5, 0.3 + 0.2 * i, "OutQuad", targetOpacity=1.0)]
        if flip:
            tweens.append(tween("success", "FlipX", delay=1.4 + 0.2 * i))
        out.append(picture(f"Bunting {i + 1}", "Bunting", x0 + length * (i + 0.5), top - 0.3, opacity=0.0,
                           scale=[round(length / 3.0, 3), 1.0], tweens=tweens))
    if banner:
        # Hidden at the pole's foot during play, where it would sit behind the goal
        # flag; it shows as it starts up.
        out.append(picture("Banner", "Banner", x1, ON_BANK + 0.45, opacity=0.0, tweens=[
            tween("success", "Opacity", 0.3, 0.6, "OutQuad", targetOpacity=1.0),
            tween("success", "Move", 1.6, 0.6, "OutCubic", to=(x1, top - 0.75))]))
    return out


def rising_balloon(name, x, seconds=9.0):
    # Climbs out from behind the bank while the camera comes back to the first
    # board, and hangs high over the level from then on.
    return picture(name, "HotAirBalloon", x, -0.6, order=BALLOON_ORDER, scale=0.8,
                   variants=["HotAirBalloon", "HotAirBalloonBlue"], tweens=[
        tween("start", "Move", seconds, 0.8, "OutSine", to=(x + 0.2, 3.7))])


def drifting_balloon(name, from_x, to_x, y, seconds, art="HotAirBalloon", scale=1.0):
    # Drifts slowly across the whole level for as long as a level lasts; a second
    # tween of its position would fight this one, so it has none for the win.
    return picture(name, art, from_x, y, order=BALLOON_ORDER, scale=scale,
                   variants=["HotAirBalloon", "HotAirBalloonBlue"], tweens=[
        tween("start", "Move", seconds, 0.0, "Linear", to=(to_x, y + 0.6))])


def friend_cheering(x, skin):
    # A friend waits on the bank before the last board, looking out over it, and
    # cheers when the stickman makes it across.
    return {"name": "Friend", "skeleton": "stickman", "skin": skin, "position": [round(x, 3), ON_BANK],
            "scale": 0.85, "order": FRONT_ORDER,
            "animationStart": "idle", "animationResults": ["win_pump", "win_pump", "win_dance"],
            "resultDelay": 0.3}


def sign_post(x):
    return picture("Sign Post", "SignPost", x, ON_BANK + 0.6)


def buoy(name, x):
    return picture(name, "Buoy", x, BUOY_Y, tweens=[
        tween("success", "Rotate", 0.6, 0.2, "OutBack", rotation=12.0)])


# The kind a level brings in for the first time, as the new-item screen numbers it.
NEW_BALLOON, NEW_WEIGHT, NEW_PORTAL = 0, 1, 2


LEVELS = {
    "Level1": dict(level=1, theme="day", fish="Piranha", boards=[
        # Two planks and the pin that joins them.
        board("Stage1", 2, 1, 1, [], [("road_horizontal", 2), ("joint", 1)],
              [hoz(0, 1), hoz(1, 1), joint(1, 1)], tutorial=True),
        # One plank is laid already; one more to go, and a spare.
        board("Stage2", 2, 1, 1, [hoz(0, 1)], [("road_horizontal", 2), ("joint", 1)],
              [hoz(1, 1), joint(1, 1)], key=[0.0, 0.9], tutorial=True),
        # A longer gap over two posts the builder left standing.
        board("Stage3", 3, 1, 1, [ver(1, 0), ver(2, 0)], [("road_horizontal", 3), ("joint", 2)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), joint(1, 1), joint(2, 1)], extra_fixed=[(1, 0), (2, 0)]),
    ]),
    "Level2": dict(level=2, theme="sunset", fish="Shark", boards=[
        # Posts stand on pins under the road; a post pins the road where it meets it.
        board("Stage1", 3, 1, 1, [], [("road_horizontal", 3), ("support_vertical", 2)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), ver(1, 0), ver(2, 0)], extra_fixed=[(1, 0), (2, 0)]),
        # Two diagonal braces from the pins at the banks' feet.
        board("Stage2", 3, 1, 1, [hoz(0, 1)],
              [("road_horizontal", 2), ("support_diag_right", 1), ("support_diag_left", 1), ("joint", 2)],
              [hoz(1, 1), hoz(2, 1), diag("DiagRight", 0, 0, "support_diag_right"),
               diag("DiagLeft", 2, 0, "support_diag_left"), joint(1, 1), joint(2, 1)],
              extra_fixed=[(0, 0), (3, 0)], key=[0.0, 0.9]),
        # A wide gap: a post in the middle and braces at the sides.
        board("Stage3", 4, 1, 1, [],
              [("road_horizontal", 4), ("support_vertical", 1), ("support_diag_right", 1),
               ("support_diag_left", 1), ("joint", 3)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), hoz(3, 1), ver(2, 0),
               diag("DiagRight", 0, 0, "support_diag_right"), diag("DiagLeft", 3, 0, "support_diag_left"),
               joint(1, 1), joint(3, 1)],
              extra_fixed=[(0, 0), (2, 0), (4, 0)]),
    ]),
    "Level3": dict(level=3, theme="night", fish="Crocodile", boards=[
        # The road dips into a valley and climbs out: two diagonal planks.
        # The valley's floor is a fixed pin already.
        board("Stage1", 2, 1, 1, [], [("road_diag_left", 1), ("road_diag_right", 1)],
              [diag("DiagLeft", 0, 0, "road_diag_left"), diag("DiagRight", 1, 0, "road_diag_right")],
              extra_fixed=[(1, 0)]),
        # Down, along the bottom, and up again.
        board("Stage2", 4, 1, 1, [],
              [("road_diag_left", 1), ("road_horizontal", 2), ("road_diag_right", 1), ("joint", 3)],
              [diag("DiagLeft", 0, 0, "road_diag_left"), hoz(1, 0), hoz(2, 0),
               diag("DiagRight", 3, 0, "road_diag_right"), joint(1, 0), joint(2, 0), joint(3, 0)],
              extra_fixed=[(2, 0)], key=[0.0, 0.4]),
        # A flat road held up by a truss of diagonals over the pins below.
        board("Stage3", 4, 1, 1, [],
              [("road_horizontal", 4), ("support_diag_right", 2), ("support_diag_left", 2), ("joint", 3)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), hoz(3, 1),
               diag("DiagRight", 0, 0, "support_diag_right"), diag("DiagLeft", 1, 0, "support_diag_left"),
               diag("DiagRight", 2, 0, "support_diag_right"), diag("DiagLeft", 3, 0, "support_diag_left"),
               joint(1, 1), joint(2, 1), joint(3, 1)],
              extra_fixed=[(0, 0), (2, 0), (4, 0)]),
    ]),
    "Level4": dict(level=4, theme="day", fish="Shark", gap=3.0, boards=[
        # A V brings its own pin; where two planks meet over nothing, the player
        # puts one.
        board("Stage1", 4, 1, 1, [dr(0, 0), dl(1, 0), dr(2, 0), dl(3, 0)], [("road_horizontal", 4), ("joint", 1)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), hoz(3, 1), joint(2, 1)], extra_fixed=[(0, 0), (2, 0), (4, 0)]),
        # The same on a wider gap, and the Vs are the player's to build.
        board("Stage2", 5, 1, 1, [],
              [("road_horizontal", 5), ("support_diag_right", 2), ("support_diag_left", 2), ("joint", 2)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), hoz(3, 1), hoz(4, 1), dr(0, 0), dl(1, 0), dr(3, 0), dl(4, 0),
               joint(2, 1), joint(3, 1)],
              extra_fixed=[(0, 0), (2, 0), (3, 0), (5, 0)], key=[0.0, 0.9]),
        # Three Vs stand; two meetings are open, and one pin is spare.
        board("Stage3", 6, 1, 1, [dr(0, 0), dl(1, 0), dr(2, 0), dl(3, 0), dr(4, 0), dl(5, 0)],
              [("road_horizontal", 6), ("joint", 3)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), hoz(3, 1), hoz(4, 1), hoz(5, 1), joint(2, 1), joint(4, 1)],
              extra_fixed=[(0, 0), (2, 0), (4, 0), (6, 0)]),
    ]),
    "Level5": dict(level=5, theme="sunset", fish="Piranha", new=NEW_WEIGHT, boards=[
        # A weight is a pin too, a heavy one: it belongs on the post.
        board("Stage1", 2, 1, 1, [ver(1, 0)], [("road_horizontal", 2), ("weight", 1)],
              [hoz(0, 1), hoz(1, 1), weight(1, 1)], extra_fixed=[(1, 0)], tutorial=True),
        # A weight and a pin: the weight goes on a V's tip, the pin on the open
        # meeting; the other way round the weight pulls the road apart.
        board("Stage2", 4, 1, 1, [dr(0, 0), dl(1, 0), dr(2, 0), dl(3, 0)],
              [("road_horizontal", 4), ("weight", 1), ("joint", 1)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), hoz(3, 1), weight(1, 1), joint(2, 1)],
              extra_fixed=[(0, 0), (2, 0), (4, 0)], key=[0.0, 0.9]),
        # Two Vs and a post between them: the weight sits over the post.
        board("Stage3", 4, 1, 1, [],
              [("road_horizontal", 4), ("support_diag_right", 2), ("support_diag_left", 2), ("support_vertical", 1),
               ("joint", 2), ("weight", 1)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), hoz(3, 1), dr(0, 0), dl(1, 0), dr(2, 0), dl(3, 0), ver(2, 0),
               joint(1, 1), weight(2, 1), joint(3, 1)],
              extra_fixed=[(0, 0), (2, 0), (4, 0)]),
    ]),
    "Level6": dict(level=6, theme="night", fish="Crocodile", new=NEW_BALLOON, boards=[
        # Nothing to stand on: two balloons hold the middle of the road up.
        board("Stage1", 3, 1, 1, [], [("road_horizontal", 3), ("balloon", 2)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), balloon(1, 1), balloon(2, 1)], tutorial=True),
        # A post in the middle, a balloon on each side of it.
        board("Stage2", 4, 1, 1, [ver(2, 0)], [("road_horizontal", 4), ("balloon", 2), ("joint", 1)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), hoz(3, 1), balloon(1, 1), joint(2, 1), balloon(3, 1)],
              extra_fixed=[(2, 0)], key=[0.0, 0.9]),
        # A long road over open water, every pin on a balloon.
        board("Stage3", 4, 1, 1, [], [("road_horizontal", 4), ("balloon", 3)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), hoz(3, 1), balloon(1, 1), balloon(2, 1), balloon(3, 1)]),
    ]),
    "Level7": dict(level=7, theme="day", fish="Piranha", new=NEW_PORTAL, boards=[
        # Walk into the portal, come out over the gap. The plank past the entry
        # carries the stickman while he jumps.
        board("Stage1", 5, 1, 1, [portal(1, 1, "In"), portal(4, 1, "Out")], [("road_horizontal", 3)],
              [hoz(0, 1), hoz(1, 1), hoz(4, 1)], extra_fixed=[(2, 1)], tutorial=True),
        # The exit lies low: a plank along the bottom and a ramp up to the bank.
        board("Stage2", 5, 1, 1, [portal(1, 1, "In"), portal(3, 0, "Out")],
              [("road_horizontal", 3), ("road_diag_right", 1)],
              [hoz(0, 1), hoz(1, 1), hoz(3, 0), dr(4, 0, "road_diag_right")],
              extra_fixed=[(2, 1), (4, 0)], key=[1.0, 0.4]),
        # The stickman lands hard after the jump: two planks alone would give way, a V holds them.
        board("Stage3", 5, 1, 1, [portal(1, 1, "In"), portal(3, 1, "Out")],
              [("road_horizontal", 4), ("support_diag_right", 1), ("support_diag_left", 1), ("joint", 2)],
              [hoz(0, 1), hoz(1, 1), hoz(3, 1), hoz(4, 1), dr(3, 0), dl(4, 0), joint(4, 1)],
              extra_fixed=[(2, 1), (3, 0), (5, 0)]),
    ]),
    "Level8": dict(level=8, theme="sunset", fish="Shark", gap=3.0, boards=[
        # Six planks: a truss of three Vs.
        board("Stage1", 6, 1, 1, [],
              [("road_horizontal", 6), ("support_diag_right", 3), ("support_diag_left", 3), ("joint", 5)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), hoz(3, 1), hoz(4, 1), hoz(5, 1), dr(0, 0), dl(1, 0), dr(2, 0),
               dl(3, 0), dr(4, 0), dl(5, 0), joint(1, 1), joint(2, 1), joint(3, 1), joint(4, 1), joint(5, 1)],
              extra_fixed=[(0, 0), (2, 0), (4, 0), (6, 0)]),
        # A V, two posts and a V.
        board("Stage2", 5, 1, 1, [],
              [("road_horizontal", 5), ("support_vertical", 2), ("support_diag_right", 2), ("support_diag_left", 2),
               ("joint", 4)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), hoz(3, 1), hoz(4, 1), dr(0, 0), dl(1, 0), ver(2, 0), ver(3, 0),
               dr(3, 0), dl(4, 0), joint(1, 1), joint(2, 1), joint(3, 1), joint(4, 1)],
              extra_fixed=[(0, 0), (2, 0), (3, 0), (5, 0)]),
        # Only two pins below: posts on them, and braces fanning out to the open pins.
        board("Stage3", 5, 1, 1, [],
              [("road_horizontal", 5), ("support_diag_right", 2), ("support_diag_left", 2), ("support_vertical", 2),
               ("joint", 4)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), hoz(3, 1), hoz(4, 1), dl(0, 0), ver(1, 0), dr(1, 0),
               dl(3, 0), ver(4, 0), dr(4, 0), joint(1, 1), joint(2, 1), joint(3, 1), joint(4, 1)],
              extra_fixed=[(1, 0), (4, 0)], key=[0.0, 0.9]),
    ]),
    "Level9": dict(level=9, theme="night", fish="Piranha", boards=[
        # Two planks from a post to the bank give way under the stickman; a balloon
        # on the pin between them holds them.
        board("Stage1", 3, 1, 1, [], [("road_horizontal", 3), ("support_vertical", 1), ("balloon", 1)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), ver(1, 0), balloon(2, 1)], extra_fixed=[(1, 0)], key=[0.0, 0.9]),
        # Three planks out to a post: balloons where a post cannot stand.
        board("Stage2", 4, 1, 1, [], [("road_horizontal", 4), ("support_vertical", 1), ("balloon", 2)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), hoz(3, 1), ver(3, 0), balloon(1, 1), balloon(2, 1)],
              extra_fixed=[(3, 0)]),
        # A V in the middle, and a balloon on each side of it.
        board("Stage3", 4, 1, 1, [],
              [("road_horizontal", 4), ("support_diag_right", 1), ("support_diag_left", 1), ("balloon", 2)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), hoz(3, 1), dr(1, 0), dl(2, 0), balloon(1, 1), balloon(3, 1)],
              extra_fixed=[(1, 0), (3, 0)]),
    ]),
    "Level10": dict(level=10, theme="sunset", fish="Crocodile", gap=2.5, boards=[
        # Balloons carry the road to the portal; past the exit one plank is enough.
        board("Stage1", 6, 1, 1, [portal(3, 1, "In"), portal(5, 1, "Out")], [("road_horizontal", 5), ("balloon", 2)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), hoz(3, 1), hoz(5, 1), balloon(1, 1), balloon(2, 1)],
              extra_fixed=[(4, 1)]),
        # A portal across the gap, then four planks to the bank over two Vs.
        board("Stage2", 7, 1, 1, [portal(1, 1, "In"), portal(3, 1, "Out")],
              [("road_horizontal", 6), ("support_diag_right", 2), ("support_diag_left", 2), ("joint", 3)],
              [hoz(0, 1), hoz(1, 1), hoz(3, 1), hoz(4, 1), hoz(5, 1), hoz(6, 1), dr(3, 0), dl(4, 0), dr(5, 0),
               dl(6, 0), joint(5, 1)],
              extra_fixed=[(2, 1), (3, 0), (5, 0), (7, 0)], key=[0.0, 0.9]),
        # The long one: a weight on the post, a V on each side.
        board("Stage3", 6, 1, 1, [],
              [("road_horizontal", 6), ("support_diag_right", 2), ("support_diag_left", 2), ("support_vertical", 1),
               ("weight", 1), ("joint", 4)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), hoz(3, 1), hoz(4, 1), hoz(5, 1), dr(0, 0), dl(1, 0), ver(3, 0),
               dr(4, 0), dl(5, 0), joint(1, 1), joint(2, 1), weight(3, 1), joint(4, 1), joint(5, 1)],
              extra_fixed=[(0, 0), (2, 0), (3, 0), (4, 0), (6, 0)]),
    ]),
}


# Each level's decorations: on the banks beside the boards, on the water in front
# of the banks' cliffs and in the sky, never over a board.
DECOR = {
    # Day: a boat, a gull, a balloon crossing the sky, and the finish line.
    "Level1": lambda L: [boat_sailing_in("Boat", -9.0, -1.2, 30.0), gull_hopping("Seagull", L.end(0) + 2.6, 2),
                         drifting_balloon("Balloon", -6.0, L.end(2) + 12.0, 3.6, 70.0), *finish_line(*L.last())],
    # Sunset: boats coming home, bunting on the last board.
    "Level2": lambda L: [boat_sailing_in("Boat", -9.0, -1.2, 31.0),
                         boat_sailing_in("Far Boat", L.end(2) + 14.0, L.start(2) - 1.2, -12.0, 3.0,
                                         ("BoatBlue", "Boat"), flip=True),
                         *finish_line(*L.last(), banner=False)],
    # Night: a balloon goes up, a buoy, a boat; a banner for the win.
    "Level3": lambda L: [rising_balloon("Balloon", L.end(0) + 0.9), buoy("Buoy", L.end(1) + 2.0),
                         boat_sailing_in("Boat", -9.0, -1.2, 31.0), *finish_line(*L.last(), flip=False)],
    "Level4": lambda L: [sign_post(-0.8), drifting_balloon("Balloon", -5.0, L.end(2) + 9.0, 3.4, 80.0),
                         drifting_balloon("Small Balloon", L.end(2) + 3.0, -6.0, 4.5, 75.0, art="HotAirBalloonBlue",
                                          scale=0.6),
                         friend_cheering(L.start(2) - 0.7, "cowboy"), *finish_line(*L.last(), banner=False)],
    "Level5": lambda L: [boat_sailing_in("Boat", -9.0, -1.2, 31.0), gull_hopping("Seagull", L.end(0) + 2.6, 2),
                         friend_cheering(L.start(2) - 0.7, "pirate"), *finish_line(*L.last(), flip=False)],
    "Level6": lambda L: [rising_balloon("Balloon", L.end(0) + 0.9),
                         drifting_balloon("Far Balloon", -6.0, L.end(2) + 11.0, 4.6, 80.0, scale=0.6),
                         *finish_line(*L.last())],
    "Level7": lambda L: [sign_post(-0.8), boat_sailing_in("Boat", -9.0, -1.2, 36.0),
                         gull_hopping("Seagull", L.end(0) + 2.9, 2, 0.4), *finish_line(*L.last())],
    "Level8": lambda L: [boat_sailing_in("Boat", -9.0, -1.2, 35.0),
                         boat_sailing_in("Far Boat", L.end(2) + 12.0, L.start(2) - 1.2, -12.0, 3.0,
                                         ("BoatBlue", "Boat"), flip=True),
                         gull_hopping("Seagull", L.end(1) + 1.6, 1), *finish_line(*L.last(), flip=False)],
    "Level9": lambda L: [rising_balloon("Balloon", L.end(0) + 0.9), buoy("Buoy", L.end(0) + 2.0),
                         boat_sailing_in("Boat", -9.0, -1.2, 32.0), friend_cheering(L.start(2) - 0.7, "ninja01"),
                         *finish_line(*L.last(), banner=False)],
    "Level10": lambda L: [drifting_balloon("Balloon", -6.0, L.end(2) + 10.0, 3.5, 90.0),
                          boat_sailing_in("Boat", -9.0, -1.2, 37.0), friend_cheering(L.start(2) - 0.6, "baseball"),
                          *finish_line(*L.last())],
}


class Layout:
    """Where a level's boards ended up: the start and end x of each, in play order."""

    def __init__(self, spans):
        self.spans = spans

    def start(self, i):
        return self.spans[i][0]

    def end(self, i):
        return self.spans[i][1]

    def last(self):
        # The finish poles stand just off the last board's ends.
        x0, x1 = self.spans[-1]
        return x0 - 0.25, x1 + 0.25


def build(name, spec):
    boards, solutions, banks, spans = [], [], [], []
    x = 0.0  # world x of the current board's start anchor
    last_end = None
    for i, b in enumerate(spec["boards"]):
        w, h, r = b["width"], b["height"], b["road_row"]
        cx = x + w / 2.0
        cy = ROAD_Y - (r - h / 2.0) * ROW
        pieces = [
            {"piece": "joint", "anchor": [0, r], "name": "FixedJointStart", "isFixed": True},
            {"piece": "joint", "anchor": [w, r], "name": "FixedJointEnd", "isFixed": True},
        ]
        for fx, fy in b["extra_fixed"]:
            pieces.append({"piece": "joint", "anchor": [fx, fy], "isFixed": True})
        pieces += b["pieces"]
        desc = {
            "name": b["name"], "position": [round(cx, 3), round(cy, 3)], "width": w, "height": h,
            "scale": 1.0, "yOffset": 0.5, "pieces": pieces,
            "items2": [{"piece": p, "amount": n} for p, n in b["items"]],
            "startPosition": [round(-w / 2.0 - 1.5, 3), round(BANK_TOP + 0.02 - cy, 3)],
            "goal": {"position": [round(w / 2.0 + 1.1, 3), round(0.9 - cy, 3)]},
        }
        if b["tutorial"]:
            # The hand shows each placement of the solution in turn.
            desc["tutorialSteps"] = b["solution"]
        if b["key"]:
            desc["key"] = b["key"]
        boards.append(desc)
        solutions.append(b["solution"])
        left = last_end + 0.02 if last_end is not None else x - 10.0
        banks.append({"name": f"Bank {i + 1}", "left": round(left, 3), "right": round(x - 0.02, 3), "top": BANK_TOP})
        spans.append((x, x + w))
        last_end = x + w
        x = last_end + spec.get("gap", GAP)
    banks.append({"name": f"Bank {len(boards) + 1}", "left": round(last_end + 0.02, 3),
                  "right": round(last_end + 10.0, 3), "top": BANK_TOP})
    return {
        "name": name, "level": spec["level"], "theme": spec["theme"], "animationPrefix": "",
        "storyScene": "", "hasNewPuzzleItem": "new" in spec, "newPuzzleType": spec.get("new", 0),
        "isGetReward": False,
        "stickman": {"noAutomaticSetStart": False},
        "water": {"position": [round(last_end / 2.0, 3), -2.0], "width": round(last_end + 30.0, 3), "depth": WATER_DEPTH,
                  "fishType": spec["fish"]},
        "banks": banks,
        "cinematics": {"beginSeconds": 1.5, "endSeconds": 1.5},
        "decorations": DECOR[name](Layout(spans)),
        "boards": boards,
        "solutions": solutions,
    }


def main():
    out = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "levels")
    os.makedirs(out, exist_ok=True)
    for name, spec in LEVELS.items():
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(build(name, spec), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
