"""One park scene at one road level: its objects, its meshes and its materials."""

import math

import layout as L
import props
from geometry import Mesh, box, cone, dashes, ground_polygon, length, ribbon, ribbon_edges, sub
from parks import LOOP_END, LOOP_START
from paths import Point, add_speedup_points, arc_length, expand, rounded_path
from scenefile import camera, colour, light, material, mesh_renderer, node, text_mesh, vec
from scenery import Rand, fence_line, scatter, scatter_boats

ROAD_WIDTH = 5.0
CORNER_RADIUS = 4.0
SPEEDUP_POINTS = 4
DECORATION_STAGES = 4  # ten levels, a stage every three
ROAD_BROKEN = (0.05, 0.05, 0.05)
CONE = (1.0, 0.45, 0.10)

DECO_GROUPS = [("SpeedUpAreas", "transDecoRoot_SpeedUpErea", None), ("Lights", "transDecoRoot_Light", "Light"),
               ("Cups", "transDecoRoot_Cup", "Cup"), ("Balls", "transDecoRoot_Ball", "Ball"),
               ("Statues", "transDecoRoot_Statue", "Statue")]


def scene_name(park, level):
    return "%s_Road%d" % (park["name"], level)


def queue_lanes(park, level):
    return park.get("queue_lanes", {}).get(level, L.QUEUE_LANES)


def queue_fence_name(park, level):
    """The fence of the full queue is shared by the park's scenes; a shorter one is the level's own."""
    return "QueueFence" if queue_lanes(park, level) == L.QUEUE_LANES else "QueueFence%d" % level


def drive_points(park, level):
    corners = park["loops"][level - 1]
    points = rounded_path("Car_Drive", LOOP_START, corners, LOOP_END, CORNER_RADIUS, shift_corners=True)
    return add_speedup_points(points, SPEEDUP_POINTS)


