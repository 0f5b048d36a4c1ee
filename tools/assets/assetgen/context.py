"""Generation context handed to every module's generate(ctx).

Cheap outputs (layouts, plists, copies) are written at once; expensive ones
(pictures, sounds) are queued as tasks and run in a process pool afterwards.
Every output is recorded under the module that produced it, and a path may be
produced only once across all modules, so two modules never fight over a file.
"""
import json
import os
import plistlib
import shutil
import zlib


class DuplicateOutput(Exception):
    pass


def seed_for(path):
    """A stable per-file random seed: the same path always draws the same art."""
    return zlib.crc32(path.encode("utf-8"))


def plist_bytes(obj):
    """An XML property list in the dictionaries' own order (no dates, so stable)."""
    return plistlib.dumps(obj, fmt=plistlib.FMT_XML, sort_keys=False)


class Context:
    def __init__(self, out_dir, source_dir):
        self.out_dir = os.path.abspath(out_dir)
        self.source_dir = source_dir
        self.module = None
        self.produced = {}      # relative path -> module name
        self.tasks = []         # (relative path, function, args, kwargs)

    # -- bookkeeping -------------------------------------------------------
    def _claim(self, rel):
        if rel.startswith("/") or "\\" in rel:
            raise ValueError("asset paths are root-relative with '/': " + rel)
        owner = self.produced.get(rel)
        if owner is not None:
            raise DuplicateOutput("%s is produced by both %s and %s" % (rel, owner, self.module))
        self.produced[rel] = self.module
        return self.abspath(rel)

    def abspath(self, rel):
        return os.path.join(self.out_dir, *rel.split("/"))

    def has(self, rel):
        return rel in self.produced

    # -- immediate writers -------------------------------------------------
    def write_bytes(self, rel, data):
        path = self._claim(rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    def write_json(self, rel, obj):
        text = json.dumps(obj, indent=1, ensure_ascii=False) + "\n"
        self.write_bytes(rel, text.encode("utf-8"))

    def write_plist(self, rel, obj):
        self.write_bytes(rel, plist_bytes(obj))

    def copy_file(self, rel, source):
        path = self._claim(rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        shutil.copyfile(source, path)

    # -- queued work -------------------------------------------------------
    def task(self, rel, fn, *args, cost=1, **kwargs):
        """Queue fn(abs_path, *args, **kwargs); fn must be a module-level function.

        cost is a rough relative weight: the runner starts the dearest tasks
        first so that the pool finishes evenly.
        """
        self._claim(rel)
        self.tasks.append((rel, fn, args, kwargs, cost))

    def png(self, rel, width, height, painter, *args, opaque=False, **kwargs):
        """Queue a picture: painter(cr, width, height, *args, **kwargs) draws it."""
        from . import draw
        cost = 1 + width * height // 100000
        self.task(rel, draw.render_png, width, height, painter, opaque, args, kwargs, cost=cost)

    def layout(self, rel, root):
        """A JSON UI layout from assetgen.layout widgets."""
        from . import layout
        self.write_json(rel, layout.layout(root))

    def manifest(self):
        by_module = {}
        for rel in sorted(self.produced):
            by_module.setdefault(self.produced[rel], []).append(rel)
        return {"modules": {m: by_module[m] for m in sorted(by_module)}}
