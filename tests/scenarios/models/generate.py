#!/usr/bin/env python3
# Writes the modelled-rig scenarios in this folder: each loads a shipped machine prefab, moves
# every joint to the ends of its travel through the channels and keys a player uses, and
# checks that the joints got there and that the modelled rams followed: each ram's cylinder
# faces its rod's pin at the angle the model's pins give for that pose (worked out here from
# content/models/*.glb, as the scene tools place the objects from it).
# The JSON files are the tests; edit them here and run `python3 tests/scenarios/models/generate.py`.
import json, math, os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.environ.get("CONSTRUCTSIM_SCENARIO_OUT") or HERE
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "content", "tools"))
import glb_nodes  # noqa: E402


def rot_x(p, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (p[0], p[1] * c - p[2] * s, p[1] * s + p[2] * c)


def pin(model, name):
    return tuple(glb_nodes.nodes(model)[name]["position"])


def cylinder_pitch(model, cylinder, joint, rod, angle):
    """The x angle (degrees, 0..360) at which `cylinder` (a child of the joint's parent) faces
    `rod` (a child of `joint`) when the joint stands at `angle` about x."""
    a = pin(model, cylinder)
    j = pin(model, joint)
    b = tuple(p + q for p, q in zip(j, rot_x(pin(model, rod), angle)))
    d = tuple(q - p for p, q in zip(a, b))
    return round(math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2]))) % 360.0, 2)


def eq(sel, v): return {"expect": sel, "eq": v}
def near(sel, v, tol): return {"expect": sel, "near": v, "tol": tol}
def between(sel, lo, hi): return {"expect": sel, "between": [lo, hi]}
def channels(**v): return {"pref": {k: {"float": float(x)} for k, x in v.items()}}


def excavator():
    # The boom (y1 < 0 lowers it to 30) and the dipper (y > 0 opens it to 291) together, the
    # boom back up (y1 > 0, to 341), then the cab swings (x > 0). At 60 frames a second each
    # joint settles within a step of its limit value; each ram's cylinder then lies between the
    # angles the model gives for the two ends of that step. (The shipped bucket carries no
    # script that turns it; its ram is checked at rest.)
    X = "/Excavator/Cab"
    pitch = lambda *a: cylinder_pitch("excavator", *a)
    boom = lambda lo, hi: between(X + "/BoomRamCylinder.euler[0]", *sorted((pitch("BoomRamCylinder", "Boom", "BoomRamRod", lo),
                                                                            pitch("BoomRamCylinder", "Boom", "BoomRamRod", hi))))
    steps = [{"frames": 1},
             near(X + "/BoomRamCylinder.euler[0]", pitch("BoomRamCylinder", "Boom", "BoomRamRod", 341), 0.05),
             near(X + "/Boom/DipperRamCylinder.euler[0]", pitch("DipperRamCylinder", "Dipper", "DipperRamRod", 29), 0.05),
             near(X + "/Boom/Dipper/BucketRamCylinder.euler[0]", pitch("BucketRamCylinder", "Bucket", "BucketRamRod", 20), 0.05),
             channels(y1=-1, y=1), {"seconds": 8},
             between(X + "/Boom.euler[0]", 28.7, 30.0), between(X + "/Boom/Dipper.euler[0]", 290.7, 291.01),
             boom(28.6, 30.1),
             between(X + "/Boom/DipperRamCylinder.euler[0]", *sorted((pitch("DipperRamCylinder", "Dipper", "DipperRamRod", 290.6),
                                                                      pitch("DipperRamCylinder", "Dipper", "DipperRamRod", 291.1)))),
             channels(y=0, y1=1), {"seconds": 5},
             between(X + "/Boom.euler[0]", 340.99, 341.3), boom(340.9, 341.4),
             channels(y1=0, x=1), {"seconds": 2},
             between(X + ".euler[1]", 25, 35),
             # The cab's swing carries the arm and its rams: their angles in the cab stay.
             boom(340.9, 341.4)]
    return {"name": "the modelled excavator's boom, dipper and cab reach the ends of their travel and the rams "
                    "follow them",
            "scenes": {"1": {"format": 1, "name": "ModelledExcavator", "objects": [
                {"name": "Excavator", "prefab": "content/prefabs/Excavator.json"}]}},
            "start": 1, "steps": steps}


