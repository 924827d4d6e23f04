#!/usr/bin/env python3
# Writes the level walkthroughs in this folder: each plays one level of the shipped gameplay
# scene through the input a player gives (the objective panel's buttons, finger touches on the
# two joysticks) on real physics, and checks the completion panel, the reward in "coins", the
# unlock and the way back to the menu. Each starts in the menu and opens its level from the
# level page, with "Levelunlocked" stored so that the level's button is open.
# The JSON files are the tests; edit them here and run `python3 tests/scenarios/walkthrough/generate.py`.
import json, os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.environ.get("CONSTRUCTSIM_SCENARIO_OUT") or HERE

# The screen the joysticks are laid out for: 1024 x 512 with the control camera's half height
# 4, so one world unit is 64 pixels. Left stick (channels "x", "y": cab swing, dipper) centred
# at (192, 192); right stick ("x1", "y1": bucket, boom) at (832, 192).
SCREEN = [1024, 512]
LEFT = (192, 192)
RIGHT = (832, 192)
FULL = 64  # pixels for a full push

def push(finger, stick, dx, dy, secs):
    """A finger lands on a stick, pushes it by (dx, dy) pixels, holds `secs` seconds, lifts."""
    x0, y0 = stick
    fid = 0 if stick == LEFT else 1
    return [{"touches": [{"id": fid, "phase": "began", "x": x0, "y": y0}]}, {"frames": 1},
            {"touches": [{"id": fid, "phase": "moved", "x": x0 + dx, "y": y0 + dy}]}, {"seconds": secs},
            {"touches": [{"id": fid, "phase": "ended", "x": x0 + dx, "y": y0 + dy}]}, {"frames": 1},
            {"touches": []}, {"frames": 2}]

def lower_boom(): return push(1, RIGHT, 0, -FULL, 1.0)
def raise_boom(): return push(1, RIGHT, 0, FULL, 1.1)
def swing_to_truck(): return push(0, LEFT, FULL, 0, 5.5)
def swing_back(): return push(0, LEFT, -FULL, 0, 5.5)

def eq(sel, v): return {"expect": sel, "eq": v}

def start(level, objective):
    L = "/Levels/Level%d" % level
    return [{"frames": 1}, eq("scene", 0),
            {"press": "/Canvas/MainPage/Play"}, eq("/Canvas/LevelPage.shown", True),
            {"press": "/Canvas/LevelPage/Levels/L%d" % level}, eq("pref:LevelSelected", level),
            {"frames": 2}, eq("scene", 1),
            eq(L + ".shown", True), eq("/HUD/Objective.shown", True),
            eq("/HUD/Objective/Objective.Text.text", objective),
            {"press": "/HUD/Objective/Start"}, {"frames": 2},
            eq("/HUD/InPlay.shown", True), eq("/Controls/ArmControls.shown", True), eq("GameController::timestart", True)]

def finish(level, unlocked_before):
    lo, hi = 100 * (level + 1), 299 * (level + 1)
    return [eq("GameController::comptri", True),
            {"until": "/HUD/Complete.shown", "eq": True, "within": 3},
            eq("timeScale", 0), eq("/HUD/Failed.shown", False),
            {"expect": "pref:coins", "between": [50 + lo, 50 + hi]},
            {"expect": "/HUD/Complete/Reward.Text.text", "ne": "0"},
            eq("pref:Levelunlocked", unlocked_before + 1),
            {"press": "/HUD/Complete/MainMenu"}, {"frames": 2},
            eq("scene", 0), eq("timeScale", 1)]

def write(file, name, level, steps, seed=1):
    doc = {"name": name, "seed": seed, "screen": SCREEN,
           "prefs": {"Levelunlocked": level, "coins": 50, "sound": 1, "music": 1}, "start": 0, "steps": steps}
    with open(os.path.join(OUT, file), "w") as f:
        f.write("{\n" + ",\n".join("  %s: %s" % (json.dumps(k), json.dumps(v)) for k, v in doc.items() if k != "steps"))
        f.write(',\n  "steps": [\n' + ",\n".join("    " + json.dumps(s) for s in steps) + "\n  ]\n}\n")

def objective(level):
    import importlib.util
    spec = importlib.util.spec_from_file_location("content", os.path.join(HERE, "../../../content/tools/build_content.py"))
    m = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(m)
    return m.LEVELS[level]["objective"]

