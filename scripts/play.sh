#!/usr/bin/env bash
# Sets up, builds and starts the game. Without a display it plays the title
# scene headless from a script (choosing a princess, the information dialog,
# starting) and leaves screenshots in build/shots. Extra arguments go to
# velmora (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "play: no display found, playing headless from tests/scripts/title-road.txt (screenshots in build/shots)"
  exec ./build/velmora --headless --script tests/scripts/title-road.txt --shots build/shots "$@"
fi
exec ./build/velmora "$@"