def dump_truck():
    # LeftControl with R tips the body to -50 (310), the ram following; G swings the tailgate
    # open (70 about x); LeftControl with T lowers the body again.
    T = "/Truck"
    # The rod's pin sits on the Box, the Box on the Bed: the pose is the Bed's angle.
    bed, box = pin("dump_truck", "Bed"), pin("dump_truck", "Box")
    rod = tuple(p + q for p, q in zip(box, pin("dump_truck", "BodyRamRod")))
    a = tuple(p + q for p, q in zip(pin("dump_truck", "Chassis"), pin("dump_truck", "BodyRamCylinder")))
    def tipped(angle):
        b = tuple(p + q for p, q in zip(bed, rot_x(rod, angle)))
        d = tuple(q - p for p, q in zip(a, b))
        return round(math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2]))) % 360.0, 2)
    steps = [{"frames": 1}, near(T + "/Chassis/BodyRamCylinder.euler[0]", tipped(0), 0.05),
             {"keys": {"LeftControl": "down", "R": "down"}}, {"seconds": 3.5},
             between(T + "/Bed.euler[0]", 309.5, 310.01),
             near(T + "/Chassis/BodyRamCylinder.euler[0]", tipped(-50), 0.3),
              {"keys": {"R": "up"}}, {"frames": 1}, {"keys": {"G": "down"}}, {"frames": 1}, {"keys": {"G": "up"}},
              {"seconds": 3}, near(T + "/Bed/Tailgate.euler[0]", 70, 0.5),
              {"keys": {"T": "down"}}, {"seconds": 3.5},
              between(T + "/Bed.euler[0]", 0, 0.01),
              near(T + "/Chassis/BodyRamCylinder.euler[0]", tipped(0), 0.1)]
    # The truck stands still on its wheels' colliders over nothing: kinematic, so it stays put.
    return {"name": "the modelled dump truck tips its body with its ram following, and opens its tailgate",
            "scenes": {"1": {"format": 1, "name": "ModelledTruck", "objects": [
                {"name": "Truck", "prefab": "content/prefabs/DumpTruck.json",
                 "overrides": {".": {"RigidBody": {"kinematic": True}}}}]}},
            "start": 1, "steps": steps}


def backhoe_loader():
    # The rear arm from the joysticks: joint 1 on x1 > 0, joint 2 back on y < 0 from its rest at
    # 60 (the boom's stowed end), joint 3 on x > 0, joint 4 on y1 < 0, 30 degrees a second each.
    B = "/Tractor"
    steps = [{"frames": 1}, near(B + "/Rear/J1/J2.euler[0]", 60, 0.001),
             channels(x1=1, y=-1), {"seconds": 2.5},
             between(B + "/Rear/J1.euler[0]", 59.99, 60.01), between(B + "/Rear/J1/J2.euler[0]", 0, 0.01),
             channels(x1=0, y=0, x=1, y1=-1), {"seconds": 2.5},
             between(B + "/Rear/J1/J2/J3.euler[0]", 59.99, 60.01), between(B + "/Rear/J1/J2/J3/J4.euler[0]", 59.99, 60.01)]
    return {"name": "the modelled backhoe loader's rear joints travel from their stowed rest to their far ends",
            "scenes": {"1": {"format": 1, "name": "ModelledTractor", "objects": [
                {"name": "Tractor", "prefab": "content/prefabs/BackhoeLoader.json",
                 "overrides": {".": {"RigidBody": {"kinematic": True}}}}]}},
            "start": 1, "steps": steps}


if __name__ == "__main__":
    for name, make in (("excavator_joints_and_rams", excavator), ("dump_truck_body_ram_and_tailgate", dump_truck),
                       ("backhoe_loader_rear_joints", backhoe_loader)):
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            f.write(json.dumps(make(), indent=1) + "\n")
