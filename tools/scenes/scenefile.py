"""Objects and components in the engine's template and scene format, and deterministic JSON."""

import json


def r(v, digits=4):
    out = round(float(v), digits)
    return 0.0 if out == 0 else out


def vec(values, digits=4):
    return [r(v, digits) for v in values]


def colour(rgb, alpha=1.0):
    """'#RRGGBB' (or '#RRGGBBAA' when not opaque) from 0..1 components."""
    parts = [max(0, min(255, int(round(c * 255)))) for c in list(rgb)[:3]]
    text = "#" + "".join("%02X" % p for p in parts)
    if alpha < 1.0:
        text += "%02X" % max(0, min(255, int(round(alpha * 255))))
    return text


def node(name, pos=None, rot=None, scale=None, components=None, children=None, active=True):
    out = {"name": name}
    if not active:
        out["active"] = False
    transform = {}
    if pos is not None and any(abs(v) > 1e-9 for v in pos):
        transform["pos"] = vec(pos)
    if rot is not None and any(abs(v) > 1e-9 for v in rot):
        transform["rot"] = vec(rot, 3)
    if scale is not None and any(abs(v - 1.0) > 1e-9 for v in scale):
        transform["scale"] = vec(scale)
    if transform:
        out["transform"] = transform
    if components:
        out["components"] = components
    if children:
        out["children"] = children
    return out


def mesh_renderer(mesh_path, materials=None):
    out = {"type": "MeshRenderer", "mesh": mesh_path}
    if materials:
        out["materials"] = materials
    return out


def text_mesh(text, font_size, character_size, rgb, anchor="MiddleCenter", min_screen_height=0.0, outline=None):
    """A label in the park; far from the camera it keeps min_screen_height of the screen's height,
    and an outline colour rings its glyphs so it reads over any ground."""
    out = {"type": "TextMesh", "text": text, "fontSize": font_size, "characterSize": r(character_size),
           "color": colour(rgb), "anchor": anchor}
    if min_screen_height:
        out["minScreenHeight"] = r(min_screen_height)
    if outline is not None:
        out["outlineColor"] = colour(outline)
    return out


def camera(fov, near, far, background):
    return {"type": "Camera", "fieldOfView": r(fov), "nearClipPlane": r(near), "farClipPlane": r(far),
            "backgroundColor": colour(background), "depth": 0}


def light(rgb, intensity, render_mode="ForcePixel"):
    return {"type": "Light", "color": colour(rgb), "intensity": r(intensity), "renderMode": render_mode}


def material(rgb, alpha=1.0, lit=True, transparent=False):
    return {"color": colour(rgb, alpha) if alpha < 1.0 else colour(rgb) + "FF", "lit": lit,
            "transparent": transparent}


def _inline(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def _format(value, indent):
    if isinstance(value, (dict, list)):
        flat = _inline(value)
        scalars = all(not isinstance(v, (dict, list)) or (isinstance(v, list) and
                                                         all(not isinstance(x, (dict, list)) for x in v))
                      for v in (value.values() if isinstance(value, dict) else value))
        if scalars and len(flat) + indent <= 110:
            return flat
        pad = " " * (indent + 2)
        if isinstance(value, dict):
            items = ["%s%s: %s" % (pad, json.dumps(k), _format(v, indent + 2)) for k, v in value.items()]
            return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
        items = [pad + _format(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    return _inline(value)


def dumps(doc):
    """Stable text: short objects and number lists on one line, keys in the order written."""
    return (_format(doc, 0) + "\n").encode()
