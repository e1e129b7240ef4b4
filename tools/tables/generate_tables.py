#!/usr/bin/env python3
"""Writes the fourteen balance tables of parkloop as plain CSV into tools/tables/.

The numbers come from the design knobs below; README.md beside this file explains them. The
account-level experience costs are fitted with the pacing model (pacing.py) so that the model
player reaches each level at the planned time. Run it from anywhere:

    python3 tools/tables/generate_tables.py           # writes the CSV files
    python3 tools/tables/generate_tables.py --check   # fails if the committed files differ
"""

import argparse
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import pacing  # noqa: E402
import tablefile  # noqa: E402

# ----- parks -----

PARK_THEMES = ["Meadow", "Harbour", "Canyon", "Snowfield", "Downtown", "Volcano"]
PARK_UNLOCK = [1, 8, 20, 34, 50, 68]  # account level that opens each park
# Account levels of roads 2 and 3. The first park's second road comes with the first level-up: its
# first road is a new player's small one (a short loop and queue), which lasts about a minute.
ROAD_LEVELS = [(2, 6), (12, 16), (25, 30), (40, 45), (57, 63), (76, 85)]
CUSTOMER_INTERVAL = [0.8, 0.75, 0.7, 0.65, 0.6, 0.55]  # seconds between passengers at level 1
STATION_BASE = [3, 4, 4, 5, 5, 6]
QUEUE_BASE = [5, 6, 6, 7, 7, 8]
MAX_CARS = 30  # parking lot: five rows of six
MAX_PLACES = 30  # station and queue places at the last level
MAX_SPEED_LVL = 30
MAX_INCOME_LVL = 60
MAX_CUSTOMER_LVL = 31  # interval x0.1 of the base at the last level
PARK_LEVELS = MAX_INCOME_LVL  # rows per park: the property with the most levels

PARK_SCALE = 1500.0  # income of park p+1 against park p
FIRST_CAR_COST = 30  # three rounds of the first car; the welcome guide buys it with the 100 starting gold
INCOME_BASE = 10.0  # gold a round pays at income level 1 of park 1
INCOME_GROWTH = 1.12  # per income level

# Prices follow the gold a park earns: a level bought at progress x (0 = new park, 1 = every
# level bought) costs PAYBACK(x) seconds of the park's gold per second at that point of its
# planned path, times the property's weight. PAYBACK grows from the first to the second value.
PAYBACK = [(15, 45), (6, 150), (10, 420), (12, 600), (15, 900), (20, 3600)]
WEIGHTS = {"Speed": 1.2, "Income": 2.0, "CarCount": 0.7, "Station": 0.5, "Queue": 0.3, "Customer": 1.2}
MIN_ROUNDS = 3  # no level costs less than this many rounds of the park's pay at that level
# The first park's early prices have a floor: the level-up gifts (1200 gold per car) would
# otherwise buy its first levels for nothing. Gold for level 1 to 2, then growth per level.
FIRST_PARK_FLOOR = {"Speed": 40, "Income": 30, "CarCount": 220, "Station": 80, "Queue": 40, "Customer": 60}
FIRST_PARK_FLOOR_GROWTH = 1.6
FIRST_PARK_FLOOR_LEVELS = 9  # the floor stops rising here; the model's prices take over

# ----- account levels -----

MAX_ACCOUNT_LVL = 100
# Planned minutes of play at which each park opens, and at which the last level is reached.
# The second park is planned at 39 minutes of the model player: in the game the first park's
# rounds stay near 1.4 a second however the player spends (`parkloop --sim` buys what raises the
# rounds paid), so it earns experience more slowly there; with these costs the automatic player
# opens the second park after about 55 minutes.
PARK_OPEN_MINUTES = [0, 39, 150, 390, 750, 1230]
LAST_LEVEL_MINUTES = 3100
LEVEL_CURVE = 1.6  # >1: the first levels of a park come quickly, later ones slowly

# ----- cars -----

CAR_NAMES = [
    "Runabout", "Hatchback", "Pickup", "Minivan", "Roadster", "Jeep", "Coupe", "Taxi",
    "Camper", "Sedan", "Buggy", "Limousine", "Muscle", "Rally", "Convertible", "Electric",
    "Hot Rod", "Sports", "Cabriolet", "Hover", "Rocket", "Concept", "Supercar", "Gold Cruiser",
]


