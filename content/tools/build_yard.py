#!/usr/bin/env python3
"""Writes the yard, scene 2 (content/scenes/yard.json): free play on a large site with dig
ground, a gravel pile, logs, a loading bay and a road loop, where the machines the player owns
stand ready (the backhoe loader, the excavator and the dump truck, from the shared prefabs).
The yard's controller shows the owned ones and boards the chosen one; the vehicle panel starts
the backhoe loader's and the truck's engines; each machine's upgrades tune its drive. Run from
the project root, then build_content.py (which joins content/yard-assets.json into the
catalogue and checks every asset the content names):

    python3 content/tools/build_yard.py && python3 content/tools/build_content.py

The shared pieces (ground, driving pad, truck body pad, joysticks, machines) come from
build_content.py's tables, so the yard drives like the levels."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from build_content import (BROWN, DARK, GREEN, GREY, ORANGE, TRUCK_KEYS, WHITE, YELLOW, GROUND_MATERIAL, backed_text,  # noqa: E402
                           button, ground, hud_piece, mesh, node, panel, text, touch_control, write,
                           SITE, TERRAIN_SPACING, TERRAIN_FEATURE, TERRAIN_EDGE, painted, BHL, BHL_LEG_DROP,
                           PARKED, site_compound, tree_line)
import glb_nodes  # noqa: E402

# ================================================================== the site
ROAD = [0.3, 0.3, 0.32, 1]
SOIL = [0.36, 0.24, 0.13, 1]
GRAVEL = [0.62, 0.58, 0.52, 1]
CONCRETE = [0.7, 0.7, 0.68, 1]

# The road loop: a rectangle of 10 m wide road around the work areas, its long sides 300 m,
# so a truck can reach its top speed on a straight.
LOOP_HALF_X, LOOP_SOUTH, LOOP_NORTH, ROAD_WIDTH = 70, -150, 150, 10

def road_loop():
    length_x = 2 * LOOP_HALF_X + ROAD_WIDTH
    length_z = LOOP_NORTH - LOOP_SOUTH + ROAD_WIDTH
    strip = lambda name, pos, size: node(name, position=pos, components=[mesh("box", size, ROAD)])
    return node("RoadLoop", children=[
        strip("South", [0, 0.01, LOOP_SOUTH], [length_x, 0.02, ROAD_WIDTH]),
        strip("North", [0, 0.01, LOOP_NORTH], [length_x, 0.02, ROAD_WIDTH]),
        strip("West", [-LOOP_HALF_X, 0.01, (LOOP_SOUTH + LOOP_NORTH) / 2], [ROAD_WIDTH, 0.02, length_z]),
        strip("East", [LOOP_HALF_X, 0.01, (LOOP_SOUTH + LOOP_NORTH) / 2], [ROAD_WIDTH, 0.02, length_z]),
    ] + [node("Line%d" % k, position=[LOOP_HALF_X, 0.025, LOOP_SOUTH + 10 + 12 * k], components=[mesh("box", [0.3, 0.01, 5], WHITE)])
         for k in range(24)])

def dig_ground():
    # Loose soil with a few spoil heaps: where the excavator and the backhoe dig.
    heaps = [(-4, 3, 4), (5, -4, 3), (2, 6, 2.5)]
    return node("DigGround", position=[-35, 0, 30], children=[
        node("Soil", position=[0, 0.015, 0], components=[mesh("box", [30, 0.03, 26], SOIL)])] + [
        node("Heap%d" % k, position=[x, 0, z], scale=[1, 0.4, 1], components=[mesh("sphere", [2 * r, 2 * r, 2 * r], SOIL)])
        for k, (x, z, r) in enumerate(heaps)])

def pile():
    # Gravel to load: a low mound the machines can drive up to (its collider is its base).
    return node("Pile", position=[-35, 0, 62], components=[
        {"type": "BoxCollider", "size": [9, 1.6, 9], "center": [0, 0.8, 0]}], children=[
        node("Mound", position=[0, 0, 0], scale=[1, 0.42, 1], components=[mesh("sphere", [14, 14, 14], GRAVEL)])])

def logs():
    # Loose logs on the ground, light enough for the loader to push and the grab to take.
    return node("Logs", position=[35, 0, 40], children=[
        node("Log%d" % k, tag="woodpieces", position=[(k % 3) * 1.2 - 1.2, 0.3 + 0.55 * (k // 3), 0], rotation=[0, 90, 90],
             components=[{"type": "RigidBody", "mass": 150}, {"type": "BoxCollider", "size": [0.5, 3, 0.5]},
                         mesh("cylinder", [0.5, 3, 0.5], BROWN)])
        for k in range(6)])

def loading_bay():
    # A concrete dock with a marked bay beside it, where the truck backs up to be loaded.
    stripe = lambda name, x: node(name, position=[x, 0.03, 0], components=[mesh("box", [0.3, 0.02, 12], YELLOW)])
    return node("LoadingBay", position=[35, 0, -35], children=[
        node("Dock", position=[-7, 0.6, 0], components=[mesh("box", [6, 1.2, 14], CONCRETE),
                                                        {"type": "BoxCollider", "size": [6, 1.2, 14]}]),
        stripe("StripeL", -2.5), stripe("StripeR", 3.5),
        node("Bay", position=[0.5, 0.02, 0], components=[mesh("box", [5.6, 0.02, 12], [0.2, 0.85, 0.3, 0.35])]),
        node("Sign", position=[4.5, 0, 7], children=[
            node("Pole", position=[0, 1.5, 0], components=[mesh("cylinder", [0.15, 3, 0.15], DARK)]),
            node("Board", position=[0, 3.2, 0], components=[mesh("box", [1.6, 0.8, 0.1], ORANGE)])]),
    ])

def site_dressing():
    # The office compound inside the loop's south-east, off every work area, and spruces along
    # both long sides outside the loop, as on the levels' sites.
    return node("SiteProps", children=[site_compound("Compound", 45, -100, PARKED[0])] +
                [node(side, children=tree_line(x, LOOP_SOUTH, LOOP_NORTH, seed)) for side, x, seed in (("WestTrees", -92, 1), ("EastTrees", 96, 2))])

def depot_marks():
    # The machines' stands at the centre, where the yard opens.
    return node("Depot", children=[node("Stand%d" % k, position=[x, 0.02, 0], components=[mesh("box", [5, 0.02, 8], CONCRETE)])
                                   for k, x in enumerate((-12, 0, 12))])

# ================================================================== the machines
# Garage order: 0 the backhoe loader, 1 the excavator, 2 the dump truck.
BACKHOE, EXCAVATOR, TRUCK = "/Machines/BackhoeLoader", "/Machines/Excavator", "/Machines/DumpTruck"
HUD = "/HUD"

# The backhoe loader's keys beyond the prefab's (legs Z X C V, doors Q E), each bound once in
# the whole game. The stabilisers move only while the hand brake is held (their hold key), as
# on a parked machine, so a controller's B held with the legs' buttons works them too; the
# front tools hold LeftControl, as the truck's body does.
HAND_BRAKE = "LeftShift"
TOOL_HOLD = "LeftControl"
BACKHOE_KEYS = {
    "bucket_up": "Y", "bucket_down": "O",      # front bucket tilt (with LeftControl)
    "clamp_in": "Alpha8", "clamp_out": "Alpha9",  # the front lift's clamps (with LeftControl)
    "grab_open": "Keypad7", "grab_close": "Keypad9",
    "window_left": "Keypad1", "window_right": "Keypad3",
    "engine": "Return", "front_rear": "M",
}
TOOLS = [("Front_BucketON", "BUCKET", "Alpha1"), ("Front_LiftON", "LIFT", "Alpha2"), ("ForksON", "FORKS", "Alpha3"),
         ("Rear_BucketON", "R.BUCKET", "Alpha4"), ("BaffleON", "BAFFLE", "Alpha5"), ("Rear_Bucket_WideON", "WIDE", "Alpha6"),
         ("TicksON", "GRAB", "Alpha7")]
SWITCH_KEY = "P"  # a controller's start

def lamps(glass, head_z, head_y, ind_z, ind_y, half_width):
    # Headlights (spot lights ahead) and turn indicators (amber point lights), off until the
    # vehicle panel switches them; each with a lamp glass in the vehicle's glowing material.
    def lamp(name, x, y, z, light, colour):
        return node(name, position=[x, y, z], components=[light, mesh("sphere", [0.3, 0.3, 0.12], colour, material=glass)])
    head = {"type": "Light", "enabled": False, "kind": "spot", "intensity": 1.4, "color": [1, 0.95, 0.8, 1], "range": 30}
    ind = {"type": "Light", "enabled": False, "kind": "point", "intensity": 0.9, "color": [1, 0.55, 0.05, 1], "range": 6}
    return node("Lamps", children=[
        lamp("HeadL", -half_width, head_y, head_z, head, [1, 1, 0.9, 1]), lamp("HeadR", half_width, head_y, head_z, head, [1, 1, 0.9, 1]),
        lamp("IndL", -half_width - 0.05, ind_y, ind_z, ind, [1, 0.55, 0.05, 1]),
        lamp("IndR", half_width + 0.05, ind_y, ind_z, ind, [1, 0.55, 0.05, 1])])

def yard_machine(engine, view, controls, sound=None):
    c = {"type": "YardMachine", "Engine": engine, "View": view, "Controls": controls}
    if sound: c["EngineSound"] = sound
    return c

def tuning(vehicle):
    return {"type": "MachineTuning", "Vehicle": vehicle, "Drive": "."}

def backhoe():
    k = BACKHOE_KEYS
    # The stabilisers slide between the model's pins and their feet on the ground; here the
    # held hand brake's key pair puts them down (rear) and up (forward).
    up = {n: glb_nodes.pose(BHL, n)["position"] for n in ("LiftL", "LiftR")}
    down = {n: [p[0], round(p[1] - BHL_LEG_DROP, 4), p[2]] for n, p in up.items()}
    legs = {"speed": 0.5, "KeyAB_L": HAND_BRAKE, "KeyAB_R": HAND_BRAKE,
            "forwardPos_L": up["LiftL"], "rearPos_L": down["LiftL"],
            "forwardPos_R": up["LiftR"], "rearPos_R": down["LiftR"]}
    return node("BackhoeLoader", prefab="content/prefabs/BackhoeLoader.json", position=[0, 0, 0], overrides={
        # The panel switches the engine's parts on; until then the machine is parked.
        ".": {"CarController": {"enabled": False}, "RearArron": dict(legs, enabled=False), "EqTractor": {"appControl": "/Panel"},
              "AudioSource": {"playOnAwake": False}},
        # The panel switches the cab's doors and windows on the tractor itself: the cab's own
        # copy stays off and the tractor carries one (backhoe_parts) with the same parts.
        "Cab": {"Cabin": {"enabled": False}},
        "Front/Arm/Plate/FrontBucketTool": {"FrontBucket": {"enabled": False, "KeyFOR": k["bucket_up"], "KeyAB": TOOL_HOLD,
                                                            "KeyBAK": k["bucket_down"], "speed": 40, "minValue": -40, "maxValue": 40}},
        "Front/Arm/Plate/FrontLiftTool": {"FrontLift": {"enabled": False, "speed": 0.6, "KeyFOR_L": k["clamp_in"], "KeyAB_L": TOOL_HOLD,
                                                        "KeyBAK_L": k["clamp_out"], "KeyFOR_R": k["clamp_in"], "KeyAB_R": TOOL_HOLD,
                                                        "KeyBAK_R": k["clamp_out"], "forwardPos_L": [-0.35, 0, 0.4],
                                                        "rearPos_L": [-0.8, 0, 0.4], "forwardPos_R": [0.35, 0, 0.4],
                                                        "rearPos_R": [0.8, 0, 0.4]}},
        "Rear/J1/J2/J3/J4/Ticks": {"Ticks": {"enabled": False, "KeyFOR": k["grab_open"], "KeyBAK": k["grab_close"], "speed": 60,
                                             "minValue": 0, "maxValue": 50}},
    }, children=[lamps("tractorGlass", 2.15, 1.9, -1.6, 2.2, 0.75),
                 # Its view rides on it, high behind and to the left, so the rear arm reaching
                 # back and the loader ahead are both in sight while it drives.
                 node("YardView", position=[-6, 8, -12], rotation=[26, 25, 0], components=[
                     {"type": "Camera", "enabled": False, "fov": 60, "depth": 1}, {"type": "AudioSource", "playOnAwake": False}])])

def backhoe_parts():
    b = backhoe()
    k = BACKHOE_KEYS
    cab = "./Cab/"
    b["components"] = [{"type": "Cabin", "enabled": False, "Door_Left": cab + "DoorL", "Door_Right": cab + "DoorR",
                        "Window_Left": cab + "WinL", "Window_Right": cab + "WinR", "keyLeftDoor": "Q", "keyRightDoor": "E",
                        "keyLeftWindow": k["window_left"], "keyRightWindow": k["window_right"], "angelFB_LeftDoor": 70,
                        "angelFB_RightDoor": 70, "angelFB_LeftWindow": 60, "angelFB_RightWindow": 60, "doorS": "door"},
                       yard_machine("Tractor", BACKHOE + "/YardView", [HUD + "/PanelControls", HUD + "/BackhoeControls",
                                                                          "/Sticks/Backhoe"]),
                       tuning(0),
                       {"type": "GrabHold", "Grab": "./Rear/J1/J2/J3/J4/Ticks", "OpenKey": BACKHOE_KEYS["grab_open"],
                        "CloseKey": BACKHOE_KEYS["grab_close"]}]
    return b

def excavator():
    return node("Excavator", prefab="content/prefabs/Excavator.json", position=[-12, 0, 0], overrides={
        ".": {"RigidBody": {"kinematic": False}, "CarController": {"enabled": False}, "AudioSource": {"playOnAwake": False}},
        "Cab": {"CabRotation": {"enabled": False}},
        "Cab/Boom": {"BoomRotation": {"enabled": False}},
        "Cab/Boom/Dipper": {"dipperRotation": {"enabled": False}},
    }, components=[yard_machine("None", "/Views/ExcavatorView", ["/Sticks/Excavator"], sound="."), tuning(1)])

def dump_truck():
    return node("DumpTruck", prefab="content/prefabs/DumpTruck.json", position=[12, 0, 0], overrides={
        ".": {"CarController": {"enabled": False}, "Truck": {"enabled": False}, "AudioSource": {"playOnAwake": False}},
    }, components=[yard_machine("Truck", "/Views/TruckView", [HUD + "/PanelControls", HUD + "/TruckControls"]), tuning(2)],
        children=[lamps("truckGlass", 2.95, 1.6, -3.0, 1.9, 0.9)])

def views():
    # A chase camera for the excavator and the truck (off until boarded; the backhoe loader's
    # view rides on it) and the yard's opening overview, which the first boarding switches
    # off. The panel's start and stop clips play on the tractor's and the truck's cameras.
    chase = lambda name, target, dist, height: node(name, position=[0, 8, -14], components=[
        {"type": "Camera", "enabled": False, "fov": 60, "depth": 1},
        {"type": "ChaseCamera", "target": target, "distance": dist, "height": height, "lookHeight": 1.5, "followSpeed": 10},
        {"type": "AudioSource", "playOnAwake": False}])
    return node("Views", children=[
        node("Overview", position=[30, 30, -50], rotation=[28, -25, 0], components=[{"type": "Camera", "fov": 60, "depth": 0}]),
        chase("ExcavatorView", EXCAVATOR, 12, 6.5), chase("TruckView", TRUCK, 12, 5)])

def sticks():
    # The joysticks under their orthographic camera, as in the levels: the backhoe loader's
    # right stick (its rear arm) is the one its front/rear switch shows and hides.
    def rig(name):
        return node(name, active=False, components=[{"type": "Camera", "orthographic": True, "size": 4, "depth": 10, "clear": "depth"}],
                    children=[node("Primary", prefab="content/prefabs/Joystick.json", position=[-5, -1, 0]),
                              node("Secondary", prefab="content/prefabs/Joystick.json", position=[5, -1, 0],
                                   overrides={".": {"TouchJoystick": {"Anchor": "RightBottom", "Channels": "Secondary"}}})])
    return node("Sticks", children=[rig("Backhoe"), rig("Excavator")])

# ================================================================== the HUD
def bind(target, script, op, arg=None):
    b = {"target": target, "script": script, "op": op}
    if arg is not None: b["arg"] = arg
    return b

def hud_button(name, label, pos, size, clicks, key=None, sprite="button", font=20):
    # An on-screen button; with a key, the key presses it (ButtonKey), so it works only while shown.
    b = button(name, None, pos, size, sprite)
    b["components"][1]["onClick"] = clicks
    if key: b["components"].append({"type": "ButtonKey", "Key": key, "Target": "."})
    if label: b["children"] = [text("Label", label, (0, 0), size, font)]
    return b

def hold(name, label, pos, keys, size=(112, 56), sprite="icon_body"):
    # An on-screen control holding its keys while pressed (a hydraulic hold key with its
    # direction, as a keyboard player holds both).
    n = touch_control(name, label, pos, size, sprite, {"type": "KeyButton", "key": keys[0]})
    n["components"] += [{"type": "KeyButton", "key": k, "size": list(size)} for k in keys[1:]]
    n["children"][0]["components"][0]["fontSize"] = 17
    return n

PANEL = "/Panel"
# The panel's icons start as its stopped engine leaves them: grey, the indicator see-through.
GREY_101 = round(101 / 255, 4)
DIM_HEADLIGHT = [GREY_101, GREY_101, GREY_101, 1]
DIM_INDICATOR = [GREY_101, GREY_101, GREY_101, GREY_101]

def dimmed(control, colour):
    control["components"][0]["color"] = colour
    return control
TOP = 300

def panel_controls():
    # The vehicle panel's controls, shared by the backhoe loader and the truck: headlights (H)
    # and indicators (F) whose pictures are the panel's icons, the optional equipment and the
    # control hints. The engine buttons are each machine's own.
    return node("PanelControls", active=False, children=[
        dimmed(hold("Lights", "LIGHTS (H)", (-450, TOP), ["H"], (110, 70), "icon_headlights"), DIM_HEADLIGHT),
        dimmed(hold("Indicators", "INDIC. (F)", (-330, TOP), ["F"], (110, 70), "icon_indicator"), DIM_INDICATOR),
        hud_button("Equipment", "EQUIP", (-220, TOP), (96, 70), [bind(PANEL, "Appliances_control", "OptionalEquipment_ON_OFF")]),
        hud_button("Hints", "HINTS", (-116, TOP), (96, 70), [bind(PANEL, "Appliances_control", "ControlKey")]),
        node("EquipmentIcons", children=[node("Icon%d" % k, position=[-450 + 64 * k, 235, 0], components=[
            {"type": "Image", "enabled": False, "sprite": s, "size": [56, 56]}]) for k, s in enumerate(("icon_beacon", "icon_worklight", "icon_horn"))]),
        # The hint rings round where the thumbs go on the joysticks and the pedals.
        node("HintA", position=[-450, -90, 0], components=[{"type": "Image", "enabled": False, "sprite": "icon_hint", "size": [280, 280]}]),
        node("HintB", position=[450, -90, 0], components=[{"type": "Image", "enabled": False, "sprite": "icon_hint", "size": [280, 280]}]),
    ])

def backhoe_controls():
    k = BACKHOE_KEYS
    tb = lambda name, label, x, y, op, key: hud_button(name, label, (x, y), (112, 56),
                                                     [bind(BACKHOE, "EqTractor", op)], key, font=17)
    front = [tb(op[:-2], "%s (%s)" % (label, key[-1]), -570 + 120 * i, 170, op, key) for i, (op, label, key) in enumerate(TOOLS[:3])]
    rear = [tb(op[:-2], "%s (%s)" % (label, key[-1]), -570 + 120 * i, 105, op, key) for i, (op, label, key) in enumerate(TOOLS[3:])]
    return node("BackhoeControls", active=False, children=[
        hud_button("Engine", "ENGINE (Enter)", (-570, TOP), (110, 70), [bind(PANEL, "Appliances_control", "OnTractor")], k["engine"]),
        hud_button("FrontRear", "FRONT/REAR (M)", (-210, 170), (112, 56),
                   [bind("/FrontRear", "Frontbacktractor", "Changecontrol")], k["front_rear"], font=15),
        node("Tools", children=front + rear),
        hold("GrabOpen", "JAW OPEN", (-90, 105), [k["grab_open"]]),
        hold("GrabClose", "JAW SHUT", (30, 105), [k["grab_close"]]),
        hold("BucketUp", "CURL", (210, 215), [TOOL_HOLD, k["bucket_up"]]),
        hold("BucketDown", "DUMP", (330, 215), [TOOL_HOLD, k["bucket_down"]]),
        hold("ClampIn", "CLAMP", (450, 215), [TOOL_HOLD, k["clamp_in"]]),
        hold("ClampOut", "UNCLAMP", (570, 215), [TOOL_HOLD, k["clamp_out"]]),
        hold("LegLeftUp", "L LEG UP", (210, 150), [HAND_BRAKE, "Z"]),
        hold("LegLeftDown", "L LEG DOWN", (330, 150), [HAND_BRAKE, "X"]),
        hold("LegRightUp", "R LEG UP", (450, 150), [HAND_BRAKE, "C"]),
        hold("LegRightDown", "R LEG DOWN", (570, 150), [HAND_BRAKE, "V"]),
        hold("DoorLeft", "DOOR L (Q)", (210, 85), ["Q"]),
        hold("DoorRight", "DOOR R (E)", (330, 85), ["E"]),
        hold("WindowLeft", "WIN L", (450, 85), [k["window_left"]]),
        hold("WindowRight", "WIN R", (570, 85), [k["window_right"]]),
    ])

def truck_controls():
    return node("TruckControls", active=False, children=[
        hud_button("Engine", "ENGINE (Enter)", (-570, TOP), (110, 70), [bind(PANEL, "Appliances_control", "OnTruck")],
                   BACKHOE_KEYS["engine"]),
        hud_piece("Body", "TruckBodyPad"),
    ])

def hud():
    y = "/Yard"
    return node("HUD", components=[{"type": "Canvas", "referenceSize": [1280, 720]}], children=[
        node("InPlay", active=False, children=[
            # The back key (Esc) is the controller's own: it pauses, and on the panel resumes.
            hud_button("Pause", None, (580, TOP), (90, 90), [bind(y, "YardController", "Pause")], sprite="icon_pause"),
            # The speed of the driven machine (the gauge the wheel drive reports to).
            node("Speed", position=[0, TOP, 0], components=[{"type": "Image", "sprite": "icon_gauge", "size": [110, 110]},
                                                           {"type": "UISpeedTractor", "needle": "./Needle"}],
                 children=[node("Needle", children=[node("Tip", position=[0, 20, 0], components=[
                     {"type": "Image", "sprite": "icon_needle", "size": [6, 40]}])])]),
            hud_piece("Drive", "DrivePad"),
            hud_button("Switch", "DRIVE", (0, 200), (300, 64), [bind(y, "YardController", "Switch")], SWITCH_KEY, font=20),
        ]),
        panel_controls(), backhoe_controls(), truck_controls(),
        node("Paused", active=False, children=[
            node("Dim", components=[{"type": "Image", "sprite": "panel", "size": [1280, 720], "color": [0, 0, 0, 0.55]}]),
            panel("Box", "Paused", [], [
                hud_button("Resume", "Resume", (0, 40), (240, 80), [bind(y, "YardController", "Resume")], font=30),
                hud_button("MainMenu", "Menu", (0, -80), (240, 80), [bind(y, "YardController", "MainMenu")], font=30),
                backed_text("Keys", "Keys: WASD or the arrows drive, Shift the hand brake, I J K L and the keypad's 8 4 6 2\n"
                            "the joysticks, P boards the machine beside you, Enter the engine, Esc pauses", (0, -185), (720, 56), 18)])]),
    ])

def panel_wiring():
    # The vehicle panel of the backhoe loader (its tractor) and the dump truck, hidden until a
    # first boarding of either shows it: it starts the tractor as soon as it starts.
    lamp = lambda machine, name: "%s/Lamps/%s" % (machine, name)
    return node("Panel", active=False, components=[
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "Appliances_control",
         "tractor_headlights": [lamp(BACKHOE, "HeadL"), lamp(BACKHOE, "HeadR")],
         "tractor_turn_Indicator": [lamp(BACKHOE, "IndL"), lamp(BACKHOE, "IndR")],
         "truck_headlights": [lamp(TRUCK, "HeadL"), lamp(TRUCK, "HeadR")],
         "truck_turn_Indicator": [lamp(TRUCK, "IndL"), lamp(TRUCK, "IndR")],
         "headlights_I": HUD + "/PanelControls/Lights", "turn_Indicator_I": HUD + "/PanelControls/Indicators",
         "tractor_Mat": "tractorGlass", "truck_Mat": "truckGlass",
         "turnIndicator_Audio": "indicator_tick", "headlights_Audio": "lamp_click",
         "TractorON_OFF": BACKHOE, "TruckON_OFF": TRUCK,
         "optional_equipment": [HUD + "/PanelControls/EquipmentIcons/Icon%d" % k for k in range(3)],
         "camera_Tractor": BACKHOE + "/YardView", "camera_Truck": "/Views/TruckView", "camera_Start": "/Views/Overview",
         "control_A": HUD + "/PanelControls/HintA", "control_B": HUD + "/PanelControls/HintB",
         "start_DV": "engine_start", "stop_DV": "engine_stop"},
    ])

# The lamp glasses glow ("_EMISSION") while the headlights are on.
MATERIALS = dict(GROUND_MATERIAL, **{
    "tractorGlass": {"color": [1, 1, 1, 1], "emission": [1, 0.9, 0.6, 1], "keywords": []},
    "truckGlass": {"color": [1, 1, 1, 1], "emission": [1, 0.9, 0.6, 1], "keywords": []},
})

# The yard's ground, a levelled site of the levels' kind (its straights are long enough for a
# truck at full speed, which hills would throw), painted: asphalt under the road loop, gravel
# and dirt where the site has them.
def yard_terrain(site):
    return node("Terrain", components=[
        {"type": "Terrain", "size": [SITE, SITE], "spacing": TERRAIN_SPACING, "seed": 2000, "relief": 0,
         "featureSize": TERRAIN_FEATURE, "edgeBlend": TERRAIN_EDGE, "layer": "grass", "flats": painted(site)},
        {"type": "TerrainCollider"}])

def yard():
    site = node("Site", children=[road_loop(), depot_marks(), dig_ground(), pile(), logs(), loading_bay(), site_dressing()])
    machines = node("Machines", children=[backhoe_parts(), excavator(), dump_truck()])
    controller = {"type": "YardController", "Machines": [BACKHOE, EXCAVATOR, TRUCK], "Panel": PANEL,
                  "StartView": "/Views/Overview", "SwitchButton": HUD + "/InPlay/Switch", "SwitchLabel": HUD + "/InPlay/Switch/Label",
                  "InPlay": HUD + "/InPlay", "PausePanel": HUD + "/Paused", "BoardDistance": 8}
    objects = [
        node("Yard", components=[controller]),
        node("Ads", persistent=True, components=[{"type": "AdsManager"}]),
        node("Sun", rotation=[50, -30, 0], components=[{"type": "Light", "kind": "directional", "intensity": 1.1}]),
    ] + ground() + [
        site, machines, yard_terrain(site),
        views(), sticks(), hud(), panel_wiring(),
        # The backhoe loader's front/rear switch: its rear arm's stick shows only while that arm works.
        node("FrontRear", components=[{"type": "Frontbacktractor", "Tractor": BACKHOE, "Joystick": "/Sticks/Backhoe/Secondary"}]),
    ]
    return {"format": 1, "name": "Yard", "materials": MATERIALS, "objects": objects}

if __name__ == "__main__":
    write("content/scenes/yard.json", yard())
