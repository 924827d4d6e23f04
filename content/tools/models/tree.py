# The conifer (content/models/tree.glb): blender -b -P tree.py -- OUT.glb
# A spruce about 7 m high standing on its origin: a trunk and four tiers of needles, each tier
# a ragged cone so the outline reads as a tree against the sky.
import os, sys, math
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Model, out_path
from materials import BARK, LEAVES

m = Model("Tree")
t = m.root.child("Spruce")
t.cylinder((0, 0, 0), (0, 2.2, 0), 0.22, BARK, segments=8, radius_b=0.16)
for k, (y0, y1, r) in enumerate(((1.2, 3.6, 2.0), (2.6, 4.8, 1.6), (3.9, 6.0, 1.2), (5.1, 7.1, 0.8))):
    ring = []
    n = 10
    for i in range(n):
        a = 2 * math.pi * (i + 0.5 * k) / n
        rr = r * (1.0 if i % 2 == 0 else 0.72)
        ring.append((rr * math.cos(a), y0 + (0.0 if i % 2 == 0 else 0.25), rr * math.sin(a)))
    pts = ring + [(0, y1, 0), (0, y0 + 0.2, 0)]
    faces = [[i, (i + 1) % n, n] for i in range(n)] + [[(i + 1) % n, i, n + 1] for i in range(n)]
    t.poly(pts, faces, LEAVES)
m.export(out_path("tree.glb"))
