# The dump truck (content/models/dump_truck.glb): blender -b -P dump_truck.py -- OUT.glb
#
# Nodes mirror the truck prefab: Chassis, Cabin, the Bed (the body's hinge at its rear lower
# edge; it tips back, front up, toward -50 about x) with its Box (the body) and the Tailgate
# (hinged on the body's rear top edge; it swings its foot out by 70 degrees) holding its Plate.
# The wheel models sit under Models, turned (0, 0, 90) as the wheel drive turns them, so each
# tyre is drawn about its node's y axis. Two rear axles make the tandem: RL and RR are the
# driven pair, RL2 and RR2 the one ahead of it. The body rams: a cylinder on the chassis and a
# rod on the body, which the Truck script aims at each other every frame.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Model, ram, out_path
from materials import BLUE, DARK, STEEL, CHROME, RUBBER, RIM, GLASS, BLACK, HEADLIGHT, TAILLIGHT, BEACON, WARNING

CHASSIS_AT = (0, 1.1, 0)
CABIN_AT = (0, 2.1, 2.1)
BED_AT = (0, 1.4, -2.9)
BOX_AT = (0, 0.6, 2)
TAILGATE_AT = (0, 1.25, -0.05)
PLATE_AT = (0, -0.6, 0)
WHEEL_R, WHEEL_X = 0.55, 1.1
WHEELS = {"FL": (-1, 2.0), "FR": (1, 2.0), "RL": (-1, -2.0), "RR": (1, -2.0), "RL2": (-1, -0.85), "RR2": (1, -0.85)}
BODY_RANGE = (-50, 0)

m = Model("DumpTruck")
root = m.root

# ------------------------------------------------------------------ chassis
ch = root.child("Chassis", CHASSIS_AT)
for x in (-0.5, 0.5):
    ch.box((x, -0.1, -0.05), (0.16, 0.32, 6.0), BLACK)                  # frame rails
for z in (-2.6, -1.4, 0.2, 1.4):
    ch.box((0, -0.1, z), (1.0, 0.2, 0.12), BLACK)                     # cross members
ch.box((0, -0.35, 2.98), (2.4, 0.32, 0.16), DARK)                     # front bumper
ch.box((0, -0.5, -3.0), (2.2, 0.12, 0.1), DARK)                       # rear under-run bar
for x in (-0.9, 0.9):
    ch.box((x, -0.28, -3.0), (0.3, 0.14, 0.05), TAILLIGHT)
for z, _ in ((2.0, 0), (-2.0, 0), (-0.85, 0)):                       # axle beams
    ch.cylinder((-1.0, WHEEL_R - 1.1, z), (1.0, WHEEL_R - 1.1, z), 0.1, DARK, segments=8)
ch.cylinder((-0.95, -0.35, 0.2), (-0.95, -0.35, 1.05), 0.25, STEEL, segments=12)  # fuel tank
ch.box((0.95, -0.3, 0.6), (0.4, 0.4, 0.6), DARK)                      # battery box
for sx in (-1, 1):                                                   # front wings
    ch.box((sx * 1.1, 0.15, 2.0), (0.55, 0.06, 1.3), BLUE)
    ch.box((sx * 1.1, -0.05, 2.68), (0.55, 0.4, 0.06), BLUE)
    ch.box((sx * 1.1, 0.05, -1.42), (0.55, 0.05, 2.6), DARK)          # rear mudguards
ch.box((0, 0.12, -2.7), (1.2, 0.2, 0.4), DARK)                       # hinge bracket
for x in (-0.45, 0.45):
    ch.cylinder((x - 0.1, BED_AT[1] - 1.1, -2.9), (x + 0.1, BED_AT[1] - 1.1, -2.9), 0.08, STEEL, segments=8)
ch.box((0, -0.15, -2.2), (0.5, 0.14, 0.3), DARK)                      # ram mount

