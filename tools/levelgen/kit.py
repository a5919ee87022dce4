"""Pieces of a level: the arena (floors, reflecting walls, boundaries), the
player, enemies, hostage and hazards, written as the node trees of a level
template. A `Level` collects them and frames its camera."""
import math

import framing

WALL_HEIGHT = 2.0      # reflecting walls: tall and blue
LOW_WALL = 1.4        # covers inside the arena and the near wall: the camera sees over them
BOUNDARY_HEIGHT = 1.25 # boundaries that end the sickle: low and dark, still above the flight height of 1
THICK = 0.5
EMOTE_SIZE = 0.55  # an enemy's emote, world units across
# A hung rope: a thick tan strip with a dark border, so it reads against the
# light floor and the dark pit alike.
# A hung rope's top, on the arm of a crane: above the sickle's sphere (up to
# 1.35) by more than a step of its flight, low enough to frame below the
# level caption.
ROPE_TOP = 2.6
CRANE_BEAM = 0.16
ROPE_LOOK = {"type": "LineRenderer", "width": 0.09, "color": "#E0A050", "outlineWidth": 0.025,
             "outlineColor": "#3A2412"}


def r(v):
    if isinstance(v, float):
        v = round(v, 4)
        return int(v) if v == int(v) else v
    if isinstance(v, (list, tuple)):
        return [r(x) for x in v]
    return v


def node(name, position=None, rotation=None, scale=None, components=None, children=None, **extra):
    n = {"name": name}
    for key in ("template", "tag", "layer", "active"):
        if key in extra:
            n[key] = extra.pop(key)
    if extra:
        raise ValueError("unknown node keys %s" % extra)
    if position is not None:
        n["position"] = r(list(position))
    if rotation is not None and any(abs(x) > 1e-9 for x in rotation):
        n["rotation"] = r(list(rotation))
    if scale is not None:
        n["scale"] = r(list(scale))
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def box(name, center, size, material, layer, tag=None, collider=True, active=True):
    components = [{"type": "MeshRenderer", "primitive": "Box", "materials": ["Materials/" + material]}]
    if collider:
        components.append({"type": "BoxCollider"})
    extra = {"layer": layer}
    if tag:
        extra["tag"] = tag
    if not active:
        extra["active"] = False
    return node(name, center, scale=size, components=components, **extra)


def scarf_of(enemy):
    """A scarf round an enemy's neck: a mesh authored on the pose skeleton
    that takes over the skeleton of his head, so that it stays on his body
    as it tumbles. It only dresses him; it has no collider."""
    return node("Scarf", components=[
        {"type": "SkinnedMeshRenderer", "materials": ["Materials/Scarf"],
         "bones": [enemy + "/Character/Pose/Hips/Spine/Head"],
         "pieces": [{"bone": 0, "shape": "Cylinder", "position": [0, 0.02, 0], "scale": [0.34, 0.1, 0.31]},
                    {"bone": 0, "shape": "Box", "position": [0.08, -0.1, 0.15], "rotation": [15, 0, 12],
                     "scale": [0.11, 0.24, 0.03]}]},
        {"type": "BonesBehavior", "skinnedMeshRenderer": enemy + "/Character/Look/Head"}])


def emote_top(armoured):
    """How high above an enemy's feet his emote reaches: it is framed below
    the level caption and the coins. An armoured one's sits above his
    health bar."""
    return (2.45 if armoured else 2.2) + EMOTE_SIZE / 2


def heading_of(dx, dz):
    return math.degrees(math.atan2(dx, dz)) % 360


