#!/usr/bin/env python3
"""Writes the main menu scene, content/scenes/menu.json: the menu controller and the entrance
animation wired to every page, the canvas laid out at the 1280 x 720 reference (origin at the
centre, y up), the garage with its six display models on a turntable, the menu's sounds and the
ad facade. The scene is made here: change this file and run it, rather than the JSON.

    python3 content/tools/build_menu.py

Pictures come from draw_menu_sprites.py and are listed, with the clips, in content/menu-assets.json.
Widget order matters: a later sibling draws over an earlier one and takes the touch, so each
dialog's dimmed backdrop comes before its box and after the page it covers."""
import json, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glb_nodes

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "content", "scenes", "menu.json")

# --- palette -------------------------------------------------------------------------------
WHITE = [1, 1, 1, 1]
YELLOW_TEXT = [1, 0.85, 0.2, 1]
RED_TEXT = [1, 0.35, 0.3, 1]
BOX = [0.1, 0.12, 0.16, 0.9]
BAR = [0.08, 0.09, 0.12, 0.82]
DIM = [0, 0, 0, 0.6]
ORANGE = [0.95, 0.6, 0.1, 1]
GREEN = [0.2, 0.68, 0.25, 1]
BLUE = [0.2, 0.45, 0.82, 1]
RED = [0.8, 0.22, 0.2, 1]
GREY = [0.4, 0.42, 0.46, 1]
PURPLE = [0.55, 0.3, 0.8, 1]

MENU = "/Menu"


