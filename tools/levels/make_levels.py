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


def board(name, width, height, road_row, pieces, items, solution, extra_fixed=(), key=None, tutorial=False,
          carries=()):
    """`carries`: names of wrong builds (below) that this board carries after all."""
    return dict(name=name, width=width, height=height, road_row=road_row, pieces=pieces, items=items,
                solution=solution, extra_fixed=list(extra_fixed), key=key, tutorial=tutorial, carries=tuple(carries))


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
        # The long one: a weight on the post, a V on each side. A meeting here is
        # one plank from a held pin on either side, so a weight there holds too.
        board("Stage3", 6, 1, 1, [],
              [("road_horizontal", 6), ("support_diag_right", 2), ("support_diag_left", 2), ("support_vertical", 1),
               ("weight", 1), ("joint", 4)],
              [hoz(0, 1), hoz(1, 1), hoz(2, 1), hoz(3, 1), hoz(4, 1), hoz(5, 1), dr(0, 0), dl(1, 0), ver(3, 0),
               dr(4, 0), dl(5, 0), joint(1, 1), joint(2, 1), weight(3, 1), joint(4, 1), joint(5, 1)],
              extra_fixed=[(0, 0), (2, 0), (3, 0), (4, 0), (6, 0)], carries=["weight on an open meeting"]),
    ]),
}



# ---------------------------------------------------------------------------
# Levels 11 on. A board here is written as its reference solution: the stock is
# what the solution uses plus the spares named, so a budget is tightened by
# taking spares away, and the stock can never fall short of the solution.

PIECE_ORDER = ["road_horizontal", "road_diag_right", "road_diag_left", "road_vertical", "support_vertical",
               "support_diag_right", "support_diag_left", "support_horizontal", "joint", "weight", "balloon"]


def stage(name, width, height, road_row, solution, fixed=(), given=(), spare=(), key=None, tutorial=False):
    """`solution`: the placements that win; `fixed`: pinned anchors besides the road's
    ends; `given`: pieces the author laid (not the player's); `spare`: (piece, n) given
    over and above the solution; `key`: (column, row) of the road point the key hangs
    over."""
    counts = {}
    for move in solution:
        counts[move["piece"]] = counts.get(move["piece"], 0) + 1
    for piece, n in spare:
        counts[piece] = counts.get(piece, 0) + n
    items = [(p, counts[p]) for p in PIECE_ORDER if counts.get(p)]
    at = None
    if key is not None:
        at = [round(key[0] - width / 2.0, 3), round((key[1] - height / 2.0) * ROW + 0.65, 3)]
    return board(name, width, height, road_row, list(given), items, list(solution), fixed, at, tutorial)


def road(x0, x1, y):
    """Road planks along row `y` from column `x0` to `x1`."""
    return [hoz(x, y) for x in range(x0, x1)]


def pins(*anchors):
    return [joint(x, y) for x, y in anchors]


def vee(x, y=0, support=True):
    """Two braces from (x, y) and (x + 2, y) meeting at (x + 1, y + 1)."""
    return [dr(x, y), dl(x + 1, y)]


def chord(x0, x1, y):
    """Support planks along row `y`: a truss's bottom chord."""
    return [hoz(x, y, "support_horizontal") for x in range(x0, x1)]


def rdr(x, y):
    return dr(x, y, "road_diag_right")


def rdl(x, y):
    return dl(x, y, "road_diag_left")


def rver(x, y):
    return ver(x, y, "road_vertical")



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


# ---------------------------------------------------------------------------
# Wrong builds: for every board a few builds a player might try first that must
# not carry the stickman across. The solution player plays each and requires it
# to lose (or Go to refuse it), so a board whose supports or pins turn out to be
# unnecessary is caught. Every wrong build uses only what the tray offers.

PIN_KINDS = ("joint", "weight", "balloon")


def _ends(move):
    kind, x, y = move["slot"].split("-")
    x, y = int(x), int(y)
    return {"Hoz": [(x, y), (x + 1, y)], "Ver": [(x, y + 1), (x, y)], "DiagLeft": [(x, y + 1), (x + 1, y)],
            "DiagRight": [(x, y), (x + 1, y + 1)]}[kind]


def wrong_builds(b, held):
    """`b`: the board as written by board() or stage(); `held`: the anchors a fixed
    joint or a portal holds. Returns [{"name", "moves"}]."""
    solution = b["solution"]
    stock = dict(b["items"])
    bars = [m for m in solution if "slot" in m]
    pins = [m for m in solution if "anchor" in m]
    roads = [m for m in bars if m["piece"].startswith("road")]
    supports = [m for m in bars if not m["piece"].startswith("road")]
    given = [p for p in b["pieces"] if "slot" in p]
    road_at = {a for m in roads + [p for p in given if p["piece"].startswith("road")] for a in _ends(m)}
    support_at = {a for m in supports + [p for p in given if not p["piece"].startswith("road")] for a in _ends(m)}
    # Meetings of road planks that only a pin of the player's holds.
    open_meetings = road_at - support_at - set(held)
    out = []
    if supports:
        # The road and its pins, with a plain joint wherever a support used to hold
        # the road, as far as the tray's joints go.
        # Pins under the road (a weight on a V's tip) have nothing to sit on now.
        kept = [m for m in pins if tuple(m["anchor"]) in road_at]
        moves = roads + kept
        spare = stock.get("joint", 0) - sum(m["piece"] == "joint" for m in kept)
        pinned = {tuple(m["anchor"]) for m in kept}
        for a in sorted((road_at & support_at) - set(held) - pinned):
            if spare <= 0:
                break
            moves.append(joint(a[0], a[1]))
            spare -= 1
        out.append({"name": "no supports", "moves": moves})
    needed = [m for m in pins if tuple(m["anchor"]) in open_meetings]
    if needed:
        kinds = {m["piece"] for m in needed}
        name = "no balloons" if kinds == {"balloon"} else "no weights" if kinds == {"weight"} else "no pins"
        out.append({"name": name, "moves": [m for m in solution if m not in needed]})
    # A weight where the road is held by nothing but a joint, and that joint under
    # the weight's place instead: the weight pulls the road apart.
    weights = [m for m in pins if m["piece"] == "weight" and tuple(m["anchor"]) not in open_meetings]
    joints = [m for m in needed if m["piece"] == "joint"]
    if weights and joints:
        w, j = weights[0], joints[0]
        swapped = [joint(*w["anchor"]) if m is w else weight(*j["anchor"]) if m is j else m for m in solution]
        out.append({"name": "weight on an open meeting", "moves": swapped})
    if roads:
        out.append({"name": "one plank short", "moves": [m for m in solution if m is not roads[-1]]})
    # A board may say which of these it carries after all, and why, in its comment.
    return [w for w in out if w["name"] not in b.get("carries", ())]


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
    boards, solutions, wrong, banks, spans = [], [], [], [], []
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
        held = [(0, r), (w, r)] + [tuple(a) for a in b["extra_fixed"]] + \
            [tuple(p["anchor"]) for p in b["pieces"] if "anchor" in p]
        wrong.append(wrong_builds(b, held))
        left = last_end + 0.02 if last_end is not None else x - 10.0
        banks.append({"name": f"Bank {i + 1}", "left": round(left, 3), "right": round(x - 0.02, 3), "top": BANK_TOP})
        spans.append((x, x + w))
        last_end = x + w
        x = last_end + spec.get("gap", GAP)
    spec["wrong_count"] = sum(len(w) for w in wrong)
    banks.append({"name": f"Bank {len(boards) + 1}", "left": round(last_end + 0.02, 3),
                  "right": round(last_end + 10.0, 3), "top": BANK_TOP})
    return {
        "name": name, "level": spec["level"], "theme": spec["theme"], "animationPrefix": "",
        "storyScene": "", "hasNewPuzzleItem": "new" in spec, "newPuzzleType": spec.get("new", 0),
        "isGetReward": spec.get("prize", False),
        "stickman": {"noAutomaticSetStart": False},
        "water": {"position": [round(last_end / 2.0, 3), -2.0], "width": round(last_end + 30.0, 3), "depth": WATER_DEPTH,
                  "fishType": spec["fish"]},
        "banks": banks,
        "cinematics": {"beginSeconds": 1.5, "endSeconds": 1.5},
        "decorations": (spec["decor"] if "decor" in spec else DECOR[name])(Layout(spans)),
        "boards": boards,
        "solutions": solutions,
        "wrongBuilds": wrong,
    }