# ------------------------------------------------------------------ cabin (cab over the engine)
cab = root.child("Cabin", CABIN_AT)
cab.box((0, -0.3, 0.0), (2.36, 0.9, 1.6), BLUE)                       # lower cab
cab.prism([(0.15, -0.8), (0.15, 0.78), (0.72, 0.62), (0.72, -0.8)], -1.16, 1.16, BLUE)  # upper, raked front
cab.box((0, 0.77, -0.1), (2.2, 0.08, 1.35), BLUE)                     # roof
cab.box((0, 0.45, 0.72), (2.15, 0.52, 0.02), GLASS, rot=(-16, 0, 0))  # windscreen
for sx in (-1, 1):
    cab.box((sx * 1.175, 0.42, 0.05), (0.02, 0.48, 1.0), GLASS)      # door windows
    cab.box((sx * 1.19, -0.3, 0.05), (0.01, 0.85, 1.05), BLACK)       # door seam
    cab.box((sx * 1.05, 0.0, 0.82), (0.06, 0.6, 0.05), BLACK)         # A pillar
    cab.cylinder((sx * 1.16, 0.55, 0.6), (sx * 1.42, 0.55, 0.75), 0.02, BLACK, segments=6)  # mirror arm
    cab.box((sx * 1.45, 0.45, 0.75), (0.06, 0.4, 0.18), BLACK)        # mirror
    cab.box((sx * 1.2, -0.9, 0.2), (0.12, 0.05, 0.45), DARK)          # step
    cab.box((sx * 0.8, -0.55, 0.81), (0.35, 0.18, 0.03), HEADLIGHT)
cab.box((0, 0.15, -0.82), (1.4, 0.35, 0.02), GLASS)                   # rear window
cab.box((0, -0.45, 0.81), (1.1, 0.45, 0.03), BLACK)                   # grille
for k in range(4):
    cab.box((0, -0.62 + 0.11 * k, 0.83), (1.0, 0.03, 0.02), STEEL)
for x in (-0.6, -0.2, 0.2, 0.6):
    cab.box((x, 0.84, 0.5), (0.12, 0.05, 0.06), BEACON)                # roof marker lights

# ------------------------------------------------------------------ tipping body and tailgate
bed = root.child("Bed", BED_AT)
box = bed.child("Box", BOX_AT)
box.box((0, -0.55, 0), (2.3, 0.1, 4.0), BLUE)                          # floor
for sx in (-1, 1):
    box.prism([(-0.6, -2.0), (-0.6, 2.0), (0.62, 2.0), (0.62, -1.9)], sx * 1.1, sx * 1.2, BLUE)  # walls
    box.box((sx * 1.2, 0.58, 0), (0.08, 0.1, 4.0), BLUE)              # top rails
    for z in (-1.3, -0.4, 0.5, 1.4):
        box.box((sx * 1.22, -0.05, z), (0.06, 1.1, 0.12), BLUE)       # ribs
    box.box((sx * 1.23, -0.45, 0), (0.03, 0.12, 3.9), WARNING)
box.box((0, 0.05, 1.95), (2.4, 1.3, 0.12), BLUE)                      # front wall
box.box((0, 0.72, 2.25), (2.4, 0.08, 0.6), BLUE)                      # canopy lip over the cab
for x in (-0.4, 0.4):
    box.box((x, -0.68, 0), (0.14, 0.16, 3.9), BLACK)                   # long beams under the floor
hinge_y = -BOX_AT[1]
box.box((0, hinge_y + 0.05, -1.95), (1.0, 0.1, 0.15), BLACK)
gate = bed.child("Tailgate", TAILGATE_AT)
for x in (-1.1, 1.1):
    gate.cylinder((x - 0.08, 0, 0), (x + 0.08, 0, 0), 0.06, STEEL, segments=8)  # hinge pins
plate = gate.child("Plate", PLATE_AT)
plate.box((0, 0, 0), (2.3, 1.2, 0.08), BLUE)
for x in (-0.8, 0, 0.8):
    plate.box((x, 0, -0.06), (0.1, 1.15, 0.06), BLUE)
plate.box((0, -0.55, -0.06), (2.3, 0.1, 0.06), BLUE)
plate.box((0, 0.0, -0.09), (0.5, 0.2, 0.01), WARNING)

# ------------------------------------------------------------------ wheels
models = root.child("Models")
for name, (sx, z) in WHEELS.items():
    w = models.child(name, (sx * WHEEL_X, WHEEL_R, z), (0, 0, 90))
    # The node's +y becomes the world's -x under the roll, so a left wheel shows its rim at +y.
    w.tyre(WHEEL_R, 0.42, RUBBER, RIM, outward=1 if sx < 0 else -1, lugs=20)


# ------------------------------------------------------------------ body rams
def body(angle):
    def set_pose():
        bed.rot = (angle, 0, 0)
    return set_pose


sweep = [body(0)] + [body(BODY_RANGE[0] * k / 10) for k in range(11)] + [body(0)]
ram(ch, (0, -0.15, -2.2), box, (0, -0.62, 0.6), 0.11, sweep, sides=(0.0,), paint=DARK, chrome=CHROME,
    names=("BodyRamCylinder", "BodyRamRod"))

m.export(out_path("dump_truck.glb"))