# ------------------------------------------------------------------ snow: level 1
def snow_rounds(L, volume):
    B = L + "/Excavator/Cab/Boom/Dipper/Bucket"
    steps = []
    for k in range(3):
        steps += lower_boom() + [eq(B + "/BucketSnow.shown", True), eq(L + "/Pile/S%d.exists" % k, False)]
        steps += raise_boom() + swing_to_truck()
        steps += [eq(B + "/BucketSnow.shown", False), eq(L + "/Truck/Bed/Load/Stage%d.active" % k, True),
                  eq(L + "/Excavator." + volume + ".v", k + 1), {"expect": "/HUD/Progress/Bar.Slider.value", "near": (k + 1) / 3}]
        if k < 2: steps += swing_back() + [eq("GameController::comptri", False)]
    return steps

def snow_level(level):
    return start(level, objective(level)) + snow_rounds("/Levels/Level%d" % level, "TriggerScript2") + finish(level, level)

write("level01_snow.json", "level 1: three buckets of snow from the pile into the truck with the joysticks; reward, unlock, back to the menu",
      1, snow_level(1), seed=11)

# ------------------------------------------------------------------ logs: levels 5, 9, 13, 18
def log_level(level):
    L = "/Levels/Level%d" % level
    B = L + "/Excavator/Cab/Boom/Dipper/Bucket"
    steps = start(level, objective(level)) + [eq("/Controls/LogControls.shown", True)]
    for k in range(3):
        steps += lower_boom() + [eq(B + "/Mylog.shown", True)]
        steps += raise_boom() + swing_to_truck()
        steps += [eq(B + "/Mylog.shown", False), eq(L + "/TruckLogs/W%d.active" % k, True),
                  eq(L + "/Truckbed.TriggerScript5.woodval", k + 1), {"expect": "/HUD/Progress/Bar.Slider.value", "near": (k + 1) / 3}]
        if k < 2: steps += swing_back() + [eq("GameController::comptri", False)]
    return steps + finish(level, level)

for lv in (5, 9, 13, 18):
    write("level%02d_logs.json" % lv, "level %d: three logs from the pile onto the truck with the joysticks; reward, unlock, back to the menu" % lv,
          lv, log_level(lv), seed=lv)

# ------------------------------------------------------------------ truck deliveries
def truck_start(level, objective):
    # The same as start() up to the start button; the truck levels show the truck controls.
    steps = start(level, objective)
    i = steps.index(eq("/Controls/ArmControls.shown", True))
    return steps[:i] + [eq("/Controls/TruckControls.shown", True)] + steps[i + 1:]

def delivery_level(level, script):
    L = "/Levels/Level%d" % level
    return truck_start(level, objective(level)) + [
        eq("GameController.Presentvahicle.name", "Truck"),
        {"axes": {"Vertical": 1}},
        {"until": L + "." + script + ".Truckreached", "eq": True, "within": 30},
        {"axes": {"Vertical": -1}}, {"seconds": 2}, {"axes": {"Vertical": 0}},
        {"until": "/HUD/Loading.shown", "eq": False, "within": 6},
        eq(L + "/Truck.VehicleCollision.colval", 0),
    ] + ([eq(L + "/Truck/Bed/Load.active", False), eq(L + "/Delivered.shown", True)] if script == "LevelManager3" else []) + [
        {"until": "GameController::comptri", "eq": True, "within": 4}] + finish(level, level)

for lv in (2, 3, 11, 15):
    write("level%02d_truck_to_the_depot.json" % lv, "level %d: the truck driven down the road into its target zone on the driving axes; reward, unlock, back to the menu" % lv,
          lv, delivery_level(lv, "LevelManager3"), seed=lv)
for lv in (6, 10, 14, 19):
    write("level%02d_truck_delivery.json" % lv, "level %d: the truck driven into its target zone on the driving axes; reward, unlock, back to the menu" % lv,
          lv, delivery_level(lv, "LevelManager6"), seed=lv)

