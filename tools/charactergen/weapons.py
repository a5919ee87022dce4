"""The weapon models (shared by the projectiles and the player's hand) and the projectile templates."""
import math

from common import node, shape, write

TRAIL = {"type": "MotionTrail", "time": 0.25, "width": 0.18, "startColor": "#FFFFFFB0", "endColor": "#FFFFFF00"}
# The sickle's trail is longer and in the aim line's crimson, so that its flight reads as the line it was aimed on.
SICKLE_TRAIL = {"type": "MotionTrail", "time": 0.3, "width": 0.22, "startColor": "#C8143CC0", "endColor": "#C8143C00"}


def sickle_parts():
    """A hook in the model's xy plane: the handle along -y, the blade curving over to the right."""
    parts = [
        shape("Handle", "Cylinder", "Handle", (0, -0.2, 0), (0.075, 0.15, 0.075)),
        shape("Ferrule", "Cylinder", "Metal", (0, -0.04, 0), (0.09, 0.03, 0.09)),
    ]
    centre, radius = (0.17, 0.02), 0.19
    steps = 7
    start, end = 180.0, -45.0
    for i in range(steps):
        a0 = start + (end - start) * i / steps
        a1 = start + (end - start) * (i + 1) / steps
        mid = math.radians((a0 + a1) / 2)
        length = 2 * radius * math.sin(math.radians(abs(a1 - a0)) / 2) + 0.012
        width = 0.075 - 0.045 * i / (steps - 1)
        pos = (centre[0] + radius * math.cos(mid), centre[1] + radius * math.sin(mid), 0)
        parts.append(shape("Blade%d" % i, "Box", "Blade", pos, (length, width, 0.025),
                           (0, 0, math.degrees(mid) + 90)))
    return parts


def flask_parts():
    """A round bottle, its neck along +y, with a cork."""
    return [
        shape("Bottle", "Sphere", "Flask", (0, 0, 0), (0.32, 0.32, 0.32)),
        shape("Liquid", "Sphere", "FlaskLiquid", (0, -0.03, 0), (0.27, 0.24, 0.27)),
        shape("Neck", "Cylinder", "Flask", (0, 0.19, 0), (0.11, 0.07, 0.11)),
        shape("Lip", "Cylinder", "Flask", (0, 0.25, 0), (0.14, 0.015, 0.14)),
        shape("Cork", "Cylinder", "Handle", (0, 0.29, 0), (0.09, 0.035, 0.09)),
    ]


def rocket_parts():
    """An orange tube along +z with a red tip and four fins at the tail."""
    parts = [
        shape("Tube", "Cylinder", "Rocket", (0, 0, 0), (0.17, 0.24, 0.17), (90, 0, 0)),
        shape("Band", "Cylinder", "RocketTip", (0, 0, 0.1), (0.18, 0.02, 0.18), (90, 0, 0)),
        shape("Tip", "Sphere", "RocketTip", (0, 0, 0.25), (0.17, 0.17, 0.26)),
        shape("Nozzle", "Cylinder", "Metal", (0, 0, -0.26), (0.12, 0.03, 0.12), (90, 0, 0)),
    ]
    for i, (x, y) in enumerate([(1, 0), (-1, 0), (0, 1), (0, -1)]):
        size = (0.16, 0.02, 0.14) if x else (0.02, 0.16, 0.14)
        parts.append(shape("Fin%d" % i, "Box", "RocketTip", (x * 0.1, y * 0.1, -0.19), size))
    return parts


def hand_models():
    """The weapon node's children 0, 1, 2: sickle, flask, rocket as held in the right hand.

    The hand's frame (forearm held forward): -y ahead, +z up."""
    return [
        node("SickleModel", (0, 0, 0.2), (90, 0, 0), children=sickle_parts()),
        node("FlaskModel", (0, -0.1, 0.06), (90, 0, 0), children=flask_parts(), active=False),
        node("RocketModel", (0, 0.16, 0.3), (90, 0, 0), children=rocket_parts(), active=False),
    ]


def projectile(name, layer, body, collider, model_children, extra=None, trail=TRAIL):
    model = node("Model", components=[dict(trail)], children=model_children)
    comps = [{"type": "Move"}, body, collider] + (extra or [])
    return node(name, components=comps, children=[node("Pivot", children=[model])], layer=layer)


def build():
    # Move turns the sickle's and the flask's model to Euler (90, 180, -90): the model's
    # xy plane then lies flat and its -z points up.
    write("Weapons/Sickle.json", projectile(
        "Sickle", "Projectile",
        {"type": "Rigidbody", "mass": 1, "useGravity": False, "constraints": 116},
        {"type": "SphereCollider", "radius": 0.35},
        [node("Hook", (-0.22, 0, 0), scale=(1.3, 1.3, 1.3), children=sickle_parts())],
        extra=[{"type": "RopeCollider"}], trail=SICKLE_TRAIL))
    write("Weapons/Poison.json", projectile(
        "Poison", "Bomb",
        {"type": "Rigidbody", "mass": 1, "useGravity": False, "constraints": 126},
        {"type": "SphereCollider", "radius": 0.25},
        [node("Flask", rotation=(-90, 0, 0), scale=(1.2, 1.2, 1.2), children=flask_parts())]))
    # The rocket faces its heading (+z); Move grows its model to 1.5 at launch.
    write("Weapons/Rocket.json", projectile(
        "Rocket", "Bomb",
        {"type": "Rigidbody", "mass": 1, "useGravity": False, "constraints": 116},
        {"type": "CapsuleCollider", "radius": 0.15, "height": 0.8, "direction": 2},
        rocket_parts()))
