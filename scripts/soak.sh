#!/usr/bin/env bash
# A soak: ROUNDS rounds (default 1000) in one headless run of the AddressSanitizer/UBSan
# build, cycling through every path a round can take: a clear, a death continued through a
# watched video, deaths ended by skip, by an unavailable video (the countdown runs out),
# by a closed video and by a failed one, the level selector, and once the debug delete.
# It reports the rounds of each path as the log shows them, errors, leaks, and the peak
# memory at round 10 and at the end.
#
#   scripts/soak.sh          # 1000 rounds, about a minute
#   scripts/soak.sh 60       # a quick look
#
# ASan keeps up to 256 MB of freed memory in quarantine (to catch late uses), so the
# resident size of an ASan run climbs towards that; the game's own growth shows with
# QUENBY_SOAK_ASAN_OPTIONS=quarantine_size_mb=0, or with QUENBY_SOAK_PRESET=debug (no
# sanitizers). QUENBY_SOAK_KEEP=1 keeps the script, log and dumps for a look.
#
# The rounds play two fixture levels on a copy of the built data: "Meadow" (2 s, no
# bullets: a touch clears it) and "Burst" (a plant that rings its muzzle with pollen: a
# nose held there dies), so every path is reached by timing alone and the run is the same
# every time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-1000}"
if ! [[ "$rounds" =~ ^[0-9]+$ ]] || [ "$rounds" -lt 6 ]; then
  echo "usage: scripts/soak.sh [ROUNDS]   (at least 6: one cycle of every path)" >&2
  exit 2
fi
cd "$root"
"$root/scripts/install-deps.sh" game test
# QUENBY_SOAK_PRESET=debug soaks the plain debug build instead (faster, no sanitizers).
preset="${QUENBY_SOAK_PRESET:-asan}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${QUENBY_JOBS:-$(nproc)}" --target quenby quenby_data
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
work="$(mktemp -d)"
trap '[ -n "${QUENBY_SOAK_KEEP:-}" ] || rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/xdg"
cp -r "build/$preset/data" "$work/data"
cat >"$work/data/levels.json" <<'EOF'
{ "levels": [
  { "levelName": "Meadow", "levelSecoundLength": 2, "enemies": [
    { "enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
      "bulletSettings": [ { "bulletType": "CircleShot", "bulletNum": 0 } ] } ] },
  { "levelName": "Burst", "levelSecoundLength": 30, "enemies": [
    { "enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
      "bulletSettings": [ { "bulletType": "CircleShot", "bulletNum": 24, "afterDelay": 0.5 } ] } ] }
] }
EOF

# The script, written segment by segment; t is the start of the next one (ms).
script="$work/soak.script"
t=0
round=0
: >"$script"
line() { echo "$((t + $1)) $2" >>"$script"; }
# A touch that brings the nose onto the plant's muzzle and holds it there.
onPlant() {
  line 0 "down 360 1020"
  for i in 1 2 3 4 5 6; do line $((16 * i)) "move 360 $((1020 - 113 * i))"; done
}
endRound() {
  round=$((round + 1))
  if [ "$round" -eq 10 ]; then line "$1" "dump round10.json"; fi
  t=$((t + $1))
}
pathClear() {  # Meadow is selected: hold the nose still, then back to the title (Burst selected)
  line 0 "down 360 1020"
  line 4000 "up"
  line 4500 "click backButton"
  paths[cleared]=$((${paths[cleared]} + 1))
  endRound 5500
}
pathContinued() {  # a death, the video watched to its reward, the same round resumed, a skip
  onPlant
  line 3000 "up"
  line 4000 "click continueButton"
  line 5000 "ad reward"
  t=$((t + 6000))
  onPlant
  line 3000 "up"
  line 4000 "click skipButton"
  line 6000 "click blackScreen"
  paths[continued]=$((${paths[continued]} + 1))
  endRound 7000
}
pathSkipped() {
  onPlant
  line 3000 "up"
  line 4000 "click skipButton"
  line 6000 "click blackScreen"
  paths[skipped]=$((${paths[skipped]} + 1))
  endRound 7000
}
pathExpired() {  # nothing pressed: the countdown runs out
  onPlant
  line 3000 "up"
  line 16000 "click blackScreen"
  paths[expired]=$((${paths[expired]} + 1))
  endRound 17000
}
pathUnavailable() {  # continue pressed with no video to be had: the offer stays, then a skip
  line 0 "ad unavailable"
  onPlant
  line 3000 "up"
  line 4000 "click continueButton"
  line 5000 "click skipButton"
  line 7000 "click blackScreen"
  line 7500 "ad available"
  paths[unavailable]=$((${paths[unavailable]} + 1))
  endRound 8000
}
pathVideoClosed() {  # the video closed before its end: no reward, the offer stays, a skip
  onPlant
  line 3000 "up"
  line 4000 "click continueButton"
  line 5000 "ad close"
  line 6000 "click skipButton"
  line 8000 "click blackScreen"
  paths[closed]=$((${paths[closed]} + 1))
  endRound 9000
}
pathVideoFailed() {  # the video cannot be shown: game over
  onPlant
  line 3000 "up"
  line 3500 "ad fail"
  line 4000 "click continueButton"
  line 6000 "click blackScreen"
  paths[failed]=$((${paths[failed]} + 1))
  endRound 7000
}
pathSelect() {  # Burst is selected: back to Meadow, forward, and back again
  line 0 "click prevButton"
  line 300 "click nextButton"
  line 600 "click prevButton"
  paths[select]=$((${paths[select]} + 1))
  t=$((t + 1000))
}
declare -A paths=([cleared]=0 [continued]=0 [skipped]=0 [expired]=0 [unavailable]=0 [closed]=0
  [failed]=0 [select]=0 [delete]=0)