# ------------------------------------------------------------------ truck, then excavator: levels 0, 4, 8, 12, 17
def drive_into(L, vehicle, flag, within=25):
    # Full throttle until the zone notices the vehicle, then throttle off and the hand brake on.
    return [{"keys": {"LeftShift": "up"}}, {"axes": {"Vertical": 1}}, {"until": L + "." + flag, "eq": True, "within": within},
            {"axes": {"Vertical": 0}}, {"keys": {"LeftShift": "down"}}]

def intro_then_start(level, skip_shown=True):
    # The intro plays its six seconds; the objective panel follows and its start button starts.
    steps = start(level, objective(level))
    i = steps.index({"press": "/HUD/Objective/Start"})
    head = [x for x in steps[:i] if x not in (eq("/HUD/Objective.shown", True),)]
    head = head[:head.index(eq("/Levels/Level%d.shown" % level, True)) + 1]
    return head + [eq("/HUD/Skip.shown", skip_shown), {"until": "/HUD/Objective.shown", "eq": True, "within": 7},
                   eq("/HUD/Objective/Objective.Text.text", objective(level)), eq("timeScale", 0),
                   {"press": "/HUD/Objective/Start"}, {"frames": 2}, eq("/HUD/InPlay.shown", True),
                   eq("GameController::timestart", True), eq("timeScale", 1)]

def truck_then_excavator(level, script, workspot=None):
    L = "/Levels/Level%d" % level
    # The crash intro of LevelManager4 offers no skip.
    steps = intro_then_start(level, script == "LevelManager1") + [eq("/Controls/TruckControls.shown", True), eq("GameController.Presentvahicle.name", "Truck")]
    steps += drive_into(L, "Truck", script + ".Truckreached")
    steps += [{"until": "GameController.Presentvahicle.name", "eq": "Excavator", "within": 8},
              eq(L + "/Truck.RigidBody.kinematic", True), eq("/Controls/ExcavatorControls.shown", True),
              eq("/Controls/TruckControls.shown", False), eq(L + "/ExaZone.shown", True), eq(L + "/TruckZone.shown", False)]
    if workspot: steps += [{"expect": L + "/Excavator.position", "near": workspot, "tol": 0.3}]
    steps += drive_into(L, "Excavator", script + (".Exareached"))
    steps += [{"until": "GameController::comptri", "eq": True, "within": 8}, {"keys": {"LeftShift": "up"}}]
    return steps + finish(level, level)

write("level00_truck_then_excavator.json",
      "level 0: after the intro the truck is driven into its zone and held there, then the excavator into its own; reward, unlock, back to the menu",
      0, truck_then_excavator(0, "LevelManager1"), seed=3)
for lv in (4, 8, 12, 17):
    d = 40 + lv
    write("level%02d_truck_then_excavator.json" % lv,
          "level %d: after the crash intro the truck is driven into its zone and held there, then the excavator, put at its working spot, into its own; reward, unlock, back to the menu" % lv,
          lv, truck_then_excavator(lv, "LevelManager4", workspot=[-12, 0, d + 4]), seed=lv)

# ------------------------------------------------------------------ drive to the site, then snow: levels 7, 16
def drive_then_snow(level):
    L = "/Levels/Level%d" % level
    steps = intro_then_start(level)
    steps = [x for x in steps if x != eq("timeScale", 0)]  # this intro does not freeze the game
    steps += [eq("/Controls/ExcavatorControls.shown", True), eq("GameController.Presentvahicle.name", "Driver"),
              {"expect": L + "/Driver.position", "near": [0, 0, -60], "tol": 0.3}]
    steps += drive_into(L, "Driver", "LevelManager7.partbool", 15)
    steps += [{"frames": 2}, {"keys": {"LeftShift": "up"}}, {"axes": {"Vertical": 0}},
              eq(L + "/Part2.shown", True), eq(L + "/Part1.shown", False), eq(L + "/Driver.shown", False),
              eq("GameController.Presentvahicle.name", "Excavator"), eq("/Controls/ArmControls.shown", True),
              eq("/HUD/Progress.shown", True)]
    return steps + snow_rounds(L + "/Part2", "TriggerScript7") + finish(level, level)

for lv in (7, 16):
    write("level%02d_drive_then_snow.json" % lv,
          "level %d: the excavator driven to the site, then three buckets of snow loaded with the joysticks; reward, unlock, back to the menu" % lv,
          lv, drive_then_snow(lv), seed=lv)

