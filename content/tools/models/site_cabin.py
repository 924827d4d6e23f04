# The site cabin (content/models/site_cabin.glb): blender -b -P site_cabin.py -- OUT.glb
# A portable office 6 m long (x), 2.5 deep and 2.6 high on blocks, standing on its origin:
# corrugated walls, windows along its front (+z), a door with steps.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Model, out_path
from materials import CABIN_WHITE, GLASS, BLACK, CONCRETE, STEEL, HEADLIGHT

m = Model("SiteCabin")
c = m.root.child("Cabin")
for x in (-2.6, 0, 2.6):
    for z in (-1.0, 1.0):
        c.box((x, 0.1, z), (0.4, 0.2, 0.4), CONCRETE)               # blocks
c.box((0, 0.25, 0), (6.0, 0.1, 2.5), BLACK)                         # floor frame
c.box((0, 1.45, 0), (5.9, 2.3, 2.4), CABIN_WHITE)                   # walls
for k in range(24):                                                 # corrugation ribs
    x = -2.875 + 0.25 * k
    for z in (-1.21, 1.21):
        c.box((x, 1.45, z), (0.06, 2.3, 0.02), CABIN_WHITE)
c.box((0, 2.65, 0), (6.1, 0.12, 2.6), STEEL)                       # roof
for x in (-2.0, -0.6, 2.0):
    c.box((x, 1.65, 1.215), (1.0, 0.8, 0.03), GLASS)
    c.box((x, 1.23, 1.23), (1.1, 0.05, 0.05), BLACK)
c.box((0.9, 1.3, 1.215), (0.9, 2.0, 0.03), BLACK)                   # door
c.box((1.25, 1.3, 1.24), (0.08, 0.04, 0.04), STEEL)                 # handle
for k in range(2):
    c.box((0.9, 0.08 + 0.15 * k, 1.45 - 0.25 * k), (1.0, 0.15, 0.5 - 0.25 * k), STEEL)  # steps
c.box((0.9, 2.45, 1.25), (0.25, 0.1, 0.06), HEADLIGHT)              # door lamp
m.export(out_path("site_cabin.glb"))
