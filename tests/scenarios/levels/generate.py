#!/usr/bin/env python3
# Writes the level scenarios in this folder from one shared fixture: the gameplay
# controller's wiring, the victory effect and the level under test. The JSON files are the
# tests; edit them here and run `python3 tests/scenarios/levels/generate.py` again.
import json, os

# CONSTRUCTSIM_SCENARIO_OUT writes elsewhere (the ctest that checks these files are current).
OUT = os.environ.get("CONSTRUCTSIM_SCENARIO_OUT") or os.path.dirname(os.path.abspath(__file__))

def node(name, active=True, components=None, children=None, tag=None, position=None, rotation=None):
    n = {"name": name}
    if tag: n["tag"] = tag
    if not active: n["active"] = False
    if position is not None: n["position"] = position
    if rotation is not None: n["rotation"] = rotation
    if components: n["components"] = components
    if children: n["children"] = children
    return n

def text(name): return node(name, components=[{"type": "Text"}])

def gameplay_scene(level_index, level_node, extra=()):
    """The controller's wiring with the level under test at Levels/L<level_index>."""
    levels = [node("L%d" % i, False) for i in range(20)]
    level_node["name"] = "L%d" % level_index
    level_node["active"] = False
    levels[level_index] = level_node
    controller = {
        "type": "GameController",
        "Levels": ["/Levels/L%d" % i for i in range(20)],
        "Controls": ["/Controls/C%d" % i for i in range(4)],
        "Controlexaswitch": "/Controlexaswitch",
        "Panels": ["/Panels/P%d" % i for i in range(6)],
        "Loadedpanels": [None] * 8,
        "ChaseCamera": "/ChaseCamera",
        "Map": "/Map",
        "Leveltime": [60] * 20,
        "Loading": "/Loading",
        "Progressbarpanel": "/Progressbarpanel",
        "Skipbtn": "/Skipbtn",
        "Weather": ["/Weather/W%d" % i for i in range(9)],
        "Progressbar": "/UI/Progressbar",
        "Objectivelevels": ["Objective %d" % i for i in range(20)],
        "Objectivetxt": "/UI/Objective",
        "Helptxt": "/UI/Help",
        "TimeTxt": "/UI/Time",
        "Collissionbar": "/Collissionbar",
        "Collissiontxt": "/UI/Collissions",
        "Cashtext": ["/UI/Reward", "/UI/Balance"],
    }
    objects = [
        node("GC", components=[controller]),
        node("Levels", children=levels),
        node("Controls", children=[node("C%d" % i, False) for i in range(4)]),
        node("Panels", children=[node("P%d" % i, False) for i in range(6)]),
        node("Weather", children=[node("W%d" % i, False) for i in range(9)]),
        node("Controlexaswitch", False),
        node("ChaseCamera", False),
        node("Map"),
        # The fill indicator of the hold-in-zone stages.
        node("Loading", False, components=[{"type": "Image", "fillAmount": 0}]),
        node("Progressbarpanel", False),
        node("Skipbtn", False),
        node("Collissionbar", False),
        node("UI", children=[text("Objective"), text("Help"), text("Time"), text("Collissions"),
                              text("Reward"), text("Balance"),
                              node("Progressbar", components=[{"type": "Slider"}])]),
        # The victory effect, placed at its spot when a stage is won.
        node("VictoryShow", components=[{"type": "VictoryShow", "victory": "/Effect", "pos": "/EffectSpot"}]),
        node("Effect", False),
        node("EffectSpot", position=[5, 1, 5], rotation=[0, 90, 0]),
    ]
    objects.extend(extra)
    return {"format": 1, "name": "Gameplay", "objects": objects}

# A vehicle the contact steps can name as the other collider: a collider on a body that
# neither falls nor touches anything (the fixtures keep every collider apart).
def vehicle(name, tag, position, active=True, children=None, components=()):
    comps = [{"type": "RigidBody", "gravity": False}, {"type": "BoxCollider", "size": [1, 1, 1]}]
    comps.extend(components)
    return node(name, active, components=comps, children=children, tag=tag, position=position)

# A touching object with only a collider (static scenery is enough for a delivered contact).
def piece(name, tag, position, active=True, children=None):
    return node(name, active, components=[{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}],
                children=children, tag=tag, position=position)

def marker(name, active=True, position=None, children=None):
    return node(name, active, components=[{"type": "MinimapMarker", "enabled": False}],
                children=children, position=position)

def scenario(file, name, scene, steps, prefs=None, seed=1):
    doc = {"name": name, "seed": seed}
    level = next(int(o["name"][1:]) for o in scene["objects"][1]["children"] if o.get("components") or o.get("children"))
    prefs = dict(prefs or {})
    if level: prefs["LevelSelected"] = level
    if prefs: doc["prefs"] = prefs
    doc["scenes"] = {"1": scene}
    doc["start"] = 1
    doc["steps"] = steps
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, file), "w") as f:
        f.write(format_json(doc) + "\n")

def _obj(o, depth):
    pad = "  " * depth
    head = {k: v for k, v in o.items() if k != "children"}
    line = json.dumps(head)
    if not o.get("children"):
        return pad + line
    inner = ",\n".join(_obj(c, depth + 1) for c in o["children"])
    return pad + line[:-1] + ', "children": [\n' + inner + "\n" + pad + "]}"

def format_json(doc):
    # One line per scene object (children indented below it) and one per step.
    out = ["{"]
    for k in ("name", "seed", "prefs"):
        if k in doc: out.append("  %s: %s," % (json.dumps(k), json.dumps(doc[k])))
    sc = doc["scenes"]["1"]
    out.append('  "scenes": {"1": {"format": 1, "name": %s, "objects": [' % json.dumps(sc["name"]))
    out.append(",\n".join(_obj(o, 2) for o in sc["objects"]))
    out.append("  ]}},")
    out.append('  "start": %d,' % doc["start"])
    out.append('  "steps": [')
    out.append(",\n".join("    " + json.dumps(st) for st in doc["steps"]))
    out.append("  ]")
    out.append("}")
    text = "\n".join(out)
    assert json.loads(text) == doc
    return text

# Step shorthands.
def frames(n): return {"frames": n}
def seconds(s): return {"seconds": s}
def expect(sel, cmp, v, **kw):
    d = {"expect": sel, cmp: v}
    d.update(kw)
    return d
