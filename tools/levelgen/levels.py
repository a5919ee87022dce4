"""The thirty levels, as compact descriptions. Each function builds one
level; `FEWEST` holds the fewest throws that win it, as the solver found."""
from kit import LOW_WALL, WALL_HEIGHT, Level

S, P, R = "Sickle", "Poison", "RPG"


def level1():
    # Aim: one enemy straight ahead in an open yard; the rims end the sickle.
    L = Level(1, [S, S], floor="GroundGrass")
    L.hint_clear = True
    L.room(-3, -5, 3, 5)
    L.player(0, -4)
    L.enemy(0, 3)
    return L


def level2():
    # Ricochet: the blue wall on the right sends the sickle round the cover.
    L = Level(2, [S, S])
    L.room(-3, -5, 3, 5, sides="e")
    L.wall(-3, 0.8, 1.7, 1.3, height=LOW_WALL, name="Cover")
    L.player(-1, -4)
    L.enemy(0.3, 3.6)
    return L


def level3():
    # Lined up: the two stand on one line from you; a sickle kills and flies
    # on, so one throw along that line takes both.
    L = Level(3, [S, S], floor="GroundSand")
    L.room(-3, -5, 3, 5, sides="n")
    L.wall(-2.6, 0.5, -1.6, 1.5, height=LOW_WALL, name="Crate")
    L.player(-2, -4)
    L.enemy(-0.2, 0.6)
    L.enemy(1.0, 3.4)
    return L


def level4():
    # Hostage: she waits beside the enemy; free her by hitting him.
    L = Level(4, [S, S], floor="GroundStone")
    L.room(-2.5, -5, 2.5, 5, sides="ew")
    L.player(0, -4)
    L.hostage(-1.2, 2.6)
    L.enemy(1.1, 3.6)
    return L


def level5():
    # A U: he waits at the foot of the other arm; bounce twice, off the far
    # wall and the side, to come down to him.
    L = Level(5, [S, S])
    L.room(-3, -5, 3, 5, sides="new")
    L.wall(-0.7, -5, 0.7, 1.6, height=LOW_WALL, name="Middle")
    L.player(-1.9, -4)
    L.enemy(1.9, -2.6)
    return L


def level6():
    # Armour: three hits, each sickle sticks in him.
    L = Level(6, [S, S, S, S], floor="GroundStone")
    L.room(-3, -5, 3, 5, sides="nsew")
    L.wall(-0.4, -0.4, 0.4, 0.4, height=LOW_WALL, name="Pillar")
    L.player(0, -4)
    L.enemy(1.3, 3.2, armoured=True)
    return L


def level7():
    # Barrel: one hit on it takes the whole group.
    L = Level(7, [S, S], floor="GroundSand")
    L.room(-3, -5, 3, 5, sides="new")
    L.player(-1, -4)
    L.barrel(1.3, 2.3)
    L.enemy(0.1, 3.2)
    L.enemy(2.4, 3.1)
    L.enemy(1.2, 3.6)
    return L


def level8():
    # Multiply gate: one sickle becomes three.
    L = Level(8, [S, S], floor="GroundTiles")
    L.room(-3, -5, 3, 5, sides="ew")
    L.gate(0, -2)
    L.player(0, -4)
    L.enemy(0, 3)
    L.enemy(0.87, 2.92)
    L.enemy(1.71, 2.7)
    return L


def level9():
    # Exploding button: the wall keeps the sickle out, the charge does not.
    L = Level(9, [S, S], floor="GroundStone")
    L.pitch = 46
    L.room(-2.6, -5, 2.6, 5, sides="ew")
    L.wall(-2.6, 1.0, 2.6, 1.5, height=LOW_WALL, name="Barrier")
    L.button(1.6, 0.8, ["Charge"])
    L.charge(0, 3.2)
    L.player(0, -4)
    L.enemy(-1.2, 3.1)
    L.enemy(1.3, 3.3)
    return L


