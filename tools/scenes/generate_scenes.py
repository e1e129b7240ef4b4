#!/usr/bin/env python3
"""Writes the park scenes, the park's templates, their meshes, materials and clips.

    python3 tools/scenes/generate_scenes.py            # writes assets/...
    python3 tools/scenes/generate_scenes.py --check    # fails if a shipped file differs
    /usr/bin/python3 tools/scenes/preview.py OUT_DIR   # PNG previews of every park (matplotlib)

Everything comes from the descriptions in parks.py and the balance tables in tools/tables/ (the
park table names the scenes, the car and passenger tables the templates). Python 3's standard
library only; the output is the same on every machine.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools", "tables"))

import clips  # noqa: E402
import garage  # noqa: E402
import layout  # noqa: E402
import park_scene  # noqa: E402
import props  # noqa: E402
import templates  # noqa: E402
from glb import write_glb  # noqa: E402
from parks import PARKS  # noqa: E402
from paths import arc_length, expand  # noqa: E402
from scenefile import dumps  # noqa: E402
from tablefile import read_table  # noqa: E402

ASSETS = os.path.join(ROOT, "assets")
BUILD_LIST = "Settings/BuildList.json"
GENERATED_FOLDERS = ["Meshes"]  # folders holding nothing but this generator's output
TABLES = ["ParkConfig", "ParkLvlConfig", "CarConfig", "CustomerConfig", "DecorateConfig", "GlobalConfig",
          "AccountLvlConfig"]


def shared_meshes():
    out = {
        "Meshes/Park/TrafficLightPole": props.traffic_light_pole(),
        "Meshes/Park/TrafficLightLamp": props.traffic_light_lamp(),
        "Meshes/Park/TrafficLightCover": props.traffic_light_cover(),
        "Meshes/Park/SpeedStrip": props.speed_strip(),
        "Meshes/Robber/Body": props.robber_body(),
        "Meshes/Robber/Leg": props.robber_leg(),
        "Meshes/Robber/Arm": props.robber_arm(False),
        "Meshes/Robber/ArmHammer": props.robber_arm(True),
        "Meshes/Robber/BarBack": props.robber_bar((0.15, 0.15, 0.15)),
        "Meshes/Robber/BarFill": props.robber_bar((0.95, 0.25, 0.20), from_left=True),
    }
    for kind, build in props.DECORATION_MESHES.items():
        for stage in range(park_scene.DECORATION_STAGES):
            out["Meshes/Deco/%s_%d" % (kind, stage + 1)] = build(stage)
    return out


def park_descriptions(park_table):
    """The description of every park the table names, checked against its scene names."""
    by_name = {p["name"]: p for p in PARKS}
    out = []
    for row in park_table:
        prefix = row["sceneName"][0].split("_")[0]
        park = by_name.get(prefix)
        if park is None:
            raise SystemExit("park %d: no description for its scenes %s" % (row["ID"], row["sceneName"]))
        expected = [park_scene.scene_name(park, lvl) for lvl in range(1, len(row["sceneName"]) + 1)]
        if row["sceneName"] != expected or len(park["loops"]) < len(expected):
            raise SystemExit("park %d: scenes %s, the description makes %s" % (row["ID"], row["sceneName"], expected))
        out.append((park, len(expected)))
    return out


QUEUE_SPACING = 3.0  # passengers keep this far apart on the queue path


def check_room(tables):
    """The layout must hold what the tables can reach: every car, every decoration stage and the
    longest queue."""
    parks = {row["ID"]: row for row in tables["ParkConfig"]}
    top = {}
    for row in tables["ParkLvlConfig"]:
        for field in ("carcountLvlupCost", "queueLvlupCost"):
            if row[field] > 0:
                key = (row["parkID"], field)
                top[key] = max(top.get(key, 1), row["lvl"] + 1)
    cars = max(top.get((p, "carcountLvlupCost"), 1) for p in parks)
    queue = max(parks[p]["baseQueueCustomerMaxCount"] + top.get((p, "queueLvlupCost"), 1) - 1 for p in parks)
    stages = max((len(row["lvlupAccountLvl"]) - 1) // 3 + 1 for row in tables["DecorateConfig"])
    queue_length = arc_length(expand(layout.queue_path()))
    problems = []
    if cars > layout.MAX_CARS:
        problems.append("%d cars, the lot holds %d" % (cars, layout.MAX_CARS))
    if stages > park_scene.DECORATION_STAGES:
        problems.append("%d decoration stages, the scenes hold %d" % (stages, park_scene.DECORATION_STAGES))
    if (queue - 1) * QUEUE_SPACING > queue_length:
        problems.append("a queue of %d needs %.0f m, the path is %.0f m" % (queue, (queue - 1) * QUEUE_SPACING,
                                                                            queue_length))
    problems += short_queue_problems(tables)
    if problems:
        raise SystemExit("the tables outgrow the park layout: " + "; ".join(problems))


NEW_PLAYER_GOLD = 100.0  # the gold a new record starts with
GOLD_BOOST = 2.0  # the double-gold video


def short_queue_problems(tables):
    """A road level with a shorter queue must hold every queue place a player can buy before the
    park's next road level opens (the account level-up the guide leads to)."""
    by_name = {p["name"]: p for p in PARKS}
    exp_costs = {row["lvl"]: row["lvlupCostExp"] for row in tables["AccountLvlConfig"]}
    problems = []
    for row in tables["ParkConfig"]:
        park = by_name.get(row["sceneName"][0].split("_")[0])
        for road in range(1, len(row["sceneName"]) + 1):
            lanes = park_scene.queue_lanes(park, road) if park else layout.QUEUE_LANES
            if lanes == layout.QUEUE_LANES:
                continue
            length = arc_length(expand(layout.queue_path(lanes)))
            places = reachable_queue(tables, row, road, exp_costs)
            if places is None or (places - 1) * QUEUE_SPACING > length:
                problems.append("%s: a queue of %s places needs %s m, the path is %.0f m" % (
                    row["sceneName"][road - 1], places or "every", "more" if places is None else
                    "%.0f" % ((places - 1) * QUEUE_SPACING), length))
    return problems


