#!/usr/bin/python3
"""Every text of the program has a finished translation in every language.

usage: complete.py LUPDATE TS_FILE... -- LUPDATE_OPTION... -- SOURCE...

Runs lupdate over the sources into a copy of each translation file, as
`update_translations` would, and fails on any text that the copy lacks or
holds unfinished: a new text in the code, a translation left empty or marked
unfinished, or one that vanished from the code. An English translation must
also hold no Cyrillic letter.
"""

import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

args = sys.argv[1:]
first = args.index("--")
second = args.index("--", first + 1)
lupdate, ts_files = args[0], args[1:first]
options, sources = args[first + 1:second], args[second + 1:]

failures = 0
with tempfile.TemporaryDirectory() as scratch:
    for ts in ts_files:
        copy = Path(scratch) / Path(ts).name
        shutil.copy(ts, copy)
        run = subprocess.run([lupdate, *options, *sources, "-ts", str(copy)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr)
            print(f"FAIL: lupdate failed on {ts}")
            failures += 1
            continue
        root = ET.parse(copy).getroot()
        language = root.get("language", "")
        count = 0
        for context in root.iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                count += 1
                source = message.findtext("source")
                translation = message.find("translation")
                kind = translation.get("type") if translation is not None else "missing"
                text = translation.text if translation is not None else None
                where = f"{Path(ts).name}, {name}: {source!r}"
                if kind in ("unfinished", "missing"):
                    print(f"FAIL: {where} has no finished translation"
                          + (" (a new text: run the update_translations target)" if not text else ""))
                    failures += 1
                elif kind in ("vanished", "obsolete"):
                    print(f"FAIL: {where} is no longer in the code: remove it")
                    failures += 1
                elif not text:
                    print(f"FAIL: {where} is translated as nothing")
                    failures += 1
                elif language.startswith("en") and re.search("[\u0400-\u04ff]", text):
                    print(f"FAIL: {where} keeps Cyrillic in English: {text!r}")
                    failures += 1
        print(f"{Path(ts).name} ({language}): {count} texts")

if failures:
    print(f"FAIL: {failures} text(s) without a finished translation")
    sys.exit(1)
print("PASS: every text has a finished translation")
