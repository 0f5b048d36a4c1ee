"""scripts/callgrind_frames.py: the split of an engine thread's dump into
our instructions and the GL driver's, on small hand-written dumps."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
import callgrind_frames  # noqa: E402

HEADER = """\
# callgrind format
version: 1
thread: 1
desc: Trigger: Client Request: steady title frames=10

positions: line
events: Ir
"""

# main (ours, 100 of its own) calls sinf (libm, 10) and memcpy (libc, 40),
# both ours, and glDrawArrays (libglapi, 400 of its own): the driver's 950 in
# all. glDrawArrays calls the shader llvmpipe compiled (no object, 300) and
# memset (libc, called only by the driver, 200 of its own), which calls back
# into the driver (50): inside the 950 already.
DRAW = """\
ob=(1) /build/bench/bench_rooms
fn=(1) main
10 100
cob=(2) /usr/lib/x86_64-linux-gnu/libglapi.so.0
cfn=(2) glDrawArrays
calls=1 0
11 950
cob=(3) /usr/lib/x86_64-linux-gnu/libm.so.6
cfn=(3) sinf
calls=1 0
12 10
cob=(4) /usr/lib/x86_64-linux-gnu/libc.so.6
cfn=(4) __memcpy_avx_unaligned
calls=1 0
13 40
ob=(2)
fn=(2)
0 400
cob=(5) ???
cfn=(5) 0x0000000004000000
calls=1 0
0 300
cob=(6) /usr/lib/x86_64-linux-gnu/libc.so.6
cfn=(6) __memset_avx2
calls=1 0
0 250
ob=(5)
fn=(5)
0 300
ob=(6)
fn=(6)
0 200
cob=(2)
cfn=(7) 0x00000000001234
calls=1 0
0 50
ob=(2)
fn=(7)
0 50
ob=(3)
fn=(3)
0 10
ob=(4)
fn=(4)
0 40
"""

# qsort (libc, 40 of its own) is called both by main and by the driver's
# st_draw, and calls the driver's compare (30): callgrind's graph cannot tell
# whose those 30 are.
MIXED = """\
ob=(1) /build/bench/bench_rooms
fn=(1) main
10 30
cob=(4) /usr/lib/x86_64-linux-gnu/libc.so.6
cfn=(4) qsort
calls=1 0
11 35
cob=(2) /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
cfn=(2) st_draw
calls=1 0
12 135
ob=(2)
fn=(2)
0 100
cob=(4)
cfn=(4)
calls=1 0
0 35
ob=(4)
fn=(4)
0 40
cob=(2)
cfn=(8) compare
calls=2 0
0 30
ob=(2)
fn=(8)
0 30
"""


class SplitTest(unittest.TestCase):
    def dump(self, body, header=HEADER):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "rooms.1-01")
            with open(path, "w", encoding="utf-8") as out:
                out.write(header + body)
            return callgrind_frames.Dump(path)

    def test_driver_calls_and_what_only_the_driver_calls_are_the_drivers(self):
        dump = self.dump(DRAW)
        self.assertEqual(dump.total, 1100)
        self.assertEqual(dump.driver, 950)
        self.assertEqual(dump.total - dump.driver, 150)
        self.assertEqual(dump.unsplit, 0)
        self.assertEqual(dump.driver_objects, {"/usr/lib/x86_64-linux-gnu/libglapi.so.0"})
        self.assertEqual((dump.name(), dump.frames()), ("steady title", 10))

    def test_a_function_both_call_that_calls_the_driver_is_reported_unsplit(self):
        dump = self.dump(MIXED)
        self.assertEqual(dump.total, 200)
        self.assertEqual(dump.driver, 165)
        self.assertEqual(dump.unsplit, 30)

    def test_instruction_positions_come_before_the_counters(self):
        header = HEADER.replace("positions: line", "positions: instr line").replace("events: Ir", "events: Ir Dr")
        body = "ob=(1) /build/bench/bench_rooms\nfn=(1) main\n0x10 3 25 7\n"
        self.assertEqual(self.dump(body, header).total, 25)

    def test_a_dump_without_a_window_has_no_frames(self):
        dump = self.dump("ob=(1) /build/bench/bench_rooms\nfn=(1) main\n1 5\n",
                         HEADER.replace("Client Request: steady title frames=10", "Program termination"))
        self.assertEqual(dump.frames(), 0)


if __name__ == "__main__":
    unittest.main()
