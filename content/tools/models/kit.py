# Shared helpers of the model scripts (run inside Blender: `blender -b -P MODEL.py -- OUT.glb`).
#
# Every script describes its model in the game's own frame: left-handed, x right, y up, z
# forward, Euler angles in degrees composed as yaw(y) * pitch(x) * roll(z), so the numbers in a
# script read like the positions and rotations of the scene files the model is wired into. The
# kit maps that frame onto Blender's (engine (x, y, z) -> Blender (-x, -z, y)); Blender's glTF
# exporter then writes glTF's right-handed +y-up frame, which is the engine's frame with x
# negated. The loader negates x back (positions, normals, node translations; a node rotation
# (x, y, z, w) becomes (x, -y, -z, w)) and reverses the triangles' winding.
#
# Geometry is collected per node in the game's frame (node-local, metres), one material index
# per face, and turned into Blender meshes at the end; each closed piece gets outward normals.
import math, os, sys

import bmesh
import bpy
from mathutils import Quaternion, Vector


def out_path(default_name):
    """The .glb to write: the argument after `--`, else content/models/<default_name>."""
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if argv:
        return os.path.abspath(argv[0])
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.normpath(os.path.join(here, "..", "..", "models", default_name))


def to_blender(p):
    x, y, z = p
    return Vector((-x, -z, y))


def engine_quat(euler):
    # yaw * pitch * roll in the engine, each axis carried over to Blender's: engine x is
    # Blender x with the same sense, engine y is Blender z turned the other way, engine z is
    # Blender y (the reflection flips which way a turn about a mapped axis reads).
    ex, ey, ez = (math.radians(a) for a in euler)
    qy = Quaternion((0, 0, 1), -ey)
    qx = Quaternion((1, 0, 0), ex)
    qz = Quaternion((0, 1, 0), ez)
    return qy @ qx @ qz


# ------------------------------------------------------------------ vector helpers (engine frame)
def add(a, b): return (a[0] + b[0], a[1] + b[1], a[2] + b[2])
def sub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def mul(a, s): return (a[0] * s, a[1] * s, a[2] * s)
def dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]
def cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
def length(a): return math.sqrt(dot(a, a))
def norm(a):
    n = length(a)
    return mul(a, 1.0 / n) if n > 1e-9 else (0.0, 0.0, 1.0)


def rot_x(p, deg):
    # The engine's turn about x (positive pitches +z down toward -y).
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    x, y, z = p
    return (x, y * c - z * s, y * s + z * c)


def pitch_towards(d):
    """The x angle that turns +z onto the direction d (which lies in a y-z plane)."""
    return math.degrees(math.atan2(-d[1], d[2]))


def basis(axis):
    """Two unit vectors square to `axis` and to each other."""
    a = norm(axis)
    helper = (1, 0, 0) if abs(a[0]) < 0.9 else (0, 1, 0)
    u = norm(cross(a, helper))
    return u, cross(a, u)


# ------------------------------------------------------------------ materials
class Material:
    def __init__(self, name, color, metallic=0.0, roughness=0.6, emissive=None, alpha=1.0):
        self.name, self.color, self.metallic, self.roughness = name, color, metallic, roughness
        self.emissive, self.alpha = emissive, alpha

    def build(self):
        m = bpy.data.materials.new(self.name)
        m.use_nodes = True
        bsdf = m.node_tree.nodes["Principled BSDF"]
        bsdf.inputs["Base Color"].default_value = (*self.color, 1.0)
        bsdf.inputs["Metallic"].default_value = self.metallic
        bsdf.inputs["Roughness"].default_value = self.roughness
        if self.emissive:
            bsdf.inputs["Emission"].default_value = (*self.emissive, 1.0)
            bsdf.inputs["Emission Strength"].default_value = 1.0
        if self.alpha < 1.0:
            bsdf.inputs["Alpha"].default_value = self.alpha
            m.blend_method = "BLEND"
        return m


