"""The car looks: a parametric low-poly car (facing +z, wheels on the ground) per model."""

from geometry import Mesh, box, cone, cylinder, sphere
from props import DARK, SILVER, WHITE

GLASS = (0.35, 0.55, 0.75)
TYRE = (0.12, 0.12, 0.13)
LIGHTS = (1.0, 0.95, 0.70)
REAR = (0.85, 0.12, 0.12)

# name: (paint, accent, style)
LOOKS = {
    "Car_Runabout": ((0.90, 0.30, 0.25), WHITE, "compact"),
    "Car_Runabout_Blue": ((0.25, 0.50, 0.90), WHITE, "compact"),
    "Car_Runabout_Green": ((0.35, 0.75, 0.35), WHITE, "compact"),
    "Car_Runabout_Yellow": ((0.98, 0.80, 0.20), WHITE, "compact"),
    "Car_Hatchback": ((0.30, 0.70, 0.85), WHITE, "hatch"),
    "Car_Pickup": ((0.80, 0.45, 0.20), DARK, "pickup"),
    "Car_Minivan": ((0.75, 0.75, 0.80), (0.30, 0.50, 0.80), "van"),
    "Car_Roadster": ((0.95, 0.20, 0.30), DARK, "roadster"),
    "Car_Jeep": ((0.40, 0.50, 0.30), DARK, "jeep"),
    "Car_Coupe": ((0.55, 0.30, 0.75), WHITE, "coupe"),
    "Car_Taxi": ((0.98, 0.80, 0.10), DARK, "taxi"),
    "Car_Camper": ((0.95, 0.95, 0.90), (0.30, 0.65, 0.70), "camper"),
    "Car_Sedan": ((0.20, 0.25, 0.40), SILVER, "sedan"),
    "Car_Buggy": ((0.95, 0.55, 0.10), DARK, "buggy"),
    "Car_Limousine": ((0.10, 0.10, 0.12), SILVER, "limo"),
    "Car_Muscle": ((0.85, 0.10, 0.10), WHITE, "muscle"),
    "Car_Rally": ((0.15, 0.40, 0.85), (0.98, 0.85, 0.20), "rally"),
    "Car_Convertible": ((0.30, 0.80, 0.70), WHITE, "convertible"),
    "Car_Electric": ((0.90, 0.95, 0.98), (0.20, 0.75, 0.95), "electric"),
    "Car_HotRod": ((0.60, 0.10, 0.15), (1.0, 0.55, 0.10), "hotrod"),
    "Car_Sports": ((0.98, 0.45, 0.10), DARK, "sports"),
    "Car_Cabriolet": ((0.95, 0.60, 0.70), WHITE, "convertible"),
    "Car_Hover": ((0.70, 0.90, 0.95), (0.55, 0.30, 0.95), "hover"),
    "Car_Rocket": ((0.85, 0.88, 0.92), (0.90, 0.20, 0.15), "rocket"),
    "Car_Concept": ((0.20, 0.90, 0.60), DARK, "concept"),
    "Car_Supercar": ((0.95, 0.85, 0.10), DARK, "sports"),
    "Car_GoldCruiser": ((0.98, 0.78, 0.18), (0.60, 0.40, 0.10), "limo"),
}

