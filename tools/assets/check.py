#!/usr/bin/python3
"""Verifies a generated asset pack against the manifests in manifest/.

python3 check.py --pack DIR                 checks files, pictures, layouts, skeletons
python3 check.py --pack DIR --determinism   also regenerates into a temporary folder
                                            and requires byte-identical files

Every PNG must decode, every .json parse, every .plist parse; sounds must
carry an MP3 frame or a RIFF/WAVE header; the manifest's named files, node
names, kinds, tags, indexes, skins and animations must be there. Prints one
line per problem and exits 1 when there is any.
"""
import argparse
import filecmp
import glob
import json
import os
import plistlib
import struct
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))


class Report:
    def __init__(self):
        self.problems = []

    def fail(self, what, why):
        self.problems.append("%s: %s" % (what, why))


def expand(entry):
    path = entry["path"]
    if "expand" not in entry:
        return [path]
    (var, (lo, hi)), = entry["expand"].items()
    return [path.format(**{var: n}) for n in range(lo, hi + 1)]


# What reading a damaged or missing layout, skeleton or property list raises.
READ_ERRORS = (OSError, ValueError)
PLIST_ERRORS = READ_ERRORS + (plistlib.InvalidFileException,)


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def read_plist(path):
    with open(path, "rb") as f:
        return plistlib.load(f)


def png_info(path):
    """(width, height, has alpha channel) from the PNG header, or None."""
    with open(path, "rb") as f:
        head = f.read(33)
    if len(head) < 33 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    w, h, _, color_type = struct.unpack(">IIBB", head[16:26])
    return w, h, color_type in (4, 6)


def decode_png(path):
    import cairo
    try:
        return cairo.ImageSurface.create_from_png(path)
    except Exception:  # cairo reports any corrupt file the same way
        return None


def sound_ok(path, kind):
    if kind == "wav":
        try:
            with wave.open(path) as w:
                return w.getnframes() > 0
        except (wave.Error, EOFError):
            return False
    with open(path, "rb") as f:
        head = f.read(4)
    return head[:3] == b"ID3" or (len(head) >= 2 and head[0] == 0xFF and head[1] & 0xE0 == 0xE0)


def check_file(pack, rel, entry, r):
    path = os.path.join(pack, rel)
    if not os.path.isfile(path):
        r.fail(rel, "missing")
        return
    kind = entry["kind"]
    if kind in ("mp3", "wav"):
        if not sound_ok(path, kind):
            r.fail(rel, "not a valid %s file" % kind)
        return
    if kind == "ttf":
        with open(path, "rb") as f:
            if f.read(4) not in (b"\x00\x01\x00\x00", b"OTTO", b"true"):
                r.fail(rel, "not a TrueType font")
        return
    info = png_info(path)
    if info is None:
        r.fail(rel, "not a PNG")
        return
    w, h, alpha = info
    limits = [("width", w, "=="), ("height", h, "=="), ("min_width", w, ">="),
              ("min_height", h, ">="), ("max_width", w, "<="), ("max_height", h, "<=")]
    for key, value, op in limits:
        want = entry.get(key)
        if want is not None and not eval("%d %s %d" % (value, op, want)):
            r.fail(rel, "%s %d, expected %s %d" % (key.split("_")[-1], value, op, want))
    if entry.get("opaque") and alpha:
        r.fail(rel, "must be opaque (no alpha channel)")
    if entry.get("suffix_swap") and "_" in os.path.basename(rel):
        r.fail(rel, "a picture with suffix variants must have no '_' in its base name")
    other = entry.get("same_size_as")
    if other and os.path.isfile(os.path.join(pack, other)):
        o = png_info(os.path.join(pack, other))
        if o and o[:2] != (w, h):
            r.fail(rel, "size %dx%d differs from %s" % (w, h, other))
    placed = entry.get("placed")
    if placed:
        check_placed(path, rel, w, h, placed, r)
    if entry.get("transparent") or entry.get("plain_white"):
        surface = decode_png(path)
        data = bytes(surface.get_data()) if surface else b""
        if entry.get("transparent") and any(data[3::4]):
            r.fail(rel, "must be fully transparent")
        if entry.get("plain_white") and set(data[i] for i in range(len(data)) if i % 4 != 3) != {255}:
            r.fail(rel, "must be plain white")