class ParkLevel:
    """Everything of one scene, built once; the files and the preview read it."""

    def __init__(self, park, level):
        self.park, self.level = park, level
        self.name = scene_name(park, level)
        self.folder = "Meshes/" + park["name"]
        self.drive = drive_points(park, level)
        self.road = expand(self.drive)
        self.queue_lanes = queue_lanes(park, level)
        self.queue = L.queue_path(self.queue_lanes)
        self.leave = L.leave_path()
        self.road_length = arc_length(self.road)
        self.spots = standing_spots(park)
        self.meshes = {}
        self.materials = {}
        self._build_meshes()

    # Free ground for scenery: away from the road, the lot, the station, the queue and the way out.
    def free(self, x, z, radius):
        bx0, bz0, bx1, bz1 = L.BOUNDS
        if not (bx0 - 6 <= x <= bx1 + 6 and bz0 - 30 <= z <= bz1 + 4):
            return False
        water = self.park.get("water")
        if water and L.in_rect(x, z, water, radius + 1.0):
            return False
        for rect in (L.LOT_RECT, L.APRON_RECT, L.STATION_RECT, L.QUEUE_RECT, L.SHED_RECT):
            if L.in_rect(x, z, rect, radius + 1.0):
                return False
        reserved = [(L.TRAFFIC_LIGHT[0], L.TRAFFIC_LIGHT[2], 1.5)]
        reserved += [(x_, z_, 3.0) for x_, z_ in self.spots.values()]
        for cx, cz, r in reserved:
            if math.hypot(x - cx, z - cz) < r + radius:
                return False
        clearance = ROAD_WIDTH / 2 + 1.2 + radius
        for path, extra in ((self.road, clearance), (expand(self.leave), radius + 1.0)):
            if distance_to_polyline((x, 0.0, z), path) < extra:
                return False
        return True

    def height_limit(self, x, z, height):
        """Buildings between the camera and the road stay low: inside the loop's span and in front
        of its far side, a building may rise 0.6 m for every metre it stands away from the road."""
        x0 = min(pt[0] for pt in self.road) - 6.0
        x1 = max(pt[0] for pt in self.road) + 6.0
        far = min(pt[2] for pt in self.road)
        if x0 <= x <= x1 and z >= far - 4.0:
            return min(height, 3.0 + 0.6 * distance_to_polyline((x, 0.0, z), self.road))
        return height

    def _build_meshes(self):
        p = self.park
        road = Mesh()
        asphalt = tuple(p["asphalt"])
        ribbon(road, self.road, ROAD_WIDTH, 0.02, asphalt)
        left, right = ribbon_edges(self.road, ROAD_WIDTH + 0.4)
        for edge in (left, right):
            ribbon(road, edge, 0.4, 0.05, tuple(p["kerb"]))
        dashes(road, self.road[1:-1], 1.6, 1.6, 0.18, 0.035, props.WHITE)
        road.order_first(asphalt)
        self.meshes["Road%d" % self.level] = (road, {asphalt})
        scenery = scatter(p["scenery"], self.name, L.BOUNDS, self.free, self.height_limit)
        if p.get("water"):
            wx0, wz0, wx1, wz1 = p["water"]
            scenery.extend(scatter_boats(self.name, (wx0 + 4, L.BOUNDS[1], L.BOUNDS[2] + 6, L.BOUNDS[3])))
        self.meshes["Scenery%d" % self.level] = (scenery, set())
        self.meshes["RoadBroken%d" % self.level] = (self._broken_road(), set())
        fence = queue_fence_name(p, self.level)
        if fence != "QueueFence":
            self.meshes[fence] = queue_fence(p, self.queue)
        self.materials[self.name + "_Road"] = material((1, 1, 1))
        self.materials[self.name + "_Light"] = material((1, 0, 0), lit=False)

    def _broken_road(self):
        m = Mesh()
        rnd = Rand(self.name + "/broken")
        total = self.road_length
        for k in range(6):
            at = total * (0.1 + 0.15 * k)
            pos, yaw = point_at(self.road, at)
            m.placed((pos[0], 0.0, pos[2]), yaw)
            x = -1.6
            while x < 1.6:
                step = rnd.uniform(0.4, 0.8)
                box(m, (x + step / 2, 0.06, rnd.uniform(-0.5, 0.5)), (step, 0.02, 0.15), ROAD_BROKEN,
                    yaw=rnd.uniform(-50, 50))
                x += step
            for side in (-1, 1):
                cone(m, (side * (ROAD_WIDTH / 2 + 0.6), 0, 0), 0.35, 0.8, CONE, sides=6)
        m.placed()
        return m

    # The scene file.
    def ref(self, path):
        return self.name + "/" + path

    def waypoint_object(self, name, point, index):
        info = {"wayPointType": point.kind, "bShift": point.shift, "bAreaSpeedup": point.speedup,
                "fSpeedRate": point.speed_rate, "nIndex": index}
        wp = {"type": "WayPoint", "bUseCurve": point.curve is not None}
        if point.curve:
            wp["curveHeight"] = round(point.curve[1], 4)
            wp["bUseCustomCurveDirection"] = True
            wp["curveDirection"] = vec(point.curve[0])
        wp["info"] = info
        return node(name, pos=point.pos, rot=(0, point.yaw, 0), components=[wp])

    def path_object(self, name, points):
        children = [self.waypoint_object("%d" % i, pt, i) for i, pt in enumerate(points)]
        return node(name, components=[{"type": "BasePath"}], children=children)

    def single_point(self, name, kind, pos, yaw):
        return self.waypoint_object(name, Point(pos, yaw, kind), 0)

    def decorations(self):
        groups = []
        speedups = [pt for pt in self.drive if pt.speedup]
        for group, _, kind in DECO_GROUPS:
            if kind is None:
                children = [node("Area%d" % i, pos=pt.pos, rot=(0, pt.yaw, 0), active=False,
                                 components=[mesh_renderer("Meshes/Park/SpeedStrip")])
                            for i, pt in enumerate(speedups)]
            else:
                x, z = self.spots[kind]
                children = [node("%s%d" % (kind, s + 1), pos=(x, 0, z), rot=(0, 180, 0), active=False,
                                 components=[mesh_renderer("Meshes/Deco/%s_%d" % (kind, s + 1))])
                            for s in range(DECORATION_STAGES)]
            groups.append(node(group, children=children))
        return node("Decorations", children=groups)

    def robber(self):
        parts = [node("Body", components=[mesh_renderer("Meshes/Robber/Body")]),
                 node("LegL", pos=(-0.15, 0.88, 0), components=[mesh_renderer("Meshes/Robber/Leg")]),
                 node("LegR", pos=(0.15, 0.88, 0), components=[mesh_renderer("Meshes/Robber/Leg")]),
                 node("ArmL", pos=(-0.4, 1.55, 0), components=[mesh_renderer("Meshes/Robber/Arm")]),
                 node("ArmR", pos=(0.4, 1.55, 0), components=[mesh_renderer("Meshes/Robber/ArmHammer")]),
                 node("TimeBar", pos=(0, 2.7, 0), children=[
                     node("Back", components=[mesh_renderer("Meshes/Robber/BarBack")]),
                     node("Fill", pos=(-props.ROBBER_BAR_WIDTH / 2, 0, -0.03), scale=(0.01, 1, 1),
                          components=[mesh_renderer("Meshes/Robber/BarFill")])])]
        components = [
            {"type": "Robber", "anim": self.ref("Robber"), "sliderTime": self.ref("Robber/TimeBar/Fill")},
            {"type": "Animator", "states": [{"name": "Walk", "clip": "Animations/Robber_Walk"},
                                            {"name": "Attack", "clip": "Animations/Robber_Attack"}]},
        ]
        x, z = self.spots["Robber"]
        return node("Robber", pos=(x, 0.0, z), components=components, children=parts)

    def park_component(self):
        p = self.park
        refs = {
            "startPtTemplate": "WayPoints/StartPoint", "transWayPtRoot_Start": "WayPoints/IdlePoints",
            "transCarRoot": "Cars", "transCustomerRoot": "Customers", "transReachGoldRoot": "ReachGoldRoot",
            "transIdlePosRoot": "IdlePos", "transAllBathsRoot": "AllBaths", "trafficLightRoot": "TrafficLight",
        }
        for group, field, _ in DECO_GROUPS:
            refs[field] = "Decorations/" + group
        refs.update({"goEffRoadBroken": "RoadBroken", "pathDrive": "Paths/Drive",
                     "pathCustomer_InQueue": "Paths/Queue", "pathCustomer_Leave": "Paths/Leave",
                     "txtStation": "Station/Label", "robber": "Robber", "waypoint_station": "WayPoints/StationPoint",
                     "goShed": "Garage/Shed"})
        out = {"type": "Park"}
        for field, path in refs.items():
            out[field] = self.ref(path)
        out["matRoad"] = "Materials/%s_Road" % self.name
        out["matLight"] = "Materials/%s_Light" % self.name
        out["clrAmbient"] = colour(p["ambient"])
        out["fAmbientClrIntensity"] = p["ambient_intensity"]
        out["clrRoadBroken"] = colour(p["road_broken"])
        return out

    def scene(self):
        p = self.park
        f = self.folder
        station_centre = ((L.STATION_RECT[0] + L.STATION_RECT[2]) / 2, 0.0,
                          (L.STATION_RECT[1] + L.STATION_RECT[3]) / 2)
        label = sub(L.STATION_LABEL, station_centre)
        q0 = self.queue[0].pos
        root_children = [
            node("Ground", components=[mesh_renderer(f + "/Ground")]),
            node("Road", components=[mesh_renderer(f + "/Road%d" % self.level, ["Materials/%s_Road" % self.name])]),
            node("Scenery", components=[mesh_renderer(f + "/Scenery%d" % self.level)]),
            node("QueueFence", components=[mesh_renderer(f + "/" + queue_fence_name(p, self.level))]),
            node("Station", pos=station_centre, components=[mesh_renderer(f + "/Station")], children=[
                node("Label", pos=label, components=[text_mesh("0/%d" % 3, 48, 0.06, (1, 1, 1))])]),
            node("Garage", pos=L.SHED, components=[mesh_renderer(f + "/Garage")], children=[
                node("Shed", pos=(0, props.SHED_ROOF_Y, 0))]),
            node("Paths", children=[self.path_object("Drive", self.drive), self.path_object("Queue", self.queue),
                                    self.path_object("Leave", self.leave)]),
            node("WayPoints", children=[
                self.single_point("StartPoint", "Car_Idle", L.START_SPOT, L.PARK_YAW),
                self.single_point("StationPoint", "Customer_Station", L.STATION_POINT, L.STATION_YAW),
                node("IdlePoints")]),
            node("IdlePos", pos=L.START_SPOT),
            node("Cars"),
            node("Customers", pos=q0),
            node("ReachGoldRoot", pos=L.REACH_GOLD),
            node("AllBaths", children=[node("Marker%d" % i, pos=pt.pos) for i, pt in enumerate(self.drive)]),
            node("TrafficLight", pos=L.TRAFFIC_LIGHT, children=[
                node("Pole", components=[mesh_renderer("Meshes/Park/TrafficLightPole")]),
                node("Lamp", pos=(0, 3.6, 0.29), rot=(90, 0, 0), components=[
                    mesh_renderer("Meshes/Park/TrafficLightLamp", ["Materials/%s_Light" % self.name])]),
                node("Lamp_disable", pos=(0, 3.6, 0.3), rot=(90, 0, 0), components=[
                    mesh_renderer("Meshes/Park/TrafficLightCover")])]),
            self.decorations(),
            node("RoadBroken", active=False, components=[mesh_renderer(f + "/RoadBroken%d" % self.level)]),
            self.robber(),
        ]
        objects = [node(self.name, components=[self.park_component()], children=root_children)]
        cam_pos, cam_rot, fov = camera_pose(points_of_interest(self.road))
        objects.append(node("Camera", pos=cam_pos, rot=cam_rot, components=[camera(fov, 0.5, 400.0, p["sky"])]))
        objects.append(node("Directional Light", rot=p["light"]["rot"],
                            components=[light(p["light"]["color"], p["light"]["intensity"])]))
        if p.get("light2"):
            objects.append(node("Directional Light 2", rot=p["light2"]["rot"],
                                components=[light(p["light2"]["color"], p["light2"]["intensity"])]))
        return {"name": self.name, "objects": objects}


