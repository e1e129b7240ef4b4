"""The park's object templates: cars, passengers, parking-lot visuals and the small effects."""

import people
import props
import vehicles
from geometry import Mesh, cylinder
from layout import COL_OFFSET, MAX_CARS, ROW, ROW_OFFSET
from scenefile import colour, material, mesh_renderer, node, text_mesh

GOLD_TEXT = (1.0, 0.86, 0.25)


def car_template(look):
    """Cars are posed by the park (scale 1, rotation from their spot), so the look sits in the mesh."""
    car = {"type": "Car", "goShiftEff": "ShiftEff", "goAreaSpeedUpEff": "AreaSpeedUpEff",
           "goManualSpeedUpEff": "ManualSpeedUpEff", "goHead": "Head"}
    top = vehicles.roof_height(look)
    length = vehicles.body_length(look)
    children = [
        node("ShiftEff", active=False, pos=(0, 0, -length / 2),
             components=[mesh_renderer("Meshes/Car/Fx_Shift")]),
        node("AreaSpeedUpEff", active=False, components=[mesh_renderer("Meshes/Car/Fx_AreaSpeedUp")]),
        node("ManualSpeedUpEff", active=False, pos=(0, 0, -length / 2 - 0.1), rot=(-90, 0, 0),
             components=[mesh_renderer("Meshes/Car/Fx_ManualSpeedUp")]),
        node("Head", active=False, pos=(0, top + 0.2, 0), components=[mesh_renderer("Meshes/Car/Passenger")]),
    ]
    return node(look, components=[mesh_renderer("Meshes/Car/" + look), car], children=children)


def customer_template(look):
    scale = people.LOOKS[look][0]
    model = node("Model", scale=(scale, scale, scale), children=[
        node("Body", components=[mesh_renderer("Meshes/Customer/%s_Body" % look)]),
        node("LegL", pos=(-people.HIP_X, people.HIP_Y, 0), components=[mesh_renderer("Meshes/Customer/%s_Leg" % look)]),
        node("LegR", pos=(people.HIP_X, people.HIP_Y, 0), components=[mesh_renderer("Meshes/Customer/%s_Leg" % look)]),
        node("ArmL", pos=(-people.SHOULDER_X, people.SHOULDER_Y, 0),
             components=[mesh_renderer("Meshes/Customer/%s_Arm" % look)]),
        node("ArmR", pos=(people.SHOULDER_X, people.SHOULDER_Y, 0),
             components=[mesh_renderer("Meshes/Customer/%s_Arm" % look)]),
    ])
    components = [
        {"type": "Animation", "clips": ["Animations/Customer_Idle", "Animations/Customer_Walk"],
         "clip": "Customer_Idle"},
        {"type": "Customer", "goSpeedUpEff": "SpeedUpEff"},
    ]
    return node(look, components=components, children=[
        model, node("SpeedUpEff", active=False, components=[mesh_renderer("Meshes/Customer/Fx_SpeedUp")])])