# ---------------------------------------------------------------------------
# Levels 11 on. A board here is written as the bars of its reference solution;
# the pins it needs are worked out from them (every anchor where road bars meet
# that no support, fixed pin or portal holds gets a joint, or the weight or balloon
# named for it), and its stock is that solution plus the spares named. So a budget
# is tightened by taking spares away, and it can never fall short of the solution.

PIECE_ORDER = ["road_horizontal", "road_diag_right", "road_diag_left", "road_vertical", "support_vertical",
               "support_diag_right", "support_diag_left", "support_horizontal", "joint", "weight", "balloon"]


def slot_anchors(slot):
    kind, x, y = slot.split("-")
    x, y = int(x), int(y)
    return {"Hoz": [(x, y), (x + 1, y)], "Ver": [(x, y + 1), (x, y)], "DiagLeft": [(x, y + 1), (x + 1, y)],
            "DiagRight": [(x, y), (x + 1, y + 1)]}[kind]


def stage(name, width, height, road_row, bars, fixed=(), given=(), kinds=None, spare=(), key=None,
          tutorial=False, carries=()):
    """`bars`: the bars of the solution; `fixed`: pinned anchors besides the road's
    ends; `given`: pieces the author laid; `kinds`: {(x, y): "weight" or "balloon"}
    for pins that are not plain joints (a weight may also sit where supports meet);
    `spare`: (piece, n) over and above the solution; `key`: the column over whose
    road point the key hangs, or (column, row)."""
    kinds = dict(kinds or {})
    fixed = list(fixed)
    held = set(fixed) | {(0, road_row), (width, road_row)}
    road_at, support_at = set(), set()
    for piece in list(bars) + [p for p in given if "slot" in p]:
        ends = slot_anchors(piece["slot"])
        (road_at if piece["piece"].startswith("road") else support_at).update(ends)
    for piece in given:
        if "anchor" in piece:
            held.add(tuple(piece["anchor"]))
    pins = sorted((road_at - support_at - held) | set(kinds), key=lambda a: (a[0], a[1]))
    solution = list(bars) + [joint(x, y, kinds.get((x, y), "joint")) for x, y in pins]
    counts = {}
    for move in solution:
        counts[move["piece"]] = counts.get(move["piece"], 0) + 1
    for piece, n in spare:
        counts[piece] = counts.get(piece, 0) + n
    items = [(p, counts[p]) for p in PIECE_ORDER if counts.get(p)]
    at = None
    if key is not None:
        kx, ky = key if isinstance(key, tuple) else (key, road_row)
        at = [round(kx - width / 2.0, 3), round((ky - height / 2.0) * ROW + 0.65, 3)]
    return board(name, width, height, road_row, list(given), items, solution, fixed, at, tutorial, carries)


def flat(x0, x1, y):
    """Road planks along row `y` from column `x0` to `x1`."""
    return [hoz(x, y) for x in range(x0, x1)]


def V(x, y=0):
    """Two braces from (x, y) and (x + 2, y) meeting under the road at (x + 1, y + 1)."""
    return [dr(x, y), dl(x + 1, y)]


def post(*xs, y=0):
    return [ver(x, y) for x in xs]


def up(x, y):
    """A road plank climbing from (x, y) to (x + 1, y + 1)."""
    return dr(x, y, "road_diag_right")


def down(x, y):
    """A road plank going down from (x, y + 1) to (x + 1, y)."""
    return dl(x, y, "road_diag_left")


def step_down(x, y):
    """A road plank dropping straight down from (x, y + 1) to (x, y)."""
    return ver(x, y, "road_vertical")


def truss(x0, x1, y, light=False):
    """A truss hung from the road on row `y` between columns x0 and x1, standing on
    nothing but its ends: a bottom chord of support planks one row down, braces
    out to the end pins, and in between verticals and alternating diagonals
    (`light`: diagonals all along and verticals only where no diagonal meets the road)."""
    b, out = y - 1, []
    n = x1 - x0
    if light:
        for i in range(n):
            c = x0 + i
            out.append(dl(c, b) if i % 2 == 0 and i != n - 1 else dr(c, b))
        tops = {x0 + i + 1 for i in range(n) if i % 2 == 1 or i == n - 1}
        out += [ver(c, b) for c in range(x0 + 1, x1) if c not in tops]
    else:
        out += [dl(x0, b), dr(x1 - 1, b)] + [ver(c, b) for c in range(x0 + 1, x1)]
        out += [dr(c, b) if (c - x0) % 2 == 1 else dl(c, b) for c in range(x0 + 1, x1 - 1)]
    out += [hoz(c, b, "support_horizontal") for c in range(x0 + 1, x1 - 1)]
    return out


