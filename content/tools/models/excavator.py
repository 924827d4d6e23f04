# The tracked excavator (content/models/excavator.glb): blender -b -P excavator.py -- OUT.glb
#
# Its nodes mirror the excavator prefab: Tracks, the slewing Cab (turns about y) with its
# Window, the Boom, Dipper and Bucket (each pitches about its own x), each pivoted at its
# joint's pin with the prefab's rest angles (boom 341, dipper 29, bucket 20). The joints turn
# through fixed ranges (boom 341..30, dipper 291..30, bucket 301..70), so the parts are drawn
# round their frames to make those ranges the machine's real travel: at rest the boom is
# fully raised (40 degrees) with the stick folded in under it; lowering the boom takes it to
# 9 degrees below level, opening the stick takes it from folded to nearly in line with the
# boom, and the bucket rolls from dumped (mouth down) to curled (mouth up). The rest pose puts
# the bucket where the levels expect it (7.6 m ahead, 2.7 m up).
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import math
from kit import Model, add, sub, mul, norm, ram, out_path
from materials import YELLOW, DARK, STEEL, CHROME, GLASS, BLACK, SEAT, HEADLIGHT, BEACON, WARNING

# Joint pins, in their parents' frames (the prefab's positions).
CAB_AT = (0, 1.4, 0)
BOOM_AT = (0, 0.6, 0.9)          # on the Cab
DIPPER_AT = (0, 1.79, 4.67)      # on the Boom: its tip, 5 m out at 21 degrees in the boom's frame
BUCKET_AT = (0, -1.88, 3.32)     # on the Dipper: 3.8 m down the stick
# The dipper rests one step inside its range (29): resting on the 30 limit itself it could not
# open until first pushed the other way.
BOOM_REST, DIPPER_REST, BUCKET_REST = 341, 29, 20
RANGES = {"Boom": (-19, 30), "Dipper": (-69, 30), "Bucket": (-59, 70)}

m = Model("Excavator")
root = m.root

# ------------------------------------------------------------------ undercarriage
tracks = root.child("Tracks", (0, 0.6, 0))
Y0 = -0.6  # the ground, in the Tracks frame
for side in (-1, 1):
    x = 1.1 * side
    # Side frame with the rollers under it and the two carrier rollers on top.
    tracks.box((x, Y0 + 0.45, 0), (0.36, 0.36, 2.5), DARK)
    tracks.box((x, Y0 + 0.62, 0), (0.42, 0.06, 2.3), YELLOW)  # painted top plate of the frame
    for k in range(5):
        z = -0.9 + 0.45 * k
        tracks.cylinder((x - 0.22, Y0 + 0.16, z), (x + 0.22, Y0 + 0.16, z), 0.11, STEEL, segments=10)
    for z in (-0.5, 0.5):
        tracks.cylinder((x - 0.12, Y0 + 0.77, z), (x + 0.12, Y0 + 0.77, z), 0.08, STEEL, segments=8)
    # Sprocket at the back (toothed), idler at the front.
    tracks.cylinder((x - 0.2, Y0 + 0.45, -1.35), (x + 0.2, Y0 + 0.45, -1.35), 0.34, STEEL, segments=16)
    for k in range(10):
        t = 2 * math.pi * k / 10
        p = (x, Y0 + 0.45 + 0.36 * math.sin(t), -1.35 + 0.36 * math.cos(t))
        tracks.box(p, (0.14, 0.09, 0.09), DARK, rot=(-math.degrees(t), 0, 0))
    tracks.cylinder((x - 0.2, Y0 + 0.45, 1.35), (x + 0.2, Y0 + 0.45, 1.35), 0.34, STEEL, segments=16)
    tracks.cylinder((x - 0.24, Y0 + 0.45, 1.35), (x + 0.24, Y0 + 0.45, 1.35), 0.12, DARK, segments=8)
    # The shoes round the loop: two straight runs and two half circles about the wheels.
    R, half = 0.425, 1.35
    perimeter = 4 * half + 2 * math.pi * R
    count = 42
    for k in range(count):
        s = perimeter * k / count
        c = Y0 + 0.45
        if s < 2 * half:                       # bottom run, back to front
            p, ang, out = (x, c - R, -half + s), 0.0, (0, -1, 0)
        elif s < 2 * half + math.pi * R:       # round the idler
            t = (s - 2 * half) / R
            out = (0, -math.cos(t), math.sin(t))
            p, ang = (x, c - R * math.cos(t), half + R * math.sin(t)), -math.degrees(t)
        elif s < 4 * half + math.pi * R:       # top run, front to back
            p, ang, out = (x, c + R, half - (s - 2 * half - math.pi * R)), 180.0, (0, 1, 0)
        else:                                  # round the sprocket
            t = (s - 4 * half - math.pi * R) / R
            out = (0, math.cos(t), -math.sin(t))
            p, ang = (x, c + R * math.cos(t), -half - R * math.sin(t)), 180.0 - math.degrees(t)
        tracks.box(p, (0.62, 0.07, 0.17), DARK, rot=(ang, 0, 0))
        tracks.box(add(p, mul(out, 0.045)), (0.62, 0.03, 0.04), DARK, rot=(ang, 0, 0))  # grouser
