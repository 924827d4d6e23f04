#!/usr/bin/env python3
# Writes the level walkthroughs in this folder: each plays one level of the shipped gameplay
# scene through the input a player gives (fingers tapping the HUD's buttons, holding the
# on-screen driving controls and pushing the two joysticks) on real physics, and checks the
# completion panel, the reward in "coins", the unlock and the way back to the menu. Each starts in the menu and opens its level from the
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

# ------------------------------------------------------------------ what the player sees
DRIVEN = "GameController.Presentvahicle"

def framed(*in_view, machine=DRIVEN):
    """The view frames the work: one camera draws the world over the whole window, the machine
    (the driven one unless named) takes 3 % to 50 % of the screen, and each of `in_view` (the
    bucket and the load's target at a loading site) is in view."""
    return [eq("view.cameraCount", 1), {"expect": "view.coverage:" + machine, "between": [0.03, 0.5]}] + \
           [eq("view.visible:" + sel, True) for sel in in_view]

def bucket_and_bed(site):
    return (site + "/Excavator/Cab/Boom/Dipper/Bucket", site + "/Truck/Bed")

# The second view: the HUD's View button (or its key) shows the driven machine's SecondView.
VIEW_BUTTON = "/HUD/InPlay/View"
VIEW_KEY = "Tab"

def key(name):
    return [{"keys": {name: "down"}}, {"frames": 1}, {"keys": {name: "up"}}, {"frames": 1}]

def second_view(view):
    """The player picks the second view: it alone draws the world, and frames the machine."""
    return tap(VIEW_BUTTON) + [{"frames": 1}, eq("view.cameras", [view])] + framed()

# ------------------------------------------------------------------ fingers on the HUD
# Canvas widgets are found where a player sees them: the widget's canvas position, read from
# the shipped scene and its prefabs, scaled to fit the 1280 x 720 reference into the screen
# whole and centred, as the canvas draws it.
CONTENT = os.path.join(HERE, "../../../content")
REFERENCE = (1280, 720)

def _load(rel):
    with open(os.path.join(CONTENT, "..", rel)) as f: return json.load(f)

def canvas_point(path):
    """Canvas units of the widget at a scene path of the gameplay scene (origin at the centre
    of its canvas, y up): the positions below the nearest canvas, through prefab instances."""
    level = _load("content/scenes/gameplay.json")["objects"]
    chain = []
    for name in path.strip("/").split("/"):
        n = next(o for o in level if o["name"] == name)
        body = _load(n["prefab"])["objects"][0] if "prefab" in n else n
        comps = (body.get("components") or []) + (n.get("components") or [] if "prefab" in n else [])
        chain.append((n.get("position") or body.get("position") or [0, 0, 0], any(c["type"] == "Canvas" for c in comps)))
        level = body.get("children") or []
    below = chain[max(i for i, (_, c) in enumerate(chain) if c) + 1:]
    return [sum(p[0] for p, _ in below), sum(p[1] for p, _ in below)]

def pixel(path):
    s = min(SCREEN[0] / REFERENCE[0], SCREEN[1] / REFERENCE[1])
    x, y = canvas_point(path)
    return round(SCREEN[0] / 2 + x * s, 1), round(SCREEN[1] / 2 + y * s, 1)

def finger(fid, path, phase):
    x, y = pixel(path)
    return {"id": fid, "phase": phase, "x": x, "y": y}

TAP = 7  # the finger that taps buttons; 0 and 1 push the joysticks, 2 to 6 hold the pads

def tap(path):
    """A finger lands on a shown button and lifts inside it: the button clicks on the lift."""
    return [eq(path + ".shown", True), {"touches": [finger(TAP, path, "began")]}, {"frames": 1},
            {"touches": [finger(TAP, path, "ended")]}, {"frames": 1}, {"touches": []}]

def hold(fid, path):
    return [{"touches": [finger(fid, path, "began")]}, {"frames": 1}, eq(path + "." + _control(path) + ".pressed", True)]

def _control(path):
    return "AxisButton" if path.rsplit("/", 1)[1] in ("Left", "Right", "Brake", "Accelerate") else "KeyButton"