def feet(*xs, y=0):
    return [(x, y) for x in xs]


W, Bl = "weight", "balloon"


# Board shapes the levels below are made of. Each returns a board; `**kw` passes
# stock spares, a key and the tutorial flag through to `stage`.

def vees(name, w, vs, posts=(), kinds=None, **kw):
    """A flat road over Vs standing on pins at their feet (and posts on pins)."""
    bars = flat(0, w, 1) + [b for x in vs for b in V(x)] + post(*posts)
    pinned = sorted({(x, 0) for v in vs for x in (v, v + 2)} | {(x, 0) for x in posts})
    return stage(name, w, 1, 1, bars, fixed=pinned, kinds=kinds, **kw)


def free_truss(name, w, light=False, splits=(), kinds=None, **kw):
    """A flat road over trusses that stand on the road's end pins alone, or on posts
    under the columns in `splits` that divide the span."""
    cuts = [0] + list(splits) + [w]
    bars = flat(0, w, 1)
    for a, b in zip(cuts, cuts[1:]):
        bars += truss(a, b, 1, light)
    bars += post(*splits)
    return stage(name, w, 1, 1, bars, fixed=feet(*splits), kinds=kinds, **kw)


def hill(name, w, posts, vs=(), kinds=None, **kw):
    """The road climbs a row from the bank, runs along the top and comes down again,
    over posts (and Vs) on pins at the foot of the board."""
    bars = [up(0, 0)] + flat(1, w - 1, 1) + [down(w - 1, 0)] + post(*posts) + [b for x in vs for b in V(x)]
    pinned = sorted({(x, 0) for x in posts} | {(x, 0) for v in vs for x in (v, v + 2)})
    return stage(name, w, 1, 0, bars, fixed=pinned, kinds=kinds, **kw)


def valley(name, w, posts, floor_pins, kinds=None, **kw):
    """Down two rows from the bank, along the floor and up again: posts hold the
    middle of each slope; `floor_pins` are the pins on the valley's floor."""
    # A post on the floor (columns 2 to w - 2) would stand on the road's own pin and
    # hold nothing up: the pin is kept, the post is not offered.
    slope = [x for x in posts if x in (1, w - 1)]
    bars = [down(0, 1), down(1, 0)] + flat(2, w - 2, 0) + [up(w - 2, 0), up(w - 1, 1)] + post(*slope)
    pinned = sorted(set(feet(*posts)) | set(feet(*floor_pins)))
    return stage(name, w, 2, 2, bars, fixed=pinned, kinds=kinds, **kw)


def tall(name, w, kinds=None, **kw):
    """The road two rows over pins at every other column: Vs on the ground, diamonds
    from their tips up to the road, and a post from each tip to the road above it."""
    bars = flat(0, w, 2)
    for x in range(0, w, 2):
        bars += V(x) + [dl(x, 1), dr(x + 1, 1), ver(x + 1, 1)]
    return stage(name, w, 2, 2, bars, fixed=feet(*range(0, w + 1, 2)), kinds=kinds, **kw)


def tower(name, kinds=None, **kw):
    """The road three rows up over a four-wide gap: two storeys of diamonds on two Vs,
    posts through the middle."""
    bars = flat(0, 4, 3) + V(0) + V(2) + [dl(0, 1), dr(1, 1), dl(2, 1), dr(3, 1), ver(1, 1), ver(3, 1)]
    bars += [ver(2, 2), dl(1, 2), dr(2, 2)]
    return stage(name, 4, 3, 3, bars, fixed=feet(0, 2, 4), kinds=kinds, **kw)


def stacked(name, w, kinds=None, **kw):
    """The road two rows over pins under every inner column: two posts on each pin,
    a support plank tying their middles and braces out to the end pins."""
    bars = flat(0, w, 2) + [ver(x, y) for x in range(1, w) for y in (0, 1)]
    bars += [hoz(x, 1, "support_horizontal") for x in range(1, w - 1)] + [dl(0, 1), dr(w - 1, 1)]
    return stage(name, w, 2, 2, bars, fixed=feet(*range(1, w)), kinds=kinds, **kw)


def steps(name, w, drop_at, climb_at, pins_at, posts=(), kinds=None, **kw):
    """The road runs along the top, drops a row at column `drop_at` onto pins on the
    ground and climbs back at `climb_at`."""
    bars = flat(0, drop_at, 1) + [step_down(drop_at, 0)] + flat(drop_at, climb_at, 0) + [up(climb_at, 0)]
    bars += flat(climb_at + 1, w, 1) + post(*posts)
    return stage(name, w, 1, 1, bars, fixed=sorted(set(feet(*pins_at)) | set(feet(*posts))), kinds=kinds, **kw)


def portals(name, w, pairs, bars, fixed, kinds=None, **kw):
    """`pairs`: ((in_x, in_y), (out_x, out_y)) per pair, named A, B, ..."""
    given = []
    for (a, b), pair in zip(pairs, "ABCD"):
        given += [portal(a[0], a[1], "In", pair), portal(b[0], b[1], "Out", pair)]
    h = kw.pop("height", 1)
    return stage(name, w, h, kw.pop("row", 1), bars, fixed=fixed, given=given, kinds=kinds, **kw)


def floating(name, w, at, posts=(), vs=(), **kw):
    """A flat road held up by balloons on the joints in `at` (columns), over posts and
    Vs on pins where the board has ground."""
    bars = flat(0, w, 1) + post(*posts) + [b for x in vs for b in V(x)]
    pinned = sorted(set(feet(*posts)) | {(x, 0) for v in vs for x in (v, v + 2)})
    return stage(name, w, 1, 1, bars, fixed=pinned, kinds={(x, 1): Bl for x in at}, **kw)


def level(n, theme, fish, difficulty, idea, boards, prize=False, gap=None, tutorial_of=None):
    spec = dict(level=n, theme=theme, fish=fish, boards=boards, difficulty=difficulty, idea=idea, prize=prize)
    if gap is not None:
        spec["gap"] = gap
    return spec


R, RD, RU, RV = "road_horizontal", "road_diag_right", "road_diag_left", "road_vertical"
SV, SR, SL, SH, J = "support_vertical", "support_diag_right", "support_diag_left", "support_horizontal", "joint"
DAY, SUNSET, NIGHT = "day", "sunset", "night"
S1, S2, S3 = "Stage1", "Stage2", "Stage3"