def level10():
    # Stage finale: round the corner off the wall, into the barrel, past the hostage.
    L = Level(10, [S, S, S])
    L.ground(-3, -5, 3, 1)
    L.ground(-3, 1, 3, 5)
    L.wall(-3.5, -5, -3, 5, name="WallWest")
    L.boundary(3, -5, 3.5, 5, name="EdgeEast")
    L.boundary(-3.5, 5, 3.5, 5.5, name="EdgeNorth")
    L.boundary(-3.5, -5.5, 3.5, -5, name="EdgeSouth")
    L.wall(-0.8, 0.8, 3, 1.3, height=LOW_WALL, name="Divider")
    L.player(0.5, -4)
    L.barrel(1.6, 3.4)
    L.enemy(0.6, 3.8)
    L.enemy(2.4, 2.6)
    L.hostage(-1.8, 3.6)
    L.enemy(-2.2, -1.0)
    return L


def pen(L, x0, z0, x1, z1, open_side=None, height=LOW_WALL, t=0.3):
    """Low walls round a rectangle; `open_side` (n, s, e, w) is left out."""
    sides = {"s": (x0 - t, z0 - t, x1 + t, z0), "n": (x0 - t, z1, x1 + t, z1 + t),
             "w": (x0 - t, z0, x0, z1), "e": (x1, z0, x1 + t, z1)}
    for side, rect in sides.items():
        if side != open_side:
            L.wall(*rect, height=height, name="Pen")


def level11():
    # Flask: the enemy is walled in; the flask's arc goes over the wall.
    L = Level(11, [P, P], floor="GroundGrass")
    L.hint_clear = True
    L.room(-3, -5, 3, 5)
    L.player(0, -4)
    pen(L, -0.4, 1.8, 2.0, 3.8)
    L.enemy(0.8, 2.8)
    return L


def level12():
    # Vanishing button: it takes the glass door away; the next throw goes in.
    L = Level(12, [S, S, S], floor="GroundTiles")
    L.room(-3, -5, 3, 5, sides="ew")
    L.player(0, -4)
    pen(L, -1.5, 2.0, 1.5, 4.2, open_side="s", height=WALL_HEIGHT)
    L.vanishing(-1.8, 1.7, 1.8, 2.0, name="Door")
    L.button(-2.3, 0.4, ["Door"], vanish=True, heading=-32)
    L.enemy(0, 3.1)
    return L


def level13():
    # Breakable crates: a sickle smashes one and comes back; the next flies through the gap.
    L = Level(13, [S, S, S], floor="GroundWood")
    L.room(-3, -5, 3, 5, sides="ew")
    L.player(-0.8, -4)
    for x in (-2.5, -1.5, -0.5, 0.5, 1.5, 2.5):
        L.crate(x, 1.2)
    L.enemy(0.5, 3.2)
    return L


def level14():
    # Rope: cut it and the box drops on the enemy down in the pit.
    L = Level(14, [S, S], floor="GroundStone")
    L.pitch = 46  # steep enough to see into the pit
    L.room(-2.4, -5, 2.4, 4, floor=False)
    # The rope hangs off to the right of your line: aim at it.
    L.player(-1.2, -4)
    # He stands at the back of the pit, where the camera sees down to him.
    L.pit(0.8, 0.1, (-2.4, -5, 2.4, 4), size=2.0, depth=2.3)
    L.hanging_box(0.8, 0.6, ground=-2.3, post_x=2.45)
    return L


def level15():
    # Falling block: the button takes its ledge away and it drops into the pen.
    L = Level(15, [S, S], floor="GroundSand")
    L.room(-3, -5, 3, 5)
    L.player(0, -4)
    pen(L, -2.1, 1.6, -0.1, 3.6)
    L.enemy(-1.1, 2.6)
    L.shelf(-1.1, 2.6, 2.6)
    L.block(-1.1, 2.6, y=2.6)
    L.button(1.8, 1.2, ["Shelf"], vanish=True, heading=20)
    return L