# style: body length, width, body height, cabin (length, height, z offset), wheel radius, ride height
STYLES = {
    "compact": (3.4, 1.7, 0.6, (1.8, 0.6, -0.2), 0.34, 0.25),
    "hatch": (3.6, 1.75, 0.6, (2.2, 0.62, -0.4), 0.34, 0.25),
    "pickup": (4.2, 1.85, 0.65, (1.5, 0.65, 0.5), 0.40, 0.35),
    "van": (4.2, 1.85, 0.7, (3.3, 0.85, -0.3), 0.36, 0.28),
    "roadster": (3.7, 1.7, 0.5, (1.0, 0.4, -0.5), 0.32, 0.2),
    "jeep": (3.8, 1.85, 0.75, (2.0, 0.7, -0.3), 0.45, 0.40),
    "coupe": (3.9, 1.75, 0.55, (1.8, 0.52, -0.3), 0.34, 0.22),
    "taxi": (4.0, 1.75, 0.6, (2.1, 0.6, -0.2), 0.34, 0.25),
    "camper": (4.6, 1.95, 0.7, (3.6, 1.3, -0.4), 0.38, 0.30),
    "sedan": (4.2, 1.75, 0.58, (2.2, 0.58, -0.2), 0.34, 0.24),
    "buggy": (3.2, 1.8, 0.45, (1.3, 0.0, -0.3), 0.45, 0.40),
    "limo": (5.6, 1.8, 0.58, (3.4, 0.55, -0.3), 0.34, 0.24),
    "muscle": (4.3, 1.85, 0.6, (1.8, 0.5, -0.4), 0.38, 0.25),
    "rally": (3.8, 1.75, 0.6, (1.9, 0.58, -0.3), 0.36, 0.30),
    "convertible": (4.0, 1.75, 0.55, (1.2, 0.0, -0.3), 0.34, 0.22),
    "electric": (3.9, 1.75, 0.55, (2.4, 0.6, -0.2), 0.34, 0.22),
    "hotrod": (3.8, 1.6, 0.55, (1.3, 0.55, -0.7), 0.42, 0.28),
    "sports": (4.2, 1.9, 0.45, (1.6, 0.42, -0.4), 0.34, 0.18),
    "hover": (4.0, 1.9, 0.5, (2.0, 0.5, -0.2), 0.0, 0.55),
    "rocket": (4.4, 1.6, 0.6, (1.4, 0.5, 0.3), 0.34, 0.25),
    "concept": (4.1, 1.9, 0.42, (2.4, 0.42, -0.1), 0.34, 0.18),
}


def car_mesh(look):
    paint, accent, style = LOOKS[look]
    L, W, H, (cl, ch, cz), wr, ride = STYLES[style]
    m = Mesh()
    y0 = ride
    box(m, (0, y0 + H / 2, 0), (W, H, L), paint)
    if ch > 0:
        box(m, (0, y0 + H + ch / 2, cz), (W * 0.86, ch, cl), GLASS, top=paint)
        box(m, (0, y0 + H + ch + 0.03, cz), (W * 0.88, 0.06, cl * 0.9), paint)
    for side in (-1, 1):
        box(m, (side * W * 0.3, y0 + H * 0.6, L / 2 + 0.01), (0.35, 0.18, 0.04), LIGHTS)
        box(m, (side * W * 0.3, y0 + H * 0.6, -L / 2 - 0.01), (0.35, 0.15, 0.04), REAR)
    box(m, (0, y0 + H * 0.2, L / 2 + 0.05), (W * 0.95, 0.18, 0.12), DARK)
    box(m, (0, y0 + H * 0.2, -L / 2 - 0.05), (W * 0.95, 0.18, 0.12), DARK)
    if wr > 0:
        for sz in (-1, 1):
            for sx in (-1, 1):
                wheel(m, (sx * (W / 2 - 0.08), wr, sz * (L / 2 - 0.75)), wr)
    extras(m, style, paint, accent, L, W, H, y0, cl, ch, cz)
    return m


def wheel(m, centre, r):
    """An 8-sided drum turned onto its side (a quarter turn about z), its axis along x."""
    drum = Mesh()
    cylinder(drum, (0, -0.13, 0), r, 0.26, TYRE, sides=8, top=SILVER)
    for colour, tris in drum.groups.items():
        for corners, normal in tris:
            turned = tuple((-p[1] + centre[0], p[0] + centre[1], p[2] + centre[2]) for p in corners)
            m.groups.setdefault(colour, []).append((turned, (-normal[1], normal[0], normal[2])))


