#!/usr/bin/env python3
# Writes the yard's scenarios in this folder: each plays the shipped scenes (the menu and the
# yard, scene 2) through what a player gives: fingers tapping buttons and holding the driving
# pedals where they are drawn, the keyboard's keys and a game controller's sticks, on real
# physics. They open the yard from the menu, drive every owned machine, switch between two,
# work every part and tool of the backhoe loader, and measure an upgraded truck's top speed
# against the same truck before its upgrades.
# The JSON files are the tests; edit them here and run `python3 tests/scenarios/yard/generate.py`.
import json, os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.environ.get("CONSTRUCTSIM_SCENARIO_OUT") or HERE

# A 1024 x 512 screen: the 1280 x 720 canvas fits it scaled by 512 / 720 about the centre.
SCREEN = [1024, 512]
SCALE = min(SCREEN[0] / 1280, SCREEN[1] / 720)

def pixel(canvas):
    return [round(SCREEN[0] / 2 + SCALE * canvas[0], 1), round(SCREEN[1] / 2 + SCALE * canvas[1], 1)]

# Canvas points of the widgets the scenarios touch (content/tools/build_yard.py, build_menu.py
# and the driving pad's prefab place them there).
MAIN_YARD = (330, -250)          # the main page's "Drive in yard"
GARAGE = (520, 90)               # the main page's garage, once the column has slid in
ACCELERATE = (575, -295)         # the driving pad's pedals: forward and, past a stop, reverse
REVERSE = (450, -295)
SWITCH = (0, 200)                # the yard's Switch button

def eq(sel, v): return {"expect": sel, "eq": v}

def tap(canvas, finger=0):
    x, y = pixel(canvas)
    return [{"touches": [{"id": finger, "phase": "began", "x": x, "y": y}]}, {"frames": 1},
            {"touches": [{"id": finger, "phase": "ended", "x": x, "y": y}]}, {"frames": 1}, {"touches": []}, {"frames": 1}]

def hold(canvas, secs, finger=0):
    x, y = pixel(canvas)
    return [{"touches": [{"id": finger, "phase": "began", "x": x, "y": y}]}, {"seconds": secs},
            {"touches": [{"id": finger, "phase": "ended", "x": x, "y": y}]}, {"frames": 1}, {"touches": []}, {"frames": 1}]

def key(name):
    return [{"keys": {name: "down"}}, {"frames": 1}, {"keys": {name: "up"}}, {"frames": 1}]

def keys_held(names, secs):
    return [{"keys": {n: "down" for n in names}}, {"seconds": secs}, {"keys": {n: "up" for n in names}}, {"frames": 2}]

def stick(left=(0, 0), right=(0, 0), secs=1.0):
    """A game controller's sticks pushed for `secs` seconds, then let go."""
    return [{"pad": {"leftStick": list(left), "rightStick": list(right)}}, {"seconds": secs},
            {"pad": {"leftStick": [0, 0], "rightStick": [0, 0]}}, {"frames": 3}]

def press(path): return [{"press": path}, {"frames": 1}]

B, X, T = "/Machines/BackhoeLoader", "/Machines/Excavator", "/Machines/DumpTruck"
YARD = "YardController"
PANEL = "Appliances_control"

def framed(machine):
    """One camera draws the yard over the whole window and frames the driven machine."""
    return [eq("view.cameraCount", 1), {"expect": "view.coverage:" + machine, "between": [0.02, 0.5]}]

def scenario(name, title, steps, prefs=None, start=None):
    doc = {"name": title, "seed": 3, "screen": SCREEN}
    if prefs: doc["prefs"] = prefs
    if start is not None: doc["start"] = start
    doc["steps"] = steps
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write(json.dumps(doc, indent=1) + "\n")

ALL_OWNED = {"vehiclebuy1": 1, "vehiclebuy2": 1}

