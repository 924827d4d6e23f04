# The mobile crane (content/models/mobile_crane.glb), shown in the garage:
#   blender -b -P mobile_crane.py -- OUT.glb
# A four-axle carrier 8 m long with its driving cab, outrigger boxes, the slewing superstructure
# with the crane cab and the telescopic boom (three sections) laid forward, and the hook block.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Model, out_path
from materials import CRANE_RED, CRANE_WHITE, DARK, RUBBER, RIM, GLASS, HEADLIGHT, BEACON, WARNING, YELLOW

m = Model("MobileCrane")
c = m.root.child("Carrier")
c.box((0, 1.05, 0), (2.5, 0.7, 7.6), CRANE_WHITE)
for z in (-3.0, 2.3):
    c.box((0, 0.95, z), (2.6, 0.4, 0.5), DARK)                        # outrigger boxes
    c.box((0, 0.96, z), (2.62, 0.08, 0.52), WARNING)
c.box((-0.55, 1.95, 3.2), (1.3, 1.2, 1.1), CRANE_RED)                 # driving cab
c.box((-0.55, 2.2, 3.76), (1.15, 0.55, 0.02), GLASS)
c.box((-1.21, 2.2, 3.2), (0.02, 0.55, 0.8), GLASS)
c.box((-0.55, 1.6, 3.77), (1.0, 0.1, 0.03), HEADLIGHT)
s = m.root.child("Superstructure", (0, 1.4, -1.6))
s.cylinder((0, 0, 0), (0, 0.2, 0), 1.0, DARK, segments=16)            # slewing ring
s.box((0, 0.6, -0.2), (2.2, 0.8, 2.6), CRANE_RED)
s.box((0, 0.9, -1.45), (2.0, 1.2, 0.5), DARK)                         # counterweight
s.box((0.8, 1.05, 0.9), (0.7, 1.1, 0.9), CRANE_RED)                   # crane cab
s.box((0.8, 1.15, 1.36), (0.6, 0.7, 0.02), GLASS)
s.cylinder((-0.7, 1.0, -1.2), (-0.7, 1.15, -1.2), 0.08, BEACON, segments=8)
# The boom, laid forward over the cab with its sections drawn in.
for k, (w, z0, z1) in enumerate(((0.7, -0.5, 4.2), (0.55, 4.0, 6.2), (0.42, 6.0, 7.4))):
    s.box_between((-0.1, 1.6 + 0.05 * k, z0), (-0.1, 1.3 + 0.05 * k, z1), w, w * 0.9, YELLOW)
s.cylinder((-0.1, 1.1, 0.4), (-0.1, 1.45, 1.6), 0.15, DARK, segments=8)   # luffing ram
s.box((-0.1, 0.9, 7.45), (0.3, 0.4, 0.25), DARK)                        # hook block
for z in (2.6, 1.4, -1.4, -2.6):
    for sx in (-1, 1):
        w = m.root.child("Wheel%s%d" % ("L" if sx < 0 else "R", int(z * 10) + 30), (sx * 1.05, 0.55, z), (0, 0, 90))
        w.tyre(0.55, 0.45, RUBBER, RIM, outward=1 if sx < 0 else -1, lugs=16)
m.export(out_path("mobile_crane.glb"))
