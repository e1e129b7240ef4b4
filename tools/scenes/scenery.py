"""The scenery of each park kind: trees, buildings, rocks and landmarks, placed deterministically
on the ground the road, the lot, the station and the queue leave free."""

import math

from geometry import Mesh, box, cone, cylinder, gable_roof, ground_polygon, prism, sphere
from props import DARK, STEEL, STONE, WHITE, WOOD, barn, prism_footprint


class Rand:
    """A small deterministic generator (64-bit LCG), the same on every machine and Python."""

    def __init__(self, seed_text, height_limit=None):
        self.height_limit = height_limit or (lambda x, z, h: h)
        self.state = 1469598103934665603
        for ch in seed_text.encode():
            self.state = ((self.state ^ ch) * 1099511628211) & 0xFFFFFFFFFFFFFFFF

    def random(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) & 0xFFFFFFFFFFFFFFFF
        return (self.state >> 11) / float(1 << 53)

    def uniform(self, a, b):
        return a + (b - a) * self.random()

    def pick(self, items):
        return items[min(int(self.random() * len(items)), len(items) - 1)]


# Props: each draws at (x, z) and returns nothing; `size` is the radius it needs.

def round_tree(m, x, z, rnd, leaf=(0.30, 0.62, 0.25)):
    h = rnd.uniform(1.2, 2.0)
    cylinder(m, (x, 0, z), 0.22, h, WOOD, sides=5)
    r = rnd.uniform(1.1, 1.6)
    sphere(m, (x, h + r * 0.8, z), r, leaf, rings=4, sides=7)


def pine(m, x, z, rnd, leaf=(0.18, 0.45, 0.25), snow=None):
    h = rnd.uniform(3.0, 4.8)
    cylinder(m, (x, 0, z), 0.2, 0.9, WOOD, sides=5)
    cone(m, (x, 0.7, z), h * 0.32, h * 0.55, leaf, sides=7)
    cone(m, (x, 0.7 + h * 0.35, z), h * 0.24, h * 0.5, snow or leaf, sides=7)


def bush(m, x, z, rnd, leaf=(0.28, 0.55, 0.22)):
    sphere(m, (x, 0.45, z), rnd.uniform(0.6, 0.9), leaf, rings=3, sides=6, squash=0.7)


def flowers(m, x, z, rnd):
    for i in range(5):
        a = 2 * math.pi * i / 5
        c = rnd.pick([(0.95, 0.35, 0.45), (0.98, 0.85, 0.25), (0.95, 0.95, 0.95), (0.65, 0.45, 0.90)])
        box(m, (x + 0.6 * math.sin(a), 0.15, z + 0.6 * math.cos(a)), (0.3, 0.3, 0.3), c)


def haybale(m, x, z, rnd):
    cylinder(m, (x, 0, z), 0.7, 1.0, (0.90, 0.78, 0.40), sides=8)


def house(m, x, z, rnd, wall=(0.95, 0.92, 0.85), roof=(0.75, 0.25, 0.20)):
    w, d, h = rnd.uniform(3.0, 4.0), rnd.uniform(3.0, 4.0), rnd.uniform(2.2, 3.0)
    box(m, (x, h / 2, z), (w, h, d), wall)
    gable_roof(m, (x, h, z), w + 0.4, d + 0.4, 1.4, roof, yaw=rnd.pick([0.0, 90.0]))


def container_stack(m, x, z, rnd):
    colours = [(0.85, 0.25, 0.20), (0.20, 0.45, 0.80), (0.95, 0.70, 0.15), (0.25, 0.60, 0.35)]
    yaw = rnd.pick([0.0, 90.0])
    for level in range(1 + int(rnd.random() * 3)):
        box(m, (x, 0.65 + level * 1.3, z), (2.4, 1.3, 5.8), rnd.pick(colours), yaw=yaw)


def bollard(m, x, z, rnd):
    cylinder(m, (x, 0, z), 0.25, 0.6, DARK, sides=6)


