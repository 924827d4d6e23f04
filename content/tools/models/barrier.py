# The road barrier (content/models/barrier.glb): blender -b -P barrier.py -- OUT.glb
# A 3 m plastic safety barrier, 1.2 m tall and 1 m deep at its feet, standing on its origin,
# in red and white sections; the same footprint as the levels' barrier colliders.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Model, out_path
from materials import RED_PLASTIC, WHITE_PLASTIC, BLACK

m = Model("Barrier")
b = m.root.child("Body")
profile = [(0.0, -0.5), (0.0, 0.5), (0.12, 0.5), (0.3, 0.22), (1.2, 0.14), (1.2, -0.14), (0.3, -0.22), (0.12, -0.5)]
for k in range(6):
    x0 = -1.5 + 0.5 * k
    b.prism(profile, x0, x0 + 0.5, RED_PLASTIC if k % 2 == 0 else WHITE_PLASTIC)
for x in (-1.2, 1.2):
    b.box((x, 0.02, 0), (0.3, 0.04, 1.0), BLACK)  # feet
m.export(out_path("barrier.glb"))
