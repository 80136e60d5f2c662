#!/usr/bin/env bash
# Screenshots of the game in each language: the title, the settings card, a round of the
# first level and its pause screen, the continue countdown, the game over and the clear
# screen, headless with
# SDL's software renderer, written to OUT/<language>-<screen>.png (default
# build/screenshots). The continue and clear screens play small levels of their own (a
# plant that kills a nose held on it, a level that fires nothing), in a copy of the data.
#
#   scripts/screenshots.sh [OUT] [LANGUAGE...]      e.g. scripts/screenshots.sh /tmp/shots ja de
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUENBY_BUILD:-$root/build/debug}"
out="${1:-$build/screenshots}"
shift || true
languages=("$@")
[ ${#languages[@]} -gt 0 ] || languages=(en es pt-BR fr de it ru ja ko zh-Hans)
[ -x "$build/quenby" ] || { echo "screenshots.sh: no built game in $build" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
export XDG_DATA_HOME="$work/xdg"

cp -r "$build/data" "$work/deadly"
cat > "$work/deadly/levels.json" <<'JSON'
{"levels": [{ "levelName": "Cedar Grove", "levelSecoundLength": 30, "enemies": [
  { "enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
    "bulletSettings": [ { "bulletType": "CircleShot", "bulletNum": 24, "afterDelay": 0.5 } ] } ] }]}
JSON
cp -r "$build/data" "$work/quiet"
cat > "$work/quiet/levels.json" <<'JSON'
{"levels": [
  { "levelName": "First Sniffle", "levelSecoundLength": 2, "enemies": [
    { "enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
      "bulletSettings": [ { "bulletType": "CircleShot", "bulletNum": 0 } ] } ] },
  { "levelName": "Cedar Grove", "levelSecoundLength": 2, "enemies": [] }]}
JSON

# One run: the language, the data, the script; screenshots land in $out.
play() {
  local lang="$1" data="$2" script="$3"
  rm -rf "$work/prefs"
  mkdir -p "$work/prefs"
  printf '%s\n' "$script" > "$work/script"
  (cd "$out" && "$build/quenby" --headless --lang "$lang" --data "$data" --prefs "$work/prefs" \
     --script "$work/script" --log "$work/log") || {
    echo "screenshots.sh: the $lang run failed; its log:" >&2
    cat "$work/log" >&2
    exit 1
  }
}

for lang in "${languages[@]}"; do
  play "$lang" "$build/data" "2600 screenshot $lang-title.png
2700 click settingsButton
3000 screenshot $lang-settings.png
3100 click settingsButton
3500 down 360 1020
3516 move 360 1000
3532 move 300 900
7000 screenshot $lang-round.png
7050 up
7100 click pauseButton
7400 screenshot $lang-pause.png
7500 quit"
  # Held on the plant's muzzle: hit when it fires, then the countdown, then game over.
  play "$lang" "$work/deadly" "500 down 360 1020
516 move 360 927
532 move 360 834
548 move 360 741
564 move 360 648
580 move 360 555
596 move 360 462
5500 screenshot $lang-continue.png
5600 click skipButton
6800 screenshot $lang-gameover.png
6900 quit"
  play "$lang" "$work/quiet" "1000 down 360 1020
1300 up
4200 screenshot $lang-clear.png
4300 quit"
done
echo "screenshots.sh: $(ls "$out"/*.png | wc -l) screenshots in $out"
