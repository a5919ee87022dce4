"""Player, enemies and hostage templates."""
import math

import figure
from common import node, shape, write
from weapons import hand_models

# Faces the level camera (Euler 50, 0, 0 in the world) from a node turned 180 degrees.
FACING_CAMERA = (50, 180, 0)


def character_look(rig_path, style):
    look = figure.Look(rig_path)
    style(look)
    return look


def player_style(look):
    figure.head(look, "Skin", hair="Hair")
    figure.torso(look, "Shirt", "Player")
    figure.pelvis(look, "Legs", "PlayerDark")
    figure.arms(look, "Player", "Skin")
    figure.legs(look, "PlayerDark", "Shoe")


def enemy_style(look):
    figure.head(look, "Skin")
    look.blob("Cap", "EnemyDark", "Head", (0, 0.28, -0.01), (0.35, 0.2, 0.35))
    look.piece("Cap", "EnemyDark", "Head", "Box", (0, 0.27, 0.15), (0.24, 0.025, 0.12))
    figure.torso(look, "Shirt", "Enemy")
    figure.belt(look, "Belt", "EnemyDark")
    look.piece("Buckle", "Hazard", "Spine", "Box", (0, 0, 0.12), (0.07, 0.055, 0.02))
    figure.pelvis(look, "Legs", "EnemyLegs")
    figure.arms(look, "Enemy", "Skin")
    figure.legs(look, "EnemyLegs", "Shoe")


def armored_style(look):
    enemy_style(look)
    look.blob("Helmet", "Armor", "Head", (0, 0.26, 0), (0.38, 0.27, 0.38))
    for z in (-0.115, 0.115):
        look.piece("Plate", "Armor", "Spine", "Box", (0, 0.19, z), (0.3, 0.28, 0.04))
    for side, x in (("L", -1), ("R", 1)):
        look.blob("Plate", "Armor", "UpperArm" + side, (x * 0.02, -0.03, 0), (0.2, 0.15, 0.2))


def hostage_style(look):
    figure.head(look, "Skin", hair="Hair")
    look.limb("Hair", "Hair", "Head", (0, 0.2, -0.15), (0, 0.04, -0.18), 0.06)
    figure.torso(look, "Dress", "Hostage", spine_wide=0.085)
    figure.pelvis(look, "Dress", "Hostage")
    figure.skirt(look, "Hostage")
    figure.arms(look, "Hostage", "Skin", forearm="Skin")
    figure.legs(look, "Skin", "Shoe")


def look_node(look):
    return node("Look", children=look.renderers())


def emote(name, sprite, active):
    return node(name, components=[{"type": "RectTransform", "sizeDelta": [0.55, 0.55]},
                                  {"type": "Image", "sprite": "Sprites/" + sprite, "raycastTarget": False}],
                active=active)


def ghost():
    return node("Ghost", (0, 1, 0), components=[{
        "type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.5, "emissionRate": 0,
        "bursts": [{"count": 14}], "startLifetime": [0.8, 1.2], "startSpeed": [0.5, 1.0],
        "startSize": [0.2, 0.35], "startColor": "#FFFFFFC0", "colorOverLifetime": True, "endColor": "#FFFFFF00",
        "gravityModifier": -0.1, "shape": "Sphere", "shapeRadius": 0.3, "simulationSpace": "World"}])


# A one-way walker's path turns the character's back along the path (the
# path-following model faces away from where it walks), so its figure stands
# turned about inside the character to walk face first.
ONE_WAY, LOOP = "one-way", "loop"


def enemy(name, style, hp, health_bar, walker=None):
    look = character_look("Rig", style)
    controller = {"type": "EnemyController", "HP": hp, "Ghost": "Ghost",
                  "emos": ["Character/Emotes/Angry", "Character/Emotes/Laugh", "Character/Emotes/Dead"]}
    if health_bar:
        # On the character node, which a walker's path moves, so the bar walks along.
        controller["HPpro"] = "Character/HealthBar/Fill"
    # The emotes turn with the camera every frame, so a walker's is never seen edge-on.
    emotes = node("Emotes", (0, 2.45 if health_bar else 2.2, 0), FACING_CAMERA,
                  components=[{"type": "Canvas", "renderMode": "WorldSpace"}, {"type": "FaceCamera"}],
                  children=[emote("Angry", "EmoteAngry", True), emote("Laugh", "EmoteLaugh", False),
                            emote("Dead", "EmoteDead", False)])
    # Walkers go back to walking after a damage reaction instead of standing.
    controller_path = "Animations/Walker" if walker else "Animations/Enemy"
    turned = (0, 180, 0) if walker == ONE_WAY else None
    character_children = [node("Pose", rotation=turned, children=[figure.pose_tree()]), emotes, look_node(look)]
    if health_bar:
        character_children.append(health_bar_node())
    character = node("Character", components=[
        controller,
        {"type": "Animator", "controller": controller_path},
        {"type": "PoseDriver", "clip": "Poses/Enemy", "skeleton": "Character/Pose"},
    ], children=character_children)
    children = [
        ghost(),
        node("Rig", components=[figure.rig_component("Character/Pose/Hips")],
             children=[figure.rig_tree("Enemy", "Rig", blast_volume=True)]),
        character,
    ]
    root = node(name, components=[{"type": "OutlineHighlight", "enabled": False, "color": "#FFFFFF", "width": 4}],
                children=children)
    write("Characters/%s.json" % name, root)


