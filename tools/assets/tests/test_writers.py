"""Unit tests of the generator's writers and of its determinism."""
import os
import plistlib
import sys
import tempfile
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import generate  # noqa: E402
from assetgen import atlas, context, layout, plistlayout  # noqa: E402
from modules import sounds  # noqa: E402


def listing(folder):
    out = {}
    for root, _, files in os.walk(folder):
        for f in files:
            path = os.path.join(root, f)
            with open(path, "rb") as fh:
                out[os.path.relpath(path, folder)] = fh.read()
    return out


class PlistLayoutTest(unittest.TestCase):
    def test_values_are_text_and_indexes_follow_the_given_order(self):
        doc = plistlayout.layer((768, 1024), [
            ("b", plistlayout.sprite("x.png", (10, 20.5), visible=False, scale=0.5)),
            ("a", plistlayout.sprite("y.png", (0, 0)))],
            rects=[("r", plistlayout.rect((1, 2), (3, 4)))])
        data = plistlib.loads(context.plist_bytes(doc))
        self.assertEqual(data["contentSize"], "{768,1024}")
        self.assertEqual(data["subSprite"]["b"], {"filename": "x.png", "position": "{10,20.5}",
                                                  "scale": "0.5", "visible": "false", "index": "0"})
        self.assertEqual(data["subSprite"]["a"]["index"], "1")
        self.assertEqual(data["rects"]["r"], {"position": "{1,2}", "size": "{3,4}", "index": "0"})

    def test_numbers_print_short_and_stable(self):
        for value, text in ((12, "12"), (0.5, "0.5"), (-0.0, "0"), (1 / 3.0, "0.3333"), (7220.0, "7220")):
            self.assertEqual(plistlayout.num(value), text)

    def test_duplicate_names_are_refused(self):
        with self.assertRaises(ValueError):
            plistlayout.layer((1, 1), [("a", {}), ("a", {})])

    def test_xml_has_no_dates_and_keeps_insertion_order(self):
        text = context.plist_bytes({"z": "1", "a": "2"}).decode()
        self.assertLess(text.index("<key>z</key>"), text.index("<key>a</key>"))
        self.assertNotIn("<date>", text)


class JsonLayoutTest(unittest.TestCase):
    def test_visible_is_always_written_and_root_must_be_a_panel(self):
        tree = layout.layout(layout.panel("root", 10, 10, children=[
            layout.image("pic", "a.png", 1, 2, visible=False), layout.label("t", "", 0, 0)]))
        kids = tree["widgetTree"]["children"]
        self.assertIs(kids[0]["options"]["visible"], False)
        self.assertIs(kids[1]["options"]["visible"], True)
        self.assertEqual(kids[0]["options"]["fileNameData"], {"path": "a.png"})
        with self.assertRaises(ValueError):
            layout.layout(layout.image("x", "a.png", 0, 0))

    def test_walk_is_depth_first_pre_order(self):
        root = layout.panel("r", 1, 1, children=[
            layout.panel("a", 1, 1, children=[layout.image("a1", None, 0, 0)]),
            layout.image("b", None, 0, 0)])
        self.assertEqual([w["options"]["name"] for w in layout.walk(root)], ["r", "a", "a1", "b"])