def property_maxima(p):
    return {
        "Speed": MAX_SPEED_LVL,
        "Income": MAX_INCOME_LVL,
        "CarCount": MAX_CARS,
        "Station": MAX_PLACES - STATION_BASE[p] + 1,
        "Queue": MAX_PLACES - QUEUE_BASE[p] + 1,
        "Customer": MAX_CUSTOMER_LVL,
    }


def path_gold_rate(model, p, x):
    """Gold per second of park p when every property is a share x of the way to its last level."""
    park = pacing.ParkState(p + 1)
    for prop, top in property_maxima(p).items():
        park.lv[prop] = 1 + round((top - 1) * x)
    next_open = PARK_UNLOCK[p + 1] if p + 1 < len(PARK_UNLOCK) else MAX_ACCOUNT_LVL
    level = PARK_UNLOCK[p] + x * (next_open - PARK_UNLOCK[p])
    model.cars = {c["ID"]: 1 for c in model.t.cars.values() if c["unlockAccountLvl"] <= level}
    for kind in range(5):
        needs = model.t.deco[(p + 1, kind)]["lvlupAccountLvl"]
        park.deco[kind] = sum(need <= level for need in needs)
    return model.rates(park)[1]


def model_price(model, p, prop, lvl, top, income):
    """The price of going from lvl to lvl + 1 before smoothing (see README.md)."""
    x = (lvl - 1) / (top - 1)
    first, last = PAYBACK[p]
    price = path_gold_rate(model, p, x) * first * (last / first) ** x * WEIGHTS[prop]
    price = max(price, MIN_ROUNDS * income)
    if p == 0:
        price = max(price, FIRST_PARK_FLOOR[prop] * FIRST_PARK_FLOOR_GROWTH ** min(lvl - 1, FIRST_PARK_FLOOR_LEVELS))
    return price


def smooth(values, degree=3):
    """Least-squares fit of a cubic to the logarithms: prices whose growth changes gently."""
    n = len(values)
    xs = [i / (n - 1) for i in range(n)]
    ys = [math.log(v) for v in values]
    size = degree + 1
    # Normal equations, solved by Gaussian elimination.
    matrix = [[sum(x ** (i + j) for x in xs) for j in range(size)] + [sum(y * x**i for x, y in zip(xs, ys))]
              for i in range(size)]
    for col in range(size):
        pivot = max(range(col, size), key=lambda r: abs(matrix[r][col]))
        matrix[col], matrix[pivot] = matrix[pivot], matrix[col]
        for r in range(size):
            if r != col:
                factor = matrix[r][col] / matrix[col][col]
                matrix[r] = [a - factor * b for a, b in zip(matrix[r], matrix[col])]
    coeffs = [matrix[i][size] / matrix[i][i] for i in range(size)]
    return [math.exp(sum(c * x**i for i, c in enumerate(coeffs))) for x in xs]


def park_lvl_rows(tables):
    """Park-level rows: the income per level first, then prices from the pacing model."""
    rows = []
    for p in range(len(PARK_THEMES)):
        for lvl in range(1, PARK_LEVELS + 1):
            income = INCOME_BASE * INCOME_GROWTH ** (lvl - 1) * PARK_SCALE**p
            row = {"ID": (p + 1) * 1000 + lvl, "parkID": p + 1, "lvl": lvl, "carBaseIncome": nice(income)}
            rows.append(row | {field: 1 for field in pacing.COST_FIELD.values()})
    tables["ParkLvlConfig"] = rows
    model = pacing.Player(tables)
    for p in range(len(PARK_THEMES)):
        park_rows = rows[p * PARK_LEVELS : (p + 1) * PARK_LEVELS]
        for prop, top in property_maxima(p).items():
            field = pacing.COST_FIELD[prop]
            raw = [model_price(model, p, prop, lvl, top, park_rows[lvl - 1]["carBaseIncome"]) for lvl in range(1, top)]
            previous = 0
            for lvl, price in enumerate(smooth(raw), start=1):
                price = max(price, MIN_ROUNDS * park_rows[lvl - 1]["carBaseIncome"])
                if p == 0 and prop == "CarCount" and lvl == 1:
                    price = FIRST_CAR_COST
                previous = max(nice(price), nice(previous * 1.05))
                park_rows[lvl - 1][field] = previous
            for row in park_rows[top - 1 :]:
                row[field] = 0
    return rows


