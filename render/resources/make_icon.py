#!/usr/bin/env python3
"""Writes render.ico: a teal tile crossed by a pale wave, 16 and 32 pixels.

The artwork is computed, so the file is the same on every run:
  python3 make_icon.py render.ico
"""
import math
import struct
import sys

TILE = (0x3A, 0x7D, 0x6E)  # RGB
WAVE = (0xE8, 0xF4, 0xEE)


def pixel(x, y, size):
    """RGBA of pixel (x, y), y counted from the top."""
    u = (x + 0.5) / size
    v = (y + 0.5) / size
    # A tile with rounded corners; outside them the icon is transparent.
    r = 0.2
    cx = min(max(u, r), 1 - r)
    cy = min(max(v, r), 1 - r)
    if math.hypot(u - cx, v - cy) > r:
        return (0, 0, 0, 0)
    crest = 0.5 + 0.12 * math.sin(2 * math.pi * (u - 0.1))
    if abs(v - crest) < 0.09:
        return WAVE + (0xFF,)
    return TILE + (0xFF,)


def image(size):
    """One icon image: BITMAPINFOHEADER, bottom-up BGRA rows, AND mask."""
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0,
                         0, 0, 0)
    rows = []
    mask_rows = []
    mask_stride = ((size + 31) // 32) * 4
    for y in reversed(range(size)):
        row = bytearray()
        mask = bytearray(mask_stride)
        for x in range(size):
            red, green, blue, alpha = pixel(x, y, size)
            row += bytes((blue, green, red, alpha))
            if alpha == 0:
                mask[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
        mask_rows.append(bytes(mask))
    return header + b''.join(rows) + b''.join(mask_rows)


def main(path):
    sizes = (16, 32)
    images = [image(size) for size in sizes]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(sizes, images):
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(data),
                           offset)
        offset += len(data)
    out += b''.join(images)
    with open(path, 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    main(sys.argv[1])
