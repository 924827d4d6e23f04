#!/usr/bin/env python3
"""Writes the small .glb files the model tests and the model_file fuzz seeds use.

Standard library only, so it runs anywhere: python3 tests/models/make_fixtures.py
  box.glb   one node "Box": a unit box with normals and uvs, a textured material that glows
  rig.glb   "Body" > "Boom" > "Bucket", each a box, the boom's pivot 1 m up; "Lamp" has no
            mesh; two nodes called "Wheel"; no textures, a plain red material
The files are committed; rerun this after changing it.
"""
import json
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
CORPUS = HERE.parents[1] / "fuzz" / "corpus" / "model_file"


def png(width, height, rgba_rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class Glb:
    """Collects buffer views and accessors into one BIN chunk."""

    def __init__(self):
        self.bin = bytearray()
        self.doc = {"asset": {"version": "2.0", "generator": "constructsim tests"},
                    "buffers": [], "bufferViews": [], "accessors": []}

    def view(self, data):
        while len(self.bin) % 4:
            self.bin.append(0)
        self.doc["bufferViews"].append({"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)})
        self.bin += data
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, fmt, kind, component, values, bounds=False):
        data = b"".join(struct.pack("<" + fmt, *v) if isinstance(v, tuple) else struct.pack("<" + fmt, v) for v in values)
        a = {"bufferView": self.view(data), "componentType": component, "count": len(values), "type": kind}
        if bounds:
            a["min"] = [min(v[i] for v in values) for i in range(3)]
            a["max"] = [max(v[i] for v in values) for i in range(3)]
        self.doc["accessors"].append(a)
        return len(self.doc["accessors"]) - 1

    def box_mesh(self, name, size, material):
        """A box centred on its origin: 24 vertices (flat faces), 36 indices."""
        sx, sy, sz = (s / 2 for s in size)
        faces = [((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 1, 0), (0, 0, -1)),
                 ((0, 1, 0), (0, 0, 1), (1, 0, 0)), ((0, -1, 0), (0, 0, -1), (1, 0, 0)),
                 ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0))]
        pos, nrm, uv, idx = [], [], [], []
        for n, u, v in faces:
            base = len(pos)
            for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [n[i] + a * u[i] + b * v[i] for i in range(3)]
                pos.append((p[0] * sx, p[1] * sy, p[2] * sz))
                nrm.append(tuple(float(c) for c in n))
                uv.append(((a + 1) / 2, (1 - b) / 2))
            # glTF faces are counter-clockwise seen from outside (right-handed).
            idx += [base, base + 1, base + 2, base, base + 2, base + 3]
        prim = {"attributes": {"POSITION": self.accessor("3f", "VEC3", 5126, pos, bounds=True),
                               "NORMAL": self.accessor("3f", "VEC3", 5126, nrm),
                               "TEXCOORD_0": self.accessor("2f", "VEC2", 5126, uv)},
                "indices": self.accessor("H", "SCALAR", 5123, idx)}
        if material is not None:
            prim["material"] = material
        self.doc.setdefault("meshes", []).append({"name": name, "primitives": [prim]})
        return len(self.doc["meshes"]) - 1

    def write(self, path):
        while len(self.bin) % 4:
            self.bin.append(0)
        self.doc["buffers"] = [{"byteLength": len(self.bin)}]
        text = json.dumps(self.doc, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        body = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(self.bin), 0x004E4942) + bytes(self.bin)
        data = struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body
        path.write_bytes(data)
        (CORPUS / path.name).write_bytes(data)


def box():
    g = Glb()
    pixels = [[255, 200, 40, 255, 40, 40, 40, 255], [40, 40, 40, 255, 255, 200, 40, 255]]
    image = g.view(png(2, 2, pixels))
    g.doc["images"] = [{"name": "checker", "bufferView": image, "mimeType": "image/png"}]
    g.doc["samplers"] = [{"magFilter": 9728, "minFilter": 9729, "wrapS": 33071, "wrapT": 10497}]
    g.doc["textures"] = [{"sampler": 0, "source": 0}]
    g.doc["materials"] = [{"name": "Paint", "pbrMetallicRoughness": {
        "baseColorFactor": [1, 0.5, 0.25, 1], "baseColorTexture": {"index": 0}, "metallicFactor": 0.25, "roughnessFactor": 0.75},
        "emissiveFactor": [0.5, 0.5, 0], "extensions": {"KHR_materials_emissive_strength": {"emissiveStrength": 2}}}]
    g.doc["extensionsUsed"] = ["KHR_materials_emissive_strength"]
    mesh = g.box_mesh("Box", (1, 1, 1), 0)
    g.doc["nodes"] = [{"name": "Box", "mesh": mesh}]
    g.doc["scenes"] = [{"nodes": [0]}]
    g.doc["scene"] = 0
    g.write(HERE / "box.glb")


def rig():
    g = Glb()
    g.doc["materials"] = [{"name": "Red", "pbrMetallicRoughness": {"baseColorFactor": [0.8, 0.1, 0.1, 1]}}]
    body = g.box_mesh("Body", (2, 1, 3), 0)
    boom = g.box_mesh("Boom", (0.4, 0.4, 2), 0)
    bucket = g.box_mesh("Bucket", (1, 0.5, 0.5), None)
    # The boom's pivot sits 1 m up on the body, 0.5 m to the asset's left (glTF +x).
    g.doc["nodes"] = [
        {"name": "Body", "mesh": body, "children": [1, 3, 4, 5]},
        {"name": "Boom", "mesh": boom, "translation": [0.5, 1, 0], "children": [2]},
        {"name": "Bucket", "mesh": bucket, "translation": [0, 0, 1],
         "rotation": [0.3826834, 0, 0, 0.9238795]},  # 45 degrees about x
        {"name": "Lamp", "translation": [0, 0.5, 1.5]},
        {"name": "Wheel", "mesh": bucket, "translation": [1, -0.5, 1]},
        {"name": "Wheel", "mesh": bucket, "translation": [-1, -0.5, 1]},
    ]
    g.doc["scenes"] = [{"nodes": [0]}]
    g.write(HERE / "rig.glb")


if __name__ == "__main__":
    CORPUS.mkdir(parents=True, exist_ok=True)
    box()
    rig()
