# The bulldozer (content/models/bulldozer.glb), shown in the garage:
#   blender -b -P bulldozer.py -- OUT.glb
# A crawler dozer 5.2 m long: tracks with shoes, engine hood, cab, the curved blade on its push
# arms with lift rams, and a single-shank ripper at the back.
import os, sys, math
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Model, out_path
from materials import DOZER_BLUE, DARK, STEEL, CHROME, GLASS, BLACK, HEADLIGHT, BEACON, YELLOW

m = Model("Bulldozer")
b = m.root.child("Body")
for sx in (-1, 1):
    x = sx * 1.1
    b.box((x, 0.5, -0.2), (0.5, 0.5, 3.0), DARK)
    for z in (-1.6, 1.2):
        b.cylinder((x - 0.25, 0.45, z), (x + 0.25, 0.45, z), 0.42, STEEL, segments=14)
    R, half = 0.47, 1.4
    per = 4 * half + 2 * math.pi * R
    for k in range(36):
        s = per * k / 36
        if s < 2 * half: p, a = (x, 0.45 - R, -0.2 - half + s), 0
        elif s < 2 * half + math.pi * R:
            t = (s - 2 * half) / R; p, a = (x, 0.45 - R * math.cos(t), -0.2 + half + R * math.sin(t)), -math.degrees(t)
        elif s < 4 * half + math.pi * R: p, a = (x, 0.45 + R, -0.2 + half - (s - 2 * half - math.pi * R)), 180
        else:
            t = (s - 4 * half - math.pi * R) / R; p, a = (x, 0.45 + R * math.cos(t), -0.2 - half - R * math.sin(t)), 180 - math.degrees(t)
        b.box(p, (0.62, 0.08, 0.22), DARK, rot=(a, 0, 0))
b.box((0, 1.35, -0.2), (1.7, 0.8, 3.2), DOZER_BLUE)                    # main frame
b.prism([(1.7, 0.1), (1.7, 1.4), (1.95, 1.35), (2.1, 0.1)], -0.75, 0.75, DOZER_BLUE)  # hood
for k in range(4):
    b.box((0, 1.75 + 0.08 * k, 1.41), (1.2, 0.03, 0.02), BLACK)
b.cylinder((0.4, 2.1, 0.9), (0.4, 2.7, 0.9), 0.07, BLACK, segments=8)
for sx in (-1, 1):
    for z in (-1.5, -0.3):
        b.box((sx * 0.68, 2.35, z), (0.07, 1.3, 0.07), BLACK)
b.box((0, 2.35, -0.9), (1.3, 1.25, 1.15), GLASS)
b.box((0, 3.05, -0.9), (1.5, 0.1, 1.4), DOZER_BLUE)
b.cylinder((-0.5, 3.1, -1.4), (-0.5, 3.25, -1.4), 0.08, BEACON, segments=8)
for sx in (-1, 1):
    b.box((sx * 0.5, 2.98, -0.2), (0.2, 0.1, 0.06), HEADLIGHT)
    b.box_between((sx * 1.1, 0.6, 0.6), (sx * 1.3, 0.7, 2.3), 0.14, 0.25, DOZER_BLUE)  # push arms
    b.cylinder((sx * 0.75, 1.8, 1.0), (sx * 0.9, 1.25, 2.2), 0.09, DOZER_BLUE, segments=8)  # lift rams
    b.cylinder((sx * 0.9, 1.25, 2.2), (sx * 0.95, 1.05, 2.45), 0.05, CHROME, segments=8)
blade = [(0.05, 2.45), (0.4, 2.35), (0.9, 2.3), (1.35, 2.4), (1.55, 2.6)]
for a, c in zip(blade, blade[1:]):
    b.box_between((0, a[0], a[1]), (0, c[0], c[1]), 3.4, 0.08, YELLOW)
for x in (-1.68, 1.68):
    b.prism([(0.05, 2.45), (1.55, 2.6), (1.45, 2.25), (0.1, 2.25)], x - 0.03, x + 0.03, YELLOW)
b.box((0, 0.06, 2.47), (3.4, 0.08, 0.12), DARK)
b.box((0, 0.9, -2.05), (1.2, 0.3, 0.4), DARK)                          # ripper frame
b.box_between((0, 0.9, -2.2), (0, 0.1, -2.45), 0.12, 0.25, DARK)
m.export(out_path("bulldozer.glb"))
