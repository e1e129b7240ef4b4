#!/usr/bin/env python3
"""A scripted headless run takes a reward break as a player does: open the station, its decorations,
the decoration step that asks for an advertisement; the break counts down on the virtual clock.
Collect (pressed too early, then in time, then again on nothing) pays the step once; closing the
break early pays nothing.

usage: reward_break_scripted.py BIN_DIR SAVE_JSON"""

import json
import os
import subprocess
import sys
import tempfile

STATION = "UIRoot/Form/FormMain/BtnStation"
DECOR_TAB = "UIRoot/Form/FormStation/TabDecorate"
ADVANCE = "UIRoot/Form/FormStation/Panel/PanelDecorate/Deco0/BtnAdvance"
COLLECT = "UIRoot/Form/FormHouseAd/Panel/BtnCollect"
CLOSE = "UIRoot/Form/FormHouseAd/Panel/BtnClose"
OPEN_BREAK = [{"at": 7.5, "tap": STATION}, {"at": 8.5, "tap": DECOR_TAB}, {"at": 9.5, "tap": ADVANCE}]

SCRIPTS = {
    # Collect shows only at zero: a press at its place before then finds nothing there.
    "collect": OPEN_BREAK + [{"at": 12.0, "tap": [540, 370]}, {"at": 15.5, "tap": COLLECT},
                             {"at": 16.5, "tap": [540, 370]}, {"at": 18.0, "quit": True}],
    "close early": OPEN_BREAK + [{"at": 12.0, "tap": CLOSE}, {"at": 18.0, "quit": True}],
}
EXPECTED = {"collect": (4, 1), "close early": (3, 0)}  # (decoration level, breaks taken)


def run(bin_dir, save_json, name, tmp):
    data = os.path.join(tmp, name.replace(" ", "-"))
    os.makedirs(data)
    subprocess.run([os.path.join(bin_dir, "parkloop-save"), "import", save_json,
                    os.path.join(data, "gameData.data")], check=True, capture_output=True)
    script = os.path.join(tmp, name.replace(" ", "-") + ".json")
    with open(script, "w", encoding="utf-8") as f:
        json.dump({"steps": SCRIPTS[name]}, f)
    game = subprocess.run([os.path.join(bin_dir, "parkloop"), "--headless", "--frames", "1200",
                           "--start-time", "2027-01-02T09:30:00Z", "--data-dir", data, "--script", script],
                          capture_output=True, text=True, timeout=120)
    log = game.stdout + game.stderr
    if game.returncode != 0:
        raise SystemExit("%s: parkloop failed (%d)\n%s" % (name, game.returncode, log[-3000:]))
    record = json.loads(subprocess.run([os.path.join(bin_dir, "parkloop-save"), "json",
                                        os.path.join(data, "gameData.data")],
                                       check=True, capture_output=True, text=True).stdout)
    got = (record["dicOwnParkData"]["1"]["dicDecorateLvl"]["0"], record["nLookedAdCount"])
    if got != EXPECTED[name]:
        raise SystemExit("%s: decoration level and breaks %s, expected %s\n%s" % (name, got, EXPECTED[name],
                                                                               log[-3000:]))
    rewards = log.count("广告奖励发放")
    if rewards != EXPECTED[name][1] or "广告关闭" not in log:
        raise SystemExit("%s: %d reward notices\n%s" % (name, rewards, log[-3000:]))


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    with tempfile.TemporaryDirectory() as tmp:
        for name in SCRIPTS:
            run(sys.argv[1], sys.argv[2], name, tmp)
            print(name + ": as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