class AtlasTest(unittest.TestCase):
    SIZES = {"big": (300, 200), "wide": (500, 40), "s1": (60, 60), "s2": (60, 60), "tall": (50, 260)}

    def test_packed_rectangles_stay_on_the_page_and_never_overlap(self):
        places, height = atlas.pack(self.SIZES, 512, padding=2)
        boxes = [(x, y, x + self.SIZES[n][0], y + self.SIZES[n][1]) for n, (x, y) in places.items()]
        for x0, y0, x1, y1 in boxes:
            self.assertTrue(0 <= x0 and x1 <= 512 and 0 <= y0 and y1 <= height)
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                self.assertFalse(a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3], (a, b))
        self.assertEqual(height % 4, 0)

    def test_too_wide_a_region_is_an_error(self):
        with self.assertRaises(atlas.PackError):
            atlas.pack({"x": (600, 10)}, 512)

    def test_skeleton_atlas_text_starts_with_an_empty_line_then_the_page(self):
        places, height = atlas.pack(self.SIZES, 512)
        lines = atlas.skeleton_atlas_text("page.png", (512, height), places, self.SIZES).split("\n")
        self.assertEqual(lines[0], "")
        self.assertEqual(lines[1], "page.png")
        i = lines.index("big")
        self.assertEqual(lines[i + 2], "  xy: %d, %d" % places["big"])
        self.assertEqual(lines[i + 3], "  size: 300, 200")

    def test_sprite_frames_plist_describes_each_frame(self):
        places, height = atlas.pack(self.SIZES, 512)
        doc = plistlib.loads(context.plist_bytes(
            atlas.sprite_frames_plist("page.png", (512, height), places, self.SIZES)))
        self.assertEqual(sorted(doc["frames"]), sorted(self.SIZES))
        x, y = places["tall"]
        self.assertEqual(doc["frames"]["tall"]["frame"], "{{%d,%d},{50,260}}" % (x, y))
        self.assertEqual(doc["metadata"]["textureFileName"], "page.png")


class ContextTest(unittest.TestCase):
    def test_a_path_is_produced_once(self):
        with tempfile.TemporaryDirectory() as tmp:
            ctx = context.Context(tmp, tmp)
            ctx.module = "a"
            ctx.write_bytes("x/y.txt", b"1")
            ctx.module = "b"
            with self.assertRaises(context.DuplicateOutput):
                ctx.write_bytes("x/y.txt", b"2")
            with self.assertRaises(ValueError):
                ctx.write_bytes("/abs.txt", b"")
            self.assertEqual(ctx.manifest(), {"modules": {"a": ["x/y.txt"]}})


class DeterminismTest(unittest.TestCase):
    # A picture module, the skeleton (packer + JSON + atlas) and the sounds.
    MODULES = {"duty", "street_princess", "particles", "sounds"}

    def run_once(self, folder):
        ctx = generate.collect(folder, self.MODULES)
        generate.render(ctx, 2)
        return listing(folder)

    def test_two_runs_give_identical_bytes(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            first, second = self.run_once(a), self.run_once(b)
        self.assertGreater(len(first), 100)
        self.assertEqual(sorted(first), sorted(second))
        for rel in first:
            self.assertEqual(first[rel], second[rel], rel)


class FreshHomeTest(unittest.TestCase):
    """The voice lines, as a fresh machine's first build makes them: each run
    under a HOME nothing has written to yet and without a runtime folder."""

    def speak_voices_under_fresh_home(self, out):
        with tempfile.TemporaryDirectory() as home:
            env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "PULSE_"))}
            env["HOME"] = home
            with mock.patch.dict(os.environ, env, clear=True):
                ctx = generate.collect(out, {"sounds"})
                ctx.tasks = [t for t in ctx.tasks if t[1] is sounds.render_voice]
                generate.render(ctx, 2)
            self.assertEqual(os.listdir(home), [], "written to HOME")
        return listing(out)

    def test_voices_are_the_same_under_two_fresh_homes(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            first = self.speak_voices_under_fresh_home(a)
            second = self.speak_voices_under_fresh_home(b)
        self.assertEqual(len(first), len(sounds.VOICES))
        self.assertEqual(sorted(first), sorted(second))
        for rel in first:
            self.assertEqual(first[rel], second[rel], rel)


class StrayRemovalTest(unittest.TestCase):
    def test_files_no_module_produced_are_removed(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, "old"))
            open(os.path.join(tmp, "old", "gone.png"), "wb").close()
            ctx = generate.collect(tmp, {"fonts"})
            generate.remove_strays(ctx)
            self.assertEqual(sorted(listing(tmp)), ["fonts/Aharoni.ttf", "fonts/Arial.ttf"])


if __name__ == "__main__":
    unittest.main()
