"""The street princess as a skeleton: bones that sway, one skin per princess
(by skin tone, as the street picks them), the face swapped for talking and
smiling, and the four animations the street plays."""
import json

from assetgen import atlas
from assetgen import princess as PR

FOLDER = "show/street/skeleton/"
PAGE = "skeleton.png"
PAGE_WIDTH = 1024
SKIN_PARTS = ["hairBack", "legs", "dress", "armL", "armR", "head", "face", "face_talk",
              "face_smile", "hairFront"]
DEFAULT_PARTS = ["crown"]

# bone -> (parent, x, y, rotation); positions relative to the parent, y up.
BONES = [("root", None, 0, 0, 0), ("hip", "root", 0, 300, 0), ("body", "hip", 0, 140, 0),
         ("armL", "body", -75, -20, -12), ("armR", "body", 75, -20, 12),
         ("head", "body", 0, 10, 0)]
WORLD = {"root": (0, 0), "hip": (0, 300), "body": (0, 440), "armL": (-75, 420),
         "armR": (75, 420), "head": (0, 450)}
# slot -> (bone, setup attachment), in draw order.
SLOTS = [("hairBack", "head", "hairBack"), ("legs", "root", "legs"), ("dress", "body", "dress"),
         ("armL", "armL", "armL"), ("head", "head", "head"), ("face", "head", "face"),
         ("hairFront", "head", "hairFront"), ("armR", "armR", "armR"), ("crown", "head", "crown")]
SLOT_OF = {"face_talk": "face", "face_smile": "face"}


def region_size(part):
    _, _, w, h = PR.PARTS[part]
    return (w, h)


def regions():
    """{region name: (model or None, part)} for every picture on the page."""
    out = {}
    for model in sorted(PR.MODELS):
        for part in SKIN_PARTS:
            out["%s/%s" % (PR.MODELS[model]["skin"], part)] = (model, part)
    for part in DEFAULT_PARTS:
        out[part] = (1, part)
    return out


def attachment(part, region):
    """A region attachment placed so the part's pivot lands where the figure has it."""
    left, top, w, h = PR.PARTS[part]
    slot = SLOT_OF.get(part, part)
    bone = dict((s, b) for s, b, _ in SLOTS)[slot]
    px, py = PR.POSE[part] if part in PR.POSE else PR.POSE[slot]
    bx, by = WORLD[bone]
    # Arms rotate with their bone, so their pivot is the bone itself.
    ox, oy = (0, 0) if bone in ("armL", "armR") else (px - bx, py - by)
    return {"path": region, "x": ox + left + w / 2.0, "y": oy - (top + h / 2.0),
            "rotation": 0, "scaleX": 1, "scaleY": 1, "width": w, "height": h}


def rotate(*frames):
    return {"rotate": [{"time": t, "angle": a} for t, a in frames]}


def translate(*frames):
    return {"translate": [{"time": t, "x": x, "y": y} for t, x, y in frames]}


def faces(*frames):
    return {"face": {"attachment": [{"time": t, "name": n} for t, n in frames]}}


def animations():
    standby = {"bones": {
        "body": rotate((0, 0), (1, 1.5), (2, 0), (3, -1.5), (4, 0)),
        "head": rotate((0, 0), (1, 3), (2, 0), (3, -3), (4, 0)),
        "hip": translate((0, 0, 0), (1, 0, 4), (2, 0, 0), (3, 0, 4), (4, 0, 0)),
        "armL": rotate((0, 0), (2, -4), (4, 0)),
        "armR": rotate((0, 0), (2, 4), (4, 0))}}
    talk_faces = [(i * 0.2, "face_talk" if i % 2 == 0 else "face") for i in range(14)]
    talk = {"bones": {"head": rotate((0, 0), (0.7, 5), (1.4, -3), (2.1, 4), (2.8, 0)),
                      "armR": rotate((0, 0), (0.6, 30), (2.2, 30), (2.8, 0))},
            "slots": faces(*(talk_faces + [(2.8, "face")]))}
    smile = {"bones": {"head": rotate((0, 0), (0.5, 8), (2.0, 8), (2.6, 0)),
                       "armL": rotate((0, 0), (0.5, -25), (2.0, -25), (2.6, 0)),
                       "armR": rotate((0, 0), (0.5, 25), (2.0, 25), (2.6, 0))},
             "slots": faces((0, "face_smile"), (2.6, "face"))}
    touch_hair = {"bones": {"armR": rotate((0, 0), (0.6, 150), (1.0, 140), (1.4, 155),
                                           (1.8, 140), (2.2, 150), (2.9, 0)),
                            "head": rotate((0, 0), (0.6, -8), (2.2, -8), (2.9, 0))},
                  "slots": faces((0, "face_smile"), (2.9, "face"))}
    return {"standby": standby, "talk": talk, "smile": smile, "touchHair": touch_hair}


def skeleton_json(region_names):
    bones = []
    for name, parent, x, y, rot in BONES:
        b = {"name": name}
        if parent:
            b.update({"parent": parent, "x": x, "y": y, "rotation": rot})
        bones.append(b)
    skins = {"default": {"crown": {"crown": attachment("crown", "crown")}}}
    for model in sorted(PR.MODELS):
        skin = PR.MODELS[model]["skin"]
        entry = {}
        for part in SKIN_PARTS:
            slot = SLOT_OF.get(part, part)
            entry.setdefault(slot, {})[part] = attachment(part, "%s/%s" % (skin, part))
        skins[skin] = entry
    return {"skeleton": {"hash": "velmora-street-princess", "spine": "2.1.27",
                         "width": 300, "height": 700, "images": ""},
            "bones": bones,
            "slots": [{"name": s, "bone": b, "attachment": a} for s, b, a in SLOTS],
            "skins": skins,
            "animations": animations()}


def paint_page(cr, w, h, places, region_map):
    for name in sorted(places):
        model, part = region_map[name]
        left, top, rw, rh = PR.PARTS[part]
        x, y = places[name]
        cr.save()
        cr.rectangle(x, y, rw, rh)
        cr.clip()
        cr.translate(x - left, y - top)
        PR.draw_part(cr, part, model)
        cr.restore()


def generate(ctx):
    region_map = regions()
    sizes = {name: region_size(part) for name, (_, part) in region_map.items()}
    places, height = atlas.pack(sizes, PAGE_WIDTH)
    ctx.png(FOLDER + PAGE, PAGE_WIDTH, height, paint_page, places, region_map)
    ctx.write_bytes(FOLDER + "skeleton.atlas",
                    atlas.skeleton_atlas_text(PAGE, (PAGE_WIDTH, height), places, sizes).encode())
    ctx.write_json(FOLDER + "skeleton.json", skeleton_json(sorted(region_map)))