# The stickman drops into a portal's In end and comes out of its Out end; the
# plank past each In end carries him while he jumps.
TWO_PAIRS = dict(pairs=(((1, 1), (3, 1)), ((4, 1), (6, 1))),
                 bars=[hoz(0, 1), hoz(1, 1), hoz(3, 1), hoz(4, 1), hoz(6, 1)], fixed=[(2, 1), (5, 1)])

CAMPAIGN = {
    "Level11": level(11, DAY, "Eel", 2, "a truss on its own: a bottom chord of support planks", [
        free_truss(S1, 3, tutorial=True),
        free_truss(S2, 4, light=True, spare=[(R, 1)], key=2),
        free_truss(S3, 5, spare=[(SV, 1)]),
    ]),
    "Level12": level(12, SUNSET, "Shark", 2, "trusses meet posts", [
        free_truss(S1, 5, splits=[2], spare=[(J, 1)]),
        free_truss(S2, 6, splits=[3], key=3),
        free_truss(S3, 6, light=True, spare=[(SH, 1)]),
    ]),
    "Level13": level(13, NIGHT, "Piranha", 2, "the road climbs over a hill", [
        hill(S1, 2, posts=[1], tutorial=True),
        hill(S2, 4, posts=[1, 3], vs=[1], key=2),
        hill(S3, 6, posts=[1, 5], vs=[1, 3], spare=[(J, 1)]),
    ]),
    "Level14": level(14, DAY, "Crocodile", 3, "down into a deep valley and up again", [
        valley(S1, 4, posts=[1, 3], floor_pins=[2], tutorial=True),
        valley(S2, 5, posts=[1, 4], floor_pins=[2, 3], key=(2, 0)),
        valley(S3, 6, posts=[1, 5], floor_pins=[2, 4]),
    ]),
    "Level15": level(15, SUNSET, "Octopus", 3, "trusses, hills and valleys together", [
        hill(S1, 4, posts=[1, 3], vs=[1], spare=[(R, 1)]),
        free_truss(S2, 5, key=2),
        valley(S3, 6, posts=[1, 5], floor_pins=[2, 4], spare=[(J, 1)]),
    ], prize=True),
    "Level16": level(16, NIGHT, "Godzilla", 3, "tall boards: two storeys of braces", [
        stacked(S1, 3, tutorial=True),
        tall(S2, 4, key=2),
        tower(S3),
    ]),
    "Level17": level(17, DAY, "Piranha", 1, "a breather", [
        vees(S1, 4, vs=[0, 2], spare=[(R, 1), (J, 1)]),
        vees(S2, 3, vs=[], posts=[1, 2], spare=[(SV, 1)], key=1),
        free_truss(S3, 4, light=True, spare=[(R, 1)]),
    ]),
    "Level18": level(18, SUNSET, "Eel", 2, "a road plank straight down", [
        steps(S1, 3, drop_at=1, climb_at=2, pins_at=[1, 2], tutorial=True),
        steps(S2, 4, drop_at=1, climb_at=3, pins_at=[1, 3], key=(2, 0)),
        steps(S3, 5, drop_at=2, climb_at=4, pins_at=[2, 4], posts=[1]),
    ]),
    "Level19": level(19, NIGHT, "Shark", 2, "two pairs of portals", [
        portals(S1, 7, tutorial=True, **TWO_PAIRS),
        portals(S2, 7, pairs=(((1, 1), (3, 1)), ((4, 1), (5, 0))),
                bars=[hoz(0, 1), hoz(1, 1), hoz(3, 1), hoz(4, 1), hoz(5, 0), up(6, 0)], fixed=[(2, 1), (5, 1)],
                key=3),
        portals(S3, 8, pairs=(((1, 1), (3, 1)), ((5, 1), (7, 1))),
                bars=[hoz(0, 1), hoz(1, 1), hoz(3, 1), hoz(4, 1), hoz(5, 1), hoz(7, 1)] + V(3),
                fixed=[(2, 1), (6, 1), (3, 0), (5, 0)]),
    ]),
    "Level20": level(20, DAY, "Crocodile", 3, "portals and balloons", [
        portals(S1, 6, pairs=(((1, 1), (3, 0)),), bars=[hoz(0, 1), hoz(1, 1), hoz(3, 0), up(4, 0), hoz(5, 1)],
                fixed=[(2, 1)], kinds={(5, 1): Bl}),
        portals(S2, 6, pairs=(((3, 1), (5, 1)),), bars=flat(0, 4, 1) + [hoz(5, 1)], fixed=[(4, 1)],
                kinds={(1, 1): Bl, (2, 1): Bl}, key=1),
        floating(S3, 4, at=[1, 3], posts=[2]),
    ]),
}