def bind(op, arg=None, target=MENU, script="MenuManager"):
    b = {"target": target, "script": script, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def obj(name, pos=None, components=None, children=None, active=True, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = [pos[0], pos[1], 0] if len(pos) == 2 else pos
    o.update(extra)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def text(name, pos, s, size, font=24, color=WHITE, active=True):
    return obj(name, pos, [{"type": "Text", "text": s, "size": size, "fontSize": font, "color": color}], active=active)


def image(name, pos, size, color=WHITE, sprite=None, active=True, children=None):
    c = {"type": "Image", "size": size, "color": color}
    if sprite:
        c = {"type": "Image", "sprite": sprite, "size": size, "color": color}
    return obj(name, pos, [c], children=children, active=active)


def button(name, pos, size, label, color, on_click, font=26, active=True, children=None, label_color=WHITE,
           scripts=()):
    # The label is a child: a touch on it reaches the button under it.
    kids = [text("Label", (0, 0), label, size, font, label_color)] if label else []
    return obj(name, pos, list(scripts) + [{"type": "Image", "size": size, "color": color},
                                           {"type": "Button", "size": size, "onClick": on_click}],
               children=kids + (children or []), active=active)


def dim():
    return image("Dim", (0, 0), [1280, 720], DIM)


# --- the canvas ----------------------------------------------------------------------------

top_bar = obj("TopBar", (0, 0), children=[
    button("Back", (-580, 262), [100, 50], "< BACK", GREY, [bind("Back")], font=20),
    image("CoinsBox", (520, 318), [240, 50], BAR, children=[
        text("Coins", (0, 0), "$ 0", [220, 44], 30, YELLOW_TEXT)]),
])

main_page = obj("MainPage", (0, 0), children=[
    text("Title", (0, 520), "CONSTRUCTION SIMULATOR", [980, 80], 56, YELLOW_TEXT),
    obj("Leftbtns", (-860, -10), children=[
        button("Settings", (0, 120), [220, 64], "SETTINGS", BLUE, [bind("Setting")]),
        button("Rateus", (0, 40), [220, 64], "RATE US", BLUE, [bind("Rateus")]),
        button("More", (0, -40), [220, 64], "MORE GAMES", BLUE, [bind("More")]),
        button("Share", (0, -120), [220, 64], "SHARE", BLUE, [bind("Share")]),
    ]),
    obj("Rightbtns", (860, -10), children=[
        # The controller has no handler that opens the showroom: the button's own page switch
        # does, then the bars are refreshed so that they show the stored stats of the vehicle
        # on display rather than the scene's authored ones.
        button("Garage", (0, 100), [240, 72], "GARAGE", ORANGE,
               [bind("Switch", target="/Canvas/MainPage/Rightbtns/Garage", script="PageSwitch"),
                bind("calculateprogreebars")], font=30,
               scripts=[{"type": "PageSwitch", "show": ["/Canvas/Showroom"], "hide": ["/Canvas/MainPage"],
                         "clickSound": "/Audio/Sound"}]),
        button("Freecoins", (0, 10), [240, 72], "FREE COINS +300", PURPLE,
               [bind("Rewardedvideo"), bind("Reward")], font=24),
        button("Exit", (0, -80), [240, 72], "EXIT", RED, [bind("Exit")], font=30),
    ]),
    button("Play", (0, -250), [280, 96], "PLAY", GREEN, [bind("Play")], font=46),
    # Free play in the yard (scene 2), an addition beside the levels.
    button("Yard", (330, -250), [240, 80], "DRIVE IN YARD", ORANGE, [bind("FreePlay", script="YardEntry")], font=26),
])
# Full-bar values: the last upgrade of the best vehicle (index 5) fills each bar exactly; the
# authored bar values are vehicle 0's display defaults, what the showroom shows until a refresh.
MAX_SPEED, MAX_HANDLING, MAX_ENGINE, MAX_BRAKES = 260, 42.5, 6250, 21000
STATS = [("Speed", "SPEED", 60 / MAX_SPEED), ("Handling", "HANDLING", 20 / MAX_HANDLING),
         ("Engine", "ENGINE", 2000 / MAX_ENGINE), ("Brakes", "BRAKES", 6000 / MAX_BRAKES)]
stats = obj("Stats", (-900, 20), [{"type": "Image", "size": [330, 290], "color": BOX}], children=
            [text("Heading", (0, 112), "PERFORMANCE", [300, 36], 26, YELLOW_TEXT)] +
            [c for i, (n, label, v) in enumerate(STATS) for c in (
                text(n + "Label", (-85, 55 - 55 * i), label, [140, 30], 20),
                obj(n, (65, 55 - 55 * i), [{"type": "Slider", "value": round(v, 6), "size": [170, 18]}]))])

controls = obj("Controls", (0, 0), children=[
    obj("Arrows", (0, -760), children=[
        button("Previous", (-240, 0), [90, 90], "<", ORANGE, [bind("Previousveh")], font=48),
        button("Next", (240, 0), [90, 90], ">", ORANGE, [bind("Nextveh")], font=48),
    ]),
    obj("BottomBar", (0, -520), [{"type": "Image", "size": [1040, 100], "color": BAR}], children=[
        image("Lock", (-450, 0), [56, 56], sprite="menu-padlock", active=False),
        text("Price", (-330, 0), " ", [160, 50], 36, YELLOW_TEXT),
        text("Errorbuy", (-130, 75), "Not enough coins", [300, 36], 26, RED_TEXT, active=False),
        button("Buy", (-130, 0), [200, 70], "BUY", ORANGE, [bind("Buy")], font=32, active=False),
        button("Select", (130, 0), [200, 70], "SELECT", GREEN, [bind("select")], font=30),
        # Beside Select: drives the vehicle on display in the yard, an addition.
        button("DriveInYard", (130, 80), [220, 56], "DRIVE IN YARD", ORANGE, [bind("DriveShown", script="YardEntry")], font=22),
        button("Upgrade", (380, 0), [200, 70], "UPGRADE", BLUE, [bind("Upgrade")], font=28),
    ]),
])

KINDS = [("Speed", "SPEED"), ("Engine", "ENGINE"), ("Brakes", "BRAKES"), ("Handling", "HANDLING")]
upgrade_page = obj("UpgradePage", (0, 0), active=False, children=[
    image("Box", (400, 20), [400, 440], BOX),
    text("Heading", (400, 212), "UPGRADES", [360, 40], 30, YELLOW_TEXT),
    text("Price", (400, 175), "200 coins each", [360, 30], 20),
] + [button(n, (300 + 200 * (i % 2), 120 - 78 * (i // 2)), [180, 64], label, BLUE, [bind("updatemenu", i)], font=24)
     for i, (n, label) in enumerate(KINDS)] + [
    image("Item", (400, -60), [110, 110], sprite="menu-upgrade-speed", active=False),
    button("BuyButton", (380, -160), [220, 60], "BUY UPGRADE", ORANGE, [bind("buyupgrade")], font=24, active=False,
           children=[button("Close", (140, 0), [50, 50], "X", RED, [bind("buydialogclose")], font=24)]),
    button("Done", (300, -255), [180, 60], "< GARAGE", GREY, [bind("upgradeback")], font=24),
    button("Paint", (500, -255), [180, 60], "PAINT", PURPLE, [bind("Colorup")], font=24),
])

confirm = obj("UpgradeConfirm", (0, 0), active=False, children=[
    dim(),
    image("Box", (0, 0), [560, 240], BOX),
    text("Question", (0, 50), "Buy this upgrade for 200 coins?", [520, 40], 28),
    button("Yes", (-110, -55), [180, 64], "YES", GREEN, [bind("Buyyes")], font=28),
    button("No", (110, -55), [180, 64], "NO", RED, [bind("Buyno")], font=28),
])

result = obj("UpgradeResult", (0, 0), active=False, children=[
    dim(),
    image("Box", (0, 0), [560, 240], BOX),
    text("Result", (0, 45), "", [520, 40], 30, YELLOW_TEXT),
    button("Ok", (0, -55), [180, 64], "OK", GREEN, [bind("Buyok")], font=28),
])

SWATCHES = [[0.95, 0.75, 0.1, 1], [0.95, 0.45, 0.1, 1], [0.8, 0.15, 0.12, 1], [0.2, 0.6, 0.25, 1],
            [0.15, 0.4, 0.8, 1], [0.92, 0.92, 0.92, 1]]
colour = obj("Colour", (0, 0), active=False, children=[
    dim(),
    image("Box", (0, 0), [620, 280], BOX),
    text("Heading", (0, 100), "PAINT SHOP", [560, 40], 30, YELLOW_TEXT),
] + [image("Swatch%d" % i, (-225 + 90 * i, 20), [70, 70], c) for i, c in enumerate(SWATCHES)] + [
    button("Done", (0, -85), [180, 64], "DONE", GREEN, [bind("SaveColor")], font=28),
])

showroom = obj("Showroom", (0, 0), active=False, children=[
    text("Heading", (0, 262), "GARAGE", [400, 50], 40, YELLOW_TEXT),
    stats, controls, upgrade_page, confirm, result, colour,
])

LEVELS = 20
MAP_NAMES = ["QUARRY", "CITY", "SNOWFIELD", "FOREST", "HARBOUR"]
level_buttons = []
for i in range(LEVELS):
    c, r = i % 5, i // 5
    level_buttons.append(obj("L%d" % i, (-400 + 200 * c, 135 - 90 * r), [
        {"type": "Image", "sprite": "menu-level-%d" % (i + 1), "size": [150, 74]},
        {"type": "Button", "size": [150, 74], "interactable": i == 0,
         "onClick": [bind("Levelselection", i)]}], children=[
        text("Open", (-36, -17), "PLAY", [70, 28], 20, [0.75, 1, 0.75, 1], active=i == 0),
        image("Locked", (0, -16), [34, 34], sprite="menu-padlock", active=i != 0),
        text("Caption", (0, 15), "LEVEL %d" % (i + 1), [140, 30], 22, WHITE),
        # The level's best operator score, once it has one (after the open mark and the lock,
        # which the menu finds as the first two children).
        obj("Best", (36, -17), [{"type": "Text", "text": "", "size": [76, 24], "fontSize": 15, "color": YELLOW_TEXT},
                                {"type": "BestScoreLabel", "Level": i, "Label": "."}]),
    ]))

level_page = obj("LevelPage", (0, 0), active=False, children=[
    text("Selectlevel", (0, 262), "SELECT LEVEL", [500, 50], 40, YELLOW_TEXT),
    image("Map", (0, 20), [1040, 420], sprite="menu-map-1"),
    obj("Levels", (0, 20), children=level_buttons),
    obj("Bottompanellevel", (0, -520), [{"type": "Image", "size": [1040, 90], "color": BAR}], children=[
        button("Back", (-420, 0), [180, 64], "< MENU", GREY, [bind("Levelsback")], font=24),
        button("PreviousMap", (-90, 0), [80, 64], "<", ORANGE, [bind("Previouslevelmap")], font=40),
        text("MapLabel", (0, 0), "MAP", [100, 40], 24),
        button("NextMap", (90, 0), [80, 64], ">", ORANGE, [bind("Nextlevelmap")], font=40),
        button("Continue", (420, 0), [180, 64], "CONTINUE", GREEN, [bind("GamePlay")], font=24),
    ]),
])

# The mode page is wired (slot 9) but no button opens it: its "Levels" mode lays the level
# buttons out by "map" and "levelsel", which nothing stores, and would lock every level past
# the first whatever the player has unlocked.
mode_page = obj("ModePage", (0, 0), active=False, children=[
    image("Box", (0, 0), [640, 300], BOX),
    text("Heading", (0, 100), "CHOOSE A MODE", [560, 44], 34, YELLOW_TEXT),
    button("Arcade", (-150, -30), [240, 90], "FREE PLAY", ORANGE, [bind("modeselect", "Archade")], font=30),
    button("Levels", (150, -30), [240, 90], "LEVELS", GREEN, [bind("modeselect", "Levels")], font=30),
])

settings = obj("SettingsLayer", (0, 0), active=False, children=[
    dim(),
    obj("SettingBox", (0, 760), [{"type": "Image", "size": [480, 420], "color": BOX}], children=[
        text("Heading", (0, 160), "SETTINGS", [400, 44], 34, YELLOW_TEXT),
        text("SoundLabel", (-90, 40), "SOUND", [180, 40], 28),
        obj("SoundSwitch", (110, 40), [{"type": "Image", "sprite": "menu-switch-on", "size": [110, 50]},
                                       {"type": "Button", "size": [110, 50], "onClick": [bind("Sound")]}]),
        text("MusicLabel", (-90, -30), "MUSIC", [180, 40], 28),
        obj("MusicSwitch", (110, -30), [{"type": "Image", "sprite": "menu-switch-on", "size": [110, 50]},
                                        {"type": "Button", "size": [110, 50], "onClick": [bind("Music")]}]),
        # The excavator's stick pattern, an addition: each press moves on to the next one.
        button("Controls", (0, -100), [400, 56], "CONTROLS: ISO", GREY,
               [bind("NextPattern", target="/Canvas/SettingsLayer/SettingBox/Controls", script="ControlPatternText")], font=24,
               scripts=[{"type": "ControlPatternText", "Label": "./Label"}]),
        button("Close", (0, -170), [180, 60], "CLOSE", GREEN, [bind("Settingback")], font=26),
    ]),
])

exit_dialog = obj("ExitDialog", (0, 0), active=False, children=[
    dim(),
    obj("ExitBox", (0, 760), [{"type": "Image", "size": [560, 240], "color": BOX}], children=[
        text("Question", (0, 50), "Leave the construction site?", [520, 40], 30),
        button("Yes", (-110, -55), [180, 64], "YES", RED, [bind("Yes")], font=28),
        button("No", (110, -55), [180, 64], "NO", GREEN, [bind("No")], font=28),
    ]),
])

loading = obj("Loading", (0, 0), active=False, children=[
    image("Backdrop", (0, 0), [1280, 720], [0.06, 0.07, 0.09, 1]),
    text("Label", (0, 20), "LOADING...", [600, 70], 52, YELLOW_TEXT),
    text("Hint", (0, -50), "Warming up the engines", [600, 36], 24),
])

anchors = obj("Anchors", (0, 0), children=[
    obj("Titleloc", (0, 255)), obj("Rightbtnsloc", (520, -10)), obj("Leftbtnsloc", (-520, -10)),
    obj("exitloc", (0, 0)), obj("Settingtoppos", (0, 760)), obj("Bottompanellevelloc", (0, -295)),
    obj("Bottompanelloc", (0, -290)), obj("Progressbarloc", (-455, 20)), obj("arrowsloc", (0, 0)),
])

canvas = obj("Canvas", None, [{"type": "Canvas", "referenceSize": [1280, 720]}], children=[
    top_bar, main_page, showroom, level_page, mode_page, settings, exit_dialog, loading, anchors])

# --- the garage: camera, light, turntable and the six display models -----------------------



def part(name, shape, pos, size, color, rot=None):
    o = {"name": name, "position": pos}
    if rot:
        o["rotation"] = rot
    o["components"] = [{"type": "MeshRenderer", "shape": shape, "size": size, "color": color}]
    return o


def model(name, footprint, parts, active):
    w, h, l = footprint
    return {"name": name, "active": active, "position": [0, 0, 0], "rotation": [0, 145, 0], "components": [
        {"type": "RigidBody", "mass": 8000},
        {"type": "BoxCollider", "size": [w, h, l], "center": [0, h / 2, 0]}], "children": parts}


def model_tree(model, skip=()):
    """The display objects of a modelled machine: one per node of content/models/MODEL.glb
    under its root, each on its node's pin and drawing the node's mesh, leaving out the nodes
    in `skip` (tools not mounted) with everything under them."""
    nodes = glb_nodes.nodes(model)

    def build(name):
        n = nodes[name]
        o = {"name": name}
        o.update({k: v for k, v in glb_nodes.pose(model, name).items() if v is not None})
        if n["mesh"]:
            o["components"] = [glb_nodes.renderer(model, name)]
        kids = [build(c) for c in n["children"] if c not in skip]
        if kids:
            o["children"] = kids
        return o
    root = next(name for name, n in nodes.items() if n["parent"] is None)
    return [build(c) for c in nodes[root]["children"] if c not in skip]


def whole(model):
    return [{"name": "Look", "components": [glb_nodes.renderer(model)]}]


# The backhoe loader with its digging bucket and front bucket mounted (its other tools stay off).
backhoe = model("BackhoeLoader", [2.4, 2.9, 5.6], model_tree("backhoe_loader", skip=(
    "RearBucketWide", "Baffle", "Ticks", "Forks", "FrontLiftTool")), True)

# The excavator and the dump truck are the gameplay's own machines, shown still: their drive,
# operating scripts and engine sound stay off. Each is a falling body on its own colliders and
# wheels, so each raise by the showroom drops it back onto the turntable. (The backhoe loader's
# prefab needs a vehicle panel wired to its tool selector, so the showroom draws its own.)
def display(name, prefab, yaw, overrides):
    root = overrides.setdefault(".", {})
    root.update({"CarController": {"enabled": False}, "AudioSource": {"enabled": False}})
    return {"name": name, "prefab": prefab, "active": False, "position": [0, 0, 0],
            "rotation": [0, yaw, 0], "overrides": overrides}


excavator = display("Excavator", "content/prefabs/Excavator.json", 340, {
    ".": {"RigidBody": {"kinematic": False}},
    "Cab": {"CabRotation": {"enabled": False}},
    "Cab/Boom": {"BoomRotation": {"enabled": False}},
    "Cab/Boom/Dipper": {"dipperRotation": {"enabled": False}}})
# The truck's beeper and body sound stay off too.
dump_truck = display("DumpTruck", "content/prefabs/DumpTruck.json", 145, {
    ".": {"ReverseBeeper": {"enabled": False}, "JointSound": {"enabled": False}}})

wheel_loader = model("WheelLoader", [2.8, 3.2, 6.2], whole("wheel_loader"), False)
bulldozer = model("Bulldozer", [3.4, 3.0, 5.2], whole("bulldozer"), False)
crane = model("MobileCrane", [2.6, 3.6, 8.0], whole("mobile_crane"), False)

VEHICLES = [backhoe, excavator, dump_truck, wheel_loader, bulldozer, crane]
NAMES = ["BACKHOE LOADER", "EXCAVATOR", "DUMP TRUCK", "WHEEL LOADER", "BULLDOZER", "MOBILE CRANE"]
# Each model carries its name on a canvas of its own, so the name shows exactly while the model
# does (above the model, under the title; the menu's canvas draws over it).
for v, label in zip(VEHICLES, NAMES):
    v.setdefault("children", []).append(obj("Nameplate", None, [{"type": "Canvas", "referenceSize": [1280, 720]}],
                                            children=[text("Name", (0, 175), label, [400, 44], 34, WHITE)]))
PRICES = [0, 500, 1000, 2000, 3000, 5000]

garage_world = {"name": "Garage", "children": [
    {"name": "Camera", "position": [0, 3.2, -12], "rotation": [10, 0, 0],
     "components": [{"type": "Camera", "fov": 50, "depth": 0}]},
    {"name": "Sun", "rotation": [50, -30, 0],
     "components": [{"type": "Light", "kind": "directional", "intensity": 1.1, "color": [1, 0.96, 0.88, 1]}]},
    part("Ground", "plane", [0, -0.3, 0], [60, 1, 60], [0.42, 0.38, 0.3, 1]),
    {"name": "Turntable", "position": [0, -0.15, 0], "components": [
        {"type": "MeshRenderer", "shape": "cylinder", "size": [7.5, 0.3, 7.5], "color": [0.3, 0.32, 0.36, 1]},
        {"type": "BoxCollider", "size": [7.5, 0.3, 7.5]}]},
    part("StripeL", "box", [-4.4, -0.28, 0], [0.3, 0.05, 9], [0.95, 0.75, 0.1, 1]),
    part("StripeR", "box", [4.4, -0.28, 0], [0.3, 0.05, 9], [0.95, 0.75, 0.1, 1]),
    {"name": "Vehicles", "children": VEHICLES},
]}

P = "/Canvas/"
SR = P + "Showroom/"
menu = {"type": "MenuManager",
        "Panels": [P + "MainPage", P + "Showroom", P + "LevelPage", P + "ExitDialog", P + "Loading",
                   SR + "Controls", SR + "UpgradePage", SR + "UpgradeConfirm", SR + "UpgradeResult", P + "ModePage"],
        "PanelsDown": [P + "SettingsLayer", SR + "Colour"],
        "Title": P + "MainPage/Title", "Titleloc": P + "Anchors/Titleloc",
        "Rightbtns": P + "MainPage/Rightbtns", "Rightbtnsloc": P + "Anchors/Rightbtnsloc",
        "Leftbtns": P + "MainPage/Leftbtns", "Leftbtnsloc": P + "Anchors/Leftbtnsloc",
        "Playobj": P + "MainPage/Play",
        "exit": P + "ExitDialog/ExitBox", "exitloc": P + "Anchors/exitloc",
        "Settingtoppos": P + "Anchors/Settingtoppos", "Settingpanel": P + "SettingsLayer/SettingBox",
        "coins": [P + "TopBar/CoinsBox/Coins"],
        "Btnclicksound": "/Audio/Sound",
        "VehicleSliders": [SR + "Stats/" + n for n in ("Speed", "Handling", "Engine", "Brakes")],
        "maxspeed": MAX_SPEED, "maxbreak": MAX_BRAKES, "maxengine": MAX_ENGINE, "maxhandling": MAX_HANDLING,
        "Vehicles": ["/Garage/Vehicles/" + v["name"] for v in VEHICLES],
        "vehicleprice": PRICES,
        "Priceveh": SR + "Controls/BottomBar/Price", "lockimg": SR + "Controls/BottomBar/Lock",
        "vehselect": SR + "Controls/BottomBar/Select", "Errorbuy": SR + "Controls/BottomBar/Errorbuy",
        "Buybtn": SR + "Controls/BottomBar/Buy", "Upgradebtn": SR + "Controls/BottomBar/Upgrade",
        "Bottompanellevel": P + "LevelPage/Bottompanellevel", "Bottompanellevelloc": P + "Anchors/Bottompanellevelloc",
        "Selectlevel": P + "LevelPage/Selectlevel",
        "updateitem": SR + "UpgradePage/Item",
        "updateitemsimages": ["menu-upgrade-speed", "menu-upgrade-engine", "menu-upgrade-brakes", "menu-upgrade-handling"],
        "Upgradebuybtn": SR + "UpgradePage/BuyButton", "updradeerror": SR + "UpgradeResult/Result",
        "LevelButton": [P + "LevelPage/Levels/L%d" % i for i in range(LEVELS)],
        "levelbtnsprites": ["menu-level-%d" % (i + 1) for i in range(LEVELS)],
        "Lock": "menu-level-locked",
        "maps": ["menu-map-%d" % (i + 1) for i in range(5)],
        "map": P + "LevelPage/Map",
        "Soundobj": "/Audio/Sound", "Musicobj": "/Audio/Music",
        "Soundbtn": P + "SettingsLayer/SettingBox/SoundSwitch", "Musicbtn": P + "SettingsLayer/SettingBox/MusicSwitch",
        "on": "menu-switch-on", "off": "menu-switch-off"}

allanimations = {"type": "Allanimations",
                 "Play": P + "MainPage/Play", "Rightbtns": P + "MainPage/Rightbtns", "Leftbtns": P + "MainPage/Leftbtns",
                 "Title": P + "MainPage/Title", "Rightbtnsloc": P + "Anchors/Rightbtnsloc",
                 "Titleloc": P + "Anchors/Titleloc", "Leftbtnsloc": P + "Anchors/Leftbtnsloc",
                 "Bottompanel": SR + "Controls/BottomBar", "Progressbar": SR + "Stats", "arrows": SR + "Controls/Arrows",
                 "Bottompanelloc": P + "Anchors/Bottompanelloc", "Progressbarloc": P + "Anchors/Progressbarloc",
                 "arrowsloc": P + "Anchors/arrowsloc",
                 "Bottompanellevel": P + "LevelPage/Bottompanellevel",
                 "Bottompanellevelloc": P + "Anchors/Bottompanellevelloc",
                 "Setting": P + "SettingsLayer/SettingBox", "exit": P + "ExitDialog/ExitBox",
                 "exitloc": P + "Anchors/exitloc"}

# The way into the yard (free play): the main page's and the garage's buttons.
yard_entry = {"type": "YardEntry", "Menu": MENU, "DriveButton": SR + "Controls/BottomBar/DriveInYard",
              "Hide": [P + "MainPage", P + "Showroom"], "Loading": P + "Loading", "ClickSound": "/Audio/Sound"}

scene = {"format": 1, "name": "Menu", "objects": [
    {"name": "Ads", "persistent": True, "components": [{"type": "AdsManager"}]},
    {"name": "Menu", "components": [menu, allanimations, yard_entry]},
    {"name": "Audio", "children": [
        {"name": "Sound", "components": [{"type": "AudioSource", "clip": "menu-click", "playOnAwake": False}]},
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "menu-music", "loop": True, "volume": 0.6,
                                          "playOnAwake": True}]}]},
    garage_world,
    canvas,
]}


# --- writing: an object a line, its children indented below it; a long component a field a line

def dump(o, indent):
    pad = "  " * indent
    if isinstance(o, dict) and ("children" in o or "objects" in o):
        key = "children" if "children" in o else "objects"
        head = {k: v for k, v in o.items() if k != key}
        inner = json.dumps(head, separators=(", ", ": "))[:-1]
        lines = [pad + inner + (", " if head else "") + '"%s": [' % key]
        items = o[key]
        for i, c in enumerate(items):
            lines.append(dump(c, indent + 1) + ("," if i + 1 < len(items) else ""))
        lines.append(pad + "]}")
        return "\n".join(lines)
    if isinstance(o, dict) and "components" in o and len(json.dumps(o)) > 400:
        head = {k: v for k, v in o.items() if k != "components"}
        lines = [pad + json.dumps(head, separators=(", ", ": "))[:-1] + ', "components": [']
        for i, c in enumerate(o["components"]):
            fields = list(c.items())
            lines.append(pad + "  {" + ",\n".join((pad + "   " if j else "") + json.dumps(k) + ": " +
                                                  json.dumps(v, separators=(", ", ": "))
                                                  for j, (k, v) in enumerate(fields)) +
                         "}" + ("," if i + 1 < len(o["components"]) else ""))
        lines.append(pad + "]}")
        return "\n".join(lines)
    return pad + json.dumps(o, separators=(", ", ": "))


with open(OUT, "w") as f:
    f.write(dump(scene, 0) + "\n")
