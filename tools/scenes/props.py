"""Meshes shared by every park: the traffic light, the parking lot, the decorations' stages, the
speed strip, the robber and the station (tinted per park)."""

import math

from geometry import Mesh, box, cone, cylinder, gable_roof, sphere
from layout import COL_OFFSET, ROW, ROW_OFFSET

WHITE = (0.96, 0.96, 0.94)
DARK = (0.16, 0.16, 0.18)
STEEL = (0.55, 0.57, 0.60)
WOOD = (0.55, 0.36, 0.20)
STONE = (0.70, 0.70, 0.68)
BRONZE = (0.72, 0.45, 0.20)
SILVER = (0.80, 0.82, 0.86)
GOLD = (0.98, 0.78, 0.18)
LAMP_ON = (1.0, 0.95, 0.70)
SKIN = (0.96, 0.78, 0.62)
LOT = (0.30, 0.31, 0.34)


def traffic_light_pole():
    m = Mesh()
    cylinder(m, (0, 0, 0), 0.12, 3.2, DARK, sides=6)
    box(m, (0, 3.6, 0), (0.6, 1.0, 0.45), DARK)
    box(m, (0, 3.6, 0.26), (0.7, 1.1, 0.05), (0.95, 0.80, 0.10))
    box(m, (0, 0.1, 0), (0.6, 0.2, 0.6), STEEL)
    return m


def traffic_light_lamp():
    """The lens the traffic-light material colours (white vertex colours under it)."""
    m = Mesh()
    cylinder(m, (0, 0, 0), 0.22, 0.08, WHITE, sides=10)
    return m


def traffic_light_cover():
    m = Mesh()
    cylinder(m, (0, 0, 0), 0.25, 0.1, (0.1, 0.1, 0.1), sides=10)
    return m


def parking_spot():
    """The painted lines of one spot around its centre (cars park facing -z)."""
    m = Mesh()
    for x in (-ROW_OFFSET / 2, ROW_OFFSET / 2):
        box(m, (x, 0.035, 0.2), (0.12, 0.02, 4.6), WHITE)
    box(m, (0, 0.035, 2.45), (ROW_OFFSET, 0.02, 0.12), WHITE)
    return m


def parking_lot(rows):
    """The lot's surface for that many rows, around the start spot."""
    m = Mesh()
    x0, x1 = -1.7, (ROW - 1) * ROW_OFFSET + 1.7
    z0, z1 = -2.8, (rows - 1) * COL_OFFSET + 2.9
    box(m, ((x0 + x1) / 2, 0.015, (z0 + z1) / 2), (x1 - x0, 0.03, z1 - z0), LOT)
    for z in (z0, z1):
        box(m, ((x0 + x1) / 2, 0.05, z), (x1 - x0, 0.08, 0.25), WHITE)
    return m


def speed_strip():
    """Chevrons across the road, pointing the way the cars drive (+z)."""
    m = Mesh()
    box(m, (0, 0.045, 0), (4.6, 0.02, 5.0), (0.15, 0.45, 0.95))
    for k in range(3):
        z = -1.6 + k * 1.5
        for side in (-1, 1):
            cx = side * 0.95
            box(m, (cx, 0.06, z), (2.0, 0.02, 0.45), (1.0, 0.85, 0.15), yaw=side * 35.0)
    return m


def floodlight(stage):
    m = Mesh()
    height = [3.0, 4.5, 6.0, 7.5][stage]
    lamps = [1, 2, 4, 6][stage]
    trim = [STEEL, STEEL, SILVER, GOLD][stage]
    if stage < 2:
        cylinder(m, (0, 0, 0), 0.12, height, DARK, sides=6)
    else:
        for dx, dz in ((-0.4, -0.4), (0.4, -0.4), (0.4, 0.4), (-0.4, 0.4)):
            cylinder(m, (dx, 0, dz), 0.08, height, trim, sides=4, radius_top=None)
        for y in (height * 0.33, height * 0.66):
            box(m, (0, y, 0), (0.9, 0.08, 0.9), trim)
    box(m, (0, height, 0), (0.5 + 0.35 * lamps, 0.3, 0.3), trim)
    for i in range(lamps):
        x = (i - (lamps - 1) / 2) * 0.45
        box(m, (x, height + 0.35, 0.1), (0.38, 0.38, 0.2), LAMP_ON)
    box(m, (0, 0.1, 0), (1.1, 0.2, 1.1), STONE)
    return m