def alpha_box(path):
    """(left, top, right, bottom) of a picture's non-transparent pixels (y down), or None."""
    surface = decode_png(path)
    if surface is None:
        return None
    import cairo
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    if surface.get_format() != cairo.FORMAT_ARGB32:
        return (0, 0, w, h)
    data = bytes(surface.get_data())
    left, right, rows = w, 0, []
    for y in range(h):
        alpha = data[y * stride + 3:y * stride + 4 * w:4]
        core = alpha.strip(b"\0")
        if core:
            rows.append(y)
            first = len(alpha) - len(alpha.lstrip(b"\0"))
            left, right = min(left, first), max(right, first + len(core))
    return (left, rows[0], right, rows[-1] + 1) if rows else None


def check_placed(path, rel, w, h, placed, r):
    """A picture shown centred at "at" with "scale" (y up) must paint only inside "inside"
    (x, y, width, height), with "margin" points of tolerance."""
    box = alpha_box(path)
    if box is None:
        r.fail(rel, "is fully transparent, expected a visible picture")
        return
    (cx, cy), s = placed["at"], placed.get("scale", 1)
    x0, y0, bw, bh = placed["inside"]
    m = placed.get("margin", 1)
    left, right = cx + (box[0] - w / 2.0) * s, cx + (box[2] - w / 2.0) * s
    top, bottom = cy + (h / 2.0 - box[1]) * s, cy + (h / 2.0 - box[3]) * s
    if left < x0 - m or right > x0 + bw + m or bottom < y0 - m or top > y0 + bh + m:
        r.fail(rel, "paints (%.0f, %.0f)-(%.0f, %.0f), outside the box %s" % (
            left, bottom, right, top, placed["inside"]))
    for zone in placed.get("covers", []):
        share = covered_share(path, w, h, cx, cy, s, zone)
        if share < 0.9:
            r.fail(rel, "covers only %d%% of the zone %s" % (share * 100, zone))


def covered_share(path, w, h, cx, cy, s, zone):
    """The share of a zone (x, y, width, height; y up) where the shown picture is mostly opaque."""
    data = bytes(decode_png(path).get_data())
    stride = decode_png(path).get_stride()
    zx, zy, zw, zh = zone
    hits = total = 0
    for j in range(0, int(zh), 4):
        for i in range(0, int(zw), 4):
            u = int(w / 2.0 + (zx + i - cx) / s)
            v = int(h / 2.0 - (zy + j - cy) / s)
            total += 1
            if 0 <= u < w and 0 <= v < h and data[v * stride + 4 * u + 3] >= 128:
                hits += 1
    return hits / float(max(1, total))


def walk(widget):
    yield widget
    for child in widget.get("children", []):
        yield from walk(child)


def opt(widget, key, default=None):
    for k, v in widget.get("options", {}).items():
        if k.lower() == key.lower():
            return v
    return default


def root_child_box(pack, w):
    """(x, y, w, h) of a direct child of a layout root in the root's space,
    from its picture or its size; None when it has neither."""
    size = None
    data = opt(w, "fileNameData") or {}
    if data.get("path"):
        info = png_info(os.path.join(pack, data["path"])) if os.path.isfile(os.path.join(pack, data["path"])) else None
        size = info[:2] if info else None
    elif opt(w, "width") and opt(w, "height"):
        size = (opt(w, "width"), opt(w, "height"))
    if not size:
        return None
    sw, sh = size[0] * opt(w, "scaleX", 1), size[1] * opt(w, "scaleY", 1)
    ax, ay = opt(w, "anchorPointX", 0), opt(w, "anchorPointY", 0)
    return opt(w, "x", 0) - ax * sw, opt(w, "y", 0) - ay * sh, sw, sh