CAMPAIGN.update({
    "Level21": level(21, SUNSET, "Octopus", 3, "weights go where the road is held", [
        vees(S1, 4, vs=[0, 2], kinds={(1, 1): W, (3, 1): W}),
        vees(S2, 5, vs=[], posts=[1, 2, 3, 4], kinds={(2, 1): W, (3, 1): W}, key=2),
        free_truss(S3, 4, light=True, kinds={(2, 1): W}),
    ]),
    "Level22": level(22, NIGHT, "Piranha", 3, "balloons instead of posts under a truss", [
        stage(S1, 4, 1, 1, flat(0, 4, 1) + [dl(0, 0), dr(1, 0), dl(2, 0), dr(3, 0), hoz(1, 0, SH), hoz(2, 0, SH)],
              kinds={(1, 1): Bl, (3, 1): Bl}, tutorial=True),
        floating(S2, 5, at=[1, 2, 4], posts=[3], key=2),
        floating(S3, 6, at=[1, 2, 4, 5], posts=[3]),
    ]),
    "Level23": level(23, DAY, "Godzilla", 4, "a long span wants a post in the middle", [
        free_truss(S1, 7, splits=[3]),
        free_truss(S2, 8, light=True, splits=[4], key=4),
        tall(S3, 6),
    ], gap=3.0),
    "Level24": level(24, SUNSET, "Shark", 1, "a breather", [
        # No spare pin on the little hill: with one, its two planks stand as an
        # arch and the post would not be needed.
        hill(S1, 2, posts=[1]),
        vees(S2, 4, vs=[0, 2], spare=[(R, 1)], key=2),
        steps(S3, 3, drop_at=1, climb_at=2, pins_at=[1, 2], spare=[(R, 1)]),
    ]),
    "Level25": level(25, NIGHT, "Eel", 3, "weights on hills and behind portals", [
        hill(S1, 4, posts=[1, 3], vs=[1], kinds={(2, 1): W}),
        # Out of the portal onto two Vs: the weight belongs on the first V's tip,
        # a plain pin on the meeting between the tips.
        portals(S2, 7, pairs=(((1, 1), (3, 1)),), bars=[hoz(0, 1), hoz(1, 1)] + flat(3, 7, 1) + V(3) + V(5),
                fixed=[(2, 1), (3, 0), (5, 0), (7, 0)], kinds={(4, 1): W}, key=4),
        valley(S3, 6, posts=[1, 5], floor_pins=[2, 4], kinds={(1, 1): W}),
    ], prize=True),
    "Level26": level(26, DAY, "Crocodile", 3, "a portal down into a valley", [
        portals(S1, 6, pairs=(((1, 2), (3, 0)),), height=2, row=2,
                bars=[hoz(0, 2), hoz(1, 2), hoz(3, 0), up(4, 0), up(5, 1)] + post(5), fixed=[(2, 2), (5, 0)]),
        valley(S2, 5, posts=[1, 4], floor_pins=[2, 3], key=(2, 0)),
        portals(S3, 7, pairs=(((1, 2), (2, 0)),), height=2, row=2,
                bars=[hoz(0, 2), hoz(1, 2)] + flat(2, 5, 0) + [up(5, 0), up(6, 1)] + post(6),
                fixed=[(2, 2), (3, 0), (5, 0), (6, 0)]),
    ]),
    "Level27": level(27, SUNSET, "Piranha", 3, "steps down onto trusses", [
        steps(S1, 5, drop_at=2, climb_at=4, pins_at=[2, 3, 4], posts=[1]),
        free_truss(S2, 6, splits=[3], kinds={(3, 1): W}, key=3),
        steps(S3, 6, drop_at=3, climb_at=5, pins_at=[3, 4, 5], posts=[1, 2]),
    ]),
    "Level28": level(28, NIGHT, "Octopus", 4, "tall and wide", [
        stacked(S1, 4),
        tower(S2, key=(2, 3)),
        tall(S3, 6),
    ], gap=3.0),
    "Level29": level(29, DAY, "Eel", 2, "a breather", [
        free_truss(S1, 3, spare=[(J, 1)]),
        floating(S2, 3, at=[1, 2], spare=[(Bl, 1)], key=1),
        hill(S3, 4, posts=[1, 3], vs=[1], spare=[(R, 1)]),
    ]),
    "Level30": level(30, SUNSET, "Godzilla", 4, "everything so far, tight", [
        valley(S1, 6, posts=[1, 5], floor_pins=[2, 4]),
        portals(S2, 8, pairs=(((1, 1), (3, 1)), ((5, 1), (7, 1))),
                bars=[hoz(0, 1), hoz(1, 1), hoz(3, 1), hoz(4, 1), hoz(5, 1), hoz(7, 1)] + V(3),
                fixed=[(2, 1), (6, 1), (3, 0), (5, 0)], kinds={(4, 1): W}, key=4),
        free_truss(S3, 7, splits=[3]),
    ], gap=3.0),
    "Level31": level(31, NIGHT, "Shark", 2, "a breather", [
        vees(S1, 5, vs=[0, 3], posts=[2], spare=[(J, 1)]),
        steps(S2, 4, drop_at=1, climb_at=3, pins_at=[1, 3], spare=[(J, 1)], key=(2, 0)),
        floating(S3, 4, at=[1, 3], posts=[2]),
    ]),
    "Level32": level(32, DAY, "Crocodile", 3, "hills over trusses", [
        hill(S1, 5, posts=[1, 4], vs=[2]),
        hill(S2, 6, posts=[1, 3, 5], vs=[1, 3], kinds={(3, 1): W}, key=3),
        hill(S3, 7, posts=[1, 6], vs=[1, 4]),
    ]),
    "Level33": level(33, SUNSET, "Eel", 3, "balloons over a valley", [
        valley(S1, 4, posts=[1, 3], floor_pins=[2], kinds={(2, 0): Bl}),
        floating(S2, 6, at=[1, 2, 4, 5], posts=[3], key=3),
        valley(S3, 6, posts=[1, 5], floor_pins=[2, 4], kinds={(3, 0): Bl}),
    ]),
    "Level34": level(34, NIGHT, "Piranha", 4, "two storeys, no spares", [
        tall(S1, 4, kinds={(1, 1): W}),
        stacked(S2, 5, key=2),
        tower(S3),
    ]),
    "Level35": level(35, DAY, "Octopus", 3, "portals, steps and trusses", [
        portals(S1, 7, **TWO_PAIRS),
        steps(S2, 5, drop_at=2, climb_at=4, pins_at=[2, 4], posts=[1], key=(3, 0)),
        free_truss(S3, 6, light=True),
    ], prize=True),
})


