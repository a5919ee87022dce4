"""Pose clips: per state, keyed local Euler rotations (degrees) and hip positions.

Rest rotations are identity (limbs hang along -y, the figure faces +z), so a key
is the bone's whole local rotation:
  arms:  x -90 forward, x +90 back, x 180 up; z -90 left arm out, z +90 right arm out
  legs:  upper x -90 knee up; lower x +90 the knee bends
  spine, head: x + leans forward, y + turns to the right
"""
from common import write

HIPS = (0, 0.85, 0)


def mirror(rot):
    x, y, z = rot
    return [x, -y, -z]


class State:
    def __init__(self, name, length, loop=False):
        self.name, self.length, self.loop = name, length, loop
        self.tracks = {}

    def key(self, t, bone, rotation, position=None):
        entry = {"time": t, "rotation": list(rotation)}
        if position is not None:
            entry["position"] = list(position)
        self.tracks.setdefault(bone, []).append(entry)
        return self

    def both(self, t, side_bone, rotation):
        """The left limb as given, the right one mirrored (`side_bone` like 'UpperArm')."""
        self.key(t, side_bone + "L", rotation)
        self.key(t, side_bone + "R", mirror(rotation))
        return self

    def hips(self, t, position, rotation=(0, 0, 0)):
        return self.key(t, "Hips", rotation, position)

    def pose(self, t, **bones):
        """Several bones at one time: pose(0.2, Spine=[..], UpperArmL=[..], ...)."""
        for bone, value in bones.items():
            if bone == "Hips":
                self.hips(t, value[0], value[1] if len(value) > 1 else (0, 0, 0))
            elif bone.endswith("_"):
                self.both(t, bone[:-1], value)
            else:
                self.key(t, bone, value)
        return self

    def json(self):
        out = {"state": self.name, "length": self.length}
        if self.loop:
            out["loop"] = True
        bones = []
        for bone, keys in self.tracks.items():
            keys.sort(key=lambda k: k["time"])
            bones.append({"bone": bone, "keys": keys})
        out["bones"] = bones
        return out


def clip(path, states):
    write(path, {"states": [s.json() for s in states]})