CAMERA_PITCH = 52.0
CAMERA_FOV = 40.0
SCREEN_ASPECT = 9.0 / 16.0
# The part of the portrait screen the park must fill: the main screen's bars cover the rest.
VIEW_X = 0.9
VIEW_Y = (-0.72, 0.84)


def camera_pose(points):
    """The closest camera, looking over the lot towards -z, that shows every point of interest."""
    best = None
    for tz in range(-32, -4):
        for k in range(25):
            tx = -8.0 + 0.5 * k
            lo, hi = 60.0, 240.0
            if not _fits(points, tx, tz, hi):
                continue
            for _ in range(14):
                mid = (lo + hi) / 2
                lo, hi = (lo, mid) if _fits(points, tx, tz, mid) else (mid, hi)
            if best is None or hi < best[0] - 1e-6:
                best = (hi, tx, tz)
    distance, tx, tz = best
    pitch = math.radians(CAMERA_PITCH)
    pos = (tx, distance * math.sin(pitch), tz + distance * math.cos(pitch))
    return pos, (CAMERA_PITCH, 180.0, 0.0), CAMERA_FOV


def _fits(points, tx, tz, distance):
    pitch = math.radians(CAMERA_PITCH)
    s, c = math.sin(pitch), math.cos(pitch)
    cy, cz = distance * s, tz + distance * c
    th = math.tan(math.radians(CAMERA_FOV) / 2)
    for x, y, z in points:
        dx, dy, dz = x - tx, y - cy, z - cz
        depth = -dy * s - dz * c
        if depth <= 1.0:
            return False
        sx = -dx / depth / (th * SCREEN_ASPECT)
        sy = (dy * c - dz * s) / depth / th
        if abs(sx) > VIEW_X or not VIEW_Y[0] <= sy <= VIEW_Y[1]:
            return False
    return True