def check_keep_clear(pack, rel, root, spec, r):
    """Nodes a scene draws over must stay out of a corner the code covers
    (the mini-games' back button)."""
    x, y, w, h = spec["rect"]
    children = {opt(c, "name"): c for c in root.get("children", [])}
    for name in spec["nodes"]:
        box = root_child_box(pack, children[name]) if name in children else None
        if box is None:
            r.fail(rel, "node %s must be a direct child with a picture or a size" % name)
        elif box[0] < x + w and x < box[0] + box[2] and box[1] < y + h and y < box[1] + box[3]:
            r.fail(rel, "node %s (%g, %g, %g x %g) lies under %s" % ((name,) + box + (spec["why"],)))


def check_json_layout(pack, spec, r):
    rel = spec["path"]
    try:
        doc = read_json(os.path.join(pack, rel))
    except READ_ERRORS as e:
        r.fail(rel, "cannot read layout (%s)" % e)
        return
    root = doc.get("widgetTree")
    if not isinstance(root, dict) or root.get("classname") != "Panel":
        r.fail(rel, "root widget must be a Panel")
        return
    if not (opt(root, "width") and opt(root, "height")):
        r.fail(rel, "root Panel needs width and height")
    if spec.get("root_size") and [opt(root, "width"), opt(root, "height")] != spec["root_size"]:
        r.fail(rel, "root size %sx%s, expected %dx%d" % (opt(root, "width"), opt(root, "height"),
                                                          *spec["root_size"]))
    tex, png = doc.get("textures") or [], doc.get("texturesPng") or []
    if tex and len(tex) == len(png):
        r.fail(rel, "layout must not be atlas-based")
    found = {}
    for w in list(walk(root))[1:]:
        name = opt(w, "name")
        if name is not None and name not in found:
            found[name] = w
        for key in ("fileNameData", "normalData", "pressedData", "disabledData"):
            data = opt(w, key)
            if isinstance(data, dict) and data.get("path"):
                if not os.path.isfile(os.path.join(pack, data["path"])):
                    r.fail(rel, "node %s names missing picture %s" % (name, data["path"]))
    direct = {opt(c, "name") for c in root.get("children", [])}
    for name, kind in spec["nodes"].items():
        w = found.get(name)
        if w is None:
            r.fail(rel, "node %s missing" % name)
            continue
        if kind and w.get("classname") != kind:
            r.fail(rel, "node %s is a %s, expected %s" % (name, w.get("classname"), kind))
    for name in spec.get("direct_children", []):
        if name in found and name not in direct:
            r.fail(rel, "node %s must be a direct child of the root" % name)
    for name in spec.get("hidden", []):
        if name in found and opt(found[name], "visible") is not False:
            r.fail(rel, "node %s must start hidden" % name)
    parent_of = {opt(c, "name"): opt(w, "name") for w in walk(root) for c in w.get("children", [])}
    for name, parent in spec.get("parents", {}).items():
        if name in found and parent_of.get(name) != parent:
            r.fail(rel, "node %s must be a child of %s" % (name, parent))
    for name in spec.get("sized", []):
        w = found.get(name)
        if w and w.get("classname") != "ImageView" or w and not opt(w, "fileNameData"):
            if w and not (opt(w, "width") and opt(w, "height")):
                r.fail(rel, "node %s needs a picture or a size" % name)
    for name, below in spec.get("z_above", {}).items():
        if name in found and below in found and opt(found[name], "ZOrder", 0) <= opt(found[below], "ZOrder", 0):
            r.fail(rel, "node %s must be above %s" % (name, below))
    for name, path in spec.get("image_paths", {}).items():
        data = opt(found.get(name, {}), "fileNameData") or {}
        if data.get("path") != path:
            r.fail(rel, "node %s must show %s" % (name, path))
    for name, tags in spec.get("forbidden_tags", {}).items():
        if name in found and opt(found[name], "tag") in tags:
            r.fail(rel, "node %s has reserved tag %s" % (name, opt(found[name], "tag")))
    for name in spec.get("empty_text", []):
        if name in found and opt(found[name], "text") != "":
            r.fail(rel, "label %s must start empty" % name)
    for name in spec.get("starts_empty", []):
        if name in found and opt(found[name], "scaleX", 1) != 0:
            r.fail(rel, "bar %s must start empty (scaleX 0)" % name)
    if spec.get("keep_clear"):
        check_keep_clear(pack, rel, root, spec["keep_clear"], r)


