#!/usr/bin/env bash
# Installs every Debian package the project needs (once), then configures and
# builds the given CMake preset (default: "default"). Safe to run repeatedly.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libpng-dev libjpeg62-turbo-dev zlib1g-dev libfreetype-dev libcjson-dev libplist-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless
  python3 python3-cairo espeak-ng lame fonts-liberation2
)
# The sanitizer and clang presets build with Clang 14 and its sanitizer runtimes.
if [[ "$preset" == asan || "$preset" == clang ]]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi
if [[ "${VELMORA_EXTRA_PACKAGES:-}" != "" ]]; then
  read -r -a extra <<< "$VELMORA_EXTRA_PACKAGES"
  packages+=("${extra[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  # The same two commands are run (as root, or through sudo) or, when neither
  # is possible, printed for the user to run as root.
  update=(apt-get update -qq)
  install=(env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}")
  if [[ $(id -u) -eq 0 ]]; then
    sudo=()
  elif command -v sudo >/dev/null; then
    sudo=(sudo)
  else
    echo "setup: these packages are missing: ${missing[*]}" >&2
    echo "setup: as root run:" >&2
    echo "  ${update[*]} && ${install[*]}" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  "${sudo[@]}" "${update[@]}"
  "${sudo[@]}" "${install[@]}"
fi

# Other scripts install their extra packages through here and build themselves.
[[ "${VELMORA_PACKAGES_ONLY:-}" == 1 ]] && exit 0

jobs="${VELMORA_JOBS:-$(nproc)}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