def nice(value, digits=3):
    """Rounds to three significant digits, so the costs read well and stay smooth."""
    if value <= 0:
        return 0
    if value < 100:
        return max(1, round(value))
    rounded = float(f"{value:.{digits - 1}e}")
    return int(rounded) if rounded == int(rounded) and rounded < 1e15 else rounded


def park_rows():
    rows = []
    for p, theme in enumerate(PARK_THEMES):
        rows.append(
            {
                "ID": p + 1,
                "name": f"str_park_{p + 1}",
                "unlockAccountLvl": PARK_UNLOCK[p],
                "roadLvlUpAccountLvl": [PARK_UNLOCK[p], *ROAD_LEVELS[p]],
                "iconName": f"icon_park_{p + 1}",
                "sceneName": [f"{theme}_Road{r}" for r in (1, 2, 3)],
                "baseBornCustomerInterval": CUSTOMER_INTERVAL[p],
                "baseStationCustomerMaxCount": STATION_BASE[p],
                "baseQueueCustomerMaxCount": QUEUE_BASE[p],
            }
        )
    return rows


def car_unlock_level(car_id):
    if car_id <= 3:
        return 1
    return round(3 + 72 * ((car_id - 4) / 20) ** 1.25)


def car_rows():
    rows = []
    for i, name in enumerate(CAR_NAMES):
        car_id = i + 1
        rows.append(
            {
                "ID": car_id,
                "name": name,
                "templateName": "Car_" + name.replace(" ", ""),
                "baseSpeed": round(10 + 8 * i / 23, 1),
                "baseGoldRate": round(1.06**i, 2),
                "unlockAccountLvl": car_unlock_level(car_id),
            }
        )
    return rows


def customer_rows():
    looks = [("Kid", 5.5), ("Student", 5.8), ("Office Worker", 5.2), ("Tourist", 5.0), ("Grandpa", 4.5), ("Runner", 6.2)]
    return [
        {"ID": i + 1, "name": name, "templateName": "Customer_" + name.replace(" ", ""), "baseSpeed": speed}
        for i, (name, speed) in enumerate(looks)
    ]


DECORATIONS = [  # type, name, rate at level 1, rate added per level
    (0, "Speed Strip", 0.5, 0.1),
    (1, "Floodlight", 0.02, 0.02),
    (2, "Trophy", 0.04, 0.04),
    (3, "Balloon", 0.03, 0.03),
    (4, "Statue", 0.06, 0.06),
]
DECORATION_LEVELS = 10