def eq(sel, v): return expect(sel, "eq", v)
def near(sel, v, tol=0.0001): return expect(sel, "near", v, tol=tol)
def call(sel, arg=None):
    d = {"call": sel}
    if arg is not None: d["arg"] = arg
    return d
def contact(kind, on, other): return {"contact": kind, "on": on, "other": other}
def until(sel, cmp, v, within): return {"until": sel, cmp: v, "within": within}

T = 1.0 / 60

# ------------------------------------------------------------------ level 0: LevelManager1
def lm1_level():
    return node("L0", components=[{
        "type": "LevelManager1", "StartCameras": "./StartCams", "EndCamera": "./EndCam",
        "LevelTrucks": ["./Truck", "./Excavator"], "LevelsSnow": "./Snow", "Cones": "./Cones",
        "Loading": "/Loading", "Reachpos": ["./TruckZone", "./ExaZone"], "Exacamera": "./ExaCamera"}],
        children=[
            node("Stage"),
            node("ObjectiveProps", False),
            node("StartCams", False, children=[node("IntroCam", tag="Startcamera")]),
            node("EndCam", False),
            vehicle("Truck", "Player", [0, 0, 0], active=False),
            vehicle("Excavator", "Exavator", [20, 0, 0], children=[node("Arm"), node("Seat")]),
            node("Snow", children=[node("Effect", False)]),
            node("Cones", False, children=[marker("C0"), marker("C1")]),
            node("TruckZone", components=[{"type": "TriggerScript1"}], position=[100, 0, 0]),
            node("ExaZone", False, components=[{"type": "TriggerScript1"}], position=[120, 0, 0]),
            node("ExaCamera", False),
            node("Dust Storm"),
        ])

L = "/Levels/L0"
scenario("level0_truck_then_excavator.json",
    "level 0: intro, truck held 4.5 s in its zone (leaving resets), hand-over, excavator stage, completion",
    gameplay_scene(0, lm1_level()), [
    frames(1),
    eq(L + ".shown", True), eq("/Skipbtn.shown", True), eq(L + "/StartCams.shown", True),
    eq(L + "/Excavator.active", False), eq(L + "/Excavator/Seat.active", False),
    expect("LevelManager1::_inst", "ne", None),
    seconds(2.9), eq(L + "/Snow/Effect.active", False),
    seconds(0.2), eq(L + "/Snow/Effect.active", True),
    seconds(2.8), eq("/Skipbtn.shown", True), eq("timeScale", 1),
    seconds(0.2),
    eq("/Skipbtn.shown", False), eq(L + "/StartCams/IntroCam.active", False), eq(L + "/Truck.shown", True),
    eq("GameController.Presentvahicle.name", "Truck"), eq(L + "/ObjectiveProps.shown", True),
    eq("/Panels/P4.shown", True), eq("/UI/Objective.Text.text", "Objective 0"),
    eq("timeScale", 0), eq(L + "/Dust Storm.active", False),
    call("GameController.StartGame"), frames(1),
    eq("timeScale", 1), eq("/Panels/P0.shown", True), eq("/Panels/P4.shown", False),
    eq("GameController::timestart", True), near("GameController.timecounter", 60, 0.1),
    eq("/Controls/C3.shown", True), eq("/ChaseCamera.shown", True), eq("/Collissionbar.shown", True),
    eq(L + "/ObjectiveProps.shown", False), eq(L + "/Cones.shown", False), eq("/Weather/W0.shown", True),
    seconds(1.1),
    eq(L + "/Cones.shown", True), eq(L + "/Cones/C1.MinimapMarker.enabled", True),
    eq(L + "/Cones/C0.MinimapMarker.enabled", False),
    # The truck in its zone for 3 s, out, and back: the fill starts over.
    contact("trigger_stay", L + "/TruckZone", L + "/Truck"), eq("LevelManager1.Truckreached", True),
    seconds(3), eq("/Loading.shown", True), near("/Loading.Image.fillAmount", 0.6, 0.01),
    contact("trigger_exit", L + "/TruckZone", L + "/Truck"), frames(1),
    eq("LevelManager1.Truckreached", False), eq("/Loading.Image.fillAmount", 0),
    contact("trigger_stay", L + "/TruckZone", L + "/Truck"),
    seconds(4.4), eq(L + "/Excavator.active", False), near("/Loading.Image.fillAmount", 0.88, 0.01),
    seconds(0.15),
    eq("/Loading.active", False), eq("/Controls/C3.active", False), eq("/Controls/C0.shown", True),
    eq(L + "/Truck.RigidBody.kinematic", True), eq(L + "/Excavator.shown", True),
    eq(L + "/ExaCamera.shown", True), eq("GameController.Presentvahicle.name", "Excavator"),
    eq("/ChaseCamera.shown", False), eq(L + "/TruckZone.active", False), eq(L + "/ExaZone.shown", True),
    eq("/Loading.Image.fillAmount", 0),
    # The excavator's stage, with the victory effect at its spot.
    contact("trigger_stay", L + "/ExaZone", L + "/Excavator"), eq("LevelManager1.Exareached", True),
    eq("/Effect.shown", True), near("/Effect.position", [5, 1, 5]), near("/Effect.euler", [0, 90, 0], 0.01),
    seconds(4.4), eq("GameController::comptri", False),
    seconds(0.15), eq("GameController::comptri", True), eq("/Loading.active", False),
    seconds(2.1),
    eq("/Panels/P1.shown", True), eq("timeScale", 0), expect("pref:coins", "between", [100, 299]),
    eq("pref:Levelunlocked", 1),
])

scenario("level0_skip.json",
    "level 0: skip ends the intro at once; the intro's own end at 6 s then does nothing",
    gameplay_scene(0, lm1_level()), [
    frames(2),
    call("GameController.Skipanim"),
    eq("LevelManager1.skipbool", True), eq("/Skipbtn.shown", False), eq(L + "/Truck.shown", True),
    eq("/Panels/P4.shown", True), eq("timeScale", 0),
    call("GameController.StartGame"), frames(1), eq("/Panels/P4.shown", False),
    seconds(6.5),
    eq("/Panels/P4.shown", False), eq("timeScale", 1), eq(L + "/ObjectiveProps.shown", False),
    eq(L + "/Snow/Effect.active", True),
])

