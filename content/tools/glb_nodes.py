# The node tree of a committed model (content/models/NAME.glb), read with the standard library
# for the scene tools: each node's name, its local position and rotation in the engine's frame
# (the loader mirrors glTF's x: a position (x, y, z) is (-x, y, z), a rotation (x, y, z, w)
# is (x, -y, -z, w)) as the Euler angles a scene file gives (yaw * pitch * roll, degrees in
# [0, 360)), whether it has a mesh, and its children. The scenes place the objects that draw
# a model's parts from here, so every part's object sits on the part's pin.
import json, math, os, struct

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_cache = {}


def _euler(q):
    w, x, y, z = q
    # Rotation matrix entries of the quaternion, then the yaw(y) * pitch(x) * roll(z) angles.
    r02 = 2 * (x * z + w * y); r22 = 1 - 2 * (x * x + y * y)
    r12 = 2 * (y * z - w * x); r10 = 2 * (x * y + w * z); r11 = 1 - 2 * (x * x + z * z)
    pitch = math.degrees(math.asin(max(-1.0, min(1.0, -r12))))
    yaw = math.degrees(math.atan2(r02, r22))
    roll = math.degrees(math.atan2(r10, r11))
    clean = lambda a: 0.0 if abs(round(a, 3) % 360.0) < 1e-3 or abs(round(a, 3) % 360.0 - 360) < 1e-3 else round(a % 360.0, 3)
    return [clean(pitch), clean(yaw), clean(roll)]


def nodes(model):
    """{name: {"position", "rotation", "mesh", "children", "parent"}} of content/models/MODEL.glb."""
    if model in _cache:
        return _cache[model]
    data = open(os.path.join(ROOT, "content", "models", model + ".glb"), "rb").read()
    size, _ = struct.unpack_from("<II", data, 12)
    doc = json.loads(data[20:20 + size].decode("utf-8"))
    out = {}
    for n in doc["nodes"]:
        t = n.get("translation", [0, 0, 0])
        qx, qy, qz, qw = n.get("rotation", [0, 0, 0, 1])
        out[n["name"]] = {"position": [round(-t[0], 4) + 0.0, round(t[1], 4) + 0.0, round(t[2], 4) + 0.0],
                          "rotation": _euler((qw, qx, -qy, -qz)), "mesh": "mesh" in n,
                          "children": [doc["nodes"][c]["name"] for c in n.get("children", [])], "parent": None}
    for name, n in out.items():
        for c in n["children"]:
            out[c]["parent"] = name
    _cache[model] = out
    return out


def pose(model, node):
    """Keyword arguments that place a scene object on the node's pin: position and rotation
    (None where the node has none, so the object keeps the scene file's defaults)."""
    n = nodes(model)[node]
    return {"position": n["position"] if any(n["position"]) else None,
            "rotation": n["rotation"] if any(n["rotation"]) else None}


def renderer(model, node=None, **extra):
    """The MeshRenderer that draws a node's mesh (or, without a node, the whole model)."""
    r = {"type": "MeshRenderer", "model": model}
    if node:
        r["node"] = node
    r.update(extra)
    return r
