# The log (content/models/log.glb): blender -b -P log.py -- OUT.glb
# A trimmed trunk 2.4 m long along x and 0.5 m thick, centred on its origin (the levels' log
# colliders are 2.4 x 0.5 x 0.5); other lengths scale it along x.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Model, out_path
from materials import BARK, WOOD

m = Model("Log")
g = m.root.child("Trunk")
# Bark with a slight taper and bulge, rings of 12 about the x axis.
g.lathe([(0.2, -1.18), (0.25, -1.1), (0.26, -0.4), (0.245, 0.5), (0.23, 1.1), (0.19, 1.18)], BARK, segments=12, axis="x")
for x, r in ((-1.19, 0.2), (1.19, 0.19)):
    g.cylinder((x - 0.02 * (x > 0) + 0.02 * (x < 0), 0, 0), (x, 0, 0), r - 0.015, WOOD, segments=12)
g.cylinder((0.3, 0.2, 0.05), (0.4, 0.34, 0.1), 0.05, BARK, segments=6)   # branch stubs
g.cylinder((-0.6, -0.05, -0.2), (-0.7, -0.1, -0.34), 0.045, BARK, segments=6)
m.export(out_path("log.glb"))
