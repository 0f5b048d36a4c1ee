"""Draws a generated skeleton (region attachments only) in a pose, for the
contact sheets: setup pose plus linear rotate/translate and attachment keys
of one animation at one time. Enough to see that parts line up and move."""
import json
import math
import os

import cairo


def _key_value(frames, t, fields):
    if not frames:
        return [0.0] * len(fields)
    if t <= frames[0]["time"]:
        return [frames[0].get(f, 0.0) for f in fields]
    for a, b in zip(frames, frames[1:]):
        if a["time"] <= t <= b["time"]:
            k = (t - a["time"]) / max(1e-9, b["time"] - a["time"])
            return [a.get(f, 0.0) + (b.get(f, 0.0) - a.get(f, 0.0)) * k for f in fields]
    return [frames[-1].get(f, 0.0) for f in fields]


def read_atlas(path):
    regions, page, cur = {}, None, None
    lines = open(path, encoding="utf-8").read().split("\n")
    for i, line in enumerate(lines):
        if not line.strip():
            page = None
            continue
        if page is None:
            page = line.strip()
            continue
        if not line.startswith(" ") and ":" not in line:
            cur = regions[line.strip()] = {"page": page}
        elif line.startswith(" ") and cur is not None:
            k, v = line.strip().split(":", 1)
            cur[k] = [float(x) for x in v.split(",")] if k in ("xy", "size") else v.strip()
    return regions


def render(json_path, atlas_path, skin, animation=None, t=0.0, size=(360, 760), scale=1.0):
    data = json.load(open(json_path, encoding="utf-8"))
    regions = read_atlas(atlas_path)
    folder = os.path.dirname(atlas_path)
    pages = {}
    anim = data.get("animations", {}).get(animation, {}) if animation else {}
    world = {}
    for b in data["bones"]:
        tl = anim.get("bones", {}).get(b["name"], {})
        rot = b.get("rotation", 0.0) + _key_value(tl.get("rotate"), t, ["angle"])[0]
        dx, dy = _key_value(tl.get("translate"), t, ["x", "y"])
        x, y = b.get("x", 0.0) + dx, b.get("y", 0.0) + dy
        if "parent" in b:
            px, py, pr = world[b["parent"]]
            c, s = math.cos(math.radians(pr)), math.sin(math.radians(pr))
            world[b["name"]] = (px + c * x - s * y, py + s * x + c * y, pr + rot)
        else:
            world[b["name"]] = (x, y, rot)
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, *size)
    cr = cairo.Context(surface)
    cr.translate(size[0] / 2.0, size[1] - 20)
    cr.scale(scale, -scale)  # skeleton space is y up
    for slot in data["slots"]:
        name = slot.get("attachment")
        keys = anim.get("slots", {}).get(slot["name"], {}).get("attachment", [])
        for k in keys:
            if k["time"] <= t:
                name = k["name"]
        if not name:
            continue
        att = (data["skins"].get(skin, {}).get(slot["name"], {}).get(name)
               or data["skins"]["default"].get(slot["name"], {}).get(name))
        if att is None:
            continue
        reg = regions[att.get("path", name)]
        if reg["page"] not in pages:
            pages[reg["page"]] = cairo.ImageSurface.create_from_png(os.path.join(folder, reg["page"]))
        bx, by, br = world[slot["bone"]]
        (rx, ry), (rw, rh) = reg["xy"], reg["size"]
        cr.save()
        cr.translate(bx, by)
        cr.rotate(math.radians(br))
        cr.translate(att["x"], att["y"])
        cr.rotate(math.radians(att.get("rotation", 0)))
        cr.scale(att["width"] / rw, -att["height"] / rh)  # back to picture y down
        cr.translate(-rw / 2.0, -rh / 2.0)
        cr.rectangle(0, 0, rw, rh)
        cr.clip()
        cr.set_source_surface(pages[reg["page"]], -rx, -ry)
        cr.paint()
        cr.restore()
    return surface