# ------------------------------------------------------------------ from the menu and back
scenario("menu_opens_the_yard_and_back", "a fresh store: the main page's Drive in yard opens the yard on the backhoe loader, "
         "the only machine owned, which drives on the pedal; Esc pauses it and Menu goes back", [
    {"seconds": 3.6},
    eq("/Canvas/MainPage/Yard.shown", True),
    *tap(MAIN_YARD),
    eq("scene", 2),
    {"frames": 2},
    {"expect": "log", "excludes": "ScriptError"},
    eq(YARD + ".Driven", 0),
    eq(B + ".shown", True), eq(X + ".shown", False), eq(T + ".shown", False),
    eq(PANEL + ".Tractor_C_Bool", False),
    eq(B + ".CarController.enabled", True),
    eq("view.cameras", [B + "/YardView"]),
    {"seconds": 1}, *framed(B),
    eq("/HUD/InPlay/Switch.shown", False),
    # A machine not owned, or none at that index, is never boarded.
    {"call": YARD + ".Board", "arg": 1}, {"call": YARD + ".Board", "arg": 2}, {"call": YARD + ".Board", "arg": 7},
    {"call": YARD + ".Board", "arg": -1}, {"frames": 1},
    eq(YARD + ".Driven", 0), eq(PANEL + ".Tractor_C_Bool", False),
    *hold(ACCELERATE, 3),
    {"expect": B + ".position[2]", "gt": 3},  # it drove off forward
    {"expect": "UISpeedTractor.speed", "gt": 2},
    *key("Escape"),
    eq("timeScale", 0), eq("/HUD/Paused.shown", True),
    *key("Escape"),
    eq("timeScale", 1), eq("/HUD/Paused.shown", False),
    *key("Escape"),
    {"press": "/HUD/Paused/Box/MainMenu"}, {"frames": 2},
    eq("scene", 0), eq("timeScale", 1),
])

# ------------------------------------------------------------------ the garage's button
GARAGE_BAR = "/Canvas/Showroom/Controls/BottomBar/"
scenario("garage_drives_the_excavator_in_the_yard", "the garage: Drive in yard is refused for a machine not owned and for one with no rig; "
         "bought, the excavator on display is stored as chosen and the yard starts on it, its wheels and its arm on the "
         "controller's sticks", [
    {"seconds": 3.6},
    *tap(GARAGE),
    eq("/Canvas/Showroom.active", True),
    # The wheel loader, owned, is a showroom piece with no rig in the yard.
    *press("/Canvas/Showroom/Controls/Arrows/Previous"), *press("/Canvas/Showroom/Controls/Arrows/Previous"),
    *press("/Canvas/Showroom/Controls/Arrows/Previous"),
    eq("MenuManager.carindex", 3),
    eq(GARAGE_BAR + "Select.Button.interactable", True),
    eq(GARAGE_BAR + "DriveInYard.Button.interactable", False),
    *press("/Canvas/Showroom/Controls/Arrows/Next"), *press("/Canvas/Showroom/Controls/Arrows/Next"),
    *press("/Canvas/Showroom/Controls/Arrows/Next"), *press("/Canvas/Showroom/Controls/Arrows/Next"),
    eq("MenuManager.carindex", 1),
    eq(GARAGE_BAR + "DriveInYard.Button.interactable", False),
    *press(GARAGE_BAR + "DriveInYard"),
    eq("scene", 0),
    eq("pref:selectedcar", None),
    *press(GARAGE_BAR + "Buy"),
    eq("pref:vehiclebuy1", 1),
    eq(GARAGE_BAR + "DriveInYard.Button.interactable", True),
    *press(GARAGE_BAR + "DriveInYard"),
    eq("pref:selectedcar", 1),
    eq("scene", 2),
    {"frames": 2},
    {"expect": "log", "excludes": "ScriptError"},
    eq(YARD + ".Driven", 1),
    eq(X + ".shown", True), eq(T + ".shown", False),
    eq("/Panel.active", False),
    eq(B + ".CarController.enabled", False),
    eq(X + ".CarController.enabled", True),
    eq(X + ".AudioSource.playing", True),
    eq("view.cameras", ["/Views/ExcavatorView"]),
    eq("/Sticks/Excavator.shown", True), eq("/Sticks/Backhoe.shown", False),
    *hold(ACCELERATE, 3),
    {"expect": X + ".position[2]", "gt": 5},
    {"expect": B + ".position[2]", "near": 0, "tol": 0.05},
    {"expect": X + "/Cab/Boom.euler[0]", "near": 341, "tol": 0.5},
    *stick(right=(0, -1), secs=1),
    {"expect": X + "/Cab/Boom.euler[0]", "between": [342, 359]},
    *stick(left=(1, 0), secs=1),
    {"expect": X + "/Cab.euler[1]", "between": [5, 355]},
    *framed(X),
], prefs={"coins": 600, "vehiclebuy3": 1})