CAMPAIGN.update({
    "Level36": level(36, SUNSET, "Shark", 2, "a breather", [
        hill(S1, 4, posts=[1, 3], vs=[1], spare=[(J, 1)]),
        free_truss(S2, 4, spare=[(SV, 1)], key=2),
        vees(S3, 6, vs=[0, 2, 4], spare=[(J, 1)]),
    ]),
    "Level37": level(37, NIGHT, "Godzilla", 4, "weights and balloons on one road", [
        floating(S1, 5, at=[1, 4], vs=[1]),
        stage(S2, 6, 1, 1, flat(0, 6, 1) + V(0) + V(4) + post(3), fixed=feet(0, 2, 3, 4, 6),
              kinds={(1, 1): W, (5, 1): W, (3, 1): W}, key=3),
        floating(S3, 6, at=[1, 5], posts=[2, 4], spare=[(W, 1)]),
    ]),
    "Level38": level(38, DAY, "Piranha", 3, "into the valley through a portal", [
        portals(S1, 7, pairs=(((1, 2), (2, 0)),), height=2, row=2,
                bars=[hoz(0, 2), hoz(1, 2)] + flat(2, 5, 0) + [up(5, 0), up(6, 1)] + post(6),
                fixed=[(2, 2), (3, 0), (5, 0), (6, 0)], kinds={(6, 1): W}),
        valley(S2, 6, posts=[1, 5], floor_pins=[2, 4], key=(3, 0)),
        hill(S3, 6, posts=[1, 5], vs=[1, 3]),
    ]),
    "Level39": level(39, SUNSET, "Eel", 4, "long trusses, few posts", [
        free_truss(S1, 8, splits=[4]),
        free_truss(S2, 9, splits=[3, 6], key=4),
        free_truss(S3, 10, light=True, splits=[4], spare=[(SV, 1)]),
    ], gap=3.0),
    "Level40": level(40, NIGHT, "Crocodile", 4, "tall, with a weight on top", [
        tall(S1, 6, kinds={(3, 1): W}),
        tower(S2, kinds={(2, 2): W}, key=(2, 3)),
        stacked(S3, 5),
    ]),
    "Level41": level(41, DAY, "Octopus", 2, "a breather", [
        steps(S1, 4, drop_at=1, climb_at=3, pins_at=[1, 2, 3], spare=[(R, 1)]),
        floating(S2, 4, at=[1, 3], posts=[2], key=2),
        free_truss(S3, 5, splits=[2]),
    ]),
    "Level42": level(42, SUNSET, "Shark", 3, "two portals and a hill", [
        portals(S1, 8, pairs=(((1, 1), (3, 0)), ((5, 1), (7, 1))),
                bars=[hoz(0, 1), hoz(1, 1), up(3, 0), hoz(4, 1), hoz(5, 1), hoz(7, 1)] + post(4),
                fixed=[(2, 1), (6, 1), (4, 0)]),
        hill(S2, 5, posts=[1, 4], vs=[2], key=2),
        portals(S3, 7, **TWO_PAIRS),
    ]),
    "Level43": level(43, NIGHT, "Piranha", 4, "deep valleys, no floor pins", [
        valley(S1, 6, posts=[1, 2, 4, 5], floor_pins=[]),
        valley(S2, 7, posts=[1, 3, 6], floor_pins=[2, 5], key=(3, 0)),
        valley(S3, 8, posts=[1, 4, 7], floor_pins=[2, 6]),
    ], gap=3.0),
    "Level44": level(44, DAY, "Godzilla", 3, "balloons under a long road", [
        floating(S1, 7, at=[1, 2, 5, 6], posts=[3, 4]),
        floating(S2, 4, at=[1, 2, 3], key=2),
        floating(S3, 8, at=[1, 3, 5, 7], vs=[1, 5]),
    ], gap=3.0),
    "Level45": level(45, SUNSET, "Eel", 4, "every kind of pin", [
        stage(S1, 6, 1, 1, flat(0, 6, 1) + V(0) + V(4) + post(3), fixed=feet(0, 2, 3, 4, 6),
              kinds={(1, 1): W, (2, 1): Bl, (4, 1): Bl, (5, 1): W}),
        tall(S2, 4, kinds={(1, 1): W, (3, 1): W}, key=2),
        free_truss(S3, 6, splits=[3], kinds={(3, 1): W, (1, 1): W, (5, 1): W}),
    ], prize=True),
    "Level46": level(46, NIGHT, "Shark", 2, "a breather", [
        vees(S1, 5, vs=[0, 3], posts=[2]),
        # Three wide: on a two-plank hill the weight rests on an arch without the post.
        hill(S2, 3, posts=[1, 2], kinds={(1, 1): W}, key=1),
        steps(S3, 4, drop_at=1, climb_at=3, pins_at=[1, 3]),
    ]),
    "Level47": level(47, DAY, "Crocodile", 4, "a tall tower after a drop", [
        steps(S1, 6, drop_at=2, climb_at=5, pins_at=[2, 3, 4, 5], posts=[1]),
        tower(S2),
        tall(S3, 8, key=4),
    ], gap=3.0),
    "Level48": level(48, SUNSET, "Octopus", 3, "portals over trusses", [
        portals(S1, 8, pairs=(((1, 1), (3, 1)),), bars=[hoz(0, 1), hoz(1, 1)] + flat(3, 8, 1) + truss(3, 8, 1),
                fixed=[(2, 1)]),
        portals(S2, 8, pairs=(((1, 1), (4, 1)),), bars=[hoz(0, 1), hoz(1, 1)] + flat(4, 8, 1) + truss(4, 8, 1, True),
                fixed=[(2, 1)], key=6),
        free_truss(S3, 9, splits=[3, 6]),
    ], gap=3.0),
    "Level49": level(49, NIGHT, "Godzilla", 5, "the long night", [
        valley(S1, 8, posts=[1, 4, 7], floor_pins=[2, 6]),
        free_truss(S2, 10, splits=[3, 7], key=5),
        tall(S3, 8),
    ], gap=2.5),
    "Level50": level(50, DAY, "Eel", 2, "a breather with a long view", [
        hill(S1, 6, posts=[1, 5], vs=[1, 3], spare=[(J, 1)]),
        floating(S2, 5, at=[1, 2, 4], posts=[3], key=2),
        vees(S3, 8, vs=[0, 2, 4, 6], spare=[(R, 1)]),
    ], gap=3.0),
    "Level51": level(51, SUNSET, "Piranha", 3, "weights on both slopes", [
        valley(S1, 6, posts=[1, 5], floor_pins=[2, 4], kinds={(5, 1): W}),
        valley(S2, 7, posts=[1, 6], floor_pins=[2, 3, 5], kinds={(1, 1): W, (6, 1): W}, key=(3, 0)),
        hill(S3, 6, posts=[1, 3, 5], vs=[1, 3], kinds={(2, 1): W, (4, 1): W}),
    ]),
    "Level52": level(52, NIGHT, "Shark", 4, "a drop through a portal", [
        portals(S1, 8, pairs=(((1, 1), (3, 1)),),
                bars=[hoz(0, 1), hoz(1, 1), hoz(3, 1), step_down(4, 0)] + flat(4, 7, 0) + [up(7, 0)],
                fixed=[(2, 1), (4, 0), (5, 0), (7, 0)] + [(3, 0)], kinds={}),
        steps(S2, 7, drop_at=2, climb_at=6, pins_at=[2, 4, 6], posts=[1], key=(4, 0)),
        portals(S3, 8, pairs=(((1, 1), (3, 1)), ((5, 1), (7, 1))),
                bars=[hoz(0, 1), hoz(1, 1), hoz(3, 1), hoz(4, 1), hoz(5, 1), hoz(7, 1)] + V(3),
                fixed=[(2, 1), (6, 1), (3, 0), (5, 0)]),
    ]),
    "Level53": level(53, DAY, "Octopus", 2, "a breather", [
        free_truss(S1, 4, light=True),
        steps(S2, 3, drop_at=1, climb_at=2, pins_at=[1, 2], key=(1, 0)),
        floating(S3, 3, at=[1, 2]),
    ]),
    "Level54": level(54, SUNSET, "Godzilla", 4, "tall boards with balloons", [
        tall(S1, 6, kinds={(1, 2): Bl, (5, 2): Bl}),
        stacked(S2, 6, key=3),
        tower(S3, kinds={(1, 3): Bl, (3, 3): Bl}),
    ], gap=3.0),
    "Level55": level(55, NIGHT, "Crocodile", 4, "hills, valleys and portals", [
        hill(S1, 8, posts=[1, 7], vs=[1, 3, 5]),
        portals(S2, 6, pairs=(((1, 2), (3, 0)),), height=2, row=2,
                bars=[hoz(0, 2), hoz(1, 2), hoz(3, 0), up(4, 0), up(5, 1)] + post(5), fixed=[(2, 2), (5, 0)],
                kinds={(4, 0): W}, key=(3, 0)),
        valley(S3, 8, posts=[1, 4, 7], floor_pins=[2, 6]),
    ], prize=True, gap=3.0),
    "Level56": level(56, DAY, "Eel", 3, "trusses in a row", [
        free_truss(S1, 6, splits=[2, 4]),
        free_truss(S2, 8, splits=[4], kinds={(4, 1): W}, key=4),
        free_truss(S3, 8, light=True, splits=[4], spare=[(SV, 1)]),
    ], gap=3.0),
    "Level57": level(57, SUNSET, "Shark", 2, "a breather", [
        vees(S1, 4, vs=[0, 2], kinds={(1, 1): W}),
        hill(S2, 4, posts=[1, 3], vs=[1], key=2),
        floating(S3, 5, at=[1, 4], vs=[1]),
    ]),
    "Level58": level(58, NIGHT, "Octopus", 4, "towers and steps", [
        tower(S1),
        steps(S2, 7, drop_at=2, climb_at=6, pins_at=[2, 3, 4, 5, 6], posts=[1], key=(4, 0)),
        tall(S3, 6, kinds={(3, 1): W}),
    ], gap=3.0),
    "Level59": level(59, DAY, "Piranha", 5, "no ground to spare", [
        free_truss(S1, 10, splits=[5]),
        valley(S2, 8, posts=[1, 3, 5, 7], floor_pins=[]),
        floating(S3, 8, at=[1, 3, 5, 7], posts=[2, 4, 6], key=4),
    ], gap=2.5),
    "Level60": level(60, SUNSET, "Godzilla", 3, "old friends", [
        portals(S1, 7, **TWO_PAIRS),
        tall(S2, 4, key=2),
        hill(S3, 6, posts=[1, 5], vs=[1, 3]),
    ]),
    "Level61": level(61, NIGHT, "Eel", 4, "heavy loads on long trusses", [
        free_truss(S1, 8, splits=[4], kinds={(2, 1): W, (6, 1): W}),
        stage(S2, 8, 1, 1, flat(0, 8, 1) + V(0) + V(2) + V(4) + V(6), fixed=feet(0, 2, 4, 6, 8),
              kinds={(1, 1): W, (3, 1): W, (5, 1): W, (7, 1): W}, key=4),
        free_truss(S3, 9, splits=[3, 6], kinds={(3, 1): W, (6, 1): W}),
    ], gap=3.0),
    "Level62": level(62, DAY, "Crocodile", 2, "a breather", [
        hill(S1, 4, posts=[1, 3], vs=[1]),
        floating(S2, 4, at=[1, 2, 3], key=2),
        steps(S3, 5, drop_at=2, climb_at=4, pins_at=[2, 4], posts=[1]),
    ]),
    "Level63": level(63, SUNSET, "Octopus", 5, "the deep end", [
        valley(S1, 9, posts=[1, 3, 6, 8], floor_pins=[2, 7]),
        tower(S2, kinds={(2, 2): W}, key=(2, 3)),
        portals(S3, 8, pairs=(((1, 1), (3, 0)), ((5, 1), (7, 1))),
                bars=[hoz(0, 1), hoz(1, 1), up(3, 0), hoz(4, 1), hoz(5, 1), hoz(7, 1)] + post(4),
                fixed=[(2, 1), (6, 1), (4, 0)], kinds={(5, 1): Bl}),
    ], gap=2.5),
    "Level64": level(64, NIGHT, "Shark", 5, "the long way home", [
        free_truss(S1, 10, light=True, splits=[4]),
        tall(S2, 8, kinds={(1, 1): W, (7, 1): W}),
        hill(S3, 8, posts=[1, 7], vs=[1, 3, 5], kinds={(4, 1): W}, key=4),
    ], gap=2.5),
    "Level65": level(65, DAY, "Godzilla", 4, "the finale: one of everything", [
        portals(S1, 7, **TWO_PAIRS, kinds={(1, 1): Bl}),
        valley(S2, 6, posts=[1, 5], floor_pins=[2, 4], kinds={(1, 1): W, (5, 1): W}, key=(3, 0)),
        tower(S3),
    ], prize=True),
})