def reachable_queue(tables, park_row, road, exp_costs):
    """The most queue places a player can hold on this road level, or None when the road is the
    park's last. Every round is paid at the best income level the player could afford with the
    best car the account has, doubled by the gold video; all the rest buys queue places."""
    opens = park_row["roadLvlUpAccountLvl"]
    if road >= len(opens):
        return None
    glob = tables["GlobalConfig"][0]
    levels = range(opens[road - 1], opens[road])
    if len(levels) != 1:
        return None  # the level-up gifts of the levels between would need their own bound
    exp_per_round = glob["carBaseGetExp"] * 1000.0 ** (park_row["ID"] - 1)
    rounds = sum(exp_costs[lvl] for lvl in levels) / exp_per_round
    car_rate = max(c["baseGoldRate"] for c in tables["CarConfig"] if c["unlockAccountLvl"] <= levels[-1])
    rows = sorted((r for r in tables["ParkLvlConfig"] if r["parkID"] == park_row["ID"]), key=lambda r: r["lvl"])
    queue_costs = [r["queueLvlupCost"] for r in rows if r["queueLvlupCost"] > 0]
    best, income_spent = 0, 0.0
    for row in rows:  # income bought up to this row's level first
        gold = (NEW_PLAYER_GOLD if park_row["ID"] == 1 else 0.0) - income_spent
        gold += rounds * row["carBaseIncome"] * car_rate * GOLD_BOOST
        if gold < 0 or row["incomeLvlupCost"] <= 0:
            break
        bought = 0
        while bought < len(queue_costs) and queue_costs[bought] <= gold:
            gold -= queue_costs[bought]
            bought += 1
        best = max(best, bought)
        income_spent += row["incomeLvlupCost"]
    return park_row["baseQueueCustomerMaxCount"] + best