def points_of_interest(road):
    """The loop, the lot's first rows, the station and the head of the queue."""
    out = [(x, 0.0, z) for x, _, z in road]
    x0, z0, x1, _ = L.LOT_RECT
    out += [(x0, 0.0, z0), (x1, 0.0, z0), (x0, 0.0, z0 + 15.0), (x1, 0.0, z0 + 15.0)]
    sx0, sz0, sx1, sz1 = L.STATION_RECT
    out += [(sx0, 4.0, sz0), (sx1, 4.0, sz0), (sx0, 0.0, sz1), (sx1, 0.0, sz1)]
    qx0, qz0, qx1, _ = L.QUEUE_RECT
    out += [(qx0, 0.0, qz0), (qx1, 0.0, qz0), (qx0, 0.0, qz0 + 8.0), (qx1, 0.0, qz0 + 8.0)]
    return out


def park_meshes(park):
    """The meshes one park's three road levels share."""
    out = {}
    g = Mesh()
    ground_polygon(g, [(-90, -140), (90, -140), (90, 90), (-90, 90)], -0.02, tuple(park["border"]))
    x0, z0, x1, z1 = L.BOUNDS
    ground_polygon(g, [(x0 - 6, z0 - 30), (x1 + 6, z0 - 30), (x1 + 6, z1 + 6), (x0 - 6, z1 + 6)], 0.0,
                   tuple(park["ground"]))
    rnd = Rand(park["name"] + "/ground")
    for _ in range(28):
        cx, cz = rnd.uniform(x0, x1), rnd.uniform(z0 - 20, z1)
        r = rnd.uniform(2.5, 6.0)
        pts = [(cx + r * math.sin(a) * rnd.uniform(0.7, 1.0), cz + r * math.cos(a) * rnd.uniform(0.7, 1.0))
               for a in [2 * math.pi * i / 7 for i in range(7)]]
        ground_polygon(g, pts, 0.005, tuple(park["ground_accent"]))
    if park.get("water"):
        wx0, wz0, wx1, wz1 = park["water"]
        ground_polygon(g, [(wx0, wz0), (wx1, wz0), (wx1, wz1), (wx0, wz1)], 0.012, tuple(park["water_colour"]))
        box(g, (wx0, 0.1, (wz0 + wz1) / 2), (0.6, 0.3, wz1 - wz0), tuple(park["kerb"]))
    plaza = tuple(park["plaza"])
    for rect in (L.APRON_RECT, L.STATION_RECT, (L.QUEUE_RECT[0], L.QUEUE_RECT[1] - 2, L.QUEUE_RECT[2],
                                                  L.QUEUE_RECT[3])):
        rx0, rz0, rx1, rz1 = rect
        ground_polygon(g, [(rx0, rz0), (rx1, rz0), (rx1, rz1), (rx0, rz1)], 0.01, plaza)
    lx0, lz0, _, _ = L.LOT_RECT
    lx1 = L.LOT_RECT[2]
    ground_polygon(g, [(lx0 - 0.6, lz0), (lx1 + 0.6, lz0), (lx1 + 0.6, lz0 + 27.5), (lx0 - 0.6, lz0 + 27.5)], 0.008,
                   tuple(c * 0.9 for c in park["ground"]))
    out["Ground"] = (g, set())
    out["Station"] = (props.station(plaza, tuple(park["accent"])), set())
    out["Garage"] = (props.garage_shed(props.WHITE, tuple(park["accent"])), set())
    out["QueueFence"] = queue_fence(park, L.queue_path())
    if park["scenery"] == "meadow":
        fence = Mesh()
        fence_line(fence, [(x0, z1), (x0, z0 - 10)])
        fence_line(fence, [(x1, z1), (x1, z0 - 10)])
        g.extend(fence)
    return out


