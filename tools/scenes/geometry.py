"""Vector helpers and a flat-shaded mesh builder (pure Python, deterministic)."""

import math


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalize(a):
    n = length(a)
    return (0.0, 0.0, 0.0) if n < 1e-12 else mul(a, 1.0 / n)


def lerp(a, b, t):
    return add(a, mul(sub(b, a), t))


def yaw_of(direction):
    """Degrees about +Y that turn +Z (an object's forward) onto the direction's ground part."""
    return math.degrees(math.atan2(direction[0], direction[2]))


def rotate_y(p, degrees):
    r = math.radians(degrees)
    c, s = math.cos(r), math.sin(r)
    return (p[0] * c + p[2] * s, p[1], -p[0] * s + p[2] * c)


def polyline_length(points):
    return sum(length(sub(b, a)) for a, b in zip(points, points[1:]))


class Mesh:
    """Triangles grouped by colour; each group becomes one primitive of the .glb file."""

    def __init__(self):
        self.groups = {}
        self.offset = (0.0, 0.0, 0.0)
        self.yaw = 0.0
        self.scale = 1.0

    def placed(self, offset=(0.0, 0.0, 0.0), yaw=0.0, scale=1.0):
        """Adds the following shapes turned by yaw, scaled and then moved by offset."""
        self.offset, self.yaw, self.scale = offset, yaw, scale
        return self

    def _world(self, p):
        return add(rotate_y(mul(p, self.scale), self.yaw), self.offset)

    def tri(self, a, b, c, colour, outward):
        """A triangle facing the outward direction (its winding is fixed to match)."""
        a, b, c = self._world(a), self._world(b), self._world(c)
        outward = rotate_y(outward, self.yaw)
        normal = normalize(cross(sub(b, a), sub(c, a)))
        if dot(normal, outward) < 0:
            b, c = c, b
            normal = mul(normal, -1.0)
        if length(normal) == 0.0:
            return
        self.groups.setdefault(tuple(colour), []).append(((a, b, c), normal))

    def poly(self, points, colour, outward):
        """A convex polygon as a fan."""
        for i in range(1, len(points) - 1):
            self.tri(points[0], points[i], points[i + 1], colour, outward)

    def solid_faces(self, faces, colour, centre):
        """Faces (lists of points) of a convex solid around centre; each faces away from it."""
        for face in faces:
            mid = mul(sum_points(face), 1.0 / len(face))
            self.poly(face, colour, sub(mid, centre))

    def extend(self, other):
        for colour, tris in other.groups.items():
            self.groups.setdefault(colour, []).extend(tris)

    def primitives(self, tinted=()):
        """One primitive per colour, in the order the colours were first used. A tinted colour is
        written as vertex colours under a white base colour, so a material can tint it."""
        out = []
        for colour, tris in self.groups.items():
            positions, normals = [], []
            for corners, normal in tris:
                for p in corners:
                    positions.append(tuple(round(v, 4) for v in p))
                    normals.append(tuple(round(v, 4) for v in normal))
            rgba = tuple(colour) + (1.0,) * (4 - len(colour))
            prim = {"colour": rgba, "positions": positions, "normals": normals, "name": "c%d" % len(out)}
            if colour in tinted:
                prim["colour"] = (1.0, 1.0, 1.0, 1.0)
                prim["colours"] = [rgba] * len(positions)
            out.append(prim)
        return out

    def order_first(self, colour):
        """Makes the colour's group the first primitive (the one a renderer's first material covers)."""
        colour = tuple(colour)
        if colour in self.groups:
            self.groups = {colour: self.groups[colour], **{k: v for k, v in self.groups.items() if k != colour}}

    def triangles(self):
        """(corners, colour) of every triangle, for previews."""
        for colour, tris in self.groups.items():
            for corners, _ in tris:
                yield corners, colour


def sum_points(points):
    total = (0.0, 0.0, 0.0)
    for p in points:
        total = add(total, p)
    return total


# Shapes. Positions are local to the mesh; y is up.

