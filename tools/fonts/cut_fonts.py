#!/usr/bin/python3
"""Cuts the fonts of the languages whose scripts the game's font lacks down to the
characters their catalogues use, and checks that every text of every language can be
drawn: each text in one font, the first of the game's font, the language's own font and
the other cut fonts that has every character of it (the rule of the game's text path).
A character that no font has stops the build with the catalogue, the text and the
character named.

  cut_fonts.py --languages data/locale/languages.json --catalogues build/data/locale
               --game-font build/data/fonts/game.ttf --out build/data
               --source ja=/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc:0 ...
               --texts data/locale/quenby.pot
"""
import argparse
import gettext
import json
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Texts the game builds at run time (level numbers, countdown digits) reach every font.
ALWAYS = {chr(c) for c in range(0x20, 0x7F)}
# Laid out, not drawn: the text path does not ask a font for them.
LAID_OUT = {"\n", " "}


def read_languages(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    # The data files allow // comments on their own lines.
    text = "\n".join(line for line in text.splitlines() if not line.lstrip().startswith("//"))
    return json.loads(text)


def read_template(path):
    """The source texts, from the template `quenby --list-texts` writes."""
    texts = []
    with open(path, encoding="utf-8") as f:
        for m in re.finditer(r'^msgid "((?:[^"\\]|\\.)*)"$', f.read(), re.M):
            t = m.group(1).encode("latin-1", "backslashreplace").decode("unicode_escape")
            t = t.encode("latin-1").decode("utf-8")
            if t:
                texts.append(t)
    return texts


def read_catalogue(path):
    with open(path, "rb") as f:
        catalogue = gettext.GNUTranslations(f)
    return {k: v for k, v in catalogue._catalog.items() if isinstance(k, str) and k and v}


def cmap_of(path, number=0):
    font = TTFont(path, fontNumber=number, lazy=True)
    return set(chr(c) for c in font.getBestCmap())


def name_of(ch):
    import unicodedata
    return "U+%04X %s" % (ord(ch), unicodedata.name(ch, "unnamed"))


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--languages", required=True)
    p.add_argument("--catalogues", required=True, help="folder of the compiled <code>.mo")
    p.add_argument("--game-font", required=True)
    p.add_argument("--out", required=True, help="the built data folder")
    p.add_argument("--texts", required=True, help="the source texts' template")
    p.add_argument("--source", action="append", default=[],
                   help="CODE=FONTFILE:FACE, the font a language's own font is cut from")
    p.add_argument("--stamp", help="written when everything is done")
    args = p.parse_args()

    languages = read_languages(args.languages)
    sources = {}
    for s in args.source:
        code, rest = s.split("=", 1)
        path, face = rest.rsplit(":", 1)
        sources[code] = (path, int(face))

    problems = []
    game = cmap_of(args.game_font)
    texts = {}  # code -> list of (source text, shown text)
    for lang in languages["languages"]:
        code = lang["code"]
        if code == languages["source"]:
            texts[code] = [(t, t) for t in read_template(args.texts)]
        else:
            mo = os.path.join(args.catalogues, code + ".mo")
            texts[code] = sorted(read_catalogue(mo).items())
        texts[code].append((lang["name"], lang["name"]))
        font = lang.get("font")
        if font and code not in sources:
            problems.append("%s: the font %s has no source font (cmake/Data.cmake lists them)"
                            % (args.languages, font))

    # Cut each language's font to what its texts need beyond the game's font.
    coverage = {}
    for lang in languages["languages"]:
        code, font = lang["code"], lang.get("font")
        if not font or code not in sources:
            continue
        path, face = sources[code]
        wanted = set(ALWAYS)
        for _, shown in texts[code]:
            if not set(shown) - LAID_OUT <= game:
                wanted |= set(shown) - LAID_OUT
        have = cmap_of(path, face)
        out = os.path.join(args.out, font)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        options = subset.Options()
        # The names a font is known by, with its copyright and licence (0, 13, 14).
        options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
        options.notdef_outline = True
        # SDL_ttf lays these scripts out glyph by glyph: no shaping tables are read, and
        # the hints of outlines drawn at 30 px and more change nothing one can see. Both
        # are most of the cut font's bytes.
        options.layout_features = []
        options.hinting = False
        cut = TTFont(path, fontNumber=face)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=[ord(c) for c in wanted & have])
        subsetter.subset(cut)
        cut.save(out)
        coverage[font] = wanted & have

    # Every text drawn by the text path's rule, in each language's order of fonts.
    # The game tries the other fonts by their file names.
    cut_fonts = sorted(coverage)
    for lang in languages["languages"]:
        code, own = lang["code"], lang.get("font")
        order = [("fonts/game.ttf", game)]
        if own in coverage:
            order.append((own, coverage[own]))
        order += [(f, coverage[f]) for f in cut_fonts if f != own]
        po = "locale/%s.po" % code if code != languages["source"] else args.texts
        for source, shown in texts[code]:
            needed = set(shown) - LAID_OUT
            if any(needed <= chars for _, chars in order):
                continue
            best = max(order, key=lambda fc: len(needed & fc[1]))
            for ch in sorted(needed - best[1]):
                problems.append('%s: "%s" (for "%s") has %s, which no font has (nearest: %s)'
                                % (po, shown, source, name_of(ch), best[0]))
    if problems:
        for line in problems:
            print("cut_fonts: " + line, file=sys.stderr)
        sys.exit(1)
    for font in sorted(coverage):
        size = os.path.getsize(os.path.join(args.out, font))
        print("cut_fonts: %s: %d characters, %d bytes" % (font, len(coverage[font]), size))
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("ok\n")


if __name__ == "__main__":
    main()