# ------------------------------------------------------------------ snow loading pieces
def snow_parts(volume_type, stages_shown=False, name="SnowVolume", prefix=""):
    return [
        node(prefix + "Pile", children=[piece("S0", "Snowparticles", [60, 0, 0]),
                                        piece("S1", "Snowparticles", [61, 0, 0], active=False),
                                        piece("S2", "Snowparticles", [62, 0, 0], active=False)]),
        node(prefix + "BucketSnow", False, tag="Snowinexa"),
        piece(prefix + "Dropper", "snowthrow", [70, 0, 0]),
        node(prefix + "TruckLoad", children=[node("T%d" % i, stages_shown) for i in range(3)]),
        node(prefix + "Fountain"),
        node(prefix + "SnowStorm", False),
        node(name, components=[{"type": volume_type, "Snowmesh": "../%sBucketSnow" % prefix,
                                "Snowtrans": "../%sTruckLoad" % prefix, "Snowfountain": "../%sFountain" % prefix,
                                "snowstorm": "../%sSnowStorm" % prefix}], position=[80, 0, 0]),
    ]

def snow_round(L, volume, sel, pile_piece, stage, v, bar):
    """Fill the bucket from a pile piece and dump it: stage `stage` comes into view."""
    return [
        contact("trigger_enter", L + "/" + volume, L + "/Pile/" + pile_piece),
        eq(L + "/BucketSnow.shown", True), eq(sel + ".lastsnowbox.name", "Pile"),
        frames(1), eq(L + "/Pile/" + pile_piece + ".exists", False),
        contact("trigger_enter", L + "/" + volume, L + "/Dropper"),
        eq(L + "/BucketSnow.shown", False), eq(L + "/TruckLoad/T%d.active" % stage, True),
        eq(sel + ".v", v), near("/UI/Progressbar.Slider.value", bar), eq(L + "/SnowStorm.shown", True),
    ]

# ------------------------------------------------------------------ level 1: LevelManager2
L = "/Levels/L1"
lm2 = node("L1", components=[{"type": "LevelManager2", "ExaSound": "./ExaSound"}], children=[
    node("ExaSound"), vehicle("Excavator", "Exavator", [20, 0, 0])] + snow_parts("TriggerScript2"))
S = "TriggerScript2"
scenario("level1_snow_loading.json",
    "level 1: excavator set-up; snow stages fill in order, an empty bucket does not dump, the third load completes",
    gameplay_scene(1, lm2), [
    frames(1),
    expect("LevelManager2::_inst", "ne", None), eq("/Panels/P4.shown", True),
    eq("/UI/Objective.Text.text", "Objective 1"), eq("GameController.Presentvahicle.name", "Excavator"),
    eq("/Progressbarpanel.shown", True), eq(L + "/ExaSound.active", False),
    call("GameController.StartGame"), frames(1),
    eq("/Panels/P0.shown", True), eq("GameController::timestart", True), eq("/Controls/C1.shown", True),
    eq("/Weather/W0.shown", False), eq("/Weather/W3.shown", False),
] + snow_round(L, "SnowVolume", S, "S0", 0, 1, 1 / 3) + [
    eq(L + "/Pile/S1.active", True),
    eq(L + "/TruckLoad/T1.active", False), eq(L + "/TruckLoad/T2.active", False),
    eq("GameController::comptri", False),
    # The bucket is empty now: a drop contact is no dump.
    contact("trigger_enter", L + "/SnowVolume", L + "/Dropper"), eq(S + ".v", 1),
    eq(L + "/TruckLoad/T1.active", False),
    seconds(2.1), eq(L + "/SnowStorm.shown", False), eq(L + "/Fountain.shown", False),
    # A bucket that holds snow takes no more.
    contact("trigger_enter", L + "/SnowVolume", L + "/Pile/S1"),
    contact("trigger_enter", L + "/SnowVolume", L + "/Pile/S2"), frames(1),
    eq(L + "/Pile/S2.exists", True), eq(L + "/Pile/S2.active", True),
    contact("trigger_enter", L + "/SnowVolume", L + "/Dropper"),
    eq(L + "/TruckLoad/T0.active", True), eq(L + "/TruckLoad/T1.active", True), eq(S + ".v", 2),
    near("/UI/Progressbar.Slider.value", 2 / 3), eq("GameController::comptri", False),
] + snow_round(L, "SnowVolume", S, "S2", 2, 3, 1) + [
    eq("GameController::comptri", True),
    # Three loads in: any other contact shows the victory effect.
    eq("/Effect.shown", False),
    contact("trigger_enter", L + "/SnowVolume", L + "/Excavator"), eq("/Effect.shown", True),
    seconds(2.1), eq("/Panels/P1.shown", True),
    frames(1), eq(L + "/ExaSound.active", False),
])

lm2b = node("L1", components=[{"type": "LevelManager2", "ExaSound": "./ExaSound"}], children=[
    node("ExaSound"), vehicle("Excavator", "Exavator", [20, 0, 0])] + snow_parts("TriggerScript2")
    + snow_parts("TriggerScript2", stages_shown=True, name="FullVolume", prefix="Full"))
scenario("snow_full_truck_and_excavator_touch.json",
    "snow volume: a full truck takes no count; before three loads the excavator touching the volume completes at once",
    gameplay_scene(1, lm2b), [
    frames(1), call("GameController.StartGame"), frames(1),
    contact("trigger_enter", L + "/FullVolume", L + "/FullPile/S0"), eq(L + "/FullBucketSnow.shown", True),
    contact("trigger_enter", L + "/FullVolume", L + "/FullDropper"),
    eq("TriggerScript2#1.v", 0), eq(L + "/FullBucketSnow.shown", False), eq(L + "/FullSnowStorm.shown", True),
    eq("GameController::comptri", False),
    contact("trigger_enter", L + "/SnowVolume", L + "/Excavator"),
    eq("GameController::comptri", True), eq("/Effect.shown", False),
])

# ------------------------------------------------------------------ level 2: LevelManager3
def delivery_level(name, script, zone_script, with_loaded=True):
    trucks = ["./EmptyTruck", "./LoadedTruck"] if with_loaded else ["./Truck"]
    kids = [node("EmptyTruck"), node("LoadedTruck", False)] if with_loaded else []
    return node(name, components=[{"type": script, "LevelTrucks": trucks, "Loading": "/Loading"}], children=kids + [
        vehicle("Truck", "Player", [0, 0, 0]),
        node("Zone", components=[{"type": zone_script}], position=[100, 0, 0]),
        marker("Reach position truck", position=[100, 0, 0]),
    ])

