#!/usr/bin/env python3
# Checks the committed models (content/models/*.glb) against what the game needs of them:
#  - each file is a well-formed glTF 2.0 binary: chunk lengths inside the file, every buffer
#    view inside the buffer, every accessor inside its view, indices inside the vertices,
#    metallic-roughness materials, one tree of uniquely named nodes, a triangle budget a
#    software rasteriser can draw;
#  - each machine has the nodes its prefab's scripts turn (RIGS below), each moving part is
#    joined to its parent at its pin (the pin lies on both parts' meshes), and each hydraulic
#    ram's two halves face each other and overlap at rest;
#  - every MeshRenderer in the content that names a model names a node the file holds, and
#    that node sits where the scene object does (same local position and rotation, same
#    parent), so a script turning the object turns the modelled part about the modelled pin;
#  - the textures (content/textures/*.png) are square powers of two no larger than 1024, and
#    the whole content folder stays under 40 MB.
# Usage: check_assets.py PROJECT_ROOT. Standard library only.
import glob, json, math, os, struct, sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
MAX_TRIANGLES = 8000
failures = []


def fail(msg):
    failures.append(msg)


# The nodes each machine's scripts and prefab wiring turn, by model: joint -> its parent node.
RIGS = {
    "excavator": {"Tracks": "Excavator", "Cab": "Excavator", "Window": "Cab", "Boom": "Cab", "Dipper": "Boom",
                  "Bucket": "Dipper", "BoomRamCylinder": "Cab", "BoomRamRod": "Boom", "DipperRamCylinder": "Boom",
                  "DipperRamRod": "Dipper", "BucketRamCylinder": "Dipper", "BucketRamRod": "Bucket"},
    "dump_truck": {"Chassis": "DumpTruck", "Cabin": "DumpTruck", "Bed": "DumpTruck", "Box": "Bed", "Tailgate": "Bed",
                   "Plate": "Tailgate", "FL": "Models", "FR": "Models", "RL": "Models", "RR": "Models",
                   "BodyRamCylinder": "Chassis", "BodyRamRod": "Box"},
    "backhoe_loader": {"Body": "BackhoeLoader", "Hood": "BackhoeLoader", "Cab": "BackhoeLoader", "DoorL": "Cab",
                       "DoorR": "Cab", "WinL": "Cab", "WinR": "Cab", "Arm": "Front", "Plate": "Arm", "Lip": "FrontBucketTool",
                       "ForkL": "Forks", "ForkR": "Forks", "ClampL": "FrontLiftTool", "ClampR": "FrontLiftTool",
                       "J1": "Rear", "J2": "J1", "J3": "J2", "J4": "J3", "RearBucket": "J4", "RearBucketWide": "J4",
                       "Baffle": "J4", "Jaw": "Ticks", "LiftL": "BackhoeLoader", "LiftR": "BackhoeLoader",
                       "FL": "Models", "FR": "Models", "RL": "Models", "RR": "Models",
                       "LiftRamCylinder": "BackhoeLoader", "LiftRamRod": "Arm", "TiltRamCylinder": "Arm", "TiltRamRod": "Plate",
                       "BoomRamCylinder": "J1", "BoomRamRod": "J2", "DipperRamCylinder": "J2", "DipperRamRod": "J3",
                       "BucketRamCylinder": "J3", "BucketRamRod": "J4"},
    "pedestrian": {"Figure": "Pedestrian", "Helmet": "Pedestrian", "LegL": "Pedestrian", "LegR": "Pedestrian",
                   "ArmL": "Pedestrian", "ArmR": "Pedestrian"},
    "ai_car": {"Body": "AICar", "FL": "Models", "FR": "Models", "RL": "Models", "RR": "Models"},
    "traffic_car": {"Body": "TrafficCar", "FL": "Models", "FR": "Models", "RL": "Models", "RR": "Models"},
}

# The parts that turn about their pins (rams turn to aim at each other): each pin lies on the
# part's mesh and on its parent's. Every other part only has to touch its parent.
WHEELS = {"FL", "FR", "RL", "RR"}
TURNING = {"excavator": {"Cab", "Boom", "Dipper", "Bucket"}, "dump_truck": {"Tailgate"} | WHEELS,
           "pedestrian": {"LegL", "LegR", "ArmL", "ArmR"}, "ai_car": WHEELS, "traffic_car": WHEELS,
           "backhoe_loader": {"DoorL", "DoorR", "WinL", "WinR", "Arm", "Plate", "Lip", "J1", "J2", "J3", "J4"} | WHEELS}