def pair(text):
    a, b = text[1:-1].split(",")
    return float(a), float(b)


def check_plist_layout(pack, spec, r):
    rel = spec["path"]
    try:
        doc = read_plist(os.path.join(pack, rel))
    except PLIST_ERRORS as e:
        r.fail(rel, "cannot read property list (%s)" % e)
        return

    def strings(d, where):
        for k, v in d.items():
            if isinstance(v, dict):
                strings(v, where + "/" + k)
            elif not isinstance(v, str):
                r.fail(rel, "%s/%s must be a string" % (where, k))
    strings(doc, "")
    subs, rects = doc.get("subSprite", {}), doc.get("rects", {})
    for group, what in ((subs, "subSprite"), (rects, "rects")):
        indexes = sorted(int(e.get("index", -1)) for e in group.values())
        if indexes != list(range(len(group))):
            r.fail(rel, "%s indexes must be 0..%d, each once" % (what, len(group) - 1))
    for name, e in subs.items():
        fn = e.get("filename")
        if fn and not os.path.isfile(os.path.join(pack, fn)):
            r.fail(rel, "sub-sprite %s names missing picture %s" % (name, fn))
    if spec.get("filename"):
        fn = doc.get("filename")
        if not fn or not os.path.isfile(os.path.join(pack, fn)):
            r.fail(rel, "top-level filename missing or names a missing picture")
    size = pair(doc["contentSize"]) if "contentSize" in doc else None
    if spec.get("content_size") and size != tuple(float(v) for v in spec["content_size"]):
        r.fail(rel, "contentSize %s, expected %s" % (size, spec["content_size"]))
    if spec.get("min_content_size") and (size is None or size[0] < spec["min_content_size"][0]
                                         or size[1] < spec["min_content_size"][1]):
        r.fail(rel, "contentSize %s smaller than %s" % (size, spec["min_content_size"]))
    for name in spec.get("sub_sprites", []):
        if name not in subs:
            r.fail(rel, "sub-sprite %s missing" % name)
    for name, index in spec.get("indexes", {}).items():
        if name not in subs or subs[name].get("index") != str(index):
            r.fail(rel, "sub-sprite %s must have index %d" % (name, index))
    for name in spec.get("hidden", []):
        if name in subs and subs[name].get("visible") != "false":
            r.fail(rel, "sub-sprite %s must start hidden" % name)
    for name, fn in spec.get("filenames", {}).items():
        if name in subs and subs[name].get("filename") != fn:
            r.fail(rel, "sub-sprite %s must show %s" % (name, fn))
    for name in spec.get("visible", []):
        if name in subs and subs[name].get("visible") == "false":
            r.fail(rel, "sub-sprite %s must start visible" % name)
    for name, value in spec.get("opacity", {}).items():
        if name in subs and subs[name].get("opacity") != str(value):
            r.fail(rel, "sub-sprite %s must have opacity %s" % (name, value))
    within = spec.get("items_within")
    if within:
        for name, e in subs.items():
            x, y = pair(e.get("position", "{0,0}"))
            if not (within[0] <= x <= within[2] and within[1] <= y <= within[3]):
                r.fail(rel, "sub-sprite %s at (%g, %g) lies outside %s" % (name, x, y, within))
    mapped = spec.get("mapped_from")
    if mapped:
        check_mapped(pack, rel, subs, mapped, r)
    boxes = {}
    for name in spec.get("rects", []):
        if name not in rects:
            r.fail(rel, "rect %s missing" % name)
            continue
        (x, y), (w, h) = pair(rects[name]["position"]), pair(rects[name]["size"])
        boxes[name] = (x, y, x + w, y + h)
    if spec.get("rects_disjoint"):
        names = sorted(boxes)
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                A, B = boxes[a], boxes[b]
                if A[0] < B[2] and B[0] < A[2] and A[1] < B[3] and B[1] < A[3]:
                    r.fail(rel, "rects %s and %s overlap" % (a, b))
    if spec.get("rects_inside_sprites") and size:
        for name, (x0, y0, x1, y1) in boxes.items():
            if x0 < 0 or y0 < 0 or x1 > size[0] or y1 > size[1]:
                r.fail(rel, "rect %s lies outside the layer" % name)


