#!/usr/bin/env bash
# The golden replay: a recorded full round (firing, a death, a continue through a watched
# video, a clear) played headless on the built data with the fixture level list
# tests/golden/levels.json: the game checks its simulated state against the recording's
# every second, and its log is compared line by line with tests/golden/round.log.
# The test command runs the same comparison as a test (test_scenario, GoldenReplay).
#
#   scripts/replay.sh            # play it and compare (exit 1 at the first differing line)
#   scripts/replay.sh --update   # a deliberate change: the new log and states become the
#                                # golden ones (and round.script's header takes the current data)
#   scripts/replay.sh --record   # re-record round.script from drive.script, then --update
#
# Uses build/debug (built here if needed); QUENBY_BUILD=build/release picks another build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode="${1:-check}"
case "$mode" in check | --update | --record) ;; *)
  echo "usage: scripts/replay.sh [--update | --record]" >&2
  exit 2
  ;;
esac
cd "$root"
build="${QUENBY_BUILD:-build/debug}"
preset="$(basename "$build")"
if [ ! -x "$build/quenby" ]; then
  "$root/scripts/install-deps.sh" game test
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "${QUENBY_JOBS:-$(nproc)}" --target quenby quenby_data
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$build/data" "$work/data"
cp tests/golden/levels.json "$work/data/levels.json"
export XDG_DATA_HOME="$work/xdg"

run() {  # run SCRIPT LOG [extra args]
  local script="$1" log="$2"
  shift 2
  rm -rf "$work/prefs"
  "$build/quenby" --headless --data "$work/data" --prefs "$work/prefs" --script "$script" \
    --log "$log" "$@"
}

if [ "$mode" = --record ]; then
  run tests/golden/drive.script "$work/drive.log" --record tests/golden/round.script
  echo "replay: recorded tests/golden/round.script"
  mode=--update
fi
seed="$(sed -n 's/^# seed \([0-9]*\)$/\1/p' tests/golden/round.script | head -n 1)"
if [ "$mode" = --update ]; then
  # Played and recorded again: the same input, a header naming the data it now plays on,
  # the states it now goes through, and a log without the warning that the data changed.
  # The old states are left out of what is played: they are what changed.
  grep -v '^# state ' tests/golden/round.script >"$work/input.script"
  run "$work/input.script" "$work/first.log" --seed "${seed:-1}" --record "$work/round.script"
  cp "$work/round.script" tests/golden/round.script
  run tests/golden/round.script "$work/round.log" --seed "${seed:-1}"
  cp "$work/round.log" tests/golden/round.log
  echo "replay: wrote tests/golden/round.log ($(wc -l <tests/golden/round.log) lines)"
  exit 0
fi
status=0
run tests/golden/round.script "$work/round.log" --seed "${seed:-1}" || status=$?
if grep -m 1 'Desync at ' "$work/round.log"; then
  echo "replay: the simulated state differs from the recording's from the second above on;"
  echo "replay: after a deliberate change run scripts/replay.sh --update"
  echo "replay: 0 passed, 1 failed"
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "replay: the game exited with status $status"
  echo "replay: 0 passed, 1 failed"
  exit 1
fi
# The game's note that the data changed since the recording is not part of the round.
grep -v '^Warning: The script was recorded on data ' "$work/round.log" >"$work/compared.log" || true
if diff -u tests/golden/round.log "$work/compared.log"; then
  echo "replay: 1 passed, 0 failed"
else
  echo "replay: the log differs (above); after a deliberate change run scripts/replay.sh --update"
  echo "replay: 0 passed, 1 failed"
  exit 1
fi