L = "/Levels/L2"
scenario("level2_truck_delivery.json",
    "level 2: the truck enters its target once, the fill runs to the end, completion 3 s later",
    gameplay_scene(2, delivery_level("L2", "LevelManager3", "TriggerScript3")), [
    frames(1),
    eq("/Skipbtn.shown", True), expect("LevelManager3::_inst", "ne", None), eq("/Panels/P4.shown", True),
    eq("/UI/Objective.Text.text", "Objective 2"),
    call("GameController.StartGame"), frames(1),
    eq("/Panels/P0.shown", True), eq("/Controls/C3.shown", True), eq("GameController.Presentvahicle.name", "Truck"),
    eq("/ChaseCamera.shown", True), eq("/Collissionbar.shown", True),
    eq("/Weather/W3.shown", True), eq("/Weather/W5.shown", True), eq("/Weather/W6.shown", False),
    eq("/Weather/W0.shown", False),
    seconds(2.9), eq(L + "/Reach position truck.MinimapMarker.enabled", False),
    seconds(0.2), eq(L + "/Reach position truck.MinimapMarker.enabled", True),
    contact("trigger_enter", L + "/Zone", L + "/Truck"),
    eq("LevelManager3.Truckreached", True), eq(L + "/Truck.RigidBody.kinematic", True), eq("/Effect.shown", True),
    frames(1), eq(L + "/Zone.exists", False),
    until("/Loading.active", "eq", False, 6),
    eq("LevelManager3.Truckreached", False), eq("/Controls/C3.active", False),
    eq(L + "/EmptyTruck.active", False), eq(L + "/LoadedTruck.shown", True), eq("GameController::comptri", False),
    seconds(2.9), eq("GameController::comptri", False),
    seconds(0.2), eq("GameController::comptri", True),
    seconds(2.1), eq("/Panels/P1.shown", True),
])

# ------------------------------------------------------------------ level 6: LevelManager6
L = "/Levels/L6"
scenario("level6_truck_delivery.json",
    "level 6: truck controls from the start; the level completes in the frame the fill is full",
    gameplay_scene(6, delivery_level("L6", "LevelManager6", "TriggerScript6", with_loaded=False)), [
    frames(1),
    eq("/Controls/C3.shown", True), eq("/ChaseCamera.shown", True), eq("/Panels/P4.shown", True),
    eq("GameController.Presentvahicle.name", "Truck"), eq("/Skipbtn.shown", False),
    call("GameController.StartGame"), frames(1),
    eq("/Weather/W0.shown", True), eq("/Weather/W2.shown", True), eq("/Weather/W3.shown", False),
    seconds(3.1), eq(L + "/Reach position truck.MinimapMarker.enabled", True),
    contact("trigger_enter", L + "/Zone", L + "/Truck"),
    eq("/Effect.shown", True), eq(L + "/Truck.RigidBody.kinematic", True),
    frames(1), eq(L + "/Zone.exists", False),
    seconds(4.4), eq("GameController::comptri", False),
    until("/Loading.active", "eq", False, 1),
    eq("GameController::comptri", True), eq("LevelManager6.Truckreached", False), eq("/Controls/C3.active", False),
    seconds(2.1), eq("/Panels/P1.shown", True),
])

# ------------------------------------------------------------------ level 4: LevelManager4
L = "/Levels/L4"
mover = lambda name, pos: node(name, position=pos, components=[
    {"type": "pedistriansmovementscript", "Pathtofollow": "/Levels/L4/Route", "speed": 5}])
lm4 = node("L4", components=[{
    "type": "LevelManager4", "StartCameras": "./StartCams", "EndCamera": "./EndCam",
    "LevelTrucks": ["./Truck", "./Excavator", "./WorkSpot"], "Cones": "./Cones", "Loading": "/Loading",
    "Reachpos": ["./TruckZone", "./ExaZone"], "ExaCamera": "./ExaCamera", "Cranes": ["./CraneUp", "./CraneDown"],
    "audiosource": "./Sound", "Crash": "crash"}], children=[
    node("Traffic", children=[mover("Car1", [0, 0, 40]), mover("Car2", [5, 0, 40]), node("Sign", position=[8, 0, 40])]),
    node("ObjectiveProps", False),
    node("StartCams", False, children=[node("IntroCam", tag="Startcamera")]),
    node("EndCam", False),
    vehicle("Truck", "Player", [0, 0, 0], active=False),
    vehicle("Excavator", "Exavator", [20, 0, 0], active=False,
            children=[node("Arm"), node("Cam", components=[{"type": "Camera", "enabled": False}])]),
    node("WorkSpot", position=[30, 0, 7]),
    node("Cones", False, children=[marker("C0"), marker("C1")]),
    node("TruckZone", components=[{"type": "TriggerScript4"}], position=[100, 0, 0]),
    node("ExaZone", False, components=[{"type": "TriggerScript4"}], position=[120, 0, 0]),
    node("ExaCamera", False),
    node("CraneUp"), node("CraneDown", False),
    node("Sound", components=[{"type": "AudioSource", "playOnAwake": False}]),
    node("Route", components=[{"type": "Gizmopathscript"}],
         children=[node("P0", position=[0, 0, 80]), node("P1", position=[20, 0, 80])]),
])
scenario("level4_crash_intro_and_handover.json",
    "level 4: crash intro stops the traffic; truck stage (leaving resets); the excavator is put at its working spot",
    gameplay_scene(4, lm4), [
    frames(1),
    eq(L + "/CraneUp.active", False), eq(L + "/CraneDown.shown", True), eq(L + "/StartCams.shown", True),
    expect("LevelManager4::_inst", "ne", None), eq("/Skipbtn.shown", False),
    eq(L + "/Traffic/Car1.pedistriansmovementscript.speed", 5),
    seconds(3.1),
    eq(L + "/Traffic/Car1.pedistriansmovementscript.speed", 0),
    eq(L + "/Traffic/Car2.pedistriansmovementscript.speed", 0),
    seconds(3),
    eq(L + "/StartCams/IntroCam.active", False), eq(L + "/Truck.shown", True),
    eq("GameController.Presentvahicle.name", "Truck"), eq(L + "/ObjectiveProps.shown", True),
    eq("/Panels/P4.shown", True), eq("timeScale", 0),
    call("GameController.StartGame"), frames(1),
    eq("/Controls/C3.shown", True), eq("/ChaseCamera.shown", True), eq("/Collissionbar.shown", True),
    eq(L + "/ObjectiveProps.shown", True), eq("/Weather/W0.shown", False), eq("/Weather/W3.shown", False),
    seconds(1.1), eq(L + "/Cones/C1.MinimapMarker.enabled", True),
    contact("trigger_stay", L + "/TruckZone", L + "/Truck"), seconds(3),
    contact("trigger_exit", L + "/TruckZone", L + "/Truck"), frames(1), eq("/Loading.Image.fillAmount", 0),
    contact("trigger_stay", L + "/TruckZone", L + "/Truck"),
    seconds(4.4), eq(L + "/Excavator.active", False),
    seconds(0.15),
    eq(L + "/Excavator.shown", True), near(L + "/Excavator.position", [30, 0, 7]),
    eq(L + "/Excavator/Cam.Camera.enabled", True), eq(L + "/ExaCamera.shown", True),
    eq("GameController.Presentvahicle.name", "Excavator"), eq("/ChaseCamera.shown", False),
    eq(L + "/Truck.RigidBody.kinematic", True), eq("/Controls/C0.shown", True), eq("/Controls/C3.active", False),
    eq(L + "/TruckZone.active", False), eq(L + "/ExaZone.shown", True), eq("/Loading.active", False),
    contact("trigger_stay", L + "/ExaZone", L + "/Excavator"),
    eq("/Effect.shown", True), eq("LevelManager4.Exareached", True),
    seconds(4.6), eq("GameController::comptri", True),
    seconds(2.1), eq("/Panels/P1.shown", True),
])

