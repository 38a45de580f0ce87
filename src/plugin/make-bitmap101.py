#!/usr/bin/env python3
"""Writes Bitmap101.bmp, the command's 16 x 16 picture in 16 colours.

Run it again after changing the picture below; the .bmp is kept in the tree
so that building needs no Python.
"""
import struct
import sys

# The classic 16-colour palette, as RGB.
PALETTE = [
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
]

# Top row first, one palette index per hexadecimal digit: a page of macro
# lines with a green play button over its corner. Silver (7) is the
# background that hosts treat as transparent.
PICTURE = [
    "7777777777777777",
    "7888888887777777",
    "78FFFFFF8F877777",
    "78F4444F8FF87777",
    "78FFFFFF88888777",
    "78F4442FFFFF8777",
    "78FFFF22FFFF8777",
    "78F4442A22FF8777",
    "78FFFF2AAA228777",
    "78F4442AAAAA2777",
    "78FFFF2AAAAAA277",
    "78F4442AAAAA2777",
    "78FFFF2AAA228777",
    "78FFFF2A22FF8777",
    "7888882288888777",
    "7777772777777777",
]


def main(path):
    rows = b"".join(bytes.fromhex(row) for row in reversed(PICTURE))  # bottom-up
    palette = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, 16, 16, 1, 4, 0, len(rows), 0, 0, 16, 0)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    with open(path, "wb") as out:
        out.write(header + info + palette + rows)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "Bitmap101.bmp")
