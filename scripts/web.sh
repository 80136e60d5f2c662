#!/usr/bin/env bash
# The game in a browser: builds the web site (build/web/site) and plays it in Debian's
# Chromium as a phone would.
#
#   scripts/web.sh [build]     build, then run the Chromium test and print the figures
#   scripts/web.sh test [ENGINE]   the same in one browser engine: chromium (the default),
#                              webkit (WebKitGTK's MiniBrowser through WebKitWebDriver, under
#                              Xvfb) or firefox (Firefox ESR through WebDriver BiDi); the test
#                              command runs all three. A missing browser skips (exit 77).
#   scripts/web.sh serve [P]   build, then serve the site on 127.0.0.1 (port P, else any)
#
# The web libraries are built once into a cache outside the clone (scripts/web-deps.sh).
# QUENBY_DESKTOP names the desktop game the page's log is compared with (default: the
# release build, made here when missing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
command="${1:-build}"
engine=chromium
case "$command" in
  build | serve) ;;
  test)
    engine="${2:-chromium}"
    case "$engine" in
      chromium | webkit | firefox) ;;
      *)
        echo "web: unknown browser engine '$engine' (chromium, webkit or firefox)" >&2
        exit 2
        ;;
    esac
    ;;
  *)
    echo "usage: scripts/web.sh [build|test [chromium|webkit|firefox]|serve [PORT]]" >&2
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
# CMake keeps where it found each library: libraries rebuilt under a new key need a fresh
# configuration, or the game would still link the old ones.
if [ "$(cat "$out/libraries.txt" 2>/dev/null)" != "$prefix" ]; then
  rm -rf "$out/CMakeCache.txt" "$out/CMakeFiles"
  mkdir -p "$out"
  echo "$prefix" >"$out/libraries.txt"
fi
emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DQUENBY_WERROR=ON \
  -DQUENBY_BENCH=OFF -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DQUENBY_WEB_DATA_DIR="$data" -DQUENBY_WEB_DESKTOP="$desktop" >/dev/null
# file_packager reminds of a link flag the game already has; nothing else it says is lost.
cmake --build "$out" -j "$jobs" 2> >(grep -v 'Remember to build the main file' >&2)
echo "web: built $site in $(($(date +%s) - started)) s"

if [ "$command" = serve ]; then
  exec node "$root/web/serve.mjs" "$site" "${2:-0}"
fi

echo "web: download sizes (bytes: raw, brotli, gzip; as web/serve.mjs serves them):"
node -e '
  import("'"$root"'/web/build-site.mjs").then(({ siteSizes }) => {
    for (const [file, s] of Object.entries(siteSizes(process.argv[1]))) {
      console.log(`  ${file.padEnd(24)} ${String(s.raw).padStart(9)} ${String(s.br).padStart(9)} ${String(s.gz).padStart(9)}`);
    }
  });
' "$site"

# Each engine's browser and its test file; a missing browser skips the step, saying why.
case "$engine" in
  chromium)
    browser="${QUENBY_CHROMIUM:-/usr/bin/chromium}" package=chromium file=page.test.mjs ;;
  webkit)
    browser="${QUENBY_WEBKIT_DRIVER:-/usr/bin/WebKitWebDriver}" package=webkit2gtk-driver
    file=webkit.test.mjs ;;
  firefox)
    browser="${QUENBY_FIREFOX:-/usr/bin/firefox-esr}" package=firefox-esr file=firefox.test.mjs ;;
esac
if [ ! -x "$browser" ]; then
  echo "web: $engine test skipped: no $browser (apt-get install $package)"
  # The test command's code for a skipped step.
  exit 77
fi
tests="$root/tests/web"
if ! (cd "$tests" && npm ls --silent >/dev/null 2>&1); then
  (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error)
fi
artefacts="$out/test-artefacts/$engine"
rm -rf "$artefacts"
mkdir -p "$artefacts"
run=(node --test --test-reporter=tap "$file")
# WebKitGTK's browser needs a display: a virtual one of its own, the size of the phone its
# test plays (the browser fills it).
if [ "$engine" = webkit ]; then
  run=(env -u DISPLAY xvfb-run -a -s "-screen 0 390x844x24" "${run[@]}")
fi
# Firefox and WebKitGTK keep a page's sound stopped where there is no sound device: a sound
# server of the test's own, with a speaker that goes nowhere, stands in for the phone's.
if [ "$engine" != chromium ]; then
  if ! command -v pulseaudio >/dev/null 2>&1; then
    echo "web: $engine test skipped: no pulseaudio to play its sound into (apt-get install pulseaudio)"
    exit 77
  fi
  pulse="$(mktemp -d)"
  trap 'kill "$(cat "$pulse/run/pid" 2>/dev/null)" 2>/dev/null; rm -rf "$pulse"' EXIT
  HOME="$pulse" XDG_CONFIG_HOME="$pulse" PULSE_RUNTIME_PATH="$pulse/run" pulseaudio --daemonize=yes \
    -n --exit-idle-time=-1 --use-pid-file=yes --log-target="file:$pulse/log" \
    --load="module-null-sink sink_name=speaker" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$pulse/native"
  export PULSE_SERVER="unix:$pulse/native"
fi
set +e
(cd "$tests" && QUENBY_WEB_SITE="$site" QUENBY_WEB_DATA="$data" QUENBY_DESKTOP="$desktop" \
  QUENBY_WEB_PICTURES="$out/pictures-used.txt" QUENBY_FILE_PACKAGER="$EM_FILE_PACKAGER" \
  QUENBY_WEB_ARTEFACTS="$artefacts" QUENBY_BROWSER="$browser" "${run[@]}") 2>&1 |
  tee "$artefacts/test.log"
status=${PIPESTATUS[0]}
set -e
# The TAP report's closing counts: "# pass 5", "# fail 0".
count() { sed -n "s/^# $1 \([0-9]*\)$/\1/p" "$artefacts/test.log" | tail -n 1; }
echo "web: $engine: $(count pass) passed, $(count fail) failed"
[ "$status" -eq 0 ] || exit "$status"
node -e '
  const f = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
  for (const [engine, e] of Object.entries(f)) {
    if (e.firstTitleFrameMs) console.log(`web: ${engine}: first title frame ${e.firstTitleFrameMs} ms after navigation (loopback)`);
    for (const n of e.networks || []) {
      console.log(`web: ${engine}: ${n.network}: first frame ${n.firstFrameMs} ms, round playable ${n.roundPlayableMs} ms, ` +
                  `sounds and pictures ${n.soundsAndPicturesMs} ms, all data ${n.everythingMs} ms, ` +
                  `${n.bytesBeforeFirstFrame} bytes before the first frame`);
    }
    const d = e.densestLevel;
    for (const [cpu, m] of Object.entries(d || {})) {
      if (typeof m !== "object") continue;
      console.log(`web: ${engine}: level ${d.level}, ${cpu} (${m.bullets.least}-${m.bullets.most} bullets): game frame ` +
                  `${m.meanMs.toFixed(2)} ms mean, ${m.p95Ms.toFixed(2)} p95, ${m.maxMs.toFixed(2)} max; browser ${m.browserFps.toFixed(1)} fps`);
    }
  }
' "$artefacts/figures.json"
echo "web: screenshots in $artefacts"