def player_states():
    idle = State("idle", 1.0, loop=True)
    for t, bob, lean in ((0, 0.85, 0), (0.5, 0.835, 3), (1.0, 0.85, 0)):
        idle.pose(t, Hips=[(0, bob, 0)], Spine=[lean, 0, 0], Head=[lean, 0, 0],
                  UpperArmR=[-10, 0, 8], LowerArmR=[-80, 0, 0],
                  UpperArmL=[lean, 0, -10 - lean], LowerArmL=[-20, 0, 0],
                  UpperLegL=[0, 0, -3], UpperLegR=[0, 0, 3], LowerLegL=[0, 0, 0], LowerLegR=[0, 0, 0])

    # An overhand wind-up, the elbow out and back, the hand by the ear. The
    # flask's arc starts at the flask in this hand (about 0.45, 1.5, -0.05
    # from the feet), where the aim preview was tuned.
    wound = dict(Hips=[(0, 0.83, 0), (0, 15, 0)], Spine=[-5, 13, 0], Head=[0, -20, 0],
                 UpperArmR=[-35, 0, 100], LowerArmR=[-88, 0, 0], UpperArmL=[-70, 0, -15], LowerArmL=[-30, 0, 0],
                 UpperLegL=[-15, 0, -5], LowerLegL=[15, 0, 0], UpperLegR=[10, 0, 8], LowerLegR=[10, 0, 0])
    throw = State("throw", 0.4)
    throw.pose(0, Hips=[(0, 0.84, 0), (0, 5, 0)], Spine=[0, 15, 0], Head=[0, -10, 0],
               UpperArmR=[-5, 0, 40], LowerArmR=[-75, 0, 0], UpperArmL=[-30, 0, -12], LowerArmL=[-25, 0, 0],
               UpperLegL=[-5, 0, -4], LowerLegL=[5, 0, 0], UpperLegR=[5, 0, 5], LowerLegR=[5, 0, 0])
    throw.pose(0.25, **wound)
    throw.pose(0.4, **wound)

    attack = State("attack", 0.35)
    attack.pose(0, **wound)
    attack.pose(0.12, Hips=[(0, 0.83, 0.03), (0, -5, 0)], Spine=[5, -20, 0], Head=[0, 15, 0],
                UpperArmR=[-65, 0, 80], LowerArmR=[-10, 0, 0], UpperArmL=[-10, 0, -25], LowerArmL=[-40, 0, 0],
                UpperLegL=[-25, 0, -5], LowerLegL=[25, 0, 0], UpperLegR=[15, 0, 5], LowerLegR=[10, 0, 0])
    attack.pose(0.35, Hips=[(0, 0.82, 0.05), (0, -15, 0)], Spine=[8, -35, 0], Head=[0, 28, 0],
                UpperArmR=[-75, 0, 35], LowerArmR=[-20, 0, 0], UpperArmL=[15, 0, -25], LowerArmL=[-40, 0, 0],
                UpperLegL=[-25, 0, -5], LowerLegL=[25, 0, 0], UpperLegR=[15, 0, 5], LowerLegR=[10, 0, 0])

    shoulder = dict(Hips=[(0, 0.82, 0)], Spine=[5, 0, 0], Head=[8, 10, 0],
                    UpperArmR=[-30, 0, 12], LowerArmR=[-60, 0, 0], UpperArmL=[-55, 0, 25], LowerArmL=[-50, 0, 0],
                    UpperLegL=[-20, 0, -6], LowerLegL=[20, 0, 0], UpperLegR=[12, 0, 6], LowerLegR=[8, 0, 0])
    hidel = State("hidel", 0.4)
    hidel.pose(0, Hips=[(0, 0.84, 0)], Spine=[2, 0, 0], Head=[3, 5, 0],
               UpperArmR=[-20, 0, 10], LowerArmR=[-70, 0, 0], UpperArmL=[-30, 0, 10], LowerArmL=[-40, 0, 0],
               UpperLegL=[-8, 0, -4], LowerLegL=[8, 0, 0], UpperLegR=[5, 0, 5], LowerLegR=[4, 0, 0])
    hidel.pose(0.25, **shoulder)
    hidel.pose(0.4, **shoulder)

    hgj = State("hgj", 0.35)
    hgj.pose(0, **shoulder)
    hgj.pose(0.08, Hips=[(0, 0.83, -0.08)], Spine=[-14, 0, 0], Head=[-5, 10, 0],
             UpperArmR=[-50, 0, 14], LowerArmR=[-55, 0, 0], UpperArmL=[-70, 0, 25], LowerArmL=[-45, 0, 0],
             UpperLegL=[-25, 0, -6], LowerLegL=[15, 0, 0], UpperLegR=[18, 0, 6], LowerLegR=[5, 0, 0])
    hgj.pose(0.35, **shoulder)

    win = State("win", 1.2, loop=True)
    for t, y, arm, fore, thigh, knee in ((0, 0.85, -150, -15, 0, 0), (0.3, 1.12, -165, -30, -35, 60),
                                         (0.6, 0.85, -150, -15, 0, 0), (0.9, 0.79, -145, -10, -25, 45),
                                         (1.2, 0.85, -150, -15, 0, 0)):
        win.pose(t, Hips=[(0, y, 0)], Spine=[-5, 0, 0], Head=[-18, 0, 0],
                 UpperArm_=[0, 0, arm], LowerArm_=[0, 0, fore], UpperLeg_=[thigh, 0, -4], LowerLeg_=[knee, 0, 0])

    # The upper-body layer adds nothing of its own; the game turns it off for "win".
    aim = State("aim", 1.0, loop=True)
    return [idle, throw, hidel, attack, hgj, win, aim]


