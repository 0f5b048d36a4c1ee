#!/usr/bin/python3
"""Puts each princess together from her layer pictures the way the rooms stack
them (positions, scales and z-orders of the make-up room, the wardrobe, the
show and the spa): one composed picture per room with all four princesses and
one per princess with all her rooms, so that a misaligned layer shows at a
glance.

python3 compose_princess.py --pack DIR --out SHEETDIR
"""
import argparse
import os
import plistlib
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

# Default hair and lens per princess, and one outfit each for the composition.
DEFAULTS = {1: (1, 1), 2: (11, 4), 3: (15, 2), 4: (2, 6)}
OUTFIT = {1: dict(dress=2, shadow=3, liner=1, lash=1, blusher=1, lip=1, earring=2, necklace=1,
                  tiara=1, shoe=1, glove=0, bracelet=1, stockings=0, tippet=0, prop=1),
          2: dict(dress=7, shadow=8, liner=2, lash=12, blusher=4, lip=5, earring=6, necklace=4,
                  tiara=5, shoe=4, glove=2, bracelet=0, stockings=2, tippet=1, prop=0),
          3: dict(dress=12, shadow=12, liner=5, lash=23, blusher=7, lip=9, earring=11, necklace=9,
                  tiara=9, shoe=7, glove=0, bracelet=5, stockings=0, tippet=3, prop=4),
          4: dict(dress=21, shadow=15, liner=7, lash=34, blusher=9, lip=14, earring=17, necklace=15,
                  tiara=20, shoe=11, glove=5, bracelet=9, stockings=5, tippet=0, prop=9)}
MAKEUP_SOURCES = [  # (outfit key, folder, position, scale, opacity, z)
    ("shadow", "makeUp/shadow/shadow/", (375, 555), 1, 192 / 255.0, 6),
    ("blusher", "makeUp/blusher/blusher/", (378, 501), 0.99, 1, 7),
    ("lip", "makeUp/lip/lip/", (376, 404), 1, 1, 8),
    ("liner", "makeUp/liner/liner/", (375, 552), 1, 1, 11),
    ("lash", "makeUp/lash/lash/", (375, 558.5), 1, 1, 12)]


class Stack:
    """Pictures placed centred at (x, y) in a y-up space, drawn by z then order."""

    def __init__(self, pack):
        self.pack, self.items = pack, []

    def add(self, rel, x, y, scale=1.0, z=0, opacity=1.0, optional=False):
        path = os.path.join(self.pack, rel)
        if os.path.isfile(path):
            self.items.append((z, len(self.items), rel, x, y, scale, opacity))
        elif not optional:
            print("compose: missing", rel)

    def draw(self, cr, space_h):
        for z, _, rel, x, y, s, a in sorted(self.items):
            img = cairo.ImageSurface.create_from_png(os.path.join(self.pack, rel))
            w, h = img.get_width(), img.get_height()
            cr.save()
            cr.translate(x, space_h - y)
            cr.scale(s, s)
            cr.set_source_surface(img, -w / 2.0, -h / 2.0)
            cr.paint_with_alpha(a)
            cr.restore()


def makeup_face(st, model, o, offset=(0, 0), scale=1.0, z_base=0):
    """The make-up room's model layer (or, scaled, the wardrobe's face stack)."""
    hair, lens = DEFAULTS[model]
    ox, oy = offset

    def at(x, y):
        return ox + (x - 371) * scale, oy + (y - 484.5) * scale
    for rel, (x, y), s, z in [
            ("makeUp/model/eyeLid%03d.png" % model, (374, 560), 1, 7),
            ("makeUp/model/eyeWhite.png", (375, 549), 1, 8),
            ("makeUp/eye/eye/%03d.png" % lens, (376, 548.5), 1, 9),
            ("makeUp/model/eyeBase%03d.png" % model, (376, 542), 1, 10),
            ("makeUp/model/lashDefault.png", (376, 552), 1, 20)]:
        st.add(rel, *at(x, y), s * scale, z_base + z)
    for key, folder, (x, y), s, a, z in MAKEUP_SOURCES:
        st.add(folder + "%03d.png" % o[key], *at(x, y), s * scale, z_base + z, a)
    return hair


