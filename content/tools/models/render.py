# A review picture of a built model, read back from its .glb (so what is checked is what the
# game loads): blender -b -P render.py -- MODEL.glb OUT.png [yaw pitch distance] [Node=angle ...]
# yaw and pitch in degrees look at the model from its front-left by default; Node=angle turns a
# joint about its own x (the angle the game's scripts would give it) before the picture, and
# hide:Node leaves a node out (a tool that is not mounted).
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import math
import bpy
import numpy
from mathutils import Vector
from kit import engine_quat

args = sys.argv[sys.argv.index("--") + 1:]
glb, png = args[0], args[1]
nums = [float(a) for a in args[2:5] if "=" not in a and not a.startswith("hide:")]
hidden = [a[5:] for a in args[2:] if a.startswith("hide:")]
yaw, pitch, dist = (nums + [35, 18, 0][len(nums):]) if len(nums) < 3 else nums
poses = dict(a.split("=") for a in args[2:] if "=" in a)

bpy.ops.wm.read_factory_settings(use_empty=True)
# Debian's Blender 3.4 importer still says numpy.bool, which numpy 1.24 dropped.
if not hasattr(numpy, "bool"):
    numpy.bool = bool
bpy.ops.import_scene.gltf(filepath=os.path.abspath(glb))
for name, angle in poses.items():
    obj = bpy.data.objects[name]
    axis = "y" if name in ("Cab",) else "x"
    e = (float(angle), 0, 0) if axis == "x" else (0, float(angle), 0)
    obj.rotation_mode = "QUATERNION"
    obj.rotation_quaternion = engine_quat(e)
for name in hidden:  # hide:Node leaves out a node and everything under it (a tool not mounted)
    stack = [bpy.data.objects[name]]
    while stack:
        o = stack.pop()
        o.hide_render = True
        stack.extend(o.children)
bpy.context.view_layer.update()

# Frame the model's bounds.
lo, hi = Vector((1e9,) * 3), Vector((-1e9,) * 3)
for obj in bpy.data.objects:
    if obj.type == "MESH" and not obj.hide_render:
        for c in obj.bound_box:
            w = obj.matrix_world @ Vector(c)
            lo = Vector(map(min, lo, w)); hi = Vector(map(max, hi, w))
centre, size = (lo + hi) / 2, (hi - lo).length
dist = dist or size * 1.25
# The model's front is Blender -y; yaw turns the eye round toward its left (+x).
t, p = math.radians(yaw), math.radians(pitch)
eye = centre + Vector((math.sin(t) * math.cos(p), -math.cos(t) * math.cos(p), math.sin(p))) * dist
cam = bpy.data.objects.new("Eye", bpy.data.cameras.new("Eye"))
bpy.context.scene.collection.objects.link(cam)
cam.location = eye
cam.rotation_euler = (centre - eye).to_track_quat("-Z", "Y").to_euler()
cam.data.lens = 40
bpy.context.scene.camera = cam
sun = bpy.data.objects.new("Sun", bpy.data.lights.new("Sun", "SUN"))
sun.data.energy = 4
sun.rotation_euler = (math.radians(40), math.radians(10), math.radians(-40))
bpy.context.scene.collection.objects.link(sun)
world = bpy.data.worlds.new("Sky")
world.use_nodes = True
world.node_tree.nodes["Background"].inputs[0].default_value = (0.5, 0.62, 0.8, 1)
world.node_tree.nodes["Background"].inputs[1].default_value = 0.8
bpy.context.scene.world = world
# Ground plane under the model.
bpy.ops.mesh.primitive_plane_add(size=60, location=(centre.x, centre.y, 0))
ground = bpy.context.active_object
gm = bpy.data.materials.new("Ground"); gm.use_nodes = True
gm.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = (0.25, 0.2, 0.14, 1)
ground.data.materials.append(gm)

scene = bpy.context.scene
scene.render.engine = "CYCLES"
scene.cycles.device = "CPU"
scene.cycles.samples = 24
scene.cycles.use_denoising = False
scene.render.resolution_x, scene.render.resolution_y = 960, 540
scene.render.filepath = os.path.abspath(png)
scene.view_settings.view_transform = "Standard"
bpy.ops.render.render(write_still=True)
