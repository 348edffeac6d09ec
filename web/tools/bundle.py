#!/usr/bin/env python3
"""Puts the page together into one self-contained HTML file: styles, scripts,
the WebAssembly, the button images, the fonts and the texts all inline, and a
Content-Security-Policy that lets the page load nothing from anywhere and
connect to nothing. Every inline script and style is allowed by its hash, so
nothing else can run even if text were ever injected into the page."""

import argparse
import base64
import hashlib
import json
import os


def data_uri(path, kind):
    with open(path, "rb") as f:
        return f"data:{kind};base64,{base64.b64encode(f.read()).decode('ascii')}"


def face_metrics(path):
    """A face's ascent, descent and line gap as fractions of its size, as the
    desktop's font engine reads them: the typographic metrics where the face
    asks for them (USE_TYPO_METRICS), its horizontal header's otherwise."""
    from fontTools.ttLib import TTFont

    font = TTFont(path)
    os2, hhea, em = font["OS/2"], font["hhea"], font["head"].unitsPerEm
    if os2.fsSelection & (1 << 7):
        return {"ascent": os2.sTypoAscender / em, "descent": -os2.sTypoDescender / em,
                "lineGap": os2.sTypoLineGap / em}
    return {"ascent": hhea.ascent / em, "descent": -hhea.descent / em, "lineGap": hhea.lineGap / em}


def face_overrides(metrics):
    """The same metrics for the browser, which might otherwise take others."""
    return (f"ascent-override:{100 * metrics['ascent']:.4f}%;"
            f"descent-override:{100 * metrics['descent']:.4f}%;"
            f"line-gap-override:{100 * metrics['lineGap']:.4f}%;")


def script_json(value):
    """JSON that is safe inside a <script> element."""
    text = json.dumps(value, ensure_ascii=False, separators=(",", ":"), sort_keys=True)
    return text.replace("</", "<\\/").replace("\u2028", "\\u2028").replace("\u2029", "\\u2029")


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--template", required=True, help="the page's HTML, with @STYLE@ and @SCRIPTS@")
    parser.add_argument("--title", required=True, help="a JSON file whose string is the page's title")
    parser.add_argument("--css", action="append", default=[])
    parser.add_argument("--js", action="append", default=[], help="scripts, in the order they run")
    parser.add_argument("--wasm", required=True, help="the core's WebAssembly")
    parser.add_argument("--font", action="append", default=[], metavar="FAMILY:WEIGHT=FILE.woff2")
    parser.add_argument("--image", action="append", default=[], metavar="NAME=FILE.png")
    parser.add_argument("--texts", action="append", default=[], metavar="LANG=FILE.json")
    parser.add_argument("-o", "--output", required=True)
    args = parser.parse_args()

    styles = []
    faces = {}
    for given in args.font:
        face, path = given.split("=", 1)
        family, weight = face.rsplit(":", 1)
        faces[family] = face_metrics(path)
        styles.append(f"@font-face{{font-family:{json.dumps(family)};font-weight:{weight};{face_overrides(faces[family])}"
                      f"src:url({data_uri(path, 'font/woff2')}) format(\"woff2\")}}")
    for path in args.css:
        with open(path, encoding="utf-8") as f:
            styles.append(f.read())
    style = "\n".join(styles)

    assets = {
        "wasm": base64.b64encode(open(args.wasm, "rb").read()).decode("ascii"),
        "images": {},
        "faces": faces,
        "texts": {},
    }
    for given in args.image:
        name, path = given.split("=", 1)
        assets["images"][name] = data_uri(path, "image/png")
    for given in args.texts:
        lang, path = given.split("=", 1)
        with open(path, encoding="utf-8") as f:
            assets["texts"][lang] = json.load(f)

    # The faces are asked for first, before the rest is even parsed: the
    # browser decodes them meanwhile, and the window waits for them.
    scripts = [f"var LessonFacesLoading={script_json(sorted(faces))}"
               ".map(function(family){return document.fonts.load('12px \"'+family+'\"')});",
               f"var LessonAssets={script_json(assets)};"]
    for path in args.js:
        with open(path, encoding="utf-8") as f:
            scripts.append(f.read())

    with open(args.title, encoding="utf-8") as f:
        title = json.load(f)
    policy = "; ".join([
        "default-src 'none'",
        "script-src 'wasm-unsafe-eval' " + " ".join(digest(s) for s in scripts),
        "style-src " + digest(style),
        "img-src data:",
        "font-src data:",
        "connect-src 'none'",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    with open(args.template, encoding="utf-8") as f:
        page = f.read()
    for key, value in {
        "@POLICY@": policy.replace('"', "&quot;"),
        "@TITLE@": title.replace("&", "&amp;").replace("<", "&lt;"),
        "@STYLE@": f"<style>{style}</style>",
        "@SCRIPTS@": "".join(f"<script>{s}</script>" for s in scripts),
    }.items():
        if key not in page:
            raise SystemExit(f"{args.template}: no {key}")
        page = page.replace(key, value, 1)

    temporary = args.output + ".part"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(page)
    os.replace(temporary, args.output)


if __name__ == "__main__":
    main()
