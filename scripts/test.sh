#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless (preset: default or asan).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/setup.sh "$preset"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --preset "$preset" -j "${VELMORA_JOBS:-$(nproc)}" --timeout 600