# ------------------------------------------------------------------ switching machines
scenario("backhoe_to_truck_and_back", "every machine owned: the backhoe loader drives up to the truck, the Switch button "
         "appears and boards it (the loader parked, its engine stopped, the truck's started), the truck backs away and "
         "drives back, and the key boards the loader again", [
    {"frames": 3},
    eq(YARD + ".Driven", 0),
    eq(X + ".shown", True), eq(T + ".shown", True),
    eq("/HUD/InPlay/Switch.shown", False),
    {"axes": {"Horizontal": 0.6, "Vertical": 0.5}},
    {"until": YARD + ".Nearby", "eq": 2, "within": 8},
    {"axes": {"Horizontal": 0, "Vertical": 0}},
    {"seconds": 1},
    eq("/HUD/InPlay/Switch.shown", True),
    {"expect": "/HUD/InPlay/Switch/Label.Text.text", "contains": "DUMP TRUCK"},
    *tap(SWITCH),
    eq(YARD + ".Driven", 2),
    eq(PANEL + ".Tractor_C_Bool", True), eq(PANEL + ".Truck_C_Bool", False),
    eq(B + ".CarController.enabled", False), eq(T + ".CarController.enabled", True), eq(T + ".Truck.enabled", True),
    eq(B + "/WheelRL.WheelCollider.brakeTorque", 5000),
    eq("view.cameras", ["/Views/TruckView"]),
    eq("/HUD/TruckControls.shown", True), eq("/HUD/BackhoeControls.shown", False), eq("/Sticks/Backhoe.shown", False),
    *hold(REVERSE, 4),
    {"expect": T + ".position[2]", "lt": -8},
    {"expect": "/Machines/BackhoeLoader.RigidBody.velocity", "near": [0, 0, 0], "tol": 0.2},
    eq("/HUD/InPlay/Switch.shown", False),
    {"axes": {"Vertical": 1}},
    {"until": YARD + ".Nearby", "eq": 0, "within": 10},
    {"axes": {"Vertical": 0}}, {"seconds": 0.5},
    *key("P"),
    eq(YARD + ".Driven", 0),
    eq(PANEL + ".Tractor_C_Bool", False), eq(PANEL + ".Truck_C_Bool", True),
    eq(T + ".CarController.enabled", False),
    eq("view.cameras", [B + "/YardView"]),
    {"expect": "log", "excludes": "ScriptError"},
], prefs=ALL_OWNED, start=2)

scenario("excavator_to_backhoe", "every machine owned and the excavator chosen: the yard starts on it, it drives up "
         "to the backhoe loader and boards it; the vehicle panel, shown for the first time, starts the tractor", [
    {"frames": 3},
    eq(YARD + ".Driven", 1),
    eq("/Panel.active", False),
    eq(PANEL + ".Tractor_C_Bool", True),
    {"axes": {"Horizontal": 0.6, "Vertical": 0.5}},
    {"until": YARD + ".Nearby", "eq": 0, "within": 8},
    {"axes": {"Horizontal": 0, "Vertical": 0}},
    {"seconds": 1},
    *key("P"),
    {"frames": 2},
    eq(YARD + ".Driven", 0),
    eq("/Panel.active", True),
    eq(PANEL + ".Tractor_C_Bool", False),
    eq(X + ".CarController.enabled", False), eq(X + "/Cab/Boom.BoomRotation.enabled", False),
    eq(X + ".AudioSource.playing", False),
    eq(B + ".CarController.enabled", True),
    *stick(right=(0, -1), secs=1),
    {"expect": X + "/Cab/Boom.euler[0]", "near": 341, "tol": 0.5},
    {"expect": "log", "excludes": "ScriptError"},
], prefs=dict(ALL_OWNED, selectedcar=1), start=2)

# ------------------------------------------------------------------ the backhoe loader's every part
TOOLS = B + "/"
FRONT = "Front/Arm/Plate/"
REAR = "Rear/J1/J2/J3/J4/"
tool_steps = []
for op, key_name, shown, hidden in [
        ("Front_LiftON", "Alpha2", FRONT + "FrontLiftTool", [FRONT + "FrontBucketTool", FRONT + "Forks"]),
        ("ForksON", "Alpha3", FRONT + "Forks", [FRONT + "FrontBucketTool", FRONT + "FrontLiftTool"]),
        ("Front_BucketON", "Alpha1", FRONT + "FrontBucketTool", [FRONT + "Forks", FRONT + "FrontLiftTool"]),
        ("BaffleON", "Alpha5", REAR + "Baffle", [REAR + "RearBucket", REAR + "RearBucketWide", REAR + "Ticks"]),
        ("Rear_Bucket_WideON", "Alpha6", REAR + "RearBucketWide", [REAR + "RearBucket", REAR + "Baffle", REAR + "Ticks"]),
        ("TicksON", "Alpha7", REAR + "Ticks", [REAR + "RearBucket", REAR + "Baffle", REAR + "RearBucketWide"])]:
    tool_steps += key(key_name) + [eq(TOOLS + shown + ".active", True)] + [eq(TOOLS + h + ".active", False) for h in hidden]

