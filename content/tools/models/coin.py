# The coin (content/models/coin.glb): blender -b -P coin.py -- OUT.glb
# A gold disc 1.1 m across and 0.15 thick about its y axis (as the prefab's Face turns it to
# face the player), with a raised rim and a star on each face.
import os, sys, math
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Model, out_path
from materials import GOLD

m = Model("Coin")
c = m.root.child("Face")
c.lathe([(0.5, -0.06), (0.55, -0.075), (0.55, 0.075), (0.5, 0.06)], GOLD, segments=28)  # rim
c.cylinder((0, -0.055, 0), (0, 0.055, 0), 0.5, GOLD, segments=28)
for side in (-1, 1):
    star = []
    for k in range(10):
        r = 0.34 if k % 2 == 0 else 0.15
        t = math.pi / 2 + math.pi * k / 5
        star.append((r * math.cos(t), r * math.sin(t)))
    y0, y1 = side * 0.05, side * 0.085
    pts = [(x, y0, z) for x, z in star] + [(x, y1, z) for x, z in star]
    n = len(star)
    faces = [list(range(n)), list(range(2 * n - 1, n - 1, -1))] + [[k, (k + 1) % n, n + (k + 1) % n, n + k] for k in range(n)]
    c.poly(pts, faces, GOLD)
m.export(out_path("coin.glb"))
