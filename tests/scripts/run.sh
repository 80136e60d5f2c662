#!/usr/bin/env bash
# The two commands' helper scripts on machines that are not this one: install-deps.sh as
# root, as a user with sudo, as a user without it, offline; play.sh with no display.
# apt, dpkg, sudo and id are stand-ins on a PATH of their own, so nothing is installed
# and the cases run anywhere.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

# check NAME CONDITION...: one expectation of a case; prints the evidence when it fails.
check() {
  local name="$1"
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $name"
    echo "  output:"
    sed 's/^/    /' "$work/out"
    echo "  calls:"
    sed 's/^/    /' "$work/calls" 2>/dev/null
  fi
}
has() { grep -qF -- "$1" "$2"; }
lacks() { ! grep -qF -- "$1" "$2"; }

# A bin folder holding only the tools the scripts use, so a real sudo stays out of reach.
tools="$work/tools"
mkdir -p "$tools"
for t in bash grep tee mktemp rm env cat sed dirname; do
  ln -s "$(command -v "$t")" "$tools/$t"
done

fake="$work/fake"
mkdir -p "$fake"
cat >"$fake/dpkg-query" <<'EOF'
#!/bin/bash
p="${*: -1}"
for m in $FAKE_MISSING; do [ "$m" = "$p" ] && { echo -n "unknown ok not-installed"; exit 0; }; done
echo -n "install ok installed"
EOF
cat >"$fake/id" <<'EOF'
#!/bin/bash
echo "$FAKE_UID"
EOF
cat >"$fake/apt-get" <<'EOF'
#!/bin/bash
echo "apt-get $* DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-unset}" >>"$FAKE_CALLS"
case "$FAKE_APT:$*" in
  offline:*update*)
    echo "W: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease  Temporary failure resolving 'deb.debian.org'"
    echo "W: Some index files failed to download. They have been ignored, or old ones used instead." ;;
  offline:*install*) echo "E: Unable to locate package ${*: -1}"; exit 100 ;;
  broken:*install*) echo "E: Unmet dependencies. Try 'apt --fix-broken install'"; exit 100 ;;