# ------------------------------------------------------------------ level 5: logs
def log_level(volume, pick_only_volume, woodintruck):
    bed = [] if pick_only_volume is None else [
        node("Truckbed", components=[{"type": volume, "Woodintruck": woodintruck, "woodonroad": "../Excavator/Mylog"}],
             position=[90, 0, 0])]
    return node("L5", components=[
        {"type": "LevelManager5", "Exasound": "./ExaSound", "Dropwoodsound": "drop"},
        {"type": "AudioSource", "playOnAwake": False}], children=[
        node("ExaSound"),
        vehicle("Excavator", "Exavator", [20, 0, 0],
                children=[piece("Mylog", "woodpieces", [20, 3, 0], active=False)]),
        node("LogPile", children=[piece("Log%d" % i, "woodpieces", [60 + 2 * i, 0, 0]) for i in range(4)]),
        node("Pickup", tag="pickwood", position=[80, 0, 0], components=[
            {"type": volume, "Woodintruck": woodintruck, "woodonroad": "../Excavator/Mylog"}]),
        node("Logs", children=[node("W%d" % i, False) for i in range(3)]),
    ] + bed)

L = "/Levels/L5"
W = ["../Logs/W0", "../Logs/W1", "../Logs/W2"]
def pick(log):
    return [contact("trigger_enter", L + "/Pickup", L + "/LogPile/" + log), eq(L + "/Excavator/Mylog.shown", True),
            frames(1), eq(L + "/LogPile/" + log + ".exists", False)]
def deliver(volume_sel, target, woodval, bar, shown_log):
    return [contact("trigger_enter", L + "/" + target, L + "/Excavator/Mylog"),
            eq(L + "/Excavator/Mylog.active", False), eq(L + "/Logs/W%d.shown" % shown_log, True),
            eq(volume_sel + ".woodval", woodval), near("/UI/Progressbar.Slider.value", bar)]
scenario("level5_logs_in_thirds.json",
    "level 5: logs picked one at a time at the pick-up volume, the truck bed counts thirds, the third completes",
    gameplay_scene(5, log_level("TriggerScript5", True, W)), [
    frames(1),
    expect("LevelManager5::_inst", "ne", None), expect("LevelManager5.audiosource", "ne", None),
    eq("GameController.Presentvahicle.name", "Excavator"), eq("/Progressbarpanel.shown", True),
    eq("/Panels/P4.shown", True),
    call("GameController.StartGame"), frames(1),
    eq("/Controls/C1.shown", True), eq("/Controls/C2.shown", True), eq("/Weather/W3.shown", True),
] + pick("Log0") + [
    # While the vehicle holds a log the pick-up volume hands out no other.
    contact("trigger_enter", L + "/Pickup", L + "/LogPile/Log1"), frames(1), eq(L + "/LogPile/Log1.exists", True),
    # A log that is not the carried one does not count at the truck.
    contact("trigger_enter", L + "/Truckbed", L + "/LogPile/Log3"), eq("TriggerScript5#1.woodval", 0),
    eq(L + "/Excavator/Mylog.active", True),
] + deliver("TriggerScript5#1", "Truckbed", 1, 1 / 3, 0) + [
    eq("/Effect.shown", True), eq("GameController::comptri", False), eq(L + "/ExaSound.shown", True),
] + pick("Log1") + deliver("TriggerScript5#1", "Truckbed", 2, 2 / 3, 1) + [eq("GameController::comptri", False)]
  + pick("Log2") + deliver("TriggerScript5#1", "Truckbed", 3, 1, 2) + [
    eq("GameController::comptri", True), eq("TriggerScript5#0.woodval", 0),
    frames(1), eq(L + "/ExaSound.active", False),
    seconds(2.1), eq("/Panels/P1.shown", True),
])

scenario("logs_two_deliveries.json",
    "two-log volume: the pick-up volume also counts the carried log, the bar moves in halves, the second completes",
    gameplay_scene(5, log_level("TriggerScript1010", None, ["../Logs/W0"])), [
    frames(1), call("GameController.StartGame"), frames(1),
] + pick("Log0") + deliver("TriggerScript1010", "Pickup", 1, 0.5, 0) + [
    eq("GameController::comptri", False), eq("/Effect.shown", False),
] + pick("Log1") + [
    # The truck has one log place: the second delivery counts without showing more.
    contact("trigger_enter", L + "/Pickup", L + "/Excavator/Mylog"),
    eq("TriggerScript1010.woodval", 2), near("/UI/Progressbar.Slider.value", 1), eq("GameController::comptri", True),
])

