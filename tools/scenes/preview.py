#!/usr/bin/python3
"""PNG previews of every park scene: a map and the view through the scene's camera, drawn from
the generator's own geometry with a dozen cars parked and a queue of passengers.

    /usr/bin/python3 tools/scenes/preview.py OUT_DIR [SCENE ...] [gallery]

Needs numpy and matplotlib (Debian's python3-numpy, python3-matplotlib); not part of the build.
"""

import math
import os
import sys

import numpy as np

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.collections import PolyCollection  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate_scenes as gen  # noqa: E402
import layout as L  # noqa: E402
from paths import expand  # noqa: E402

PREVIEW_CARS = 14
PREVIEW_CUSTOMERS = 24


def quat_euler(deg):
    rx, ry, rz = [math.radians(v) / 2 for v in deg]
    qx = np.array([math.cos(rx), math.sin(rx), 0, 0])
    qy = np.array([math.cos(ry), 0, math.sin(ry), 0])
    qz = np.array([math.cos(rz), 0, 0, math.sin(rz)])
    return qmul(qmul(qy, qx), qz)


def qmul(a, b):
    w1, x1, y1, z1 = a
    w2, x2, y2, z2 = b
    return np.array([w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2, w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2,
                     w1 * y2 - x1 * z2 + y1 * w2 + z1 * x2, w1 * z2 + x1 * y2 - y1 * x2 + z1 * w2])


def qmat(q):
    w, x, y, z = q
    return np.array([[1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)],
                     [2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)],
                     [2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)]])


def local_matrix(obj):
    t = obj.get("transform", {})
    m = np.eye(4)
    rot = t.get("rot", [0, 0, 0])
    m[:3, :3] = qmat(quat_euler(rot)) @ np.diag(t.get("scale", [1, 1, 1]))
    m[:3, 3] = t.get("pos", [0, 0, 0])
    return m


class Drawer:
    def __init__(self, world):
        self.world = world
        self.tris = []  # (3x3 corners, rgb)

    def mesh(self, path, matrix, tint=None):
        mesh, _ = self.world.meshes[path]
        for corners, colour in mesh.triangles():
            pts = np.array(corners) @ matrix[:3, :3].T + matrix[:3, 3]
            self.tris.append((pts, np.array((tint or colour)[:3])))

    def walk(self, obj, parent, show_all=False):
        if not obj.get("active", True) and not show_all:
            return
        m = parent @ local_matrix(obj)
        for comp in obj.get("components", []):
            if comp["type"] == "MeshRenderer" and comp["mesh"] in self.world.meshes:
                self.mesh(comp["mesh"], m)
        for child in obj.get("children", []):
            self.walk(child, m, show_all and not child["name"].endswith("_disable"))

    def template(self, path, pos, yaw):
        m = np.eye(4)
        m[:3, :3] = qmat(quat_euler((0, yaw, 0)))
        m[:3, 3] = pos
        self.walk(self.world.docs[path], m)


def populate(drawer, level, scene):
    root = scene["objects"][0]
    identity = np.eye(4)
    for child in root["children"]:
        if child["name"] == "Decorations":
            for group in child["children"]:
                stages = group["children"]
                shown = stages if group["name"] == "SpeedUpAreas" else stages[-1:]
                for s in shown:
                    drawer.walk(s, identity, show_all=True)
        elif child["name"] == "Robber":
            drawer.walk(child, identity, show_all=True)
        else:
            drawer.walk(child, identity)
    looks = [p for p in drawer.world.docs if p.startswith("Prefabs/Car/")]
    drawer.template("Prefabs/IdlePos/%d" % PREVIEW_CARS, L.START_SPOT, 0)
    for s in range(PREVIEW_CARS - 3):
        drawer.template(looks[(s * 5) % len(looks)], L.spot_position(s), L.PARK_YAW)
    road = level.road
    for k, frac in enumerate((0.2, 0.5, 0.8)):
        i = int(frac * (len(road) - 2))
        a, b = road[i], road[i + 1]
        drawer.template(looks[(k * 7 + 3) % len(looks)], a, math.degrees(math.atan2(b[0] - a[0], b[2] - a[2])))
    queue = expand(level.queue)
    people = [p for p in drawer.world.docs if p.startswith("Prefabs/Customer/")]
    for n in range(PREVIEW_CUSTOMERS):
        target = len_total(queue) - 1.0 - 3.0 * n
        p, yaw = at_distance(queue, target)
        drawer.template(people[n % len(people)], p, yaw)


def len_total(points):
    return sum(np.linalg.norm(np.subtract(b, a)) for a, b in zip(points, points[1:]))


def at_distance(points, d):
    for a, b in zip(points, points[1:]):
        seg = float(np.linalg.norm(np.subtract(b, a)))
        if d <= seg:
            t = d / seg if seg else 0
            p = np.add(a, np.multiply(np.subtract(b, a), t))
            return p, math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))
        d -= seg
    return np.array(points[-1]), 0.0


def shade(tris, light_dir, ambient):
    out = []
    for pts, colour in tris:
        n = np.cross(pts[1] - pts[0], pts[2] - pts[0])
        norm = np.linalg.norm(n)
        n = n / norm if norm else n
        lit = abs(float(np.dot(n, -light_dir)))
        if n[1] < 0 and abs(n[1]) > 0.99:
            lit = 0.2
        out.append(np.clip(colour * (ambient + 0.75 * lit), 0, 1))
    return out


