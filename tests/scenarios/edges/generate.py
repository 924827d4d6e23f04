#!/usr/bin/env python3
# Writes the edge scenarios in this folder, on the shipped gameplay scene and real physics:
# - one per truck level: the truck driven in a straight line at full throttle for 60 s never
#   leaves the site: it climbs the rising ground past the edge, rolls back and stays above the
#   ground, whatever the level then makes of it. The route levels' trucks are turned toward a
#   side edge first (straight ahead their depot would stop them), and the rise costs them no
#   collision;
# - the pause panel's Recover on a truck lying on its roof.
# The JSON files are the tests; edit them here and run `python3 tests/scenarios/edges/generate.py`.
import json, math, os, runpy, types

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.environ.get("CONSTRUCTSIM_SCENARIO_OUT") or HERE

def content():
    # The content tool's tables, read without running its main step.
    return types.SimpleNamespace(**runpy.run_path(os.path.join(HERE, "../../../content/tools/build_content.py")))

C = content()
# How far from the centre the rise's wall stands: the site's half width, the bend, the climb.
REACH = round(C.SITE / 2 + C.RISE_RADIUS * math.sin(math.radians(C.RISE_STEEPEST))
              + C.RISE_CLIMB * math.cos(math.radians(C.RISE_STEEPEST)), 1)
# A truck standing on the ground has its origin a little under the top face (y = 0).
ABOVE_GROUND = -0.5

def eq(sel, v): return {"expect": sel, "eq": v}

def write(file, name, level, steps, seed=1):
    doc = {"name": name, "seed": seed, "screen": [1280, 720],
           "prefs": {"LevelSelected": level, "Levelunlocked": level, "coins": 50, "sound": 1, "music": 1}, "start": 1, "steps": steps}
    with open(os.path.join(OUT, file), "w") as f:
        f.write("{\n" + ",\n".join("  %s: %s" % (json.dumps(k), json.dumps(v)) for k, v in doc.items() if k != "steps"))
        f.write(',\n  "steps": [\n' + ",\n".join("    " + json.dumps(s) for s in steps) + "\n  ]\n}\n")

def start(level):
    # The intro levels show the objective panel after their intro; the others at once.
    return [{"frames": 1}, {"until": "/HUD/Objective.shown", "eq": True, "within": 8},
            {"press": "/HUD/Objective/Start"}, {"frames": 2}, eq("GameController::timestart", True),
            eq("GameController.Presentvahicle.name", "Truck")]

def on_site(truck):
    return [{"expect": truck + ".position[1]", "ge": ABOVE_GROUND},
            {"expect": truck + ".position[0]", "between": [-REACH, REACH]},
            {"expect": truck + ".position[2]", "between": [-REACH, REACH]}]

# ------------------------------------------------------------------ 60 s at full throttle
ROUTE = {"LevelManager3", "LevelManager6"}
TRUCK_PHASE = {"LevelManager1", "LevelManager4"}
SIDE = {90: "east", 180: "south", 270: "west"}

def full_throttle(level, heading):
    truck = "/Levels/Level%d/Truck" % level
    steps = start(level)
    if heading is not None: steps += [{"move": truck, "rotation": [0, heading, 0]}]
    steps += [{"axes": {"Vertical": 1}}]
    for t in range(5, 61, 5):
        steps += [{"seconds": 5}] + on_site(truck)
        if t == 25: steps += [{"expect": truck + ".position[1]", "gt": 20}]  # well up the rise by now
    steps += [{"axes": {"Vertical": 0}}]
    if heading is not None: steps += [eq(truck + ".VehicleCollision.colval", 0)]
    return steps

route_headings = iter([90, 180, 270] * 3)
for level, row in enumerate(C.LEVELS):
    if row["script"] in TRUCK_PHASE:
        write("level%02d_full_throttle.json" % level,
              "level %d: the truck driven straight ahead at full throttle for 60 s climbs the rise past the edge and stays on the site" % level,
              level, full_throttle(level, None), seed=level)
    elif row["script"] in ROUTE:
        heading = next(route_headings)
        write("level%02d_full_throttle.json" % level,
              "level %d: the truck turned %s and driven at full throttle for 60 s climbs the rise past the edge, stays on the site and counts no collision"
              % (level, SIDE[heading]), level, full_throttle(level, heading), seed=level)

# ------------------------------------------------------------------ Recover on a flipped truck
def recover_flipped():
    truck = "/Levels/Level4/Truck"
    safe, heading = [20, 0, 40], 90
    return start(4) + [
        # The truck stands at a safe spot long enough for its pose to be taken ...
        {"move": truck, "position": safe, "rotation": [0, heading, 0]}, {"seconds": 2},
        # ... then lies on its roof elsewhere on the site.
        {"move": truck, "position": [-30, 3, 90], "rotation": [0, 10, 180]}, {"seconds": 3},
        {"expect": truck + ".euler[2]", "near": 180, "tol": 5}, {"expect": truck + ".position[2]", "near": 90, "tol": 3},
        {"press": "/HUD/InPlay/Pause"}, {"frames": 1}, eq("/HUD/Paused.shown", True), eq("timeScale", 0),
        eq("/HUD/Paused/Recover.shown", True),
        {"keys": {"U": "down"}}, {"frames": 1}, {"keys": {"U": "up"}}, {"frames": 1},
        # Back on its wheels where it stood, and the game runs on as after Resume.
        eq("/HUD/Paused.shown", False), eq("timeScale", 1), eq("/HUD/InPlay.shown", True),
        eq("/Controls/TruckControls.shown", True),
        {"expect": truck + ".position", "near": [safe[0], -0.08, safe[2]], "tol": 0.05},
        {"expect": truck + ".euler", "near": [0, heading, 0], "tol": 0.5},
        {"expect": truck + ".RigidBody.velocity", "near": [0, 0, 0], "tol": 0.05},
        {"seconds": 2},
        {"expect": truck + ".position", "near": [safe[0], -0.08, safe[2]], "tol": 0.05},
        {"expect": truck + ".euler[2]", "near": 0, "tol": 0.5},
        # It drives off again.
        {"axes": {"Vertical": 1}}, {"seconds": 2}, {"axes": {"Vertical": 0}},
        {"expect": truck + ".position[0]", "gt": safe[0] + 2},
    ]

write("recover_flipped_truck.json",
      "level 4: the truck lying on its roof is put back on its wheels where it last stood by the pause panel's Recover (its key), and the game resumes",
      4, recover_flipped(), seed=4)
