#!/usr/bin/env bash
# Sets up, builds and starts the game. Without a display it plays the grand
# tour headless (tests/scripts/grand-tour.txt: every room, the three show
# stages, the four mini-games, home to the title) and leaves one screenshot
# per room and stage and a contact sheet of them all in build/shots. Extra
# arguments go to velmora (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  script=tests/scripts/grand-tour.txt
  echo "play: no display found, playing headless from $script (screenshots in build/shots)"
  rm -rf build/shots
  ./build/velmora --headless --script "$script" --shots build/shots "$@"
  # One picture of the whole run, for a person to see it at a glance.
  /usr/bin/python3 -B tools/assets/contact_sheet.py --shots build/shots --out build/shots/contact-sheet.png
  exit 0
fi
exec ./build/velmora "$@"
