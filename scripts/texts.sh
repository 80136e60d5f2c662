#!/usr/bin/env bash
# Brings the languages' catalogues up to date with the texts of the data: writes the
# template data/locale/quenby.pot from the built game (`quenby --list-texts`) and merges
# it into every data/locale/<code>.po with gettext's msgmerge, so a new text appears in
# each catalogue untranslated (the game shows it in English until it is translated, and
# `quenby --check-data` lists it). Run after adding or changing a text a player reads:
#
#   cmake --build --preset debug -j3 && scripts/texts.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUENBY_BUILD:-$root/build/debug}"
if [ ! -x "$build/quenby" ] || [ ! -d "$build/data" ]; then
  echo "texts.sh: no built game in $build (build it first, or set QUENBY_BUILD)" >&2
  exit 1
fi
template="$root/data/locale/quenby.pot"
"$build/quenby" --list-texts --data "$build/data" > "$template.new"
mv "$template.new" "$template"
for po in "$root"/data/locale/*.po; do
  msgmerge --quiet --no-fuzzy-matching --no-wrap --backup=none --update "$po" "$template"
done
echo "texts.sh: $(grep -c '^msgid "[^"]' "$template") texts; untranslated per language:"
for po in "$root"/data/locale/*.po; do
  printf '  %s: %s\n' "$(basename "$po" .po)" \
    "$(msgattrib --untranslated --no-obsolete "$po" | grep -c '^msgid "[^"]' || true)"
done
