# The backhoe loader (content/models/backhoe_loader.glb): blender -b -P backhoe_loader.py -- OUT.glb
#
# Nodes mirror the tractor prefab: Body, Hood, the Cab with its doors (DoorL, DoorR: hinged on
# their front edges, about their own y) and pop-out rear windows (WinL, WinR); the front loader
# (Front, pivot of the Arm; the Arm's Plate carries the bucket Lip, the Forks and the clamps);
# the rear arm (Rear; J1 the swing post, J2 the boom, J3 the dipper, J4 the bucket holder with
# RearBucket); the stabilisers LiftL and LiftR; wheel models FL, FR (small, steered) and RL, RR
# (big, driven) under Models, turned (0, 0, 90) as the wheel drive turns them.
#
# The rear joints turn 0..60 about x, positive swinging a part that points back upward, so
# each is drawn to start at the stowed end of its travel: the boom rests at 60 (raised 30
# degrees; it lowers to 30 below level at 0 and the swing post lifts it to upright), the
# dipper and the bucket rest at 0 (folded in, curled) and open out toward 60. The loader arm
# rests raised at 0 and lowers its bucket to the ground at 40; its plate keeps the bucket
# level as the arm moves, and tilting the plate (0..50) dumps it.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import math
from kit import Model, add, sub, mul, ram, out_path, from_model, to_model, rot_x
from materials import YELLOW, DARK, STEEL, CHROME, RUBBER, RIM, GLASS, BLACK, SEAT, HEADLIGHT, TAILLIGHT, BEACON

CAB_AT = (0, 2.1, -1.0)
FRONT_AT = (0, 1.75, 0.35)
ARM_TIP = (0, 0.78, 2.75)          # the plate's pin, in the Arm's frame (15.8 degrees up, 2.86 m)
REAR_AT = (0, 1.55, -2.35)
J2_AT, J2_REST = (0, 0.35, -0.35), 60
BOOM_LEN, BOOM_DOWN = 2.6, 30      # the boom points back and 30 degrees down in its own frame
DIPPER_LEN = 2.2
LIFT_AT = {"LiftL": (-1.0, 1.0, -2.3), "LiftR": (1.0, 1.0, -2.3)}
# The wheel drive seats every wheel model one shared radius (0.65) above its ground contact,
# so the big rear tyres and the small front ones stay within 5 cm of it.
WHEELS = {"FL": (-1, 1.5, 0.6), "FR": (1, 1.5, 0.6), "RL": (-1, -1.2, 0.7), "RR": (1, -1.2, 0.7)}
WHEEL_X = {0.6: 0.95, 0.7: 1.0}

m = Model("BackhoeLoader")
root = m.root

# ------------------------------------------------------------------ body and hood
body = root.child("Body", (0, 1.3, 0))
body.box((0, -0.35, -0.1), (1.0, 0.5, 4.3), DARK)                      # main frame
body.box((0, 0.05, -1.1), (1.9, 0.25, 2.2), YELLOW)                    # cab deck over the rear axle
for sx in (-1, 1):
    body.prism([(0.2, -2.0), (0.4, -1.7), (0.48, -1.2), (0.4, -0.7), (0.2, -0.4), (0.12, -0.4), (0.3, -0.8),
                (0.36, -1.2), (0.3, -1.6), (0.12, -2.0)], sx * 0.7, sx * 1.32, YELLOW)  # rear wings
    body.box((sx * 1.02, -0.5, -2.35), (0.24, 0.5, 0.3), YELLOW)        # stabiliser housing
    body.box((sx * 0.72, -0.45, -0.35), (0.12, 0.05, 0.3), DARK)        # step
body.box((0, -0.1, -2.35), (1.8, 0.5, 0.35), YELLOW)                   # rear frame carrying the backhoe
for sx in (-1, 1):
    body.box((sx * 0.8, -0.05, -2.53), (0.12, 0.1, 0.02), TAILLIGHT)
body.cylinder((-1.0, -0.55, 1.5), (1.0, -0.55, 1.5), 0.09, DARK, segments=8)   # front axle
body.cylinder((-1.0, -0.55, -1.2), (1.0, -0.55, -1.2), 0.12, DARK, segments=8)  # rear axle
hood = root.child("Hood", (0, 1.9, 1.2))
hood.prism([(-0.55, -0.9), (-0.55, 1.15), (0.1, 1.15), (0.3, 0.9), (0.35, -0.9)], -0.6, 0.6, YELLOW)
hood.box((0, -0.2, 1.17), (0.9, 0.55, 0.04), BLACK)                    # grille
for k in range(4):
    hood.box((0, -0.38 + 0.12 * k, 1.2), (0.8, 0.03, 0.02), STEEL)
