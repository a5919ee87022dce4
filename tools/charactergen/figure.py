"""The stylised ragdoll figure shared by every character.

Body parts (rigid bodies with colliders and joints) live under the rig node;
the pose skeleton with the same names and rest placement under the character
node. Every rest rotation is identity: limbs hang along -y, the figure faces +z.
Visuals are limbs (capsules 0.16 thick) between marker nodes that ride on the
parts, grouped into one SkinnedMeshRenderer per material.
"""
import math

from common import node, add, sub, scale3, norm

# name, parent, pivot in the parent, collider, mass, joint limits (swing1, swing2, twist)
PARTS = [
    ("Hips", None, (0, 0.85, 0), ("capsule", 0.13, 0.38, 0, (0, 0, 0)), 30, None),
    ("Spine", "Hips", (0, 0.1, 0), ("capsule", 0.15, 0.5, 1, (0, 0.22, 0)), 22, (40, 50, 30)),
    ("Head", "Spine", (0, 0.45, 0), ("sphere", 0.17, 0, 1, (0, 0.17, 0)), 8, (45, 50, 40)),
    ("UpperArmL", "Spine", (-0.27, 0.37, 0), ("capsule", 0.06, 0.3, 1, (0, -0.13, 0)), 4, (110, 110, 60)),
    ("LowerArmL", "UpperArmL", (0, -0.28, 0), ("capsule", 0.055, 0.28, 1, (0, -0.13, 0)), 3, (100, 120, 40)),
    ("UpperArmR", "Spine", (0.27, 0.37, 0), ("capsule", 0.06, 0.3, 1, (0, -0.13, 0)), 4, (110, 110, 60)),
    ("LowerArmR", "UpperArmR", (0, -0.28, 0), ("capsule", 0.055, 0.28, 1, (0, -0.13, 0)), 3, (100, 120, 40)),
    ("UpperLegL", "Hips", (-0.11, -0.07, 0), ("capsule", 0.08, 0.42, 1, (0, -0.19, 0)), 8, (70, 100, 30)),
    ("LowerLegL", "UpperLegL", (0, -0.38, 0), ("capsule", 0.07, 0.38, 1, (0, -0.18, 0)), 6, (30, 110, 20)),
    ("UpperLegR", "Hips", (0.11, -0.07, 0), ("capsule", 0.08, 0.42, 1, (0, -0.19, 0)), 8, (70, 100, 30)),
    ("LowerLegR", "UpperLegR", (0, -0.38, 0), ("capsule", 0.07, 0.38, 1, (0, -0.18, 0)), 6, (30, 110, 20)),
]
PARENT = {p[0]: p[1] for p in PARTS}


def part_path(name):
    path = name
    while PARENT[name]:
        name = PARENT[name]
        path = name + "/" + path
    return path


class Look:
    """Collects the marker nodes of each visual group and its renderer."""

    def __init__(self, rig_path):
        self.rig_path = rig_path
        self.markers = {p[0]: [] for p in PARTS}  # part -> marker nodes
        self.groups = []  # (group name, material, [bone paths])

    def _group(self, group, material):
        for g in self.groups:
            if g[0] == group:
                return g[2]
        bones = []
        self.groups.append((group, material, bones))
        return bones

    def seg(self, group, material, part, a, b):
        bones = self._group(group, material)
        i = len(bones) // 2
        name_a, name_b = "%s%dA" % (group, i), "%s%dB" % (group, i)
        self.markers[part].append(node(name_a, a, children=[node(name_b, sub(b, a))]))
        base = "%s/%s/%s" % (self.rig_path, part_path(part), name_a)
        bones += [base, base + "/" + name_b]

    def star(self, group, material, part, centre, reach, squash=(1, 1, 1)):
        """A round blob: limbs from a centre to ends in 26 directions."""
        bones = self._group(group, material)
        dirs = [norm((x, y, z)) for x in (-1, 0, 1) for y in (-1, 0, 1) for z in (-1, 0, 1) if (x, y, z) != (0, 0, 0)]
        ends = []
        for i, d in enumerate(dirs):
            end = tuple(c * reach * s for c, s in zip(d, squash))
            ends.append(node("%sE%d" % (group, i), end))
        centre_name = "%sC" % group
        self.markers[part].append(node(centre_name, centre, children=ends))
        base = "%s/%s/%s" % (self.rig_path, part_path(part), centre_name)
        bones.append(base)
        bones += [base + "/" + e["name"] for e in ends]

    def renderers(self):
        return [node(g, components=[{"type": "SkinnedMeshRenderer", "materials": ["Materials/" + m], "bones": b}])
                for g, m, b in self.groups]