# Car body between the frames and the slewing ring on it.
tracks.box((0, Y0 + 0.55, 0), (1.8, 0.42, 1.6), DARK)
tracks.box((0, Y0 + 0.55, 0), (0.5, 0.3, 2.4), DARK)
tracks.cylinder((0, Y0 + 0.76, 0), (0, Y0 + 1.0, 0), 0.85, BLACK, segments=20)

# ------------------------------------------------------------------ slewing upper
cab = root.child("Cab", CAB_AT)
D = -0.4  # the deck's underside in the Cab frame (1.0 m above the ground)
cab.box((0, D + 0.25, -0.1), (2.5, 0.5, 2.8), YELLOW)                 # main frame / deck
# Counterweight: heavy, rounded at the back, with a warning stripe.
cab.prism([(D, -1.5), (D, -1.9), (D + 0.15, -2.05), (D + 0.95, -2.05), (D + 1.1, -1.9), (D + 1.1, -1.5)],
          -1.25, 1.25, YELLOW)
cab.box((0, D + 0.55, -2.06), (2.3, 0.12, 0.02), WARNING)
cab.box((0, D + 0.85, -0.95), (2.45, 0.6, 1.1), YELLOW)                 # engine hood
for k in range(5):                                                   # hood grille slats
    cab.box((1.23, D + 0.7 + 0.1 * k, -0.95), (0.02, 0.04, 0.8), BLACK)
cab.cylinder((0.75, D + 1.1, -0.7), (0.75, D + 1.55, -0.7), 0.06, BLACK, segments=8)  # exhaust
cab.box((0.82, D + 0.7, 0.7), (0.82, 0.4, 1.1), YELLOW)               # tool box, right front
cab.cylinder((1.2, D + 0.9, 0.2), (1.2, D + 0.9, 1.25), 0.025, BLACK, segments=6)  # hand rail
for z in (0.2, 1.25):
    cab.cylinder((1.2, D + 0.5, z), (1.2, D + 0.92, z), 0.025, BLACK, segments=6)
# Boom foot: two cheek plates either side of the pin.
for x in (-0.34, 0.34):
    cab.prism([(D + 0.5, 0.45), (D + 0.5, 1.35), (BOOM_AT[1] - 0.1, 1.2), (BOOM_AT[1] + 0.22, 0.95),
               (BOOM_AT[1] + 0.15, 0.6)], x - 0.05, x + 0.05, YELLOW)
cab.cylinder((-0.42, BOOM_AT[1], BOOM_AT[2]), (0.42, BOOM_AT[1], BOOM_AT[2]), 0.09, STEEL, segments=10)
cab.box((0, D + 0.55, 1.38), (0.7, 0.12, 0.2), YELLOW)               # boom ram anchor block
# Operator's cab, left front: painted sill, four posts, roof, a seat and the beacon.
CX, CZ, CW, CL = -0.8, 0.5, 0.9, 1.6
cab.box((CX, D + 0.65, CZ), (CW, 0.3, CL), YELLOW)
for px in (CX - CW / 2 + 0.03, CX + CW / 2 - 0.03):
    for pz in (CZ - CL / 2 + 0.03, CZ + CL / 2 - 0.03):
        cab.box((px, D + 1.45, pz), (0.06, 1.3, 0.06), BLACK)
