#!/usr/bin/env python3
"""Draws the pictures of the in-game interface beside its look.

Writes Data/Interface/{Lists.png, Lists.imageset} (one picture per sector
type of the demo project, named by the type's `image`); the arrows of a
sector's label and of the need views and the check lists' icons (SymbolHookSmall, SymbolMark and
SymbolCross: a condition met, a group marked, a condition not met) are drawn
here and laid in the Advisors imageset by make_interface.py. Only the standard library is
used. Run from anywhere: python3 tools/make_interface_images.py
"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "Data", "Interface")

CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)
INK = (58, 46, 32, 255)


class Picture:
    def __init__(self, width, height, fill=CLEAR):
        self.width, self.height = width, height
        self.pixels = [[fill] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    # As make_tamblelook's pictures have it, so that its packing takes these.
    def get(self, x, y):
        return self.pixels[y][x]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.set(x, y, colour)


def write_png(path, pic):
    raw = bytearray()
    for row in pic.pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", pic.width, pic.height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def arrow(colour=WHITE):
    """A label arrow pointing down at what it marks (white for a sector, coloured for a need), with a dark rim."""
    pic = Picture(36, 44)
    for y in range(44):
        for x in range(36):
            inside_body = 2 <= x < 34 and 2 <= y < 32
            # The point below the body narrows toward the middle.
            tip = y >= 32 and abs(x - 17.5) < (43 - y) * 1.4
            if inside_body or tip:
                pic.set(x, y, colour)
    for y in range(44):
        for x in range(36):
            if pic.pixels[y][x] != colour:
                continue
            edge = any(not (0 <= x + dx < 36 and 0 <= y + dy < 44) or pic.pixels[y + dy][x + dx] == CLEAR
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if edge:
                pic.set(x, y, INK)
    return pic


GREEN = (60, 150, 60, 255)
RED = (190, 50, 40, 255)
BLUE = (60, 100, 170, 255)


def symbol(kind):
    """A check list's 16 x 16 icon: a green hook, a blue dot mark or a red cross."""
    pic = Picture(16, 16)
    if kind == "hook":
        for i in range(4):
            pic.rect(3 + i, 8 + i, 5 + i, 10 + i, GREEN)
        for i in range(8):
            pic.rect(7 + i, 11 - i, 9 + i, 13 - i, GREEN)
    elif kind == "mark":
        for y in range(16):
            for x in range(16):
                if (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 20:
                    pic.set(x, y, BLUE)
    else:
        for i in range(12):
            pic.rect(2 + i, 2 + i, 4 + i, 4 + i, RED)
            pic.rect(12 - i, 2 + i, 14 - i, 4 + i, RED)
    return pic


# The demo's sector types: a colour and a small plan sign each.
TYPES = [
    ("Hall", (196, 120, 64, 255), "door"),
    ("Office", (72, 120, 176, 255), "desk"),
    ("Flat", (96, 160, 88, 255), "roof"),
    ("StairCore", (150, 150, 150, 255), "steps"),
    ("Porch", (176, 150, 96, 255), "steps"),
    ("Balcony", (120, 176, 196, 255), "rail"),
    # The architect's design elements and the mark of an element not on offer.
    ("Foundations", (128, 100, 72, 255), "steps"),
    ("Posts", (140, 140, 150, 255), "rail"),
    ("ExteriorIcon", (190, 90, 70, 255), "roof"),
    ("ListSymbolNo", (0, 0, 0, 0), "cross"),
    # The project advisor's entries: briefings and spending, building and floors, curves and the table.
    ("ListHistorique", (170, 140, 90, 255), "desk"),
    ("ListBatiment", (150, 110, 80, 255), "door"),
    ("ListEtages", (110, 130, 150, 255), "steps"),
    ("ListCourbes", (90, 150, 120, 255), "steps"),
    ("ListTableau", (120, 120, 160, 255), "rail"),
]


def type_picture(colour, sign):
    pic = Picture(24, 24, colour)
    pic.rect(0, 0, 24, 1, INK), pic.rect(0, 23, 24, 24, INK)
    pic.rect(0, 0, 1, 24, INK), pic.rect(23, 0, 24, 24, INK)
    if sign == "door":
        pic.rect(9, 8, 15, 21, WHITE)
    elif sign == "desk":
        pic.rect(5, 10, 19, 13, WHITE), pic.rect(6, 13, 8, 19, WHITE), pic.rect(16, 13, 18, 19, WHITE)
    elif sign == "roof":
        for y in range(5, 13):
            pic.rect(12 - (y - 5), y, 12 + (y - 5), y + 1, WHITE)
        pic.rect(6, 13, 18, 20, WHITE)
    elif sign == "steps":
        for i in range(4):
            pic.rect(5 + 3 * i, 17 - 3 * i, 19, 20 - 3 * i, WHITE)
    elif sign == "cross":
        for i in range(16):
            pic.rect(3 + i, 3 + i, 6 + i, 6 + i, RED)
            pic.rect(18 - i, 3 + i, 21 - i, 6 + i, RED)
    elif sign == "rail":
        pic.rect(4, 8, 20, 10, WHITE)
        for x in (5, 9, 13, 17):
            pic.rect(x, 10, x + 2, 19, WHITE)
    return pic


def write_imageset(name, images):
    """Lays the pictures in one row and writes the atlas and its imageset."""
    width = sum(pic.width for _, pic in images) + 2 * len(images)
    height = max(pic.height for _, pic in images)
    atlas = Picture(width, height)
    lines = ['<?xml version="1.0" ?>',
             '<!-- Generated by tools/make_interface_images.py; do not edit. -->',
             '<Imageset version="2" name="%s" imagefile="%s.png" '
             'nativeHorzRes="1024" nativeVertRes="768" autoScaled="false">' % (name, name)]
    x = 0
    for image, pic in images:
        for yy in range(pic.height):
            for xx in range(pic.width):
                atlas.set(x + xx, yy, pic.pixels[yy][xx])
        lines.append('    <Image name="%s" xPos="%d" yPos="0" width="%d" height="%d" />'
                     % (image, x, pic.width, pic.height))
        x += pic.width + 2
    lines.append('</Imageset>')
    write_png(os.path.join(OUT, name + ".png"), atlas)
    with open(os.path.join(OUT, name + ".imageset"), "w") as out:
        out.write("\n".join(lines) + "\n")


def main():
    write_imageset("Lists", [(image, type_picture(colour, sign)) for image, colour, sign in TYPES])
    print("Lists imageset in %s" % os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
