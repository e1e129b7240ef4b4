#!/usr/bin/env python3
"""Pacing model of the balance tables.

A model player starts a new game and plays one session a day. In a session it keeps buying the
upgrade of the shown park that adds the most gold per second for its price, levels up the
account as soon as it can, takes every decoration level the account allows, moves to each new
park as soon as it opens, draws its free cars and collects the sign-in rewards. Between
sessions the game pays the offline reward. The park itself is modelled round by round from the
park rules: cars leave the station spaced out, drive the loop and park; the station refills
while the cars finish; new passengers come at the customer interval. Diamonds are not modelled:
the model player buys nothing with them.

Run it to print the milestones of the committed tables:

    python3 tools/tables/pacing.py            # one hour a day, no advertisements
    python3 tools/tables/pacing.py --ads      # the same player watching the usual videos
"""

import argparse
import os
import random

import tablefile

# What the park scenes look like, in world units.
LOOP_LENGTH = 150.0  # length of the drive loop
SECOND_POINT = 10.0  # distance from the station to the loop's second point
PARKING_DRIVE = 8.0  # distance from the end of the loop to a parking spot
CAR_GAP = 7.7  # mean spacing of departing cars
QUEUE_GAP = 3.0  # a passenger walks this far to the head of the queue
# Every passenger walks the whole queue path, which holds the longest queue; while it walks it
# takes one of the queue's places, so the queue lets in at most (places x speed / length) a second.
QUEUE_PATH = 88.0
# The first park's first road, where a new player starts: a short queue and a short loop, so the
# first passenger is carried within seconds (the road gives way at the first account level-up).
FIRST_QUEUE_PATH = 25.0
FIRST_LOOP_LENGTH = 25.0
SPEEDUP_SECONDS = 0.5  # a speed-up area boosts a car for this long
SOFTNESS = 3.0  # how sharply the slowest of the park's limits decides the rounds per second

# How the model player plays.
TAP_CARS = 0.5  # share of active time the cars run on the tap speed-up (x1.8)
TAP_CUSTOMERS = 0.3  # share of active time the passengers run on it (x1.5)
CHEAP_ENOUGH = 0.5  # buys an affordable upgrade worth at least this share of the best one
# The player who watches videos (--ads) triples the level-up gift and the offline reward, takes
# every event offer and watches this many double-gold videos a day.
GOLD_BOOST_VIDEOS = 3

PROPS = ("Speed", "Income", "CarCount", "Station", "Queue", "Customer")
COST_FIELD = {
    "Speed": "speedLvlupCost",
    "Income": "incomeLvlupCost",
    "CarCount": "carcountLvlupCost",
    "Station": "stationLvlupCost",
    "Queue": "queueLvlupCost",
    "Customer": "customerLvlupCost",
}
SIGNIN_CARS = {2: 6, 5: 12, 7: 18}
DAY = 86400.0


class ParkState:
    def __init__(self, park_id):
        self.id = park_id
        self.lv = {prop: 1 for prop in PROPS}
        self.deco = {}


class Tables:
    """The lookups the model needs, built once from the table rows."""

    def __init__(self, tables):
        self.glob = tables["GlobalConfig"][0]
        self.parks = {row["ID"]: row for row in tables["ParkConfig"]}
        self.park_order = [row["ID"] for row in tables["ParkConfig"]]
        self.cars = {}
        for row in tables["CarConfig"]:
            self.cars.setdefault(row["ID"], row)
        self.car_order = [row["ID"] for row in tables["CarConfig"]]
        self.level_rows = {}
        priced = {}
        for row in tables["ParkLvlConfig"]:
            self.level_rows.setdefault((row["parkID"], row["lvl"]), row)
            for prop, field in COST_FIELD.items():
                if row[field] > 0:
                    priced[(row["parkID"], prop)] = priced.get((row["parkID"], prop), 0) + 1
        self.max_level = {key: count + 1 for key, count in priced.items()}
        self.deco = {}
        for row in tables["DecorateConfig"]:
            self.deco.setdefault((row["ParkID"], row["type"]), row)
        self.account = {}
        for row in tables.get("AccountLvlConfig", []):
            self.account.setdefault(row["ID"], row["lvlupCostExp"])
        self.account_last = tables["AccountLvlConfig"][-1]["lvlupCostExp"] if self.account else None
        self.draw_rows = tables["DrawCarConfig"]
        self.groups = {}
        for row in tables["DropGroupConfig"]:
            self.groups.setdefault(row["dropGroupID"], []).append(row)
        self.customer_speed = sum(r["baseSpeed"] for r in tables["CustomerConfig"]) / len(
            tables["CustomerConfig"]
        )
        self.event_rows = tables["EventBtnConfig"]
        self.wheel = tables["TurnTableConfig"]

    def exp_cost(self, level):
        return self.account.get(level, self.account_last)

    def draw_row(self, level):
        for row in self.draw_rows:
            low, high = row["LvlRange"]
            if low <= level <= high:
                return row
        return self.draw_rows[-1]