def makeup_scene(pack, model):
    st = Stack(pack)
    o = OUTFIT[model]
    st.add("makeUp/model/%03d.png" % model, 374, 411, 1, 0)
    st.add("makeUp/bathTowel.png", 313, 109, 1, 1)
    hair = makeup_face(st, model, o, (371, 484.5), 1.0)
    st.add("makeUp/necklace/necklace/%03d.png" % o["necklace"], 360, 115, 2, 28)
    st.add("makeUp/hair/hairLeft/%03d.png" % hair, 374, 492, 1.5, 30)
    st.add("makeUp/earring/earring/%03d.png" % o["earring"], 379, 409, 1, 32)
    st.add("makeUp/tiara/tiara/%03d.png" % o["tiara"], 383, 860, 1, 40)
    st.add("makeUp/tiara/tiaraAni/%03d.png" % o["tiara"], 383, 860, 1, 41, optional=True)
    return st


def show_body(pack, model):
    """The show scene's princess: everything in the body's own space (352 x 848)."""
    st = Stack(pack)
    o = OUTFIT[model]
    hair, _ = DEFAULTS[model]
    st.add("dressUp/model/%03d.png" % model, 176, 424, 1, 0)
    makeup_face(st, model, o, (156, 767.2), 0.22222222)
    for key, folder, (x, y), s, z in [
            ("dress", "dressUp/dress/dress/", (156, 362), 1, 35),
            ("earring", "makeUp/earring/earring/", (157, 748), 0.19, 70),
            ("necklace", "makeUp/necklace/necklace/", (154, 687), 0.4, 40),
            ("tiara", "makeUp/tiara/tiara/", (158, 841), 0.2, 65),
            ("shoe", "dressUp/shoe/shoe/", (161, 94), 1, 16),
            ("bracelet", "dressUp/bracelet/bracelet/", (269, 541), 1, 45),
            ("stockings", "dressUp/stockings/stockings/", (149, 273), 1, 15),
            ("glove", "dressUp/glove/glove/", (170, 556), 1, 30),
            ("prop", "dressUp/prop/prop/", (261, 496), 1, 50),
            ("tippet", "dressUp/tippet/tippet/", (155, 650), 1, 61)]:
        if o[key]:
            st.add(folder + "%03d.png" % o[key], x, y, s, z)
    st.add("dressUp/hair/hairLeft/%03d.png" % hair, 148, 704, 1, 60)
    return st


def dressup_layer(pack, model):
    """The wardrobe's princess layer (its own positions, which differ a little from the show's)."""
    st = Stack(pack)
    o = OUTFIT[model]
    hair, _ = DEFAULTS[model]
    st.add("dressUp/model/%03d.png" % model, 382, 449, 1, 0)
    lens = DEFAULTS[model][1]
    for rel, (x, y), s, z in [
            ("makeUp/eye/eye/%03d.png" % lens, (362, 808.25), 0.22222222, 9),
            ("makeUp/model/eyeLid%03d.png" % model, (362, 810.25), 0.22222222, 7),
            ("makeUp/model/eyeBase%03d.png" % model, (362, 806.5), 0.22222222, 10),
            ("makeUp/model/eyeWhite.png", (362, 808.5), 0.22222222, 8),
            ("makeUp/model/lashDefault.png", (362, 809.25), 0.22222222, 20)]:
        st.add(rel, x, y, s, z)
    for key, folder, (mx, my), s, a, z in MAKEUP_SOURCES:
        st.add(folder + "%03d.png" % o[key], 361 + (mx - 371) / 4.5, 793 + (my - 484.5) / 4.5,
               s / 4.5, z, a)
    for key, folder, (x, y), s, z in [
            ("dress", "dressUp/dress/dress/", (362, 389), 1, 35),
            ("tippet", "dressUp/tippet/tippet/", (361, 674), 1, 61),
            ("necklace", "makeUp/necklace/necklace/", (358, 707), 0.5, 40),
            ("earring", "makeUp/earring/earring/", (362, 779), 0.22222222, 70),
            ("tiara", "makeUp/tiara/tiara/", (365, 873), 0.2, 65),
            ("glove", "dressUp/glove/glove/", (377, 581), 1, 30),
            ("bracelet", "dressUp/bracelet/bracelet/", (476, 565), 1, 45),
            ("stockings", "dressUp/stockings/stockings/", (353, 297), 1, 15),
            ("shoe", "dressUp/shoe/shoe/", (366, 115), 1, 16),
            ("prop", "dressUp/prop/prop/", (468, 520), 1, 50)]:
        if o[key]:
            st.add(folder + "%03d.png" % o[key], x, y, s, z)
    st.add("dressUp/hair/hairLeft/%03d.png" % hair, 352, 730, 1, 60)
    return st


