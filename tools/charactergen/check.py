"""Forward kinematics of the poses: floor penetration and overlapping colliders of parts not joined."""
import math
import sys

import figure
import poses


def qmul(a, b):
    w1, x1, y1, z1 = a
    w2, x2, y2, z2 = b
    return (w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2, w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2,
            w1 * y2 - x1 * z2 + y1 * w2 + z1 * x2, w1 * z2 + x1 * y2 - y1 * x2 + z1 * w2)


def axis(angle, ax):
    h = math.radians(angle) / 2
    s = math.sin(h)
    return (math.cos(h), ax[0] * s, ax[1] * s, ax[2] * s)


def euler(e):
    x, y, z = e
    return qmul(axis(y, (0, 1, 0)), qmul(axis(x, (1, 0, 0)), axis(z, (0, 0, 1))))


def rotate(q, v):
    p = (0,) + tuple(v)
    qc = (q[0], -q[1], -q[2], -q[3])
    return qmul(qmul(q, p), qc)[1:]


def lerp_track(keys, t):
    if t <= keys[0]["time"]:
        return keys[0]
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= t <= b["time"]:
            return a if t - a["time"] < b["time"] - t else b
    return keys[-1]


def world(state, t, root_yaw=0):
    tracks = {b["bone"]: b["keys"] for b in state["bones"]}
    out = {}
    for name, parent, pivot, part_shape, mass, limits in figure.PARTS:
        key = lerp_track(tracks[name], t) if name in tracks else None
        rot = euler(key["rotation"]) if key else (1, 0, 0, 0)
        pos = tuple(key["position"]) if key and "position" in key else pivot
        if parent is None:
            out[name] = (pos, rot)
        else:
            ppos, prot = out[parent]
            out[name] = (tuple(a + b for a, b in zip(ppos, rotate(prot, pos))), qmul(prot, rot))
    return out


def segment(name, placement):
    part_shape = next(p for p in figure.PARTS if p[0] == name)[3]
    kind, radius, height, direction, centre = part_shape
    pos, rot = placement
    c = tuple(a + b for a, b in zip(pos, rotate(rot, centre)))
    if kind == "sphere":
        return c, c, radius
    half = max(0.0, height / 2 - radius)
    d = [0, 0, 0]
    d[direction] = half
    off = rotate(rot, d)
    return tuple(a - b for a, b in zip(c, off)), tuple(a + b for a, b in zip(c, off)), radius


def seg_dist(p1, q1, p2, q2):
    best = 1e9
    for i in range(11):
        a = tuple(x + (y - x) * i / 10 for x, y in zip(p1, q1))
        for j in range(11):
            b = tuple(x + (y - x) * j / 10 for x, y in zip(p2, q2))
            best = min(best, math.dist(a, b))
    return best


def check(clip):
    joined = {(p[0], p[1]) for p in figure.PARTS if p[1]} | {(p[1], p[0]) for p in figure.PARTS if p[1]}
    names = [p[0] for p in figure.PARTS]
    for state in clip:
        times = sorted({k["time"] for b in state["bones"] for k in b["keys"]})
        for t in times or [0]:
            w = world(state, t)
            segs = {n: segment(n, w[n]) for n in names}
            for n, (a, b, rad) in segs.items():
                low = min(a[1], b[1]) - rad
                if low < -0.015:
                    print("  %s t=%.2f %s below floor by %.3f" % (state["state"], t, n, -low))
            for i, n in enumerate(names):
                for m in names[i + 1:]:
                    if (n, m) in joined:
                        continue
                    a1, b1, r1 = segs[n]
                    a2, b2, r2 = segs[m]
                    d = seg_dist(a1, b1, a2, b2)
                    if d < r1 + r2 - 0.005:
                        print("  %s t=%.2f %s overlaps %s by %.3f" % (state["state"], t, n, m, r1 + r2 - d))
            feet = [rotate(w["LowerLeg" + s][1], (0, -0.4, 0))[1] + w["LowerLeg" + s][0][1] for s in "LR"]
            if "-v" in sys.argv:
                print("  %s t=%.2f feet %.2f %.2f" % (state["state"], t, *feet))


for name, states in (("Player", poses.player_states()), ("Enemy", poses.enemy_states()),
                     ("Hostage", poses.hostage_states())):
    print(name)
    check([s.json() for s in states])
