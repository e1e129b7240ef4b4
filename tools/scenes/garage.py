"""The garage: a lit showroom with a spot for every car model, a label over each spot and the
helicopter that brings a newly drawn car. One template, seen through the main scene's camera
(at (0, 10, -20), pitched 25 degrees down, 40-degree field of view): the rows widen with the
distance, so that all 24 spots fit one portrait view between the garage screen's bars."""

from geometry import Mesh, box, cylinder
from scenefile import colour, light, mesh_renderer, node, text_mesh

# Cars on each row and the rows' depth, from the front; the spacing widens with the view.
ROWS = [(3, -2.5, 2.4), (4, 3.0, 2.3), (4, 8.5, 2.8), (4, 14.0, 3.3), (4, 19.5, 3.7), (5, 25.0, 3.6)]
SPOTS = sum(count for count, _, _ in ROWS)
LABEL_HEIGHT = 2.3  # above the floor, over the roof of the tallest car
FACING_CAMERA = (0.0, 180.0, 0.0)

FLOOR = (0.52, 0.55, 0.62)
FLOOR_LINE = (0.44, 0.47, 0.54)
WALL = (0.93, 0.90, 0.84)
WALL_TRIM = (0.35, 0.45, 0.65)
PAD = (0.70, 0.74, 0.82)
PAD_EDGE = (1.0, 0.84, 0.30)
COPTER_BODY = (0.95, 0.55, 0.15)
COPTER_GLASS = (0.55, 0.80, 0.95)
COPTER_DARK = (0.20, 0.22, 0.26)
LABEL_LEVEL = (1.0, 1.0, 1.0)
LABEL_RATE = (1.0, 0.86, 0.25)
AMBIENT = (0.45, 0.45, 0.50)

# The helicopter waits out of sight; the garage flies its pivot to 12 m left of and 10 m over a
# spot, so its body hangs 12 m right of and 4 m below the pivot (in the camera's view) and the car
# 3 m over the spot.
COPTER_START = (-252.2, 47.3, -5.0)
BODY = (12.0, -4.2, 0.0)
HOOK = (12.0, -7.0, 0.0)


def spot_positions():
    out = []
    for count, z, spacing in ROWS:
        for i in range(count):
            out.append(((i - (count - 1) / 2.0) * spacing, 0.0, z))
    return out


def floor_mesh():
    m = Mesh()
    box(m, (0, -0.05, 11.0), (40.0, 0.1, 46.0), FLOOR)
    for z in range(-10, 34, 6):
        box(m, (0, 0.005, z + 1.0), (40.0, 0.01, 0.08), FLOOR_LINE)
    return m


def walls_mesh():
    m = Mesh()
    box(m, (0, 5.0, 34.0), (44.0, 10.0, 0.6), WALL)
    box(m, (0, 9.6, 33.6), (44.0, 0.8, 0.3), WALL_TRIM)
    box(m, (0, 0.4, 33.6), (44.0, 0.8, 0.3), WALL_TRIM)
    for x in (-20.0, 20.0):
        box(m, (x, 5.0, 11.0), (0.6, 10.0, 46.0), WALL)
        box(m, (x, 0.4, 11.0), (0.9, 0.8, 46.0), WALL_TRIM)
    return m


def pad_mesh():
    """The raised plate a car stands on (cars face -z, the camera)."""
    m = Mesh()
    box(m, (0, 0.04, 0), (2.0, 0.08, 5.0), PAD, top=PAD)
    box(m, (0, 0.085, -2.45), (2.0, 0.01, 0.1), PAD_EDGE)
    return m


