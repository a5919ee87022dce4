"""Shared helpers: nodes, components and a JSON writer that keeps short lists on one line."""
import json
import math
import os

ROOT = os.environ.get("CONTENT", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))


def r(v):
    """Round floats for readable files."""
    if isinstance(v, float):
        v = round(v, 4)
        if v == int(v):
            return int(v)
        return v
    if isinstance(v, (list, tuple)):
        return [r(x) for x in v]
    return v


def node(name, position=None, rotation=None, scale=None, components=None, children=None, **extra):
    n = {"name": name}
    for key in ("tag", "layer", "active"):
        if key in extra:
            n[key] = extra.pop(key)
    if position is not None and any(abs(x) > 1e-9 for x in position):
        n["position"] = r(list(position))
    if rotation is not None and any(abs(x) > 1e-9 for x in rotation):
        n["rotation"] = r(list(rotation))
    if scale is not None and any(abs(x - 1) > 1e-9 for x in scale):
        n["scale"] = r(list(scale))
    if extra:
        raise ValueError("unknown node keys %s" % extra)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def mesh(primitive, material):
    return {"type": "MeshRenderer", "primitive": primitive, "materials": ["Materials/" + material]}


def shape(name, primitive, material, position=(0, 0, 0), scale=(1, 1, 1), rotation=(0, 0, 0), **extra):
    return node(name, position, rotation, scale, [mesh(primitive, material)], **extra)


def _dump(value, indent, level):
    pad = " " * (indent * level)
    inner = " " * (indent * (level + 1))
    if isinstance(value, dict):
        if not value:
            return "{}"
        one = json.dumps(value)
        if len(one) <= 100 and not any(isinstance(v, (dict, list)) and v and isinstance(v, dict) for v in value.values()) \
                and "children" not in value and "components" not in value:
            return one
        items = ['%s%s: %s' % (inner, json.dumps(k), _dump(v, indent, level + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        one = json.dumps(value)
        if len(one) <= 100 and all(not isinstance(v, dict) or len(json.dumps(v)) <= 100 for v in value):
            return one
        items = [inner + _dump(v, indent, level + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(r(value))


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(_dump(r_deep(data), 2, 0) + "\n")


def r_deep(v):
    if isinstance(v, dict):
        return {k: r_deep(x) for k, x in v.items()}
    if isinstance(v, list):
        return [r_deep(x) for x in v]
    return r(v)


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def scale3(a, s):
    return tuple(x * s for x in a)


def norm(a):
    length = math.sqrt(sum(x * x for x in a))
    return tuple(x / length for x in a)
