"""Interactive props. Each root keeps its collider and behaviour; the look is in child shapes."""
import math

from common import node, shape, write


def barrel():
    look = [
        shape("Body", "Cylinder", "Barrel", scale=(0.9, 0.6, 0.9)),
        shape("BandTop", "Cylinder", "BarrelBand", (0, 0.42, 0), (0.93, 0.04, 0.93)),
        shape("BandBottom", "Cylinder", "BarrelBand", (0, -0.42, 0), (0.93, 0.04, 0.93)),
        shape("Stripe", "Cylinder", "Hazard", (0, 0, 0), (0.92, 0.09, 0.92)),
        shape("Lid", "Cylinder", "BarrelBand", (0, 0.6, 0), (0.7, 0.015, 0.7)),
        shape("Cap", "Cylinder", "Hazard", (0.2, 0.62, 0.1), (0.14, 0.03, 0.14)),
    ]
    write("Props/Barrel.json", node("Barrel", (0, 0.6, 0), tag="Boom", layer="Static", components=[
        {"type": "CapsuleCollider", "radius": 0.45, "height": 1.2}], children=look))


def exploding_button():
    # Faces -z, towards the player; pressed, it sinks to local y 0.
    look = [
        shape("Frame", "Box", "ButtonFrame", scale=(1.2, 0.6, 0.3)),
        shape("Stripe", "Box", "Hazard", (0, 0.24, -0.151), (1.1, 0.06, 0.01)),
        shape("StripeLow", "Box", "Hazard", (0, -0.24, -0.151), (1.1, 0.06, 0.01)),
        shape("Cap", "Cylinder", "Button", (0, 0, -0.17), (0.36, 0.05, 0.36), (90, 0, 0)),
        shape("CapTop", "Sphere", "Button", (0, 0, -0.2), (0.3, 0.3, 0.1)),
    ]
    write("Props/ExplodingButton.json", node("Button", (0, 1, 0), tag="Button", layer="Wall", components=[
        {"type": "BoxCollider", "size": [1.2, 0.6, 0.3]},
        {"type": "ButtonController", "buttonType": "Boom"}], children=look))


def multiply_gate():
    look = [
        shape("Field", "Box", "Gate", scale=(2.7, 1.8, 0.06)),
        shape("PostL", "Box", "GatePost", (-1.42, 0, 0), (0.16, 2.1, 0.22)),
        shape("PostR", "Box", "GatePost", (1.42, 0, 0), (0.16, 2.1, 0.22)),
        shape("Top", "Box", "GatePost", (0, 1.0, 0), (3.0, 0.14, 0.22)),
    ]
    for i in range(3):
        look.append(shape("Light%d" % i, "Sphere", "GateLight", ((i - 1) * 0.35, 1.0, -0.12), (0.18, 0.18, 0.08)))
    write("Props/MultiplyGate.json", node("Gate", (0, 1, 0), tag="Multiply", layer="AimIgnore", components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [3, 2, 0.2]},
        {"type": "MultiplyBehavior", "multiplyNum": 3}], children=look))


def electric_zone():
    look = [shape("Plate", "Box", "Electric", (0, -0.07, 0), (3, 0.06, 3))]
    for i, (x, z) in enumerate([(-1.45, 0), (1.45, 0), (0, -1.45), (0, 1.45)]):
        size = (0.1, 0.12, 3.0) if x else (3.0, 0.12, 0.1)
        look.append(shape("Rail%d" % i, "Box", "Hazard", (x, -0.04, z), size))
    # zig-zag sparks across the plate
    points = [(-1.1, -0.9), (-0.5, -0.2), (-0.9, 0.3), (-0.2, 1.0), (0.3, 0.2), (0.0, -0.4), (0.8, -0.9),
              (0.5, 0.5), (1.1, 0.9)]
    for i, ((x0, z0), (x1, z1)) in enumerate(zip(points, points[1:])):
        length = math.hypot(x1 - x0, z1 - z0)
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
        look.append(shape("Spark%d" % i, "Box", "Spark", ((x0 + x1) / 2, -0.03, (z0 + z1) / 2),
                          (0.07, 0.04, length + 0.05), (0, yaw, 0)))
    write("Props/ElectricZone.json", node("ElectricZone", (0, 0.1, 0), layer="Static", components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [3, 0.6, 3], "center": [0, 0.2, 0]},
        {"type": "ElectricityBehaviour"}], children=look))