def check_mapped(pack, rel, subs, mapped, r):
    """Parts must sit where the scene moves them: position = other layout's position x
    scale + offset, at the other layout's scale x scale, showing the same picture."""
    try:
        other = read_plist(os.path.join(pack, mapped["layout"]))["subSprite"]
    except PLIST_ERRORS + (KeyError,) as e:
        r.fail(rel, "cannot read %s (%s)" % (mapped["layout"], e))
        return
    k, (dx, dy) = mapped["scale"], mapped["offset"]
    for name in sorted(set(subs) & set(other)):
        a, b = subs[name], other[name]
        (x, y), (ox, oy) = pair(a["position"]), pair(b["position"])
        if abs(x - (ox * k + dx)) > 0.51 or abs(y - (oy * k + dy)) > 0.51:
            r.fail(rel, "sub-sprite %s at (%g, %g), expected (%g, %g) from %s" % (
                name, x, y, ox * k + dx, oy * k + dy, mapped["layout"]))
        if abs(float(a.get("scale", "1")) - float(b.get("scale", "1")) * k) > 1e-6:
            r.fail(rel, "sub-sprite %s must be drawn at %g x the scale in %s" % (name, k, mapped["layout"]))
        if a.get("filename") != b.get("filename"):
            r.fail(rel, "sub-sprite %s must show the same picture as in %s" % (name, mapped["layout"]))


def check_skeleton(pack, spec, r):
    rel = spec["json"]
    try:
        data = read_json(os.path.join(pack, rel))
        with open(os.path.join(pack, spec["atlas"]), encoding="utf-8") as f:
            atlas_text = f.read()
    except READ_ERRORS as e:
        r.fail(rel, "cannot read skeleton or atlas (%s)" % e)
        return
    if not atlas_text.startswith("\n"):
        r.fail(spec["atlas"], "must start with an empty line")
    lines = atlas_text.split("\n")
    pages = [lines[i + 1].strip() for i in range(len(lines) - 1) if not lines[i].strip() and lines[i + 1].strip()]
    regions = {l.strip() for l in lines if l and not l.startswith(" ") and ":" not in l} - set(pages)
    for page in pages:
        if decode_png(os.path.join(pack, os.path.dirname(spec["atlas"]), page)) is None:
            r.fail(spec["atlas"], "page %s missing or not a PNG" % page)
    bones = {b.get("name") for b in data.get("bones", [])}
    for b in spec["bones"]:
        if b not in bones:
            r.fail(rel, "bone %s missing" % b)
    skins = data.get("skins", {})
    for s in spec["skins"]:
        if s not in skins:
            r.fail(rel, "skin %s missing" % s)
    for skin, slots in skins.items():
        for slot, atts in slots.items():
            for name, att in atts.items():
                if att.get("path", name) not in regions:
                    r.fail(rel, "skin %s slot %s attachment %s has no atlas region" % (skin, slot, name))
    for slot in data.get("slots", []):
        setup = slot.get("attachment")
        for s in spec["skins"]:
            if s != "default" and setup and setup not in skins.get(s, {}).get(slot["name"], {}) and \
                    setup not in skins.get("default", {}).get(slot["name"], {}):
                r.fail(rel, "slot %s setup attachment %s missing in skin %s" % (slot["name"], setup, s))
    anims = data.get("animations", {})
    for name, longest in spec["animations"].items():
        if name not in anims:
            r.fail(rel, "animation %s missing" % name)
            continue
        times = [k["time"] for group in ("bones", "slots") for tl in anims[name].get(group, {}).values()
                 for keys in tl.values() for k in keys]
        if longest is not None and times and max(times) > longest:
            r.fail(rel, "animation %s lasts %.2f s, longer than %.2f s" % (name, max(times), longest))