def enemy_states():
    stand = State("stand", 1.5, loop=True)
    for t, bob, breath, look in ((0, 0.85, 0, 0), (0.75, 0.84, 3, 8), (1.5, 0.85, 0, 0)):
        stand.pose(t, Hips=[(0, bob, 0)], Spine=[breath, 0, 0], Head=[0, look, 0],
                   UpperArm_=[0, 0, -12 - breath], LowerArm_=[-30, 0, 0],
                   UpperLeg_=[0, 0, -5], LowerLeg_=[0, 0, 0])

    walk = State("walk", 0.8, loop=True)
    # thigh, knee of the left leg over the cycle; the right leg runs half a cycle behind
    leg = [(-30, 5), (0, 35), (25, 10), (-5, 55), (-30, 5)]
    for i, t in enumerate((0, 0.2, 0.4, 0.6, 0.8)):
        left, right = leg[i], leg[(i + 2) % 4]
        swing = [25, 0, -25, 0, 25][i]
        turn = [8, 0, -8, 0, 8][i]
        bob = [0.77, 0.79, 0.77, 0.79, 0.77][i]
        walk.pose(t, Hips=[(0, bob, 0), (0, turn, 0)], Spine=[4, -turn, 0], Head=[0, 0, 0],
                  UpperLegL=[left[0], 0, -3], LowerLegL=[left[1], 0, 0],
                  UpperLegR=[right[0], 0, 3], LowerLegR=[right[1], 0, 0],
                  UpperArmL=[swing, 0, -8], UpperArmR=[-swing, 0, 8], LowerArm_=[-35, 0, 0])

    tiaoxin = State("tiaoxin", 1.0)
    tiaoxin.pose(0, Hips=[(0, 0.85, 0)], Spine=[0, 0, 0], Head=[0, 0, 0],
                 UpperArm_=[0, 0, -12], LowerArm_=[-30, 0, 0])
    for t, y, fore in ((0.2, 0.9, -45), (0.4, 0.85, -10), (0.6, 0.9, -45), (0.8, 0.85, -10)):
        tiaoxin.pose(t, Hips=[(0, y, 0)], Spine=[-8, 0, 0], Head=[-15, 0, 0],
                     UpperArm_=[0, 0, -85], LowerArm_=[0, 0, fore])
    tiaoxin.pose(1.0, Hips=[(0, 0.85, 0)], Spine=[0, 0, 0], Head=[0, 0, 0],
                 UpperArm_=[0, 0, -12], LowerArm_=[-30, 0, 0])

    damage = State("damage", 0.4)
    damage.pose(0, Hips=[(0, 0.85, 0)], Spine=[0, 0, 0], Head=[0, 0, 0], UpperArm_=[0, 0, -12],
                LowerArm_=[-30, 0, 0], UpperLeg_=[0, 0, -5], LowerLeg_=[0, 0, 0])
    damage.pose(0.08, Hips=[(0, 0.82, -0.12), (-8, 0, 0)], Spine=[-25, 0, 8], Head=[-25, 0, 0],
                UpperArm_=[-50, 0, -35], LowerArm_=[-70, 0, 0], UpperLeg_=[-15, 0, -5], LowerLeg_=[20, 0, 0])
    damage.pose(0.4, Hips=[(0, 0.85, -0.04)], Spine=[-8, 0, 2], Head=[-5, 0, 0],
                UpperArm_=[-15, 0, -15], LowerArm_=[-35, 0, 0], UpperLeg_=[-3, 0, -5], LowerLeg_=[5, 0, 0])

    lunge = dict(Hips=[(0, 0.64, 0.3), (10, 0, 0)], Spine=[20, 0, 0], Head=[-25, 0, 0],
                 UpperLegL=[-70, 0, -5], LowerLegL=[75, 0, 0], UpperLegR=[20, 0, 5], LowerLegR=[35, 0, 0],
                 UpperArmR=[-100, 0, 5], LowerArmR=[-5, 0, 0], UpperArmL=[-30, 0, -20], LowerArmL=[-90, 0, 0])
    pug = State("pug", 0.8)
    pug.pose(0, Hips=[(0, 0.85, 0), (0, 0, 0)], Spine=[0, 0, 0], Head=[0, 0, 0],
             UpperLegL=[0, 0, -5], LowerLegL=[0, 0, 0], UpperLegR=[0, 0, 5], LowerLegR=[0, 0, 0],
             UpperArmR=[40, 0, 12], LowerArmR=[-90, 0, 0], UpperArmL=[0, 0, -12], LowerArmL=[-30, 0, 0])
    pug.pose(0.25, **lunge)
    pug.pose(0.8, **lunge)

    dianji = State("dianji", 0.4, loop=True)
    for t, a in ((0, 0), (0.1, 1), (0.2, 0), (0.3, 1), (0.4, 0)):
        dianji.pose(t, Hips=[(0, 0.87 - 0.03 * a, 0)], Spine=[-6 + 10 * a, 0, 5 - 10 * a],
                    Head=[-20 + 10 * a, 6 - 12 * a, 0],
                    UpperArm_=[0, 0, -70 - 12 * a], LowerArm_=[0, 0, -10 - 15 * a],
                    UpperLeg_=[0, 0, -8 + 5 * a], LowerLeg_=[0, 0, 0])

    die = State("die", 1.0)
    die.pose(0, Hips=[(0, 0.85, 0), (0, 0, 0)], Spine=[-6, 0, 5], Head=[-20, 0, 0],
             UpperArm_=[0, 0, -70], LowerArm_=[0, 0, -10], UpperLeg_=[0, 0, -8], LowerLeg_=[0, 0, 0])
    die.pose(0.35, Hips=[(0, 0.6, -0.1), (-20, 0, 0)], Spine=[-10, 0, 0], Head=[-10, 0, 0],
             UpperArm_=[0, 0, -60], LowerArm_=[0, 0, -20], UpperLeg_=[-50, 0, -5], LowerLeg_=[80, 0, 0])
    die.pose(1.0, Hips=[(0, 0.2, -0.5), (-86, 0, 0)], Spine=[0, 0, 0], Head=[8, 15, 0],
             UpperArm_=[0, 0, -80], LowerArm_=[0, 0, -15], UpperLeg_=[-20, 0, -8], LowerLeg_=[30, 0, 0])

    laugh = State("laugh", 0.8, loop=True)
    for t, a in ((0, 0), (0.2, 1), (0.4, 0), (0.6, 1), (0.8, 0)):
        laugh.pose(t, Hips=[(0, 0.83 + 0.03 * a, 0), (-5, 0, 0)], Spine=[30 + 8 * a, 0, 0],
                   Head=[-25 + 10 * a, 0, 0],
                   UpperArm_=[-35, 0, -20], LowerArm_=[-70, 0, 15 - 8 * a],
                   UpperLeg_=[-10, 0, -6], LowerLeg_=[12, 0, 0])
    return [stand, walk, tiaoxin, damage, pug, dianji, die, laugh]


