#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and fuzzes them: every target, or
# the one named, for SECONDS each (default 60). Each starts from its seed
# corpus (the folders its replay ctest reads) kept in build-fuzz/corpus/NAME,
# which grows run after run; a crash leaves its input in build-fuzz/crashes.
#   bash scripts/fuzz.sh                 # all targets, 60 s each
#   bash scripts/fuzz.sh plist 600       # one target for ten minutes
# With VELMORA_FUZZ_RUNS=N each target instead runs N inputs from a fixed seed
# (at most SECONDS), so that the run is the same every time (CI).
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:-all}"
seconds="${2:-60}"
build=build-fuzz

VELMORA_EXTRA_PACKAGES="clang-14 libclang-rt-14-dev" VELMORA_PACKAGES_ONLY=1 bash scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DVELMORA_FUZZ=ON -DVELMORA_BUILD_BENCH=OFF >/dev/null
targets=$(sed -n 's/^velmora_fuzz_target(\([a-z_]*\) .*/\1/p' fuzz/CMakeLists.txt)
if [[ "$target" != all ]]; then
  grep -qx "$target" <<<"$targets" || { echo "fuzz: no target '$target' (one of: $(echo $targets))" >&2; exit 2; }
  targets="$target"
fi
# The asset pack seeds most corpora.
cmake --build "$build" -j "${VELMORA_JOBS:-$(nproc)}" --target assets $(sed 's/^/fuzz_/' <<<"$targets")

# Leak checks stay off while fuzzing: libFuzzer checks after every input, and
# the GL driver's shader compiler keeps what it allocates across inputs, which
# would count as a crash. The replay ctests are leak-checked (asan preset).
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
mkdir -p "$build/crashes"
for name in $targets; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  # Seed from the replay's folders (and files), keeping only the suffixes it asks for.
  read -r -a args < <(tr ";" " " <"$build/fuzz/$name.corpus") || true  # the list has no final newline
  suffixes=()
  for ((i = 0; i < ${#args[@]}; i++)); do
    if [[ "${args[i]}" == --ext ]]; then suffixes+=("${args[i + 1]}"); i=$((i + 1)); continue; fi
    find "${args[i]}" -type f 2>/dev/null | while read -r file; do
      if ((${#suffixes[@]})); then
        keep=0
        for s in "${suffixes[@]}"; do [[ "$file" == *"$s" ]] && keep=1; done
        ((keep)) || continue
      fi
      cp -n "$file" "$corpus/" 2>/dev/null || true
    done
  done
  dict=$(cat "$build/fuzz/$name.dict")
  echo "fuzz: $name for $seconds s ($(ls "$corpus" | wc -l) inputs in the corpus)"
  bounds=(-max_total_time="$seconds")
  [[ -n "${VELMORA_FUZZ_RUNS:-}" ]] && bounds+=(-runs="$VELMORA_FUZZ_RUNS" -seed=1)
  "$build/fuzz/fuzz_$name" "$corpus" ${dict:+-dict="$dict"} "${bounds[@]}" -timeout=10 -detect_leaks=0 \
    -rss_limit_mb=2048 -artifact_prefix="$build/crashes/$name-" -print_final_stats=1 2>&1 | tail -n 4
done
