#!/usr/bin/env bash
# Installs the Debian 12 packages a step needs, by group:
#
#   scripts/install-deps.sh game        what scripts/play.sh needs to build and run the game
#   scripts/install-deps.sh game test   and what the test command's builds and checks run
#   scripts/install-deps.sh             every group
#
# Safe to run again: it only calls apt when something is missing. As root it runs apt
# itself, otherwise through sudo; without either it says what to run and stops.
set -euo pipefail

# One group per step that needs it; a new package goes into the group of the step that
# uses it, so a player who only builds the game never waits for a browser.
#   game  building the game and its data (scripts/play.sh, every build): compiler, CMake,
#         the SDL2 family, the libraries the code includes, and what makes the data
#         (rsvg-convert for the art, Vorbis for the sounds and their check, libpng for the
#         pictures' check, the bundled fonts)
#   test  the test command's own builds and checks: GoogleTest, the benchmarks' Google
#         Benchmark and Box2D, the virtual X screen of the window tests, the installed
#         game's validators, clang-format
#   fuzz  the fuzzers' compiler (scripts/fuzz.sh)
#   web   the web build and its browser test (scripts/web.sh): emscripten, apt-get source,
#         pngquant, the three browsers (Chromium, WebKitGTK, Firefox ESR), npm
group_game=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libvorbis-dev libpng-dev
  nlohmann-json3-dev libfmt-dev
  librsvg2-bin fonts-comfortaa fonts-dejavu-core
  # The languages: catalogues compiled by gettext, the CJK font cut by fonttools.
  gettext fonts-noto-cjk python3-fonttools
)
group_test=(
  libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev
  xvfb xauth xdotool x11-utils
  desktop-file-utils appstream
  clang-format
)
group_fuzz=(
  clang-14 libclang-rt-14-dev
)
group_web=(
  # The web build (scripts/web.sh): the compiler, apt-get source, the pictures' palette
  # quantiser, the music's encoder at the web's quality (sox), and the three browser engines
  # its test plays in (Chromium, WebKitGTK through its WebDriver on a virtual screen,
  # Firefox), with a sound server whose speaker goes nowhere for the two that play no sound
  # without one.
  emscripten dpkg-dev pngquant sox libsox-fmt-base chromium webkit2gtk-driver
  libwebkit2gtk-4.1-0 xvfb xauth firefox-esr pulseaudio
)
all_groups=(game test fuzz web)

say() { echo "install-deps: $*" >&2; }

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=("${all_groups[@]}")
packages=()
for g in "${groups[@]}"; do
  case " ${all_groups[*]} " in
    *" $g "*) ;;
    *)
      say "unknown group '$g' (the groups are: ${all_groups[*]})"
      exit 2
      ;;
  esac
  declare -n group="group_$g"
  for p in "${group[@]}"; do
    case " ${packages[*]} " in *" $p "*) ;; *) packages+=("$p") ;; esac
  done
  unset -n group
  # npm comes with some Node.js packages and on its own with Debian's.
  if [ "$g" = web ] && ! command -v npm >/dev/null 2>&1; then packages+=(npm); fi
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

apt_options=(-o DPkg::Lock::Timeout=120)
if [ "$(id -u)" -eq 0 ]; then
  as_root=(env DEBIAN_FRONTEND=noninteractive)
elif command -v sudo >/dev/null 2>&1; then
  # sudo resets the environment, so the setting goes inside the command it runs.
  as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
else
  say "these Debian packages are missing: ${missing[*]}"
  say "installing them needs root, and there is no sudo here; as root, run:"
  say "  apt-get update && apt-get install -y ${missing[*]}"
  say "then run this command again."
  exit 1
fi

# apt's own lines stay on screen; what failed is said after them in words. One log for
# both calls: an update that could not fetch warns and goes on, and the install then
# fails for the reason the update showed.
apt_log="$(mktemp)"
trap 'rm -f "$apt_log"' EXIT
run_apt() {
  local what="$1" rc=0
  shift
  "${as_root[@]}" apt-get "${apt_options[@]}" "$@" 2>&1 | tee -a "$apt_log" || rc=${PIPESTATUS[0]}
  [ "$rc" -ne 0 ] || return 0
  if grep -Eqi "could not resolve|temporary failure|failed to fetch|unable to connect|connection (failed|timed out|refused)|network is unreachable" "$apt_log"; then
    say "$what failed: apt cannot reach its package archive (no network, or a proxy or"
    say "mirror is needed: see /etc/apt/sources.list and apt's lines above)"
  else
    say "$what failed (exit $rc): see apt's lines above"
  fi
  say "still missing: ${missing[*]}"
  exit 1
}

say "installing ${missing[*]}"
run_apt "apt-get update" update -qq
run_apt "apt-get install" install -y -qq "${missing[@]}"