def spa_layer(pack, model, full):
    """A spa model layer from its property list, visible parts only, in index order."""
    rel = "spa/modelLayer%s.plist" % (("%03d" if full else "%02d") % model)
    doc = plistlib.load(open(os.path.join(pack, rel), "rb"))
    st = Stack(pack)
    for name, e in doc["subSprite"].items():
        if e.get("visible") == "false" or e.get("opacity") == "0":
            continue
        x, y = (float(v) for v in e["position"][1:-1].split(","))
        st.add(e["filename"], x, y, float(e.get("scale", "1")), int(e["index"]))
    return st


def render(st, space, scale, bg=(0.93, 0.9, 0.97)):
    w, h = space
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, int(w * scale), int(h * scale))
    cr = cairo.Context(surface)
    cr.set_source_rgb(*bg)
    cr.paint()
    cr.scale(scale, scale)
    st.draw(cr, h)
    return surface


def side_by_side(shots, out_path):
    width = sum(s.get_width() for s in shots) + 10 * (len(shots) - 1)
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, max(s.get_height() for s in shots))
    cr = cairo.Context(surface)
    cr.set_source_rgb(1, 1, 1)
    cr.paint()
    x = 0
    for shot in shots:
        cr.set_source_surface(shot, x, 0)
        cr.paint()
        x += shot.get_width() + 10
    surface.write_to_png(out_path)
    print("composed:", out_path)


def panel(stacks, space, out_path, scale):
    side_by_side([render(st, space, scale) for st in stacks], out_path)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--pack", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    models = [1, 2, 3, 4]
    out = lambda name: os.path.join(args.out, name)
    panel([makeup_scene(args.pack, m) for m in models], (768, 1024), out("princess_makeup.png"), 0.5)
    panel([dressup_layer(args.pack, m) for m in models], (768, 1024), out("princess_dressup.png"), 0.5)
    panel([show_body(args.pack, m) for m in models], (352, 900), out("princess_show.png"), 0.8)
    panel([spa_layer(args.pack, m, False) for m in models], (768, 1024), out("princess_spa_closeup.png"), 0.5)
    panel([spa_layer(args.pack, m, True) for m in models], (768, 1024), out("princess_spa_full.png"), 0.5)
    for m in models:  # one sheet per princess: make-up room, wardrobe, show, spa close-up
        side_by_side([render(makeup_scene(args.pack, m), (768, 1024), 0.6),
                      render(dressup_layer(args.pack, m), (768, 1024), 0.6),
                      render(show_body(args.pack, m), (352, 900), 0.68),
                      render(spa_layer(args.pack, m, False), (768, 1024), 0.6)],
                     out("princess_%d.png" % m))
    return 0


if __name__ == "__main__":
    sys.exit(main())