def _pickups(level):
    return [n["name"] for n in next(c for c in _load("content/prefabs/levels/Level%02d.json" % level)["objects"][0]["children"]
                                    if c["name"] == "Pickups")["children"]]

def untouched(level):
    """Nothing took a pickup before the drive."""
    return [eq("/Levels/Level%d/Pickups.childCount" % level, len(_pickups(level)))]

def collected(level):
    """The drive took every pickup the level file lays on it: each is gone, counted in
    "lvlcoins" (a coin, through the heads-up flight) or "lvldiamonds", and the flight is over."""
    L = "/Levels/Level%d" % level
    names = _pickups(level)
    coins = sum(n.startswith("Coin") for n in names)
    return [eq(L + "/Pickups.childCount", 0),
            eq("pref:lvlcoins", coins), eq("pref:lvldiamonds", len(names) - coins), eq("/HUD/InPlay/FlyingCoin.shown", False),
            eq("/HUD/InPlay/CoinCount/Count.Text.text", str(coins))]

TRUCK_PAD = "/Controls/TruckControls/Drive"
EXCAVATOR_PAD = "/Controls/ExcavatorControls/Drive"
TRUCK_BODY = "/Controls/TruckControls/Body"

def start(level, objective):
    L = "/Levels/Level%d" % level
    return [{"frames": 1}, eq("scene", 0),
            {"press": "/Canvas/MainPage/Play"}, eq("/Canvas/LevelPage.shown", True),
            {"press": "/Canvas/LevelPage/Levels/L%d" % level}, eq("pref:LevelSelected", level),
            {"frames": 2}, eq("scene", 1),
            eq(L + ".shown", True), eq("/HUD/Objective.shown", True),
            eq("/HUD/Objective/Objective.Text.text", objective),
            ] + tap("/HUD/Objective/Start") + [{"frames": 2},
            eq("/HUD/InPlay.shown", True), eq("/Controls/ArmControls.shown", True), eq("GameController::timestart", True)]

def finish(level, unlocked_before):
    lo, hi = 100 * (level + 1), 299 * (level + 1)
    return [eq("GameController::comptri", True),
            {"until": "/HUD/Complete.shown", "eq": True, "within": 3},
            eq("timeScale", 0), eq("/HUD/Failed.shown", False),
            {"expect": "pref:coins", "between": [50 + lo, 50 + hi]},
            {"expect": "/HUD/Complete/Reward.Text.text", "ne": "0"},
            eq("pref:Levelunlocked", unlocked_before + 1),
            # The operator's results beside the reward, and the level's best kept.
            {"expect": "pref:Bestscore%d" % level, "between": [0, 100]}, {"expect": "pref:Besttime%d" % level, "gt": 0},
            {"expect": "/HUD/Complete/Score.Text.text", "ne": ""}, {"expect": "/HUD/Complete/Summary.Text.text", "ne": ""},
            ] + tap("/HUD/Complete/MainMenu") + [{"frames": 2},
            eq("scene", 0), eq("timeScale", 1)]

def best_on_the_level_page(level, score):
    """Back in the menu: the main page's Play opens the level page, whose button shows the best."""
    touch = lambda phase: {"touches": [{"id": TAP, "phase": phase, "x": 640, "y": 110}]}
    return [{"seconds": 4}, eq("/Canvas/MainPage/Play.shown", True), touch("began"), {"frames": 1}, touch("ended"),
            {"frames": 1}, {"touches": []}, eq("/Canvas/LevelPage.shown", True), {"frames": 2},
            eq("/Canvas/LevelPage/Levels/L%d/Best.Text.text" % level, "BEST %d" % score)]

def at_screen(screen, build):
    """The steps `build` makes, with the HUD's fingers placed for `screen` instead."""
    global SCREEN
    saved, SCREEN = SCREEN, screen
    try: return build()
    finally: SCREEN = saved

def write(file, name, level, steps, seed=1, screen=None):
    doc = {"name": name, "seed": seed, "screen": screen or SCREEN,
           "prefs": {"Levelunlocked": level, "coins": 50, "sound": 1, "music": 1}, "start": 0, "steps": steps}
    with open(os.path.join(OUT, file), "w") as f:
        f.write("{\n" + ",\n".join("  %s: %s" % (json.dumps(k), json.dumps(v)) for k, v in doc.items() if k != "steps"))
        f.write(',\n  "steps": [\n' + ",\n".join("    " + json.dumps(s) for s in steps) + "\n  ]\n}\n")