def level16():
    # A walker down a long corridor: he zigzags between the screens towards
    # you; the corridor's walls send a sickle round them to stop him.
    L = Level(16, [S, S], floor="GroundGrass")
    L.room(-1.8, -5, 1.8, 5, sides="ew")
    L.player(0.6, -4)
    L.wall(-1.8, -0.6, 0.4, -0.2, height=LOW_WALL, name="ScreenWest")
    L.wall(-0.4, 1.4, 1.8, 1.8, height=LOW_WALL, name="ScreenEast")
    L.walker([(1.0, 4.2), (-1.1, 3.0), (-1.1, 0.4), (1.1, 0.1), (1.1, -2.6)], 9.0)
    return L


def level17():
    # A patrol: he walks round and round behind the wall; throw as he passes the gap.
    L = Level(17, [S, S], floor="GroundStone")
    L.room(-3, -5, 3, 5, sides="nsew")
    L.player(0, -4)
    L.wall(-3, 1.0, 0.6, 1.4, height=LOW_WALL, name="CoverWest")
    L.wall(1.6, 1.0, 3, 1.4, height=LOW_WALL, name="CoverEast")
    L.walker([(-2.0, 2.4), (2.0, 2.4), (2.0, 3.8), (-2.0, 3.8)], 6.0, loop=True)
    return L


def level18():
    # Moving box: the only way into his nook is off the box's face as it slides by.
    L = Level(18, [S, S], floor="GroundTiles")
    L.room(-3, -5, 3, 5)
    L.player(1.2, -4)
    L.wall(-2.6, -2.2, -0.4, -1.8, height=LOW_WALL, name="NookSouth")
    L.wall(-0.8, -1.8, -0.4, 0.0, height=LOW_WALL, name="NookEast")
    L.wall(-3.0, -2.2, -2.6, 0.0, height=LOW_WALL, name="NookWest")
    L.enemy(-1.8, -1.0)
    L.moving_box(-2.0, 3.5, (3.0, 0, 0), 1.5)
    return L


def level19():
    # Electrified floor: the walker in the pen steps on it; keep a throw until he falls.
    L = Level(19, [S, S], floor="GroundWood")
    L.room(-3, -5, 3, 5, sides="e")
    L.player(1.4, -4)
    L.wall(-3, 0.8, 1.6, 1.2, height=LOW_WALL, name="Cover")
    L.enemy(0.2, 3.4)
    pen(L, -2.9, -3.0, -0.3, 0.4)
    L.zone(-1.6, -1.4)
    L.walker([(-1.6, 0.0), (-1.6, -2.6)], 5.0)
    return L


def level20():
    # Stage finale in a split room: the armoured walker comes down the west
    # bay and shrugs off a sickle; the flask does not. His mate waits in the
    # closed east bay, for a sickle off its walls.
    L = Level(20, [S, P, S], floor="GroundSand")
    L.room(-3, -5, 3, 5, sides="ew")
    L.player(0.5, -4)
    L.wall(-0.2, 1.2, 0.2, 5, name="Divider")
    L.wall(0.9, 0.8, 3, 1.2, height=LOW_WALL, name="Cover")
    L.enemy(1.8, 3.4)
    L.walker([(-2.0, 3.5), (-2.0, -2.8)], 9.0, armoured=True)
    return L


def level21():
    # Rocket: it flies straight and bursts; one burst takes the pair standing
    # together round the corner of the L.
    L = Level(21, [R, R], floor="GroundTiles")
    L.room(-3, -5, 3, 5, floor=False)
    L.cut_corner(0.6, -5, 3, -1.2)
    L.player(-1.6, -4)
    L.enemy(1.4, 3.4)
    L.enemy(2.1, 2.8)
    return L


def level22():
    # Gate and wall: the three sickles from the gate bank off the wall behind the cover.
    L = Level(22, [S, S], floor="GroundStone")
    L.room(-3, -5, 3, 5, sides="e")
    L.player(-1.5, -4)
    L.gate(0.2, -1.6, heading=25)
    L.wall(-3, 1.0, 1.4, 1.4, height=LOW_WALL, name="Cover")
    L.enemy(-1.6, 3.4)
    L.enemy(-0.3, 3.8, scarf=True)  # the gang's leader
    L.enemy(0.9, 3.3)
    return L