def copter_mesh():
    m = Mesh()
    box(m, (0, 0, 0), (2.2, 1.8, 4.2), COPTER_BODY)
    box(m, (0, 0.25, -2.2), (1.9, 1.1, 0.4), COPTER_GLASS)
    box(m, (0, 0.3, 3.8), (0.5, 0.5, 3.6), COPTER_BODY)
    box(m, (0, 0.9, 5.5), (0.15, 1.4, 0.8), COPTER_BODY)
    for x in (-1.0, 1.0):
        box(m, (x, -1.25, 0), (0.15, 0.15, 3.8), COPTER_DARK)
        box(m, (x, -1.0, 0), (0.12, 0.5, 0.12), COPTER_DARK)
    cylinder(m, (0, 0.9, 0), 0.2, 0.5, COPTER_DARK)
    return m


def rotor_mesh():
    m = Mesh()
    box(m, (0, 0, 0), (9.0, 0.08, 0.4), COPTER_DARK)
    box(m, (0, 0, 0), (0.4, 0.08, 9.0), COPTER_DARK)
    return m


def cable_mesh():
    m = Mesh()
    box(m, (0, -0.8, 0), (0.08, 1.6, 0.08), COPTER_DARK)
    return m


MESHES = {
    "Meshes/Garage/Floor": floor_mesh,
    "Meshes/Garage/Walls": walls_mesh,
    "Meshes/Garage/Pad": pad_mesh,
    "Meshes/Garage/Copter": copter_mesh,
    "Meshes/Garage/Rotor": rotor_mesh,
    "Meshes/Garage/Cable": cable_mesh,
}


def garage_template():
    spots = spot_positions()
    pads = [node("Pad%d" % k, pos=p, components=[mesh_renderer("Meshes/Garage/Pad")]) for k, p in enumerate(spots)]
    points = [node("Spot%d" % k, pos=p, rot=FACING_CAMERA, components=[
        {"type": "WayPoint", "bUseCurve": False, "info": {"wayPointType": "Garage_Idle", "nIndex": k}}])
        for k, p in enumerate(spots)]
    labels = [node("Info%d" % k, pos=(p[0], LABEL_HEIGHT, p[2]), active=False,
                   components=[{"type": "IdleInfo", "txtLvl": "Labels/Info%d/Lvl" % k,
                                "txtRate": "Labels/Info%d/Rate" % k}],
                   children=[node("Lvl", pos=(0, 0.55, 0), components=[text_mesh("Lv 1", 40, 0.12, LABEL_LEVEL)]),
                             node("Rate", components=[text_mesh("", 34, 0.12, LABEL_RATE)])])
              for k, p in enumerate(spots)]
    copter = node("Copter", pos=COPTER_START, children=[
        node("Body", pos=BODY, components=[mesh_renderer("Meshes/Garage/Copter")]),
        node("Rotor", pos=(BODY[0], BODY[1] + 1.2, 0), components=[mesh_renderer("Meshes/Garage/Rotor")]),
        node("Cable", pos=(BODY[0], BODY[1] - 0.9, 0), components=[mesh_renderer("Meshes/Garage/Cable")]),
        node("Hook", pos=HOOK, rot=FACING_CAMERA),
    ])
    garage = {"type": "Garage", "transCarRoot": "Cars", "transIdleInfoRoot": "Labels",
              "transIdlePtRoot": "Spots", "transCopter": "Copter", "transCopterCarRoot": "Copter/Hook",
              "clrAmbient": colour(AMBIENT), "fAmbientIntensity": 0.0}
    return node("Garage", components=[garage], children=[
        node("Floor", components=[mesh_renderer("Meshes/Garage/Floor")]),
        node("Walls", components=[mesh_renderer("Meshes/Garage/Walls")]),
        node("Pads", children=pads),
        node("Light", rot=(50.0, -25.0, 0.0), components=[light((1.0, 0.97, 0.92), 1.0)]),
        node("Spots", children=points),
        node("Cars"),
        node("Labels", children=labels),
        copter,
    ])


def build():
    """(templates, meshes): resource path -> document or mesh."""
    return {"Prefabs/TemplateItem/Garage": garage_template()}, {path: make() for path, make in MESHES.items()}