esac
exit 0
EOF
# Like the real one, sudo runs its command with a fresh environment.
cat >"$fake/sudo" <<'EOF'
#!/bin/bash
echo "sudo $*" >>"$FAKE_CALLS"
exec env -i PATH="$PATH" FAKE_CALLS="$FAKE_CALLS" FAKE_APT="$FAKE_APT" "$@"
EOF
chmod +x "$fake"/*
nosudo="$work/nosudo"
mkdir -p "$nosudo"
for t in dpkg-query id apt-get; do ln -s "$fake/$t" "$nosudo/$t"; done

# deps CASE UID SUDO(yes|no) MISSING APT(ok|offline|broken) [GROUP...]: runs install-deps.sh.
deps() {
  local bin="$fake"
  [ "$3" = yes ] || bin="$nosudo"
  : >"$work/calls"
  FAKE_UID="$2" FAKE_MISSING="$4" FAKE_APT="$5" FAKE_CALLS="$work/calls" DEBIAN_FRONTEND= \
    PATH="$bin:$tools" bash "$root/scripts/install-deps.sh" "${@:6}" >"$work/out" 2>&1
  echo $? >"$work/rc"
}
rc_is() { [ "$(cat "$work/rc")" = "$1" ]; }
no_calls() { [ ! -s "$work/calls" ]; }

deps "nothing missing" 0 no "" ok
check "nothing missing: exits 0" rc_is 0
check "nothing missing: apt is not called" no_calls

deps "root" 0 no "xdotool appstream" ok
check "root: exits 0" rc_is 0
check "root: updates" has "apt-get -o DPkg::Lock::Timeout=120 update" "$work/calls"
check "root: installs what is missing, non-interactively" \
  has "install -y -qq xdotool appstream DEBIAN_FRONTEND=noninteractive" "$work/calls"
check "root: no sudo" lacks "sudo" "$work/calls"

deps "sudo" 1000 yes "xdotool" ok
check "sudo: exits 0" rc_is 0
check "sudo: apt runs through sudo" has "sudo env DEBIAN_FRONTEND=noninteractive apt-get" "$work/calls"
check "sudo: apt still sees DEBIAN_FRONTEND after sudo cleared the environment" \
  has "install -y -qq xdotool DEBIAN_FRONTEND=noninteractive" "$work/calls"

deps "no sudo" 1000 no "xdotool appstream" ok
check "no sudo: exits 1" rc_is 1
check "no sudo: says there is no sudo" has "there is no sudo" "$work/out"
check "no sudo: gives the command to run as root" \
  has "apt-get update && apt-get install -y xdotool appstream" "$work/out"
check "no sudo: no 'command not found'" lacks "not found" "$work/out"
check "no sudo: apt is not called" no_calls

deps "offline" 0 no "xdotool" offline
check "offline: exits 1" rc_is 1
check "offline: keeps apt's own lines" has "Unable to locate package xdotool" "$work/out"
check "offline: says the archive cannot be reached" has "apt cannot reach its package archive" "$work/out"
check "offline: names what is still missing" has "still missing: xdotool" "$work/out"

deps "broken" 0 no "xdotool" broken
check "broken: exits 1" rc_is 1
check "broken: names the failed step and apt's status" has "apt-get install failed (exit 100)" "$work/out"
check "broken: does not blame the network" lacks "cannot reach" "$work/out"

# Each step installs its own group: the game's build never waits for a browser.
everything="libsdl2-dev librsvg2-bin libgtest-dev libbenchmark-dev xvfb clang-14 emscripten chromium"
deps "game group" 0 no "$everything" ok game
check "game group: exits 0" rc_is 0
check "game group: installs the game's packages" has "install -y -qq libsdl2-dev librsvg2-bin DEBIAN" "$work/calls"
for p in libgtest-dev libbenchmark-dev xvfb clang-14 emscripten chromium; do
  check "game group: leaves out $p" lacks "$p" "$work/calls"
done
deps "web group" 0 no "$everything" ok web
check "web group: installs the browser, its compiler and WebKit's virtual screen only" \
  has "install -y -qq emscripten chromium xvfb DEBIAN" "$work/calls"
deps "fuzz and test groups" 0 no "$everything" ok test fuzz
check "test and fuzz groups: each group's packages, in order" \
  has "install -y -qq libgtest-dev libbenchmark-dev xvfb clang-14 DEBIAN" "$work/calls"
deps "every group" 0 no "$everything" ok
check "no group: every group" has "install -y -qq $everything DEBIAN" "$work/calls"
deps "unknown group" 0 no "$everything" ok games
check "unknown group: exits 2" rc_is 2
check "unknown group: names it and the known ones" \
  has "unknown group 'games' (the groups are: game test fuzz web)" "$work/out"
check "unknown group: apt is not called" no_calls

# play.sh from a copy of the scripts alone, so no game that was built here can start.
mkdir -p "$work/repo"
cp -r "$root/scripts" "$work/repo/"
cat >"$fake/cmake" <<'EOF'
#!/bin/bash
echo "cmake $*" >>"$FAKE_CALLS"
EOF
chmod +x "$fake/cmake"
: >"$work/calls"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER FAKE_CALLS="$work/calls" PATH="$fake:$PATH" \
  bash "$work/repo/scripts/play.sh" >"$work/out" 2>&1
echo $? >"$work/rc"
check "play, no display: exits 1" rc_is 1
check "play, no display: says so" has "there is no display" "$work/out"
check "play, no display: builds nothing" no_calls

# A driver chosen on purpose is respected: play.sh goes on to build (and stops at the
# copy's missing game).
: >"$work/calls"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen FAKE_UID=0 FAKE_MISSING= FAKE_APT=ok \
  FAKE_CALLS="$work/calls" PATH="$fake:$PATH" bash "$work/repo/scripts/play.sh" >"$work/out" 2>&1
check "play, SDL_VIDEODRIVER set: goes on to build" has "cmake --preset release" "$work/calls"
check "play: builds without the tests and benchmarks" \
  has "cmake --preset release -DQUENBY_TESTS=OFF -DQUENBY_BENCH=OFF" "$work/calls"

# What the player adds goes to the game as it is; a --data of theirs is the only one.
mkdir -p "$work/repo/build/release"
cat >"$work/repo/build/release/quenby" <<'EOF'
#!/bin/bash
echo "quenby $*" >>"$FAKE_CALLS"
EOF
chmod +x "$work/repo/build/release/quenby"
: >"$work/calls"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen FAKE_UID=0 \
  FAKE_MISSING="libsdl2-dev emscripten chromium libgtest-dev clang-14" FAKE_APT=ok \
  FAKE_CALLS="$work/calls" PATH="$fake:$PATH" \
  bash "$work/repo/scripts/play.sh" --data /my/data --seed 7 >"$work/out" 2>&1
echo $? >"$work/rc"
check "play, arguments: exits with the game's status" rc_is 0
check "play, arguments: passed through as they are" has "quenby --data /my/data --seed 7" "$work/calls"
check "play, arguments: no --data of its own" lacks "--data $work" "$work/calls"
check "play: installs the game's packages" has "install -y -qq libsdl2-dev DEBIAN" "$work/calls"
for p in emscripten chromium libgtest-dev clang-14; do
  check "play: does not install $p" lacks "$p" "$work/calls"
done

echo "scripts: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