_LEVELS = []

def objective(level):
    # The content tool's level table, read once without running its main step.
    if not _LEVELS:
        import runpy
        _LEVELS.extend(runpy.run_path(os.path.join(HERE, "../../../content/tools/build_content.py"))["LEVELS"])
    return _LEVELS[level]["objective"]

# ------------------------------------------------------------------ snow: level 1
def snow_rounds(L, volume):
    B = L + "/Excavator/Cab/Boom/Dipper/Bucket"
    steps = framed(*bucket_and_bed(L))
    for k in range(3):
        steps += lower_boom() + [eq(B + "/BucketSnow.shown", True), eq(L + "/Pile/S%d.exists" % k, False)] + framed(*bucket_and_bed(L))
        steps += raise_boom() + swing_to_truck() + framed(*bucket_and_bed(L))
        steps += [eq(B + "/BucketSnow.shown", False), eq(L + "/Truck/Bed/Load/Stage%d.active" % k, True),
                  eq(L + "/Excavator." + volume + ".v", k + 1), {"expect": "/HUD/Progress/Bar.Slider.value", "near": (k + 1) / 3}]
        if k < 2: steps += swing_back() + [eq("GameController::comptri", False)]
    return steps

def snow_level(level):
    return start(level, objective(level)) + snow_rounds("/Levels/Level%d" % level, "TriggerScript2") + finish(level, level)

def second_view_by_button_and_key(level):
    # A round of snow in the second view, which swings with the cab; the key toggles as the
    # button does.
    L = "/Levels/Level%d" % level
    E, V = L + "/Excavator/Cam", L + "/Excavator/Cab/SecondView"
    B = L + "/Excavator/Cab/Boom/Dipper/Bucket"
    steps = start(level, objective(level)) + [eq("view.cameras", [E])] + second_view(V) + framed(*bucket_and_bed(L))
    steps += lower_boom() + [eq(B + "/BucketSnow.shown", True)] + framed(*bucket_and_bed(L))
    steps += raise_boom() + swing_to_truck() + [eq(L + "/Truck/Bed/Load/Stage0.active", True)] + framed(*bucket_and_bed(L))
    steps += tap(VIEW_BUTTON) + [{"frames": 1}, eq("view.cameras", [E]), eq(V + ".shown", False)] + framed(*bucket_and_bed(L))
    steps += key(VIEW_KEY) + [eq("view.cameras", [V])] + framed(*bucket_and_bed(L))
    steps += key(VIEW_KEY) + [eq("view.cameras", [E])]
    return steps

write("level01_second_view_by_button_and_key.json",
      "level 1: the HUD's View button shows the excavator's second view, which frames bucket and truck through a round of loading; the button and its key toggle back and forth",
      1, second_view_by_button_and_key(1), seed=11)

write("level01_snow.json", "level 1: three buckets of snow from the pile into the truck with the joysticks; reward, unlock, back to the menu",
      1, snow_level(1), seed=11)

def bucket_heard(level):
    # The dig site's sound: a thud as the teeth go into the mound, one a bite however long
    # they cut; the load dropped into the bed is the level's own snow sound, not the bucket's.
    L = "/Levels/Level%d" % level
    dig = L + "/DigSite/DigSound.AudioSource"
    steps = start(level, objective(level)) + [eq(dig + ".oneShots", 0)]
    for k in range(2):
        steps += lower_boom() + [eq(dig + ".oneShots", k + 1), eq(dig + ".lastOneShot", "bucket_hit")]
        steps += raise_boom() + swing_to_truck() + [eq(L + "/Truck/Bed/BedHeap.shown", True), eq(dig + ".oneShots", k + 1)]
        if k < 1: steps += swing_back()
    return steps + [{"expect": "log", "excludes": "ScriptError"}]

write("level01_bucket_heard.json",
      "level 1: the bucket thuds once each time its teeth go into the dig site's mound, and its loads dropped into the bed are left to the level's snow sound",
      1, bucket_heard(1), seed=11)

