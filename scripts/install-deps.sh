#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the benchmarks need.
# Safe to run again: it only calls apt when something is missing. As root it runs apt
# itself, otherwise through sudo; without either it says what to run and stops.
set -euo pipefail

# One group a line; add a package to the line it belongs to, or a line of its own.
packages=(
  build-essential cmake pkg-config clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libvorbis-dev
  nlohmann-json3-dev libfmt-dev
  librsvg2-bin fonts-comfortaa fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev
  xvfb xauth xdotool
  clang-14 libclang-rt-14-dev x11-utils
  desktop-file-utils appstream
  # The web build (scripts/web.sh): the compiler, apt-get source, and the browser its test plays in.
  emscripten dpkg-dev chromium
)
# npm comes with some Node.js packages and on its own with Debian's.
command -v npm >/dev/null 2>&1 || packages+=(npm)

say() { echo "install-deps: $*" >&2; }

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