class Level:
    def __init__(self, number, weapons, floor="Floor"):
        self.number = number
        self.weapons = list(weapons)
        self.floor_material = floor
        self.children = []
        self.frame_points = []
        self.figures = []  # (x, z, ground) of every enemy and the hostage
        self.names = set()
        self.pitch = 42.0
        self.stars = None
        self.hint_clear = False  # keep enemies out of the screen's lower third (a hint shows there)
        self.side_margin = 0.0  # of the screen's width, kept free at the left and the right

    # --- naming -------------------------------------------------------------

    def name(self, base):
        if base not in self.names:
            self.names.add(base)
            return base
        i = 2
        while "%s%d" % (base, i) in self.names:
            i += 1
        self.names.add("%s%d" % (base, i))
        return "%s%d" % (base, i)

    def add(self, n):
        self.children.append(n)
        return n["name"]

    # --- arena --------------------------------------------------------------

    def ground(self, x0, z0, x1, z1, y=0.0, material=None, name="Floor"):
        """A floor slab whose top is at height y."""
        self.frame_points += [(x0, y, z0), (x1, y, z0), (x0, y, z1), (x1, y, z1)]
        return self.add(box(self.name(name), ((x0 + x1) / 2, y - 0.25, (z0 + z1) / 2), (x1 - x0, 0.5, z1 - z0),
                            material or self.floor_material, "Wall"))

    def wall(self, x0, z0, x1, z1, height=WALL_HEIGHT, name="Wall", y=0.0):
        """A reflecting wall filling the ground rectangle (x0, z0)-(x1, z1)."""
        return self.add(box(self.name(name), ((x0 + x1) / 2, y + height / 2, (z0 + z1) / 2),
                            (abs(x1 - x0), height, abs(z1 - z0)), "Wall", "Wall"))

    def boundary(self, x0, z0, x1, z1, name="Edge"):
        """A low dark rim that ends a sickle and a rocket without a bounce."""
        return self.add(box(self.name(name), ((x0 + x1) / 2, BOUNDARY_HEIGHT / 2, (z0 + z1) / 2),
                            (abs(x1 - x0), BOUNDARY_HEIGHT, abs(z1 - z0)), "Boundary", "BurstWall", tag="End"))

    def room(self, x0, z0, x1, z1, sides="", floor=True):
        """A rectangular room: floor and four sides just outside it; `sides`
        names the reflecting ones (n, s, e, w), the others are boundaries."""
        self.room_rect = (x0, z0, x1, z1)
        if floor:
            self.ground(x0, z0, x1, z1)
        t = THICK
        edges = {"n": (x0 - t, z1, x1 + t, z1 + t), "s": (x0 - t, z0 - t, x1 + t, z0),
                 "e": (x1, z0, x1 + t, z1), "w": (x0 - t, z0, x0, z1)}
        names = {"n": "North", "s": "South", "e": "East", "w": "West"}
        for side in "nsew":
            rect = edges[side]
            if side in sides:
                # the near wall stays low so that it does not hide the player
                self.wall(*rect, height=LOW_WALL if side == "s" else WALL_HEIGHT, name="Wall" + names[side])
            else:
                self.boundary(*rect, name="Edge" + names[side])

    def cut_corner(self, x0, z0, x1, z1):
        """Makes a room an L: takes away the floor of a corner rectangle of the
        room (laid by `room(..., floor=False)`) and rims the two inner edges.
        The corner must touch the room's south side, at its west or east end."""
        rx0, rz0, rx1, rz1 = self.room_rect
        if x0 <= rx0:
            self.ground(x1, rz0, rx1, z1)
            self.boundary(x1 - THICK, z0, x1, z1, name="EdgeCorner")
        else:
            self.ground(rx0, rz0, x0, z1)
            self.boundary(x0, z0, x0 + THICK, z1, name="EdgeCorner")
        self.ground(rx0, z1, rx1, rz1)
        self.boundary(x0, z1, x1, z1 + THICK, name="EdgeCorner")

    # --- people -------------------------------------------------------------

    def player(self, x, z, heading=0.0):
        self.player_at = (x, z)
        self.frame_points += [(x, 0, z), (x, 1.8, z), (x, 0, z - 0.6)]
        return self.add(node("Player", (x, 0, z), (0, heading, 0), template="Characters/Player"))

    def _face_player(self, x, z):
        if not hasattr(self, "player_at"):
            raise ValueError("Level%d: place the player before the figures that face it" % self.number)
        px, pz = self.player_at
        return heading_of(px - x, pz - z)

    def enemy(self, x, z, armoured=False, y=0.0, facing=None, name="Enemy", scarf=False):
        template = "Characters/ArmoredEnemy" if armoured else "Characters/Enemy"
        self.figures.append((x, z, y))
        self.frame_points += [(x, y, z), (x, y + emote_top(armoured), z)]
        face = self._face_player(x, z) if facing is None else facing
        own = self.name(name)
        return self.add(node(own, (x, y, z), (0, face, 0), template=template,
                             children=[scarf_of(own)] if scarf else None))

    def walker(self, points, seconds, loop=False, armoured=False, name="Walker", y=0.0):
        """An enemy walking through `points` (world x, z on ground at height
        y) in `seconds`: once to the last point, where it attacks, or round
        and round when `loop`."""
        x, z = points[0]
        kind = ("Armored" if armoured else "") + ("LoopWalker" if loop else "Walker")
        own = self.name(name)
        marks = []
        for i, (px, pz) in enumerate(points[1:]):
            marks.append(node("Path%d" % i, (px - x, 0, pz - z)))
            self.figures.append((px, pz, y))
            self.frame_points += [(px, max(y, 0.0), pz), (px, y + emote_top(armoured), pz)]
        if loop:
            marks.append(node("Path%d" % len(points[1:]), (0, 0, 0)))
        self.figures.append((x, z, y))
        # one down in a lane is framed by its rim
        self.frame_points += [(x, max(y, 0.0), z), (x, y + emote_top(armoured), z)]
        paths = ["%s/Path%d" % (own, i) for i in range(len(marks))]
        overrides = {"Character": {"EnemyController": {"paths": paths, "isloop": loop, "time": seconds}}}
        n = node(own, (x, y, z), template="Characters/" + kind, children=marks)
        n["overrides"] = overrides
        return self.add(n)

    def hostage(self, x, z, facing=None):
        self.figures.append((x, z, 0.0))
        self.frame_points += [(x, 0, z), (x, 1.6, z)]
        face = self._face_player(x, z) if facing is None else facing
        return self.add(node("Hostage", (x, 0, z), (0, face, 0), template="Characters/Hostage"))

    # --- hazards ------------------------------------------------------------

    def barrel(self, x, z):
        return self.add(node(self.name("Barrel"), (x, 0.6, z), template="Props/Barrel"))

    def crate(self, x, z):
        return self.add(node(self.name("Crate"), (x, 0.5, z), template="Props/BreakableCrate"))

    def vase(self, x, z):
        return self.add(node(self.name("Vase"), (x, 0.35, z), template="Props/BreakableVase"))

    def gate(self, x, z, copies=3, heading=0.0):
        n = node(self.name("Gate"), (x, 1, z), (0, heading, 0), template="Props/MultiplyGate")
        if copies != 3:
            n["overrides"] = {".": {"MultiplyBehavior": {"multiplyNum": copies}}}
        return self.add(n)

    def charge(self, x, z, y=0.3):
        """A bundle that an exploding button sets off."""
        return self.add(node(self.name("Charge"), (x, y, z), scale=(0.45, 0.45, 0.45), components=[
            {"type": "MeshRenderer", "primitive": "Box", "materials": ["Materials/Charge"]}]))

    def button(self, x, z, targets, vanish=False, heading=0.0):
        """A button whose face is hit by a throw flying at `heading`."""
        fields = {"target": targets}
        overrides = {".": {"ButtonController": fields}}
        if vanish:
            fields["buttonType"] = "xiaoshi"
            overrides["Cap"] = {"MeshRenderer": {"materials": ["Materials/ButtonVanish"]}}
            overrides["CapTop"] = {"MeshRenderer": {"materials": ["Materials/ButtonVanish"]}}
        n = node(self.name("Button"), (x, 1, z), (0, heading, 0), template="Props/ExplodingButton")
        n["overrides"] = overrides
        self.frame_points.append((x, 1.3, z))
        return self.add(n)

    def vanishing(self, x0, z0, x1, z1, height=WALL_HEIGHT, name="Shutter"):
        """A wall that a vanishing button takes away; it reflects the sickle until then."""
        self.frame_points += [(x0, height, z0), (x1, height, z1)]
        return self.add(box(self.name(name), ((x0 + x1) / 2, height / 2, (z0 + z1) / 2),
                            (abs(x1 - x0), height, abs(z1 - z0)), "Vanish", "Wall"))

    def shelf(self, x, z, y, size=1.6):
        """A ledge holding a falling block at height y; a vanishing button takes it away."""
        return self.add(box(self.name("Shelf"), (x, y - 0.1, z), (size, 0.2, size), "Vanish", "Static"))

    def block(self, x, z, y=None):
        """A heavy block that crushes the enemies it lands on; without y it stands on the floor."""
        y = 0.75 if y is None else y + 0.75
        self.frame_points.append((x, y + 0.75, z))
        return self.add(node(self.name("Block"), (x, y, z), template="Props/FallingBlock"))

    def zone(self, x, z, ground=0.0, size=3.0):
        """An electrified floor `size` square (the prop is 3 across)."""
        scale = None if size == 3.0 else (size / 3.0, 1, size / 3.0)
        return self.add(node(self.name("Zone"), (x, ground + 0.1, z), scale=scale, template="Props/ElectricZone"))

    def moving_box(self, x, z, stroke, seconds):
        n = node(self.name("MovingBox"), (x, 1, z), template="Props/MovingBox")
        n["overrides"] = {".": {"MoveBoxController": {"dir": list(stroke), "Time": seconds}}}
        self.frame_points += [(x, 2, z), (x + stroke[0], 2, z + stroke[2])]
        return self.add(n)

    def pit(self, x, z, floor_rect, size=3.0, depth=1.5):
        """A square hole of `size` in the floor rectangle (x0, z0, x1, z1),
        `depth` deep: the sickle flies over the heads of enemies in it."""
        h = size / 2
        self.sunken(x - h, z - h, x + h, z + h, floor_rect, depth, name="Pit")

    def sunken(self, x0, z0, x1, z1, floor_rect, depth, name="Lane"):
        """A rectangular hole (x0, z0)-(x1, z1) in the floor rectangle, `depth`
        deep, with a floor and dark sides: weapons in flight pass over the
        heads of those in it."""
        fx0, fz0, fx1, fz1 = floor_rect
        for rect in ((fx0, fz0, fx1, z0), (fx0, z1, fx1, fz1), (fx0, z0, x0, z1), (x1, z0, fx1, z1)):
            if rect[2] - rect[0] > 1e-6 and rect[3] - rect[1] > 1e-6:
                self.ground(*rect)
        x, z, sx, sz = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
        self.add(box(self.name(name + "Floor"), (x, -depth - 0.25, z), (sx, 0.5, sz), self.floor_material, "Static"))
        for side, cx, cz, wx, wz in (("North", x, z1 + 0.1, sx, 0.2), ("South", x, z0 - 0.1, sx, 0.2),
                                     ("East", x1 + 0.1, z, 0.2, sz), ("West", x0 - 0.1, z, 0.2, sz)):
            self.add(box(self.name(name + side), (cx, -depth / 2 - 0.25, cz), (wx, depth - 0.5, wz), "Boundary", "Static"))

    def hanging_box(self, x, z, ground, post_x):
        """An enemy standing at height `ground` under a box hung on a rope:
        cutting the rope drops the box on him. The rope hangs from the end of
        a crane's arm whose post stands on the rim at `post_x`, so that what
        holds the box is in view."""
        self.enemy(x, z, y=ground, name="EnemyBelow")
        del self.frame_points[-2:]  # framed by the rim of his pit
        solver = self.name("RopeSolver")
        box_name = self.name("HangingBox")
        # The box hangs below the sickle's flight (its sphere reaches down to
        # 0.65; a sickle that struck the box would shove it off its line), so
        # he stands at least 2.3 below the floor.
        scale = 0.6
        centre = ground + framing.FIGURE_HEIGHT + 0.35 + scale / 2  # clear of him as he bobs in his taunt
        rope = solver + "/Rope"
        self.add(node(solver, components=[{"type": "RopeSolver"},
                                          {"type": "RopeController", "boxRigidbody": box_name}],
                      children=[node("Rope", components=[
                          {"type": "Rope", "path": [[x, ROPE_TOP, z], [x, centre + scale / 2, z]], "resolution": 10,
                           "pinStart": True, "loadBody": box_name, "loadAnchor": [0, 0.5, 0]},
                          ROPE_LOOK,
                          {"type": "RopeLine", "line": rope, "tail": rope + "/Tail"}],
                          children=[node("Tail", components=[ROPE_LOOK])])]))
        # A dark iron weight with a hazard band: it reads as heavy, and stands
        # out against the pit under it; its body is the falling block's.
        n = node(box_name, (x, centre, z), scale=(scale, scale, scale), template="Props/FallingBlock")
        n["overrides"] = {".": {"Rigidbody": {"mass": 5}},
                          "Block": {"MeshRenderer": {"materials": ["Materials/Weight"]}},
                          "Band": {"MeshRenderer": {"materials": ["Materials/Hazard"]}},
                          "Top": {"MeshRenderer": {"materials": ["Materials/WeightTop"]}}}
        self.add(n)
        self.crane(x, z, post_x)
        return box_name

    def crane(self, x, z, post_x):
        """A post on the rim at `post_x` and an arm over to the rope's top at
        (x, z): only a look, well above every flight, with no collider."""
        arm_y = ROPE_TOP + CRANE_BEAM / 2
        top = arm_y + CRANE_BEAM / 2
        self.add(box(self.name("CranePost"), (post_x, top / 2, z), (CRANE_BEAM, top, CRANE_BEAM), "Crane", "Default",
                     collider=False))
        reach = abs(post_x - x) + CRANE_BEAM / 2
        arm_x = (post_x + x) / 2 + (CRANE_BEAM / 4 if x > post_x else -CRANE_BEAM / 4)
        self.add(box(self.name("CraneArm"), (arm_x, arm_y, z), (reach, CRANE_BEAM, CRANE_BEAM), "Crane", "Default",
                     collider=False))
        self.add(box(self.name("CraneHook"), (x, ROPE_TOP - 0.04, z), (0.16, 0.08, 0.16), "WeightTop", "Default",
                     collider=False))
        self.frame_points += [(x, top, z), (post_x, top, z)]

    # --- the whole ----------------------------------------------------------

    def camera(self):
        left, right, top, bottom = framing.MARGIN
        return framing.frame(self.frame_points, self.pitch,
                             margin=(left + self.side_margin, right + self.side_margin, top, bottom))

    def check(self, cam):
        problems = []
        for x, z, y in self.figures:
            pixels = cam.figure_pixels(x, z, y)
            if pixels < framing.MIN_FIGURE_SHARE * framing.SCREEN_H:
                problems.append("figure at (%g, %g) is %.0f pixels tall" % (x, z, pixels))
            if self.hint_clear:
                feet = cam.screen((x, y, z))
                if feet and feet[1] < framing.SCREEN_H / 3:
                    problems.append("figure at (%g, %g) stands in the lower third" % (x, z))
        return problems

    def stars_for(self, fewest):
        """Three stars for the fewest throws, two for one more: thresholds in throws left."""
        given = len(self.weapons)
        return max(given - fewest - 1, 0), given - fewest

    def json(self, fewest):
        cam = self.camera()
        problems = self.check(cam)
        if problems:
            raise ValueError("Level%d: %s" % (self.number, "; ".join(problems)))
        star2, star3 = self.stars_for(fewest)
        controller = {"type": "LevelController", "bornParent": "Spawn", "_mainCamara": "Camera",
                      "peopleController": "Player/Character", "attackType": self.weapons,
                      "star2Num": star2, "star3Num": star3}
        camera = node("Camera", cam.position, (cam.pitch, cam.yaw, 0), components=[
            {"type": "Camera", "fieldOfView": framing.FIELD_OF_VIEW}],
            children=[node("EffectsCamera", components=[
                {"type": "Camera", "fieldOfView": framing.FIELD_OF_VIEW, "depth": 1}])])
        return {"name": "Level%d" % self.number, "components": [controller],
                "children": [camera, node("Spawn")] + self.children}
