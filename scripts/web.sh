#!/usr/bin/env bash
# The game in a browser: builds the web site (build/web/site) and plays it in Debian's
# Chromium as a phone would.
#
#   scripts/web.sh [build]     build, then run the browser test and print the figures
#   scripts/web.sh test        the same (the test command runs this)
#   scripts/web.sh serve [P]   build, then serve the site on 127.0.0.1 (port P, else any)
#
# The web libraries are built once into a cache outside the clone (scripts/web-deps.sh).
# QUENBY_DESKTOP names the desktop game the page's log is compared with (default: the
# release build, made here when missing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
command="${1:-build}"
case "$command" in
  build | test | serve) ;;
  *)
    echo "usage: scripts/web.sh [build|test|serve [PORT]]" >&2
    exit 2
    ;;
esac
jobs="${QUENBY_JOBS:-$(nproc)}"
"$root/scripts/install-deps.sh" game web

started=$(date +%s)
# The desktop game: its data folder is the page's, and the browser test compares its log.
desktop="${QUENBY_DESKTOP:-}"
if [ -z "$desktop" ]; then
  (cd "$root" && cmake --preset release -DQUENBY_TESTS=OFF -DQUENBY_BENCH=OFF >/dev/null &&
    cmake --build --preset release -j "$jobs" --target quenby quenby_data >/dev/null)
  desktop="$root/build/release/quenby"
fi
data="$(dirname "$desktop")/data"
prefix="$("$root/scripts/web-deps.sh")"
source "$root/scripts/web-env.sh"
out="$root/build/web"
site="$out/site"
emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DQUENBY_WERROR=ON \
  -DQUENBY_BENCH=OFF -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DQUENBY_WEB_DATA_DIR="$data" >/dev/null
# file_packager reminds of a link flag the game already has; nothing else it says is lost.
cmake --build "$out" -j "$jobs" 2> >(grep -v 'Remember to build the main file' >&2)
echo "web: built $site in $(($(date +%s) - started)) s"

if [ "$command" = serve ]; then
  exec node "$root/web/serve.mjs" "$site" "${2:-0}"
fi

echo "web: download sizes (bytes, raw and gzip -9):"
for f in quenby.wasm quenby.data quenby.js quenby-data.js index.html; do
  printf '  %-15s %9d %9d\n' "$f" "$(stat -c %s "$site/$f")" "$(gzip -9c "$site/$f" | wc -c)"
done

chromium="${QUENBY_CHROMIUM:-/usr/bin/chromium}"
if [ ! -x "$chromium" ]; then
  echo "web: browser test skipped: no Chromium at $chromium (apt-get install chromium)"
  # The test command's code for a skipped step.
  exit 77
fi
tests="$root/tests/web"
if [ ! -d "$tests/node_modules/playwright-core" ]; then
  (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error)
fi
artefacts="$out/test-artefacts"
rm -rf "$artefacts"
mkdir -p "$artefacts"
set +e
(cd "$tests" && QUENBY_WEB_SITE="$site" QUENBY_WEB_DATA="$data" QUENBY_DESKTOP="$desktop" \
  QUENBY_FILE_PACKAGER="$EM_FILE_PACKAGER" QUENBY_WEB_ARTEFACTS="$artefacts" \
  QUENBY_CHROMIUM="$chromium" node --test --test-reporter=tap page.test.mjs) 2>&1 |
  tee "$artefacts/test.log"
status=${PIPESTATUS[0]}
set -e
# The TAP report's closing counts: "# pass 5", "# fail 0".
count() { sed -n "s/^# $1 \([0-9]*\)$/\1/p" "$artefacts/test.log" | tail -n 1; }
echo "web: $(count pass) passed, $(count fail) failed"
[ "$status" -eq 0 ] || exit "$status"
node -e '
  const f = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
  const d = f.densestLevel;
  console.log(`web: first title frame ${f.firstTitleFrameMs} ms after navigation (headless Chromium)`);
  console.log(`web: densest level (${d.bullets} bullets): game frame ${d.meanMs.toFixed(2)} ms mean, ` +
              `${d.p95Ms.toFixed(2)} ms p95, ${d.maxMs.toFixed(2)} ms max over ${d.frames} frames in 4 s`);
' "$artefacts/figures.json"
echo "web: screenshots in $artefacts"