# Variant scenes: a level's other boards, loaded instead of it when "level_special"
# names the level with the suffix "b" (Level12 -> Level12_b). Same number, same place.
VARIANTS = {
    "Level12_b": level(12, NIGHT, "Eel", 2, "trusses meet posts, other boards", [
        free_truss(S1, 4, light=True, spare=[(J, 1)]),
        free_truss(S2, 6, light=True, splits=[2], key=2),
        free_truss(S3, 5),
    ]),
    "Level20_b": level(20, SUNSET, "Octopus", 3, "portals and balloons, other boards", [
        floating(S1, 3, at=[1, 2]),
        portals(S2, 7, key=3, **TWO_PAIRS),
        portals(S3, 6, pairs=(((1, 2), (3, 0)),), height=2, row=2,
                bars=[hoz(0, 2), hoz(1, 2), hoz(3, 0), up(4, 0), up(5, 1)] + post(5), fixed=[(2, 2), (5, 0)],
                kinds={(5, 1): Bl}),
    ]),
    "Level30_b": level(30, NIGHT, "Crocodile", 4, "everything so far, other boards", [
        tower(S1),
        valley(S2, 5, posts=[1, 4], floor_pins=[2, 3], key=(2, 0)),
        free_truss(S3, 8, splits=[4]),
    ], gap=3.0),
    "Level40_b": level(40, DAY, "Shark", 4, "tall, other boards", [
        tall(S1, 4),
        stacked(S2, 4, key=2),
        tower(S3, kinds={(2, 2): W}),
    ]),
    # Two boards: the flow plays any number up to three.
    "Level50_b": level(50, SUNSET, "Piranha", 2, "a breather in two boards", [
        hill(S1, 6, posts=[1, 5], vs=[1, 3], key=3),
        vees(S2, 8, vs=[0, 2, 4, 6]),
    ], gap=3.0),
}

# Played after the last level: the stickman rests on the bank before a gap he
# cannot cross yet. No stock, no solution; the level order shows it as "coming soon".
COMING_SOON = {
    "LevelComingSoon": level(66, DAY, "Octopus", 0, "", [stage(S1, 3, 1, 1, [])]),
}


