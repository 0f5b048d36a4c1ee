#!/usr/bin/python3
"""Instructions per frame of the engine thread, ours and the GL driver's.

Reads callgrind dumps written by bench::CallgrindWindow (bench/Callgrind.h):
one per measured window and thread, the description ending with
"<name> frames=<N>". Prints one line per window with the instructions per
frame in all, those of the GL driver, and ours (all but the driver's).

The driver's instructions are the inclusive cost of every call made from
outside the driver into it. The driver is Mesa's and glvnd's shared objects
(DRIVER_OBJECT below) and the code with no object at all: the dispatch stubs
glvnd writes at run time and the shaders llvmpipe compiles. A function of
another object (the C library's memcpy, say) called only from the driver
counts as the driver's too, whatever it calls. A function called both from
the driver and from elsewhere that itself calls into the driver cannot be
split by callgrind's call graph; its calls count as the driver's and the
amount is printed as "unsplit", the figure's uncertainty.

    callgrind_frames.py [--show-driver-objects] DUMP...
"""
import argparse
import collections
import re
import sys

DRIVER_OBJECT = re.compile(
    r"/(libGL|libGLESv1_CM|libGLESv2|libGLX|libGLdispatch|libglapi|libEGL|libgallium|libgbm|libdrm|libLLVM)"
    r"[^/]*\.so[^/]*$|_dri\.so$|^\?\?\?$")
COMPRESSED = re.compile(r"\((\d+)\)\s*(.*)")
CLIENT_REQUEST = "desc: Trigger: Client Request: "


def resolve(names, value):
    """The name of a compressed "(id) name" or "(id)" reference."""
    match = COMPRESSED.match(value)
    if not match:
        return value
    key, name = match.groups()
    if name:
        names[key] = name
    return names.get(key, "")


def is_driver_object(name):
    return bool(DRIVER_OBJECT.search(name or "???"))


class Dump:
    """One dump file: its label, total cost and call graph between (object, function) pairs."""

    def __init__(self, path):
        self.label = ""
        self.total = 0
        self.calls = []  # (caller, callee, inclusive cost)
        self._read(path)
        self._split()

    def _read(self, path):
        objects, functions = {}, {}
        positions = 1  # fields before the counters: the line, unless told
        event = 1  # the field of the Ir counter
        caller_object = caller = None
        callee_object = callee = None
        in_call = False
        with open(path, encoding="utf-8", errors="replace") as dump:
            for raw in dump:
                line = raw.rstrip("\n")
                if in_call:
                    # The line after "calls=": the call's position and inclusive cost.
                    in_call = False
                    target_object = callee_object if callee_object is not None else caller_object
                    self.calls.append(((caller_object, caller), (target_object, callee), self._cost(line, event)))
                    callee_object = None
                    continue
                if not line or line.startswith("#"):
                    continue
                if line[0].isdigit() or line[0] in "+-*":
                    self.total += self._cost(line, event)
                elif line.startswith(CLIENT_REQUEST):
                    self.label = line[len(CLIENT_REQUEST):]
                elif line.startswith("positions:"):
                    positions = len(line.split()) - 1
                elif line.startswith("events:"):
                    event = positions + line.split()[1:].index("Ir")
                elif line.startswith("ob="):
                    caller_object = resolve(objects, line[3:])
                elif line.startswith("cob="):
                    callee_object = resolve(objects, line[4:])
                elif line.startswith("fn="):
                    caller = resolve(functions, line[3:])
                elif line.startswith("cfn="):
                    callee = resolve(functions, line[4:])
                elif line.startswith("calls="):
                    in_call = True

    @staticmethod
    def _cost(line, event):
        fields = line.split()
        return int(fields[event]) if len(fields) > event else 0

    def _split(self):
        callers = collections.defaultdict(set)
        for caller, callee, _ in self.calls:
            if caller != callee:
                callers[callee].add(caller)
        # The driver's functions and those only the driver's functions call.
        driver = {f for pair in self.calls for f in pair[:2] if is_driver_object(f[0])}
        grown = True
        while grown:
            grown = False
            for function, its_callers in callers.items():
                if function not in driver and its_callers <= driver:
                    driver.add(function)
                    grown = True
        called_by_driver = {callee for caller, callee, _ in self.calls if caller in driver}
        self.driver = self.unsplit = 0
        self.driver_objects = set()
        for caller, callee, cost in self.calls:
            if caller in driver or not is_driver_object(callee[0]):
                continue
            self.driver += cost
            self.driver_objects.add(callee[0] or "???")
            if caller in called_by_driver:
                self.unsplit += cost

    def frames(self):
        match = re.search(r"frames=(\d+)", self.label)
        return int(match.group(1)) if match else 0

    def name(self):
        return re.sub(r"\s*frames=\d+", "", self.label)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("dumps", nargs="+")
    parser.add_argument("--show-driver-objects", action="store_true",
                        help="list the shared objects whose calls were counted as the driver's")
    args = parser.parse_args()
    windows = [dump for dump in map(Dump, args.dumps) if dump.frames() > 0]
    if not windows:
        print("callgrind_frames: no measured window in the dumps (built without <valgrind/callgrind.h>?)",
              file=sys.stderr)
        return 1
    print(f"{'window':<22} {'frames':>6} {'ours / frame':>13} {'GL driver / frame':>18} {'all / frame':>12}"
          f" {'unsplit / frame':>16}")
    for dump in windows:
        frames = dump.frames()
        print(f"{dump.name():<22} {frames:>6} {(dump.total - dump.driver) // frames:>13,} "
              f"{dump.driver // frames:>18,} {dump.total // frames:>12,} {dump.unsplit // frames:>16,}")
        if args.show_driver_objects:
            for name in sorted(dump.driver_objects):
                print(f"    into the driver: {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