# ------------------------------------------------------------------ level 7: LevelManager7
L = "/Levels/L7"
lm7 = node("L7", components=[{
    "type": "LevelManager7", "Part1": "./Part1", "Part2": "./Part2", "leveltrucks": ["./Loader", "./LoaderStart"],
    "ExaSound": "./ExaSound", "StartCameras": "./StartCams", "Cones": "./Cones", "Storm": "./Storm",
    "Reachpos": ["./Site"]}], children=[
    node("Part1", False), node("Part2", False),
    vehicle("Loader", "Player", [0, 0, 0], active=False), node("LoaderStart", position=[40, 0, 3]),
    node("ExaSound"), node("StartCams", False), node("Cones", False, children=[marker("C0")]),
    node("Storm"), marker("Site", position=[200, 0, 0]),
    vehicle("Excavator", "Exavator", [20, 0, 0]),
] + snow_parts("TriggerScript7"))
S = "TriggerScript7"
scenario("level7_drive_then_snow.json",
    "level 7: storm intro ends at 6 s without freezing time; the excavator at the volume starts part two; snow completes",
    gameplay_scene(7, lm7), [
    frames(1),
    eq("/Skipbtn.shown", True), eq(L + "/StartCams.shown", True), eq("LevelManager7.partbool", False),
    expect("LevelManager7::_inst", "ne", None),
    seconds(5.8), eq(L + "/StartCams.shown", True), eq(L + "/Storm.shown", True),
    seconds(0.3),
    eq("/Skipbtn.shown", False), eq(L + "/StartCams.shown", False), eq(L + "/Storm.shown", False),
    eq("/Panels/P4.shown", True), eq(L + "/Part1.shown", True), eq(L + "/Cones.shown", True),
    eq(L + "/Loader.shown", True), near(L + "/Loader.position", [40, 0, 3]), eq("timeScale", 1),
    call("GameController.StartGame"), frames(1),
    eq("/Panels/P0.shown", True), eq("/Controls/C0.shown", True), eq("GameController.Presentvahicle.name", "Loader"),
    eq("/Collissionbar.shown", True), eq("/Weather/W0.shown", True),
    seconds(1.9), eq(L + "/Site.MinimapMarker.enabled", False),
    seconds(0.2), eq(L + "/Site.MinimapMarker.enabled", True),
    contact("trigger_enter", L + "/SnowVolume", L + "/Excavator"), eq("LevelManager7.partbool", True),
    frames(1),
    eq("GameController.Presentvahicle.name", "Excavator"), eq("/Controls/C0.active", False),
    eq("/Controls/C1.shown", True), eq("/Progressbarpanel.shown", True), eq(L + "/Part1.active", False),
    eq(L + "/Loader.active", False), eq(L + "/Part2.shown", True), eq(L + "/ExaSound.shown", True),
] + snow_round(L, "SnowVolume", S, "S0", 0, 1, 1 / 3)
  + snow_round(L, "SnowVolume", S, "S1", 1, 2, 2 / 3)
  + snow_round(L, "SnowVolume", S, "S2", 2, 3, 1) + [
    eq("GameController::comptri", True), frames(1), eq(L + "/ExaSound.active", False),
    seconds(2.1), eq("/Panels/P1.shown", True),
])

scenario("level7_skip.json",
    "level 7: skip runs the intro's end at once; at 6 s nothing more happens",
    gameplay_scene(7, lm7), [
    frames(2), call("GameController.Skipanim"),
    eq("LevelManager7.skipbool", True), eq(L + "/Part1.shown", True), eq("/Panels/P4.shown", True),
    call("GameController.StartGame"), frames(1), eq("/Panels/P4.shown", False),
    seconds(6.5), eq("/Panels/P4.shown", False), eq(L + "/Part1.shown", True),
])

# ------------------------------------------------------------------ LevelManager8
L = "/Levels/L0"
lm8 = node("L0", components=[{
    "type": "LevelManager8", "LevelTrucks": ["./Pusher", "./PusherStart"], "Loading": "/Loading",
    "Reachpos": ["./Target"], "Storm": "./Storm", "StartCamera": "./StartCam", "Doneval": 7}], children=[
    vehicle("Pusher", "Player", [0, 0, 0], active=False), node("PusherStart", position=[15, 0, -4]),
    node("Target", tag="Gamecomplete", position=[100, 0, 0],
         components=[{"type": "MinimapMarker", "enabled": False}, {"type": "TriggerScript8"}]),
    node("Decoy", position=[120, 0, 0], components=[{"type": "TriggerScript8"}]),
    node("Storm"), node("StartCam", False),
    node("Snow", children=[piece("S%d" % i, "Snowparticles", [60 + 2 * i, 0, 0]) for i in range(3)]),
    piece("Rock", "Untagged", [50, 0, 0]),
])
scenario("lm8_counting_target.json",
    "snow-pushing level: storm intro, start, and the counting target completing on its first counted piece only",
    gameplay_scene(0, lm8), [
    frames(1),
    eq("LevelManager8.Doneval", 0), eq(L + "/StartCam.shown", True), expect("LevelManager8::_inst", "ne", None),
    seconds(4.9), eq(L + "/Storm.shown", True),
    seconds(0.2),
    eq(L + "/Storm.shown", False), eq("/Panels/P4.shown", True), eq(L + "/StartCam.shown", False),
    eq(L + "/Pusher.shown", True),
    call("LevelManager8.StartGame"), frames(1),
    eq("/Panels/P0.shown", True), eq("GameController::timestart", True), eq("/Controls/C0.shown", True),
    eq("/Controlexaswitch.shown", True), near(L + "/Pusher.position", [15, 0, -4]), eq("/Collissionbar.shown", True),
    seconds(2.1),
    eq("GameController.Presentvahicle.name", "Pusher"), eq(L + "/Target.MinimapMarker.enabled", True),
    contact("trigger_enter", L + "/Decoy", L + "/Snow/S0"), eq("LevelManager8.Doneval", 0),
    contact("trigger_enter", L + "/Target", L + "/Rock"), eq("LevelManager8.Doneval", 0),
    contact("trigger_enter", L + "/Target", L + "/Snow/S0"),
    eq("LevelManager8.Doneval", 1), eq("GameController::comptri", True),
    seconds(2.1), eq("/Panels/P1.shown", True), eq("GameController::comptri", False),
    contact("trigger_enter", L + "/Target", L + "/Snow/S1"),
    eq("LevelManager8.Doneval", 2), eq("GameController::comptri", False),
])

