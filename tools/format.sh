#!/usr/bin/env bash
# Formats the C++ sources (src tests bench fuzz tools) in place with .clang-format;
# with --check changes nothing and fails listing the files not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-format >/dev/null 2>&1 || { echo "format: clang-format not found (./build.sh packages ci)" >&2; exit 2; }
mapfile -t files < <(find src tests bench fuzz tools -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

case "${1:-}" in
  "")
    clang-format -i "${files[@]}"
    ;;
  --check)
    unformatted=()
    for file in "${files[@]}"; do
      clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
    done
    if [ ${#unformatted[@]} -gt 0 ]; then
      printf 'format: not formatted: %s\n' "${unformatted[@]}" >&2
      echo "format: tools/format.sh formats them" >&2
      exit 1
    fi
    echo "format: ${#files[@]} files formatted"
    ;;
  *)
    echo "usage: tools/format.sh [--check]" >&2
    exit 2
    ;;
esac
