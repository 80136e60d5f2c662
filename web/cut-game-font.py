#!/usr/bin/python3
"""Cuts the game's font down to the characters the page can draw with it: every character
of every text of every language, and the printable ASCII the game builds texts from at
run time (level numbers, the countdown). A text keeps the font it is drawn in, because a
character the cut leaves out is one no text draws with this font. SDL_ttf lays text out
glyph by glyph, so the shaping tables go too; the hints stay, the font being drawn small.

  cut-game-font.py --data BUILT_DATA_DIR --texts data/locale/quenby.pot --out FONT
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools", "fonts"))

from fontTools import subset  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402

import cut_fonts  # noqa: E402  (the texts are read as the build's font cut reads them)


def characters(data, texts):
    """Every character a text of the game may show, in any language."""
    languages = cut_fonts.read_languages(os.path.join(data, "locale", "languages.json"))
    chars = set(cut_fonts.ALWAYS)
    for text in cut_fonts.read_template(texts):
        chars |= set(text)
    for lang in languages["languages"]:
        chars |= set(lang["name"])
        if lang["code"] != languages["source"]:
            mo = os.path.join(data, "locale", lang["code"] + ".mo")
            for shown in cut_fonts.read_catalogue(mo).values():
                chars |= set(shown)
    # A space is laid out between words, but SDL_ttf draws a line of them with the font's own
    # space glyph: cut, it would show as a box. Only the line break is never drawn.
    return chars - {"\n"}


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--data", required=True, help="the built data folder")
    p.add_argument("--texts", required=True, help="the source texts' template")
    p.add_argument("--out", required=True)
    args = p.parse_args()
    source = os.path.join(args.data, "fonts", "game.ttf")
    font = TTFont(source)
    have = set(font.getBestCmap())
    wanted = {ord(c) for c in characters(args.data, args.texts)} & have
    options = subset.Options()
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # its names, copyright and licence
    options.notdef_outline = True
    options.layout_features = []
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(wanted))
    subsetter.subset(font)
    font.save(args.out)
    # What the texts need and the font had must all be in the cut: a missing one would be a
    # box in some language's text, found only by looking.
    # The printable ASCII (the space among it) is held to that as well, whatever the texts.
    held = wanted | ({ord(c) for c in cut_fonts.ALWAYS} & have)
    lost = held - set(TTFont(args.out).getBestCmap())
    if lost:
        sys.exit("cut-game-font: %s lost %s" % (args.out, ", ".join("U+%04X" % c for c in sorted(lost))))
    print("cut-game-font: %d of %d characters, %d bytes (was %d)"
          % (len(wanted), len(have), os.path.getsize(args.out), os.path.getsize(source)))


if __name__ == "__main__":
    main()