COMPONENT = {5120: 1, 5121: 1, 5122: 2, 5123: 2, 5125: 4, 5126: 4}
WIDTH = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}


class Glb:
    """A parsed .glb: its JSON document and binary chunk, after the checks that make reading
    its accessors safe."""

    def __init__(self, path):
        self.path = path
        data = open(path, "rb").read()
        if len(data) < 20:
            raise ValueError("shorter than a glb header")
        magic, version, total = struct.unpack_from("<4sII", data, 0)
        if magic != b"glTF" or version != 2:
            raise ValueError("not a glTF 2.0 binary")
        if total != len(data):
            raise ValueError("header says %d bytes, file has %d" % (total, len(data)))
        chunks, at = [], 12
        while at < total:
            if at + 8 > total:
                raise ValueError("chunk header past the end")
            size, kind = struct.unpack_from("<II", data, at)
            if size % 4 or at + 8 + size > total:
                raise ValueError("chunk at %d: length %d runs past the file or is unaligned" % (at, size))
            chunks.append((kind, data[at + 8:at + 8 + size]))
            at += 8 + size
        if not chunks or chunks[0][0] != 0x4E4F534A:
            raise ValueError("first chunk is not JSON")
        self.doc = json.loads(chunks[0][1].decode("utf-8"))
        self.bin = next((c for k, c in chunks[1:] if k == 0x004E4942), b"")
        buffers = self.doc.get("buffers", [])
        if len(buffers) != 1 or "uri" in buffers[0] or buffers[0]["byteLength"] > len(self.bin):
            raise ValueError("expected one embedded buffer within the binary chunk")
        for i, v in enumerate(self.doc.get("bufferViews", [])):
            if v.get("byteOffset", 0) + v["byteLength"] > buffers[0]["byteLength"]:
                raise ValueError("bufferView %d runs past the buffer" % i)
        for i, a in enumerate(self.doc.get("accessors", [])):
            v = self.doc["bufferViews"][a["bufferView"]]
            elem = COMPONENT[a["componentType"]] * WIDTH[a["type"]]
            stride = v.get("byteStride", elem)
            end = a.get("byteOffset", 0) + (a["count"] - 1) * stride + elem
            if a["count"] and end > v["byteLength"]:
                raise ValueError("accessor %d runs past its bufferView" % i)

    def read(self, index):
        a = self.doc["accessors"][index]
        v = self.doc["bufferViews"][a["bufferView"]]
        fmt = {5121: "B", 5123: "H", 5125: "I", 5126: "f"}[a["componentType"]]
        n, elem = WIDTH[a["type"]], COMPONENT[a["componentType"]] * WIDTH[a["type"]]
        stride = v.get("byteStride", elem)
        base = v.get("byteOffset", 0) + a.get("byteOffset", 0)
        return [struct.unpack_from("<%d%s" % (n, fmt), self.bin, base + k * stride) for k in range(a["count"])]


# ------------------------------------------------------------------ engine frame
def to_engine_pos(t):
    return (-t[0], t[1], t[2])


def to_engine_quat(q):  # glTF (x, y, z, w) -> engine (w, x, y, z)
    return (q[3], q[0], -q[1], -q[2])


def qmul(a, b):
    aw, ax, ay, az = a; bw, bx, by, bz = b
    return (aw * bw - ax * bx - ay * by - az * bz, aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx, aw * bz + ax * by - ay * bx + az * bw)


def axis_quat(axis, deg):
    h = math.radians(deg) / 2
    s = math.sin(h)
    return (math.cos(h), axis[0] * s, axis[1] * s, axis[2] * s)


def euler_quat(e):  # yaw(y) * pitch(x) * roll(z), as the engine composes them
    return qmul(qmul(axis_quat((0, 1, 0), e[1]), axis_quat((1, 0, 0), e[0])), axis_quat((0, 0, 1), e[2]))


def rotate(q, p):
    w, x, y, z = q
    pq = qmul(qmul(q, (0.0,) + tuple(p)), (w, -x, -y, -z))
    return pq[1:]


def same_rotation(a, b, tol=1e-3):
    return abs(abs(sum(x * y for x, y in zip(a, b))) - 1.0) < tol


