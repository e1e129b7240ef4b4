"""A small glTF 2.0 binary (.glb) writer for flat-shaded, low-poly meshes.

One mesh per file, one primitive per colour: every vertex carries the normal of its face, so the
shading stays flat (corners of one face share vertices, faces do not). Colours are the primitives' material base
colour factors; a primitive may also carry vertex colours (COLOR_0), which the base colour factor
multiplies, so a material that replaces the factor tints them.
"""

import json
import struct

ARRAY_BUFFER = 34962
ELEMENT_ARRAY_BUFFER = 34963
FLOAT = 5126
UNSIGNED_SHORT = 5123
UNSIGNED_INT = 5125


def _pad(data, filler):
    return data + filler * (-len(data) % 4)


class _Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views = []
        self.accessors = []

    def add(self, payload, target, component, count, kind, bounds=None):
        offset = len(self.data)
        self.data += payload
        self.data += b"\0" * (-len(self.data) % 4)
        self.views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(payload), "target": target})
        accessor = {"bufferView": len(self.views) - 1, "componentType": component, "count": count, "type": kind}
        if bounds:
            accessor["min"], accessor["max"] = bounds
        self.accessors.append(accessor)
        return len(self.accessors) - 1


def _vec3s(values):
    return b"".join(struct.pack("<3f", *v) for v in values)


def _bounds(points):
    packed = [struct.unpack("<3f", struct.pack("<3f", *p)) for p in points]
    return [min(p[i] for p in packed) for i in range(3)], [max(p[i] for p in packed) for i in range(3)]


def _shared_vertices(prim):
    """Vertices that agree in position, normal and colour are stored once; corners index them."""
    index, positions, normals, colours, corners = {}, [], [], [], []
    vertex_colours = prim.get("colours")
    for i, (p, n) in enumerate(zip(prim["positions"], prim["normals"])):
        c = vertex_colours[i] if vertex_colours else None
        key = (p, n, c)
        if key not in index:
            index[key] = len(positions)
            positions.append(p)
            normals.append(n)
            if c is not None:
                colours.append(c)
        corners.append(index[key])
    return positions, normals, colours, corners


def write_glb(name, primitives):
    """primitives: list of dicts with 'colour' (r, g, b, a), 'positions' and 'normals' (three per
    triangle), optional 'colours' (r, g, b, a per corner) and optional 'name'. Returns the bytes."""
    buffer = _Buffer()
    gltf_primitives, materials = [], []
    for prim in primitives:
        positions, normals, colours, corners = _shared_vertices(prim)
        count = len(positions)
        attributes = {
            "POSITION": buffer.add(_vec3s(positions), ARRAY_BUFFER, FLOAT, count, "VEC3", _bounds(positions)),
            "NORMAL": buffer.add(_vec3s(normals), ARRAY_BUFFER, FLOAT, count, "VEC3"),
        }
        if colours:
            payload = b"".join(struct.pack("<4f", *c) for c in colours)
            attributes["COLOR_0"] = buffer.add(payload, ARRAY_BUFFER, FLOAT, count, "VEC4")
        if count <= 65535:
            indices, index_type = struct.pack("<%dH" % len(corners), *corners), UNSIGNED_SHORT
        else:
            indices, index_type = struct.pack("<%dI" % len(corners), *corners), UNSIGNED_INT
        index_accessor = buffer.add(indices, ELEMENT_ARRAY_BUFFER, index_type, len(corners), "SCALAR")
        colour = [round(float(c), 4) for c in prim["colour"]]
        material = {
            "name": prim.get("name", "m%d" % len(materials)),
            "pbrMetallicRoughness": {"baseColorFactor": colour, "metallicFactor": 0.0, "roughnessFactor": 1.0},
        }
        if colour[3] < 1.0:
            material["alphaMode"] = "BLEND"
        materials.append(material)
        gltf_primitives.append({"attributes": attributes, "indices": index_accessor,
                                "material": len(materials) - 1, "mode": 4})
    doc = {
        "asset": {"version": "2.0", "generator": "parkloop tools/scenes"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": name, "mesh": 0}],
        "meshes": [{"name": name, "primitives": gltf_primitives}],
        "materials": materials,
        "accessors": buffer.accessors,
        "bufferViews": buffer.views,
        "buffers": [{"byteLength": len(buffer.data)}],
    }
    text = _pad(json.dumps(doc, separators=(",", ":"), sort_keys=True).encode(), b" ")
    binary = _pad(bytes(buffer.data), b"\0")
    total = 12 + 8 + len(text) + 8 + len(binary)
    return (struct.pack("<4sII", b"glTF", 2, total) + struct.pack("<I4s", len(text), b"JSON") + text
            + struct.pack("<I4s", len(binary), b"BIN\0") + binary)
