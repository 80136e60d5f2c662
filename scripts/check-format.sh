#!/usr/bin/env bash
# Fails when a C++ file of src/, tests/, bench/ or tools/ differs from .clang-format,
# naming each file and the lines that differ. `scripts/check-format.sh --fix` rewrites
# them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'src/*.inl' 'tests/*.h' 'tests/*.cpp' \
  'bench/*.h' 'bench/*.cpp' 'tools/*.h' 'tools/*.cpp')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "format: files above differ from .clang-format; scripts/check-format.sh --fix rewrites them"
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format lays them out"