def health_bar_node():
    back = node("Back", components=[{"type": "RectTransform", "sizeDelta": [0.95, 0.16]},
                                    {"type": "Image", "sprite": "Sprites/White", "color": "#3A2424",
                                     "raycastTarget": False}])
    fill = node("Fill", components=[{"type": "RectTransform", "sizeDelta": [0.87, 0.09]},
                                    {"type": "Image", "sprite": "Sprites/White", "color": "#F04A3A",
                                     "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 1,
                                     "raycastTarget": False}])
    return node("HealthBar", (0, 2.05, 0), FACING_CAMERA,
                components=[{"type": "Canvas", "renderMode": "WorldSpace"}], children=[back, fill])


def player():
    look = character_look("Rig", player_style)
    hand = node("HandR", (0, -0.25, 0), children=[node("Weapon", children=hand_models())])
    pose = figure.pose_tree({"LowerArmR": [hand]})
    weapon = "Character/Pose/Hips/Spine/UpperArmR/LowerArmR/HandR/Weapon"
    character = node("Character", layer="Player", components=[
        {"type": "PeopleController", "weapon": weapon, "aim": "Character/Aim", "puppetMaster": "Rig",
         "bornPos": "BornPos", "beadPos": "BeadPos", "v1": [0, 0, 0], "v2": [0, 0.05, 0.05],
         "r1": [0, 0, 0], "r2": [-15, 0, 0], "yuanpian": "Marker"},
        {"type": "Animator", "controller": "Animations/Player"},
        {"type": "PoseDriver", "clip": "Poses/Player", "skeleton": "Character/Pose"},
    ], children=[node("Pose", children=[pose]), node("Aim", (0, 1, 0.8)), look_node(look)])
    root = node("Player", children=[
        node("BornPos", (0, 1, 0.7), components=[
            {"type": "LineRenderer", "enabled": False, "width": 0.12, "color": "#C8143C",
             "outlineWidth": 0.035, "outlineColor": "#FFFFFF",
             "dashLength": 0.45, "gapLength": 0.25, "dashSpeed": 1.2, "endMarkerRadius": 0.3}]),
        node("BeadPos", (0, 1, 1.7)),
        character,
        node("Rig", components=[figure.rig_component("Character/Pose/Hips")],
             children=[figure.rig_tree("Player", "Rig")]),
        node("Marker", scale=(0.6, 0.02, 0.6), active=False, components=[
            {"type": "MeshRenderer", "primitive": "Cylinder", "materials": ["Materials/Marker"]},
            {"type": "OutlineHighlight", "color": "#0E2A10", "width": 4}]),
    ])
    write("Characters/Player.json", root)


def rope():
    """Six rope pieces around the kneeling hostage's waist, kinematic until she is freed."""
    pieces = []
    count, radius = 7, 0.34
    for i in range(count):
        a = 2 * math.pi * (i + 0.5) / count
        length = 2 * radius * math.sin(math.pi / count) + 0.04
        pieces.append(node("Part%d" % i, (radius * math.sin(a), 0.82 + 0.05 * (i % 2), radius * math.cos(a)),
                           (0, math.degrees(a), 90), (0.07, length / 2, 0.07), components=[
            {"type": "MeshRenderer", "primitive": "Cylinder", "materials": ["Materials/Rope"]},
            {"type": "Rigidbody", "mass": 0.2, "isKinematic": True},
            {"type": "CapsuleCollider", "enabled": False, "radius": 0.5, "height": 2}]))
    knot = node("Knot", (0, 0.84, -0.38), scale=(0.13, 0.13, 0.13), components=[
        {"type": "MeshRenderer", "primitive": "Sphere", "materials": ["Materials/Rope"]},
        {"type": "Rigidbody", "mass": 0.2, "isKinematic": True},
        {"type": "SphereCollider", "enabled": False}])
    return node("Rope", children=pieces + [knot])


def hostage():
    look = character_look("Rig", hostage_style)
    character = node("Character", layer="Girl", components=[
        {"type": "girlBehaviour", "animator2": "Character", "shengzi": "Rope"},
        {"type": "Animator", "controller": "Animations/Hostage"},
        {"type": "PoseDriver", "clip": "Poses/Hostage", "skeleton": "Character/Pose"},
    ], children=[node("Pose", children=[figure.pose_tree()]), look_node(look)])
    root = node("Hostage", children=[
        character,
        rope(),
        node("Rig", components=[figure.rig_component("Character/Pose/Hips")],
             children=[figure.rig_tree("Girl", "Rig")]),
    ])
    write("Characters/Hostage.json", root)


def build():
    enemy("Enemy", enemy_style, 1, False)
    enemy("ArmoredEnemy", armored_style, 3, True)
    enemy("Walker", enemy_style, 1, False, walker=ONE_WAY)
    enemy("LoopWalker", enemy_style, 1, False, walker=LOOP)
    enemy("ArmoredWalker", armored_style, 3, True, walker=ONE_WAY)
    player()
    hostage()
