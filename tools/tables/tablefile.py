"""The plain form of the balance tables: column lists, writing and reading.

Every table is a CSV file of three header lines (notes, types, field names) followed by one data
row per line. Cells are separated by commas, array cells hold their elements separated by ";",
lines end in LF. Nothing is quoted, so no cell may hold a comma, a semicolon inside a scalar,
or a line break.
"""

import math
import os

# Column lists in the order the game fills its records: (field name, type, note).
SCHEMAS = {
    "AccountLvlConfig": [
        ("ID", "int", "account level"),
        ("lvl", "int", "level number"),
        ("lvlupCostExp", "double", "experience to reach the next level"),
    ],
    "CarConfig": [
        ("ID", "int", "car id"),
        ("name", "string", "car name"),
        ("templateName", "string", "car template"),
        ("baseSpeed", "float", "speed at park speed level 1"),
        ("baseGoldRate", "float", "gold multiplier at car level 1"),
        ("unlockAccountLvl", "float", "account level that unlocks the car for the draw"),
    ],
    "CustomerConfig": [
        ("ID", "int", "passenger look id"),
        ("name", "string", "passenger name"),
        ("templateName", "string", "passenger template"),
        ("baseSpeed", "float", "walking speed at park speed level 1"),
    ],
    "DecorateConfig": [
        ("ID", "int", "decoration id"),
        ("ParkID", "int", "park"),
        ("type", "int", "0 speed-up area 1 light 2 cup 3 ball 4 statue"),
        ("name", "string", "decoration name"),
        ("param", "float[]", "rate per level (0.1 is +10%)"),
        ("lvlupAccountLvl", "int[]", "account level needed for each next level"),
    ],
    "DrawCarConfig": [
        ("ID", "int", "draw band id"),
        ("LvlRange", "int[]", "lowest;highest account level of the band"),
        ("dropGroupID", "int", "drop group rolled once every unlocked car is owned"),
        ("diamondCost", "double", "diamonds per paid draw"),
    ],
    "DropGroupConfig": [
        ("dropIndex", "int", "row key"),
        ("dropGroupID", "int", "group"),
        ("dropType", "int", "item type (5 = car)"),
        ("drops", "long[]", "item id;count or item id;lowest;highest"),
        ("weight", "int", "relative chance (0 = always picked first)"),
        ("dropCount", "int[]", "picks per roll (read from the group's first row)"),
        ("allowRepeat", "int", "0 = at most once per roll"),
        ("beizhu", "string", "note"),
    ],
    "EventBtnConfig": [
        ("ID", "int", "row id (1 = speed x2)"),
        ("EventType", "int", "1 speed x2 2 experience x2"),
        ("btnShowSec", "int", "seconds the offer stays on screen"),
        ("btnIconRes", "string", "icon sprite"),
        ("EffSec", "int", "seconds of effect per use"),
        ("weight", "int", "chance of a random offer"),
    ],
    "GlobalConfig": [
        ("goldx2Sec", "int", "seconds of double gold per advertisement"),
        ("adCommonCD", "int", "advertisement cool-down seconds"),
        ("eventBtnIntervalSec", "float[]", "seconds between event offers: after a lapse or a free use;after an advertised use"),
        ("eventBtnProb", "float", "chance per frame of an event offer once the wait is over"),
        ("flyBonusIntervalSec", "int[]", "seconds to the next fly bonus: after it flew away;after it was tapped"),
        ("flyBonusProb", "float", "chance per frame of a fly bonus once the wait is over"),
        ("carBaseGetExp", "int", "experience per car round in park 1"),
        ("flyBonusGoldRate", "float", "seconds of income in a fly bonus"),
        ("turnTableGoldRate", "float", "seconds of income in a lucky-wheel gold prize"),
        ("lvlupGetGoldRate", "float", "seconds of income in the level-up gift"),
        ("defaultCarTemplate", "string[]", "looks of the basic cars that fill empty slots"),
        ("offlineRewardMaxMin", "float", "most minutes the offline reward pays for"),
        ("roadBrokenIntervalSec", "float", "seconds between robber visits"),
        ("roadBrokenTimeSec", "float", "seconds until a broken road repairs itself"),
        ("garageDrawCarMin", "int", "minutes between free car draws"),
        ("garageAdReduceMin", "int", "minutes an advertisement takes off the draw wait"),
        ("turnTableFreeTimes", "int", "lucky-wheel plays per day"),
        ("garageFreeTimes", "int", "free car draws per day"),
        ("managerCostDiamond", "int", "diamonds per manager purchase"),
        ("managerAddMin", "int", "manager minutes per purchase"),
        ("exmodeCostDiamond", "int", "diamonds per ex-mode purchase"),
        ("exmodeAddMin", "int", "ex-mode minutes per purchase"),
        ("adTaskInfo", "int[]", "videos for task 1;diamonds;videos for task 2;diamonds"),
        ("signinRewardCount", "int[]", "sign-in days 1 to 7 (days 2 5 7 give a car)"),
    ],
    "GuideConfig": [
        ("ID", "int", "step id"),
        ("nextGuideID", "int", "next step (0 ends the chain)"),
        ("needMask", "int", "1 = darken the screen"),
        ("leftRightMask", "int", "1 = left-half mask 2 = right-half mask"),
        ("needTxt", "int", "1 = show the text panel"),
        ("txtPos", "float[]", "text panel position: y or x;y (y for a 1920 high screen)"),
        ("strIndex", "string", "text key"),
        ("anyClick2Continue", "int", "1 = a tap anywhere continues"),
        ("guideObjPath", "string[]", "form;child;... of the target (0 = no target)"),
        ("guideObjPos", "float[]", "finger: -1 none 0 on the target or x;y"),
        ("moveFingerPos", "float[]", "sliding finger x0;y0;x1;y1"),
        ("timerToNext", "float", "seconds from the press to the next step"),
        ("cantClickToNext", "int", "1 = pressing the target does not continue"),
        ("marks", "string", "note"),
        ("eventName", "string", "analytics step name"),
    ],
    "ParkConfig": [
        ("ID", "int", "park id"),
        ("name", "string", "title text key"),
        ("unlockAccountLvl", "int", "account level that unlocks the park"),
        ("roadLvlUpAccountLvl", "int[]", "unlock level;account level for road 2;for road 3"),
        ("iconName", "string", "icon sprite"),
        ("sceneName", "string[]", "scene per road level"),
        ("baseBornCustomerInterval", "float", "seconds between passengers at customer level 1"),
        ("baseStationCustomerMaxCount", "int", "station places at station level 1"),
        ("baseQueueCustomerMaxCount", "int", "queue places at queue level 1"),
    ],
    "ParkLvlConfig": [
        ("ID", "int", "row id"),
        ("parkID", "int", "park"),
        ("lvl", "int", "level"),
        ("speedLvlupCost", "double", "gold for the next speed level (0 = last)"),
        ("incomeLvlupCost", "double", "gold for the next income level (0 = last)"),
        ("carcountLvlupCost", "double", "gold for the next car (0 = last)"),
        ("stationLvlupCost", "double", "gold for the next station place (0 = last)"),
        ("queueLvlupCost", "double", "gold for the next queue place (0 = last)"),
        ("customerLvlupCost", "double", "gold for the next customer rate (0 = last)"),
        ("carBaseIncome", "double", "gold per car round at this income level"),
    ],
    "SoundConfig": [
        ("ID", "int", "sound id"),
        ("SoundName", "string", "clip name under Sound/"),
        ("volume", "float", "play volume"),
        ("remark", "string", "when it plays"),
    ],
    "TurnTableConfig": [
        ("ID", "int", "sector (clockwise from the top)"),
        ("rewardType", "int", "item type: 0 gold 1 diamond 2 speed 3 gold x2 4 experience"),
        ("rewardCount", "int", "amount (gold is computed from the newest park)"),
    ],
    "UnitConfig": [
        ("ID", "int", "power of 1000"),
        ("unit", "string", "suffix"),
    ],
}

