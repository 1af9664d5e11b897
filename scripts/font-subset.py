#!/usr/bin/env python3
"""Cuts a font of one language's texts out of a CJK font collection.

The game's own font has no Chinese, Japanese or Korean letters, and the whole CJK faces are 20 MB
each: far too much for a phone to fetch for a few hundred texts. This keeps the glyphs of exactly
the characters in the string values of one language table (every string, however deeply nested),
plus those of every table's "language" name, so that the language picker reads in any language.
Control characters are left out: they are never drawn.

    font-subset.py --collection TTC --face NAME --table TABLE --output FONT [--names TABLE...]
    font-subset.py --collection TTC --face NAME --names-of TABLE --output FONT

The second form keeps only the table's own "language" name: the small font that is always loaded.
The face is named by its full name ("Noto Sans CJK JP Bold"). A table whose characters are all
left out gives a font of no characters. The output is written whole or not at all.
"""

import argparse
import json
import os
import sys


def strings_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from strings_of(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings_of(item)


def read_table(path):
    try:
        with open(path, encoding="utf-8") as file:
            table = json.load(file)
    except (OSError, ValueError) as error:
        sys.exit(f"font-subset.py: cannot read the language table {path}: {error}")
    if not isinstance(table, dict):
        sys.exit(f"font-subset.py: {path} is not a language table (a JSON object)")
    return table


def drawn_characters(texts):
    return {char for text in texts for char in text if ord(char) >= 0x20 and ord(char) != 0x7F}


def open_face(collection, face):
    from fontTools.ttLib import TTCollection

    for font in TTCollection(collection, lazy=True):
        if font["name"].getDebugName(4) == face:
            return font
    sys.exit(f"font-subset.py: {collection} has no face named \"{face}\"")


def subset(collection, face, characters, output):
    from fontTools import subset as fonttools_subset

    font = open_face(collection, face)
    options = fonttools_subset.Options()
    # SDL_ttf draws without a shaper: the layout tables would be bytes nobody reads.
    options.layout_features = []
    options.name_IDs = [1, 2, 3, 4, 5, 6]
    options.notdef_outline = True
    subsetter = fonttools_subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(char) for char in characters))
    subsetter.subset(font)
    partial = output + ".part"
    font.save(partial)
    os.replace(partial, output)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--collection", required=True)
    parser.add_argument("--face", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--table", help="the language table whose texts the font draws")
    parser.add_argument("--names", nargs="*", default=[], help="tables whose language names it draws too")
    parser.add_argument("--names-of", help="only this table's own language name")
    args = parser.parse_args()
    if bool(args.table) == bool(args.names_of):
        parser.error("give one of --table and --names-of")

    if args.names_of:
        texts = [read_table(args.names_of).get("language", "")]
    else:
        texts = list(strings_of(read_table(args.table)))
        texts += [read_table(path).get("language", "") for path in args.names]
    subset(args.collection, args.face, drawn_characters(t for t in texts if isinstance(t, str)), args.output)


if __name__ == "__main__":
    main()