class Node:
    def __init__(self, glb, index):
        n = glb.doc["nodes"][index]
        self.name = n.get("name", "")
        self.pos = to_engine_pos(n.get("translation", (0, 0, 0)))
        self.rot = to_engine_quat(n.get("rotation", (0, 0, 0, 1)))
        self.children = n.get("children", [])
        self.parent = None
        self.box = None  # node-local bounds of its mesh, engine frame
        if "mesh" in n:
            lo, hi = [1e9] * 3, [-1e9] * 3
            for prim in glb.doc["meshes"][n["mesh"]]["primitives"]:
                a = glb.doc["accessors"][prim["attributes"]["POSITION"]]
                mn, mx = to_engine_pos(a["min"]), to_engine_pos(a["max"])
                for k in range(3):
                    lo[k] = min(lo[k], mn[k], mx[k]); hi[k] = max(hi[k], mn[k], mx[k])
            self.box = (lo, hi)

    def world(self, p):
        node = self
        while node is not None:
            p = tuple(a + b for a, b in zip(rotate(node.rot, p), node.pos))
            node = node.parent
        return p

    def near_mesh(self, p, margin):
        lo, hi = self.box
        return all(lo[k] - margin <= p[k] <= hi[k] + margin for k in range(3))


def check_file(path):
    name = os.path.splitext(os.path.basename(path))[0]
    try:
        glb = Glb(path)
    except (ValueError, KeyError, IndexError, UnicodeDecodeError, json.JSONDecodeError) as e:
        fail("%s: %s" % (path, e))
        return None
    doc = glb.doc
    nodes = [Node(glb, i) for i in range(len(doc.get("nodes", [])))]
    names = [n.name for n in nodes]
    for n in set(names):
        if not n or names.count(n) > 1:
            fail("%s: node name '%s' is empty or used %d times" % (path, n, names.count(n)))
    for i, n in enumerate(nodes):
        for c in n.children:
            if nodes[c].parent is not None:
                fail("%s: node %s has two parents" % (path, nodes[c].name))
            nodes[c].parent = n
    roots = [n for n in nodes if n.parent is None]
    if len(roots) != 1:
        fail("%s: %d root nodes, one expected" % (path, len(roots)))
    triangles = 0
    for mesh in doc.get("meshes", []):
        for prim in mesh["primitives"]:
            if prim.get("mode", 4) != 4:
                fail("%s: mesh %s is not triangles" % (path, mesh.get("name")))
                continue
            attrs = prim["attributes"]
            if "POSITION" not in attrs or "NORMAL" not in attrs:
                fail("%s: mesh %s lacks positions or normals" % (path, mesh.get("name")))
                continue
            count = doc["accessors"][attrs["POSITION"]]["count"]
            indices = [i[0] for i in glb.read(prim["indices"])]
            if indices and max(indices) >= count:
                fail("%s: mesh %s indexes past its %d vertices" % (path, mesh.get("name"), count))
            triangles += len(indices) // 3
            mat = prim.get("material")
            if mat is None or "pbrMetallicRoughness" not in doc["materials"][mat]:
                fail("%s: mesh %s has no metallic-roughness material" % (path, mesh.get("name")))
    if triangles > MAX_TRIANGLES:
        fail("%s: %d triangles, over the budget of %d" % (path, triangles, MAX_TRIANGLES))
    by_name = {n.name: n for n in nodes}
    # The rig: named joints under the right parents, joined at their pins.
    for joint, parent in RIGS.get(name, {}).items():
        n = by_name.get(joint)
        if n is None:
            fail("%s: no node %s" % (path, joint))
            continue
        if n.parent is None or n.parent.name != parent:
            fail("%s: %s hangs from %s, not %s" % (path, joint, n.parent and n.parent.name, parent))
    for n in nodes:
        if n.box is None or n.parent is None:
            continue
        if n.name in TURNING.get(name, ()) or n.name.endswith(("RamCylinder", "RamRod")):
            if not n.near_mesh((0, 0, 0), 0.12):
                fail("%s: %s's pin (its origin) is off its own mesh" % (path, n.name))
            if n.parent.box is not None and not n.parent.near_mesh(n.pos, 0.12):
                fail("%s: %s's pin %s is off its parent %s's mesh" % (path, n.name, fmt(n.pos), n.parent.name))
        elif n.parent.box is not None and not touches(n, n.parent):
            fail("%s: %s floats apart from its parent %s" % (path, n.name, n.parent.name))
    # Rams: each half points its +z at the other's pin, and barrel and rod overlap.
    for n in nodes:
        if not n.name.endswith("RamCylinder"):
            continue
        rod = by_name.get(n.name[:-len("Cylinder")] + "Rod")
        if rod is None:
            fail("%s: %s has no rod" % (path, n.name))
            continue
        a, b = n.world((0, 0, 0)), rod.world((0, 0, 0))
        gap = math.dist(a, b)
        for half, other in ((n, b), (rod, a)):
            ahead = tuple(p - q for p, q in zip(half.world((0, 0, 1)), half.world((0, 0, 0))))
            to_other = tuple((p - q) / gap for p, q in zip(other, half.world((0, 0, 0))))
            if sum(x * y for x, y in zip(ahead, to_other)) < 0.999:
                fail("%s: %s does not face its other half" % (path, half.name))
        if n.box[1][2] + rod.box[1][2] < gap + 0.1 or n.box[1][2] > gap or rod.box[1][2] > gap:
            fail("%s: %s and its rod (%.2f + %.2f m) do not telescope over %.2f m" % (
                path, n.name, n.box[1][2], rod.box[1][2], gap))
    return by_name