def falling_block():
    look = [
        shape("Block", "Box", "Obstacle"),
        shape("Band", "Box", "Hazard", (0, 0, 0), (1.02, 0.16, 1.02)),
        shape("Top", "Box", "ObstacleTop", (0, 0.5, 0), (0.7, 0.04, 0.7)),
    ]
    write("Props/FallingBlock.json", node("FallingBlock", scale=(1.5, 1.5, 1.5), layer="Static", components=[
        {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 50}, {"type": "OBController"}], children=look))


def crate_look(size):
    """A wooden crate: boards and a darker frame on the edges, for a box of `size` (x, y, z)."""
    sx, sy, sz = size
    t = 0.08
    look = [shape("Boards", "Box", "Crate", scale=size)]
    for i, (x, z) in enumerate([(-1, -1), (-1, 1), (1, -1), (1, 1)]):
        look.append(shape("Post%d" % i, "Box", "CrateDark", (x * (sx / 2 - t / 2), 0, z * (sz / 2 - t / 2)),
                          (t + 0.01, sy + 0.01, t + 0.01)))
    for i, y in enumerate((-1, 1)):
        look.append(shape("RimX%d" % i, "Box", "CrateDark", (0, y * (sy / 2 - t / 2), 0), (sx + 0.01, t, sz - 0.02)))
        look.append(shape("RimZ%d" % i, "Box", "CrateDark", (0, y * (sy / 2 - t / 2), 0), (sx - 0.02, t, sz + 0.01)))
    return look


def moving_box():
    # An unscaled root keeps the crate's frame even; the collider has the box's size.
    write("Props/MovingBox.json", node("MovingBox", (0, 1, 0), layer="Movable", components=[
        {"type": "BoxCollider", "size": [1, 2, 1]},
        {"type": "Rigidbody", "mass": 5, "isKinematic": True},
        {"type": "MoveBoxController", "dir": [0, 0, 3], "Time": 1.5}], children=crate_look((1, 2, 1))))


def breakable_crate():
    """Tagged "sui": its children are the pieces, kinematic with their colliders off until it breaks."""
    pieces = []
    for i in range(8):
        x, y, z = (i & 1) * 2 - 1, (i >> 1 & 1) * 2 - 1, (i >> 2 & 1) * 2 - 1
        material = "Crate" if (i + (i >> 1) + (i >> 2)) % 2 == 0 else "CrateDark"
        pieces.append(node("Piece%d" % i, (x * 0.25, y * 0.25, z * 0.25), scale=(0.48, 0.48, 0.48), components=[
            {"type": "MeshRenderer", "primitive": "Box", "materials": ["Materials/" + material]},
            {"type": "BoxCollider", "enabled": False},
            {"type": "Rigidbody", "mass": 60, "drag": 1, "isKinematic": True}]))
    write("Props/BreakableCrate.json", node("BreakableCrate", (0, 0.5, 0), tag="sui", layer="Wall",
                                            components=[{"type": "BoxCollider"}], children=pieces))


def vase_shapes(prefix=""):
    return [
        shape(prefix + "Belly", "Sphere", "Vase", (0, 0.0, 0), (0.7, 0.6, 0.7)),
        shape(prefix + "Neck", "Cylinder", "Vase", (0, 0.38, 0), (0.3, 0.14, 0.3)),
        shape(prefix + "Rim", "Cylinder", "VaseTrim", (0, 0.52, 0), (0.42, 0.03, 0.42)),
        shape(prefix + "Band", "Cylinder", "VaseTrim", (0, 0.02, 0), (0.71, 0.04, 0.71)),
        shape(prefix + "Foot", "Cylinder", "VaseTrim", (0, -0.3, 0), (0.36, 0.03, 0.36)),
    ]


def breakable_vase():
    """Tagged "Sui": child 0 the whole vase, child 1 (inactive) its shards, which shrink away when struck."""
    shards = []
    for i in range(8):
        a = 2 * math.pi * i / 8
        r = 0.28
        y = -0.15 + 0.25 * (i % 3) / 2
        material = "VaseTrim" if i % 3 == 0 else "Vase"
        shards.append(shape("Shard%d" % i, "Box", material, (r * math.sin(a), y, r * math.cos(a)),
                            (0.26, 0.22, 0.06), (15 * (i % 2), math.degrees(a), 10 * (i % 3))))
    write("Props/BreakableVase.json", node("BreakableVase", (0, 0.35, 0), tag="Sui", layer="AimStop", components=[
        {"type": "CapsuleCollider", "radius": 0.35, "height": 1.0, "center": [0, 0.1, 0]}], children=[
        node("Whole", children=vase_shapes()),
        node("Shards", active=False, children=shards),
    ]))


def build():
    barrel()
    exploding_button()
    multiply_gate()
    electric_zone()
    falling_block()
    moving_box()
    breakable_crate()
    breakable_vase()