TABLE_NAMES = sorted(SCHEMAS)


def format_number(value):
    """Shortest text that reads back to the value; integers without a decimal point."""
    if isinstance(value, bool):
        raise TypeError("bool is not a table value")
    if isinstance(value, int):
        return str(value)
    if not math.isfinite(value):
        raise ValueError(f"not a finite number: {value}")
    if value == int(value) and abs(value) < 1e15:
        return str(int(value))
    if abs(value) < 1e15:
        return repr(float(value))
    for digits in range(17):
        text = f"{value:.{digits}e}"
        if float(text) == value:
            return text
    return repr(float(value))


def format_cell(value, type_name):
    if type_name.endswith("[]"):
        return ";".join(format_cell(v, type_name[:-2]) for v in value)
    if type_name == "string":
        text = str(value)
        if any(c in text for c in ",\n\r"):
            raise ValueError(f"a text cell cannot hold a comma or a line break: {text!r}")
        return text
    return format_number(value)


def render_table(name, rows):
    """The table's plain text: three header lines and one line per row (dicts by field name)."""
    schema = SCHEMAS[name]
    for _, _, note in schema:
        if "," in note:
            raise ValueError(f"{name}: a note cannot hold a comma: {note!r}")
    lines = [
        ",".join(note for _, _, note in schema),
        ",".join(type_name for _, type_name, _ in schema),
        ",".join(field for field, _, _ in schema),
    ]
    for row in rows:
        missing = [field for field, _, _ in schema if field not in row]
        if missing:
            raise KeyError(f"{name}: row {row} lacks {missing}")
        lines.append(",".join(format_cell(row[field], type_name) for field, type_name, _ in schema))
    return "\n".join(lines) + "\n"


def write_table(directory, name, rows):
    path = os.path.join(directory, name + ".csv")
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(render_table(name, rows))
    return path


def parse_cell(text, type_name):
    if type_name.endswith("[]"):
        element = type_name[:-2]
        return [parse_cell(piece, element) for piece in text.strip().split(";") if piece != ""]
    if type_name == "string":
        return text
    if type_name in ("int", "long"):
        return int(text.strip())
    return float(text.strip())


def parse_table(name, text):
    schema = SCHEMAS[name]
    lines = text.rstrip("\n").split("\n")
    fields = lines[2].split(",")
    if fields != [field for field, _, _ in schema]:
        raise ValueError(f"{name}: field names {fields} differ from the schema")
    rows = []
    for number, line in enumerate(lines[3:], start=4):
        cells = line.split(",")
        if len(cells) < len(schema):
            raise ValueError(f"{name}.csv line {number}: {len(cells)} cells, {len(schema)} needed")
        rows.append({field: parse_cell(cell, type_name) for (field, type_name, _), cell in zip(schema, cells)})
    return rows


def read_table(directory, name):
    with open(os.path.join(directory, name + ".csv"), encoding="utf-8") as source:
        return parse_table(name, source.read())


def read_all(directory):
    return {name: read_table(directory, name) for name in TABLE_NAMES}