def level23():
    # A hall of pillars: the armoured one takes three hits, or one throw
    # into the barrel by him, through a narrow gap or off a pillar; the
    # pillar before it keeps the plain line off it.
    L = Level(23, [S, S, S], floor="GroundSand")
    L.room(-3, -5, 3, 5, sides="w")
    L.player(1.2, -4)
    for x in (-2.0, 0.0, 2.0):
        L.wall(x - 0.35, 1.05, x + 0.35, 1.75, height=LOW_WALL, name="Pillar")
    for x in (-1.0, 1.0):
        L.wall(x - 0.35, -1.35, x + 0.35, -0.65, height=LOW_WALL, name="Pillar")
    L.barrel(-0.4, 3.0)
    L.enemy(0.8, 3.4, armoured=True)
    L.enemy(-1.6, 3.6)
    L.enemy(1.8, 3.7)  # clear of the armoured one, so each emote reads
    return L


def level24():
    # Behind her: the only way into his nook is off the far wall and through the hostage.
    L = Level(24, [S, S], floor="GroundWood")
    L.room(-3, -5, 3, 5, sides="n")
    L.player(-1.5, -4)
    L.wall(1.2, 1.4, 1.5, 3.4, height=LOW_WALL, name="NookWest")
    L.wall(2.7, 1.4, 3.0, 3.4, height=LOW_WALL, name="NookEast")
    L.wall(1.2, 1.1, 3.0, 1.4, height=LOW_WALL, name="NookSouth")
    # She stands aside of him, on the line a bounce comes in along, so both
    # are seen.
    L.enemy(2.3, 2.25)
    L.hostage(1.8, 3.2)
    return L


def level25():
    # Sliding box and button: hit the button when the box is out of the way.
    L = Level(25, [S, S], floor="GroundTiles")
    L.room(-3, -5, 3, 5, sides="w")
    L.player(0.5, -4)
    L.wall(-3, 1.6, 3, 2.0, height=LOW_WALL, name="Barrier")
    L.button(1.8, 1.45, ["Charge"], heading=15)
    L.moving_box(1.8, 0.2, (-2.6, 0, 0), 1.2)
    L.charge(0.2, 3.4)
    L.enemy(-1.2, 3.3, scarf=True)
    L.enemy(1.6, 3.5, scarf=True)
    return L


def level26():
    # Patrol behind the vases: the flask finds him where the sickle cannot.
    L = Level(26, [S, P], floor="GroundGrass")
    L.room(-3, -5, 3, 5, sides="ew")
    L.player(0, -4)
    for x in (-2.0, -1.0, 0.0, 1.0, 2.0):
        L.vase(x, 1.6)
    L.wall(-3, 2.2, 3, 2.5, height=LOW_WALL, name="Fence")
    L.enemy(2.3, 0.6)
    L.walker([(-2.0, 3.0), (2.0, 3.0), (2.0, 3.8), (-2.0, 3.8)], 5.0, loop=True)
    return L


def level27():
    # Rope round the corner: only a bounce off the wall crosses the rope.
    L = Level(27, [S, S], floor="GroundStone")
    L.pitch = 46  # steep enough to see into the pit
    L.room(-2.4, -5, 2.4, 4, sides="w", floor=False)
    L.player(1.4, -4)
    L.wall(-0.5, -1.6, 2.4, -1.2, height=LOW_WALL, name="Cover")
    L.pit(-0.8, 0.4, (-2.4, -5, 2.4, 4), size=2.0, depth=2.3)
    L.hanging_box(-0.8, 0.9, ground=-2.3, post_x=-2.45)
    return L


def level28():
    # A vase before the button: smash it, press the button, the ledge goes and the block drops.
    L = Level(28, [S, S, S], floor="GroundWood")
    L.room(-3, -5, 3, 5, sides="ew")
    L.player(-0.5, -4)
    L.wall(-3, 0.4, 1.4, 0.8, height=LOW_WALL, name="WallWest")
    L.wall(2.4, 0.4, 3, 0.8, height=LOW_WALL, name="WallEast")
    L.vase(1.9, 0.6)
    L.button(1.9, 1.6, ["Shelf"], vanish=True, heading=20)
    pen(L, -2.2, 1.6, -0.2, 3.4)
    L.enemy(-1.2, 2.5)
    L.shelf(-1.2, 2.5, 2.6)
    L.block(-1.2, 2.5, y=2.6)
    return L


