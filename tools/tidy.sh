#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) on every source file under src/,
# in parallel, with the compile commands of a configured build folder.
# Fails on any finding. Usage: tools/tidy.sh [BUILD_FOLDER] (default build).
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: no $build/compile_commands.json; configure first (cmake --preset default, or make)" >&2
  exit 2
fi
command -v clang-tidy >/dev/null 2>&1 || { echo "tidy: clang-tidy not found (./build.sh packages ci)" >&2; exit 2; }

# The sources the build compiles, not the tests, benchmarks or fuzz targets:
# those of src/ that the folder's compile commands hold (src/web only the
# web build compiles, and a native folder lacks its commands).
mapfile -t sources < <(find src -name '*.cpp' | sort | while read -r source; do
  grep -qF "/$source\"" "$build/compile_commands.json" && echo "$source"; done)
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
printf '%s\n' "${sources[@]}" |
  xargs -P "${JOBS:-6}" -n 1 clang-tidy -p "$build" --quiet >"$log" 2> >(grep -v 'warnings\? generated\.$' >&2) ||
  status=$?
# A header's finding is reported once for every source that includes it.
if [ "$status" -ne 0 ] || grep -q 'error:\|warning:' "$log"; then
  cat "$log"
  echo "tidy: findings in $(grep -oE '^[^ :]+:[0-9]+:[0-9]+: (error|warning):' "$log" | sort -u | wc -l) places" >&2
  exit 1
fi
echo "tidy: ${#sources[@]} files clean"
