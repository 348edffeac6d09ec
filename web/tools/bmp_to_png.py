#!/usr/bin/env python3
"""Turns a 24-bit button image (.bmp) into a PNG with transparency: pixels of
the bottom-left pixel's colour (the buttons' magenta) become transparent, as
the desktop shows them. Standard library only."""

import struct
import sys
import zlib


def read_bmp(path):
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        raise ValueError(f"{path}: not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    compression = struct.unpack_from("<I", data, 30)[0]
    if bits != 24 or compression != 0:
        raise ValueError(f"{path}: only uncompressed 24-bit images are expected")
    bottom_up = height > 0
    height = abs(height)
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height):
        stored = height - 1 - y if bottom_up else y
        start = offset + stored * stride
        row = []
        for x in range(width):
            b, g, r = data[start + 3 * x : start + 3 * x + 3]
            row.append((r, g, b))
        rows.append(row)
    return width, height, rows


def png(width, height, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def convert(source, target):
    width, height, rows = read_bmp(source)
    transparent = rows[height - 1][0]
    rgba = [[(0, 0, 0, 0) if p == transparent else p + (255,) for p in row] for row in rows]
    with open(target, "wb") as out:
        out.write(png(width, height, rgba))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: bmp_to_png.py IMAGE.bmp IMAGE.png")
    convert(sys.argv[1], sys.argv[2])