scenario("backhoe_every_part_and_tool", "the backhoe loader in the yard: its front loader and backhoe on the controller's "
         "sticks with the front/rear switch, its stabilisers, doors and windows, every tool of the selector and the "
         "moving ones worked, lights, indicators, equipment and hints, its controls gone while paused, the engine stopped "
         "(tools refused but the wide bucket) and started", [
    {"frames": 3},
    eq(YARD + ".Driven", 0),
    # Both arms on at the start, as the panel's engine start has them; the switch keeps one.
    eq(B + ".FrontArrow.enabled", True), eq(B + ".RearArron.enabled", True),
    *key("M"),
    eq(B + ".FrontArrow.enabled", True), eq(B + ".RearArron.enabled", False), eq("/Sticks/Backhoe/Secondary.active", False),
    *stick(left=(0, -1), secs=1),
    {"expect": B + "/Front/Arm.euler[0]", "between": [15, 25]},
    *press("/HUD/BackhoeControls/FrontRear"),
    eq(B + ".FrontArrow.enabled", False), eq(B + ".RearArron.enabled", True), eq("/Sticks/Backhoe/Secondary.active", True),
    *stick(right=(1, 0), secs=1),
    {"expect": B + "/Rear/J1.euler[0]", "between": [25, 35]},
    *stick(left=(0, -1), secs=1),  # the dipper rests at its 60 end, so it comes back to 30
    {"expect": B + "/Rear/J1/J2.euler[0]", "between": [25, 35]},
    # Stabilisers: down only with the hand brake held, as the on-screen control holds both.
    *keys_held(["X"], 1),
    {"expect": B + "/LiftL.localPosition[1]", "near": 1.0, "tol": 0.001},
    *keys_held(["LeftShift", "X"], 1),
    {"expect": B + "/LiftL.localPosition[1]", "near": 0.55, "tol": 0.001},
    *keys_held(["LeftShift", "C"], 1),
    {"expect": B + "/LiftR.localPosition[1]", "near": 1.0, "tol": 0.001},
    *keys_held(["LeftShift", "V"], 1),
    {"expect": B + "/LiftR.localPosition[1]", "near": 0.55, "tol": 0.001},
    *keys_held(["LeftShift", "Z"], 1),
    {"expect": B + "/LiftL.localPosition[1]", "near": 1.0, "tol": 0.001},
    # The cab: a door and a window swing on their keys.
    *key("Q"), *key("Keypad3"), {"seconds": 2},
    {"expect": B + "/Cab/DoorL.euler[1]", "between": [60, 71]},
    {"expect": B + "/Cab/WinR.euler[1]", "between": [50, 61]},
    # Front tools: the bucket curls, the clamps close.
    *keys_held(["LeftControl", "Y"], 0.5),
    {"expect": TOOLS + FRONT + "FrontBucketTool/Lip.euler[0]", "between": [15, 25]},
    *key("Alpha2"),
    *keys_held(["LeftControl", "Alpha8"], 1),
    {"expect": TOOLS + FRONT + "FrontLiftTool/ClampL.localPosition[0]", "near": -0.35, "tol": 0.001},
    {"expect": TOOLS + FRONT + "FrontLiftTool/ClampR.localPosition[0]", "near": 0.35, "tol": 0.001},
    *tool_steps,
    # The grab, mounted last, opens while its key is held.
    *keys_held(["Keypad7"], 0.5),
    {"expect": TOOLS + REAR + "Ticks.Ticks.myRotation[0]", "between": [25, 35]},
    *keys_held(["Keypad9"], 0.25),
    {"expect": TOOLS + REAR + "Ticks.Ticks.myRotation[0]", "between": [10, 20]},
    # Lights and indicators while the engine runs.
    *key("H"),
    eq(B + "/Lamps/HeadL.Light.enabled", True),
    eq(PANEL + ".tractor_Mat.keywords", ["_EMISSION"]),
    *key("F"), {"frames": 2},
    eq(PANEL + ".key_turn_Indicator_Bool", False),
    eq("/Panel.AudioSource.playing", True),
    *key("F"),
    eq(PANEL + ".key_turn_Indicator_Bool", True),
    # The panel's optional equipment and control hints, each on its button.
    *press("/HUD/PanelControls/Equipment"),
    eq("/HUD/PanelControls/EquipmentIcons/Icon0.Image.enabled", True),
    eq("/HUD/PanelControls/EquipmentIcons/Icon2.Image.enabled", True),
    *press("/HUD/PanelControls/Hints"),
    eq("/HUD/PanelControls/HintA.Image.enabled", True), eq("/HUD/PanelControls/HintB.Image.enabled", True),
    *press("/HUD/PanelControls/Equipment"), *press("/HUD/PanelControls/Hints"),
    eq("/HUD/PanelControls/EquipmentIcons/Icon0.Image.enabled", False), eq("/HUD/PanelControls/HintA.Image.enabled", False),
    # Paused, the machine's controls and their keys are gone; resumed, back.
    *key("Escape"),
    eq("/HUD/BackhoeControls.shown", False), eq("/Sticks/Backhoe.shown", False),
    *key("Alpha5"),
    eq(TOOLS + REAR + "Baffle.active", False),
    *key("Escape"),
    eq("/HUD/BackhoeControls.shown", True), eq("/Sticks/Backhoe.shown", True), eq("/Sticks/Backhoe/Secondary.shown", True),
    # The engine off: lamps out, tools refused except the wide bucket; on again.
    *key("Return"),
    eq(PANEL + ".Tractor_C_Bool", True),
    eq(B + "/Lamps/HeadL.Light.enabled", False),
    eq(B + ".CarController.enabled", False),
    *key("Alpha4"),
    eq(TOOLS + REAR + "RearBucket.active", False), eq(TOOLS + REAR + "Ticks.active", True),
    *key("Alpha6"),
    eq(TOOLS + REAR + "RearBucketWide.active", True),
    *key("Return"),
    eq(PANEL + ".Tractor_C_Bool", False),
    *key("Alpha4"),
    eq(TOOLS + REAR + "RearBucket.active", True), eq(TOOLS + REAR + "RearBucketWide.active", False),
    {"expect": "log", "excludes": "ScriptError"},
], start=2)

