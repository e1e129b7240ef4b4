"""The animation clips of the park: passengers walking and idling, the robber walking and
attacking the road, the gold pop-up rising and the tap ring."""

import math


def _keys(times, values):
    return [{"time": round(t, 4), "value": v} for t, v in zip(times, values)]


def _curve(path, prop, times, values):
    return {"path": path, "property": prop, "keys": _keys(times, values)}


def _swing(path, amplitude, period, phase=0.0, steps=4, axis=0):
    times = [period * i / steps for i in range(steps + 1)]
    values = []
    for t in times:
        angle = round(amplitude * math.sin(2 * math.pi * t / period + phase), 3)
        v = [0.0, 0.0, 0.0]
        v[axis] = 0.0 if angle == 0 else angle
        values.append(v)
    return _curve(path, "localRotation", times, values)


def customer_walk():
    period = 0.6
    return {"length": period, "loop": True, "curves": [
        _swing("Model/LegL", 35.0, period), _swing("Model/LegR", 35.0, period, math.pi),
        _swing("Model/ArmL", 30.0, period, math.pi), _swing("Model/ArmR", 30.0, period),
        _curve("Model", "localPosition", [0, period / 4, period / 2, 3 * period / 4, period],
               [[0, 0, 0], [0, 0.06, 0], [0, 0, 0], [0, 0.06, 0], [0, 0, 0]]),
    ]}


def customer_idle():
    period = 2.0
    return {"length": period, "loop": True, "curves": [
        _curve("Model", "localScale", [0, period / 2, period], [[1, 1, 1], [1, 1.03, 1], [1, 1, 1]]),
        _swing("Model/ArmL", 4.0, period, 0.0, steps=4, axis=2), _swing("Model/ArmR", -4.0, period, 0.0, 4, 2),
        _curve("Model/LegL", "localRotation", [0], [[0, 0, 0]]),
        _curve("Model/LegR", "localRotation", [0], [[0, 0, 0]]),
    ]}


def robber_walk():
    period = 0.7
    return {"length": period, "loop": True, "curves": [
        _swing("LegL", 30.0, period), _swing("LegR", 30.0, period, math.pi),
        _swing("ArmL", 25.0, period, math.pi), _curve("ArmR", "localRotation", [0], [[20, 0, 0]]),
    ]}


ATTACK_HIT = 0.45


def robber_attack():
    """The hammer comes down on the road once a cycle; the hit calls the park's road flash."""
    length = 0.9
    return {"length": length, "loop": True, "curves": [
        _curve("ArmR", "localRotation", [0, 0.3, ATTACK_HIT, 0.6, length],
               [[-150, 0, 0], [-170, 0, 0], [-20, 0, 0], [-40, 0, 0], [-150, 0, 0]]),
        _curve("Body", "localRotation", [0, 0.3, ATTACK_HIT, length], [[-5, 0, 0], [-8, 0, 0], [12, 0, 0],
                                                                       [-5, 0, 0]]),
        _curve("LegL", "localRotation", [0], [[15, 0, 0]]), _curve("LegR", "localRotation", [0], [[-15, 0, 0]]),
        _curve("ArmL", "localRotation", [0], [[-30, 0, 0]]),
    ], "events": [{"time": ATTACK_HIT, "function": "DoParkBrokenEff"}]}


def reach_gold():
    """Rises from the station, swells and fades within the pop-up's 1.2 s."""
    return {"length": 1.2, "loop": False, "curves": [
        _curve("", "localPosition", [0, 0.3, 1.2], [[0, 0, 0], [0, 1.6, 0], [0, 3.2, 0]]),
        _curve("", "localScale", [0, 0.15, 0.3, 1.2], [[0.4, 0.4, 0.4], [1.2, 1.2, 1.2], [1, 1, 1], [1, 1, 1]]),
        _curve("Coin", "localRotation", [0, 0.6, 1.2], [[0, 0, 0], [0, 180, 0], [0, 360, 0]]),
        _curve("Coin", "alpha", [0, 0.8, 1.2], [1, 1, 0]),
        _curve("Text", "alpha", [0, 0.8, 1.2], [1, 1, 0]),
    ]}


def click_eff():
    """A ring that widens where the player tapped and closes again (interface images take no
    colour keys, so it shrinks away instead of fading)."""
    return {"length": 0.5, "loop": False, "curves": [
        _curve("Ring", "localScale", [0, 0.3, 0.42, 0.5], [[0.3, 0.3, 0.3], [1.2, 1.2, 1.2], [1.35, 1.35, 1.35],
                                                          [0, 0, 0]]),
        _curve("Dot", "localScale", [0, 0.2, 0.5], [[1, 1, 1], [0.6, 0.6, 0.6], [0, 0, 0]]),
    ]}


CLIPS = {
    "Customer_Walk": customer_walk, "Customer_Idle": customer_idle, "Robber_Walk": robber_walk,
    "Robber_Attack": robber_attack, "ReachGold": reach_gold, "ClickEff": click_eff,
}