for sx in (-1, 1):
    hood.box((sx * 0.48, 0.12, 1.1), (0.18, 0.12, 0.1), HEADLIGHT)
hood.cylinder((0.35, 0.3, -0.5), (0.35, 0.95, -0.5), 0.06, BLACK, segments=8)  # exhaust
hood.box((0, -0.7, 1.25), (1.3, 0.3, 0.2), DARK)                       # front weight / bumper

# ------------------------------------------------------------------ cab, doors and windows
cab = root.child("Cab", CAB_AT)
W, L, lo, hi = 0.95, 0.95, -0.75, 0.95
for sx in (-1, 1):
    for sz in (-1, 1):
        cab.box((sx * (W - 0.03), (lo + hi) / 2, sz * (L - 0.03)), (0.07, hi - lo, 0.07), BLACK)
cab.box((0, hi + 0.05, 0), (2 * W + 0.2, 0.1, 2 * L + 0.2), YELLOW)    # roof
cab.box((0, 0.15, L - 0.03), (2 * W - 0.1, 1.7, 0.02), GLASS)         # front screen
cab.box((0, 0.15, -L + 0.03), (2 * W - 0.1, 1.7, 0.02), GLASS)        # rear screen
cab.box((0, -0.5, -0.1), (0.55, 0.12, 0.55), SEAT)
cab.box((0, -0.15, -0.38), (0.55, 0.6, 0.12), SEAT)
cab.box((0, -0.35, 0.6), (0.3, 0.55, 0.3), DARK)                       # steering column
cab.cylinder((0, -0.05, 0.5), (0, 0.0, 0.45), 0.2, BLACK, segments=12)  # wheel
cab.cylinder((0.7, hi + 0.1, -0.7), (0.7, hi + 0.25, -0.7), 0.08, BEACON, segments=8)
for sx in (-1, 1):
    cab.box((sx * 0.6, hi + 0.04, L + 0.05), (0.16, 0.08, 0.06), HEADLIGHT)  # work lights
# Doors: hinged on the front post, the door running back from the hinge; the Cabin script
# swings each about its own y (the left +70 opens outward, the right -70).
for name, sx in (("DoorL", -1), ("DoorR", 1)):
    door = cab.child(name, (sx * W, 0.05, 0.85))
    door.box((0, 0, -0.5), (0.03, 1.55, 1.0), GLASS)
    door.box((0, -0.78, -0.5), (0.05, 0.06, 1.0), YELLOW)
    door.box((0, 0.78, -0.5), (0.05, 0.06, 1.0), YELLOW)
    door.box((0, 0, -0.98), (0.05, 1.55, 0.05), YELLOW)
    door.box((sx * 0.04, -0.05, -0.9), (0.04, 0.04, 0.12), BLACK)     # handle
for name, sx in (("WinL", -1), ("WinR", 1)):
    win = cab.child(name, (sx * W, 0.35, -0.1))
    win.box((0, 0, -0.38), (0.03, 1.0, 0.72), GLASS)
    win.box((0, 0, -0.75), (0.04, 1.0, 0.04), BLACK)

# ------------------------------------------------------------------ front loader
front = root.child("Front", FRONT_AT)
arm = front.child("Arm")
knee = (0, 0.75, 1.5)
for sx in (-1, 1):
    x = sx * 0.78
    arm.box_between((x, 0, 0), (x, knee[1], knee[2]), 0.14, 0.28, YELLOW)
    arm.box_between((x, knee[1], knee[2]), (x, ARM_TIP[1], ARM_TIP[2]), 0.14, 0.26, YELLOW)
    arm.cylinder((x - 0.1, 0, 0), (x + 0.1, 0, 0), 0.13, STEEL, segments=10)
    arm.cylinder((x - 0.1, ARM_TIP[1], ARM_TIP[2]), (x + 0.1, ARM_TIP[1], ARM_TIP[2]), 0.1, STEEL, segments=10)
arm.cylinder((-0.78, knee[1] - 0.05, knee[2] + 0.2), (0.78, knee[1] - 0.05, knee[2] + 0.2), 0.08, YELLOW, segments=10)
det = front.child("Det", (0, 0, 0.3))
plate = arm.child("Plate", ARM_TIP)
plate.box((0, -0.05, -0.05), (1.7, 0.12, 0.1), STEEL)                  # quick-hitch bar
plate.box((0, 0.12, -0.05), (0.2, 0.4, 0.1), STEEL)                    # lug for the tilt ram
tool = plate.child("FrontBucketTool")
lip = tool.child("Lip")
# The bucket, level with the ground at rest; its mouth faces forward, its pin at the back top.
profile = [(0.15, -0.05), (-0.35, -0.1), (-0.75, 0.05), (-0.8, 0.75), (-0.6, 0.8), (-0.25, 0.35), (0.1, 0.25)]
for x in (-1.17, 1.17):
    lip.prism(profile, x - 0.03, x + 0.03, YELLOW)