# ------------------------------------------------------------------ logs: levels 5, 9, 13, 18
def log_level(level):
    L = "/Levels/Level%d" % level
    B = L + "/Excavator/Cab/Boom/Dipper/Bucket"
    steps = start(level, objective(level)) + [eq("/Controls/LogControls.shown", True)] + framed(*bucket_and_bed(L))
    for k in range(3):
        steps += lower_boom() + [eq(B + "/Mylog.shown", True)] + framed(*bucket_and_bed(L))
        steps += raise_boom() + swing_to_truck() + framed(*bucket_and_bed(L))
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
    return truck_start(level, objective(level)) + untouched(level) + [
        eq("GameController.Presentvahicle.name", "Truck")] + framed() + hold(2, TRUCK_PAD + "/Accelerate") + [
        {"until": L + "." + script + ".Truckreached", "eq": True, "within": 30}] + framed() + [
        {"touches": [finger(2, TRUCK_PAD + "/Accelerate", "ended"), finger(3, TRUCK_PAD + "/Brake", "began")]}, {"seconds": 2},
        {"touches": [finger(3, TRUCK_PAD + "/Brake", "ended")]}, {"frames": 1}, {"touches": []},
        {"until": "/HUD/Loading.shown", "eq": False, "within": 6}] + framed() + [
        eq(L + "/Truck.VehicleCollision.colval", 0),
        # The guide arrow authored on the truck stayed on the road where the truck started.
        eq(L + "/Truck/GuideArrow.exists", False), {"expect": "/GuideArrow.position", "near": [0, 0.05, 7], "tol": 0.1},
    ] + collected(level) + ([eq(L + "/Truck/Bed/Load.active", False), eq(L + "/Delivered.shown", True)] if script == "LevelManager3" else []) + [
        {"until": "GameController::comptri", "eq": True, "within": 4}] + finish(level, level)

for lv in (2, 3, 11, 15):
    write("level%02d_truck_to_the_depot.json" % lv, "level %d: the truck driven down the road into its target zone on the on-screen pedals; reward, unlock, back to the menu" % lv,
          lv, delivery_level(lv, "LevelManager3"), seed=lv)
for lv in (6, 10, 14, 19):
    write("level%02d_truck_delivery.json" % lv, "level %d: the truck driven into its target zone on the on-screen pedals; reward, unlock, back to the menu" % lv,
          lv, delivery_level(lv, "LevelManager6"), seed=lv)

# ------------------------------------------------------------------ the truck's pads by touch
def release(*fids):
    return [{"touches": [{"id": f, "phase": "ended", "x": 0, "y": 0} for f in fids]}, {"frames": 1}, {"touches": []}, {"frames": 1}]

def steering_and_hand_brake(level):
    # Standing in the level: the arrows steer to full lock and, held together, cancel; the hand
    # brake clamps the rear wheels with the truck's full brake and lets go to the rolling brake.
    W = "/Levels/Level%d/Truck/Wheel" % level
    left, right, hand = TRUCK_PAD + "/Left", TRUCK_PAD + "/Right", TRUCK_PAD + "/HandBrake"
    steer = lambda v: {"expect": W + "FL.WheelCollider.steerAngle", "near": v, "tol": 0.01}
    return (hold(5, right) + [{"frames": 2}, steer(30)] + release(5) + [steer(0)] + hold(5, left) + [{"frames": 2}, steer(-30),
            {"touches": [finger(5, left, "began"), finger(6, right, "began")]}, {"frames": 2}, steer(0)] + release(5, 6)
            + hold(5, hand) + [{"frames": 2}, eq(W + "RL.WheelCollider.brakeTorque", 5000)] + release(5)
            + [{"frames": 2}, eq(W + "RL.WheelCollider.brakeTorque", 3000)])