# ------------------------------------------------------------------ LevelManager9
scenario("lm9_truck_delivery.json",
    "LevelManager9: a truck delivery without the skip button; its target neither stops the truck nor cheers",
    gameplay_scene(0, delivery_level("L0", "LevelManager9", "TriggerScript9")), [
    frames(1),
    eq("/Skipbtn.shown", False), eq("/Panels/P4.shown", True), expect("LevelManager9::_inst", "ne", None),
    call("LevelManager9.StartGame"), frames(1),
    eq("/Panels/P0.shown", True), eq("/Controls/C3.shown", True), eq("GameController.Presentvahicle.name", "Truck"),
    eq("/ChaseCamera.shown", True), eq("/Collissionbar.shown", True),
    seconds(3.1), eq(L + "/Reach position truck.MinimapMarker.enabled", True),
    contact("trigger_enter", L + "/Zone", L + "/Truck"),
    eq("LevelManager9.Truckreached", True), eq(L + "/Truck.RigidBody.kinematic", False), eq("/Effect.shown", False),
    frames(1), eq(L + "/Zone.exists", False),
    until("/Loading.active", "eq", False, 6),
    eq(L + "/EmptyTruck.active", False), eq(L + "/LoadedTruck.shown", True),
    seconds(3.1), eq("/Panels/P1.shown", False), eq("GameController::comptri", True),
])

# ------------------------------------------------------------------ LevelManager117
lm117 = node("L0", components=[{
    "type": "LevelManager117", "LevelTrucks": ["./Truck", "./Excavator", "./Spot"], "Loading": "/Loading",
    "Reachpos": ["./TruckZone", "./ExaZone"]}], children=[
    vehicle("Truck", "Player", [0, 0, 0], children=[node("Body"), node("Bed")]),
    vehicle("Excavator", "Exavator", [20, 0, 0], active=False, children=[node("Arm"), node("Cab"), node("Seat")]),
    node("Spot", position=[30, 0, 2]),
    node("TruckZone", components=[{"type": "TriggerScript117"}], position=[100, 0, 0]),
    node("ExaZone", False, components=[{"type": "TriggerScript117"}], position=[120, 0, 0]),
    marker("Reach position truck", position=[100, 0, 0]),
])
scenario("lm117_two_stages.json",
    "LevelManager117: no countdown; truck stage, the excavator put at the truck stage's spot, excavator stage",
    gameplay_scene(0, lm117), [
    frames(1),
    eq("/Controls/C3.shown", True), eq("/ChaseCamera.shown", True), eq("/Panels/P4.shown", True),
    eq("GameController.Presentvahicle.name", "Truck"), eq(L + "/Excavator/Cab.active", False),
    eq(L + "/Excavator/Seat.active", True),
    call("LevelManager117.StartGame"), frames(1),
    eq("GameController::timestart", False), eq("/Controls/C3.shown", True),
    seconds(3.1), eq(L + "/Reach position truck.MinimapMarker.enabled", True),
    contact("trigger_enter", L + "/TruckZone", L + "/Truck"), eq("LevelManager117.Truckreached", True),
    seconds(4.4), eq(L + "/Excavator.active", False),
    until("/Loading.active", "eq", False, 1),
    eq("LevelManager117.Truckreached", False), eq("/Controls/C3.active", False),
    eq(L + "/TruckZone.active", False), eq(L + "/ExaZone.shown", True), eq(L + "/Truck.active", False),
    eq(L + "/Excavator.shown", True), eq(L + "/Spot.active", False), near(L + "/Excavator.position", [30, 0, 2]),
    eq("/ChaseCamera.shown", False), eq(L + "/Excavator/Cab.shown", True), eq("/Controls/C0.shown", True),
    # The excavator's stage fills from the start: 4.5 s in its zone.
    eq("/Loading.Image.fillAmount", 0),
    frames(1),  # the zone, shown by the hand-over, starts before it reports contacts
    contact("trigger_enter", L + "/ExaZone", L + "/Excavator"), eq("LevelManager117.exereached", True),
    seconds(4.4), eq("GameController::comptri", False),
    until("/Loading.active", "eq", False, 1),
    eq("GameController::comptri", True), eq(L + "/TruckZone.active", False),
])

# ------------------------------------------------------------------ collision counter
L = "/Levels/L2"
lvl = node("L2", children=[vehicle("Truck", "Player", [0, 0, 0], components=[{"type": "VehicleCollision"}]),
                           piece("Wall", "Untagged", [50, 0, 0])])
bump = contact("collision_enter", L + "/Truck", L + "/Wall")
scenario("collision_counter.json",
    "collision counter: the text counts 3, 2, 1, 0 and the third collision loses the level, once",
    gameplay_scene(2, lvl), [
    frames(1),
    eq("/UI/Collissions.Text.text", "Collissions Left\n3"), eq("VehicleCollision.left", 3),
    bump, eq("/UI/Collissions.Text.text", "Collissions Left\n2"), eq("GameController::failtri", False),
    bump, eq("/UI/Collissions.Text.text", "Collissions Left\n1"), eq("GameController::failtri", False),
    bump, eq("/UI/Collissions.Text.text", "Collissions Left\n0"), eq("GameController::failtri", True),
    eq("VehicleCollision.colval", 3), eq("VehicleCollision.left", 0),
    seconds(2.1), eq("/Panels/P2.shown", True), eq("GameController::failtri", False),
    bump, eq("VehicleCollision.colval", 4), eq("GameController::failtri", False),
])

# ------------------------------------------------------------------ mission props
def props_scenario(file, name, objects, steps):
    doc = {"name": name, "seed": 1, "scenes": {"1": {"format": 1, "name": "Props", "objects": objects}},
           "start": 1, "steps": steps}
    with open(os.path.join(OUT, file), "w") as f:
        f.write(format_json(doc) + "\n")

route = node("Route", components=[{"type": "Gizmopathscript"}],
             children=[node("P0", position=[0, 0, 100]), node("P1", position=[50, 0, 100])])
def walker(name, pos, speed):
    return node(name, position=pos, components=[
        {"type": "pedistriansmovementscript", "Pathtofollow": "/Route", "speed": speed},
        {"type": "BoxCollider", "size": [1, 1, 1]}])
