# The traffic car (content/models/traffic_car.glb): blender -b -P traffic_car.py -- OUT.glb
# The saloon of car.py in orange, its Body at the traffic car prefab's body height.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from car import car
from kit import out_path
from materials import CAR_ORANGE

car("TrafficCar", CAR_ORANGE, 0.8).export(out_path("traffic_car.glb"))
