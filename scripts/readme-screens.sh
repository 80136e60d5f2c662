#!/usr/bin/env bash
# The README's pictures of the round's pause and the player's records, and of the skies:
# the game played headless on scripts (SDL's software renderer), its screenshots laid side
# by side at a third of their size with rsvg-convert into
#   docs/screens.png   a round announced, its pause and the count back, the clear screen's
#                      record, the title's medal, the settings card and the stats panel
#   docs/skies.png     a round under each of the five skies
#
#   scripts/readme-screens.sh [OUT_DIR]     (default docs/; uses build/debug or QUENBY_BUILD)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUENBY_BUILD:-$root/build/debug}"
out="${1:-$root/docs}"
[ -x "$build/quenby" ] || { echo "readme-screens.sh: no built game in $build" >&2; exit 1; }
command -v rsvg-convert >/dev/null || { echo "readme-screens.sh: rsvg-convert is missing" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
export XDG_DATA_HOME="$work/xdg"

# Two short levels that fire nothing: a round of each ends in a clear without a continue.
cp -r "$build/data" "$work/quiet"
cat > "$work/quiet/levels.json" <<'JSON'
{"levels": [
  { "levelName": "First Sniffle", "levelWeather": "Clear", "levelSecoundLength": 2, "enemies": [
    { "enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
      "bulletSettings": [ { "bulletType": "CircleShot", "bulletNum": 0 } ] } ] },
  { "levelName": "Cedar Grove", "levelWeather": "Clear", "levelSecoundLength": 2, "enemies": [
    { "enemyType": "Cypress", "enemyDirection": "Left", "enemyPosition": "Position2",
      "bulletSettings": [ { "bulletType": "CircleShot", "bulletNum": 0 } ] } ] }]}
JSON

# One run on a fresh preference folder (or the given prefs.json); shots land in $work.
play() {
  local data="$1" script="$2" prefs="${3:-}"
  rm -rf "$work/prefs"
  mkdir -p "$work/prefs"
  [ -z "$prefs" ] || printf '%s\n' "$prefs" > "$work/prefs/prefs.json"
  printf '%s\n' "$script" > "$work/script"
  (cd "$work" && "$build/quenby" --headless --data "$data" --prefs "$work/prefs" \
     --script "$work/script" --log "$work/log") || {
    echo "readme-screens.sh: a run failed; its log:" >&2
    cat "$work/log" >&2
    exit 1
  }
}

# A round of the first level: its banner, the pause, the count with the finger back.
play "$build/data" "1000 down 360 1020
1016 move 340 1000
1300 screenshot banner.png
2000 up
2100 click pauseButton
2400 screenshot pause.png
2500 click resumeButton
2700 down 340 1000
2900 screenshot count.png
3000 quit"
# A clear without a continue, the title with the level's medal, the card, the stats.
play "$work/quiet" "1000 down 360 1020
1100 up
5600 screenshot clear.png
5700 click backButton
6600 click prevButton
7000 screenshot medal.png
7100 click settingsButton
7400 screenshot settings.png
7500 click statsButton
7800 screenshot stats.png
7900 quit"
# Every level unlocked: the title starts on the last; each sky's first level played.
all='{"ClearedLevel": {"type": "int", "value": 32}}'
sky() {
  local name="$1" back="$2" lines="" t=1000
  for ((k = 0; k < back; ++k)); do
    t=$((t + 100))
    lines+="$t click prevButton"$'\n'
  done
  play "$build/data" "${lines}$((t + 1000)) down 360 1020
$((t + 1016)) move 330 1000
$((t + 3800)) screenshot sky-$name.png
$((t + 3900)) quit" "$all"
}
sky morning 31
sky noon 26
sky windy 17
sky dusk 9
sky evening 0

# Pictures side by side at a third of their 720 x 1280: one SVG of <image>s, rasterised.
sheet() {
  local file="$1"
  shift
  local w=240 h=427 gap=8 n=$# x=0
  {
    printf '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d">\n' \
      $((n * w + (n - 1) * gap)) "$h"
    for shot in "$@"; do
      printf '<image x="%d" y="0" width="%d" height="%d" xlink:href="%s.png"/>\n' "$x" "$w" "$h" "$shot"
      x=$((x + w + gap))
    done
    printf '</svg>\n'
  } > "$work/$file.svg"
  (cd "$work" && rsvg-convert "$file.svg" -o "$out/$file.png")
  echo "readme-screens.sh: wrote $out/$file.png"
}
sheet screens banner pause count clear medal settings stats
sheet skies sky-morning sky-noon sky-windy sky-dusk sky-evening