class Player:
    """One model player; `run` plays day after day and records the milestones."""

    def __init__(self, tables, ads=False, session_min=60, seed=7, schedule=None):
        """`schedule` (level: active seconds) makes the player level up at those moments
        instead of by the experience table; `fitted_costs` then holds the experience each
        level took."""
        self.t = tables if isinstance(tables, Tables) else Tables(tables)
        self.schedule = schedule
        self.fitted_costs = {}
        self.ads = ads
        self.session = session_min * 60.0
        self.rng = random.Random(seed)
        self.gold = 100.0
        self.exp = 0.0
        self.level = 1
        self.parks = {}
        self.unlocked_parks = []
        self.cars = {}
        self.unlocked_cars = []
        self.funcs = set()
        self.current = None
        self.active = 0.0  # seconds of play so far
        self.day = 0
        self.draws_left = 0
        self.next_draw = None  # active seconds from which a free draw is ready
        self.first_fly = False
        self.first_wheel = False
        self.gold_boost_left = 0.0
        self.level_times = {1: 0.0}
        self.park_times = {}
        self.carcount_times = {}
        self.spent = {prop: 0.0 for prop in PROPS}
        self.earned = {}  # (park shown, source): gold
        self.completion_times = {}  # (park, percent of all levels bought): active seconds
        self._add_park(1)
        self._add_car(1)
        self._unlock_parks()
        self._unlock_cars()
        self.current = 1

    # ----- the economy's rules, as the game computes them -----

    def deco_param(self, park, kind):
        lvl = park.deco.get(kind, 0)
        if lvl <= 0:
            return 0.0
        return self.t.deco[(park.id, kind)]["param"][lvl - 1]

    def car_rate(self, car_id):
        rate = self.t.cars[car_id]["baseGoldRate"]
        if car_id in self.cars:
            rate += (self.cars[car_id] - 1) * 0.1
        return rate

    def gold_per_round(self, park, car_id):
        income = self.t.level_rows[(park.id, park.lv["Income"])]["carBaseIncome"]
        boost = 2.0 if self.gold_boost_left > 0 else 1.0
        return income * boost * self.car_rate(car_id) * (1 + self.deco_param(park, 2) + self.deco_param(park, 4))

    def car_speed(self, park, car_id):
        base = self.t.cars[car_id]["baseSpeed"] + (park.lv["Speed"] - 1) * 2
        return (1 + self.deco_param(park, 1) + self.deco_param(park, 3)) * base

    def income_estimate(self, park):
        """The game's own gold-per-second estimate that time-based rewards scale by."""
        n = park.lv["CarCount"]
        d = (park.lv["CarCount"] + park.lv["Queue"]) // 2
        owned = list(self.cars)
        total = 0.0
        for i in range(n):
            car = owned[i] if i < len(owned) else owned[0]
            total += self.gold_per_round(park, car) * self.car_speed(park, car) / 1.95 / d
        return total

    def park_cars(self, count):
        """Cars on the park's road: car 1, then the other owned cars, then basic cars."""
        others = [c for c in self.cars if c != 1]
        slots = [1] + others[: count - 1]
        return slots + [1] * (count - len(slots))

    def rates(self, park, lv=None):
        """Rounds per second and gold per second of the shown park (levels may be overridden)."""
        lv = lv or park.lv
        cfg = self.t.parks[park.id]
        slots = self.park_cars(lv["CarCount"])
        income = self.t.level_rows[(park.id, lv["Income"])]["carBaseIncome"]
        gold_factor = (2.0 if self.gold_boost_left > 0 else 1.0) * (
            1 + self.deco_param(park, 2) + self.deco_param(park, 4)
        )
        speed_factor = 1 + self.deco_param(park, 1) + self.deco_param(park, 3)
        station = cfg["baseStationCustomerMaxCount"] + lv["Station"] - 1
        queue = cfg["baseQueueCustomerMaxCount"] + lv["Queue"] - 1
        interval = max(cfg["baseBornCustomerInterval"] * (1 - 0.03 * (lv["Customer"] - 1)), 0.1)
        k = min(len(slots), station)
        bonus = (lv["Speed"] - 1) * 2
        speed = len(slots) / sum(1 / (speed_factor * (self.t.cars[c]["baseSpeed"] + bonus)) for c in slots)
        tap = TAP_CARS / 1.8 + (1 - TAP_CARS)
        loop = LOOP_LENGTH / speed * tap
        area_lvl = park.deco.get(0, 0)
        if area_lvl > 0:
            areas = (area_lvl - 1) // 3 + 1
            loop = max(loop - areas * SPEEDUP_SECONDS * self.deco_param(park, 0), 0.3 * loop)
        spread = (k - 1) * CAR_GAP / speed * tap
        round_time = spread + loop + PARKING_DRIVE / min(speed, 40) + 0.2
        refill_start = min(0.8 * loop, spread + SECOND_POINT / speed * tap)
        walker = self.t.customer_speed * (1 + 0.1 * (lv["Speed"] - 1))
        entry = QUEUE_GAP / walker * (TAP_CUSTOMERS / 1.5 + (1 - TAP_CUSTOMERS))
        refill = k * entry if k <= queue else max(k * entry, (k - queue) * interval)
        # Three limits: passengers arriving, cars coming round, the station refilling. They
        # combine as a soft minimum: the queue and the station smooth out which one binds.
        walk = walker * (TAP_CUSTOMERS * 1.5 + (1 - TAP_CUSTOMERS))
        arrivals = min(1 / interval, queue * walk / QUEUE_PATH)
        limits = (arrivals, k / round_time, k / (refill_start + refill))
        rounds = sum(limit**-SOFTNESS for limit in limits) ** (-1 / SOFTNESS)
        gold = rounds * income * gold_factor * sum(self.car_rate(c) for c in slots[:k]) / k
        return rounds, gold

    def exp_per_round(self, park):
        return self.t.glob["carBaseGetExp"] * 1000.0 ** (park.id - 1)

    # ----- bookkeeping -----

    def earn(self, source, gold):
        self.gold += gold
        key = (self.current, source)
        self.earned[key] = self.earned.get(key, 0.0) + gold

    def _add_park(self, park_id):
        if park_id not in self.parks:
            self.parks[park_id] = ParkState(park_id)
            self.park_times[park_id] = self.active
        if park_id not in self.unlocked_parks:
            self.unlocked_parks.append(park_id)

    def _add_car(self, car_id):
        if car_id in self.cars:
            self.cars[car_id] += 1
            return False
        self.cars[car_id] = 1
        if car_id not in self.unlocked_cars:
            self.unlocked_cars.append(car_id)
        return True

    def _unlock_parks(self):
        for pid in self.t.park_order:
            if pid not in self.unlocked_parks and self.level >= self.t.parks[pid]["unlockAccountLvl"]:
                self.unlocked_parks.append(pid)

    def _unlock_cars(self):
        for cid in self.t.car_order:
            if self.t.cars[cid]["unlockAccountLvl"] <= self.level and cid not in self.unlocked_cars:
                self.unlocked_cars.append(cid)

    def _newest(self):
        return self.parks[list(self.parks)[-1]]

    def _check_funcs(self):
        cc = self.parks[1].lv["CarCount"]
        ladder = [(2, "AllProp"), (3, "Station"), (4, "Garage"), (5, "Event"), (6, "Map"), (7, "Wheel"), (8, "Robber")]
        for need, func in ladder:
            if cc >= need and func not in self.funcs:
                self.funcs.add(func)
                if func == "Garage":
                    self.next_draw = self.active
                if func == "Wheel":
                    self._first_wheel()
                    self._watch_gold_boosts()

    def _watch_gold_boosts(self):
        if self.ads:
            self.gold_boost_left += GOLD_BOOST_VIDEOS * self.t.glob["goldx2Sec"]

    def _first_wheel(self):
        if self.first_wheel:
            return
        self.first_wheel = True
        row = self.t.wheel[self.rng.randrange(len(self.t.wheel))]
        if row["rewardType"] == 0:  # diamonds and boosts are not modelled
            newest = self._newest()
            self.earn("lucky wheel", newest.lv["CarCount"] * 5000 + self.income_estimate(newest) * self.t.glob["turnTableGoldRate"])

    def completion(self, park):
        bought = sum(park.lv[p] - 1 for p in PROPS)
        return bought / sum(self.t.max_level[(park.id, p)] - 1 for p in PROPS)

    def available_props(self):
        props = ["CarCount"]
        if "AllProp" in self.funcs:
            props += ["Speed", "Income"]
        if "Station" in self.funcs:
            props += ["Station", "Queue", "Customer"]
        return props

    def cost(self, park, prop):
        if park.lv[prop] >= self.t.max_level.get((park.id, prop), 1):
            return None
        return self.t.level_rows[(park.id, park.lv[prop])][COST_FIELD[prop]]

    def choose(self, park):
        """(best upgrade, its cost, best affordable upgrade worth buying now, its cost).

        Upgrades are judged alone and in the two pairs that only pay together: a car is worth
        nothing while the station is full and a station place nothing without a car to fill
        (the same for station and queue places). A pair is bought cheaper half first.
        """
        _, gold_now = self.rates(park)
        props = [p for p in self.available_props() if self.cost(park, p) is not None]
        pairs = [(p, p) for p in props]
        pairs += [pair for pair in (("CarCount", "Station"), ("Station", "Queue")) if set(pair) <= set(props)]
        scored = []
        for first, second in pairs:
            lv = dict(park.lv)
            lv[first] += 1
            lv[second] += 1 if second != first else 0
            cost = self.cost(park, first) + (self.cost(park, second) if second != first else 0)
            _, gold = self.rates(park, lv)
            cheaper = min((first, second), key=lambda p: self.cost(park, p))
            scored.append(((gold - gold_now) / cost, self.cost(park, cheaper), cheaper))
        if not scored:
            return None, None, None, None
        best = max(scored)
        if best[0] <= 0:
            # Nothing adds gold now (a full queue, for example): the cheapest level keeps the park moving.
            best = min(scored, key=lambda s: s[1])
            pick = best if best[1] <= self.gold else None
        else:
            affordable = [s for s in scored if s[1] <= self.gold and s[0] >= CHEAP_ENOUGH * best[0]]
            pick = max(affordable) if affordable else None
        return best[2], best[1], pick and pick[2], pick and pick[1]

    # ----- the player's actions -----

    def buy(self, park, prop, cost):
        self.gold -= cost
        self.spent[prop] += cost
        park.lv[prop] += 1
        for percent in (50, 75, 90, 100):
            if (park.id, percent) not in self.completion_times and self.completion(park) * 100 >= percent:
                self.completion_times[(park.id, percent)] = self.active
        if prop == "CarCount":
            if park.id == 1:
                self.carcount_times.setdefault(park.lv[prop], self.active)
            self._check_funcs()

    def can_level_up(self):
        if self.schedule is None:
            return self.exp >= self.t.exp_cost(self.level)
        return self.level + 1 in self.schedule and self.active >= self.schedule[self.level + 1]

    def time_to_level_up(self, exp_rate):
        if self.schedule is None:
            return (self.t.exp_cost(self.level) - self.exp) / exp_rate
        return self.schedule.get(self.level + 1, float("inf")) - self.active

    def level_up(self):
        self.fitted_costs[self.level] = self.exp
        self.exp = 0.0
        self.level += 1
        self.level_times[self.level] = self.active
        newest = self._newest()
        gift = newest.lv["CarCount"] * 1200 + self.income_estimate(newest) * self.t.glob["lvlupGetGoldRate"]
        self.earn("level-up gift", gift * (3 if self.ads else 1))
        self._unlock_parks()
        self._unlock_cars()

    def decorate(self, park):
        if "Station" not in self.funcs:
            return False
        changed = False
        for kind in range(5):
            row = self.t.deco[(park.id, kind)]
            lvl = park.deco.get(kind, 0)
            while lvl < len(row["lvlupAccountLvl"]) and self.level >= row["lvlupAccountLvl"][lvl]:
                lvl += 1
                changed = True
            park.deco[kind] = lvl
        return changed

    def draw(self):
        car = next((c for c in self.unlocked_cars if c not in self.cars), 0)
        if car == 0:
            group = self.t.groups[self.t.draw_row(self.level)["dropGroupID"]]
            weights = [row["weight"] for row in group]
            car = self.rng.choices(group, weights=weights)[0]["drops"][0]
        self._add_car(car)

    def move_park(self):
        if "Map" not in self.funcs:
            return False
        new = [pid for pid in self.unlocked_parks if pid not in self.parks]
        if not new:
            return False
        for pid in sorted(new):
            self._add_park(pid)
        self.current = max(new)
        return True

    def start_day(self):
        self.day += 1
        if self.day > 1 and self.parks[1].lv["CarCount"] >= 13:
            span = min(DAY - self.session, self.t.glob["offlineRewardMaxMin"] * 60)
            offline = self.income_estimate(self._newest()) * span * 0.0020000000949949026
            self.earn("offline", offline * (3 if self.ads else 1))
        self.draws_left = self.t.glob["garageFreeTimes"]
        if self.day in SIGNIN_CARS:
            self._add_car(SIGNIN_CARS[self.day])
        self.gold_boost_left = 0.0
        if "Wheel" in self.funcs:
            self._watch_gold_boosts()

    def play_session(self):
        end = self.active + self.session
        if self.active == 0.0:
            # Nothing pays before the first passenger has walked the queue path and its car the loop.
            self.active = FIRST_QUEUE_PATH / self.t.customer_speed + FIRST_LOOP_LENGTH / self.t.cars[1]["baseSpeed"]
        while self.active < end:
            park = self.parks[self.current]
            changed = self.decorate(park)
            changed |= self.move_park()
            if changed:
                continue
            if self.can_level_up():
                self.level_up()
                continue
            if "Garage" in self.funcs and self.draws_left > 0 and self.active >= self.next_draw:
                self.draws_left -= 1
                self.next_draw = self.active + self.t.glob["garageDrawCarMin"] * 60
                self.draw()
                continue
            if self.level >= 4 and not self.first_fly:
                self.first_fly = True
                newest = self._newest()
                fly = newest.lv["CarCount"] * 200 + self.income_estimate(newest) * self.t.glob["flyBonusGoldRate"]
                self.earn("fly bonus", fly * 1.5)
            best, best_cost, pick, pick_cost = self.choose(park)
            if pick is not None:
                self.buy(park, pick, pick_cost)
                continue
            rounds, gold_rate = self.rates(park)
            exp_rate = rounds * self.exp_per_round(park) * self.exp_boost()
            waits = [end - self.active, self.time_to_level_up(exp_rate)]
            if best is not None:
                waits.append((best_cost - self.gold) / gold_rate)
            if "Garage" in self.funcs and self.draws_left > 0:
                waits.append(self.next_draw - self.active)
            if self.gold_boost_left > 0:
                waits.append(self.gold_boost_left)
            dt = max(min(waits), 0.05)
            self.earn("rounds", gold_rate * dt)
            self.exp += exp_rate * dt
            self.active += dt
            self.gold_boost_left = max(self.gold_boost_left - dt, 0.0)
        self.active = end

    def exp_boost(self):
        """Share of time under the experience boost, for a player who takes every offer."""
        if not self.ads or "Event" not in self.funcs:
            return 1.0
        rows = self.t.event_rows
        interval = self.t.glob["eventBtnIntervalSec"][1]
        exp_rows = [r for r in rows if r["EventType"] == 2]
        share = sum(r["weight"] for r in exp_rows) / sum(r["weight"] for r in rows)
        covered = min(1.0, share * exp_rows[0]["EffSec"] / interval)
        return 1.0 + covered

    def run(self, days=None, until_level=None):
        while True:
            self.start_day()
            self.play_session()
            if days is not None and self.day >= days:
                break
            if until_level is not None and self.level >= until_level:
                break
            if self.day > 400:
                break
        return self