for a, b in zip(profile[:5], profile[1:5]):
    lip.box_between((0, a[0], a[1]), (0, b[0], b[1]), 2.34, 0.05, YELLOW)
lip.box((0, -0.8, 0.85), (2.36, 0.06, 0.2), DARK)                     # cutting edge
lip.box_between((0, 0.15, -0.05), (0, 0.1, 0.25), 2.34, 0.05, YELLOW)   # top plate
lip.cylinder((-0.85, 0, 0), (0.85, 0, 0), 0.07, STEEL, segments=8)
forks = plate.child("Forks")
forks.box((0, -0.1, 0.08), (1.6, 0.5, 0.08), DARK)                     # carriage
for name, x in (("ForkL", -0.6), ("ForkR", 0.6)):
    f = forks.child(name, (x, -0.3, 0.5))
    f.box((0, 0, 0.1), (0.12, 0.06, 1.2), STEEL)
    f.box((0, 0.25, -0.5), (0.12, 0.55, 0.06), STEEL)
lift = plate.child("FrontLiftTool")
for name, x in (("ClampL", -0.8), ("ClampR", 0.8)):
    c = lift.child(name, (x, 0, 0.4))
    c.box((0, 0, 0), (0.1, 0.6, 0.8), STEEL)
    c.box((0, 0.25, -0.35), (0.6, 0.08, 0.08), DARK)

# ------------------------------------------------------------------ rear arm
rear = root.child("Rear", REAR_AT)
j1 = rear.child("J1")
j1.box((0, 0.1, -0.2), (0.55, 0.75, 0.45), YELLOW)                    # swing post
j1.cylinder((0, -0.3, -0.2), (0, 0.5, -0.2), 0.18, DARK, segments=10)  # its king pin
j2 = j1.child("J2", J2_AT, (J2_REST, 0, 0))
tipdir = (0, -math.sin(math.radians(BOOM_DOWN)), -math.cos(math.radians(BOOM_DOWN)))
J3_AT = mul(tipdir, BOOM_LEN)
bend = add(mul(J3_AT, 0.45), rot_x(mul(tipdir, 0.45), 90))  # the boom's hump, off its line
j2.box_between((0, 0, 0), bend, 0.3, 0.34, YELLOW)
j2.box_between(bend, J3_AT, 0.3, 0.3, YELLOW)
j2.cylinder((-0.2, 0, 0), (0.2, 0, 0), 0.17, YELLOW, segments=10)
j2.cylinder((-0.2, J3_AT[1], J3_AT[2]), (0.2, J3_AT[1], J3_AT[2]), 0.15, YELLOW, segments=10)


def rest_to(node, p):
    """A point given as an offset from the Rear frame's origin at rest, in node's frame."""
    return from_model(node, add(REAR_AT, p))