def trophy(stage):
    m = Mesh()
    metal = [BRONZE, SILVER, GOLD, GOLD][stage]
    s = [0.8, 1.0, 1.25, 1.7][stage]
    box(m, (0, 0.4 * s, 0), (1.4 * s, 0.8 * s, 1.4 * s), [STONE, STONE, (0.2, 0.2, 0.25), (0.5, 0.1, 0.15)][stage])
    cylinder(m, (0, 0.8 * s, 0), 0.35 * s, 0.2 * s, metal, sides=8)
    cylinder(m, (0, 1.0 * s, 0), 0.12 * s, 0.5 * s, metal, sides=6)
    cylinder(m, (0, 1.5 * s, 0), 0.25 * s, 0.9 * s, metal, sides=8, radius_top=0.6 * s)
    for side in (-1, 1):
        box(m, (side * 0.65 * s, 2.0 * s, 0), (0.15 * s, 0.5 * s, 0.12 * s), metal)
    if stage == 3:
        cone(m, (0, 2.45 * s, 0), 0.25 * s, 0.5 * s, (1.0, 0.95, 0.6), sides=5)
    return m


def balloons(stage):
    m = Mesh()
    colours = [(0.95, 0.25, 0.30), (0.25, 0.55, 0.95), (0.98, 0.80, 0.20), (0.40, 0.80, 0.35),
               (0.75, 0.40, 0.90)]
    if stage < 3:
        count = [1, 3, 5][stage]
        box(m, (0, 0.15, 0), (0.8, 0.3, 0.8), STONE)
        for i in range(count):
            angle = 2 * math.pi * i / max(count, 1)
            r = 0.0 if count == 1 else 0.9
            x, z = r * math.sin(angle), r * math.cos(angle)
            y = 3.2 + 0.5 * (i % 2)
            box(m, (x / 2, y / 2, z / 2), (0.04, y, 0.04), WHITE)
            sphere(m, (x, y + 0.6, z), 0.6, colours[i % len(colours)], rings=4, sides=8, squash=1.2)
        return m
    # a hot-air balloon tied down
    box(m, (0, 0.4, 0), (1.4, 0.8, 1.4), WOOD)
    for dx, dz in ((-0.6, -0.6), (0.6, -0.6), (0.6, 0.6), (-0.6, 0.6)):
        box(m, (dx, 1.8, dz), (0.05, 2.0, 0.05), DARK)
    sphere(m, (0, 4.8, 0), 2.2, (0.95, 0.35, 0.25), rings=6, sides=10, squash=1.15)
    cylinder(m, (0, 2.6, 0), 0.9, 0.8, (0.98, 0.80, 0.20), sides=10, radius_top=1.6)
    return m


def statue(stage):
    m = Mesh()
    material = [STONE, STONE, BRONZE, GOLD][stage]
    plinth = [1.0, 1.4, 2.0, 3.0][stage]
    box(m, (0, plinth / 2, 0), (1.8, plinth, 1.8), [(0.6, 0.6, 0.58), STONE, (0.45, 0.45, 0.5), WHITE][stage])
    y = plinth
    s = [1.0, 1.2, 1.4, 1.6][stage]
    # a driver raising a flag
    box(m, (0, y + 0.9 * s, 0), (0.7 * s, 1.0 * s, 0.45 * s), material)
    sphere(m, (0, y + 1.7 * s, 0), 0.32 * s, material, rings=4, sides=6)
    for side in (-1, 1):
        box(m, (side * 0.2 * s, y + 0.2 * s, 0), (0.25 * s, 0.5 * s, 0.3 * s), material)
    box(m, (0.5 * s, y + 1.6 * s, 0), (0.18 * s, 1.0 * s, 0.18 * s), material)
    box(m, (0.55 * s, y + 2.6 * s, 0), (0.06 * s, 1.4 * s, 0.06 * s), DARK)
    box(m, (0.95 * s, y + 3.0 * s, 0), (0.8 * s, 0.5 * s, 0.04 * s),
        [(0.9, 0.9, 0.9), (0.9, 0.2, 0.2), (0.2, 0.4, 0.9), GOLD][stage])
    return m


DECORATION_MESHES = {"Light": floodlight, "Cup": trophy, "Ball": balloons, "Statue": statue}


def station(plaza, accent):
    """The platform, its roof on posts, a bench and the ticket booth, around the station's centre."""
    m = Mesh()
    box(m, (0, 0.12, 0), (6.5, 0.24, 8.0), plaza)
    for dx in (-2.9, 2.9):
        for dz in (-3.6, 3.6):
            box(m, (dx, 2.0, dz), (0.22, 3.6, 0.22), WHITE)
    gable_roof(m, (0, 3.8, 0), 7.2, 8.8, 1.3, accent)
    box(m, (0, 3.75, 0), (7.2, 0.15, 8.8), WHITE)
    box(m, (-2.0, 0.5, 0.5), (0.5, 0.5, 3.0), WOOD)
    box(m, (-2.3, 0.9, 0.5), (0.1, 0.6, 3.0), WOOD)
    box(m, (-1.8, 1.25, -2.6), (2.0, 2.0, 1.8), WHITE, top=accent)
    box(m, (-0.78, 1.5, -2.6), (0.05, 0.8, 1.2), (0.35, 0.60, 0.85))
    return m


