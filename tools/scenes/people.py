"""The six passenger looks: a body with a head and four limbs that the walk clip swings."""

from geometry import Mesh, box, cylinder, sphere
from props import DARK, SKIN, WHITE

HIP_Y, SHOULDER_Y, HIP_X, SHOULDER_X = 0.85, 1.45, 0.13, 0.33

# name: scale, shirt, trousers, hair, extra
LOOKS = {
    "Customer_Kid": (0.72, (0.98, 0.55, 0.15), (0.25, 0.45, 0.85), (0.40, 0.25, 0.12), "cap"),
    "Customer_Student": (0.95, (0.35, 0.70, 0.40), (0.30, 0.30, 0.40), (0.15, 0.12, 0.10), "backpack"),
    "Customer_OfficeWorker": (1.0, (0.25, 0.28, 0.35), (0.22, 0.24, 0.30), (0.20, 0.15, 0.10), "tie"),
    "Customer_Tourist": (1.0, (0.95, 0.40, 0.55), (0.90, 0.85, 0.70), (0.55, 0.35, 0.20), "hat"),
    "Customer_Grandpa": (0.95, (0.60, 0.50, 0.40), (0.40, 0.38, 0.35), (0.85, 0.85, 0.85), "cane"),
    "Customer_Runner": (1.0, (0.95, 0.20, 0.25), (0.15, 0.15, 0.18), (0.10, 0.08, 0.06), "headband"),
}


def body(look):
    _, shirt, trousers, hair, extra = LOOKS[look]
    m = Mesh()
    box(m, (0, 1.15, 0), (0.5, 0.65, 0.3), shirt)
    box(m, (0, 0.86, 0), (0.46, 0.12, 0.28), trousers)
    sphere(m, (0, 1.72, 0), 0.22, SKIN, rings=4, sides=8)
    box(m, (0, 1.88, -0.03), (0.4, 0.12, 0.4), hair)
    if extra == "cap":
        box(m, (0, 1.95, 0.05), (0.42, 0.1, 0.5), (0.90, 0.20, 0.20))
    elif extra == "backpack":
        box(m, (0, 1.15, -0.25), (0.4, 0.5, 0.2), (0.85, 0.65, 0.15))
    elif extra == "tie":
        box(m, (0, 1.2, 0.16), (0.08, 0.45, 0.02), (0.85, 0.15, 0.20))
        box(m, (0, 1.42, 0.155), (0.26, 0.1, 0.02), WHITE)
    elif extra == "hat":
        cylinder(m, (0, 1.9, 0), 0.38, 0.04, (0.95, 0.85, 0.55), sides=8)
        cylinder(m, (0, 1.92, 0), 0.22, 0.18, (0.95, 0.85, 0.55), sides=8)
        box(m, (0, 1.25, 0.17), (0.2, 0.14, 0.1), DARK)
    elif extra == "cane":
        box(m, (0.45, 0.5, 0.2), (0.05, 1.0, 0.05), (0.45, 0.30, 0.18))
    elif extra == "headband":
        box(m, (0, 1.8, 0), (0.46, 0.07, 0.46), WHITE)
    return m


def leg(look):
    _, _, trousers, _, extra = LOOKS[look]
    m = Mesh()
    box(m, (0, -0.4, 0), (0.18, 0.8, 0.2), trousers)
    box(m, (0, -0.82, 0.05), (0.2, 0.08, 0.3), WHITE if extra == "headband" else DARK)
    return m


def arm(look):
    _, shirt, _, _, _ = LOOKS[look]
    m = Mesh()
    box(m, (0, -0.3, 0), (0.14, 0.6, 0.16), shirt)
    sphere(m, (0, -0.64, 0), 0.08, SKIN, rings=3, sides=6)
    return m


def speedup_effect():
    """Dust kicked up behind the feet."""
    m = Mesh()
    for k in range(3):
        sphere(m, ((k - 1) * 0.25, 0.15 + 0.05 * k, -0.45 - 0.2 * k), 0.14 + 0.04 * k, (0.90, 0.90, 0.85),
               rings=3, sides=6)
    return m