props_scenario("props_vehicle_stopper.json",
    "stopper volume: a path follower driving in stops and the stopper goes; anything else passes",
    [route, node("Stopper", components=[{"type": "Vehiclestoper"}], position=[0, 0, 50]),
     walker("Car", [0, 0, 0], 4), piece("Rock", "Untagged", [30, 0, 0])], [
    frames(1),
    contact("trigger_enter", "/Stopper", "/Rock"), eq("/Stopper.active", True),
    eq("/Car.pedistriansmovementscript.speed", 4),
    contact("trigger_enter", "/Stopper", "/Car"),
    eq("/Car.pedistriansmovementscript.speed", 0), eq("/Stopper.active", False),
])

props_scenario("props_freeze_and_ai_stop.json",
    "freeze and hold volumes: a counting target freezes its body; an AIStop volume holds the car each step until any collider leaves",
    [vehicle("Box", "Untagged", [0, 0, 0], components=[{"type": "My"}]),
     piece("Counter", "Gamecomplete", [20, 0, 0]), piece("Rock", "Untagged", [30, 0, 0]),
     vehicle("ChaseCar", "Untagged", [40, 0, 0], components=[{"type": "CaChasingStopAI"}]),
     piece("StopZone", "AIStop", [60, 0, 0])], [
    frames(1),
    contact("trigger_enter", "/Box", "/Rock"), eq("/Box.RigidBody.kinematic", False),
    contact("trigger_enter", "/Box", "/Counter"), eq("/Box.RigidBody.kinematic", True),
    contact("trigger_stay", "/ChaseCar", "/Rock"), eq("/ChaseCar.RigidBody.kinematic", False),
    contact("trigger_stay", "/ChaseCar", "/StopZone"), eq("/ChaseCar.RigidBody.kinematic", True),
    # Any collider leaving releases the car, though it is still in the stop volume...
    contact("trigger_exit", "/ChaseCar", "/Rock"), eq("/ChaseCar.RigidBody.kinematic", False),
    # ...until the next step it stays there.
    contact("trigger_stay", "/ChaseCar", "/StopZone"), eq("/ChaseCar.RigidBody.kinematic", True),
])

props_scenario("props_enabling_control.json",
    "hand-over volume: 2.5 s after the player drives in, the scripted car's driving AI is on; other entries do nothing",
    [node("Gate", components=[{"type": "EnablingControl", "controlling": "/AICar"}], position=[0, 0, 30]),
     node("AICar", position=[50, 0, 0], components=[{"type": "DrivingAI", "enabled": False, "target": "/Goal", "speed": 0}]),
     node("Goal", position=[50, 0, 40]),
     piece("Truck", "Player", [0, 0, 0]), piece("Rock", "Untagged", [20, 0, 0])], [
    frames(1),
    contact("trigger_enter", "/Gate", "/Rock"), seconds(3), eq("/AICar.DrivingAI.enabled", False),
    contact("trigger_enter", "/Gate", "/Truck"),
    seconds(2.4), eq("/AICar.DrivingAI.enabled", False),
    # A second entry asks again; switching the AI on twice changes nothing.
    contact("trigger_enter", "/Gate", "/Truck"),
    seconds(0.2), eq("/AICar.DrivingAI.enabled", True),
    seconds(2.5), eq("/AICar.DrivingAI.enabled", True),
])

props_scenario("props_timers.json",
    "timers: detach after 2 s keeping the world place, removal after 7 s even when hidden, a show after 3 s",
    [node("Crane", position=[0, 0, 0], children=[node("Hook", position=[1, 2, 0], components=[{"type": "Deattach"}])]),
     node("Chunk", components=[{"type": "Burfkhtm"}]),
     node("Chunk2", components=[{"type": "Burfkhtm"}]),
     node("Smoke", False), node("Fire", components=[{"type": "dhuwa", "dhuwaa": "/Smoke"}])], [
    frames(1),
    {"move": "/Crane", "position": [5, 0, 0]}, near("/Crane/Hook.position", [6, 2, 0]),
    {"set": "/Chunk2.active", "value": False},
    seconds(1.8), eq("/Crane.childCount", 1),
    seconds(0.3), eq("/Crane.childCount", 0), near("/Hook.position", [6, 2, 0]),
    {"move": "/Crane", "position": [20, 0, 0]}, frames(1), near("/Hook.position", [6, 2, 0]),
    eq("/Smoke.shown", False), seconds(1), eq("/Smoke.shown", True),
    seconds(3.7), eq("/Chunk.exists", True), eq("/Chunk2.exists", True),
    seconds(0.2), eq("/Chunk.exists", False), eq("/Chunk2.exists", False),
])

props_scenario("props_snow_spawner.json",
    "snow spawner: each Burf contact places an unrotated copy of each template at its spot; nothing limits them",
    [node("Templates", False, children=[
        node("Snow1", rotation=[0, 45, 0], components=[{"type": "MeshRenderer", "shape": "sphere"}]),
        node("Snow2", rotation=[10, 0, 0], components=[{"type": "MeshRenderer", "shape": "box"}])]),
     node("Spot1", position=[3, 0, 0], rotation=[0, 30, 0]), node("Spot2", position=[-3, 1, 0]),
     node("Spawner", components=[{"type": "testt", "brf1": "/Templates/Snow1", "brf2": "/Templates/Snow2",
                                  "pos1": "/Spot1", "pos2": "/Spot2"}]),
     piece("Plough", "Burf", [40, 0, 0]), piece("Rock", "Untagged", [50, 0, 0])], [
    frames(1),
    expect("testt::Instance", "ne", None),
    contact("trigger_enter", "/Spawner", "/Rock"), eq("/Snow1.exists", False),
    contact("trigger_enter", "/Spawner", "/Plough"),
    eq("/Snow1.shown", True), near("/Snow1.position", [3, 0, 0]), near("/Snow1.euler", [0, 0, 0]),
    eq("/Snow2.shown", True), near("/Snow2.position", [-3, 1, 0]), near("/Snow2.euler", [0, 0, 0]),
    eq("MeshRenderer#3.shape", "box"),
    call("testt.BurfShow"), contact("trigger_enter", "/Spawner", "/Plough"),
    eq("MeshRenderer#7.shape", "box"), eq("MeshRenderer#6.shape", "sphere"),
])