def touches(child, parent, margin=0.05):
    """Whether the child's mesh bounds, carried into the parent's frame, meet the parent's."""
    lo, hi = child.box
    corners = [tuple(a + b for a, b in zip(rotate(child.rot, (x, y, z)), child.pos))
               for x in (lo[0], hi[0]) for y in (lo[1], hi[1]) for z in (lo[2], hi[2])]
    plo, phi = parent.box
    return all(min(c[k] for c in corners) <= phi[k] + margin and max(c[k] for c in corners) >= plo[k] - margin
               for k in range(3))


def fmt(p):
    return "(%s)" % ", ".join("%.2f" % c for c in p)


def scene_objects(doc):
    """Every object of a scene or prefab file with its parent's name (prefab instances too,
    as their own trees are checked in their own files)."""
    def walk(obj, parent):
        yield obj, parent
        for c in obj.get("children", []):
            yield from walk(c, obj)
    for o in doc.get("objects", []):
        yield from walk(o, None)


def check_wiring(models):
    files = glob.glob(os.path.join(ROOT, "content", "prefabs", "**", "*.json"), recursive=True) + \
            glob.glob(os.path.join(ROOT, "content", "scenes", "*.json"))
    for path in sorted(files):
        rel = os.path.relpath(path, ROOT)
        doc = json.load(open(path))
        for obj, parent in scene_objects(doc):
            for comp in obj.get("components", []):
                if comp.get("type") != "MeshRenderer" or "model" not in comp:
                    continue
                model, node = comp["model"], comp.get("node")
                where = "%s: %s" % (rel, obj["name"])
                if model not in models or models[model] is None:
                    fail("%s: no model content/models/%s.glb" % (where, model))
                    continue
                if node is None:
                    continue
                n = models[model].get(node)
                if n is None:
                    fail("%s: %s.glb has no node %s" % (where, model, node))
                    continue
                if node != obj["name"]:
                    continue  # a part drawn on another object (a prop's whole model) sits where that object is
                pos = tuple(obj.get("position", (0, 0, 0)))
                if math.dist(pos, n.pos) > 1e-3:
                    fail("%s: at %s, the model's %s pin at %s" % (where, fmt(pos), node, fmt(n.pos)))
                if not same_rotation(euler_quat(obj.get("rotation", (0, 0, 0))), n.rot):
                    fail("%s: rotation %s differs from the model's %s" % (where, obj.get("rotation"), node))
                if parent is not None and n.parent is not None and n.parent.parent is not None \
                        and n.parent.name != parent["name"]:
                    fail("%s: under %s, the model's %s under %s" % (where, parent["name"], node, n.parent.name))


def check_textures():
    for path in sorted(glob.glob(os.path.join(ROOT, "content", "textures", "*.png"))):
        head = open(path, "rb").read(24)
        if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
            fail("%s: not a PNG" % path)
            continue
        w, h = struct.unpack(">II", head[16:24])
        if w != h or w > 1024 or w & (w - 1):
            fail("%s: %d x %d, expected a square power of two up to 1024" % (path, w, h))
    total = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(os.path.join(ROOT, "content")) for f in fs)
    if total > 40 * 1024 * 1024:
        fail("content/ holds %.1f MB, over 40 MB" % (total / 1048576.0))


def main():
    paths = sorted(glob.glob(os.path.join(ROOT, "content", "models", "*.glb")))
    if not paths:
        fail("no models under content/models")
    models = {os.path.splitext(os.path.basename(p))[0]: check_file(p) for p in paths}
    for rig in RIGS:
        if rig not in models:
            fail("no content/models/%s.glb" % rig)
    check_wiring(models)
    check_textures()
    for f in failures:
        print("FAIL", f)
    print("%d models checked, %d failures" % (len(paths), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