def palm(m, x, z, rnd):
    h = rnd.uniform(3.5, 5.0)
    cylinder(m, (x, 0, z), 0.18, h, (0.60, 0.45, 0.30), sides=5, radius_top=0.12)
    for i in range(5):
        a = 2 * math.pi * i / 5
        box(m, (x + 0.9 * math.sin(a), h, z + 0.9 * math.cos(a)), (0.5, 0.1, 1.9), (0.25, 0.60, 0.25),
            yaw=math.degrees(a))


def boat(m, x, z, rnd):
    yaw = rnd.uniform(-30, 30)
    hull = rnd.pick([(0.95, 0.95, 0.95), (0.85, 0.25, 0.20), (0.20, 0.40, 0.70)])
    box(m, (x, 0.3, z), (2.2, 0.8, 6.0), hull, yaw=yaw)
    box(m, (x, 1.1, z), (1.4, 0.9, 2.0), WHITE, yaw=yaw)
    cylinder(m, (x, 0.7, z), 0.06, 4.0, WOOD, sides=4)


def lighthouse(m, x, z, rnd):
    for i in range(4):
        cylinder(m, (x, i * 2.0, z), 1.5 - 0.15 * i, 2.0, (0.90, 0.20, 0.20) if i % 2 else WHITE, sides=10,
                 radius_top=1.35 - 0.15 * i)
    cylinder(m, (x, 8.0, z), 0.9, 1.2, (1.0, 0.95, 0.60), sides=10)
    cone(m, (x, 9.2, z), 1.1, 1.2, DARK, sides=10)


def crane(m, x, z, rnd):
    for dx, dz in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        box(m, (x + dx, 4.0, z + dz), (0.3, 8.0, 0.3), (0.95, 0.70, 0.15))
    box(m, (x, 8.3, z - 3.0), (0.6, 0.6, 12.0), (0.95, 0.70, 0.15))
    box(m, (x, 7.4, z - 7.5), (0.05, 1.8, 0.05), DARK)
    box(m, (x, 8.9, z + 1.5), (2.2, 1.2, 2.2), (0.30, 0.30, 0.34))


def mesa(m, x, z, rnd, colours=((0.80, 0.42, 0.25), (0.72, 0.36, 0.22), (0.88, 0.55, 0.35))):
    r = rnd.uniform(2.5, 4.0)
    h = rnd.uniform(3.0, 6.5)
    sides = 6 + int(rnd.random() * 3)
    phase = rnd.uniform(0, 1)
    y = 0.0
    for i, frac in enumerate((0.45, 0.35, 0.2)):
        prism(m, prism_footprint(x, z, r * (1.0 - 0.12 * i), sides, phase), y, y + h * frac, colours[i % 3])
        y += h * frac


def boulder(m, x, z, rnd, colour=(0.62, 0.42, 0.32)):
    sphere(m, (x, 0.3, z), rnd.uniform(0.6, 1.3), colour, rings=3, sides=5, squash=0.7)


def cactus(m, x, z, rnd):
    green = (0.30, 0.58, 0.30)
    h = rnd.uniform(2.0, 3.2)
    cylinder(m, (x, 0, z), 0.28, h, green, sides=6)
    for side in (-1, 1):
        if rnd.random() < 0.7:
            y = rnd.uniform(0.8, h - 0.6)
            box(m, (x + side * 0.5, y, z), (0.7, 0.3, 0.3), green)
            cylinder(m, (x + side * 0.8, y, z), 0.2, 0.9, green, sides=6)


def snowman(m, x, z, rnd):
    sphere(m, (x, 0.6, z), 0.7, WHITE, rings=4, sides=8)
    sphere(m, (x, 1.55, z), 0.48, WHITE, rings=4, sides=8)
    sphere(m, (x, 2.2, z), 0.33, WHITE, rings=4, sides=8)
    cone(m, (x, 2.2, z + 0.28), 0.07, 0.35, (0.95, 0.50, 0.10), sides=4)
    cylinder(m, (x, 2.45, z), 0.28, 0.4, DARK, sides=8)


def cabin(m, x, z, rnd):
    house(m, x, z, rnd, wall=(0.55, 0.35, 0.22), roof=(0.96, 0.97, 1.0))


