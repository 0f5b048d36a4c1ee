#!/usr/bin/env bash
# Counts the engine thread's instructions per steady frame of every room
# (or of the rooms named: `bash scripts/bench-instructions.sh spa title`) under
# valgrind's callgrind, which counts the same for the same binary and input
# however loaded the machine is. Prints one line per room: ours (the game and
# engine, the C and C++ libraries they call), the GL driver's, and all.
# See docs/benchmarks.md, "Instructions per frame". A measuring tool: slow,
# not run by CI.
set -euo pipefail
cd "$(dirname "$0")/.."
# valgrind is a measuring-only dependency (its header makes the bench's
# client requests; without it they do nothing).
VELMORA_EXTRA_PACKAGES="${VELMORA_EXTRA_PACKAGES:-} valgrind" bash scripts/setup.sh default

filter="BM_SteadyRoomFrame/"
if (($#)); then
  rooms="$*"
  filter="BM_SteadyRoomFrame/(${rooms// /|})(/|$)"
fi
out=build/callgrind
rm -rf "$out"
mkdir -p "$out"
# The frames are drawn into a 16 x 16 window: the engine's work is the same
# whatever the window's size (the director's frame stays 768 x 1024), and
# the software rasteriser's work, which is not ours, would take hours under
# valgrind at full size.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VELMORA_BENCH_SURFACE=16x16
# Instrumented only inside the bench's windows (bench/Callgrind.h); one file
# per thread and dump: <out>/rooms.<dump>-<thread>, the engine thread is 01.
valgrind --tool=callgrind --instr-atstart=no --separate-threads=yes \
  --callgrind-out-file="$out/rooms" \
  build/bench/bench_rooms --benchmark_filter="$filter" >"$out/log.txt" 2>&1 ||
  { tail -20 "$out/log.txt" >&2; exit 1; }
shopt -s nullglob
dumps=("$out"/rooms.*-01)
if ((${#dumps[@]} == 0)); then
  echo "bench-instructions: no room measured (see $out/log.txt)" >&2
  exit 1
fi
/usr/bin/python3 -B scripts/callgrind_frames.py $(printf '%s\n' "${dumps[@]}" | sort -t. -k2 -n)
echo "(engine thread; profiles in $out: callgrind_annotate --inclusive=yes $out/rooms.<N>-01)"