def body_and_tailgate(level):
    L = "/Levels/Level%d" % level
    bed, gate = L + "/Truck/Bed.euler[0]", L + "/Truck/Bed/Tailgate.euler[0]"
    up, down, tail = TRUCK_BODY + "/BodyUp", TRUCK_BODY + "/BodyDown", TRUCK_BODY + "/Tailgate"
    # The body tips back (its front up) at 20 degrees a second while both keys are held.
    return truck_start(level, objective(level)) + framed() + steering_and_hand_brake(level) + [eq(bed, 0)] + hold(4, up) + [
        {"seconds": 1}, {"expect": bed, "near": 340, "tol": 1.5},
        {"touches": [finger(4, up, "ended")]}, {"frames": 1}, {"touches": []}, {"seconds": 0.5},
        {"expect": bed, "near": 340, "tol": 1.5}] + hold(4, down) + [
        {"seconds": 2}, eq(bed, 0), {"touches": []}, {"frames": 1}] + tap(tail) + [
        {"seconds": 1.5}, {"expect": gate, "near": 70, "tol": 2}, eq(L + "/Truck.Truck.a", False)] + tap(tail) + [
        eq(L + "/Truck.Truck.a", True)]

write("level06_truck_controls_by_touch.json",
      "level 6: the truck steered both ways, held on the hand brake, its body raised and lowered and its tailgate swung open and shut with the on-screen controls",
      6, body_and_tailgate(6), seed=6)

def truck_heard(level):
    # Backing up on the brake pedal sounds the reversing alarm until the truck has stopped;
    # driving forward never does; the body's hydraulics are heard while it tips and fall
    # silent soon after it stops.
    L = "/Levels/Level%d" % level
    beeper, body = L + "/Truck/Beeper.AudioSource.playing", L + "/Truck/Bed/BodySound.AudioSource.playing"
    go, back, up = TRUCK_PAD + "/Accelerate", TRUCK_PAD + "/Brake", TRUCK_BODY + "/BodyUp"
    return truck_start(level, objective(level)) + framed() + [eq(beeper, False), eq(body, False)] + hold(2, go) + [
        {"seconds": 1.5}, eq(beeper, False), {"expect": L + "/Truck.position[2]", "gt": 1},
        {"touches": [finger(2, go, "ended"), finger(3, back, "began")]},
        {"until": beeper, "eq": True, "within": 6}, {"seconds": 1}, eq(beeper, True),
        {"touches": [finger(3, back, "ended")]}, {"frames": 1}, {"touches": []},
        {"until": beeper, "eq": False, "within": 6}] + hold(4, up) + [
        {"seconds": 0.5}, eq(body, True), eq(beeper, False),
        {"touches": [finger(4, up, "ended")]}, {"frames": 1}, {"touches": []}, {"seconds": 0.5}, eq(body, False),
        {"expect": "log", "excludes": "ScriptError"}]

write("level06_truck_heard.json",
      "level 6: the truck backed up on the brake pedal sounds its reversing alarm until it has stopped, not while it drives on; its tipping body is heard while it moves",
      6, truck_heard(6), seed=6)

# ------------------------------------------------------------------ truck, then excavator: levels 0, 4, 8, 12, 17
def drive_into(L, pad, flag, within=25, pad_stays=True):
    # The accelerator held until the zone notices the vehicle, then lifted and the hand brake
    # held (until the next touches; hiding the pad lets it go).
    return hold(2, pad + "/Accelerate") + [{"until": L + "." + flag, "eq": True, "within": within},
            {"touches": [finger(2, pad + "/Accelerate", "ended"), finger(3, pad + "/HandBrake", "began")]}, {"frames": 1},
            eq(pad + "/HandBrake.KeyButton.pressed", pad_stays), eq(pad + "/Accelerate.AxisButton.pressed", False)]

def intro_then_start(level, skip_shown=True, backdrop=None):
    # The intro plays its six seconds; the objective panel follows (over a view of `backdrop`,
    # the machine to drive) and its start button starts.
    steps = start(level, objective(level))
    i = steps.index(eq("/HUD/Objective/Start.shown", True))
    head = [x for x in steps[:i] if x not in (eq("/HUD/Objective.shown", True),)]
    head = head[:head.index(eq("/Levels/Level%d.shown" % level, True)) + 1]
    return head + [eq("/HUD/Skip.shown", skip_shown), {"until": "/HUD/Objective.shown", "eq": True, "within": 7},
                   eq("/HUD/Objective/Objective.Text.text", objective(level)), eq("timeScale", 0),
                   ] + (framed(machine=backdrop) if backdrop else []) + tap("/HUD/Objective/Start") + [{"frames": 2}, eq("/HUD/InPlay.shown", True),
                   eq("GameController::timestart", True), eq("timeScale", 1)]

