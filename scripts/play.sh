#!/usr/bin/env bash
# Builds the game (release) and opens it in a window. Extra arguments go to the game as
# they are.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Without a display SDL falls back to a driver that shows nothing, and the game would
# run unseen until killed. A caller that picked a driver on purpose knows what it gets.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  cat >&2 <<EOF
play.sh: there is no display to open the game's window on (neither DISPLAY nor
WAYLAND_DISPLAY is set). Run it from a desktop session, or under a virtual screen
(nothing to see, but screenshots of a script work there):
  xvfb-run -a -s "-screen 0 720x1280x24" scripts/play.sh --script FILE
Without any window, the game runs headless (see the README's command line):
  cmake --preset release -DQUENBY_TESTS=OFF -DQUENBY_BENCH=OFF
  cmake --build --preset release --target quenby quenby_data
  build/release/quenby --headless --script FILE
EOF
  exit 1
fi
"$root/scripts/install-deps.sh" game
# Presets are found from the source folder; the game itself runs from the caller's folder.
# The game alone needs neither the tests' nor the benchmarks' libraries.
(cd "$root" && cmake --preset release -DQUENBY_TESTS=OFF -DQUENBY_BENCH=OFF >/dev/null &&
  cmake --build --preset release -j "${QUENBY_JOBS:-$(nproc)}" --target quenby quenby_data)
# The game finds the data this build made next to itself, so a --data given here is the
# only one it sees.
exec "$root/build/release/quenby" "$@"