def collider(part_shape):
    kind, radius, height, direction, centre = part_shape
    if kind == "sphere":
        return {"type": "SphereCollider", "radius": radius, "center": list(centre)}
    return {"type": "CapsuleCollider", "radius": radius, "height": height, "direction": direction,
            "center": list(centre)}


def hit_volume(layer):
    """A person-sized trigger riding on the hips: blasts (sphere queries, which count
    triggers) reach the whole body, while rays and contacts meet the slim parts."""
    return node("HitVolume", layer=layer, components=[
        {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.4, "height": 1.9, "center": [0, 0.1, 0]}])


def rig_tree(look, layer, rig_path, blast_volume=False):
    """The body parts with their colliders, bodies, joints and the look's markers."""
    built = {}
    for name, parent, pivot, part_shape, mass, limits in PARTS:
        comps = [{"type": "Rigidbody", "mass": mass, "angularDrag": 0.5}, collider(part_shape)]
        if parent:
            s1, s2, tw = limits
            comps.append({"type": "CharacterJoint", "connectedBody": rig_path + "/" + part_path(parent),
                          "swingLimit1": s1, "swingLimit2": s2, "twistLimit": tw})
        built[name] = node(name, pivot, components=comps, layer=layer)
    for name, parent, *_ in PARTS:
        n = built[name]
        kids = [built[c] for c, p, *_ in PARTS if p == name]
        n["children"] = kids + look.markers[name] + ([hit_volume(layer)] if blast_volume and not parent else [])
        if not n["children"]:
            del n["children"]
    return built["Hips"]


def pose_tree(extra=None):
    """The pose skeleton: plain nodes of the same names. `extra` maps a bone to more children."""
    extra = extra or {}
    built = {name: node(name, pivot) for name, parent, pivot, *_ in PARTS}
    for name, parent, *_ in PARTS:
        kids = [built[c] for c, p, *_ in PARTS if p == name] + extra.get(name, [])
        if kids:
            built[name]["children"] = kids
    return built["Hips"]


def rig_component(pose_path):
    return {"type": "RagdollRig", "poseRoot": pose_path}


# The looks. Each takes the Look and the colours of the character.

def head(look, skin, hair=None):
    look.star("Head", skin, "Head", (0, 0.19, 0.0), 0.095)
    if hair:
        look.star("Hair", hair, "Head", (0, 0.23, -0.04), 0.09, squash=(1.02, 0.8, 1.0))


def torso(look, group, material, spine_wide=0.1):
    for x in (-spine_wide, -spine_wide / 2, 0, spine_wide / 2, spine_wide):
        for z in (-0.035, 0.035):
            look.seg(group, material, "Spine", (x, 0.02, z), (x, 0.34, z))
    look.seg(group, material, "Spine", (-0.2, 0.35, 0), (0.2, 0.35, 0))


def pelvis(look, group, material):
    for z in (-0.035, 0.035):
        look.seg(group, material, "Hips", (-0.1, 0.0, z), (0.1, 0.0, z))


def belt(look, group, material):
    for z in (-0.05, 0.05):
        look.seg(group, material, "Spine", (-0.125, 0.0, z), (0.125, 0.0, z))


def arms(look, sleeve, hand, forearm=None):
    for side in "LR":
        look.seg("Sleeve", sleeve, "UpperArm" + side, (0, 0, 0), (0, -0.27, 0))
        look.seg("Sleeve" if forearm is None else "Forearm", sleeve if forearm is None else forearm,
                 "LowerArm" + side, (0, 0, 0), (0, -0.2, 0))
        look.seg("Hand", hand, "LowerArm" + side, (0, -0.23, 0), (0, -0.27, 0.01))


def legs(look, trousers, shoes):
    for side in "LR":
        look.seg("Legs", trousers, "UpperLeg" + side, (0, 0, 0), (0, -0.37, 0))
        look.seg("Legs", trousers, "LowerLeg" + side, (0, 0, 0), (0, -0.28, 0))
        look.seg("Shoes", shoes, "LowerLeg" + side, (0, -0.32, -0.02), (0, -0.32, 0.09))


def skirt(look, material):
    for i in range(6):
        a = math.radians(30 + 60 * i)
        top = (0.1 * math.sin(a), 0.02, 0.06 * math.cos(a))
        bottom = (0.17 * math.sin(a), -0.22, 0.12 * math.cos(a))
        look.seg("Skirt", material, "Hips", top, bottom)
