# The site worker (content/models/pedestrian.glb): blender -b -P pedestrian.py -- OUT.glb
# 1.8 m tall in workwear, a hi-vis vest and a hard hat. The legs (LegL, LegR, pinned at the
# hips) and the arms (ArmL, ArmR, at the shoulders) are nodes of their own, hanging straight
# at rest, so a walk turns them about x in turn; Figure is the body from the hips up, Helmet
# the hard hat (the prefab's objects).
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Model, out_path
from materials import SKIN, HIVIS, HARDHAT, DENIM, BOOT, REFLECTIVE

HIPS, SHOULDERS = 0.9, 1.45
m = Model("Pedestrian")
fig = m.root.child("Figure", (0, HIPS, 0))
fig.box((0, 0.08, 0), (0.34, 0.2, 0.2), DENIM)                       # hips
fig.box((0, 0.33, 0), (0.4, 0.36, 0.22), DENIM)                      # torso
fig.box((0, 0.33, 0), (0.42, 0.34, 0.24), HIVIS)                     # vest
for y in (0.24, 0.38):
    fig.box((0, y, 0), (0.43, 0.03, 0.25), REFLECTIVE)
fig.cylinder((0, 0.5, 0), (0, 0.6, 0), 0.06, SKIN, segments=8)       # neck
fig.lathe([(0.06, 0.58), (0.11, 0.66), (0.115, 0.76), (0.09, 0.84), (0.03, 0.87)], SKIN, segments=10)  # head
hat = m.root.child("Helmet", (0, 1.9, 0))
hat.lathe([(0.16, -0.17), (0.16, -0.155), (0.125, -0.14), (0.12, -0.07), (0.08, -0.01), (0.02, 0.01)], HARDHAT, segments=14)
hat.box((0, -0.165, 0.15), (0.2, 0.02, 0.1), HARDHAT)                 # peak
for name, x in (("LegL", -0.09), ("LegR", 0.09)):
    leg = m.root.child(name, (x, HIPS, 0))
    leg.box((0, -0.42, 0), (0.14, 0.84, 0.16), DENIM)
    leg.box((0, -0.86, 0.04), (0.15, 0.08, 0.26), BOOT)
for name, x in (("ArmL", -0.25), ("ArmR", 0.25)):
    arm = m.root.child(name, (x, SHOULDERS, 0))
    arm.box((0, -0.15, 0), (0.11, 0.32, 0.12), HIVIS)
    arm.box((0, -0.42, 0), (0.09, 0.26, 0.1), DENIM)
    arm.box((0, -0.6, 0), (0.08, 0.1, 0.09), SKIN)
m.export(out_path("pedestrian.glb"))
