# The load heap (content/models/heap.glb): blender -b -P heap.py -- OUT.glb
# A lumpy mound 1 m across and 0.5 m high on its origin, white so a renderer's colour tints it
# (snow, mud, gravel); scaled it is the bucket's load and the truck's load stages.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Model, out_path, mound
from materials import HEAP

m = Model("Heap")
mound(m.root.child("Mound"), 0.5, 0.5, 0.5, HEAP, seed=3)
m.export(out_path("heap.glb"))
