#!/usr/bin/env bash
# Sets up, builds (default preset) and runs every benchmark, or those whose
# name contains the first argument (e.g. `bash scripts/bench.sh frame_loop`).
# Extra arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
filter="${1:-}"
shift || true
# OpenCV is a benchmark-only dependency: the flood fill is compared with it.
VELMORA_EXTRA_PACKAGES="${VELMORA_EXTRA_PACKAGES:-} libopencv-dev" bash scripts/setup.sh default
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
for bench in build/bench/bench_*; do
  [[ -x "$bench" ]] || continue
  [[ -z "$filter" || "$bench" == *"$filter"* ]] || continue
  echo "== ${bench##*/}"
  "$bench" "$@"
done