j3 = j2.child("J3", J3_AT)
j3_world = sub(to_model(j3, (0, 0, 0)), REAR_AT)
# The dipper, folded at rest: straight down and 20 degrees in toward the machine.
fold = (0, -math.cos(math.radians(20)), math.sin(math.radians(20)))
J4_AT = rest_to(j3, add(j3_world, mul(fold, DIPPER_LEN)))
d_tail = rest_to(j3, add(j3_world, mul(fold, -0.5)))
j3.box_between(d_tail, J4_AT, 0.26, 0.3, YELLOW)
j3.cylinder((-0.16, J4_AT[1], J4_AT[2]), (0.16, J4_AT[1], J4_AT[2]), 0.12, YELLOW, segments=10)
j3.cylinder((-0.16, d_tail[1], d_tail[2]), (0.16, d_tail[1], d_tail[2]), 0.11, YELLOW, segments=10)
j4 = j3.child("J4", J4_AT)
j4.cylinder((-0.2, 0, 0), (0.2, 0, 0), 0.09, STEEL, segments=8)
j4.box_between((0, 0, 0), (0, 0.12, -0.25), 0.18, 0.1, STEEL)           # link to the bucket ram
j4_world = sub(to_model(j4, (0, 0, 0)), REAR_AT)
# The digging bucket, curled at rest (mouth up, teeth toward the machine); the wide bucket, the
# baffle plate and the grab hang from the same pin.
shell = [(0.0, -0.12), (-0.35, -0.1), (-0.55, 0.15), (-0.5, 0.45), (-0.28, 0.65), (0.02, 0.72)]
local = lambda y, z: rest_to(j4, add(j4_world, (0, y, z)))
for name, width in (("RearBucket", 0.8), ("RearBucketWide", 1.5)):
    b = j4.child(name, (0, -0.3, 0))
    at = lambda y, z: sub(local(y, z), (0, -0.3, 0))
    outline = [(at(y, z)[1], at(y, z)[2]) for y, z in shell]
    for x in (-width / 2, width / 2):
        b.prism(outline, x - 0.025, x + 0.025, DARK)
    for (ya, za), (yb, zb) in zip(shell, shell[1:]):
        b.box_between(at(ya, za), at(yb, zb), width, 0.04, DARK)
    tooth_from, tooth_to = at(0.02, 0.72), at(0.2, 0.88)
    for k in range(int(width / 0.2)):
        x = -width / 2 + 0.1 + 0.2 * k
        b.cylinder(add(tooth_from, (x, 0, 0)), add(tooth_to, (x, 0, 0)), 0.045, STEEL, segments=4, radius_b=0.012)
    b.box_between(add(at(0, -0.12), (0, 0, 0)), (0, 0.3, 0), 0.2, 0.1, DARK)  # lugs up to the pin
baffle = j4.child("Baffle", (0, -0.3, 0))
baffle.box((0, -0.1, 0), (1.8, 0.9, 0.08), STEEL)
ticks = j4.child("Ticks")
jaw = ticks.child("Jaw", (0, -0.4, 0))
for x in (-0.12, 0.12):
    jaw.box_between((x, 0.35, 0), (x, -0.45, 0.25), 0.06, 0.3, DARK)

# ------------------------------------------------------------------ stabilisers
for name, pos in LIFT_AT.items():
    leg = root.child(name, pos)
    leg.box((0, -0.05, 0), (0.16, 0.9, 0.2), DARK)
    leg.box((0, -0.52, 0), (0.36, 0.06, 0.4), DARK)                    # foot pad

# ------------------------------------------------------------------ wheels
models = root.child("Models")
for name, (sx, z, r) in WHEELS.items():
    w = models.child(name, (sx * WHEEL_X[r], r, z), (0, 0, 90))
    w.tyre(r, 0.34 if r < 0.65 else 0.5, RUBBER, RIM, outward=1 if sx < 0 else -1, lugs=16 if r < 0.65 else 22)


# ------------------------------------------------------------------ rams
def joint(node, angle):
    def set_pose():
        node.rot = (angle, 0, 0)
    return set_pose


def rest():
    for n in (j1, j3, j4, arm, plate):
        n.rot = (0, 0, 0)
    j2.rot = (J2_REST, 0, 0)


def sweep(node, lo, hi, steps=10):
    return [rest] + [joint(node, lo + (hi - lo) * k / steps) for k in range(steps + 1)] + [rest]


boom_under = add(mul(J3_AT, 0.35), rot_x(mul(tipdir, 0.25), -90))
ram(j1, (0, -0.25, 0.05), j2, boom_under, 0.09, sweep(j2, 0, 60), paint=YELLOW, chrome=CHROME,
    names=("BoomRamCylinder", "BoomRamRod"))
boom_top = add(bend, rot_x(mul(tipdir, 0.3), 90))
ram(j2, boom_top, j3, d_tail, 0.08, sweep(j3, 0, 60), paint=YELLOW, chrome=CHROME,
    names=("DipperRamCylinder", "DipperRamRod"))
ram(j3, rest_to(j3, add(j3_world, add(mul(fold, 0.3), (0, 0, -0.28)))), j4, (0, 0.12, -0.25), 0.07,
    sweep(j4, 0, 60), paint=YELLOW, chrome=CHROME, names=("BucketRamCylinder", "BucketRamRod"))
ram(root, (0, 1.0, 0.55), arm, (0, 0.35, 1.2), 0.08, sweep(arm, 0, 40), sides=(-0.78, 0.78),
    paint=YELLOW, chrome=CHROME, names=("LiftRamCylinder", "LiftRamRod"))
ram(arm, (0, 0.75, 1.7), plate, (0, 0.3, -0.05), 0.07, sweep(plate, -40, 50), paint=YELLOW, chrome=CHROME,
    names=("TiltRamCylinder", "TiltRamRod"))
rest()

m.export(out_path("backhoe_loader.glb"))