def extras(m, style, paint, accent, L, W, H, y0, cl, ch, cz):
    top = y0 + H
    if style in ("rally", "muscle", "hotrod", "sports", "compact"):
        box(m, (0, top + 0.005, 0), (0.35, 0.02, L * 0.98), accent)
    if style == "taxi":
        box(m, (0, top + ch + 0.2, cz), (0.7, 0.25, 0.35), (0.98, 0.98, 0.90))
        box(m, (0, y0 + H * 0.5, 0), (W + 0.02, 0.12, L * 0.7), DARK)
    if style == "pickup":
        box(m, (0, top + 0.25, -L / 2 + 0.9), (W * 0.9, 0.5, 1.6), DARK)
    if style in ("jeep", "camper"):
        box(m, (0, top + ch + 0.12, cz), (W * 0.8, 0.15, cl * 0.7), accent)
    if style == "jeep":
        cylinder(m, (0, top - 0.2, -L / 2 - 0.2), 0.38, 0.2, (0.12, 0.12, 0.13), sides=8)
    if style in ("rally", "sports", "muscle", "concept"):
        box(m, (0, top + 0.35, -L / 2 + 0.3), (W * 0.9, 0.08, 0.45), accent)
        for side in (-1, 1):
            box(m, (side * W * 0.35, top + 0.17, -L / 2 + 0.3), (0.08, 0.3, 0.15), accent)
    if style == "buggy":
        for sx in (-1, 1):
            for sz in (-0.9, 0.5):
                box(m, (sx * W * 0.38, top + 0.55, sz), (0.08, 1.1, 0.08), accent)
        box(m, (0, top + 1.1, -0.2), (W * 0.8, 0.08, 1.5), accent)
    if style == "convertible":
        box(m, (0, top + 0.25, 0.6), (W * 0.85, 0.35, 0.06), GLASS)
        box(m, (0, top + 0.1, -0.5), (W * 0.8, 0.25, 0.5), accent)
    if style == "roadster":
        box(m, (0, top + 0.2, 0.3), (W * 0.8, 0.3, 0.06), GLASS)
    if style == "hotrod":
        cylinder(m, (0, top, L / 2 - 0.9), 0.45, 0.5, SILVER, sides=8)
        for side in (-1, 1):
            cylinder(m, (side * 0.35, top + 0.5, L / 2 - 0.9), 0.08, 0.4, SILVER, sides=6)
    if style == "electric":
        box(m, (0, y0 + 0.1, 0), (W + 0.02, 0.1, L * 0.8), accent)
    if style == "hover":
        for sz in (-1, 1):
            for sx in (-1, 1):
                cylinder(m, (sx * (W / 2 - 0.2), 0.15, sz * (L / 2 - 0.7)), 0.4, 0.25, accent, sides=8,
                         top=(0.6, 0.95, 1.0))
    if style == "rocket":
        cone(m, (0, y0 + H / 2, -L / 2 - 0.4), 0.45, 0.6, DARK, sides=8)
        for side in (-1, 1):
            box(m, (side * (W / 2 + 0.15), top, -L / 2 + 0.6), (0.3, 0.8, 1.0), accent)
        box(m, (0, top + 0.4, -L / 2 + 0.5), (0.1, 0.8, 0.9), accent)
    if style == "limo":
        box(m, (0, top + 0.01, 0), (W * 0.9, 0.03, 0.1), accent)
    if style == "camper":
        box(m, (W / 2 + 0.01, top + 0.5, cz), (0.04, 0.5, cl * 0.6), GLASS)


def passenger_head():
    """The passenger seen through the car's roof while it rides."""
    m = Mesh()
    sphere(m, (0, 0, 0), 0.26, (0.96, 0.78, 0.62), rings=4, sides=8)
    box(m, (0, 0.2, 0), (0.5, 0.1, 0.5), (0.95, 0.30, 0.25))
    return m


def shift_effect():
    """Puffs behind the rear wheels."""
    m = Mesh()
    for side in (-1, 1):
        for k in range(3):
            sphere(m, (side * 0.7, 0.25 + 0.1 * k, -0.4 - 0.45 * k), 0.22 + 0.08 * k, (0.85, 0.85, 0.85),
                   rings=3, sides=6)
    return m


def area_speedup_effect():
    """Speed streaks on both sides."""
    m = Mesh()
    for side in (-1, 1):
        for k in range(3):
            box(m, (side * (1.1 + 0.15 * k), 0.5 + 0.3 * k, -0.5 - 0.4 * k), (0.06, 0.06, 2.2 - 0.4 * k),
                (0.45, 0.85, 1.0))
    return m


def manual_speedup_effect():
    """Exhaust flames."""
    m = Mesh()
    for side in (-1, 1):
        cone(m, (side * 0.45, 0.35, 0.0), 0.18, 0.9, (1.0, 0.55, 0.10), sides=6)
    return m




def roof_height(look):
    _, _, style = LOOKS[look]
    _, _, H, (_, ch, _), _, ride = STYLES[style]
    return ride + H + ch


def body_length(look):
    return STYLES[LOOKS[look][2]][0]
