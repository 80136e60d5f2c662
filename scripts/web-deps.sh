#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf, SDL2_image, SDL2_mixer,
# FreeType, fmt, nlohmann-json) for WebAssembly from Debian's own source packages, static,
# and prints the prefix they are installed in.
#
# Debian's emscripten cannot fetch its SDL ports on a machine without the internet, so the
# sources come from the same Debian release as the desktop's libraries. The result is kept
# outside the clone (QUENBY_WEB_CACHE, else ${XDG_CACHE_HOME:-~/.cache}/quenby-web) in a
# folder named after the compiler, the source versions and this recipe (see web-env.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${QUENBY_JOBS:-$(nproc)}"
source "$root/scripts/web-env.sh"

# Source package -> the binary package whose version the sources must match.
sources=(
  "libsdl2 libsdl2-dev"
  "libsdl2-ttf libsdl2-ttf-dev"
  "libsdl2-image libsdl2-image-dev"
  "libsdl2-mixer libsdl2-mixer-dev"
  "freetype libfreetype-dev"
  "fmtlib libfmt-dev"
  "nlohmann-json3 nlohmann-json3-dev"
)
declare -A version
key_text="emcc $em_version"$'\n'
for entry in "${sources[@]}"; do
  read -r src bin <<<"$entry"
  v="$(apt-cache show --no-all-versions "$bin" 2>/dev/null | sed -n 's/^Version: //p' | head -1)"
  if [ -z "$v" ]; then
    echo "web-deps: apt knows no version of $bin (run apt-get update)" >&2
    exit 1
  fi
  version[$src]="$v"
  key_text+="$src $v"$'\n'
done
key_text+="$(sha256sum "$0" | cut -c1-64)"
key="$(printf '%s' "$key_text" | sha256sum | cut -c1-16)"
prefix="$web_cache/deps-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

started=$(date +%s)
work="$web_cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
log="$work/build.log"
echo "web-deps: building the web libraries into $prefix (log: $log)" >&2

# A deb-src list of our own, so the system's apt lists stay as they are.
apt_dir="$work/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
found_list=0
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed 's/^Types: *deb *$/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  found_list=1
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/sources.list.d/main.list"
  found_list=1
fi
if [ "$found_list" = 0 ]; then
  echo "web-deps: no apt source list found in /etc/apt" >&2
  exit 1
fi
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=$(id -un)")
apt-get "${apt_opts[@]}" update -qq >>"$log" 2>&1 || {
  echo "web-deps: apt-get update of the source lists failed (see $log)" >&2
  exit 1
}
mkdir -p "$work/src"
for entry in "${sources[@]}"; do
  read -r src bin <<<"$entry"
  (cd "$work/src" && apt-get "${apt_opts[@]}" source --download-only -qq "$src=${version[$src]}") \
    >>"$log" 2>&1 || {
    echo "web-deps: apt-get source $src=${version[$src]} failed (see $log)" >&2
    exit 1
  }
  dsc="$(ls "$work/src/${src}_"*.dsc | head -1)"
  dpkg-source --no-check -x "$dsc" "$work/src/$src" >>"$log" 2>&1
done

# One static Release build per library, each finding the ones before it in the prefix.
# Optimised for size: a phone on a mobile network downloads every byte before the first
# frame, and the libraries' hot loops are not where the game spends its frame.
build() {
  local name="$1"
  shift
  echo "web-deps: $name" >&2
  emcmake cmake -S "$work/src/$name" -B "$work/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-Oz -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-Oz -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1 &&
    cmake --build "$work/build/$name" -j "$jobs" >>"$log" 2>&1 &&
    cmake --install "$work/build/$name" >>"$log" 2>&1 || {
    echo "web-deps: building $name failed; the end of $log:" >&2
    tail -30 "$log" >&2
    exit 1
  }
}
# The game's fonts are TrueType (the Latin one) and OpenType with CFF outlines (the cut CJK
# ones): FreeType's other formats (Type 1, CID, PFR, PCF, BDF, Windows FNT, ...) and its
# auto-hinter stay out of the download. The PostScript hinter stays in: the CFF driver
# takes its hinting globals from it, and without them draws hinted glyphs at twice their
# size over their advances (Japanese and Korean texts piled up).
cat >"$work/src/freetype/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# SDL's own text conversion instead of the C library's iconv, whose tables of the old CJK
# encodings (about 130 KB that no compressor shrinks) the game never needs: it only turns
# UTF-8 into UTF-16 and back.
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_SYSTEM_ICONV=OFF
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# PNG through stb_image alone: the game's art is PNG, and nothing else is linked in.
build libsdl2-image -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF
# OGG through stb_vorbis and WAV: what the game's sound is made of.
build libsdl2-mixer -DSDL2MIXER_VENDORED=ON -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
build fmtlib -DFMT_DOC=OFF -DFMT_TEST=OFF
build nlohmann-json3 -DJSON_BuildTests=OFF

rm -rf "$work"
touch "$prefix/.complete"
echo "web-deps: built in $(($(date +%s) - started)) s" >&2
echo "$prefix"
