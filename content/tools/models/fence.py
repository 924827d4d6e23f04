# The site fence panel (content/models/fence.glb): blender -b -P fence.py -- OUT.glb
# A 3.5 m temporary mesh panel 2 m high along x, on two concrete feet, centred on its origin;
# panels set end to end (3.5 m apart) make a fence line.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Model, out_path
from materials import FENCE, CONCRETE, WARNING

m = Model("Fence")
f = m.root.child("Panel")
for x in (-1.72, 1.72):
    f.box((x, 0.08, 0), (0.25, 0.16, 0.6), CONCRETE)                 # feet
    f.cylinder((x, 0.1, 0), (x, 2.05, 0), 0.025, FENCE, segments=6)  # posts
for y in (0.12, 2.02):
    f.cylinder((-1.72, y, 0), (1.72, y, 0), 0.02, FENCE, segments=6)
for k in range(1, 24):                                              # mesh uprights
    x = -1.72 + 3.44 * k / 24
    f.box((x, 1.07, 0), (0.012, 1.9, 0.012), FENCE)
for k in range(1, 10):                                              # and rails
    f.box((0, 0.12 + 1.9 * k / 10, 0), (3.44, 0.012, 0.012), FENCE)
f.box((0, 1.1, 0.02), (1.0, 0.35, 0.01), WARNING)                   # a keep-out sign
m.export(out_path("fence.glb"))