def queue_fence(park, queue):
    left, right = ribbon_edges([pt.pos for pt in queue], 2.0)
    return props.queue_fence(left, right, tuple(park["accent"])), set()


ROAD_CLEARANCE = {"Robber": 3.6}  # the robber stands at the kerb; decorations keep 5 m away


def standing_spots(park):
    """Where the decorations and the robber stand: at their places in the layout, or the nearest
    place on a spiral around it that keeps clear of the roads of every road level of the park."""
    roads = [expand(drive_points(park, level)) for level in range(1, len(park["loops"]) + 1)]
    wanted = dict(L.DECORATIONS, Robber=(L.ROBBER[0], L.ROBBER[2]))
    chosen = {}
    for name, (x0, z0) in wanted.items():
        for step in range(400):
            angle, radius = step * 2.4, 0.35 * math.sqrt(step)
            x, z = x0 + radius * math.cos(angle), z0 + radius * math.sin(angle)
            clearance = ROAD_CLEARANCE.get(name, 5.0)
            if all(distance_to_polyline((x, 0.0, z), road) >= clearance for road in roads) and \
                    all(math.hypot(x - cx, z - cz) >= 4.0 for cx, cz in chosen.values()):
                chosen[name] = (round(x, 2), round(z, 2))
                break
        else:
            raise ValueError("%s: no room for %s near (%g, %g)" % (park["name"], name, x0, z0))
    return chosen


def distance_to_polyline(p, points):
    best = float("inf")
    for a, b in zip(points, points[1:]):
        ab = sub(b, a)
        ap = sub(p, a)
        denom = ab[0] * ab[0] + ab[2] * ab[2]
        t = 0.0 if denom == 0 else max(0.0, min(1.0, (ap[0] * ab[0] + ap[2] * ab[2]) / denom))
        dx, dz = a[0] + ab[0] * t - p[0], a[2] + ab[2] * t - p[2]
        best = min(best, math.hypot(dx, dz))
    return best


def point_at(points, distance):
    """Position and heading at a distance along a polyline."""
    for a, b in zip(points, points[1:]):
        seg = length(sub(b, a))
        if distance <= seg and seg > 0:
            t = distance / seg
            return ((a[0] + (b[0] - a[0]) * t, 0.0, a[2] + (b[2] - a[2]) * t),
                    math.degrees(math.atan2(b[0] - a[0], b[2] - a[2])))
        distance -= seg
    a, b = points[-2], points[-1]
    return b, math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))