PARTICLE_KEYS = ["maxParticles", "duration", "particleLifespan", "emitterType", "speed",
                 "startParticleSize", "startColorRed", "blendFuncSource", "textureFileName"]


def check_particles(pack, spec, r):
    rel = spec["path"]
    try:
        d = read_plist(os.path.join(pack, rel))
    except PLIST_ERRORS as e:
        r.fail(rel, "cannot read particle property list (%s)" % e)
        return
    for k in PARTICLE_KEYS:
        if k not in d:
            r.fail(rel, "key %s missing" % k)
    tex = d.get("textureFileName", "")
    if not os.path.isfile(os.path.join(pack, tex)):
        r.fail(rel, "texture %s missing" % tex)
    forever = float(d.get("duration", 0)) < 0
    if (spec["duration"] == "forever") != forever:
        r.fail(rel, "duration must be %s" % spec["duration"])


def check_every_file(pack, r):
    """Whatever the manifests name, every picture, layout and list must decode."""
    for root, _, files in os.walk(pack):
        for f in sorted(files):
            path = os.path.join(root, f)
            rel = os.path.relpath(path, pack)
            if f.endswith(".png") and decode_png(path) is None:
                r.fail(rel, "PNG does not decode")
            elif f.endswith(".json"):
                try:
                    read_json(path)
                except ValueError as e:
                    r.fail(rel, "JSON does not parse (%s)" % e)
            elif f.endswith(".plist"):
                try:
                    read_plist(path)
                except (plistlib.InvalidFileException, ValueError) as e:
                    r.fail(rel, "property list does not parse (%s)" % e)


def check_pack(pack, manifests):
    r = Report()
    for m in manifests:
        doc = read_json(m)
        for entry in doc.get("files", []):
            for rel in expand(entry):
                check_file(pack, rel, entry, r)
        for spec in doc.get("json_layouts", []):
            check_json_layout(pack, spec, r)
        for spec in doc.get("plist_layouts", []):
            check_plist_layout(pack, spec, r)
        for spec in doc.get("skeletons", []):
            check_skeleton(pack, spec, r)
        for spec in doc.get("particles", []):
            check_particles(pack, spec, r)
        for rel in doc.get("absent", []):
            if os.path.exists(os.path.join(pack, rel)):
                r.fail(rel, "must not exist")
    check_every_file(pack, r)
    return r


def compare_packs(a, b, r):
    def listing(d):
        return sorted(os.path.relpath(os.path.join(root, f), d)
                      for root, _, files in os.walk(d) for f in files)
    la, lb = listing(a), listing(b)
    if la != lb:
        r.fail("determinism", "file lists differ: %s" % sorted(set(la) ^ set(lb))[:10])
    for rel in sorted(set(la) & set(lb)):
        if not filecmp.cmp(os.path.join(a, rel), os.path.join(b, rel), shallow=False):
            r.fail(rel, "differs between two runs")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--pack", required=True)
    ap.add_argument("--manifest", action="append",
                    help="manifest JSON (default: every manifest/*.json)")
    ap.add_argument("--determinism", action="store_true")
    ap.add_argument("--jobs", type=int, default=2)
    args = ap.parse_args(argv)
    manifests = args.manifest or sorted(glob.glob(os.path.join(HERE, "manifest", "*.json")))
    r = check_pack(args.pack, manifests)
    if args.determinism:
        with tempfile.TemporaryDirectory() as tmp:
            subprocess.run([sys.executable, "-B", os.path.join(HERE, "generate.py"), "--out", tmp,
                            "--jobs", str(args.jobs)], check=True, stdout=subprocess.DEVNULL)
            compare_packs(args.pack, tmp, r)
    for p in r.problems:
        print("check: " + p)
    count = sum(len(files) for _, _, files in os.walk(args.pack))
    print("check: %d files, %d problems%s" % (count, len(r.problems),
                                              " (two runs compared)" if args.determinism else ""))
    return 1 if r.problems else 0


if __name__ == "__main__":
    sys.exit(main())
