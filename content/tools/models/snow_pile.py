# The snow pile (content/models/snow_pile.glb): blender -b -P snow_pile.py -- OUT.glb
# A drift 3 m across (x), 2.4 m deep and 0.8 m high on its origin, the size of a pile stage's
# collider; the smaller stages scale it down.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Model, out_path, mound
from materials import SNOW

m = Model("SnowPile")
mound(m.root.child("Drift"), 1.5, 0.8, 1.2, SNOW, seed=7)
m.export(out_path("snow_pile.glb"))