SHED_ROOF_Y = 3.3


def garage_shed(wall, accent):
    """The garage: a shed with a roll-up door facing the lot (-x) and a car sign on the roof."""
    m = Mesh()
    box(m, (0, 1.5, 0), (4.4, 3.0, 5.4), wall)
    gable_roof(m, (0, 3.0, 0), 4.9, 5.9, 1.0, accent)
    box(m, (-2.21, 1.2, 0), (0.04, 2.4, 3.6), (0.62, 0.64, 0.68))
    for y in (0.45, 0.9, 1.35, 1.8):
        box(m, (-2.24, y, 0), (0.02, 0.06, 3.6), (0.45, 0.47, 0.52))
    box(m, (0, SHED_ROOF_Y + 1.0, 0), (0.2, 1.0, 2.4), WHITE)
    box(m, (0, SHED_ROOF_Y + 1.1, 0), (0.24, 0.4, 1.6), accent)
    return m


def queue_fence(points_left, points_right, colour):
    """Posts every few metres and a rail along both sides of the queue's walk."""
    m = Mesh()
    for side in (points_left, points_right):
        travelled = 0.0
        for a, b in zip(side, side[1:]):
            dx, dz = b[0] - a[0], b[2] - a[2]
            seg = math.hypot(dx, dz)
            if seg < 1e-6:
                continue
            box(m, ((a[0] + b[0]) / 2, 0.8, (a[2] + b[2]) / 2), (0.06, 0.06, seg + 0.06), colour,
                yaw=math.degrees(math.atan2(dx, dz)))
            t = -travelled
            while t < seg:
                if t >= 0:
                    box(m, (a[0] + dx * t / seg, 0.42, a[2] + dz * t / seg), (0.09, 0.84, 0.09), colour)
                t += 2.5
            travelled = seg - (t - 2.5)
    return m


# The robber: a body and four limbs that its clips swing about the shoulders and hips.

ROBBER_STRIPES = (0.12, 0.12, 0.16)


def robber_body():
    m = Mesh()
    box(m, (0, 1.25, 0), (0.6, 0.75, 0.35), ROBBER_STRIPES)
    for y in (1.05, 1.3, 1.55):
        box(m, (0, y, 0), (0.62, 0.08, 0.37), WHITE)
    sphere(m, (0, 1.9, 0), 0.24, SKIN, rings=4, sides=8)
    box(m, (0, 1.95, 0.16), (0.44, 0.12, 0.1), DARK)
    box(m, (0, 2.12, 0), (0.46, 0.12, 0.46), DARK)
    box(m, (0.35, 1.3, -0.3), (0.4, 0.6, 0.3), (0.75, 0.65, 0.45))
    return m


def robber_leg():
    m = Mesh()
    box(m, (0, -0.42, 0), (0.2, 0.84, 0.22), DARK)
    box(m, (0, -0.82, 0.06), (0.22, 0.1, 0.32), (0.3, 0.2, 0.15))
    return m


def robber_arm(with_hammer):
    m = Mesh()
    box(m, (0, -0.33, 0), (0.16, 0.66, 0.18), ROBBER_STRIPES)
    sphere(m, (0, -0.7, 0), 0.1, SKIN, rings=3, sides=6)
    if with_hammer:
        box(m, (0, -0.72, 0.35), (0.06, 0.06, 0.8), WOOD)
        box(m, (0, -0.72, 0.8), (0.22, 0.22, 0.35), STEEL)
    return m


ROBBER_BAR_WIDTH = 1.2


def robber_bar(colour, from_left=False):
    """The robber's time bar; the fill starts at its left end, so scaling it along x fills it."""
    m = Mesh()
    x = ROBBER_BAR_WIDTH / 2 if from_left else 0.0
    box(m, (x, 0, 0), (ROBBER_BAR_WIDTH, 0.16, 0.04), colour)
    return m


def barn(wall, roof):
    m = Mesh()
    box(m, (0, 1.6, 0), (5.0, 3.2, 4.0), wall)
    gable_roof(m, (0, 3.2, 0), 5.6, 4.6, 1.8, roof, yaw=90.0)
    box(m, (0, 1.0, 2.02), (1.8, 2.0, 0.05), WHITE)
    cylinder(m, (3.8, 0, 0), 1.1, 4.5, SILVER, sides=10)
    cone(m, (3.8, 4.5, 0), 1.15, 0.9, roof, sides=10)
    return m


def prism_footprint(cx, cz, r, sides, phase=0.0):
    return [(cx + r * math.sin(phase + 2 * math.pi * i / sides), cz + r * math.cos(phase + 2 * math.pi * i / sides))
            for i in range(sides)]


