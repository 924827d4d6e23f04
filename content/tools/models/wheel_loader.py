# The wheel loader (content/models/wheel_loader.glb), shown in the garage:
#   blender -b -P wheel_loader.py -- OUT.glb
# An articulated loader 6.2 m long with the bucket down: rear engine frame and cab, front frame
# with the lift arms, their rams and the wide bucket, four big treaded wheels.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Model, out_path
from materials import GREEN_PAINT, DARK, STEEL, CHROME, RUBBER, RIM, GLASS, BLACK, HEADLIGHT, BEACON

m = Model("WheelLoader")
b = m.root.child("Body")
b.box((0, 1.25, -1.3), (1.9, 1.0, 2.6), GREEN_PAINT)                  # engine frame
b.prism([(0.75, -2.6), (0.75, -0.2), (1.8, -0.2), (1.95, -1.0), (1.9, -2.5), (1.6, -2.7)], -0.85, 0.85, GREEN_PAINT)
b.box((0, 1.2, -2.75), (2.0, 0.9, 0.3), DARK)                         # counterweight
for k in range(4):
    b.box((0.86, 1.4 + 0.12 * k, -1.5), (0.02, 0.05, 1.0), BLACK)
b.box((0, 1.0, 0.2), (1.1, 0.6, 1.2), DARK)                           # articulation
b.box((0, 1.1, 1.4), (1.6, 0.8, 1.6), GREEN_PAINT)                    # front frame
for sx in (-1, 1):
    for z in (-0.25 + 0.03, 1.1):
        b.box((sx * 0.83, 2.6, z - 0.5), (0.07, 1.7, 0.07), BLACK)   # cab posts
b.box((0, 3.48, -0.2), (1.8, 0.1, 1.7), GREEN_PAINT)                  # cab roof
b.box((0, 2.6, -0.2), (1.6, 1.7, 1.5), GLASS)
b.cylinder((0.6, 3.5, -0.8), (0.6, 3.65, -0.8), 0.08, BEACON, segments=8)
b.cylinder((-0.5, 1.9, -2.0), (-0.5, 2.5, -2.0), 0.07, BLACK, segments=8)  # exhaust
for sx in (-1, 1):
    b.box((sx * 0.6, 2.0, 0.6), (0.2, 0.12, 0.06), HEADLIGHT)
    # Lift arms from the front frame to the bucket, with their rams.
    b.box_between((sx * 0.7, 1.9, 1.0), (sx * 0.7, 0.75, 3.05), 0.2, 0.35, GREEN_PAINT)
    b.cylinder((sx * 0.5, 1.0, 1.1), (sx * 0.5, 1.45, 2.2), 0.1, GREEN_PAINT, segments=10)
    b.cylinder((sx * 0.5, 1.45, 2.2), (sx * 0.5, 1.65, 2.6), 0.06, CHROME, segments=8)
b.box_between((0, 1.6, 1.4), (0, 1.2, 2.7), 0.3, 0.3, GREEN_PAINT)     # tilt link
bucket = [(0.95, 2.8), (1.25, 3.1), (1.1, 3.55), (0.3, 3.7), (0.1, 3.6), (0.15, 2.95)]
for x in (-1.38, 1.38):
    b.prism(bucket, x - 0.03, x + 0.03, STEEL)
for a, c in zip(bucket, bucket[1:]):
    b.box_between((0, a[0], a[1]), (0, c[0], c[1]), 2.76, 0.05, STEEL)
b.box((0, 0.12, 3.65), (2.8, 0.06, 0.2), DARK)                         # cutting edge
for name, sx, z in (("FL", -1, 1.6), ("FR", 1, 1.6), ("RL", -1, -1.6), ("RR", 1, -1.6)):
    w = m.root.child(name, (sx * 1.1, 0.78, z), (0, 0, 90))
    w.tyre(0.78, 0.6, RUBBER, RIM, outward=1 if sx < 0 else -1, lugs=20)
m.export(out_path("wheel_loader.glb"))
