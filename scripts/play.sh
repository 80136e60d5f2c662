#!/usr/bin/env bash
# Builds the game (release) and opens it in a window. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
# Presets are found from the source folder; the game itself runs from the caller's folder.
(cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release -j "${QUENBY_JOBS:-$(nproc)}" --target quenby quenby_data)
exec "$root/build/release/quenby" --data "$root/build/release/data" "$@"
