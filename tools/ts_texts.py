#!/usr/bin/env python3
"""Reads a Qt Linguist file (the one the desktop program compiles) and writes
what the page needs from it:
  texts  FILE.ts OUT.json   the finished translations as {context: {source: translation}}
  chars  FILE.ts OUT.txt    every character of every source and translation, and
                            printable ASCII, for subsetting the embedded font
One file feeds both programs, so a translation is made once."""

import json
import sys
import xml.etree.ElementTree as ElementTree


def messages(path):
    """(context, source, translation or None) for every message of the file."""
    root = ElementTree.parse(path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            finished = translation is not None and translation.get("type") not in (
                "unfinished", "vanished", "obsolete")
            yield name, source, translation.text if finished and translation.text else None


def texts(path):
    table = {}
    for context, source, translation in messages(path):
        if translation is not None:
            table.setdefault(context, {})[source] = translation
    return table


def chars(path):
    used = {chr(c) for c in range(0x20, 0x7F)}
    for _, source, translation in messages(path):
        used.update(source or "")
        used.update(translation or "")
    return "".join(sorted(used))


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in ("texts", "chars"):
        sys.exit(__doc__)
    _, what, source, target = sys.argv
    with open(target, "w", encoding="utf-8") as out:
        if what == "texts":
            json.dump(texts(source), out, ensure_ascii=False, sort_keys=True, separators=(",", ":"))
        else:
            out.write(chars(source))