def hostage_states():
    tied = State("tied", 1.2, loop=True)
    for t, s in ((0, -1), (0.6, 1), (1.2, -1)):
        tied.pose(t, Hips=[(0, 0.53, 0), (0, 4 * s, 0)], Spine=[-4, 0, 3 * s], Head=[15, 8 * s, 0],
                  UpperArmL=[30, 0, -10], LowerArmL=[20, 0, 50], UpperArmR=[30, 0, 10], LowerArmR=[20, 0, -50],
                  UpperLeg_=[0, 0, -4], LowerLeg_=[90, 0, 0])

    stand = State("stand", 1.0, loop=True)
    for t, y, wave in ((0, 0.85, 20), (0.25, 0.88, -20), (0.5, 0.85, 20), (0.75, 0.88, -20), (1.0, 0.85, 20)):
        stand.pose(t, Hips=[(0, y, 0)], Spine=[-3, 0, 0], Head=[-10, 0, 0],
                   UpperArmR=[0, 0, 150], LowerArmR=[0, 0, wave], UpperArmL=[0, 0, -10], LowerArmL=[-20, 0, 0],
                   UpperLeg_=[0, 0, -3], LowerLeg_=[0, 0, 0])
    return [tied, stand]


def build():
    clip("Poses/Player.json", player_states())
    clip("Poses/Enemy.json", enemy_states())
    clip("Poses/Hostage.json", hostage_states())