def truck_then_excavator(level, script, workspot=None, views=False):
    # `views`: the truck is driven in its second view; the hand-over's camera wins over it, and
    # the excavator is then driven in its own second view.
    L = "/Levels/Level%d" % level
    # The crash intro of LevelManager4 offers no skip.
    steps = intro_then_start(level, script == "LevelManager1", L + "/Truck") + untouched(level) + [
        eq("/Controls/TruckControls.shown", True), eq("GameController.Presentvahicle.name", "Truck")] + framed()
    if views: steps += second_view(L + "/Truck/SecondView")
    steps += drive_into(L, TRUCK_PAD, script + ".Truckreached") + framed()
    steps += [{"until": "GameController.Presentvahicle.name", "eq": "Excavator", "within": 8},
              eq(L + "/Truck.RigidBody.kinematic", True), eq("/Controls/ExcavatorControls.shown", True),
              eq("/Controls/TruckControls.shown", False), eq(L + "/ExaZone.shown", True), eq(L + "/TruckZone.shown", False)]
    if workspot: steps += [{"expect": L + "/Excavator.position", "near": workspot, "tol": 0.3}]
    if views: steps += [eq("view.cameras", [L + "/ExaCamera"]), eq(L + "/Truck/SecondView.shown", False)]
    steps += framed()
    if views: steps += second_view(L + "/Excavator/Cab/SecondView")
    steps += drive_into(L, EXCAVATOR_PAD, script + ".Exareached") + framed()
    steps += [{"until": "GameController::comptri", "eq": True, "within": 8}, {"touches": []}] + framed()
    return steps + collected(level) + finish(level, level)

# `./play` shows this one in its 1280 x 720 window, so it is played at that screen (it needs no
# joystick, so only the HUD's fingers move).
PLAY_SCREEN = [1280, 720]
LEVEL0_SCORE = 93  # what this walk scores: the run is the same every time
write("level00_truck_then_excavator.json",
      "level 0: after the intro the truck is driven into its zone and held there, then the excavator into its own; reward, unlock, back to the menu",
      0, at_screen(PLAY_SCREEN, lambda: truck_then_excavator(0, "LevelManager1") + best_on_the_level_page(0, LEVEL0_SCORE)),
      seed=3, screen=PLAY_SCREEN)
write("level00_second_view_yields_to_the_hand_over.json",
      "level 0: the truck driven in its second view (the HUD's View button); the hand-over to the excavator brings the level's camera back, then the excavator is driven in its own second view",
      0, at_screen(PLAY_SCREEN, lambda: truck_then_excavator(0, "LevelManager1", views=True)), seed=3, screen=PLAY_SCREEN)
for lv in (4, 8, 12, 17):
    d = 40 + lv
    write("level%02d_truck_then_excavator.json" % lv,
          "level %d: after the crash intro the truck is driven into its zone and held there, then the excavator, put at its working spot, into its own; reward, unlock, back to the menu" % lv,
          lv, truck_then_excavator(lv, "LevelManager4", workspot=[-12, 0, d + 4]), seed=lv)

# ------------------------------------------------------------------ drive to the site, then snow: levels 7, 16
def drive_then_snow(level, views=False):
    # `views`: the excavator is driven to the site in its second view; the level's switch to
    # the site's excavator wins over it.
    L = "/Levels/Level%d" % level
    steps = intro_then_start(level, backdrop=L + "/Driver")
    steps = [x for x in steps if x != eq("timeScale", 0)]  # this intro does not freeze the game
    steps += untouched(level) + [eq("/Controls/ExcavatorControls.shown", True), eq("GameController.Presentvahicle.name", "Driver"),
              {"expect": L + "/Driver.position", "near": [0, 0, -60], "tol": 0.3}] + framed()
    if views: steps += second_view(L + "/Driver/Cab/SecondView")
    # Reaching the site hands over to the arm at once: the driving pad goes with the driver.
    steps += drive_into(L, EXCAVATOR_PAD, "LevelManager7.partbool", 15, pad_stays=False)
    steps += [{"frames": 2}, {"touches": []}, {"frames": 1},
              eq(L + "/Part2.shown", True), eq(L + "/Part1.shown", False), eq(L + "/Driver.shown", False),
              eq("GameController.Presentvahicle.name", "Excavator"), eq("/Controls/ArmControls.shown", True),
              eq("/HUD/Progress.shown", True)] + collected(level)
    if views: steps += [eq("view.cameras", [L + "/Part2/Excavator/Cam"]), eq(L + "/Driver/Cab/SecondView.active", False)]
    return steps + snow_rounds(L + "/Part2", "TriggerScript7") + finish(level, level)

