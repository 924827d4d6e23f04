# A small saloon car, shared by the AI car and the traffic car scripts (car(...) below), and
# when run itself the AI car: blender -b -P car.py -- OUT.glb
# 4 m long and 1.8 wide on its origin, its Body node at the prefab's body height; the wheel
# models FL, FR, RL, RR under Models, turned (0, 0, 90) as the wheel drive turns wheel models.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Model, out_path
from materials import CAR_RED, GLASS, BLACK, RUBBER, RIM, HEADLIGHT, TAILLIGHT, STEEL

WHEEL_R, WHEEL_X, WHEEL_Z = 0.4, 0.9, 1.3


def car(root_name, paint, body_y):
    m = Model(root_name)
    b = m.root.child("Body", (0, body_y, 0))
    g = lambda y: y - body_y  # heights above the ground, in the Body's frame
    lower = [(g(0.3), -2.0), (g(0.3), 2.0), (g(0.55), 2.06), (g(0.78), 1.95), (g(0.9), 1.05), (g(0.93), -1.55), (g(0.86), -1.98)]
    b.prism(lower, -0.88, 0.88, paint)
    b.prism([(g(0.9), 1.0), (g(1.42), 0.3), (g(1.45), -0.9), (g(0.93), -1.6)], -0.74, 0.74, GLASS)
    b.prism([(g(1.41), 0.32), (g(1.48), 0.3), (g(1.5), -0.9), (g(1.44), -0.92)], -0.76, 0.76, paint)   # roof
    for x in (-0.75, 0.75):
        b.box((x, g(1.17), 0.66), (0.04, 0.6, 0.08), paint, rot=(-52, 0, 0))   # A pillars
        b.box((x, g(1.18), -1.25), (0.04, 0.6, 0.08), paint, rot=(50, 0, 0))   # C pillars
        b.box((x * 1.0, g(0.3), 0), (0.06, 0.1, 2.2), BLACK)                   # sills
        b.box((x * 0.65, g(0.7), 2.02), (0.4, 0.12, 0.04), HEADLIGHT)
        b.box((x * 0.7, g(0.78), -1.99), (0.3, 0.1, 0.04), TAILLIGHT)
        b.box((x * 1.22, g(1.0), 0.85), (0.04, 0.1, 0.16), BLACK)              # mirrors
    b.box((0, g(0.42), 2.07), (1.7, 0.14, 0.06), BLACK)                        # bumpers
    b.box((0, g(0.42), -2.03), (1.7, 0.14, 0.06), BLACK)
    b.box((0, g(0.55), 2.05), (0.7, 0.12, 0.03), STEEL)                        # grille
    models = m.root.child("Models")
    for name, sx, sz in (("FL", -1, 1), ("FR", 1, 1), ("RL", -1, -1), ("RR", 1, -1)):
        w = models.child(name, (sx * WHEEL_X, WHEEL_R, sz * WHEEL_Z), (0, 0, 90))
        w.tyre(WHEEL_R, 0.24, RUBBER, RIM, outward=1 if sx < 0 else -1, lugs=14)
    return m


if __name__ == "__main__":
    car("AICar", CAR_RED, 0.9).export(out_path("ai_car.glb"))