# ------------------------------------------------------------------ nodes and their geometry
class Node:
    def __init__(self, model, name, parent, pos, rot):
        self.model, self.name, self.parent = model, name, parent
        self.pos, self.rot = tuple(pos), tuple(rot)
        self.verts, self.faces, self.mats, self.smooth = [], [], [], []

    def child(self, name, pos=(0, 0, 0), rot=(0, 0, 0)):
        return self.model.node(name, self, pos, rot)

    def _mat(self, mat):
        if mat.name not in self.model.materials:
            self.model.materials[mat.name] = mat
        return mat.name

    def poly(self, pts, faces, mat, smooth=False):
        """Adds a closed piece: points (node frame) and faces (index lists into pts)."""
        base = len(self.verts)
        self.verts.extend(tuple(float(c) for c in p) for p in pts)
        name = self._mat(mat)
        for f in faces:
            self.faces.append([base + i for i in f])
            self.mats.append(name)
            self.smooth.append(smooth)

    def box(self, center, size, mat, rot=None):
        """A box of `size` about `center`, turned by engine Euler `rot` (degrees) if given."""
        hx, hy, hz = (s / 2 for s in size)
        pts = [(sx * hx, sy * hy, sz * hz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
        if rot:
            q = engine_quat(rot)
            pts = [from_blender(q @ to_blender(p)) for p in pts]
        pts = [add(center, p) for p in pts]
        faces = [[0, 1, 3, 2], [4, 6, 7, 5], [0, 4, 5, 1], [2, 3, 7, 6], [0, 2, 6, 4], [1, 5, 7, 3]]
        self.poly(pts, faces, mat)

    def box_between(self, a, b, width, height, mat):
        """A beam from a to b (its centre line), `width` across x-ish and `height` square to both."""
        axis = norm(sub(b, a))
        side = norm(cross((0, 1, 0), axis)) if abs(axis[1]) < 0.99 else (1, 0, 0)
        up = cross(axis, side)
        pts = []
        for end in (a, b):
            for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                pts.append(add(end, add(mul(side, sx * width / 2), mul(up, sy * height / 2))))
        faces = [[0, 1, 2, 3], [4, 7, 6, 5], [0, 4, 5, 1], [1, 5, 6, 2], [2, 6, 7, 3], [3, 7, 4, 0]]
        self.poly(pts, faces, mat)

    def cylinder(self, a, b, radius, mat, segments=12, radius_b=None):
        """A capped cylinder (or cone frustum with radius_b) from point a to point b."""
        u, v = basis(sub(b, a))
        rb = radius if radius_b is None else radius_b
        pts = []
        for end, r in ((a, radius), (b, rb)):
            for k in range(segments):
                t = 2 * math.pi * k / segments
                pts.append(add(end, add(mul(u, r * math.cos(t)), mul(v, r * math.sin(t)))))
        n = segments
        faces = [[k, (k + 1) % n, n + (k + 1) % n, n + k] for k in range(n)]
        faces.append(list(range(n)))
        faces.append(list(range(2 * n - 1, n - 1, -1)))
        self.poly(pts, faces, mat, smooth=True)

    def prism(self, outline, x0, x1, mat, smooth=False):
        """A plate: the outline (points (y, z) in order round it) extruded from x0 to x1."""
        n = len(outline)
        pts = [(x0, y, z) for y, z in outline] + [(x1, y, z) for y, z in outline]
        faces = [list(range(n)), list(range(2 * n - 1, n - 1, -1))]
        faces += [[k, n + k, n + (k + 1) % n, (k + 1) % n] for k in range(n)]
        self.poly(pts, faces, mat, smooth)

    def lathe(self, profile, mat, segments=16, axis="y", center=(0, 0, 0), loop=False):
        """A solid of revolution: profile (radius, height) from bottom to top about the axis;
        with `loop` the profile is a closed section (a ring such as a tyre), with no caps."""
        pts, faces = [], []
        ring = lambda r, h, t: {"y": (r * math.cos(t), h, r * math.sin(t)),
                                "x": (h, r * math.cos(t), r * math.sin(t)),
                                "z": (r * math.cos(t), r * math.sin(t), h)}[axis]
        for r, h in profile:
            for k in range(segments):
                pts.append(add(center, ring(r, h, 2 * math.pi * k / segments)))
        m = segments
        rows = len(profile) if loop else len(profile) - 1
        for i in range(rows):
            j = (i + 1) % len(profile)
            for k in range(m):
                faces.append([i * m + k, i * m + (k + 1) % m, j * m + (k + 1) % m, j * m + k])
        last = (len(profile) - 1) * m
        if not loop and profile[0][0] > 0: faces.append(list(range(m)))
        if not loop and profile[-1][0] > 0: faces.append([last + k for k in range(m - 1, -1, -1)])
        self.poly(pts, faces, mat, smooth=True)

    def tyre(self, radius, width, mat_tyre, mat_rim, outward, lugs=18, rim_radius=None):
        """A wheel about the node's y axis (its axle): a tread of `lugs` blocks, sidewalls and a
        rim dished toward `outward` (+1 or -1 along y), so a wheel reads as turning."""
        hw = width / 2
        inner = radius * 0.86
        # The carcass: a ring with rounded shoulders, open in the middle for the rim.
        self.lathe([(inner * 0.72, -hw * 0.85), (inner, -hw), (radius * 0.97, -hw * 0.8), (radius * 0.97, hw * 0.8),
                    (inner, hw), (inner * 0.72, hw * 0.85)], mat_tyre, segments=20, loop=True)
        # Tread blocks, alternating left and right of the centre line.
        for k in range(lugs):
            side = 1 if k % 2 else -1
            self._lug(2 * math.pi * k / lugs, side * hw * 0.5, hw * 0.9, radius, lugs, mat_tyre)
        rr = rim_radius or radius * 0.62
        o = outward
        # The rim: a dished disc with a hub and wheel nuts.
        self.cylinder((0, -o * hw * 0.6, 0), (0, o * hw * 0.6, 0), min(rr, inner * 0.74), mat_rim, segments=20)
        self.cylinder((0, o * hw * 0.55, 0), (0, o * hw * 0.95, 0), rr * 0.35, mat_rim, segments=10)
        for k in range(6):
            t = 2 * math.pi * k / 6
            p = (rr * 0.6 * math.cos(t), o * hw * 0.62, rr * 0.6 * math.sin(t))
            self.box(p, (0.05, 0.04, 0.05), mat_rim)

    def _lug(self, t, y, w, radius, lugs, mat):
        c, s = math.cos(t), math.sin(t)
        tang = (-s, 0, c)
        mid = (radius * 0.995 * c, y, radius * 0.995 * s)
        a = add(mid, mul(tang, -0.5 * 2 * math.pi * radius / lugs * 0.5))
        b = add(mid, mul(tang, 0.5 * 2 * math.pi * radius / lugs * 0.5))
        # Beam along the tread's direction of travel, width across the tyre, height radial.
        axis = norm(sub(b, a))
        radial = (c, 0, s)
        side = (0, 1, 0)
        pts = []
        for end in (a, b):
            for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                pts.append(add(end, add(mul(side, sx * w / 2), mul(radial, sy * radius * 0.03))))
        faces = [[0, 1, 2, 3], [4, 7, 6, 5], [0, 4, 5, 1], [1, 5, 6, 2], [2, 6, 7, 3], [3, 7, 4, 0]]
        self.poly(pts, faces, mat)

    def triangles(self):
        return sum(len(f) - 2 for f in self.faces)


def from_blender(v):
    return (-v.x, v.z, -v.y)


class Model:
    """One .glb: a tree of named nodes under a root, built in the engine's frame."""

    def __init__(self, root_name):
        self.materials = {}
        self.nodes = []
        self.root = self.node(root_name, None, (0, 0, 0), (0, 0, 0))

    def node(self, name, parent, pos, rot):
        if any(n.name == name for n in self.nodes):
            raise ValueError("two nodes named " + name)
        n = Node(self, name, parent, pos, rot)
        self.nodes.append(n)
        return n

    def build(self):
        bpy.ops.wm.read_factory_settings(use_empty=True)
        mats = {name: m.build() for name, m in self.materials.items()}
        objects = {}
        for n in self.nodes:
            if n.faces:
                mesh = bpy.data.meshes.new(n.name)
                bm = bmesh.new()
                bverts = [bm.verts.new(to_blender(p)) for p in n.verts]
                names = sorted(set(n.mats), key=n.mats.index)
                for f, mname, smooth in zip(n.faces, n.mats, n.smooth):
                    face = bm.faces.new([bverts[i] for i in f])
                    face.material_index = names.index(mname)
                    face.smooth = smooth
                bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
                bm.to_mesh(mesh)
                bm.free()
                for mname in names:
                    mesh.materials.append(mats[mname])
                mesh.use_auto_smooth = True
                mesh.auto_smooth_angle = math.radians(50)
                obj = bpy.data.objects.new(n.name, mesh)
            else:
                obj = bpy.data.objects.new(n.name, None)
            bpy.context.scene.collection.objects.link(obj)
            if n.parent:
                obj.parent = objects[n.parent.name]
            obj.rotation_mode = "QUATERNION"
            obj.location = to_blender(n.pos)
            obj.rotation_quaternion = engine_quat(n.rot)
            objects[n.name] = obj
        return objects

    def export(self, path):
        self.build()
        os.makedirs(os.path.dirname(path), exist_ok=True)
        bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_yup=True, export_apply=False,
                                  export_cameras=False, export_lights=False, export_extras=False,
                                  export_texcoords=False, export_colors=False, export_animations=False,
                                  export_skins=False, export_morph=False)
        tris = sum(n.triangles() for n in self.nodes)
        print("wrote %s: %d nodes, %d triangles" % (path, len(self.nodes), tris))
        return tris


# ------------------------------------------------------------------ frames and rams
def turn(rot, p):
    """p turned by the engine Euler angles `rot`."""
    return from_blender(engine_quat(rot) @ to_blender(p))


def unturn(rot, p):
    return from_blender(engine_quat(rot).inverted() @ to_blender(p))


def to_model(node, p):
    """A point of node's frame in the model root's frame (the nodes' current poses)."""
    while node.parent is not None:
        p = add(node.pos, turn(node.rot, p))
        node = node.parent
    return p


def from_model(node, p):
    chain = []
    while node.parent is not None:
        chain.append(node)
        node = node.parent
    for n in reversed(chain):
        p = unturn(n.rot, sub(p, n.pos))
    return p


def ram(base, base_at, end, end_at, radius, poses, sides=(0.0,), paint=None, chrome=None, names=None):
    """A hydraulic ram between two anchors: its cylinder a node of `base` at base_at, its rod
    a node of `end` at end_at, each pointing its +z at the other anchor (as the ram aiming
    does every frame). `poses` is a list of functions that each put the rig in one pose (the
    ends of its joints' travel); the barrel and the rod are sized so the rod never leaves the
    barrel and neither pokes past the other's eye anywhere over those poses. `sides` are x
    offsets of parallel rams that share the two nodes. Returns (cylinder, rod, shortest, longest)."""
    dists = []
    for pose in poses:
        pose()
        dists.append(length(sub(to_model(base, base_at), to_model(end, end_at))))
    poses[0]()
    dmin, dmax = min(dists), max(dists)
    barrel = dmin - 0.12
    rod = dmin - 0.12
    if barrel + rod < dmax + 0.15:
        raise ValueError("%s: a ram from %.2f to %.2f m cannot stay telescoped" % (names, dmin, dmax))
    cyl_name, rod_name = names
    a_rest, b_rest = to_model(base, base_at), to_model(end, end_at)
    # Rest orientation: each half faces the other, in its parent's frame.
    to_b = norm(sub(from_model(base, b_rest), base_at))
    to_a = norm(sub(from_model(end, a_rest), end_at))
    cyl = base.child(cyl_name, base_at, look_euler(to_b))
    rodn = end.child(rod_name, end_at, look_euler(to_a))
    for x in sides:
        cyl.cylinder((x, 0, -0.06), (x, 0, barrel), radius, paint, segments=10)
        cyl.cylinder((x - 0.07, 0, 0), (x + 0.07, 0, 0), radius * 0.8, paint, segments=8)
        rodn.cylinder((x, 0, 0), (x, 0, rod), radius * 0.55, chrome, segments=8)
        rodn.cylinder((x - 0.07, 0, 0), (x + 0.07, 0, 0), radius * 0.7, chrome, segments=8)
    return cyl, rodn, dmin, dmax


def look_euler(d):
    """Engine Euler angles (pitch, yaw, 0) that turn +z onto the direction d."""
    d = norm(d)
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2])))
    return (pitch, yaw, 0.0)