def level29():
    # Live wire and rockets: the pair goes with one rocket, the guard with
    # another; the walker coming down the sunken lane is out of their reach
    # and is the wire's. Keep the last rocket in hand until he has fallen:
    # the level is lost the moment it is spent with him still standing.
    L = Level(29, [R, R, R], floor="GroundSand")
    L.pitch = 36  # lower than most, so that the walker down in the lane stands tall enough
    L.room(-2.8, -5, 2.8, 3.8, floor=False)
    # The lane keeps well clear of the rims and of the others: no rocket's
    # burst reaches down to him.
    L.sunken(-0.7, -1.8, 0.7, 2.1, (-2.8, -5, 2.8, 3.8), depth=1.6)
    L.player(1.6, -4)
    L.enemy(-2.3, -3.3)  # the pair side by side, not one behind the other
    L.enemy(-1.5, -4.1)
    L.enemy(2.3, 2.8, name="Guard")
    L.zone(0, 0.4, ground=-1.6, size=1.4)
    L.walker([(0, 1.7), (0, -1.4)], 9.0, y=-1.6)
    return L


def level30():
    # Finale in a T: the armoured walker comes out of the east arm and down
    # the stem towards you; three hits stop him, and only the gate's three
    # sickles give them in one throw. The pair in the west arm, behind the
    # cover, goes with one sickle off a wall.
    L = Level(30, [S, S, S], floor="GroundStone")
    t = 0.5
    L.ground(-1.6, -5, 1.8, 1.2)
    L.ground(-2.8, 1.2, 2.8, 5)
    L.wall(-1.6 - t, -5, -1.6, 1.2 - t, name="WallStemWest")
    L.wall(1.8, -5, 1.8 + t, 1.2 - t, name="WallStemEast")
    L.wall(-2.8 - t, 1.2 - t, -1.6, 1.2, name="WallShoulderWest")
    L.wall(1.8, 1.2 - t, 2.8 + t, 1.2, name="WallShoulderEast")
    L.wall(-2.8 - t, 1.2, -2.8, 5, name="WallBarWest")
    L.wall(2.8, 1.2, 2.8 + t, 5, name="WallBarEast")
    L.boundary(-2.8 - t, 5, 2.8 + t, 5 + t, name="EdgeNorth")
    L.boundary(-1.6 - t, -5 - t, 1.8 + t, -5, name="EdgeSouth")
    # the outer walls' tops, so that the whole T is in view
    L.frame_points += [(-2.8 - t, WALL_HEIGHT, 5), (2.8 + t, WALL_HEIGHT, 5),
                       (-2.8 - t, WALL_HEIGHT, 1.2 - t), (2.8 + t, WALL_HEIGHT, 1.2 - t)]
    L.side_margin = 0.03
    L.player(1.0, -4.2)
    L.wall(-2.8, 1.6, -0.6, 2.0, height=LOW_WALL, name="Cover")
    L.gate(1.0, -2.4)
    L.enemy(-2.3, 4.3)
    L.enemy(-1.3, 3.3)
    L.walker([(2.3, 4.2), (1.0, 3.0), (1.0, -0.8)], 10.0, armoured=True)
    return L


LEVELS = [level1, level2, level3, level4, level5, level6, level7, level8, level9, level10,
          level11, level12, level13, level14, level15, level16, level17, level18, level19, level20,
          level21, level22, level23, level24, level25, level26, level27, level28, level29, level30]

# Fewest throws that win each level (from the solver's table).
FEWEST = {n: 1 for n in range(1, 31)}
FEWEST.update({6: 3, 12: 2, 13: 2, 20: 2, 26: 2, 28: 2, 29: 2, 30: 2})