cab.box((CX, D + 2.12, CZ - 0.02), (CW + 0.06, 0.08, CL + 0.1), YELLOW)
cab.box((CX, D + 1.0, CZ - 0.25), (0.45, 0.12, 0.45), SEAT)
cab.box((CX, D + 1.3, CZ - 0.5), (0.45, 0.55, 0.1), SEAT)
cab.cylinder((CX + 0.3, D + 2.16, CZ - 0.6), (CX + 0.3, D + 2.3, CZ - 0.6), 0.07, BEACON, segments=8)
cab.box((CX + 0.25, D + 2.05, CZ + CL / 2 + 0.04), (0.16, 0.08, 0.05), HEADLIGHT)
cab.box((0.0, D + 0.7, 1.38), (0.14, 0.08, 0.04), HEADLIGHT)
# The glass, a node of its own (the prefab's Window), so it draws after the opaque parts.
window = cab.child("Window", (CX, D + 1.45, CZ))
hw, hl = CW / 2 - 0.03, CL / 2 - 0.03
window.box((0, 0, hl), (CW - 0.1, 1.2, 0.02), GLASS)
window.box((0, 0, -hl), (CW - 0.1, 1.2, 0.02), GLASS)
window.box((-hw, 0, 0), (0.02, 1.2, CL - 0.1), GLASS)
window.box((hw, 0, 0), (0.02, 1.2, CL - 0.1), GLASS)

# ------------------------------------------------------------------ boom
boom = cab.child("Boom", BOOM_AT, (BOOM_REST, 0, 0))
K = (0, 1.9, 2.3)  # the knee on the boom's line from foot to tip
T = DIPPER_AT


def offset_outline(points, halfs):
    """A plate outline round a bent centre line (y, z points), half depths per point."""
    top, bottom = [], []
    for i, (p, h) in enumerate(zip(points, halfs)):
        dirs = []
        if i > 0: dirs.append(norm(sub(p, points[i - 1])))
        if i < len(points) - 1: dirs.append(norm(sub(points[i + 1], p)))
        d = norm(add(dirs[0], dirs[-1]))
        n = (0, d[2], -d[1])  # toward the boom's top
        cosine = max(0.5, sum(a * b for a, b in zip(n, (0, dirs[0][2], -dirs[0][1]))))
        top.append(add(p, mul(n, h / cosine)))
        bottom.append(sub(p, mul(n, h / cosine)))
    return [(q[1], q[2]) for q in top + bottom[::-1]]


boom.prism(offset_outline([(0, -0.05, -0.12), (0, 0, 0), K, T, add(T, (0, -0.01, 0.2))],
                          [0.2, 0.24, 0.33, 0.21, 0.15]), -0.25, 0.25, YELLOW)
boom.cylinder((-0.3, 0, 0), (0.3, 0, 0), 0.2, YELLOW, segments=12)
boom.cylinder((-0.32, T[1], T[2]), (0.32, T[1], T[2]), 0.17, YELLOW, segments=12)
boom.cylinder((-0.36, T[1], T[2]), (0.36, T[1], T[2]), 0.07, STEEL, segments=8)
# Lug under the boom for the boom rams, lug on top at the knee for the dipper ram.
d1 = norm(sub(K, (0, 0, 0)))
under = (0, -d1[2], d1[1])
B_ROD = add(mul(K, 0.55), mul(under, 0.34))
boom.box_between(add(mul(K, 0.55), mul(under, 0.1)), B_ROD, 0.5, 0.22, YELLOW)
over = (0, 0.62, -0.78)
C_CYL = add(K, mul(norm(over), 0.55))
boom.box_between(add(K, mul(norm(over), 0.2)), C_CYL, 0.2, 0.3, YELLOW)

