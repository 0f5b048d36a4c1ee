#!/usr/bin/env bash
# Sets up, builds and starts the game. Without a display it runs headless and
# leaves screenshots in build/shots. Extra arguments go to velmora (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "play: no display found, running headless (screenshots in build/shots)"
  exec ./build/velmora --headless --frames 600 --shots build/shots "$@"
fi
exec ./build/velmora "$@"
