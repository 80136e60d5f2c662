#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks it as a packager would: the usual
# layout, the validators of the desktop entry and the AppStream metadata, and the game
# started from there, finding its installed data from wherever the prefix is.
#   run.sh BUILD_DIR VERSION APP_ID "ICON SIZES"
set -uo pipefail
build="$1" version="$2" id="$3" sizes="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
# expect NAME COMMAND...: the command must succeed; its output is shown when it does not.
expect() {
  local name="$1"
  shift
  if ! "$@" >"$work/out" 2>&1; then
    fail "$name"
    sed 's/^/  /' "$work/out"
  fi
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  fail "cmake --install"
  exit 1
}

for f in bin/quenby share/quenby/data/levels.json share/quenby/data/fonts/game.ttf \
  share/quenby/data/fonts/game.ttf.copyright share/quenby/data/art/quenby_icon.png \
  "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
  "share/icons/hicolor/scalable/apps/$id.svg" share/doc/quenby/LICENSE; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
[ -x "$prefix/bin/quenby" ] || fail "bin/quenby is not executable"
ls "$prefix"/share/doc/quenby/fonts-*.copyright >/dev/null 2>&1 || fail "no font licence in share/doc/quenby"
grep -q "OFL\|Bitstream Vera" "$prefix/share/quenby/data/fonts/game.ttf.copyright" ||
  fail "the font's copyright file holds no licence text"
grep -q "MIT License" "$prefix/share/doc/quenby/LICENSE" || fail "LICENSE is not the MIT licence"

# Each hicolor PNG must have the size its folder names: width and height are the two
# big-endian words at byte 16 of the file.
for s in $sizes; do
  png="$prefix/share/icons/hicolor/${s}x${s}/apps/$id.png"
  if [ ! -f "$png" ]; then
    fail "missing icon ${s}x${s}"
    continue
  fi
  got="$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')"
  [ "$got" = "${s}x${s}" ] || fail "icon ${s}x${s} is $got"
done

expect "desktop-file-validate" desktop-file-validate "$prefix/share/applications/$id.desktop"
expect "appstreamcli validate" appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo's release is not $version"

got="$("$prefix/bin/quenby" --version 2>&1)"
[ "$got" = "quenby $version" ] || fail "--version printed '$got', expected 'quenby $version'"

# Started from another folder, so only its own place can lead it to the data.
mkdir -p "$work/elsewhere" "$work/prefs"
(cd "$work/elsewhere" && "$prefix/bin/quenby" --check-data) >"$work/out" 2>&1 ||
  { fail "--check-data on the installed data"; sed 's/^/  /' "$work/out"; }
(cd "$work/elsewhere" && SDL_VIDEODRIVER=dummy "$prefix/bin/quenby" --headless --seconds 1 \
  --prefs "$work/prefs" --log "$work/game.log") >"$work/out" 2>&1 ||
  { fail "the installed game did not run"; sed 's/^/  /' "$work/out"; }
grep -q "GameState Changing state from NULL to GameStateTitle" "$work/game.log" 2>/dev/null ||
  fail "the installed game did not reach the title"

# In a real window (a virtual X screen), the installed game shows its icon: the window's
# _NET_WM_ICON starts with the picture's width and height.
cat >"$work/window.sh" <<'SH'
"$1" --prefs "$2" --seconds 3 --log "$3" &
game=$!
window="$(timeout 20 xdotool search --sync --name '^Quenby$' | head -n 1)"
# The icon is set once the window exists; the game is built by the time it logs the title.
for _ in $(seq 200); do
  grep -q "to GameStateTitle" "$3" 2>/dev/null && break
  sleep 0.1
done
xprop -id "$window" -notype 32c _NET_WM_ICON | head -c 40
wait "$game"
SH
(cd "$work/elsewhere" && env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 720x1280x24" \
  bash "$work/window.sh" "$prefix/bin/quenby" "$work/prefs" "$work/window.log") >"$work/out" 2>&1
grep -q "_NET_WM_ICON = 256, 256," "$work/out" ||
  { fail "the window has no 256 x 256 icon"; sed 's/^/  /' "$work/out"; }

# A moved prefix still works; a lone executable says where it looked.
mv "$prefix" "$work/moved"
(cd "$work/elsewhere" && "$work/moved/bin/quenby" --check-data) >"$work/out" 2>&1 ||
  { fail "the moved installation lost its data"; sed 's/^/  /' "$work/out"; }
mkdir -p "$work/lone/bin"
cp "$work/moved/bin/quenby" "$work/lone/bin/"
(cd "$work/elsewhere" && "$work/lone/bin/quenby" --headless --seconds 1) >"$work/out" 2>&1
rc=$?
[ "$rc" -eq 1 ] || fail "a lone executable exited $rc, expected 1"
for tried in "$work/lone/bin/data" "$work/lone/share/quenby/data"; do
  grep -qF "'$tried'" "$work/out" || fail "the error does not name $tried: $(cat "$work/out")"
done
grep -qF -- "--data:" "$work/out" && fail "the error names --data, which was not given: $(cat "$work/out")"

if [ "$failures" -ne 0 ]; then
  echo "install: $failures check(s) failed"
  exit 1
fi
echo "install: the layout validates and the installed game starts"