def idle_pos_template(count):
    """The painted lot for that many cars, laid out from the first spot like the park's spots."""
    rows = (count - 1) // ROW + 1
    spots = [node("Spot%d" % s, pos=((s % ROW) * ROW_OFFSET, 0, (s // ROW) * COL_OFFSET),
                  components=[mesh_renderer("Meshes/Park/ParkingSpot")]) for s in range(count)]
    return node(str(count), children=[node("Lot", components=[mesh_renderer("Meshes/Park/ParkingLot%d" % rows)])]
                + spots)


def reach_gold_template():
    """The pop-up's clip moves `Pop`, so the pooled root keeps the place the park gives it."""
    pop = node("Pop", components=[
        {"type": "Animation", "clips": ["Animations/ReachGold"], "clip": "ReachGold", "playAutomatically": False},
    ], children=[
        node("Coin", components=[mesh_renderer("Meshes/Fx/Coin", ["Materials/Fx_Coin"])]),
        node("Text", pos=(0, 1.0, 0), components=[
            text_mesh("+0", 60, 0.06, GOLD_TEXT, min_screen_height=0.032, outline=(0.30, 0.16, 0.02))]),
    ])
    return node("ReachGold", components=[{"type": "ReachGold", "txtGold": "Pop/Text", "anim": "Pop"}],
                children=[pop])


def click_eff_template():
    ring = {"type": "Image", "sprite": "Sprite/UI/click_ring", "raycastTarget": False}
    fx = {"name": "Fx", "rect": {"size": [160, 160]}, "components": [
        {"type": "Animation", "clips": ["Animations/ClickEff"], "clip": "ClickEff", "playAutomatically": False},
    ], "children": [
        {"name": "Ring", "rect": {"size": [160, 160]}, "components": [dict(ring, color=colour((1, 1, 1), 0.9))]},
        {"name": "Dot", "rect": {"size": [36, 36]}, "components": [dict(ring, color=colour((1, 0.9, 0.5)))]},
    ]}
    return {"name": "ClickEff", "rect": {"size": [160, 160]},
            "components": [{"type": "ClickEff", "anim": "Fx"}], "children": [fx]}


def car_scale_template():
    """A see-through copy of the car that grows and fades when the car arrives; the car gives it its mesh."""
    return node("Eff_CarScale", components=[mesh_renderer("Meshes/Car/Car_Runabout", ["Materials/Eff_CarScale"])])


def coin_mesh():
    m = Mesh()
    cylinder(m, (0, -0.06, 0), 0.45, 0.12, (1, 1, 1), sides=12)
    return m


def car_look_names(car_table, default_looks):
    return [row["templateName"] for row in car_table] + list(default_looks)


def build(car_looks, customer_looks):
    """(templates, meshes, materials): resource path -> document or mesh."""
    templates, meshes, materials = {}, {}, {}
    for look in car_looks:
        templates["Prefabs/Car/" + look] = car_template(look)
        meshes["Meshes/Car/" + look] = vehicles.car_mesh(look)
    meshes["Meshes/Car/Fx_Shift"] = vehicles.shift_effect()
    meshes["Meshes/Car/Fx_AreaSpeedUp"] = vehicles.area_speedup_effect()
    meshes["Meshes/Car/Fx_ManualSpeedUp"] = vehicles.manual_speedup_effect()
    meshes["Meshes/Car/Passenger"] = vehicles.passenger_head()
    for look in customer_looks:
        templates["Prefabs/Customer/" + look] = customer_template(look)
        meshes["Meshes/Customer/%s_Body" % look] = people.body(look)
        meshes["Meshes/Customer/%s_Leg" % look] = people.leg(look)
        meshes["Meshes/Customer/%s_Arm" % look] = people.arm(look)
    meshes["Meshes/Customer/Fx_SpeedUp"] = people.speedup_effect()
    for count in range(1, MAX_CARS + 1):
        templates["Prefabs/IdlePos/%d" % count] = idle_pos_template(count)
    for rows in range(1, (MAX_CARS - 1) // ROW + 2):
        meshes["Meshes/Park/ParkingLot%d" % rows] = props.parking_lot(rows)
    meshes["Meshes/Park/ParkingSpot"] = props.parking_spot()
    templates["Prefabs/TemplateItem/ReachGold"] = reach_gold_template()
    templates["Prefabs/TemplateItem/ClickEff"] = click_eff_template()
    templates["Prefabs/TemplateItem/Eff_CarScale"] = car_scale_template()
    meshes["Meshes/Fx/Coin"] = coin_mesh()
    materials["Materials/Fx_Coin"] = material(GOLD_TEXT, lit=False, transparent=True)  # the pop-up fades it
    materials["Materials/Eff_CarScale"] = material((1, 1, 1), alpha=1.0, lit=False, transparent=True)
    return templates, meshes, materials


