#!/usr/bin/python3
"""Contact sheets for reviewing the pack: one PNG per folder, every picture
scaled into a cell over a checkerboard (so transparency shows) and labelled
with its file name.

python3 contact_sheet.py --pack DIR --out SHEETDIR [--cell 160] [--depth 2]
python3 contact_sheet.py --shots DIR --out SHEET.png [--cell 240]
    (one sheet of a run's screenshots, in the order the run wrote them)
"""
import argparse
import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

CELL, LABEL = 160, 28


def group_pictures(pack, depth):
    groups = {}
    for root, _, files in os.walk(pack):
        for f in sorted(files):
            if f.endswith(".png"):
                rel = os.path.relpath(os.path.join(root, f), pack).replace(os.sep, "/")
                parts = rel.split("/")[:-1][:depth]
                groups.setdefault("_".join(parts) or "root", []).append(rel)
    return {k: sorted(v) for k, v in sorted(groups.items())}


def checker(cr, x, y, w, h):
    cr.save()
    cr.rectangle(x, y, w, h)
    cr.clip()
    for j in range(0, int(h) + 16, 16):
        for i in range(0, int(w) + 16, 16):
            shade = 0.86 if (i // 16 + j // 16) % 2 else 0.96
            cr.set_source_rgb(shade, shade, shade)
            cr.rectangle(x + i, y + j, 16, 16)
            cr.fill()
    cr.restore()


def sheet(pack, files, out_path, cell):
    cols = max(1, min(8, len(files)))
    rows = (len(files) + cols - 1) // cols
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, cols * cell, rows * (cell + LABEL))
    cr = cairo.Context(surface)
    cr.set_source_rgb(1, 1, 1)
    cr.paint()
    for k, rel in enumerate(files):
        x, y = (k % cols) * cell, (k // cols) * (cell + LABEL)
        checker(cr, x + 2, y + 2, cell - 4, cell - 4)
        img = cairo.ImageSurface.create_from_png(os.path.join(pack, rel))
        w, h = img.get_width(), img.get_height()
        s = min((cell - 8) / w, (cell - 8) / h, 4.0)
        cr.save()
        cr.translate(x + (cell - w * s) / 2, y + (cell - h * s) / 2)
        cr.scale(s, s)
        cr.set_source_surface(img, 0, 0)
        cr.paint()
        cr.restore()
        cr.set_source_rgb(0.1, 0.1, 0.2)
        cr.select_font_face("Liberation Sans")
        cr.set_font_size(11)
        name = "/".join(rel.split("/")[-2:])
        cr.move_to(x + 4, y + cell + 11)
        cr.show_text(name[-30:])
        cr.move_to(x + 4, y + cell + 24)
        cr.show_text("%d x %d" % (w, h))
    surface.write_to_png(out_path)


def screens_sheet(pack, out_path, scale=0.3):
    """Every JSON layout rendered as the loader places it (hidden nodes shown)."""
    import layout_preview
    layouts = sorted(os.path.relpath(os.path.join(r, f), pack).replace(os.sep, "/")
                     for r, _, files in os.walk(pack) for f in files if f.endswith(".json")
                     and "skeleton" not in f)
    cw, ch = int(768 * scale), int(1024 * scale)
    cols = 6
    rows = (len(layouts) + cols - 1) // cols
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, cols * cw, rows * (ch + LABEL))
    cr = cairo.Context(surface)
    cr.set_source_rgb(1, 1, 1)
    cr.paint()
    for k, rel in enumerate(layouts):
        x, y = (k % cols) * cw, (k // cols) * (ch + LABEL)
        shot = layout_preview.render(pack, rel, show_hidden=True)
        cr.save()
        cr.translate(x, y)
        cr.scale(scale, scale)
        cr.set_source_surface(shot, 0, 0)
        cr.paint()
        cr.restore()
        cr.set_source_rgb(0.1, 0.1, 0.2)
        cr.set_font_size(11)
        cr.move_to(x + 4, y + ch + 14)
        cr.show_text(rel[-38:])
    surface.write_to_png(out_path)
    print("contact sheet:", out_path, len(layouts), "layouts")


def skeleton_sheet(pack, out_path):
    """The street princess in each skin and in a moment of each animation."""
    import skeleton_preview
    base = os.path.join(pack, "show/street/skeleton/")
    poses = [("white", None, 0), ("lightBrown", "standby", 1.0), ("darkBrown", "talk", 0.1),
             ("black", "smile", 1.0), ("white", "touchHair", 1.2)]
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, 360 * len(poses), 760 + LABEL)
    cr = cairo.Context(surface)
    cr.set_source_rgb(0.88, 0.92, 1)
    cr.paint()
    for k, (skin, anim, t) in enumerate(poses):
        shot = skeleton_preview.render(base + "skeleton.json", base + "skeleton.atlas", skin, anim, t)
        cr.set_source_surface(shot, k * 360, 0)
        cr.paint()
        cr.set_source_rgb(0.1, 0.1, 0.2)
        cr.set_font_size(16)
        cr.move_to(k * 360 + 10, 760 + 18)
        cr.show_text("%s %s %.1f s" % (skin, anim or "setup", t))
    surface.write_to_png(out_path)
    print("contact sheet:", out_path, len(poses), "poses")


def shots_in_order(folder, exclude):
    """The run's screenshots, oldest first (the order the script took them)."""
    names = [f for f in os.listdir(folder) if f.endswith(".png") and f != exclude]
    return sorted(names, key=lambda f: (os.stat(os.path.join(folder, f)).st_mtime_ns, f))


def main(argv=None):
    ap = argparse.ArgumentParser()
    source = ap.add_mutually_exclusive_group(required=True)
    source.add_argument("--pack")
    source.add_argument("--shots")
    ap.add_argument("--out", required=True)
    ap.add_argument("--cell", type=int, default=None)
    ap.add_argument("--depth", type=int, default=2)
    ap.add_argument("--only", default="", help="prefix of group names to render")
    args = ap.parse_args(argv)
    if args.shots:
        files = shots_in_order(args.shots, os.path.basename(args.out))
        if not files:
            print("contact sheet: no screenshots in", args.shots, file=sys.stderr)
            return 1
        sheet(args.shots, files, args.out, args.cell or 240)
        print("contact sheet:", args.out, len(files), "screenshots")
        return 0
    args.cell = args.cell or CELL
    os.makedirs(args.out, exist_ok=True)
    for name, files in group_pictures(args.pack, args.depth).items():
        if args.only and not name.startswith(args.only):
            continue
        sheet(args.pack, files, os.path.join(args.out, name + ".png"), args.cell)
        print("contact sheet:", os.path.join(args.out, name + ".png"), len(files), "pictures")
    if not args.only:
        screens_sheet(args.pack, os.path.join(args.out, "screens.png"))
        skeleton_sheet(args.pack, os.path.join(args.out, "street_princess.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
