# The diamond (content/models/diamond.glb): blender -b -P diamond.py -- OUT.glb
# A cut gem about 0.9 m across, centred on its origin: an eight-sided crown over a pointed pavilion.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Model, out_path
from materials import GEM

m = Model("Diamond")
g = m.root.child("Gem")
g.lathe([(0.02, -0.5), (0.45, 0.05), (0.3, 0.3)], GEM, segments=8)
m.export(out_path("diamond.glb"))
