"""Authored waypoints of a park's paths, and the dense point list the game builds from them.

The game turns each curved segment into a quadratic Bezier of six sub-segments whose control
point is the segment's midpoint pushed along the end point's curve direction by its curve height.
`expand` does the same here, so the road meshes follow exactly the points the cars drive.
"""

import math

from geometry import add, length, lerp, mul, normalize, sub, yaw_of

CURVE_SEGMENTS = 6


class Point:
    """One authored waypoint: its position, heading and the fields of its record."""

    def __init__(self, pos, yaw, kind, curve=None, shift=False, speedup=False, speed_rate=1.0):
        self.pos = pos
        self.yaw = yaw
        self.kind = kind
        self.curve = curve  # None for a straight segment, else (direction, height)
        self.shift = shift
        self.speedup = speedup
        self.speed_rate = speed_rate


def bezier(t, start, control, end):
    return add(add(mul(start, (1 - t) ** 2), mul(control, 2 * t * (1 - t))), mul(end, t * t))


def expand(points):
    """The positions of every record of the built path, in order."""
    out = []
    for i, b in enumerate(points):
        if i > 0 and b.curve:
            a = points[i - 1]
            direction, height = b.curve
            control = add(mul(add(a.pos, b.pos), 0.5), mul(direction, height))
            out.extend(bezier(j / CURVE_SEGMENTS, a.pos, control, b.pos) for j in range(1, CURVE_SEGMENTS))
        out.append(b.pos)
    return out


def _corner_curve(entry, exit_, corner):
    mid = mul(add(entry, exit_), 0.5)
    push = sub(corner, mid)
    return normalize(push), length(push)


def rounded_path(kind, start, corners, end, radius, shift_corners=False):
    """An open path from start through rounded corners to end, all (x, z) pairs on the ground.

    Every corner becomes a straight point where the bend begins and a curved point where it ends,
    whose control point is the corner itself."""
    pts3 = [(x, 0.0, z) for x, z in [start] + list(corners) + [end]]
    out = [Point(pts3[0], yaw_of(sub(pts3[1], pts3[0])), kind)]
    for i in range(1, len(pts3) - 1):
        prev, corner, nxt = pts3[i - 1], pts3[i], pts3[i + 1]
        d_in, d_out = normalize(sub(corner, prev)), normalize(sub(nxt, corner))
        r = min(radius, 0.45 * length(sub(corner, prev)), 0.45 * length(sub(nxt, corner)))
        entry, exit_ = sub(corner, mul(d_in, r)), add(corner, mul(d_out, r))
        out.append(Point(entry, yaw_of(d_in), kind))
        out.append(Point(exit_, yaw_of(d_out), kind, curve=_corner_curve(entry, exit_, corner),
                         shift=shift_corners))
    out.append(Point(pts3[-1], yaw_of(sub(pts3[-1], pts3[-2])), kind))
    return out


def add_speedup_points(points, count):
    """Marks the middles of the longest straight stretches as speed-up triggers (new points)."""
    straights = [(length(sub(points[i + 1].pos, points[i].pos)), i) for i in range(len(points) - 1)
                 if not points[i + 1].curve]
    chosen = sorted(i for _, i in sorted(straights, key=lambda s: (-s[0], s[1]))[:count])
    if len(chosen) < count:
        raise ValueError("the loop has fewer than %d straight stretches" % count)
    out = []
    for i, p in enumerate(points):
        out.append(p)
        if i in chosen:
            q = points[i + 1]
            out.append(Point(lerp(p.pos, q.pos, 0.5), yaw_of(sub(q.pos, p.pos)), p.kind, speedup=True))
    return out


def arc_length(positions):
    return sum(length(sub(b, a)) for a, b in zip(positions, positions[1:]))


def heading(a, b):
    return yaw_of(sub(b, a))


def yaw_to_direction(yaw):
    r = math.radians(yaw)
    return (math.sin(r), 0.0, math.cos(r))