def describe(seconds, day=None):
    text = f"{seconds / 60:7.1f} min active"
    if day is not None:
        text += f" (day {day})"
    return text


def day_of(player, seconds):
    return int(seconds // player.session) + 1


def report(player):
    t = player.t
    lines = []
    for lvl in (2, 4, 6, 9, 13, 20, 30):
        if lvl in player.carcount_times:
            lines.append(f"park 1 car count {lvl:2d}: {describe(player.carcount_times[lvl])}")
    for pid in t.park_order:
        need = t.parks[pid]["unlockAccountLvl"]
        if need in player.level_times:
            at = player.level_times[need]
            lines.append(f"park {pid} opens (account level {need}): {describe(at, day_of(player, at))}")
    for lvl in sorted(player.level_times):
        if lvl % 10 == 0:
            at = player.level_times[lvl]
            lines.append(f"account level {lvl}: {describe(at, day_of(player, at))}")
    for pid in player.parks:
        done = [f"{pc}% {describe(at, day_of(player, at)).strip()}" for (p, pc), at in
                sorted(player.completion_times.items()) if p == pid]
        lines.append(f"park {pid} levels bought: " + ", ".join(done))
    lines.append(f"after {player.day} days: account level {player.level}, {len(player.cars)} cars")
    for pid, park in player.parks.items():
        levels = " ".join(f"{p[:3]}{park.lv[p]}/{t.max_level[(pid, p)]}" for p in PROPS)
        lines.append(f"  park {pid}: {levels}")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--tables", default=os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--ads", action="store_true", help="the player watches the usual videos")
    parser.add_argument("--minutes", type=int, default=60, help="minutes of play a day")
    parser.add_argument("--days", type=int, default=30)
    args = parser.parse_args()
    player = Player(tablefile.read_all(args.tables), ads=args.ads, session_min=args.minutes)
    print(report(player.run(days=args.days)))


if __name__ == "__main__":
    main()
