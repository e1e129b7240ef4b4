#!/usr/bin/env python3
"""The return reminder end to end: the game, abroad (bOversea), runs headless for a day of virtual
time on a private session bus where a mock notification service listens. A run that ends before the
reminder is due shows nothing; one that is still running at the due time sends exactly one Notify.
Start-up also writes the loading and enter events and the reminder request to analytics.jsonl.

usage: reminder_over_dbus.py PARKLOOP ASSETS_DIR
Exits 77 (skipped) with a message where dbus-run-session or python3-dbusmock is missing."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
FPS = 60
DAY = 24 * 60 * 60
INNER = "PARKLOOP_REMINDER_TEST_BUS"


def skip(why):
    print("skipped: " + why + " (scripts/setup.sh installs dbus-daemon, dbus-bin and python3-dbusmock)")
    return SKIP


def abroad_assets(shipped, into):
    """The shipped assets with the overseas switch on (everything else linked, not copied)."""
    os.makedirs(into)
    for entry in os.listdir(shipped):
        if entry != "Settings":
            os.symlink(os.path.join(shipped, entry), os.path.join(into, entry))
    shutil.copytree(os.path.join(shipped, "Settings"), os.path.join(into, "Settings"))
    path = os.path.join(into, "Settings", "GameSetting.json")
    with open(path, encoding="utf-8") as f:
        setting = json.load(f)
    setting["bOversea"] = True
    with open(path, "w", encoding="utf-8") as f:
        json.dump(setting, f)


def run_game(parkloop, assets, data_dir, seconds):
    result = subprocess.run([parkloop, "--headless", "--local-time", "--frames", str(int(seconds * FPS)),
                             "--assets", assets, "--data-dir", data_dir],
                            capture_output=True, text=True, timeout=800)
    if result.returncode != 0:
        raise SystemExit("parkloop failed (%d):\n%s" % (result.returncode, result.stdout + result.stderr))
    return result.stdout + result.stderr


def notify_calls():
    import dbus
    mock = dbus.SessionBus().get_object("org.freedesktop.Notifications", "/org/freedesktop/Notifications")
    return mock.GetMethodCalls("Notify", dbus_interface="org.freedesktop.DBus.Mock")


def wait_for_service():
    import dbus
    bus = dbus.SessionBus()
    for _ in range(200):
        if bus.name_has_owner("org.freedesktop.Notifications"):
            return
        time.sleep(0.05)
    raise SystemExit("the mock notification service did not come up")


def inner(parkloop, shipped):
    daemon = subprocess.Popen([sys.executable, "-m", "dbusmock", "--template", "notification_daemon"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for_service()
        with open(os.path.join(shipped, "Texts", "Localization.json"), encoding="utf-8") as f:
            body = json.load(f)["texts"]["str_notificationdesc"]["English"]
        with tempfile.TemporaryDirectory() as tmp:
            assets = os.path.join(tmp, "assets")
            abroad_assets(shipped, assets)

            data = os.path.join(tmp, "short")
            run_game(parkloop, assets, data, 60)
            assert notify_calls() == [], "a reminder before its time"
            with open(os.path.join(data, "analytics.jsonl"), encoding="utf-8") as f:
                lines = [json.loads(line) for line in f]
            events = [line["event"] for line in lines]
            for wanted in ("Event_GameLoading", "Event_GameEnter", "SetLocalNotification"):
                assert wanted in events, "%s missing from analytics.jsonl: %s" % (wanted, events)
            assert events.index("Event_GameLoading") < events.index("Event_GameEnter")
            request = lines[events.index("SetLocalNotification")]["data"]
            assert request["strID"] == "100" and request["seconds"] == "86400" and request["scheduled"] == "true", request

            log = run_game(parkloop, assets, os.path.join(tmp, "day"), DAY + 60)
            calls = notify_calls()
            assert len(calls) == 1, "expected one Notify, got %d\n%s" % (len(calls), log[-2000:])
            args = calls[0][1]  # (time stamp, arguments)
            assert str(args[0]) == "parkloop" and str(args[3]) == "parkloop" and str(args[4]) == body, args
        print("one Notify when the reminder fell due, none before")
        return 0
    finally:
        daemon.terminate()
        daemon.wait()


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    parkloop, shipped = sys.argv[1], os.path.abspath(sys.argv[2])
    if os.environ.get(INNER) == "1":
        return inner(parkloop, shipped)
    if shutil.which("dbus-run-session") is None:
        return skip("dbus-run-session is missing")
    try:
        import dbusmock  # noqa: F401
    except ImportError:
        return skip("python3-dbusmock is missing")
    env = dict(os.environ, **{INNER: "1"})
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    return subprocess.call(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), parkloop, shipped],
                           env=env)


if __name__ == "__main__":
    sys.exit(main())