def box(mesh, centre, size, colour, yaw=0.0, top=None):
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    corners = [rotate_y((sx * hx, sy * hy, sz * hz), yaw) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
    c = [add(centre, p) for p in corners]
    # index = (sx>0)*4 + (sy>0)*2 + (sz>0)
    faces = {
        "-x": [c[0], c[1], c[3], c[2]], "+x": [c[4], c[5], c[7], c[6]],
        "-y": [c[0], c[1], c[5], c[4]], "+y": [c[2], c[3], c[7], c[6]],
        "-z": [c[0], c[2], c[6], c[4]], "+z": [c[1], c[3], c[7], c[5]],
    }
    for key, face in faces.items():
        mid = mul(sum_points(face), 0.25)
        mesh.poly(face, top if (top and key == "+y") else colour, sub(mid, centre))


def ring_points(centre, radius, sides, phase=0.0):
    return [(centre[0] + radius * math.sin(phase + 2 * math.pi * i / sides), centre[1],
             centre[2] + radius * math.cos(phase + 2 * math.pi * i / sides)) for i in range(sides)]


def prism(mesh, footprint, y0, y1, colour, top=None):
    """A vertical prism over a convex footprint of (x, z) points."""
    bottom = [(x, y0, z) for x, z in footprint]
    upper = [(x, y1, z) for x, z in footprint]
    centre = mul(sum_points(bottom + upper), 1.0 / (2 * len(footprint)))
    n = len(footprint)
    for i in range(n):
        j = (i + 1) % n
        face = [bottom[i], bottom[j], upper[j], upper[i]]
        mesh.poly(face, colour, sub(mul(sum_points(face), 0.25), centre))
    mesh.poly(upper, top or colour, (0, 1, 0))
    mesh.poly(bottom, colour, (0, -1, 0))


def cylinder(mesh, base, radius, height, colour, sides=8, top=None, radius_top=None):
    r1 = radius if radius_top is None else radius_top
    low = ring_points(base, radius, sides)
    high = ring_points(add(base, (0, height, 0)), r1, sides)
    centre = add(base, (0, height / 2, 0))
    for i in range(sides):
        j = (i + 1) % sides
        face = [low[i], low[j], high[j], high[i]]
        if r1 == 0:
            mesh.tri(low[i], low[j], high[i], colour, sub(mul(add(low[i], low[j]), 0.5), centre))
        else:
            mesh.poly(face, colour, sub(mul(sum_points(face), 0.25), centre))
    if r1 > 0:
        mesh.poly(high, top or colour, (0, 1, 0))
    mesh.poly(low, colour, (0, -1, 0))


def cone(mesh, base, radius, height, colour, sides=8):
    apex = add(base, (0, height, 0))
    low = ring_points(base, radius, sides)
    centre = add(base, (0, height / 3, 0))
    for i in range(sides):
        j = (i + 1) % sides
        mid = mul(sum_points([low[i], low[j], apex]), 1 / 3)
        mesh.tri(low[i], low[j], apex, colour, sub(mid, centre))
    mesh.poly(low, colour, (0, -1, 0))


def sphere(mesh, centre, radius, colour, rings=4, sides=8, squash=1.0):
    """A low-poly sphere (latitude rings)."""
    def point(ring, side):
        lat = math.pi * ring / rings - math.pi / 2
        lon = 2 * math.pi * side / sides
        return (centre[0] + radius * math.cos(lat) * math.sin(lon), centre[1] + radius * squash * math.sin(lat),
                centre[2] + radius * math.cos(lat) * math.cos(lon))
    for r in range(rings):
        for s in range(sides):
            a, b = point(r, s), point(r, s + 1)
            c, d = point(r + 1, s + 1), point(r + 1, s)
            face = [a, b, c, d] if 0 < r < rings - 1 else ([a, c, d] if r == 0 else [a, b, c])
            mid = mul(sum_points(face), 1.0 / len(face))
            mesh.poly(face, colour, sub(mid, centre))


def gable_roof(mesh, centre, width, depth, height, colour, yaw=0.0):
    """A ridge roof along local z over a width x depth rectangle whose eaves are at centre."""
    hw, hd = width / 2, depth / 2
    def p(x, y, z):
        return add(centre, rotate_y((x, y, z), yaw))
    a, b, c, d = p(-hw, 0, -hd), p(hw, 0, -hd), p(hw, 0, hd), p(-hw, 0, hd)
    r0, r1 = p(0, height, -hd), p(0, height, hd)
    inner = add(centre, (0, height / 3, 0))
    for face in ([a, d, r1, r0], [b, c, r1, r0], [a, b, r0], [d, c, r1], [a, b, c, d]):
        mesh.poly(face, colour, sub(mul(sum_points(face), 1.0 / len(face)), inner))


def ground_polygon(mesh, points, y, colour):
    """A flat, upward-facing polygon of (x, z) points, triangulated as a fan (convex input)."""
    mesh.poly([(x, y, z) for x, z in points], colour, (0, 1, 0))


def ribbon(mesh, points, width, y, colour, closed=False):
    """A flat strip of the given width along a polyline of (x, y, z) points, with mitred joins."""
    left, right = ribbon_edges(points, width, closed)
    n = len(points) if closed else len(points) - 1
    for i in range(n):
        j = (i + 1) % len(points)
        a, b = (left[i][0], y, left[i][2]), (right[i][0], y, right[i][2])
        c, d = (right[j][0], y, right[j][2]), (left[j][0], y, left[j][2])
        mesh.poly([a, b, c, d], colour, (0, 1, 0))


def ribbon_edges(points, width, closed=False):
    half = width / 2
    left, right = [], []
    n = len(points)
    for i in range(n):
        prev = points[i - 1] if (i > 0 or closed) else None
        nxt = points[(i + 1) % n] if (i < n - 1 or closed) else None
        d_in = normalize(sub(points[i], prev)) if prev else None
        d_out = normalize(sub(nxt, points[i])) if nxt else None
        d_in = d_in or d_out
        d_out = d_out or d_in
        side_in = (d_in[2], 0.0, -d_in[0])
        side_out = (d_out[2], 0.0, -d_out[0])
        miter = normalize(add(side_in, side_out))
        scale = half / max(dot(miter, side_in), 0.35)
        left.append(sub(points[i], mul(miter, scale)))
        right.append(add(points[i], mul(miter, scale)))
    return left, right


def dashes(mesh, points, dash, gap, width, y, colour):
    """Short flat bars along a polyline: the lane markings."""
    travelled, on = 0.0, True
    for a, b in zip(points, points[1:]):
        seg = length(sub(b, a))
        d = normalize(sub(b, a))
        side = (d[2] * width / 2, 0.0, -d[0] * width / 2)
        t = 0.0
        while t < seg:
            step = min((dash if on else gap) - travelled, seg - t)
            if on:
                p, q = add(a, mul(d, t)), add(a, mul(d, t + step))
                mesh.poly([(p[0] - side[0], y, p[2] - side[2]), (p[0] + side[0], y, p[2] + side[2]),
                           (q[0] + side[0], y, q[2] + side[2]), (q[0] - side[0], y, q[2] - side[2])],
                          colour, (0, 1, 0))
            t += step
            travelled += step
            if travelled >= (dash if on else gap) - 1e-9:
                travelled, on = 0.0, not on