class World:
    """Everything the generator makes: documents, meshes (with their tinted colours) and levels."""

    def __init__(self):
        folder = os.path.join(ROOT, "tools", "tables")
        tables = {name: read_table(folder, name) for name in TABLES}
        check_room(tables)
        self.parks = park_descriptions(tables["ParkConfig"])
        cars = tables["CarConfig"]
        defaults = tables["GlobalConfig"][0]["defaultCarTemplate"]
        customers = [row["templateName"] for row in tables["CustomerConfig"]]
        self.docs = {}  # resource path -> JSON document (.json files)
        self.meshes = {}  # resource path -> (Mesh, tinted colours)
        self.levels = []
        tmpl, tmeshes, tmaterials = templates.build(templates.car_look_names(cars, defaults), customers)
        self.docs.update(tmpl)
        self.docs.update(tmaterials)
        self.meshes.update({path: (mesh, set()) for path, mesh in tmeshes.items()})
        self.meshes.update({path: (mesh, set()) for path, mesh in shared_meshes().items()})
        self.meshes["Meshes/Park/TrafficLightLamp"] = (props.traffic_light_lamp(), {props.WHITE})
        gtemplates, gmeshes = garage.build()
        self.docs.update(gtemplates)
        self.meshes.update({path: (mesh, set()) for path, mesh in gmeshes.items()})
        for name, build in clips.CLIPS.items():
            self.docs["Animations/" + name] = build()
        for park, levels in self.parks:
            for name, mesh in park_scene.park_meshes(park).items():
                self.meshes["Meshes/%s/%s" % (park["name"], name)] = mesh
            for level in range(1, levels + 1):
                pl = park_scene.ParkLevel(park, level)
                self.levels.append(pl)
                self.docs["Scenes/" + pl.name] = pl.scene()
                for name, mesh in pl.meshes.items():
                    self.meshes["Meshes/%s/%s" % (park["name"], name)] = mesh
                for name, doc in pl.materials.items():
                    self.docs["Materials/" + name] = doc

    def files(self):
        out = {path + ".json": dumps(doc) for path, doc in self.docs.items()}
        for path, (mesh, tinted) in self.meshes.items():
            out[path + ".glb"] = write_glb(path.split("/")[-1], mesh.primitives(tinted))
        return out

    def scene_names(self):
        return [pl.name for pl in self.levels]


def build_list(current, scenes):
    """The build list with every park scene added after the scenes already listed."""
    return current + [s for s in scenes if s not in current]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="fail if a shipped file differs from the output")
    parser.add_argument("--lengths", action="store_true", help="print the length of every drive loop")
    args = parser.parse_args()
    world = World()
    files = world.files()
    with open(os.path.join(ASSETS, BUILD_LIST), encoding="utf-8") as f:
        listed = json.load(f)
    wanted = build_list(listed, world.scene_names())
    if args.lengths:
        for pl in world.levels:
            print("%-18s %6.1f m" % (pl.name, pl.road_length))
    if args.check:
        return check(files, listed, wanted)
    for path, data in files.items():
        target = os.path.join(ASSETS, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(data)
    for stale in stale_files(files):
        os.remove(os.path.join(ASSETS, stale))
    if wanted != listed:
        with open(os.path.join(ASSETS, BUILD_LIST), "w", encoding="utf-8") as f:
            f.write(json.dumps(wanted) + "\n")
    print("wrote %d files" % len(files))
    return 0


def stale_files(files):
    out = []
    for folder in GENERATED_FOLDERS:
        for base, _, names in os.walk(os.path.join(ASSETS, folder)):
            for name in names:
                rel = os.path.relpath(os.path.join(base, name), ASSETS).replace(os.sep, "/")
                if rel not in files:
                    out.append(rel)
    return sorted(out)


def check(files, listed, wanted):
    problems = []
    for path, data in sorted(files.items()):
        target = os.path.join(ASSETS, path)
        if not os.path.exists(target):
            problems.append("missing: assets/" + path)
        else:
            with open(target, "rb") as f:
                if f.read() != data:
                    problems.append("differs: assets/" + path)
    problems += ["not generated: assets/" + p for p in stale_files(files)]
    if wanted != listed:
        problems.append("assets/%s lacks park scenes: %s" % (BUILD_LIST, [s for s in wanted if s not in listed]))
    for p in problems:
        print(p)
    if problems:
        print("%d problems; run python3 tools/scenes/generate_scenes.py" % len(problems))
        return 1
    print("all %d generated files match" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