cycles=0
while [ "$round" -lt "$rounds" ]; do
  if [ "$cycles" -eq 1 ]; then
    line 0 "click deleteButton"
    paths[delete]=1
    t=$((t + 500))
  fi
  pathClear
  pathContinued
  pathSkipped
  pathExpired
  pathUnavailable
  pathVideoClosed
  pathVideoFailed
  pathSelect
  cycles=$((cycles + 1))
done
line 0 "dump end.json"
line 100 "quit"

[ -n "${QUENBY_SOAK_KEEP:-}" ] && echo "soak: files kept in $work"
echo "soak: $round rounds in $cycles cycles, $((t / 1000)) s of game time"
log="$work/soak.log"
started=$(date +%s)
(
  cd "$work"
  ASAN_OPTIONS="detect_leaks=1${QUENBY_SOAK_ASAN_OPTIONS:+:$QUENBY_SOAK_ASAN_OPTIONS}" UBSAN_OPTIONS=print_stacktrace=1 \
    exec "$root/build/$preset/quenby" --headless --debug --data "$work/data" --prefs "$work/prefs" \
    --script "$script" --log "$log" 2>"$work/stderr"
) &
pid=$!
peak10=""
rss10=""
peak=""
rss=""
while kill -0 "$pid" 2>/dev/null; do
  if [ -z "$peak10" ] && [ -f "$work/round10.json" ]; then
    peak10="$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)"
    rss10="$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)"
  fi
  # A process on its way out has no memory lines any more: keep the last ones read.
  now="$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)"
  if [ -n "$now" ] && [ "$now" -gt "${peak:-0}" ]; then peak="$now"; fi
  now="$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)"
  [ -n "$now" ] && rss="$now"
  sleep 0.05
done
set +e
wait "$pid"
status=$?
set -e
seconds=$(($(date +%s) - started))

count() { grep -c -- "$1" "$log" || true; }
errors=$(grep -c '^Error: ' "$log" || true)
sanitizer=$(grep -c -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/stderr" || true)
leaks=$(grep -c 'ERROR: LeakSanitizer' "$work/stderr" || true)
# What the log shows against what the script asked for: a difference means a path was
# not reached as planned (or reached twice).
mismatches=0
check() {  # check NAME EXPECTED ACTUAL
  local mark=""
  if [ "$2" -ne "$3" ]; then
    mark="  <- expected $2"
    mismatches=$((mismatches + 1))
  fi
  printf '  %-28s %6s%s\n' "$1" "$3" "$mark"
}
deaths=$((paths[continued] * 2 + paths[skipped] + paths[expired] + paths[unavailable] + paths[closed] + paths[failed]))
echo "soak: $seconds s wall time, exit $status"
echo "  paths run (from the script): cleared ${paths[cleared]}, continued with reward ${paths[continued]}," \
  "skipped ${paths[skipped]}, countdown expired ${paths[expired]}, video unavailable ${paths[unavailable]}," \
  "video closed ${paths[closed]}, video failed ${paths[failed]}, level select ${paths[select]}," \
  "debug delete ${paths[delete]}"
echo "  what the log shows:"
check "rounds started" $((round + paths[continued])) "$(count 'from GameStateTitle to GameStateGame')"
check "cleared" "${paths[cleared]}" "$(count 'from GameStateGame to GameStateCleared')"
check "deaths" "$deaths" "$(count 'from GameStateGame to GameStateWaitForReplay')"
check "videos watched to the reward" "${paths[continued]}" "$(count 'watched to the end, reward')"
check "videos closed early" "${paths[closed]}" "$(count 'closed early, no reward')"
check "videos failed" "${paths[failed]}" "$(count 'OfflineRewardedVideo: show failed')"
check "game overs" $((deaths - paths[continued])) "$(count 'to GameStateGameOver')"
check "log errors" 0 "$errors"
check "sanitizer reports" 0 "$sanitizer"
check "leaks" 0 "$leaks"
echo "  peak memory at round 10:   ${peak10:-?} kB (resident then ${rss10:-?} kB)"
echo "  peak memory at the end:    ${peak:-?} kB (resident then ${rss:-?} kB)"
if [ "$preset" = asan ]; then
  echo "  (ASan's quarantine of freed memory is in these figures: see the top of scripts/soak.sh)"
fi
if [ "$errors" -gt 0 ]; then grep '^Error: ' "$log" | sort | uniq -c | sort -rn | head -n 5; fi
if [ "$sanitizer" -gt 0 ]; then head -n 40 "$work/stderr"; fi
[ "$status" -eq 0 ] && [ "$mismatches" -eq 0 ]
