"""The stylised ragdoll figure shared by every character.

Body parts (rigid bodies with colliders and joints) live under the rig node;
the pose skeleton with the same names and rest placement under the character
node. Every rest rotation is identity: limbs hang along -y, the figure faces +z.
Visuals are rigid pieces (built-in shapes) bound to the parts, grouped into
one SkinnedMeshRenderer per material: its bones are the parts its pieces ride on.
"""
import math

from common import node, add, sub, scale3, norm, r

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


def _euler_from_y(direction):
    """Euler angles (degrees, applied z, then x, then y) that turn +y onto `direction`."""
    y = norm(direction)
    helper = (0, 0, 1) if abs(y[2]) < 0.9 else (1, 0, 0)
    x = norm(_cross(y, helper))
    z = _cross(x, y)
    # Columns x, y, z of the rotation; the z-x-y decomposition reads them back.
    m12, m02, m22, m10, m11 = z[1], z[0], z[2], x[1], y[1]
    return (math.degrees(math.asin(max(-1.0, min(1.0, -m12)))), math.degrees(math.atan2(m02, m22)),
            math.degrees(math.atan2(m10, m11)))


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


class Look:
    """Collects the pieces of each visual group and its renderer."""

    def __init__(self, rig_path):
        self.rig_path = rig_path
        self.groups = []  # (group name, material, [bone paths], [pieces])

    def _group(self, group, material):
        for g in self.groups:
            if g[0] == group:
                return g[2], g[3]
        bones, pieces = [], []
        self.groups.append((group, material, bones, pieces))
        return bones, pieces

    def piece(self, group, material, part, shape, position, scale, rotation=(0, 0, 0)):
        """A built-in shape riding on `part`, placed in the part's space."""
        bones, pieces = self._group(group, material)
        bone = "%s/%s" % (self.rig_path, part_path(part))
        if bone not in bones:
            bones.append(bone)
        entry = {"bone": bones.index(bone), "shape": shape, "position": r(list(position)), "scale": r(list(scale))}
        if any(abs(a) > 1e-6 for a in rotation):
            entry["rotation"] = r(list(rotation))
        pieces.append(entry)

    def limb(self, group, material, part, a, b, radius, depth=None):
        """A capsule `radius` thick whose round ends are centred on a and b."""
        axis = sub(b, a)
        length = math.sqrt(sum(c * c for c in axis))
        width = 2 * radius
        self.piece(group, material, part, "Capsule", scale3(add(a, b), 0.5),
                   (width, 0.5 * length + radius, width if depth is None else 2 * depth), _euler_from_y(axis))

    def blob(self, group, material, part, centre, size):
        """A sphere stretched to `size` (its extent along x, y and z)."""
        self.piece(group, material, part, "Sphere", centre, size)

    def renderers(self):
        return [node(g, components=[{"type": "SkinnedMeshRenderer", "materials": ["Materials/" + m],
                                     "bones": b, "pieces": p}])
                for g, m, b, p in self.groups]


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


def rig_tree(layer, rig_path, blast_volume=False):
    """The body parts with their colliders, bodies and joints."""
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
        n["children"] = kids + ([hit_volume(layer)] if blast_volume and not parent else [])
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


# The looks. Each takes the Look and the colours of the character; positions
# are in the space of the part a piece rides on.

def head(look, skin, hair=None):
    look.blob("Head", skin, "Head", (0, 0.18, 0), (0.33, 0.34, 0.32))
    look.blob("Eyes", "Eye", "Head", (-0.06, 0.2, 0.145), (0.05, 0.06, 0.04))
    look.blob("Eyes", "Eye", "Head", (0.06, 0.2, 0.145), (0.05, 0.06, 0.04))
    look.piece("Eyes", "Eye", "Head", "Box", (0, 0.11, 0.15), (0.07, 0.016, 0.03))
    if hair:
        look.blob("Hair", hair, "Head", (0, 0.235, -0.035), (0.35, 0.27, 0.33))


def torso(look, group, material, spine_wide=0.1):
    look.piece(group, material, "Spine", "Capsule", (0, 0.18, 0), (2 * spine_wide + 0.16, 0.24, 0.22))
    look.limb(group, material, "Spine", (-0.19, 0.35, 0), (0.19, 0.35, 0), 0.085)


def pelvis(look, group, material):
    look.limb(group, material, "Hips", (-0.09, 0.0, 0), (0.09, 0.0, 0), 0.1, depth=0.11)


def belt(look, group, material):
    look.piece(group, material, "Spine", "Cylinder", (0, 0.0, 0), (0.37, 0.035, 0.24))


def arms(look, sleeve, hand, forearm=None):
    for side in "LR":
        look.limb("Sleeve", sleeve, "UpperArm" + side, (0, 0, 0), (0, -0.26, 0), 0.07)
        look.limb("Sleeve" if forearm is None else "Forearm", sleeve if forearm is None else forearm,
                  "LowerArm" + side, (0, 0, 0), (0, -0.19, 0), 0.062)
        look.blob("Hand", hand, "LowerArm" + side, (0, -0.25, 0.01), (0.12, 0.13, 0.12))


def legs(look, trousers, shoes):
    for side in "LR":
        look.limb("Legs", trousers, "UpperLeg" + side, (0, 0, 0), (0, -0.36, 0), 0.08)
        look.limb("Legs", trousers, "LowerLeg" + side, (0, 0, 0), (0, -0.28, 0), 0.072)
        look.limb("Shoes", shoes, "LowerLeg" + side, (0, -0.33, -0.01), (0, -0.33, 0.08), 0.065)


def skirt(look, material):
    look.piece("Skirt", material, "Hips", "Cylinder", (0, -0.1, 0), (0.38, 0.13, 0.3))
