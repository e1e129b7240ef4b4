"""Where things stand in every park: the parking lot, the station, the queue and the way out.

The lot grows from the start spot like the game lays it out: six spots a row, 2.65 m apart along
x, rows 5.2 m apart along z. Cars park facing -z, towards the lot's exit and the loop.
"""

from paths import rounded_path

ROW = 6
ROW_OFFSET = 2.65
COL_OFFSET = 5.2
MAX_CARS = 30

START_SPOT = (-6.625, 0.0, 4.0)
PARK_YAW = 180.0  # parked cars face -z
LOT_RECT = (-8.3, 1.2, 8.3, 27.8)  # x0, z0, x1, z1
APRON_RECT = (-8.3, -8.0, 8.3, 1.2)

STATION_RECT = (-16.5, 1.0, -10.0, 9.0)
STATION_POINT = (-12.0, 0.0, 3.0)
STATION_YAW = 90.0  # waiting passengers look towards the lot
STATION_LABEL = (-13.25, 5.6, 5.0)
SHED = (12.8, 0.0, 5.5)  # the garage shed beside the lot; the garage button stands over it
SHED_RECT = (10.3, 2.5, 15.3, 8.5)

QUEUE_RECT = (-22.5, 11.0, -10.0, 32.5)
QUEUE_LANES = 8
QUEUE_X = (-11.5, -21.0)
QUEUE_Z0, QUEUE_STEP = 31.0, 2.3
QUEUE_END = (-11.5, 10.0)

LEAVE = [(-16.8, 2.0), (-21.0, 0.5), (-34.0, 0.5)]

TRAFFIC_LIGHT = (-7.6, 0.0, -2.6)
ROBBER = (-8.5, 0.0, -15.0)
REACH_GOLD = (0.0, 2.5, -2.0)

DECORATIONS = {  # kind -> ground position of its stage objects (the speed-up areas sit on the road)
    "Light": (-11.0, -18.0),
    "Cup": (0.0, -19.0),
    "Ball": (10.0, -18.0),
    "Statue": (4.0, -29.0),
}

BOUNDS = (-30.0, -68.0, 30.0, 38.0)  # x0, z0, x1, z1 of what the camera frames and scenery fills


def spot_position(s):
    return (START_SPOT[0] + (s % ROW) * ROW_OFFSET, 0.0, START_SPOT[2] + (s // ROW) * COL_OFFSET)


def queue_path(lanes=QUEUE_LANES):
    """A switchback from where passengers appear to the station's door. A shorter queue keeps the
    lanes nearest the station, so it ends at the same door."""
    x_near, x_far = QUEUE_X
    first = QUEUE_LANES - lanes
    corners = []
    for lane in range(first, QUEUE_LANES):
        z = QUEUE_Z0 - lane * QUEUE_STEP
        end_x = x_far if lane % 2 == 0 else x_near
        corners.append((end_x, z))
        if lane + 1 < QUEUE_LANES:
            corners.append((end_x, z - QUEUE_STEP))
    start_x = x_near if first % 2 == 0 else x_far
    return rounded_path("Customer_Queue", (start_x, QUEUE_Z0 - first * QUEUE_STEP), corners, QUEUE_END, 1.0)


def leave_path():
    """From the station's back door out of the park."""
    return rounded_path("Customer_Leave", LEAVE[0], LEAVE[1:-1], LEAVE[-1], 2.0)


def in_rect(x, z, rect, margin=0.0):
    return rect[0] - margin <= x <= rect[2] + margin and rect[1] - margin <= z <= rect[3] + margin

