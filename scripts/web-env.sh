# Sourced by the web scripts: the cache folder and emscripten's settings.
#
# Everything the web build keeps between runs lives outside the clone, in QUENBY_WEB_CACHE
# (default ${XDG_CACHE_HOME:-~/.cache}/quenby-web), so a second build or a second clone
# reuses it.
web_cache="${QUENBY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quenby-web}"
mkdir -p "$web_cache"

# Debian's emscripten keeps its library cache read-only; a private cache that links to the
# prebuilt libraries lets the compiler add the variants it needs without touching the system.
em_version="$(emcc --version 2>/dev/null | head -1 | sed 's/.* \([0-9][0-9.]*\).*/\1/')"
em_cache="$web_cache/emscripten-$em_version/cache"
em_config="$web_cache/emscripten-$em_version/config"
if [ ! -f "$em_config" ]; then
  rm -rf "$web_cache/emscripten-$em_version"
  mkdir -p "$em_cache"
  cp -as /usr/share/emscripten/cache/. "$em_cache/"
  sed -e "s|^FROZEN_CACHE.*|FROZEN_CACHE = False|" /usr/share/emscripten/.emscripten >"$em_config.tmp"
  printf "\nCACHE = '%s'\n" "$em_cache" >>"$em_config.tmp"
  mv "$em_config.tmp" "$em_config"
fi
export EM_CONFIG="$em_config"
# emcc's optimising passes load node modules that Debian installs here.
export NODE_PATH=/usr/share/nodejs
# Packs a data folder into the download the page mounts.
EM_FILE_PACKAGER="$(dirname "$(readlink -f "$(command -v emcc)")")/tools/file_packager.py"
export EM_FILE_PACKAGER