def ice_rock(m, x, z, rnd):
    boulder(m, x, z, rnd, colour=(0.70, 0.82, 0.92))


def tower(m, x, z, rnd):
    w, d = rnd.uniform(4.0, 6.5), rnd.uniform(4.0, 6.5)
    h = rnd.height_limit(x, z, rnd.uniform(8.0, 22.0))
    wall = rnd.pick([(0.75, 0.78, 0.82), (0.85, 0.80, 0.70), (0.55, 0.62, 0.72), (0.80, 0.70, 0.65)])
    glass = (0.35, 0.55, 0.75)
    box(m, (x, h / 2, z), (w, h, d), wall)
    y = 2.0
    while y < h - 1.0:
        box(m, (x, y, z), (w + 0.06, 0.8, d + 0.06), glass)
        y += 2.4
    box(m, (x, h + 0.4, z), (w * 0.5, 0.8, d * 0.5), STEEL)


def street_lamp(m, x, z, rnd):
    cylinder(m, (x, 0, z), 0.08, 3.6, DARK, sides=5)
    box(m, (x, 3.7, z), (0.5, 0.2, 0.5), (1.0, 0.95, 0.70))


def planter(m, x, z, rnd):
    box(m, (x, 0.3, z), (1.4, 0.6, 1.4), STONE)
    sphere(m, (x, 1.3, z), 0.8, (0.30, 0.58, 0.28), rings=3, sides=6)


def billboard(m, x, z, rnd):
    box(m, (x, 2.0, z), (0.2, 4.0, 0.2), DARK)
    box(m, (x, 4.5, z), (4.5, 2.2, 0.2), rnd.pick([(0.95, 0.75, 0.15), (0.90, 0.30, 0.35), (0.30, 0.70, 0.90)]))


def dead_tree(m, x, z, rnd):
    h = rnd.uniform(2.0, 3.2)
    cylinder(m, (x, 0, z), 0.2, h, (0.20, 0.16, 0.14), sides=5, radius_top=0.08)
    for side in (-1, 1):
        box(m, (x + side * 0.45, h * 0.7, z), (0.9, 0.12, 0.12), (0.20, 0.16, 0.14), yaw=side * 20.0)


def basalt(m, x, z, rnd):
    r = rnd.uniform(0.8, 1.8)
    prism(m, prism_footprint(x, z, r, 5, rnd.uniform(0, 1)), 0, rnd.uniform(0.6, 2.2), (0.20, 0.18, 0.19),
          top=(0.28, 0.24, 0.24))


def lava_pool(m, x, z, rnd):
    ground_polygon(m, prism_footprint(x, z, rnd.uniform(1.5, 2.6), 7, rnd.uniform(0, 1)), 0.03, (1.0, 0.45, 0.08))
    ground_polygon(m, prism_footprint(x, z, 0.9, 6, 0.3), 0.05, (1.0, 0.80, 0.20))


def smoke(m, x, z, rnd):
    for i in range(3):
        sphere(m, (x + 0.3 * i, 1.0 + 1.2 * i, z), 0.6 + 0.2 * i, (0.45, 0.42, 0.42), rings=3, sides=6)


def volcano(m, x, z, rnd):
    cylinder(m, (x, 0, z), 20.0, 14.0, (0.28, 0.22, 0.21), sides=12, radius_top=5.0, top=(1.0, 0.42, 0.05))
    for i in range(4):
        a = 2 * math.pi * i / 4 + 0.4
        box(m, (x + 10 * math.sin(a), 7.0, z + 10 * math.cos(a)), (0.9, 0.3, 12.0), (1.0, 0.45, 0.08),
            yaw=math.degrees(a))


def farm_barn(m, x, z, rnd):
    m.extend(barn_at(x, z))


def barn_at(x, z):
    b = barn((0.75, 0.20, 0.18), (0.35, 0.30, 0.30))
    out = Mesh()
    for colour, tris in b.groups.items():
        for corners, normal in tris:
            out.groups.setdefault(colour, []).append(
                (tuple((p[0] + x, p[1], p[2] + z) for p in corners), normal))
    return out