write("level07_second_view_yields_to_the_site.json",
      "level 7: the excavator driven to the site in its second view; reaching the site brings the level's camera back on the site's excavator, and the snow is loaded in it",
      7, drive_then_snow(7, views=True), seed=7)
for lv in (7, 16):
    write("level%02d_drive_then_snow.json" % lv,
          "level %d: the excavator driven to the site, then three buckets of snow loaded with the joysticks; reward, unlock, back to the menu" % lv,
          lv, drive_then_snow(lv), seed=lv)

# ------------------------------------------------------------------ a route level lost by collisions
def crash_into_barrier(n):
    # Level 2's first barrier stands at the road's right edge, 20 m ahead: steer a little right
    # into it, back off straight, and drive into it again. The pedals are the on-screen ones;
    # the slight steer is the driving axis, which the arrow buttons (full lock) cannot give.
    col = "/Levels/Level2/Truck.VehicleCollision.colval"
    go, back = TRUCK_PAD + "/Accelerate", TRUCK_PAD + "/Brake"
    steps = [{"axes": {"Horizontal": 0.2}}] + hold(2, go) + [{"until": col, "eq": 1, "within": 8}]
    for k in range(2, n + 1):
        steps += [{"axes": {"Horizontal": 0}}, {"touches": [finger(2, go, "ended"), finger(3, back, "began")]}, {"seconds": 1.5},
                  {"axes": {"Horizontal": 0.2}}, {"touches": [finger(3, back, "ended"), finger(2, go, "began")]},
                  {"until": col, "eq": k, "within": 6}]
        if k < n: steps += [eq("GameController::failtri", False)]
    return steps + [{"axes": {"Horizontal": 0}}, {"touches": [finger(2, go, "ended")]}, {"frames": 1}, {"touches": []}]

write("level02_three_collisions.json", "level 2: the truck driven into a barrier three times loses the level; no pay, no unlock, back to the menu",
      2, truck_start(2, objective(2)) + [eq("/HUD/Collisions.shown", True), eq("/HUD/Collisions/Count.Text.text", "Collissions Left\n3")]
      + framed() + crash_into_barrier(3) + framed() + [
          eq("/HUD/Collisions/Count.Text.text", "Collissions Left\n0"), eq("GameController::failtri", True),
          {"until": "/HUD/Failed.shown", "eq": True, "within": 3},
          eq("/HUD/Complete.shown", False), eq("timeScale", 0), eq("pref:coins", 50), eq("pref:Levelunlocked", 2),
          ] + tap("/HUD/Failed/MainMenu") + [{"frames": 2}, eq("scene", 0)], seed=2)

# ------------------------------------------------------------------ the menu walks
# menu_shop_settings_and_reward.json and menu_opens_level_1.json beside these are written by
# hand against the menu scene (content/tools/build_menu.py).

# ------------------------------------------------------------------ a level lost on time
write("level19_time_runs_out.json", "level 19 started and left alone: the time runs out, the failure panel shows, nothing is paid or unlocked",
      19, start(19, objective(19))[:start(19, objective(19)).index({"frames": 2}, 12)] + [
          {"frames": 2}, eq("/Controls/TruckControls.shown", True)] + framed() + [
          {"until": "GameController::failtri", "eq": True, "within": 82},
          {"expect": "GameController.timecounter", "lt": 1},
          {"until": "/HUD/Failed.shown", "eq": True, "within": 3},
          eq("/HUD/Complete.shown", False), eq("timeScale", 0), eq("pref:coins", 50), eq("pref:Levelunlocked", 19),
          ] + tap("/HUD/Failed/Restart") + [{"frames": 2}, eq("scene", 1), eq("/HUD/Objective.shown", True),
          eq("/Levels/Level19.shown", True)])
