#!/usr/bin/python3
"""Generates the asset pack: python3 generate.py --out DIR [--jobs N] [--modules a,b].

Every module in modules/ (sorted by file name) has generate(ctx) and declares
its files through the Context; pictures and sounds are then rendered in a
process pool. Files in DIR that no module produced are removed, so the pack
holds exactly what the generator makes. A list of what each module produced
is written to --manifest when given.
"""
import argparse
import importlib
import json
import multiprocessing
import os
import pkgutil
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from assetgen.context import Context  # noqa: E402


def module_names():
    return sorted(m.name for m in pkgutil.iter_modules([os.path.join(HERE, "modules")]))


def collect(out_dir, only=None):
    ctx = Context(out_dir, HERE)
    for name in module_names():
        if only and name not in only:
            continue
        ctx.module = name
        importlib.import_module("modules." + name).generate(ctx)
    ctx.module = None
    return ctx


def _run(task):
    abs_path, fn, args, kwargs = task
    fn(abs_path, *args, **kwargs)
    return abs_path


def render(ctx, jobs):
    # Dearest first, then by path, so the pool stays busy to the end.
    tasks = sorted(ctx.tasks, key=lambda t: (-t[4], t[0]))
    work = [(ctx.abspath(rel), fn, args, kwargs) for rel, fn, args, kwargs, _ in tasks]
    if jobs <= 1:
        for item in work:
            _run(item)
        return
    with multiprocessing.get_context("fork").Pool(jobs) as pool:
        for _ in pool.imap_unordered(_run, work, chunksize=1):
            pass


def remove_strays(ctx):
    keep = {ctx.abspath(rel) for rel in ctx.produced}
    for root, dirs, files in os.walk(ctx.out_dir, topdown=False):
        for f in files:
            path = os.path.join(root, f)
            if path not in keep:
                os.remove(path)
        if root != ctx.out_dir and not os.listdir(root):
            os.rmdir(root)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    parser.add_argument("--modules", default="", help="comma-separated subset (no stray removal)")
    parser.add_argument("--manifest", help="write {module: [files]} as JSON here")
    args = parser.parse_args(argv)
    started = time.monotonic()
    only = set(filter(None, args.modules.split(",")))
    os.makedirs(args.out, exist_ok=True)
    ctx = collect(args.out, only)
    render(ctx, max(1, args.jobs))
    if not only:
        remove_strays(ctx)
    if args.manifest:
        with open(args.manifest, "w", encoding="utf-8") as f:
            json.dump(ctx.manifest(), f, indent=1, sort_keys=True)
            f.write("\n")
    print("assetgen: %d files from %d modules in %.1f s (%d jobs)" % (
        len(ctx.produced), len(set(ctx.produced.values())), time.monotonic() - started, args.jobs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