# ------------------------------------------------------------------ dipper (stick)
dipper = boom.child("Dipper", DIPPER_AT, (DIPPER_REST, 0, 0))
P = BUCKET_AT
ds = norm(P)
ns = (0, ds[2], -ds[1])  # the stick's outer side
tail = add(mul(ds, -0.75), mul(ns, 0.12))
dipper.prism([(q[1], q[2]) for q in (add(tail, mul(ns, 0.2)), add(mul(ds, 1.2), mul(ns, 0.24)),
                                     add(P, mul(ns, 0.14)), add(P, mul(ds, 0.12)), add(P, mul(ns, -0.15)),
                                     add(mul(ds, 0.6), mul(ns, -0.24)), add(mul(ds, -0.1), mul(ns, -0.22)),
                                     add(tail, mul(ns, -0.14)))], -0.2, 0.2, YELLOW)
dipper.cylinder((-0.24, 0, 0), (0.24, 0, 0), 0.18, YELLOW, segments=12)
dipper.cylinder((-0.24, tail[1], tail[2]), (0.24, tail[1], tail[2]), 0.12, YELLOW, segments=10)
dipper.cylinder((-0.22, P[1], P[2]), (0.22, P[1], P[2]), 0.13, YELLOW, segments=10)
D_CYL = add(mul(ds, 0.35), mul(ns, 0.4))
dipper.box_between(add(mul(ds, 0.35), mul(ns, 0.15)), D_CYL, 0.22, 0.24, YELLOW)

# ------------------------------------------------------------------ bucket
bucket = dipper.child("Bucket", BUCKET_AT, (BUCKET_REST, 0, 0))
# Side profile (y, z) of the shell: from the back edge over the pin, round the front and down
# to the lip; the mouth (lip to back edge) faces the machine, as a digging bucket's does.
shell = [(0.05, -0.35), (0.2, -0.05), (0.18, 0.4), (-0.15, 0.65), (-0.55, 0.68), (-0.9, 0.45), (-1.05, 0.05), (-1.0, -0.3)]
for x in (-0.56, 0.56):
    bucket.prism(shell, x - 0.03, x + 0.03, STEEL)
for a, b in zip(shell, shell[1:]):
    bucket.box_between((0, a[0], a[1]), (0, b[0], b[1]), 1.1, 0.05, STEEL)
lip, before = shell[-1], shell[-2]
tooth = norm(sub((0, lip[0], lip[1]), (0, before[0], before[1])))
for k in range(5):
    x = -0.44 + 0.22 * k
    base = (x, lip[0], lip[1])
    bucket.cylinder(base, add(base, mul(tooth, 0.22)), 0.06, DARK, segments=4, radius_b=0.015)
bucket.box((0, lip[0], lip[1]), (1.12, 0.09, 0.1), DARK)  # cutting edge
for x in (-0.18, 0.18):
    bucket.box_between((x, 0.1, -0.05), (x, 0.3, 0.42), 0.06, 0.28, STEEL)
bucket.cylinder((-0.26, 0, 0), (0.26, 0, 0), 0.1, STEEL, segments=10)
E_ROD = (0, 0.3, 0.42)
bucket.cylinder((-0.2, E_ROD[1], E_ROD[2]), (0.2, E_ROD[1], E_ROD[2]), 0.07, STEEL, segments=8)


# ------------------------------------------------------------------ rams
def pose(node, angle):
    def set_pose():
        node.rot = (angle, 0, 0)
    return set_pose


def rest():
    boom.rot, dipper.rot, bucket.rot = (BOOM_REST, 0, 0), (DIPPER_REST, 0, 0), (BUCKET_REST, 0, 0)


def sweep(node, lo, hi, steps=12):
    return [rest] + [pose(node, lo + (hi - lo) * k / steps) for k in range(steps + 1)] + [rest]


ram(cab, (0, D + 0.55, 1.38), boom, B_ROD, 0.1, sweep(boom, *RANGES["Boom"]), sides=(-0.24, 0.24),
    paint=YELLOW, chrome=CHROME, names=("BoomRamCylinder", "BoomRamRod"))
ram(boom, C_CYL, dipper, tail, 0.1, sweep(dipper, *RANGES["Dipper"]), paint=YELLOW, chrome=CHROME,
    names=("DipperRamCylinder", "DipperRamRod"))
ram(dipper, D_CYL, bucket, E_ROD, 0.085, sweep(bucket, *RANGES["Bucket"]), paint=YELLOW, chrome=CHROME,
    names=("BucketRamCylinder", "BucketRamRod"))
rest()

m.export(out_path("excavator.glb"))
