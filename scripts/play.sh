#!/usr/bin/env bash
# Builds the game (release) and opens it in a window. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake --preset release -S "$root" >/dev/null
cmake --build --preset release -j "$(nproc)"
exec "$root/build/release/quenby" --data "$root/build/release/data" "$@"