def render(world, level, out_dir):
    scene = world.docs["Scenes/" + level.name]
    drawer = Drawer(world)
    populate(drawer, level, scene)
    cam = scene["objects"][1]
    light = scene["objects"][2]
    lq = quat_euler(light["transform"]["rot"])
    light_dir = qmat(lq) @ np.array([0, 0, 1.0])
    colours = shade(drawer.tris, light_dir, 0.45)
    fig, (ax_map, ax_cam) = plt.subplots(1, 2, figsize=(14, 10), gridspec_kw={"width_ratios": [1.1, 0.9]})
    # map, turned like the camera: screen right is -x, screen up is -z
    order = sorted(range(len(drawer.tris)), key=lambda i: drawer.tris[i][0][:, 1].max())
    polys = [np.column_stack((-drawer.tris[i][0][:, 0], -drawer.tris[i][0][:, 2])) for i in order]
    ax_map.add_collection(PolyCollection(polys, facecolors=[colours[i] for i in order], edgecolors="none"))
    for pts, style in ((level.road, "r-"), (expand(level.queue), "b-"), (expand(level.leave), "g-")):
        arr = np.array(pts)
        ax_map.plot(-arr[:, 0], -arr[:, 2], style, lw=0.8)
    for pt in level.drive:
        if pt.speedup:
            ax_map.plot(-pt.pos[0], -pt.pos[2], "c*", ms=12)
    ax_map.set_xlim(-45, 45)
    ax_map.set_ylim(-45, 100)
    ax_map.set_aspect("equal")
    ax_map.set_title("%s: loop %.0f m" % (level.name, level.road_length))
    # the camera's view, portrait 9:16
    cpos = np.array(cam["transform"]["pos"])
    cr = qmat(quat_euler(cam["transform"]["rot"]))
    fwd, up, right = cr @ [0, 0, 1.0], cr @ [0, 1.0, 0], cr @ [1.0, 0, 0]
    fov = cam["components"][0]["fieldOfView"]
    th = math.tan(math.radians(fov) / 2)
    aspect = 9 / 16
    items = []
    for i, (pts, _) in enumerate(drawer.tris):
        d = pts - cpos
        z = d @ fwd
        if (z < 0.5).any():
            continue
        sx = (d @ right) / z / (th * aspect)
        sy = (d @ up) / z / th
        flat = pts[:, 1].max() < 0.07
        items.append(((0, pts[:, 1].max()) if flat else (1, -z.mean()), np.column_stack((sx, sy)), colours[i]))
    items.sort(key=lambda it: it[0])
    ax_cam.add_collection(PolyCollection([it[1] for it in items], facecolors=[it[2] for it in items],
                                         edgecolors="none"))
    sky = cam["components"][0]["backgroundColor"]
    ax_cam.set_facecolor([int(sky[k:k + 2], 16) / 255 for k in (1, 3, 5)])
    ax_cam.set_xlim(-1, 1)
    ax_cam.set_ylim(-1, 1)
    ax_cam.set_aspect(16 / 9)
    ax_cam.set_xticks([])
    ax_cam.set_yticks([])
    ax_cam.set_title("camera")
    fig.tight_layout()
    path = os.path.join(out_dir, level.name + ".png")
    fig.savefig(path, dpi=70)
    plt.close(fig)
    return path


def main():
    out_dir = sys.argv[1]
    wanted = set(sys.argv[2:])
    os.makedirs(out_dir, exist_ok=True)
    world = gen.World()
    if "gallery" in wanted:
        print(gallery(world, out_dir))
    for level in world.levels:
        if not wanted or level.name in wanted:
            print(render(world, level, out_dir))



def gallery(world, out_dir):
    """Every car and passenger template and every decoration stage in rows, seen from above."""
    drawer = Drawer(world)
    cars = sorted(p for p in world.docs if p.startswith("Prefabs/Car/"))
    people = sorted(p for p in world.docs if p.startswith("Prefabs/Customer/"))
    for i, path in enumerate(cars):
        drawer.template(path, (-(i % 9) * 6.0, 0, -(i // 9) * 8.0), 150.0)
    for i, path in enumerate(people):
        drawer.template(path, (-i * 3.0, 0, -26.0), 160.0)
    for k, kind in enumerate(("Light", "Cup", "Ball", "Statue")):
        for s in range(4):
            m = np.eye(4)
            m[:3, 3] = (-(k * 4 + s) * 3.4 - 20.0, 0, -26.0)
            drawer.mesh("Meshes/Deco/%s_%d" % (kind, s + 1), m)
    m = np.eye(4)
    m[:3, 3] = (-56.0, 0, -34.0)
    drawer.mesh("Meshes/Park/SpeedStrip", m)
    cpos = np.array([-24.0, 30.0, 18.0])
    target = np.array([-24.0, 0.0, -18.0])
    fwd = (target - cpos) / np.linalg.norm(target - cpos)
    right = np.cross(fwd, [0, 1.0, 0])
    right /= np.linalg.norm(right)
    up = np.cross(right, fwd)
    colours = shade(drawer.tris, np.array([0.3, -0.8, -0.5]) / np.linalg.norm([0.3, -0.8, -0.5]), 0.45)
    items = []
    for i, (pts, _) in enumerate(drawer.tris):
        d = pts - cpos
        z = d @ fwd
        items.append((-z.mean(), np.column_stack(((d @ right) / z, (d @ up) / z)), colours[i]))
    items.sort(key=lambda it: it[0])
    fig, ax = plt.subplots(figsize=(16, 9))
    ax.add_collection(PolyCollection([it[1] for it in items], facecolors=[it[2] for it in items], edgecolors="none"))
    ax.set_xlim(-0.75, 0.75)
    ax.set_ylim(-0.42, 0.42)
    ax.set_aspect("equal")
    ax.set_facecolor((0.85, 0.88, 0.9))
    fig.tight_layout()
    path = os.path.join(out_dir, "gallery.png")
    fig.savefig(path, dpi=90)
    plt.close(fig)
    return path


if __name__ == "__main__":
    main()
