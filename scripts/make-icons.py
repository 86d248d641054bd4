#!/usr/bin/env python3
"""Draws the browser build's home-screen icons in the game's own look: the sky, the grass, the
grey road running to the horizon and a stack of two blue parcels on it.

    scripts/make-icons.py OUT_DIR

writes icon-192.png and icon-512.png (rounded corners, for browsers that show the icon as it is)
and icon-maskable-512.png (full bleed; the parcels stay inside the middle circle a launcher may
cut out). Only the standard library: a few polygons filled at 4x4 samples a pixel."""
import math
import os
import struct
import sys
import zlib

SKY = (140, 199, 242)  # the colour the game clears its frames with
GRASS = (141, 200, 111)
ROAD = (92, 97, 115)
ROAD_EDGE = (214, 218, 228)
BOX_FRONT = (51, 140, 255)
BOX_TOP = (118, 178, 255)
BOX_SIDE = (34, 104, 208)
TAPE = (222, 236, 255)
SHADOW = (64, 68, 82)
SAMPLES = 4


def scene():
    """(polygon, colour) pairs in drawing order, in units of the icon's side, y downwards."""
    shapes = [([(0, 0), (1, 0), (1, 1), (0, 1)], SKY),
              ([(0, 0.46), (1, 0.46), (1, 1), (0, 1)], GRASS),
              ([(0.455, 0.46), (0.545, 0.46), (0.96, 1), (0.04, 1)], ROAD),
              ([(0.455, 0.46), (0.462, 0.46), (0.1, 1), (0.04, 1)], ROAD_EDGE),
              ([(0.538, 0.46), (0.545, 0.46), (0.96, 1), (0.9, 1)], ROAD_EDGE)]
    shapes.append(([(0.31, 0.76), (0.7, 0.76), (0.78, 0.81), (0.3, 0.81)], SHADOW))
    for top in (0.52, 0.27):  # the lower parcel first, the upper one sits on it
        shapes += parcel(0.33, top, 0.27, 0.25)
    return shapes


def parcel(left, top, side, height):
    """A parcel seen from a little above and to its left: front, top, right side and tape."""
    dx, dy = side * 0.3, side * 0.22
    right, bottom = left + side, top + height
    front = [(left, top), (right, top), (right, bottom), (left, bottom)]
    lid = [(left, top), (left + dx, top - dy), (right + dx, top - dy), (right, top)]
    flank = [(right, top), (right + dx, top - dy), (right + dx, bottom - dy), (right, bottom)]
    middle, half = left + side / 2, side * 0.07
    tape = [(middle - half, top), (middle + half, top), (middle + half, bottom),
            (middle - half, bottom)]
    tape_lid = [(middle - half, top), (middle - half + dx, top - dy),
                (middle + half + dx, top - dy), (middle + half, top)]
    # A darker lower edge, so that two stacked parcels read as two.
    seam = [(left, bottom - height * 0.05), (right, bottom - height * 0.05), (right, bottom),
            (left, bottom)]
    return [(front, BOX_FRONT), (lid, BOX_TOP), (flank, BOX_SIDE), (tape, TAPE),
            (tape_lid, TAPE), (seam, BOX_SIDE)]


def rounded_square(radius, steps=12):
    """The outline of the unit square with corners rounded to `radius`."""
    points = []
    for cx, cy, start in ((1 - radius, radius, -90), (1 - radius, 1 - radius, 0),
                          (radius, 1 - radius, 90), (radius, radius, 180)):
        for step in range(steps + 1):
            angle = math.radians(start + 90 * step / steps)
            points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def spans(polygon, y):
    """The x ranges of one scanline inside the polygon (even-odd rule)."""
    crossings = []
    for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y0 <= y < y1) or (y1 <= y < y0):
            crossings.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
    crossings.sort()
    return zip(crossings[0::2], crossings[1::2])


def render(size, rounded):
    """RGBA rows of the icon at `size` pixels."""
    big = size * SAMPLES
    samples = bytearray(big * big * 4)
    shapes = [([(x * big, y * big) for x, y in polygon], colour + (255,))
              for polygon, colour in scene()]
    mask = [(x * big, y * big) for x, y in rounded_square(0.22)] if rounded else None
    for row in range(big):
        y = row + 0.5
        base = row * big * 4
        for polygon, colour in shapes:
            for start, end in spans(polygon, y):
                a, b = max(0, round(start)), min(big, round(end))
                if b > a:
                    samples[base + a * 4:base + b * 4] = bytes(colour) * (b - a)
        if mask is not None:
            inside = bytearray(big * 4)
            for start, end in spans(mask, y):
                a, b = max(0, round(start)), min(big, round(end))
                inside[a * 4:b * 4] = samples[base + a * 4:base + b * 4]
            samples[base:base + big * 4] = inside
    return downsample(samples, size)


def downsample(samples, size):
    big = size * SAMPLES
    rows = []
    count = SAMPLES * SAMPLES
    for y in range(size):
        sums = [0] * (size * 4)
        for sy in range(SAMPLES):
            line = samples[(y * SAMPLES + sy) * big * 4:(y * SAMPLES + sy + 1) * big * 4]
            for channel in range(4):
                values = line[channel::4]
                for x in range(size):
                    sums[x * 4 + channel] += sum(values[x * SAMPLES:(x + 1) * SAMPLES])
        # The samples outside the rounded corners are clear: the colour is that of the others.
        for x in range(size):
            alpha = sums[x * 4 + 3]
            for channel in range(3):
                sums[x * 4 + channel] = sums[x * 4 + channel] * 255 // alpha if alpha else 0
            sums[x * 4 + 3] = alpha // count
        rows.append(bytes(sums))
    return rows


def write_png(path, size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make-icons.py OUT_DIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, size, rounded in (("icon-192.png", 192, True), ("icon-512.png", 512, True),
                                ("icon-maskable-512.png", 512, False)):
        write_png(os.path.join(out, name), size, render(size, rounded))


if __name__ == "__main__":
    main()