def mound(node, rx, height, rz, mat, seed=1, rings=6, segments=18):
    """A lumpy dome on y = 0: radii rx, rz at its foot, `height` at its top, its surface
    pushed in and out by a few fixed waves (seeded, so a rebuild is the same)."""
    import random
    rnd = random.Random(seed)
    waves = [(rnd.randint(2, 5), rnd.uniform(0, 6.28), rnd.uniform(0.04, 0.1)) for _ in range(3)]
    pts, faces = [], []
    for i in range(rings + 1):
        a = (math.pi / 2) * i / rings          # 0 at the foot, pi/2 at the top
        for k in range(segments):
            t = 2 * math.pi * k / segments
            bump = 1.0 + sum(amp * math.sin(f * t + ph + 2.0 * i) for f, ph, amp in waves) * (1 - i / (rings + 1))
            pts.append((rx * math.cos(a) * math.cos(t) * bump, height * math.sin(a) * (0.95 + 0.05 * bump),
                        rz * math.cos(a) * math.sin(t) * bump))
    for i in range(rings):
        for k in range(segments):
            faces.append([i * segments + k, i * segments + (k + 1) % segments,
                          (i + 1) * segments + (k + 1) % segments, (i + 1) * segments + k])
    faces.append(list(range(segments)))  # the floor
    node.poly(pts, faces, mat, smooth=True)
