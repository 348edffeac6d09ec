#!/usr/bin/env python3
"""Writes the lesson's translations as a C++ table for the Windows program:
  ts_table.py OUT.cpp FILE_XX.ts...
Each Qt Linguist file gives its finished translations, read as the page reads
them (tools/ts_texts.py), under its language XX, so a translation is made
once for every frontend and the program carries it without a file beside it."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from ts_texts import texts  # noqa: E402


def literal(text):
    """A C++ UTF-8 string literal; every byte outside printable ASCII escaped,
    so no compiler's idea of the source's encoding counts."""
    out = []
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\?':
            out.append("\\" + char)
        elif 0x20 <= byte < 0x7F:
            out.append(char)
        else:
            out.append("\\%03o" % byte)
    return '"' + "".join(out) + '"'


def main(target, sources):
    rows = []
    for path in sources:
        language = os.path.splitext(os.path.basename(path))[0].rsplit("_", 1)[-1]
        for context, table in sorted(texts(path).items()):
            for source, translation in sorted(table.items()):
                rows.append("    {%s, %s, %s, %s}," % (
                    literal(language), literal(context), literal(source), literal(translation)))
    with open(target, "w", encoding="utf-8") as out:
        out.write("// Made by win32/ts_table.py from translations/*.ts: do not edit.\n")
        out.write('#include "win32/texts.h"\n\nnamespace texts {\n\n')
        out.write("std::span<const TranslatedText> Translations()\n{\n")
        out.write("    static const TranslatedText Rows[] = {\n")
        out.write("\n".join(rows) + "\n    };\n    return Rows;\n}\n\n}  // namespace texts\n")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