# ------------------------------------------------------------------ upgrades felt
def full_throttle_run():
    """The truck, placed at the site's south end facing north, held at full throttle: it gains
    speed until its governor holds it, then holds."""
    return [{"move": T, "position": [12, 0.5, -270], "rotation": [0, 0, 0]}, {"frames": 30},
            {"axes": {"Vertical": 1}}, {"seconds": 24}]

def upgrade(kind_button):
    return press("/Canvas/Showroom/UpgradePage/" + kind_button) + press("/Canvas/Showroom/UpgradePage/BuyButton") + \
        press("/Canvas/Showroom/UpgradeConfirm/Yes") + press("/Canvas/Showroom/UpgradeResult/Ok")

scenario("truck_upgrades_raise_its_top_speed", "the dump truck's top speed, measured on a straight at full throttle: "
         "100 km/h as bought; three speed and three engine upgrades from the garage raise it to 130 km/h in the yard, "
         "where the truck is driven again from the garage's Drive in yard", [
    {"frames": 3},
    eq(YARD + ".Driven", 2),
    *full_throttle_run(),
    {"expect": "UISpeedTractor.speed", "between": [27.2, 27.9]},
    {"seconds": 2},
    {"expect": "UISpeedTractor.speed", "between": [27.2, 27.9]},
    {"axes": {"Vertical": 0}},
    *key("Escape"),
    {"press": "/HUD/Paused/Box/MainMenu"}, {"frames": 2},
    eq("scene", 0),
    {"seconds": 3.6},
    *tap(GARAGE),
    *press("/Canvas/Showroom/Controls/Arrows/Next"), *press("/Canvas/Showroom/Controls/Arrows/Next"),
    eq("MenuManager.carindex", 2),
    *press(GARAGE_BAR + "Upgrade"),
    *upgrade("Speed"), *upgrade("Speed"), *upgrade("Speed"),
    *upgrade("Engine"), *upgrade("Engine"), *upgrade("Engine"),
    eq("pref:Vehspeed3", 130), eq("pref:velengine3", 3750),
    *press("/Canvas/Showroom/UpgradePage/Done"),
    *press(GARAGE_BAR + "DriveInYard"),
    eq("scene", 2), {"frames": 3},
    eq(YARD + ".Driven", 2),
    {"expect": "MachineTuning#2.topSpeed", "near": 36.111, "tol": 0.01},
    *full_throttle_run(),
    {"expect": "UISpeedTractor.speed", "between": [34, 36.2]},
    {"expect": "log", "excludes": "ScriptError"},
], prefs={"coins": 1200, "vehiclebuy2": 1, "selectedcar": 2}, start=2)