def dress(name, spec):
    """Decorations for the levels from 11 on, by theme, varied by the level's number."""
    n, theme = spec["level"], spec["theme"]
    skins = ["cowboy", "pirate", "ninja01", "baseball", "angle", "devil", "squid"]
    gap = spec.get("gap", GAP)

    def decor(L):
        last = len(L.spans) - 1
        out = [boat_sailing_in("Boat", -9.0, -1.2, L.end(last) + 12.0, variants=("BoatBlue", "Boat") if n % 2 else
                               ("Boat", "BoatBlue"))]
        if theme == DAY:
            out += [gull_hopping("Seagull", L.end(0) + min(2.6, gap - 1.4), 2),
                    drifting_balloon("Balloon", -6.0, L.end(last) + 10.0, 3.6 + 0.1 * (n % 4), 70.0 + n % 20)]
        elif theme == SUNSET:
            out.append(boat_sailing_in("Far Boat", L.end(last) + 12.0, L.start(last) - 1.2, -12.0, 3.0,
                                       ("BoatBlue", "Boat"), flip=True))
        else:
            out += [rising_balloon("Balloon", L.end(0) + min(0.9, gap / 3.0)), buoy("Buoy", L.end(0) + gap / 2.0)]
        if n % 4 == 0:
            out.append(sign_post(-0.8))
        if n % 3 == 0 and last > 0:
            out.append(friend_cheering(L.start(last) - 0.7, skins[n % len(skins)]))
        # A banner runs up from the pole's foot, beside the last board's grid: not
        # where the grid rises over the road's end (a hill).
        ends_low = spec["boards"][-1]["road_row"] == spec["boards"][-1]["height"]
        out += finish_line(*L.last(), banner=theme != SUNSET and ends_low, flip=theme != NIGHT)
        return out
    return decor


def resting(L):
    # The stickman's friends wait with him; balloons hang over the unfinished gap.
    x0, x1 = L.spans[0]
    return [sign_post(x0 - 0.8), friend_cheering(x0 - 3.2, "cowboy"),
            boat_sailing_in("Boat", -9.0, x0 - 1.2, x1 + 20.0),
            drifting_balloon("Balloon", x0 - 6.0, x1 + 6.0, 3.6, 90.0),
            rising_balloon("Small Balloon", x1 + 1.5)]


for _name, _spec in list(CAMPAIGN.items()) + list(VARIANTS.items()):
    _spec["decor"] = dress(_name, _spec)
COMING_SOON["LevelComingSoon"]["decor"] = resting
LEVELS.update(CAMPAIGN)
LEVELS.update(VARIANTS)
LEVELS.update(COMING_SOON)


# What levels 1 to 10 bring, for the curve in docs/levels.md (their files stay as
# they are): (new idea, difficulty).
FIRST_TEN = {
    1: ("road planks and the pin between them", 1), 2: ("posts and braces on pins", 1),
    3: ("diagonal road into a valley; a truss of Vs", 1), 4: ("a V brings its own pin", 2),
    5: ("weight (popup): a heavy pin that belongs on a post", 2), 6: ("balloon (popup): a pin that lifts", 2),
    7: ("teleport (popup): a portal over the gap", 2), 8: ("six-plank trusses", 3),
    9: ("balloons beside posts", 2), 10: ("portals, balloons and a weight together", 3),
}
SHORT = {"road_horizontal": "road", "road_diag_right": "road up", "road_diag_left": "road down",
         "road_vertical": "road drop", "support_vertical": "post", "support_diag_right": "brace /",
         "support_diag_left": "brace \\", "support_horizontal": "chord", "joint": "joint", "weight": "weight",
         "balloon": "balloon", "portal": "portal"}


def curve_table():
    """The level curve as a Markdown table, from the levels themselves."""
    rows = ["| Level | New idea | Pieces offered (all boards) | Spare per board | Wrong builds | Difficulty | Key | Prize | "
            "Teaching |",
            "|---|---|---|---|---|---|---|---|---|"]
    keys = 0
    for name, spec in LEVELS.items():
        if name == "LevelComingSoon":
            continue
        n = spec["level"]
        idea, diff = (FIRST_TEN[n] if n in FIRST_TEN and "idea" not in spec else (spec["idea"], spec["difficulty"]))
        offered = {}
        for b in spec["boards"]:
            for p, k in b["items"]:
                offered[p] = offered.get(p, 0) + k
            if any(p.get("piece") == "portal" for p in b["pieces"]):
                offered["portal"] = offered.get("portal", 0) + sum(p.get("piece") == "portal" for p in b["pieces"])
        pieces = ", ".join(f"{SHORT[p]} {k}" for p, k in offered.items())
        key_boards = [str(i + 1) for i, b in enumerate(spec["boards"]) if b["key"]]
        chest = ""
        if key_boards and "_" not in name:
            keys += 1
            chest = " (chest)" if keys % 3 == 0 else ""
        key = ("board " + ", ".join(key_boards) + chest) if key_boards else ""
        teach = []
        if "new" in spec:
            teach.append("popup: " + ["balloon", "weight", "teleport"][spec["new"]])
        teach += [f"hand on board {i + 1}" for i, b in enumerate(spec["boards"]) if b["tutorial"]]
        # Spare: pieces the tray offers beyond the solution; the solution player
        # fails a board with more than a couple (or a quarter of its solution).
        spare = ", ".join(str(sum(k for _, k in b["items"]) - len(b["solution"])) for b in spec["boards"])
        wrong = spec.get("wrong_count", 0)
        rows.append(f"| {name} | {idea} | {pieces} | {spare} | {wrong} | {diff} | {key} | "
                    f"{'yes' if spec.get('prize') else ''} | {'; '.join(teach)} |")
    return "\n".join(rows) + "\n"


def write_curve(path):
    with open(path) as f:
        text = f.read()
    begin, end = "<!-- curve: written by tools/levels/make_levels.py -->", "<!-- end of curve -->"
    head, rest = text.split(begin)
    _, tail = rest.split(end)
    with open(path, "w") as f:
        f.write(head + begin + "\n" + curve_table() + end + tail)


def main():
    out = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "levels")
    os.makedirs(out, exist_ok=True)
    for name, spec in LEVELS.items():
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(build(name, spec), f, indent=1)
            f.write("\n")
    write_curve(os.path.join(os.path.dirname(__file__), "..", "..", "docs", "levels.md"))


if __name__ == "__main__":
    main()
