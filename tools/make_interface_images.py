#!/usr/bin/env python3
"""Draws the pictures of the in-game interface beside its look.

Writes Data/Interface/{Lists.png, Lists.imageset} (one picture per sector
type of the demo project, named by the type's `image`, and one per vehicle
model and facility, named by their `image`); the arrows of a
sector's label and of the need views and the check lists' icons (SymbolHookSmall, SymbolMark and
SymbolCross: a condition met, a group marked, a condition not met) are drawn
here and laid in the Advisors imageset by make_interface.py. Only the standard library is
used. Run from anywhere: python3 tools/make_interface_images.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_tamblelook import CLEAR, INK, WHITE, write_png  # noqa: E402
from make_tamblelook import Picture as LookPicture  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "Data", "Interface")


class Picture(LookPicture):
    def rect(self, x0, y0, x1, y1, colour):
        for y in range(int(y0), int(y1)):
            for x in range(int(x0), int(x1)):
                self.set(x, y, colour)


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
    # Its quality entries: the full balance and the overview.
    ("ProjectDetails", (150, 120, 170, 255), "desk"),
    ("ProjectView", (180, 150, 60, 255), "roof"),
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


YELLOW = (226, 182, 40, 255)
DARK = (70, 70, 76, 255)
SKY = (214, 228, 236, 255)


def disc(pic, cx, cy, r, colour):
    for y in range(int(cy - r), int(cy + r) + 1):
        for x in range(int(cx - r), int(cx + r) + 1):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                pic.set(x, y, colour)


def framed(size, back):
    pic = Picture(size, size, back)
    pic.rect(0, 0, size, 1, INK), pic.rect(0, size - 1, size, size, INK)
    pic.rect(0, 0, 1, size, INK), pic.rect(size - 1, 0, size, size, INK)
    return pic


def vehicle_picture(kind):
    """A 48 x 48 side view of a vehicle model on a pale sky."""
    pic = framed(48, SKY)
    pic.rect(1, 40, 47, 47, (150, 130, 100, 255))
    if kind == "excavator":
        pic.rect(6, 30, 30, 36, DARK)
        pic.rect(10, 20, 26, 30, YELLOW), pic.rect(18, 22, 24, 28, SKY)
        for i in range(12):  # the boom up and out, the arm down to the bucket
            pic.rect(26 + i, 20 - i, 29 + i, 23 - i, YELLOW)
        pic.rect(37, 8, 40, 30, YELLOW)
        pic.rect(34, 30, 44, 35, DARK)
        for x in (9, 17, 25):
            disc(pic, x, 37, 3, INK)
    elif kind == "dumper":
        pic.rect(4, 18, 30, 30, YELLOW)
        for i in range(6):
            pic.rect(4 + i, 12 + i, 30 - i, 13 + i, (200, 150, 40, 255))
        pic.rect(30, 20, 42, 32, YELLOW), pic.rect(33, 22, 40, 27, SKY)
        disc(pic, 11, 35, 5, INK), disc(pic, 36, 35, 5, INK)
    elif kind == "compactor":
        pic.rect(6, 24, 16, 38, DARK), disc(pic, 11, 34, 6, GREY_DARK)
        pic.rect(16, 18, 40, 32, YELLOW), pic.rect(26, 12, 38, 20, YELLOW), pic.rect(28, 14, 36, 19, SKY)
        disc(pic, 34, 35, 5, INK)
    else:  # a tower crane: mast, jib, counter-jib and hook
        for y in range(8, 40, 4):
            pic.rect(20, y, 26, y + 1, YELLOW)
        pic.rect(20, 8, 21, 40, YELLOW), pic.rect(25, 8, 26, 40, YELLOW)
        pic.rect(6, 8, 44, 10, YELLOW), pic.rect(8, 10, 13, 15, DARK)
        pic.rect(38, 10, 39, 24, INK), pic.rect(36, 24, 41, 26, INK)
    return pic


GREY_DARK = (100, 100, 106, 255)

# The demo's facilities: a colour and a sign each (Data/Configuration/Facility.xml's images).
FACILITIES = [
    ("Facility_office", (72, 120, 176, 255), "desk"),
    ("Facility_meeting_room", (110, 90, 160, 255), "table"),
    ("Facility_refectory", (196, 120, 64, 255), "bowl"),
    ("Facility_locker_room", (120, 150, 120, 255), "lockers"),
    ("Facility_storehouse", (150, 110, 80, 255), "roof"),
    ("Facility_phone", (60, 150, 60, 255), "phone"),
    ("Facility_electricity", (226, 182, 40, 255), "bolt"),
    ("Facility_water", (70, 140, 200, 255), "drop"),
    ("Facility_draining", (90, 110, 130, 255), "drop"),
    ("Facility_water_pump", (60, 110, 170, 255), "pump"),
    ("Facility_concretePlant", (150, 150, 150, 255), "mixer"),
    ("Facility_prefabricationArea", (170, 140, 90, 255), "steps"),
    ("Facility_dumpster_sorted", (80, 140, 90, 255), "bin"),
    ("Facility_dumpster_unsorted", (120, 100, 80, 255), "bin"),
]


def facility_picture(colour, sign):
    """A 40 x 40 tile in the facility's colour with its sign in white."""
    pic = framed(40, colour)
    if sign == "desk":
        pic.rect(8, 16, 32, 20, WHITE), pic.rect(10, 20, 13, 31, WHITE), pic.rect(27, 20, 30, 31, WHITE)
    elif sign == "table":
        disc(pic, 20, 20, 9, WHITE)
        for x, y in ((8, 8), (30, 8), (8, 30), (30, 30)):
            disc(pic, x + 1, y + 1, 3, WHITE)
    elif sign == "bowl":
        for y in range(18, 30):
            half = int(((30 - y) * 12) ** 0.5 * 1.4)
            pic.rect(20 - half, y, 20 + half, y + 1, WHITE)
        pic.rect(24, 8, 26, 18, WHITE)
    elif sign == "lockers":
        for x in (8, 17, 26):
            pic.rect(x, 8, x + 7, 32, WHITE), pic.rect(x + 5, 18, x + 6, 21, colour)
    elif sign == "roof":
        for y in range(8, 20):
            pic.rect(20 - (y - 8) * 1.2, y, 20 + (y - 8) * 1.2, y + 1, WHITE)
        pic.rect(10, 20, 30, 32, WHITE), pic.rect(17, 24, 23, 32, colour)
    elif sign == "phone":
        pic.rect(10, 10, 30, 15, WHITE), pic.rect(10, 15, 14, 20, WHITE), pic.rect(26, 15, 30, 20, WHITE)
        pic.rect(12, 20, 28, 31, WHITE)
    elif sign == "bolt":
        for i in range(10):
            pic.rect(22 - i, 6 + i, 26 - i, 7 + i, WHITE)
        pic.rect(12, 16, 28, 19, WHITE)
        for i in range(12):
            pic.rect(24 - i, 19 + i, 28 - i, 20 + i, WHITE)
    elif sign == "drop":
        disc(pic, 20, 24, 8, WHITE)
        for y in range(7, 18):
            half = (y - 7) * 0.75
            pic.rect(20 - half, y, 20 + half + 1, y + 1, WHITE)
    elif sign == "pump":
        pic.rect(10, 18, 26, 32, WHITE), pic.rect(26, 20, 33, 24, WHITE), pic.rect(14, 8, 18, 18, WHITE)
    elif sign == "mixer":
        disc(pic, 20, 18, 10, WHITE), pic.rect(10, 28, 13, 34, WHITE), pic.rect(27, 28, 30, 34, WHITE)
        for i in range(6):
            pic.rect(14 + 2 * i, 12 + 2 * i, 16 + 2 * i, 14 + 2 * i, colour)
    elif sign == "steps":
        for i in range(4):
            pic.rect(8 + 6 * i, 28 - 6 * i, 32, 33 - 6 * i, WHITE)
    else:  # a dumpster
        pic.rect(8, 16, 32, 32, WHITE), pic.rect(6, 12, 34, 15, WHITE)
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


