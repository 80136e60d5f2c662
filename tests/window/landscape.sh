#!/usr/bin/env bash
# A maximised landscape window (1920 x 1080 on a virtual X screen): the canvas stops at
# the field, so the UI stays on it, and a press on the bars beside it does nothing while
# a press on the field still starts a round.
#   landscape.sh QUENBY_BINARY DATA_DIR
set -uo pipefail
game="$1" data="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/script.txt" <<'TXT'
8000 dump dump.json
8100 quit
TXT
# Presses at window pixel (X, Y) once the window is maximised, then lets the script end.
cat >"$work/press.sh" <<'SH'
cd "$1"
"$2" --data "$3" --prefs prefs --script script.txt --log game.log &
game=$!
window="$(timeout 20 xdotool search --sync --name '^Quenby$' | head -n 1)"
xdotool windowsize "$window" 1920 1080 windowmove "$window" 0 0
# SDL maps a press to the canvas when it arrives: wait until the game is built (its canvas
# limited to the field), has shown its first frame (which can take a second on a busy
# machine) and has run a moment with the new window size.
for _ in $(seq 300); do
  grep -q "First frame shown" game.log 2>/dev/null && break
  sleep 0.1
done
sleep 0.5
# Held until the run ends: a busy machine may run late frames, and a press and release
# that reach the game in one frame would be too short to start a round.
xdotool mousemove --window "$window" "$4" "$5" mousedown 1
wait "$game"
SH
failures=0
# press NAME X Y: one run; leaves its dump's game state and nose screen x in $state, $noseX.
press() {
  rm -rf "$work/prefs" "$work/dump.json"
  mkdir -p "$work/prefs"
  env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1920x1080x24" \
    bash "$work/press.sh" "$work" "$game" "$data" "$2" "$3" >"$work/out" 2>&1
  read -r state noseX < <(python3 -c 'import json,sys
d = json.load(open(sys.argv[1]))
print(d["gameState"], round(d["nose"]["screen"][0]))' "$work/dump.json" 2>/dev/null)
  if [ -z "${state:-}" ]; then
    echo "FAILED: $1: no dump"
    sed 's/^/  /' "$work/out" "$work/game.log" 2>/dev/null
    failures=$((failures + 1))
  fi
}

press "bar" 100 540
[ "${state:-}" = GameStateTitle ] || { echo "FAILED: a press on the bar left the title: ${state:-}"; failures=$((failures + 1)); }
# The nose rests at the field's middle: 490 on a 980-wide canvas, 1138 on an unlimited one.
[ "${noseX:-}" = 490 ] || { echo "FAILED: the canvas is not the field's 980 px: the nose is at x ${noseX:-}"; failures=$((failures + 1)); }
# Started, the round may have ended in a sneeze by the dump: anything but the title will do.
press "field" 960 600
[ -n "${state:-}" ] && [ "$state" != GameStateTitle ] ||
  { echo "FAILED: a press on the field did not start a round: ${state:-}"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || exit 1
echo "landscape: the canvas stops at the field; bars ignore presses, the field takes them"