# ------------------------------------------------------------------ a route level lost by collisions
def crash_into_barrier(n):
    # Level 2's first barrier stands at the road's right edge, 20 m ahead: steer a little right
    # into it, back off straight, and drive into it again.
    col = "/Levels/Level2/Truck.VehicleCollision.colval"
    steps = [{"axes": {"Vertical": 1, "Horizontal": 0.2}}, {"until": col, "eq": 1, "within": 8}]
    for k in range(2, n + 1):
        steps += [{"axes": {"Vertical": -1, "Horizontal": 0}}, {"seconds": 1.5},
                  {"axes": {"Vertical": 1, "Horizontal": 0.2}}, {"until": col, "eq": k, "within": 6}]
        if k < n: steps += [eq("GameController::failtri", False)]
    return steps + [{"axes": {"Vertical": 0, "Horizontal": 0}}]

write("level02_three_collisions.json", "level 2: the truck driven into a barrier three times loses the level; no pay, no unlock, back to the menu",
      2, truck_start(2, objective(2)) + [eq("/HUD/Collisions.shown", True), eq("/HUD/Collisions/Count.Text.text", "Collissions Left\n3")]
      + crash_into_barrier(3) + [
          eq("/HUD/Collisions/Count.Text.text", "Collissions Left\n0"), eq("GameController::failtri", True),
          {"until": "/HUD/Failed.shown", "eq": True, "within": 3},
          eq("/HUD/Complete.shown", False), eq("timeScale", 0), eq("pref:coins", 50), eq("pref:Levelunlocked", 2),
          {"press": "/HUD/Failed/MainMenu"}, {"frames": 2}, eq("scene", 0)], seed=2)

# ------------------------------------------------------------------ the menu walk
# The showroom has no way in from the main page yet (no menu operation shows it), so the walk
# covers the settings switches and the rewarded video.
write("menu_settings_and_rewarded_video.json",
      "menu: sound and music switched off and back from the settings box, a rewarded video watched for 300 coins, then a level opened",
      0, [{"frames": 1}, eq("/Canvas/Coins/Text.Text.text", "$ 50"),
          {"press": "/Canvas/MainPage/Leftbtns/Settings"}, eq("/Canvas/Settings.shown", True),
          {"press": "/Canvas/Settings/Box/SoundSwitch"}, eq("pref:sound", 0), eq("/Audio/Sound.active", False),
          eq("/Audio/Music.active", False), eq("/Canvas/Settings/Box/SoundSwitch.Image.sprite", "off"),
          {"press": "/Canvas/Settings/Box/MusicSwitch"}, eq("pref:music", 1), eq("/Audio/Music.active", True),
          eq("/Canvas/Settings/Box/MusicSwitch.Image.sprite", "on"),
          {"press": "/Canvas/Settings/Box/SoundSwitch"}, eq("pref:sound", 1), eq("/Audio/Sound.active", True),
          {"press": "/Canvas/Settings/Box/Close"}, {"seconds": 1.5}, eq("/Canvas/Settings.shown", False),
          {"seconds": 1}, {"press": "/Canvas/MainPage/Rightbtns/Video"}, eq("ads.rewardedShown", 1),
          {"until": "pref:coins", "eq": 350, "within": 3},
          {"press": "/Canvas/MainPage/Play"}, {"press": "/Canvas/LevelPage/Levels/L0"}, {"frames": 2}, eq("scene", 1),
          eq("/Levels/Level0.shown", True)])

# ------------------------------------------------------------------ a level lost on time
write("level19_time_runs_out.json", "level 19 started and left alone: the time runs out, the failure panel shows, nothing is paid or unlocked",
      19, start(19, objective(19))[:12] + [
          {"frames": 2}, eq("/Controls/TruckControls.shown", True),
          {"until": "GameController::failtri", "eq": True, "within": 82},
          {"expect": "GameController.timecounter", "lt": 1},
          {"until": "/HUD/Failed.shown", "eq": True, "within": 3},
          eq("/HUD/Complete.shown", False), eq("timeScale", 0), eq("pref:coins", 50), eq("pref:Levelunlocked", 19),
          {"press": "/HUD/Failed/Restart"}, {"frames": 2}, eq("scene", 1), eq("/HUD/Objective.shown", True),
          eq("/Levels/Level19.shown", True)])