def material_icons():
    """The logistics advisor's entries: one icon per material of the catalogue, and the recap's."""
    import xml.etree.ElementTree as ElementTree
    tree = ElementTree.parse(os.path.join(ROOT, "Data", "Configuration", "Logistics.xml"))
    icons = []
    for index, material in enumerate(tree.iter("MATERIAL")):
        colour = ((70 + 37 * index) % 200 + 40, (160 + 53 * index) % 200 + 30, (90 + 71 * index) % 200 + 30, 255)
        icons.append(("Material" + material.get("name"), type_picture(colour, "rail" if index % 2 else "desk")))
    # The glass and prefabricated products the structure's choices name.
    for index, name in enumerate(("MaterialGlassLumivex", "MaterialGlassCalvarine", "MaterialGlassQuorrel",
                                  "MaterialSpecialPrefabricatedOstrel")):
        icons.append((name, type_picture((90 + 30 * index, 160, 200 - 30 * index, 255), "rail")))
    icons.append(("RecapList", type_picture((150, 130, 100, 255), "steps")))
    return icons


# The building-site advisor's hoisters and special areas.
SITE_ICONS = [
    ("PalanIcon", (200, 160, 60, 255), "rail"),
    ("GoulotteIcon", (120, 110, 100, 255), "steps"),
    ("SpecialAreaStock", (170, 150, 110, 255), "desk"),
    ("SpecialAreaBallast", (150, 130, 100, 255), "steps"),
    ("SpecialAreaErasor", (190, 80, 80, 255), "cross"),
]


def main():
    images = [(image, type_picture(colour, sign)) for image, colour, sign in TYPES]
    # The vehicle park's models, as Data/Configuration/Vehicle.xml's images name them.
    images += [(kind, vehicle_picture(kind)) for kind in ("excavator", "dumper", "compactor", "tower_crane")]
    images += [(image, facility_picture(colour, sign)) for image, colour, sign in FACILITIES]
    images += material_icons()
    images += [(image, type_picture(colour, sign)) for image, colour, sign in SITE_ICONS]
    write_imageset("Lists", images)
    print("Lists imageset in %s" % os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
