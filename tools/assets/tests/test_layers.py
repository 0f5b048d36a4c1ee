"""Unit tests of the layer placement and of the checker's placement rules."""
import os
import plistlib
import sys
import tempfile
import unittest

import cairo

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import check  # noqa: E402
from assetgen import draw, face, stack  # noqa: E402
from modules import dressup, makeup  # noqa: E402


def dot(cr, x, y):
    draw.circle(cr, x, y, 4)
    draw.fill(cr, (1, 0, 0))


def alpha_at(surface, x, y):
    return surface.get_data()[y * surface.get_stride() + 4 * x + 3]


def placed_surface(w, h, cx, cy, scale, fn, *args):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    cr = cairo.Context(surface)
    stack.paint_placed(cr, w, h, cx, cy, scale, fn, *args)
    surface.flush()
    return surface


class PlacementTest(unittest.TestCase):
    def test_a_parent_point_lands_on_the_pixel_the_scene_shows_there(self):
        # Parent point (cx + dx, cy + dy), y up, shown at `scale`: pixel (w/2 + dx/s, h/2 - dy/s).
        for scale, dx, dy in ((1, 10, 5), (2, 20, -30), (0.5, -8, 12)):
            s = placed_surface(100, 80, 300, 400, scale, dot, 300 + dx, 400 + dy)
            self.assertGreater(alpha_at(s, int(50 + dx / scale), int(40 - dy / scale)), 200,
                               (scale, dx, dy))
            self.assertEqual(alpha_at(s, 5, 5), 0)

    def test_closed_eyes_cover_the_open_eye_stack_in_the_wardrobe(self):
        # The show places the eye whites at (156.8, 782) x 1/4.5 and the closed eyes at
        # (157, 783) x 1 in body space; the closed eyes must hide the whites.
        w, h = stack.BODY_SIZE
        cx, cy = makeup.LAYERS["eyeWhite"][:2]

        def whites(cr):
            cr.translate(156.8, 782)
            cr.scale(1 / 4.5, 1 / 4.5)
            cr.translate(-cx, -cy)
            face.eye_white(cr)

        def closed(cr):
            cr.translate(157 - 155, 783 - 784)
            dressup.draw_closed_eyes(cr, 1)

        open_eyes = placed_surface(w, h, w / 2.0, h / 2.0, 1, whites)
        shut = placed_surface(w, h, w / 2.0, h / 2.0, 1, closed)
        # Pixel rows 30..110 are body y 818..738, round the eyes.
        area = [(x, y) for y in range(30, 110) for x in range(100, 220)]
        whites_px = [p for p in area if alpha_at(open_eyes, *p) > 128]
        uncovered = [p for p in whites_px if alpha_at(shut, *p) < 128]
        self.assertGreater(len(whites_px), 100)
        self.assertLess(len(uncovered), 6, uncovered[:10])


class CheckerPlacementTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)

    def picture(self, rel, w, h, painter):
        path = os.path.join(self.tmp.name, rel)
        draw.render_png(path, w, h, painter, False, (), {})
        return path

    def test_a_picture_painting_outside_its_box_is_reported(self):
        # 100 x 100 shown centred at (500, 500): paint only the top-right 10 x 10 pixels,
        # which land at x 540..550, y 540..550 (y up).
        def corner(cr, w, h):
            cr.rectangle(90, 0, 10, 10)
            cr.fill()
        path = self.picture("p.png", 100, 100, corner)
        for box, ok in (([530, 530, 30, 30], True), ([400, 400, 145, 145], False),
                        ([541, 530, 20, 30], False)):
            r = check.Report()
            check.check_placed(path, "p.png", 100, 100, {"at": [500, 500], "inside": box, "margin": 0}, r)
            self.assertEqual(not r.problems, ok, (box, r.problems))
        blank = self.picture("blank.png", 10, 10, lambda cr, w, h: None)
        r = check.Report()
        check.check_placed(blank, "blank.png", 10, 10, {"at": [0, 0], "inside": [0, 0, 1, 1]}, r)
        self.assertTrue(r.problems)

    def test_full_figure_parts_must_follow_the_close_up(self):
        def layer(parts):
            return {"contentSize": "{768,1024}", "subSprite": {
                name: {"filename": fn, "position": pos, "scale": sc, "index": str(i)}
                for i, (name, fn, pos, sc) in enumerate(parts)}}
        close = layer([("hair", "h.png", "{100,200}", "1")])
        with open(os.path.join(self.tmp.name, "close.plist"), "wb") as f:
            plistlib.dump(close, f)
        mapped = {"layout": "close.plist", "scale": 0.5, "offset": [199.5, 269]}
        cases = [([("hair", "h.png", "{249.5,369}", "0.5")], 0),
                 ([("hair", "h.png", "{250.5,369}", "0.5")], 1),      # shifted
                 ([("hair", "h.png", "{249.5,369}", "1")], 1),        # not at half size
                 ([("hair", "x.png", "{249.5,369}", "0.5")], 1)]      # another picture
        for parts, problems in cases:
            r = check.Report()
            check.check_mapped(self.tmp.name, "full.plist", layer(parts)["subSprite"], mapped, r)
            self.assertEqual(len(r.problems), problems, (parts, r.problems))

    def test_a_bar_under_the_back_button_corner_is_reported(self):
        self.picture("bar.png", 320, 34, lambda cr, w, h: None)
        spec = {"rect": [0, 944, 150, 80], "why": "the back button", "nodes": ["bar", "gap"]}
        for x, anchor, ok in ((190, 0, True), (70, 0, False), (320, 0.5, True), (250, 0.5, False)):
            root = {"classname": "Panel", "children": [
                {"classname": "ImageView", "options": {"name": "bar", "x": x, "y": 960, "anchorPointX": anchor,
                                                       "anchorPointY": 0.5, "fileNameData": {"path": "bar.png"}}},
                {"classname": "Panel", "options": {"name": "gap", "x": 600, "y": 900, "width": 10, "height": 10}}]}
            r = check.Report()
            check.check_keep_clear(self.tmp.name, "l.json", root, spec, r)
            self.assertEqual(not r.problems, ok, (x, anchor, r.problems))
        r = check.Report()
        check.check_keep_clear(self.tmp.name, "l.json", {"children": []}, spec, r)
        self.assertEqual(len(r.problems), 2, "nodes that are missing cannot be checked")


if __name__ == "__main__":
    unittest.main()