def decorate_rows():
    rows = []
    for p in range(len(PARK_THEMES)):
        first = PARK_UNLOCK[p] + 1
        last = PARK_UNLOCK[p + 1] + 2 if p + 1 < len(PARK_UNLOCK) else MAX_ACCOUNT_LVL
        for kind, name, base, step in DECORATIONS:
            start = first + kind * max(1, (last - first) // 12)
            reqs = [
                round(start + (last - start) * (k / (DECORATION_LEVELS - 1)) ** 1.2) for k in range(DECORATION_LEVELS)
            ]
            for k in range(1, len(reqs)):
                reqs[k] = max(reqs[k], reqs[k - 1])
            rows.append(
                {
                    "ID": (p + 1) * 10 + kind,
                    "ParkID": p + 1,
                    "type": kind,
                    "name": f"{PARK_THEMES[p]} {name}",
                    "param": [round(base + step * k, 2) for k in range(DECORATION_LEVELS)],
                    "lvlupAccountLvl": reqs,
                }
            )
    return rows


DRAW_BANDS = [(1, 5, 100), (6, 10, 120), (11, 16, 150), (17, 24, 180), (25, 34, 220), (35, 46, 260),
              (47, 60, 300), (61, 75, 350), (76, 99999, 400)]


def draw_and_drop_rows(cars):
    draw, drop = [], []
    for band, (low, high, diamonds) in enumerate(DRAW_BANDS, start=1):
        group = 100 + band
        draw.append({"ID": band, "LvlRange": [low, high], "dropGroupID": group, "diamondCost": diamonds})
        pool = [c for c in cars if c["unlockAccountLvl"] <= low]
        for rank, car in enumerate(pool, start=1):
            drop.append(
                {
                    "dropIndex": group * 100 + rank,
                    "dropGroupID": group,
                    "dropType": 5,
                    "drops": [car["ID"], 1],
                    "weight": rank * 10,
                    "dropCount": [1],
                    "allowRepeat": 0,
                    "beizhu": f"draw band {low}-{high}: {car['name']}",
                }
            )
    return draw, drop


def event_rows():
    return [
        {"ID": 1, "EventType": 1, "btnShowSec": 30, "btnIconRes": "icon_BonusSpeed", "EffSec": 180, "weight": 50},
        {"ID": 2, "EventType": 2, "btnShowSec": 30, "btnIconRes": "icon_BonusExp", "EffSec": 180, "weight": 50},
    ]


def global_rows():
    return [
        {
            "goldx2Sec": 600,
            "adCommonCD": 30,
            "eventBtnIntervalSec": [90, 240],
            "eventBtnProb": 0.005,
            "flyBonusIntervalSec": [60, 120],
            "flyBonusProb": 0.005,
            "carBaseGetExp": 1,
            "flyBonusGoldRate": 5,
            "turnTableGoldRate": 20,
            "lvlupGetGoldRate": 10,
            "defaultCarTemplate": ["Car_Runabout_Blue", "Car_Runabout_Green", "Car_Runabout_Yellow"],
            "offlineRewardMaxMin": 480,
            "roadBrokenIntervalSec": 300,
            "roadBrokenTimeSec": 120,
            "garageDrawCarMin": 5,
            "garageAdReduceMin": 3,
            "turnTableFreeTimes": 3,
            "garageFreeTimes": 5,
            "managerCostDiamond": 50,
            "managerAddMin": 30,
            "exmodeCostDiamond": 80,
            "exmodeAddMin": 30,
            "adTaskInfo": [3, 50, 8, 150],
            "signinRewardCount": [50, 1, 80, 100, 1, 150, 1],
        }
    ]


def sound_rows():
    sounds = [
        ("bgm_main", 0.6, "background music"),
        ("sfx_tap", 0.7, "tap on the park"),
        ("sfx_upgrade", 0.9, "park property or decoration upgraded"),
        ("sfx_coin", 0.5, "a car pays at the station"),
        ("sfx_close", 0.8, "a screen closes"),
        ("sfx_reward_open", 0.9, "the reward screen opens"),
        ("sfx_gold", 0.9, "gold collected"),
        ("sfx_diamond", 0.9, "diamonds collected"),
        ("sfx_car_drop", 1.0, "a new car drops into the garage"),
        ("sfx_levelup", 1.0, "account level up"),
        ("sfx_goldx2", 1.0, "double gold added"),
        ("sfx_expx2", 1.0, "double experience starts"),
        ("sfx_speedx2", 1.0, "double speed starts"),
    ]
    return [{"ID": i + 1, "SoundName": n, "volume": v, "remark": r} for i, (n, v, r) in enumerate(sounds)]


def wheel_rows():
    sectors = [(0, 0), (1, 10), (2, 1), (3, 1), (1, 30), (4, 1)]  # gold diamonds speed goldx2 diamonds exp
    return [{"ID": i + 1, "rewardType": t, "rewardCount": c} for i, (t, c) in enumerate(sectors)]


def unit_rows():
    units = ["K", "M", "B", "T"]
    letters = "abcdefghijklmnopqrstuvwxyz"
    units += [a + b for a in letters for b in letters][: 100 - len(units)]
    return [{"ID": i + 1, "unit": u} for i, u in enumerate(units)]


def guide_rows():
    """Tutorial chains. Targets are the form's name and the names of the objects below it."""
    steps = []

    def step(sid, nxt, text_pos, target=None, finger=None, any_click=0, mask=1, side=0, wait=0.0,
             cant_click=0, note=""):
        steps.append(
            {
                "ID": sid,
                "nextGuideID": nxt,
                "needMask": mask,
                "leftRightMask": side,
                "needTxt": 1,
                "txtPos": text_pos,
                "strIndex": f"str_guide_{sid}",
                "anyClick2Continue": any_click,
                "guideObjPath": target or ["0"],
                "guideObjPos": finger if finger is not None else ([0] if target else [-1]),
                "moveFingerPos": [],
                "timerToNext": wait,
                "cantClickToNext": cant_click,
                "marks": note,
                "eventName": f"guide_{sid}",
            }
        )

    step(101, 102, [200], any_click=1, note="welcome: passengers pay for every ride")
    step(102, 103, [300], ["FormMain", "BtnCarCount"], note="buy the second car")
    step(103, 0, [200], any_click=1, note="cars pay gold and experience when they return")
    step(201, 202, [-400], side=1, finger=[270, -300], any_click=1, note="tap the right half: cars speed up")
    step(202, 0, [-400], side=2, finger=[-270, -300], any_click=1, note="tap the left half: passengers hurry")
    step(301, 302, [300], ["FormMain", "BtnGarage"], wait=0.5, note="the garage is open")
    # The next step waits out the copter delivering the car (4.5 s), when the garage ignores its buttons.
    step(302, 303, [-300], ["FormGarage", "BtnFreeDraw"], wait=5.0, note="draw a free car")
    step(303, 0, [300], ["FormGarage", "BtnClose"], note="back to the park: new cars join the road")
    step(401, 0, [0], ["FormMain", "BtnEvent"], note="a free speed boost")
    step(501, 502, [300], ["FormMain", "BtnStation"], wait=0.5, note="the station screen is open")
    step(502, 503, [-200], ["FormStation", "BtnLvlup_Station"], note="one more station place")
    step(503, 0, [-200], any_click=1, note="a round takes one car per waiting passenger")
    step(601, 602, [200], any_click=1, note="double gold and the lucky wheel are open")
    step(602, 603, [300], ["FormMain", "BtnTurnTable"], wait=0.5, note="open the lucky wheel")
    step(603, 0, [-500], ["FormTurnTable", "BtnSpin"], note="the first spin is free")
    step(701, 0, [0], ["FormMain", "BtnAccountLvlup"], note="level up the account")
    step(801, 0, [300], ["FormMain", "BtnRobber"], note="tap the robber before he breaks the road")
    step(901, 902, [300], ["FormMain", "BtnRepair"], wait=0.5, note="the road is broken")
    step(902, 0, [-300], ["FormRepair", "BtnRepair"], note="the first repair is free")
    step(1001, 1002, [300], ["FormMain", "BtnMap"], wait=0.5, note="the park map")
    step(1002, 0, [0], any_click=1, note="new parks open with the account level")
    step(1101, 1102, [300], ["FormMain", "BtnStation"], wait=0.5, note="managers are here")
    step(1102, 1103, [-200], ["FormStation", "TabManager"], wait=0.3, note="the manager tab")
    step(1103, 0, [-200], ["FormStation", "BtnBuyManager"], note="the first half minute is free")
    return steps


def account_targets():
    """Planned minute of play for reaching every account level."""
    opens = list(zip(PARK_UNLOCK, PARK_OPEN_MINUTES)) + [(MAX_ACCOUNT_LVL, LAST_LEVEL_MINUTES)]
    targets = {}
    for (lo, t_lo), (hi, t_hi) in zip(opens, opens[1:]):
        for lvl in range(lo, hi + 1):
            targets[lvl] = t_lo + (t_hi - t_lo) * ((lvl - lo) / (hi - lo)) ** LEVEL_CURVE
    return targets


def fit_account_costs(tables):
    """Experience cost per level: what the model player earns between the planned level-ups."""
    schedule = {lvl: minutes * 60 for lvl, minutes in account_targets().items()}
    player = pacing.Player(tables, schedule=schedule).run(until_level=MAX_ACCOUNT_LVL)
    costs = player.fitted_costs
    # Beyond the table every level costs what the last row says.
    costs[MAX_ACCOUNT_LVL] = costs[MAX_ACCOUNT_LVL - 1] ** 2 / costs[MAX_ACCOUNT_LVL - 2]
    return [{"ID": lvl, "lvl": lvl, "lvlupCostExp": nice(costs[lvl], 2)} for lvl in sorted(costs)]


def check(tables):
    """The promises the game's rules rely on; a broken one stops the generator."""
    problems = []
    parks = [row["ID"] for row in tables["ParkConfig"]]
    for pid in parks:
        rows = sorted((r for r in tables["ParkLvlConfig"] if r["parkID"] == pid), key=lambda r: r["lvl"])
        if [r["lvl"] for r in rows] != list(range(1, len(rows) + 1)):
            problems.append(f"park {pid}: park levels are not 1 to {len(rows)}")
        for field in pacing.COST_FIELD.values():
            costs = [r[field] for r in rows]
            priced = [c for c in costs if c > 0]
            if costs[: len(priced)] != priced or len(priced) == len(costs):
                problems.append(f"park {pid}: {field} needs its priced levels first and a last level after them")
            if any(b <= a for a, b in zip(priced, priced[1:])):
                problems.append(f"park {pid}: {field} does not rise with the level")
        kinds = sorted(r["type"] for r in tables["DecorateConfig"] if r["ParkID"] == pid)
        if kinds != [0, 1, 2, 3, 4]:
            problems.append(f"park {pid}: decorations {kinds} instead of one of each type")
    for row in tables["DecorateConfig"]:
        if len(row["param"]) != len(row["lvlupAccountLvl"]) or min(row["lvlupAccountLvl"]) <= 0:
            problems.append(f"decoration {row['ID']}: needs one rate and one positive level per level")
    cars = {row["ID"] for row in tables["CarConfig"]}
    if not {6, 12, 18} <= cars:
        problems.append("the sign-in cars 6, 12 and 18 are missing")
    groups = {}
    for row in tables["DropGroupConfig"]:
        groups.setdefault(row["dropGroupID"], []).append(row)
    for row in tables["DrawCarConfig"]:
        group = groups.get(row["dropGroupID"], [])
        if not group or any(r["dropType"] != 5 or r["drops"][0] not in cars or r["weight"] <= 0 for r in group):
            problems.append(f"draw band {row['ID']}: its drop group must always yield a known car")
    if [(r["ID"], r["EventType"]) for r in tables["EventBtnConfig"]] != [(1, 1), (2, 2)]:
        problems.append("event buttons must be ID 1 speed x2 and ID 2 experience x2")
    glob = tables["GlobalConfig"]
    if len(glob) != 1 or len(glob[0]["adTaskInfo"]) != 4 or len(glob[0]["signinRewardCount"]) != 7:
        problems.append("one global row with four ad-task values and seven sign-in values")
    guide = {row["ID"] for row in tables["GuideConfig"]}
    for row in tables["GuideConfig"]:
        if row["nextGuideID"] and row["nextGuideID"] not in guide:
            problems.append(f"guide step {row['ID']} continues to the missing step {row['nextGuideID']}")
    if not {101, 201, 301, 401, 501, 601, 701, 801, 901, 1001, 1101} <= guide:
        problems.append("a tutorial chain lacks its first step")
    if [r["ID"] for r in tables["SoundConfig"]] != list(range(1, 14)):
        problems.append("sounds must be 1 to 13")
    if len(tables["TurnTableConfig"]) != 6:
        problems.append("the lucky wheel has six sectors")
    if [r["ID"] for r in tables["UnitConfig"]] != list(range(1, len(tables["UnitConfig"]) + 1)):
        problems.append("units must count up from 1")
    if problems:
        raise SystemExit("\n".join(problems))


def build():
    cars = car_rows()
    draw, drop = draw_and_drop_rows(cars)
    tables = {
        "CarConfig": cars,
        "CustomerConfig": customer_rows(),
        "DecorateConfig": decorate_rows(),
        "DrawCarConfig": draw,
        "DropGroupConfig": drop,
        "EventBtnConfig": event_rows(),
        "GlobalConfig": global_rows(),
        "GuideConfig": guide_rows(),
        "ParkConfig": park_rows(),
        "SoundConfig": sound_rows(),
        "TurnTableConfig": wheel_rows(),
        "UnitConfig": unit_rows(),
    }
    tables["ParkLvlConfig"] = park_lvl_rows(tables)
    tables["AccountLvlConfig"] = fit_account_costs(tables)
    check(tables)
    return tables


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=HERE)
    parser.add_argument("--check", action="store_true", help="compare with the files instead of writing")
    args = parser.parse_args()
    tables = build()
    differ = []
    for name in tablefile.TABLE_NAMES:
        text = tablefile.render_table(name, tables[name])
        path = os.path.join(args.out, name + ".csv")
        if args.check:
            with open(path, encoding="utf-8") as committed:
                if committed.read() != text:
                    differ.append(name)
        else:
            tablefile.write_table(args.out, name, tables[name])
    if differ:
        print("differ from the generator: " + ", ".join(differ))
        return 1
    if not args.check:
        print(pacing.report(pacing.Player(tables).run(days=30)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