def fence_line(m, points, colour=WOOD):
    for a, b in zip(points, points[1:]):
        dx, dz = b[0] - a[0], b[1] - a[1]
        seg = math.hypot(dx, dz)
        steps = max(1, int(seg / 2.5))
        for i in range(steps + 1):
            t = i / steps
            box(m, (a[0] + dx * t, 0.5, a[1] + dz * t), (0.15, 1.0, 0.15), colour)
        yaw = math.degrees(math.atan2(dx, dz))
        for y in (0.4, 0.8):
            box(m, ((a[0] + b[0]) / 2, y, (a[1] + b[1]) / 2), (0.08, 0.1, seg), colour, yaw=yaw)


# Each kind: weighted props with the radius they need, landmarks at fixed places, density.
KINDS = {
    "meadow": {"props": [(round_tree, 1.8, 5), (pine, 1.6, 2), (bush, 1.0, 3), (flowers, 1.0, 2),
                         (haybale, 1.0, 1), (house, 2.8, 1)],
               "landmarks": [(farm_barn, 18.0, 40.0, 6.0)], "spacing": 4.2},
    "harbour": {"props": [(container_stack, 3.3, 3), (palm, 1.5, 3), (bollard, 0.5, 1), (house, 2.8, 1)],
                "landmarks": [(lighthouse, 26.0, -62.0, 2.5), (crane, -26.0, -40.0, 3.5)],
                "water": True, "spacing": 5.0},
    "canyon": {"props": [(mesa, 4.2, 3), (boulder, 1.4, 3), (cactus, 1.2, 4)],
               "landmarks": [], "spacing": 5.0},
    "snow": {"props": [(pine, 1.6, 6), (snowman, 0.9, 1), (cabin, 2.8, 1), (ice_rock, 1.3, 2)],
             "landmarks": [], "spacing": 4.2},
    "downtown": {"props": [(tower, 3.8, 6), (street_lamp, 0.5, 2), (planter, 1.0, 2), (billboard, 2.4, 1)],
                 "landmarks": [], "spacing": 6.0},
    "volcano": {"props": [(basalt, 1.8, 4), (dead_tree, 1.0, 2), (lava_pool, 2.6, 2), (smoke, 1.2, 1)],
                "landmarks": [(volcano, 0.0, -92.0, 21.0)], "spacing": 4.6},
}


def pine_snowy(m, x, z, rnd):
    pine(m, x, z, rnd, leaf=(0.20, 0.42, 0.32), snow=(0.95, 0.97, 1.0))


KINDS["snow"]["props"][0] = (pine_snowy, 1.6, 6)


def weighted(rnd, props):
    total = sum(w for _, _, w in props)
    t = rnd.random() * total
    for prop in props:
        t -= prop[2]
        if t <= 0:
            return prop
    return props[-1]


def scatter_boats(seed, rect):
    """Boats moored along the quay, on the water."""
    rnd = Rand(seed + "/boats")
    m = Mesh()
    x0, z0, x1, z1 = rect
    z = z0 + 4
    while z < z1:
        if rnd.random() < 0.6:
            boat(m, rnd.uniform(x0, min(x1, x0 + 4)), z, rnd)
        z += rnd.uniform(8, 13)
    return m


def scatter(kind, seed, bounds, free, height_limit=None):
    """A mesh of props on a jittered grid over bounds, keeping those `free(x, z, radius)` allows;
    `height_limit(x, z, h)` lowers tall buildings that would hide the road from the camera."""
    scenery = KINDS[kind]
    rnd = Rand(seed, height_limit)
    m = Mesh()
    for draw, x, z, radius in scenery["landmarks"]:
        if free(x, z, radius):
            draw(m, x, z, rnd)
    step = scenery["spacing"]
    x0, z0, x1, z1 = bounds
    z = z0
    while z <= z1:
        x = x0
        while x <= x1:
            px, pz = x + rnd.uniform(-0.4, 0.4) * step, z + rnd.uniform(-0.4, 0.4) * step
            draw, radius, _ = weighted(rnd, scenery["props"])
            if rnd.random() < 0.8 and free(px, pz, radius):
                draw(m, px, pz, rnd)
            x += step
        z += step
    return m


