# The traffic cone (content/models/cone.glb): blender -b -P cone.py -- OUT.glb
# 0.9 m tall, standing on its origin, with two reflective bands.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Model, out_path
from materials import CONE_ORANGE, REFLECTIVE, BLACK

m = Model("Cone")
c = m.root.child("Body")
c.box((0, 0.02, 0), (0.46, 0.04, 0.46), BLACK)
radius = lambda y: 0.2 - 0.16 * (y - 0.04) / 0.86
c.lathe([(radius(0.04), 0.04), (radius(0.9), 0.9)], CONE_ORANGE, segments=16)
for lo, hi in ((0.42, 0.54), (0.64, 0.72)):
    c.lathe([(radius(lo) + 0.006, lo), (radius(hi) + 0.006, hi)], REFLECTIVE, segments=16)
m.export(out_path("cone.glb"))
