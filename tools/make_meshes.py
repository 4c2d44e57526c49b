#!/usr/bin/env python3
"""Builds the demo meshes: their geometry, skeletons, materials and textures.

Writes Data/Meshes/: one binary .mesh per row of MESHES (and a .skeleton per
skeleton they use), Demo.material with every material of MATERIALS, and the
PNG textures of TEXTURES. Meshes and skeletons are written in Ogre's XML
formats and made binary with OgreXMLConverter (Debian's ogre-1.12-tools).
It also writes the plan marks: a flat mesh of each look and colour of the
marks that the sector blueprints name (PLAN_MARK_COLOURS), and their
LEGO_COMPONENT elements between the two plan-mark comments of
Data/Configuration/Lego.xml; and the storage looks: the delivery area's
unit pads, margins and entry, the arrival strip's marks, and the four steps
of a stack of every material of the catalogue (STACK_COLOURS), with their
LEGO_COMPONENT elements between the two storage comments of Lego.xml; and
the pieces finished work puts into the building (BUILDING_PIECES: excavation
walls, mud and trench pieces, scaffold parts, beams, ground tiles, fixtures),
between the two building-work comments of Lego.xml, with a material for every
name an effect can give a piece (EFFECT_MATERIALS and the first MATERIAL of
each SHEATHING of the finishing materials); and
the site marks of the placement and tracing modes (SITE_MARKS) with the
crane's range ring, their elements between the two site-mark comments; and the
site facilities' boxes (FACILITY_LOOKS), between the two facility comments;
and the architect advisor's showcase meshes: one per value of the structure's,
the exterior's and the rooms' options, the walls that show the finishing
materials, and the excavation's levels for every foundation choice
(showcase_meshes).

Every mesh stands on y = 0 unless its shape says otherwise, centred on x and z;
10 world units are one metre. Add a mesh by adding a row (and, for a new kind
of outline, a shape function). Run from anywhere: python3 tools/make_meshes.py
"""
import math
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_tamblelook import write_png_rows  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "Data", "Meshes")

# --- the meshes -------------------------------------------------------------
# name, shape, size (x, y, z), material (one per sub-mesh the shape makes)
MESHES = [
    # The mesh shown when a mesh cannot be made: an unmissable magenta box.
    ("Dummy_FromHell", "box", (10, 10, 10), ["Demo/Dummy"]),
    ("Box", "box", (10, 10, 10), ["Demo/Crate"]),
    ("WallPiece", "box", (40, 30, 2), ["Demo/Wall"]),
    # A floor tile's walking surface is at y = 0.
    ("FloorTile", "slab", (40, 1, 40), ["Demo/Floor"]),
    ("Hammer", "hammer", (2.4, 5, 0.8), ["Demo/Tool"]),
    # The storehouse's wheelbarrow, its wheel ahead (-z) and its handles
    # towards the worker who pushes it.
    ("Wheelbarrow", "wheelbarrow", (7, 6, 16), ["Demo/Tool"]),
    ("Worker", "worker", (9, 18, 3), ["Demo/WorkerClothes", "Demo/WorkerSkin"]),
    # The hired workers' two looks (their models come from the worker's, see
    # write_worker_models), the job indicator over an idle crew's members, and
    # the crew symbols standing at the rally points.
    ("Man", "worker", (9, 18, 3), ["Demo/WorkerClothes", "Demo/WorkerSkin"]),
    ("Woman", "worker", (8.5, 17, 3), ["Demo/WorkerClothesWoman", "Demo/WorkerSkin"]),
    ("NoJob", "nojob", (3, 3, 3), ["Demo/NoJob"]),
    # The prefabrication area's gantry: two posts, a beam across four cells and its trolley.
    ("PrefabGantry", "boxes", [((3, 25, 3), (-18.5, 12.5, 0), 0), ((3, 25, 3), (18.5, 12.5, 0), 0),
                               ((40, 3, 4), (0, 26.5, 0), 0), ((6, 4, 6), (0, 23, 0), 0)], ["Demo/Tool"]),
    ("TeamSymbol00", "flag", (6, 24, 1), ["Demo/Tool", "Demo/Team0"]),
    ("TeamSymbol01", "flag", (6, 24, 1), ["Demo/Tool", "Demo/Team1"]),
    ("TeamSymbol02", "flag", (6, 24, 1), ["Demo/Tool", "Demo/Team2"]),
    ("TeamSymbol03", "flag", (6, 24, 1), ["Demo/Tool", "Demo/Team3"]),
    ("TeamSymbol04", "flag", (6, 24, 1), ["Demo/Tool", "Demo/Team4"]),
    # Vehicles and machines of the site, facing -z like the worker.
    ("Truck", "truck", (22, 16, 50), ["Demo/TruckBody", "Demo/Tyre"]),
    # The ground the vehicles advisor's showcase shows a machine on.
    ("BackgroundMachines", "slab", (160, 1, 160), ["Demo/Floor"]),
    # The rented excavator: the truck's body, yellow, carrying its dig's earth.
    ("Excavator", "truck", (22, 16, 50), ["Demo/ExcavatorBody", "Demo/Tyre"]),
    # The load a removal truck shows on its dumpster point: sorted waste, and
    # the red rubble of hardened concrete.
    ("Waste_Sorted_Truck", "box", (18, 6, 20), ["Demo/Mud"]),
    ("Waste_Red_Truck", "box", (18, 6, 20), ["Demo/Roof"]),
    # The loads the handlers show while they carry (the MESH elements of the
    # actor models' handling sections): in a worker's hand, in a wheelbarrow's
    # tray, on a truck's dumpster point and under the crane's hook.
    ("Worker_Load_Crate", "box", (4, 3, 4), ["Demo/Crate"]),
    ("Worker_Load_Crate_Half", "box", (4, 1.5, 4), ["Demo/Crate"]),
    ("Worker_Load_Box", "box", (3, 3, 3), ["Demo/Boards"]),
    ("Worker_Load_Bag", "box", (3, 4, 2), ["Demo/Mud"]),
    ("Wheelbarrow_Load_Full", "box", (7, 3, 9), ["Demo/Crate"]),
    ("Wheelbarrow_Load_Half", "box", (7, 1.5, 9), ["Demo/Crate"]),
    ("Wheelbarrow_Earth_Full", "box", (7, 3, 9), ["Demo/Earth"]),
    ("Wheelbarrow_Earth_Half", "box", (7, 1.5, 9), ["Demo/Earth"]),
    ("Wheelbarrow_Waste", "box", (7, 3, 9), ["Demo/Mud"]),
    ("Truck_Load_Beams", "box", (18, 4, 26), ["Demo/Steel"]),
    ("Truck_Load_Pallets", "box", (18, 8, 24), ["Demo/Crate"]),
    ("Truck_Load_Crates", "box", (18, 8, 24), ["Demo/Boards"]),
    ("Truck_Load_Boxes", "box", (18, 6, 24), ["Demo/Crate"]),
    ("Truck_Load_Earth", "box", (18, 7, 24), ["Demo/Earth"]),
    ("Truck_Load_Earth_Half", "box", (18, 3.5, 24), ["Demo/Earth"]),
    ("Truck_Load_Waste", "box", (18, 6, 24), ["Demo/Mud"]),
    ("Crane_Load_Beams", "box", (4, 2, 20), ["Demo/Steel"]),
    ("Crane_Load_Bucket", "box", (6, 6, 6), ["Demo/Concrete"]),
    # The tower crane's ballast base; its mast, jib, trolley, cable and loads are
    # the part meshes of CRANE_PARTS.
    ("Crane", "crane", (14, 6, 14), ["Demo/CraneSteel", "Demo/Concrete"]),
    # The site's fixed machines against the building: one floor's piece of a
    # discharge spout (the actor and each segment below it), and the hoist
    # ("Palan") whose hook hangs on its Bone_Hook.
    ("DischargeSpout", "box", (6, 30, 6), ["Demo/Rail"]),
    ("Palan", "hoist", (12, 40, 4), ["Demo/Steel", "Demo/Rail"]),
    # The marks under the members of the selected crew: a flat plate at the
    # feet, wider under vehicles.
    ("SelectionMark", "slab", (12, 0.4, 12), ["Demo/SelectionMark"]),
    ("SelectionMarkBig", "slab", (34, 0.4, 60), ["Demo/SelectionMark"]),
    # Where a fixed-size sector would go: a plate of one cell, stretched over
    # the footprint, green where the place is valid and red where it is not.
    ("Sector05", "box", (10, 0.4, 10), ["Plan/FixedOk"]),
    ("Sector06", "box", (10, 0.4, 10), ["Plan/FixedNotOk"]),
    # Lego components, one cell of 10 x 10 by one floor of 30 high, centred on
    # the cell; X pieces run along x (the north and south sides), Z pieces along z.
    ("LegoFloor", "slab", (10, 0.5, 10), ["Demo/Floor"]),
    ("LegoFloorPreview", "slab", (10, 0.5, 10), ["Demo/Preview"]),
    ("LegoWallX", "box", (10, 30, 1), ["Demo/Wall"]),
    ("LegoWallZ", "box", (1, 30, 10), ["Demo/Wall"]),
    ("LegoWallPreviewX", "box", (10, 30, 1), ["Demo/Preview"]),
    ("LegoWallPreviewZ", "box", (1, 30, 10), ["Demo/Preview"]),
    ("LegoPartitionX", "box", (10, 30, 0.5), ["Demo/Plaster"]),
    ("LegoPartitionZ", "box", (0.5, 30, 10), ["Demo/Plaster"]),
    ("LegoDoorX", "lintel", (10, 30, 1), ["Demo/Wall"]),
    ("LegoDoorZ", "lintel", (1, 30, 10), ["Demo/Wall"]),
    ("LegoDoorPreviewX", "lintel", (10, 30, 1), ["Demo/Preview"]),
    ("LegoDoorPreviewZ", "lintel", (1, 30, 10), ["Demo/Preview"]),
    ("LegoWindowX", "window", (10, 30, 1), ["Demo/Wall", "Demo/Glass"]),
    ("LegoWindowZ", "window", (1, 30, 10), ["Demo/Wall", "Demo/Glass"]),
    ("LegoWindowPreviewX", "window_one_look", (10, 30, 1), ["Demo/Preview"]),
    ("LegoWindowPreviewZ", "window_one_look", (1, 30, 10), ["Demo/Preview"]),
    ("LegoPier", "box", (2, 30, 2), ["Demo/Concrete"]),
    ("LegoBeamX", "box", (10, 1, 1), ["Demo/Concrete"]),
    ("LegoBeamZ", "box", (1, 1, 10), ["Demo/Concrete"]),
    # A ceiling slab's top is the floor of the storey above.
    ("LegoCeilingSlab", "ceiling_slab", (10, 1, 10), ["Demo/Concrete"]),
    ("LegoScaffold", "scaffold", (10, 30, 10), ["Demo/Steel", "Demo/Floor"]),
    ("LegoScaffoldStairs", "scaffold_stairs", (10, 30, 10), ["Demo/Steel", "Demo/Floor"]),
    # Stairs climb one floor over three cells, toward the side they are named after.
    ("LegoStairsNorth", "steps_north", (10, 30, 30), ["Demo/Concrete"]),
    ("LegoStairsSouth", "steps_south", (10, 30, 30), ["Demo/Concrete"]),
    ("LegoStairsEast", "steps_east", (30, 30, 10), ["Demo/Concrete"]),
    ("LegoStairsWest", "steps_west", (30, 30, 10), ["Demo/Concrete"]),
    # The demo level's scenery (Data/Levels), in Levels/: the site's ground with
    # its top at y = 0, the building plot and its corner stakes, houses and trees.
    ("Levels/Ground", "slab", (1600, 1, 1600), ["Demo/Grass"]),
    ("Levels/BuildingPlot", "box", (60, 0.2, 40), ["Demo/Dirt"]),
    ("Levels/Stake", "box", (1.5, 6, 1.5), ["Demo/Stake"]),
    ("Levels/House", "house", (40, 45, 30), ["Demo/Wall", "Demo/Roof"]),
    ("Levels/Tree", "tree", (18, 40, 18), ["Demo/Bark", "Demo/Leaves"]),
    # The site's ground, one cell each: the trodden surface of the ground floor,
    # and the soil of the floors below it (which takes the stone or water
    # materials). Flat, seen from above only: the edges of a thick tile would
    # show through its neighbours' tops where they meet.
    ("LegoGround", "plate", (10, 0, 10), ["Demo/Site"]),
    ("LegoSoil", "plate", (10, 0, 10), ["Demo/Earth"]),
    # The earth walls of a floor below ground, around the 40 x 40 cells of the demo site.
    ("Basement", "frame", (400, 30, 400), ["Demo/Earth"]),
]

# --- plan marks -------------------------------------------------------------
# The marks drawn on the blueprint layer: every lego component that
# Configuration/Construction/SectorBlueprint.xml names, the outside mark of the
# ground floor's ring, the mark of a cell over a footprint of the floor below
# and the mark of two concave corners on one cell. A mark's colour is its
# category's (or its role's, such as the windows' and doors' of the walls); its
# look is a plate over the cell (no direction),
# a strip through the cell along its side (north and south along x, east and
# west along z) or a square in the middle (corners). Outside marks are a small
# plate toward the side they face. Plates lie a little above the floor.
BLUEPRINT_FILE = os.path.join(ROOT, "Data", "Configuration", "Construction", "SectorBlueprint.xml")
LEGO_FILE = os.path.join(ROOT, "Data", "Configuration", "Lego.xml")
PLAN_MARKS_BEGIN = "  <!-- Plan marks: made by tools/make_meshes.py from the sector blueprints. -->"
PLAN_MARKS_END = "  <!-- End of the plan marks. -->"
PLAN_MARK_HEIGHT = "0.02"  # in cells above the floor: 0.2 world units
OUTSIDE_MARK = "BlockMark_SectorEmptyOutside"
STACK_MARK = "BlockMark_Stack"
DOUBLE_CONCAVE_MARK = "BlockMark_SectorEmptyUConcaveCorner"
# colour name, (r, g, b), the mark-name prefixes it paints
PLAN_MARK_COLOURS = [
    ("Communication", (0.95, 0.8, 0.2), ["BlockMark_Sector01"]),
    ("Public", (0.95, 0.55, 0.2), ["BlockMark_Sector02"]),
    ("Employee", (0.3, 0.75, 0.7), ["BlockMark_Sector03"]),
    ("Service", (0.3, 0.5, 0.95), ["BlockMark_Sector04"]),
    ("Home", (0.4, 0.8, 0.35), ["BlockMark_Sector05"]),
    ("Technic", (0.65, 0.4, 0.85), ["BlockMark_Sector06"]),
    ("Security", (0.85, 0.25, 0.25), ["BlockMark_Sector07"]),
    ("Roofs", (0.6, 0.42, 0.3), ["BlockMark_Sector08"]),
    ("FixedOk", (0.2, 0.85, 0.3), ["BlockMark_SectorFixedOk"]),
    ("FixedNotOk", (0.95, 0.15, 0.1), ["BlockMark_SectorFixedNotOk"]),
    ("Outside", (0.55, 0.6, 0.7), [OUTSIDE_MARK]),
    ("Stack", (0.2, 0.85, 0.95), [STACK_MARK]),
    ("Empty", (0.92, 0.92, 0.88), ["BlockMark_SectorEmpty"]),
    # The openings of every category's walls: glass for windows, wood for doors.
    ("Window", (0.7, 0.88, 1.0), ["BlockMark_Sector0%d_Window" % i for i in range(1, 9)]),
    ("Door", (0.42, 0.27, 0.12), ["BlockMark_Sector0%d_Door" % i for i in range(1, 9)]),
]
# look, plate size (x, z) in world units
PLAN_MARK_LOOKS = [("Cell", (9, 9)), ("X", (10, 2)), ("Z", (2, 10)), ("Dot", (3, 3)), ("Arrow", (4, 4))]
SIDES = {"NORTH": (0, -0.25), "SOUTH": (0, 0.25), "EAST": (0.25, 0), "WEST": (-0.25, 0)}
DIAGONALS = ["NORTHWEST", "NORTHEAST", "SOUTHEAST", "SOUTHWEST"]


def blueprint_marks():
    """Every mark name the blueprints give, in file order, and the three fixed marks."""
    import xml.etree.ElementTree as ElementTree
    names = []
    for geometry in ElementTree.parse(BLUEPRINT_FILE).getroot().iter("GEOMETRY"):
        for attribute, value in geometry.attrib.items():
            if attribute.startswith("legoComponentType") and value not in names:
                names.append(value)
    return names + [m for m in (OUTSIDE_MARK, STACK_MARK, DOUBLE_CONCAVE_MARK) if m not in names]


def plan_mark_colour(mark):
    """The colour whose prefix is the longest start of the mark's name."""
    best = None
    for colour, _, prefixes in PLAN_MARK_COLOURS:
        for prefix in prefixes:
            if mark.startswith(prefix) and (best is None or len(prefix) > len(best[1])):
                best = (colour, prefix)
    if best is None:
        sys.exit("No plan-mark colour for %s" % mark)
    return best[0]


def plan_mark_meshes():
    return [("PlanMark_%s_%s" % (colour, look), "plate", (x, 0, z), ["Plan/%s" % colour])
            for colour, _, _ in PLAN_MARK_COLOURS for look, (x, z) in PLAN_MARK_LOOKS]


def plan_mark_element(mark):
    colour = plan_mark_colour(mark)
    mesh = lambda look: "PlanMark_%s_%s.mesh" % (colour, look)
    corner = "Corner" in mark or mark == DOUBLE_CONCAVE_MARK
    lines = ['  <LEGO_COMPONENT name="%s">' % mark]
    if mark == OUTSIDE_MARK:
        lines.append('    <UNSPECIFIED model="%s" pos_y="%s"/>' % (mesh("Dot"), PLAN_MARK_HEIGHT))
        for side, (dx, dz) in SIDES.items():
            lines.append('    <%s model="%s" pos_x="%s" pos_z="%s" pos_y="%s"/>'
                         % (side, mesh("Arrow"), number(dx), number(dz), PLAN_MARK_HEIGHT))
    else:
        lines.append('    <UNSPECIFIED model="%s" pos_y="%s"/>' % (mesh("Dot" if corner else "Cell"), PLAN_MARK_HEIGHT))
        for side in SIDES:
            look = "Dot" if corner else ("X" if side in ("NORTH", "SOUTH") else "Z")
            lines.append('    <%s model="%s" pos_y="%s"/>' % (side, mesh(look), PLAN_MARK_HEIGHT))
        for diagonal in DIAGONALS:
            lines.append('    <%s model="%s" pos_y="%s"/>' % (diagonal, mesh("Dot"), PLAN_MARK_HEIGHT))
    lines.append("  </LEGO_COMPONENT>")
    return lines


def replace_lego_block(block, begin, end):
    """Puts the block in place of the one between its comments in Lego.xml, or before the file's end."""
    with open(LEGO_FILE) as source:
        text = source.read()
    if begin in text:
        text = text[:text.index(begin)] + block + text[text.index(end) + len(end):]
    else:
        last = text.rindex("</LEGO>")
        text = text[:last] + block + "\n" + text[last:]
    with open(LEGO_FILE, "w") as out:
        out.write(text)


def write_plan_mark_components():
    """Replaces the plan marks of Lego.xml, or puts them before its end."""
    block = "\n".join([PLAN_MARKS_BEGIN] + [line for mark in blueprint_marks() for line in plan_mark_element(mark)]
                      + [PLAN_MARKS_END])
    replace_lego_block(block, PLAN_MARKS_BEGIN, PLAN_MARKS_END)
    return len(blueprint_marks())


# --- storage looks ----------------------------------------------------------
# The delivery area's components: a unit of 3 x 3 cells and a margin cell,
# flat on the ground they replace, and the entry lane of 3 x 9 cells. A
# stack's look stands on its unit: a box over 3 x 3 cells, or over one cell in
# a supply area, higher at each of its four steps; its colour is its
# handling category's. The components hang on the unit's corner cell (its
# minimum x and z), so their meshes sit a cell or more along +x and +z.
CATALOGUE_FILE = os.path.join(ROOT, "Data", "Configuration", "Logistics.xml")
STORAGE_BEGIN = "  <!-- Storage areas: made by tools/make_meshes.py from the material catalogue. -->"
STORAGE_END = "  <!-- End of the storage areas. -->"
# handling category, colour name, (r, g, b)
STACK_COLOURS = [("M1", "Heavy", (0.45, 0.5, 0.58)), ("M2", "Bulk", (0.82, 0.74, 0.55)),
                 ("M3", "Joinery", (0.62, 0.42, 0.25)), ("M4", "Finish", (0.35, 0.55, 0.8)),
                 ("M5", "Earth", (0.5, 0.36, 0.22)), ("Waste", "Waste", (0.3, 0.3, 0.28))]
# The material names of the lego component table that differ from the catalogue's.
STACK_FAMILIES = {"BreezeBlocks": "BreezeBlock", "HardenConcreteWaste": "Concrete_Crack"}
STACK_HEIGHTS = [4, 8, 12, 16]
DIRECTIONS = ["NORTH", "EAST", "SOUTH", "WEST", "UNSPECIFIED"]
# The arrival strip of the demo level: 17 cells along its entry side, 6 deep.
# It is placed on its first cell's centre, 10 below the ground.
ARRIVAL_STRIP = (170, 60)


def catalogue_materials():
    """(material name, handling category) of every material, in file order."""
    import xml.etree.ElementTree as ElementTree
    materials = []
    for category in ElementTree.parse(CATALOGUE_FILE).getroot().iter("CATEGORY"):
        for material in category.iter("MATERIAL"):
            materials.append((material.get("name"), category.get("name")))
    return materials


def stack_colour(category):
    for name, colour, _ in STACK_COLOURS:
        if name == category:
            return colour
    sys.exit("No stack colour for the handling category %s" % category)


def storage_meshes():
    meshes = [("LegoDischarge3x3", "pad", (30, 0, 30), ["Demo/DischargeFloor", "Demo/DischargeLine"]),
              ("LegoDischarge1x1", "plate", (10, 0, 10), ["Demo/DischargeMargin"]),
              ("LegoSiteEntryNS", "plate", (30, 0, 90), ["Demo/SiteEntry"]),
              ("LegoSiteEntryEW", "plate", (90, 0, 30), ["Demo/SiteEntry"]),
              ("ZoneWorkers01", "arrival_strip", (ARRIVAL_STRIP[0], 0, ARRIVAL_STRIP[1]), ["Demo/ZoneWorkers"]),
              ("ZoneWorkers02", "arrival_strip", (ARRIVAL_STRIP[1], 0, ARRIVAL_STRIP[0]), ["Demo/ZoneWorkers"])]
    for _, colour, _ in STACK_COLOURS:
        for step, height in enumerate(STACK_HEIGHTS, 1):
            meshes.append(("LegoStack_%s_%d" % (colour, step), "stack", (24, height, 24), ["Stack/%s" % colour]))
            meshes.append(("LegoStack1x1_%s_%d" % (colour, step), "stack", (8, height * 0.75, 8),
                           ["Stack/%s" % colour]))
    return meshes


def component_lines(name, looks):
    """A LEGO_COMPONENT of the given (direction, model, x, z, width, height) looks."""
    lines = ['  <LEGO_COMPONENT name="%s">' % name]
    for direction, model, x, z, width, height in looks:
        lines.append('    <%s model="%s" pos_x="%s" pos_z="%s" width="%d" height="%d"/>'
                     % (direction, model, number(x), number(z), width, height))
    lines.append("  </LEGO_COMPONENT>")
    return lines


def storage_elements():
    lines = component_lines("Discharge3x3_01", [(d, "LegoDischarge3x3.mesh", 1, 1, 3, 3) for d in DIRECTIONS])
    lines += component_lines("Discharge1x1_01", [(d, "LegoDischarge1x1.mesh", 0, 0, 1, 1) for d in DIRECTIONS])
    entry = []
    for d in DIRECTIONS:
        across = d in ("EAST", "WEST")
        entry.append((d, "LegoSiteEntry%s.mesh" % ("EW" if across else "NS"), 4 if across else 1,
                      1 if across else 4, 9 if across else 3, 3 if across else 9))
    lines += component_lines("ConstructionSiteEntry01", entry)
    families = []
    for material, category in catalogue_materials():
        family = STACK_FAMILIES.get(material, material)
        if family not in [f for f, _ in families]:
            families.append((family, stack_colour(category)))
    for family, colour in families:
        for step in range(1, 5):
            lines += component_lines("Material_%s_%02d" % (family, step),
                                     [(d, "LegoStack_%s_%d.mesh" % (colour, step), 1, 1, 3, 3) for d in DIRECTIONS])
            lines += component_lines("Material_%s_1x1_%02d" % (family, step),
                                     [("UNSPECIFIED", "LegoStack1x1_%s_%d.mesh" % (colour, step), 0, 0, 1, 1)])
    return lines, len(families)


def write_storage_components():
    """Replaces the storage looks of Lego.xml, or puts them before its end."""
    elements, families = storage_elements()
    block = "\n".join([STORAGE_BEGIN] + elements + [STORAGE_END])
    replace_lego_block(block, STORAGE_BEGIN, STORAGE_END)
    return families


# --- building work ----------------------------------------------------------
# The pieces the effects of the construction rules put into the building, by
# lego kind: a look per direction. "side" pieces stand on the side of the cell
# they face (X meshes along x on the north and south sides, Z meshes along z),
# with a post at the corner for the diagonals; "floor" pieces lie on the cell.
# A kind with a floor variant (shown off the ground floor) has its variant too.
FINISHINGS_FILE = os.path.join(ROOT, "Data", "Configuration", "Construction", "FinishingsMaterials.xml")
BUILDING_BEGIN = "  <!-- Building work: made by tools/make_meshes.py. -->"
BUILDING_END = "  <!-- End of the building work. -->"
# The materials the rules' effects name directly: dug ground, ballast, the frontage.
EFFECT_MATERIALS = [("Mat_Floor001", "Demo_Earth.png", (1, 1, 1)), ("Mat_Floor002", "Demo_Stone.png", (1, 1, 1)),
                    ("Mat_Frontage01", None, (0.85, 0.78, 0.62))]
# The colours of the sheathing materials, by logistics material name; others are grey.
SHEATHING_COLOURS = {"PlasterPlate": (0.93, 0.92, 0.88), "WallPaper": (0.8, 0.72, 0.6), "Tiling": (0.75, 0.82, 0.85),
                     "Carpet": (0.55, 0.2, 0.22), "Cement": (0.62, 0.62, 0.6), "Joinery": (0.7, 0.5, 0.3),
                     "Concrete": (0.72, 0.71, 0.68)}
TILE_COLOURS = [("Excavation", (0.6, 0.5, 0.36)), ("Paving", (0.55, 0.55, 0.58)), ("Alveolar", (0.45, 0.6, 0.4)),
                ("Iron", (0.4, 0.42, 0.45)), ("Heater", (0.75, 0.4, 0.3)), ("Cables", (0.35, 0.4, 0.7))]
FIXTURES = [("SmallBassin", (4, 8, 3), "Demo/Plaster"), ("LargeBassin", (8, 8, 3), "Demo/Plaster"),
            ("RadiatorElectric", (6, 6, 1), "Demo/Steel"), ("RadiatorWater", (6, 6, 1), "Demo/Plaster"),
            ("Lamp", (2, 2, 2), "Demo/Glass"), ("ElectricBox", (3, 4, 1), "Demo/Steel"),
            ("AlarmBox", (2, 2, 1), "Demo/Rail"), ("CameraDeco", (1.5, 1.5, 2), "Demo/Steel")]


# --- the architect's showcases ---------------------------------------------
# A small piece of the building seen from the front right: 40 x 40 cells'
# worth of floor plan (4 by 4 cells), two floors high, centred on x and z; the
# structure's posts, walls and slabs, the exterior's frontage and roof, a
# room's walls, floor and door. The value of each option picks the material.
RULES_FILE = os.path.join(ROOT, "Data", "Configuration", "Construction", "RulesAndChoices.xml")
SHOWCASE_MATERIALS = {
    ("Resistance", "1_Concrete"): "Demo/Concrete", ("Resistance", "2_Steel"): "Demo/Steel",
    ("Wrap", "Brick"): "Demo/Wall", ("Horizontal", "Pave01"): "Demo/Concrete",
    ("Horizontal", "PaveAndSteel"): "Demo/Steel", ("Horizontal", "Alveolar01"): "Demo/Plaster",
    ("Horizontal", "AlveolarAndSteel"): "Demo/Steel", ("Frontage", "Render"): "Demo/Plaster",
    ("Frontage", "StoneCladding"): "Mat_Floor002", ("Roofing", "FlatRoof"): "Demo/Roof",
    ("Roofing", "GreenRoof"): "Demo/Grass", ("Door", "Standard"): "Demo/Boards", ("Door", "Wide"): "Demo/Boards",
}
# option: the boxes ((size), (centre)) of its piece; a value of it takes the piece with its material
SHOWCASE_PIECES = {
    "Resistance": [((3, 60, 3), (x, 30, z)) for x in (-18.5, 18.5) for z in (-18.5, 18.5)],
    "Wrap": [((40, 60, 1), (0, 30, -20.5)), ((1, 60, 40), (-20.5, 30, 0))],
    "Horizontal": [((40, 1, 40), (0, y, 0)) for y in (0.5, 30.5)],
    "Frontage": [((40, 60, 0.6), (0, 30, 20.3))],
    "Roofing": [((42, 1.5, 42), (0, 60.75, 0))],
    "Door": [((8, 22, 1.5), (0, 11, -19.5))],
}
WIDE_DOOR = [((14, 22, 1.5), (0, 11, -19.5))]
# name, boxes, material: the walls that take the finishing materials of the choices
SHOWCASE_WALLS = [
    ("Exterior_Wall_GroundFloor", [((0.6, 30, 40), (20.3, 15, 0))], "Demo/Wall"),
    ("Exterior_Wall_OnFloor", [((0.6, 30, 40), (20.3, 45, 0))], "Demo/Plaster"),
    ("Finishings_Wall_Inside", [((40, 30, 1), (0, 15, -20.5)), ((1, 30, 40), (-20.5, 15, 0))], "Demo/Plaster"),
    ("Finishings_Wall_Floor", [((40, 0.5, 40), (0, 0.25, 0))], "Demo/Floor"),
]
# The excavation, a slice of the ground 80 wide and 20 deep per level of 30;
# a dug level has the pit in its middle, narrowing level by level when its
# walls are sloped. The meshes of the levels a foundation of the choices digs.
EXCAVATION_GROUNDS = {"Dry": "Demo/Earth", "Rock": "Mat_Floor002", "Phreatic": "Demo/Glass", "Drained": "Demo/Mud",
                      "DryWell": "Demo/Earth"}
EXCAVATION_WIDTH, EXCAVATION_SLICE, LEVEL = 80.0, 20.0, 30.0
# How far a talus's side runs out over one level: half the pit's narrowing from one level to the next.
TALUS_RUN = 3.0


def foundation_depths():
    import xml.etree.ElementTree as ElementTree
    for choice_set in ElementTree.parse(RULES_FILE).getroot().iter("CHOICESET"):
        if choice_set.get("name") == "foundation":
            for option in choice_set.findall("OPTION"):
                if option.get("name") == "depth":
                    return [int(value.get("name")) for value in option.findall("VALUE")]
    return []


def showcase_option_meshes():
    """(prefix, option, value) of every option of the structure, exterior and room choice sets."""
    import xml.etree.ElementTree as ElementTree
    root = ElementTree.parse(RULES_FILE).getroot()
    found = []
    for element in list(root.iter("CHOICESET")) + list(root.iter("SECTOR")):
        prefix = element.get("name") if element.tag == "CHOICESET" else "Finishings"
        for option in element.findall("OPTION"):
            for value in option.findall("VALUE"):
                entry = (prefix, option.get("name"), value.get("name"))
                if option.get("name") in SHOWCASE_PIECES and entry not in found:
                    found.append(entry)
    return found


def excavation_level(slope, bottom, ground):
    """The boxes of one level, (size, centre, material) each: the ground beside the pit (or across
    an undug level), the pit's floor, a dry well's pipe."""
    earth = EXCAVATION_GROUNDS[ground]
    if slope is None:
        return [((EXCAVATION_WIDTH, LEVEL, EXCAVATION_SLICE), (0, LEVEL / 2, 0), earth)]
    pit = 56.0 - 6.0 * slope if slope else 44.0
    side = (EXCAVATION_WIDTH - pit) / 2
    # A sloped pit is as wide at a level's top as at the bottom of the level above: its sides lean out.
    boxes = [((side, LEVEL, EXCAVATION_SLICE), (sign * (pit + side) / 2, LEVEL / 2, 0), earth) +
             ((((0, TALUS_RUN) if sign < 0 else (TALUS_RUN, 0)),) if slope else ()) for sign in (-1, 1)]
    if bottom:
        boxes.append(((pit, 1.0, EXCAVATION_SLICE), (0, 0.5, 0), "Demo/Concrete"))
    if ground == "DryWell":
        boxes.append(((1.5, LEVEL, 1.5), (pit / 2 - 3, LEVEL / 2, 0), "Demo/Steel"))
    return boxes


def boxes_mesh(name, boxes):
    """A "boxes" mesh row of boxes given with their materials (and a lean, Part): one sub-mesh per material."""
    materials = []
    for box in boxes:
        if box[2] not in materials:
            materials.append(box[2])
    return (name, "boxes", [(box[0], box[1], materials.index(box[2])) + tuple(box[3:]) for box in boxes], materials)


def excavation_meshes():
    meshes = [boxes_mesh("Exca_" + ground, excavation_level(None, False, ground)) for ground in ("Rock", "Phreatic", "Dry")]
    slopes = [("Sloped%02d_" % depth, depth) for depth in range(1, max(foundation_depths() or [0]) + 1)]
    for slope, number in slopes + [("Vertical_", 0)]:
        for bottom in (False, True):
            for ground in EXCAVATION_GROUNDS:
                meshes.append(boxes_mesh("Exca_" + slope + ("Bottom_" if bottom else "") + ground,
                                         excavation_level(number, bottom, ground)))
    for part, low, high in (("Top", 0, 10), ("Middle", 0, LEVEL), ("Bottom", LEVEL / 2, LEVEL)):
        meshes.append(boxes_mesh("Exca_Piles_" + part,
                                 [((3, high - low, 3), (x, (low + high) / 2, 0), "Demo/Concrete") for x in (-10, 10)]))
    return meshes


def showcase_meshes():
    meshes = []
    for prefix, option, value in showcase_option_meshes():
        boxes = WIDE_DOOR if (option, value) == ("Door", "Wide") else SHOWCASE_PIECES[option]
        material = SHOWCASE_MATERIALS.get((option, value), "Demo/Glass")
        meshes.append(boxes_mesh("%s_%s_%s" % (prefix, option, value), [(size, centre, material) for size, centre in boxes]))
    for name, boxes, material in SHOWCASE_WALLS:
        meshes.append(boxes_mesh(name, [(size, centre, material) for size, centre in boxes]))
    return meshes + excavation_meshes()


def building_meshes():
    meshes = [("LegoEarthX", "box", (10, 30, 1), ["Demo/Earth"]),
              ("LegoEarthZ", "box", (1, 30, 10), ["Demo/Earth"]),
              ("LegoEarthPost", "box", (2, 30, 2), ["Demo/Earth"]),
              ("LegoMud", "plate", (10, 0, 10), ["Demo/Mud"]),
              ("LegoMudBorderX", "box", (10, 3, 1), ["Demo/Mud"]),
              ("LegoMudBorderZ", "box", (1, 3, 10), ["Demo/Mud"]),
              ("LegoMudBorderPost", "box", (1, 3, 1), ["Demo/Mud"]),
              ("LegoBoardsTop", "plate", (10, 0, 10), ["Demo/Boards"]),
              ("LegoBoardsX", "box", (10, 30, 0.6), ["Demo/Boards"]),
              ("LegoBoardsZ", "box", (0.6, 30, 10), ["Demo/Boards"]),
              ("LegoBoardsPost", "box", (1, 30, 1), ["Demo/Boards"]),
              ("LegoRailX", "rail", (10, 10, 0.5), ["Demo/Rail"]),
              ("LegoRailZ", "rail", (0.5, 10, 10), ["Demo/Rail"]),
              ("LegoRailPost", "box", (0.6, 10, 0.6), ["Demo/Rail"]),
              ("LegoCrossX", "cross", (20, 30, 0.4), ["Demo/Steel"]),
              ("LegoCrossZ", "cross", (0.4, 30, 20), ["Demo/Steel"]),
              ("LegoParapetX", "box", (10, 10, 1), ["Demo/Wall"]),
              ("LegoParapetZ", "box", (1, 10, 10), ["Demo/Wall"]),
              ("LegoParapetPost", "box", (1, 10, 1), ["Demo/Wall"]),
              ("LegoShaft", "box", (6, 30, 6), ["Demo/Concrete"]),
              ("LegoBeamPreviewX", "box", (10, 1, 1), ["Demo/Preview"]),
              ("LegoBeamPreviewZ", "box", (1, 1, 10), ["Demo/Preview"]),
              ("LegoCeilingSlabPreview", "slab", (10, 0.5, 10), ["Demo/Preview"])]
    meshes += [("LegoTile_%s" % colour, "plate", (10, 0, 10), ["Tile/%s" % colour]) for colour, _ in TILE_COLOURS]
    meshes += [("LegoTileBorder_%s" % colour, "plate", (10, 0, 2), ["Tile/%s" % colour])
               for colour, _ in TILE_COLOURS]
    meshes += [("LegoFixture_%s" % name, "box", size, [material]) for name, size, material in FIXTURES]
    return meshes


def sheathing_materials():
    """The first MATERIAL of every SHEATHING of the finishing materials, in file order."""
    import xml.etree.ElementTree as ElementTree
    names = []
    for sheathing in ElementTree.parse(FINISHINGS_FILE).getroot().iter("SHEATHING"):
        first = sheathing.find("MATERIAL")
        if first is not None and first.get("name") not in names:
            names.append(first.get("name"))
    return names


def sheathing_texture(name):
    """A speckled texture of the sheathing material's colour: the architect's material
    drop-downs show it as the material's thumbnail."""
    r, g, b = SHEATHING_COLOURS.get(name, (0.7, 0.7, 0.7))
    light = tuple(int(round(c * 255)) for c in (r, g, b))
    dark = tuple(int(round(c * 255 * 0.85)) for c in (r, g, b))
    file = "Sheathing_%s.png" % name
    if not any(entry[0] == file for entry in TEXTURES):
        TEXTURES.append((file, "speckles", [light, dark]))
    return file


def building_materials():
    materials = [(name, texture, colour, True) for name, texture, colour in EFFECT_MATERIALS]
    materials += [(name, sheathing_texture(name), (1, 1, 1), True) for name in sheathing_materials()]
    materials += [("Tile/%s" % colour, None, rgb, True) for colour, rgb in TILE_COLOURS]
    return materials


CORNERS = {"NORTHWEST": (-0.45, -0.45), "NORTHEAST": (0.45, -0.45), "SOUTHEAST": (0.45, 0.45),
           "SOUTHWEST": (-0.45, 0.45)}
SIDE_OFFSETS = {"NORTH": (0, -0.45), "SOUTH": (0, 0.45), "EAST": (0.45, 0), "WEST": (-0.45, 0)}


def look(direction, model, x=0, z=0, y=0, extra="", inner=""):
    attributes = 'model="%s"' % model
    for name, value in (("pos_x", x), ("pos_z", z), ("pos_y", y)):
        if value:
            attributes += ' %s="%s"' % (name, number(value))
    if inner:
        return ['    <%s %s%s>' % (direction, attributes, extra), "      " + inner, "    </%s>" % direction]
    return ['    <%s %s%s/>' % (direction, attributes, extra)]


def side_looks(prefix, y=0):
    """Looks on the four sides (the prefix's X and Z meshes) and posts at the corners (its Post mesh)."""
    lines = []
    for direction, (dx, dz) in SIDE_OFFSETS.items():
        lines += look(direction, "%s%s.mesh" % (prefix, "X" if direction in ("NORTH", "SOUTH") else "Z"), dx, dz, y)
    for direction, (dx, dz) in CORNERS.items():
        lines += look(direction, "%sPost.mesh" % prefix, dx, dz, y)
    return lines


def scaffold_pathfinding():
    return '<PATHFINDING walkable="true,true,true,true" walkable_top="true"/>'


def building_pieces():
    """(kind, look lines) of every building-work piece."""
    pieces = []
    for kind in ("ExcavationWall", "ExcavationWallConvex", "ExcavationWallConcave"):
        for variant in ("01", "02"):
            pieces.append((kind + variant, side_looks("LegoEarth")))
    for variant in ("01", "02"):
        pieces.append(("MudFloor" + variant, look("UNSPECIFIED", "LegoMud.mesh", y=0.01)))
        pieces.append(("MudBorder" + variant, side_looks("LegoMudBorder")))
    for variant in ("01", "02", "03"):
        pieces.append(("TrenchWallsCeil" + variant, look("UNSPECIFIED", "LegoBoardsTop.mesh", y=0.02)))
        pieces.append(("TrenchWalls" + variant, side_looks("LegoBoards")))
    for variant in ("01", "02"):
        pieces.append(("TrenchWallsWithTrussRod" + variant, side_looks("LegoBoards")))
    tower = lambda model: [line for d in ("UNSPECIFIED",) for line in look(d, model, inner=scaffold_pathfinding())]
    pieces.append(("ScaffoldConcaveWall", tower("LegoScaffold.mesh")))
    pieces.append(("ScaffoldStairEntranceWall", tower("LegoScaffold.mesh")))
    entry = ['    <UNSPECIFIED model="LegoScaffoldStairs.mesh">', "      " + scaffold_pathfinding(),
             '      <STAIRPART is_stair="false" position="0.5,0,0.9"/>',
             '      <STAIRPART is_stair="true" position="0.5,0.5,0.5"/>',
             '      <STAIRPART is_stair="false" position="0.5,1,0.1"/>', "    </UNSPECIFIED>"]
    pieces.append(("ScaffoldStairsPart1Entry", entry))
    for part in range(2, 6):
        pieces.append(("ScaffoldStairsPart%d" % part, tower("LegoScaffoldStairs.mesh")))
    pieces.append(("ScaffoldSecurity", side_looks("LegoRail")))
    cross = []
    for direction, (dx, dz) in SIDE_OFFSETS.items():
        along_x = direction in ("NORTH", "SOUTH")
        cross += look(direction, "LegoCross%s.mesh" % ("X" if along_x else "Z"), 0.5 if along_x else dx,
                      dz if along_x else 0.5, extra=' width="2" height="1"' if along_x else ' width="1" height="2"')
    pieces.append(("ScaffoldCross", cross))
    pieces.append(("Ceiling_Beam_Preview", beam_looks("LegoBeamPreview", "LegoCeilingSlabPreview.mesh")))
    pieces.append(("Ceiling_Beam_Steel", beam_looks("LegoBeam", "LegoBeamX.mesh")))
    pieces.append(("Ceiling_Beam_Steel_Preview", beam_looks("LegoBeamPreview", "LegoBeamPreviewX.mesh")))
    for kind in ("CrossBeam_Type2", "Long_CrossBeam", "Long_CrossBeam_Type2", "BetweenBeam"):
        pieces.append((kind, beam_looks("LegoBeam", None)))
    pieces.append(("Wall_Roof", side_looks("LegoParapet")))
    pieces.append(("Wall_Balcony", side_looks("LegoParapet")))
    pieces.append(("TechnicalShaft", look("UNSPECIFIED", "LegoShaft.mesh")))
    for kind, colour in (("TileExcavation", "Excavation"), ("TilePaving", "Paving"), ("TilePavingAlveolar", "Alveolar"),
                         ("TilePavingIron", "Iron"), ("TileGridHeater", "Heater"), ("TileGridCables", "Cables")):
        pieces.append((kind + "Border", tile_border_looks(colour)))
        pieces.append((kind + "Inner", look("UNSPECIFIED", "LegoTile_%s.mesh" % colour, y=0.03)))
    for name, _, _ in FIXTURES:
        lines = []
        for direction, (dx, dz) in SIDE_OFFSETS.items():
            lines += look(direction, "LegoFixture_%s.mesh" % name, dx, dz, y=0.5 if name != "Lamp" else 2.8)
        lines += look("UNSPECIFIED", "LegoFixture_%s.mesh" % name, y=2.8 if name == "Lamp" else 0)
        pieces.append((name, lines))
    return pieces


def beam_looks(prefix, unspecified):
    lines = []
    for direction, (dx, dz) in SIDE_OFFSETS.items():
        lines += look(direction, "%s%s.mesh" % (prefix, "X" if direction in ("NORTH", "SOUTH") else "Z"), dx, dz, 2.9)
    if unspecified:
        # A slab's preview lies over the slab (whose top is 0.02 above its floor), a beam under the ceiling.
        lines += look("UNSPECIFIED", unspecified, y=2.9 if "Slab" not in unspecified else 0.05)
    return lines


def tile_border_looks(colour):
    lines = look("UNSPECIFIED", "LegoTile_%s.mesh" % colour, y=0.03)
    for direction, (dx, dz) in list(SIDE_OFFSETS.items()) + list(CORNERS.items()):
        lines += look(direction, "LegoTile_%s.mesh" % colour, y=0.03)
    return lines


def write_building_components():
    """Replaces the building-work pieces of Lego.xml, or puts them before its end."""
    pieces = building_pieces()
    lines = [BUILDING_BEGIN]
    for kind, looks in pieces:
        lines += ['  <LEGO_COMPONENT name="%s">' % kind] + looks + ["  </LEGO_COMPONENT>"]
    lines.append(BUILDING_END)
    block = "\n".join(lines)
    replace_lego_block(block, BUILDING_BEGIN, BUILDING_END)
    return len(pieces)


# --- site marks -------------------------------------------------------------
# The marks of the placement and tracing modes on the site's ground: where a
# special area or a facility may go (and where not), the crane's base, the
# cells being dug and dug, and the special areas traced. A mark is a plate a
# little above the ground over its footprint (cells wide and deep), hung on
# the footprint's corner cell like the storage looks; the crane's range is a
# dotted ring of one cell across, which the crane mode scales to its radius.
SITE_MARKS_BEGIN = "  <!-- Site marks: made by tools/make_meshes.py. -->"
SITE_MARKS_END = "  <!-- End of the site marks. -->"
# component, colour name, (r, g, b), footprint (width, depth) in cells
SITE_MARKS = [
    ("BlockMark_SpecialAreaOk01", "AreaOk", (0.3, 0.85, 0.45), (1, 1)),
    ("BlockMark_SpecialAreaNotOk01", "AreaNotOk", (0.9, 0.2, 0.15), (1, 1)),
    ("BlockMark_FacilityOk01", "FacilityOk", (0.25, 0.8, 0.3), (1, 1)),
    ("BlockMark_FacilityNotOk01", "FacilityNotOk", (0.95, 0.15, 0.1), (1, 1)),
    ("BlockMark_Crane", "CraneBase", (0.72, 0.71, 0.68), (2, 2)),
    ("BlockMark_ScouringExcavation01", "Dug", (0.5, 0.36, 0.22), (1, 1)),
    ("BlockMark_ScouringExcavationWhileTracing01", "Digging", (0.8, 0.6, 0.35), (1, 1)),
    ("Blockmark_SpecialAreaStorage01", "Storage", (0.2, 0.75, 0.9), (2, 2)),
    ("Blockmark_SpecialAreaVehiclesWay01", "VehiclesWay", (0.4, 0.4, 0.45), (1, 1)),
    ("Blockmark_SpecialAreaCrane01", "CraneArea", (0.95, 0.75, 0.1), (3, 3)),
    ("Blockmark_SpecialAreaCut01", "Cut", (0.95, 0.95, 0.95), (1, 1)),
    ("BlockMark_ScouringInnerBorder01", "SlopeInner", (0.7, 0.55, 0.3), (1, 1)),
    ("BlockMark_ScouringOuterBorder01", "SlopeOuter", (0.62, 0.42, 0.25), (1, 1)),
    ("BlockMarkWaterSymbol", "WellPlace", (0.2, 0.5, 0.95), (1, 1)),
    ("ExcavationStair01", "ExcavationStair", (0.45, 0.4, 0.35), (1, 1)),
]
SITE_MARK_HEIGHT = "0.03"  # in cells above the ground
CRANE_RING = ("Crane_Cylinder", "ring", (10, 0.5, 10), ["Site/CraneRange"])


def site_mark_meshes():
    meshes = [("SiteMark_%s_%dx%d" % (colour, w, d), "plate", (10 * w - 1, 0, 10 * d - 1), ["Site/%s" % colour])
              for _, colour, _, (w, d) in SITE_MARKS]
    return meshes + [CRANE_RING]


def site_mark_materials():
    return [("Site/%s" % colour, None, rgb, False) for _, colour, rgb, _ in SITE_MARKS] + \
        [("Site/CraneRange", None, (0.95, 0.75, 0.1), False)]


def site_mark_elements():
    lines = []
    for name, colour, _, (w, d) in SITE_MARKS:
        lines.append('  <LEGO_COMPONENT name="%s">' % name)
        for direction in DIRECTIONS:
            lines.append('    <%s model="SiteMark_%s_%dx%d.mesh" pos_x="%s" pos_z="%s" pos_y="%s" width="%d" height="%d"/>'
                         % (direction, colour, w, d, number((w - 1) / 2), number((d - 1) / 2), SITE_MARK_HEIGHT, w, d))
        lines.append("  </LEGO_COMPONENT>")
    return lines


def write_site_mark_components():
    """Replaces the site marks of Lego.xml, or puts them before its end."""
    block = "\n".join([SITE_MARKS_BEGIN] + site_mark_elements() + [SITE_MARKS_END])
    replace_lego_block(block, SITE_MARKS_BEGIN, SITE_MARKS_END)
    return len(SITE_MARKS)


# --- facilities -------------------------------------------------------------
# The site facilities of Data/Configuration/Facility.xml: a box over the
# footprint, coloured by category, hung on the facility's lego cell (local
# position 1, 1 of its frame: the footprint's far corner facing north, its
# near corner facing south, and the corners between for east and west).
FACILITIES_BEGIN = "  <!-- Site facilities: made by tools/make_meshes.py. -->"
FACILITIES_END = "  <!-- End of the site facilities. -->"
FACILITY_COLOURS = [("Shelter", (0.85, 0.78, 0.55)), ("Connection", (0.35, 0.55, 0.85)),
                    ("Construction", (0.6, 0.6, 0.62)), ("Waste", (0.35, 0.5, 0.3))]
# component, category colour, footprint facing north (width, depth), height
FACILITY_LOOKS = [
    ("Facility_ShelterOffice01", "Shelter", (3, 2), 25), ("Facility_ShelterMeetingRoom01", "Shelter", (3, 2), 25),
    ("Facility_ShelterRefectory01", "Shelter", (3, 2), 25), ("Facility_ShelterLockerroom01", "Shelter", (2, 2), 25),
    ("Facility_ShelterStorehouse01", "Shelter", (3, 3), 30), ("Facility_ConnectionPhone01", "Connection", (1, 1), 12),
    ("Facility_ConnectionElectricity01", "Connection", (1, 1), 15),
    ("Facility_ConnectionWater01", "Connection", (1, 1), 10),
    ("Facility_ConnectionDraining01", "Connection", (1, 1), 6),
    ("Facility_ConnectionWaterPump01", "Connection", (1, 1), 14),
    ("Facility_ConstructionConcrete01", "Construction", (6, 3), 40),
    ("Facility_ConstructionPrefabs01", "Construction", (6, 4), 8),
    ("Facility_DumpsterSorted01", "Waste", (2, 2), 12), ("Facility_DumpsterUnsorted01", "Waste", (2, 2), 12)]


def facility_meshes():
    meshes = []
    for name, colour, (w, d), height in FACILITY_LOOKS:
        meshes.append(("Lego%s_NS" % name, "box", (10 * w - 1, height, 10 * d - 1), ["Facility/%s" % colour]))
        meshes.append(("Lego%s_EW" % name, "box", (10 * d - 1, height, 10 * w - 1), ["Facility/%s" % colour]))
    return meshes


def facility_materials():
    return [("Facility/%s" % colour, None, rgb, True) for colour, rgb in FACILITY_COLOURS]


def facility_elements():
    lines = []
    for name, _, (w, d), _ in FACILITY_LOOKS:
        # The box's centre from the lego cell's, per direction of the frame.
        looks = [("NORTH", "NS", -(w - 1) / 2, -(d - 1) / 2, w, d),
                 ("SOUTH", "NS", (w - 1) / 2 - 1, (d - 1) / 2 - 1, w, d),
                 ("EAST", "EW", (d - 1) / 2 - 1, -(w - 1) / 2, d, w),
                 ("WEST", "EW", -(d - 1) / 2, (w - 1) / 2 - 1, d, w),
                 ("UNSPECIFIED", "NS", (w - 1) / 2 - 1, (d - 1) / 2 - 1, w, d)]
        # The kind one higher (the name ending in 02) looks the same.
        for kind in (name, name[:-2] + "02"):
            lines += component_lines(kind, [(direction, "Lego%s_%s.mesh" % (name, axis), x, z, width, depth)
                                            for direction, axis, x, z, width, depth in looks])
    return lines


def write_facility_components():
    """Replaces the facilities of Lego.xml, or puts them before its end."""
    block = "\n".join([FACILITIES_BEGIN] + facility_elements() + [FACILITIES_END])
    replace_lego_block(block, FACILITIES_BEGIN, FACILITIES_END)
    return 2 * len(FACILITY_LOOKS)
# --- landscaping looks ------------------------------------------------------
# The landscaping laid out at the end of a project and the decorations the
# finished site gets: a lawn plate for the garden's cells, a tree, and flower
# beds with their alternate look, each on one cell.
LANDSCAPING_BEGIN = "  <!-- Landscaping looks: made by tools/make_meshes.py. -->"
LANDSCAPING_END = "  <!-- End of the landscaping looks. -->"
# component, mesh, shape, size, (r, g, b), height above the ground in cells
LANDSCAPING_LOOKS = [
    ("Landscaping_Ground_01", "Landscape_Lawn", "plate", (10, 0, 10), (0.35, 0.68, 0.28), "0.02"),
    ("Tree_A", "Landscape_Tree", "box", (4, 22, 4), (0.18, 0.45, 0.16), "0"),
    ("Decoration_Flowers01", "Landscape_Flowers", "box", (5, 2, 5), (0.9, 0.35, 0.6), "0.02"),
    ("Decoration_Flowers01_Alternate", "Landscape_FlowersAlternate", "box", (5, 2, 5), (0.95, 0.85, 0.25), "0.02"),
]


def landscaping_meshes():
    return [(mesh, shape, size, ["Landscape/%s" % mesh]) for _, mesh, shape, size, _, _ in LANDSCAPING_LOOKS]


def landscaping_materials():
    return [("Landscape/%s" % mesh, None, rgb, True) for _, mesh, _, _, rgb, _ in LANDSCAPING_LOOKS]


def write_landscaping_components():
    """Replaces the landscaping looks of Lego.xml, or puts them before its end."""
    lines = [LANDSCAPING_BEGIN]
    for name, mesh, _, _, _, height in LANDSCAPING_LOOKS:
        lines.append('  <LEGO_COMPONENT name="%s">' % name)
        for direction in DIRECTIONS:
            lines.append('    <%s model="%s.mesh" pos_y="%s" width="1" height="1"/>' % (direction, mesh, height))
        lines.append("  </LEGO_COMPONENT>")
    lines.append(LANDSCAPING_END)
    replace_lego_block("\n".join(lines), LANDSCAPING_BEGIN, LANDSCAPING_END)
    return len(LANDSCAPING_LOOKS)


# --- skeletons --------------------------------------------------------------
def swing(bones, length, middle=0):
    """Tracks that swing each bone about x from +angle to -angle and back (around
    the middle angle), the phase of a stride."""
    tracks = []
    for bone, angle in bones:
        tracks.append((bone, [(0, (1, 0, 0), middle + angle), (length / 2, (1, 0, 0), middle - angle),
                              (length, (1, 0, 0), middle + angle)]))
    return tracks


def twist(bone, angle, length):
    return (bone, [(0, (0, 1, 0), 0), (length / 2, (0, 1, 0), angle), (length, (0, 1, 0), 0)])


def lean(bone, angle, length):
    return (bone, [(0, (1, 0, 0), -angle), (length / 2, (1, 0, 0), -angle), (length, (1, 0, 0), -angle)])


def still(bone, length):
    return (bone, [(0, (1, 0, 0), 0), (length, (1, 0, 0), 0)])


def roll(bone, length):
    """A whole turn about x, in thirds so that each step is the short way round."""
    return (bone, [(length * i / 3, (1, 0, 0), -120 * i) for i in range(4)])


# Bones: name, parent, position relative to the parent (binding pose).
# Animations: name, length in seconds, tracks of (bone, keyframes); a keyframe
# is (time, rotation axis, angle in degrees).
SKELETONS = {
    "Worker": {
        "bones": [
            ("Root", None, (0, 0, 0)),
            ("Spine", "Root", (0, 9, 0)),
            ("ArmR", "Spine", (3.75, 6, 0)),
            ("HandR", "ArmR", (0, -6, 0)),
            ("ArmL", "Spine", (-3.75, 6, 0)),
            ("LegL", "Root", (-1, 9, 0)),
            ("LegR", "Root", (1, 9, 0)),
        ],
        "animations": [
            # Standing: the body sways a little.
            ("Idle", 2.0, [("Spine", [(0, (0, 0, 1), 0), (0.5, (0, 0, 1), 4), (1.5, (0, 0, 1), -4),
                                      (2.0, (0, 0, 1), 0)])]),
            # The right arm rises sideways above the head and comes back.
            ("Wave", 1.0, [("ArmR", [(0, (0, 0, 1), 0), (0.5, (0, 0, 1), 150), (1.0, (0, 0, 1), 0)])]),
            # The right arm swings forward and down, as with a hammer.
            ("Hammer", 0.8, [("ArmR", [(0, (1, 0, 0), 0), (0.3, (1, 0, 0), -110), (0.8, (1, 0, 0), 0)])]),
            # One stride a second: legs and arms swing against each other.
            ("Walk", 1.0, swing([("LegL", 28), ("LegR", -28), ("ArmL", -22), ("ArmR", 22)], 1.0)),
            # Stepping round on the spot.
            ("TurnLeft", 0.8, swing([("LegL", 12), ("LegR", -12)], 0.8) + [twist("Spine", 10, 0.8)]),
            ("TurnRight", 0.8, swing([("LegL", 12), ("LegR", -12)], 0.8) + [twist("Spine", -10, 0.8)]),
            # Knees lifted high, the body leaning into the steps.
            ("Climb", 1.2, swing([("LegL", 50), ("LegR", -20), ("ArmL", -15), ("ArmR", 15)], 1.2)
             + [lean("Spine", 12, 1.2)]),
            # Hand over hand, both arms above the head.
            ("Ladder", 1.0, swing([("ArmL", 160), ("ArmR", 130), ("LegL", 30), ("LegR", -30)], 1.0, 140)),
            # Bent forward, the arms hanging: a worker who has been hurt.
            ("Hurt", 1.5, [lean("Spine", 35, 1.5), lean("ArmL", -20, 1.5), lean("ArmR", -20, 1.5)]),
            # A short stride with a stiff right leg.
            ("Limp", 1.4, swing([("LegL", 20), ("ArmL", -10), ("ArmR", 10)], 1.4) + [still("LegR", 1.4)]),
            # Both fists shaken above the head.
            ("Irritated", 1.0, swing([("ArmL", 150), ("ArmR", 150)], 1.0, 160)),
            # The right arm points ahead and comes back: an order given.
            ("Point", 1.2, [("ArmR", [(0, (1, 0, 0), 0), (0.4, (1, 0, 0), -90), (0.8, (1, 0, 0), -90),
                                      (1.2, (1, 0, 0), 0)])]),
        ],
    },
    # The job indicator turns slowly over the worker's head.
    "NoJob": {
        "bones": [("Root", None, (0, 0, 0))],
        "animations": [("Spin", 2.0, [("Root", [(2.0 * i / 3, (0, 1, 0), 120 * i) for i in range(4)])])],
    },
    "Truck": {
        "bones": [
            ("Root", None, (0, 0, 0)),
            ("WheelFL", "Root", (-10, 4, -15)),
            ("WheelFR", "Root", (10, 4, -15)),
            ("WheelBL", "Root", (-10, 4, 15)),
            ("WheelBR", "Root", (10, 4, 15)),
        ],
        "animations": [
            ("Idle", 1.0, [still("Root", 1.0)]),
            # The wheels roll forward, a turn a second.
            ("Drive", 1.0, [roll(bone, 1.0) for bone in ("WheelFL", "WheelFR", "WheelBL", "WheelBR")]),
        ],
    },
    # The hoist: the hook's bone starts on the ground at the arm's end.
    "Palan": {
        "bones": [
            ("Root", None, (0, 0, 0)),
            ("Bone_Hook", "Root", (0, 0, 0)),
        ],
        "animations": [("Idle", 1.0, [still("Root", 1.0)])],
    },
    "Crane": {
        "bones": [
            ("Root", None, (0, 0, 0)),
        ],
        "animations": [
            ("Idle", 1.0, [still("Root", 1.0)]),
            # The base settles before the mast rises, and after it came down.
            ("Unfold", 0.5, [still("Root", 0.5)]),
            ("Fold", 0.5, [still("Root", 0.5)]),
        ],
    },
    # Every crane element: it swings up into place as it unfolds, and down as it folds.
    "CranePart": {
        "bones": [("Root", None, (0, 0, 0))],
        "animations": [
            ("Idle", 1.0, [still("Root", 1.0)]),
            ("Unfold", 1.0, [("Root", [(0, (1, 0, 0), -90), (1.0, (1, 0, 0), 0)])]),
            ("Fold", 1.0, [("Root", [(0, (1, 0, 0), 0), (1.0, (1, 0, 0), -90)])]),
        ],
    },
    # The cable: its top on Bone01 at the trolley, its bottom and the hook on
    # Bone02, which the crane lowers and raises by hand.
    "CraneCable": {
        "bones": [("Bone01", None, (0, 0, 0)), ("Bone02", "Bone01", (0, -30, 0))],
        "animations": [
            ("Idle", 1.0, [still("Bone01", 1.0)]),
            ("Unfold", 0.4, [still("Bone01", 0.4)]),
            ("Fold", 0.4, [still("Bone01", 0.4)]),
        ],
    },
}


# --- materials and textures -------------------------------------------------
# name, texture (or None), diffuse colour, lit
MATERIALS = [
    ("Demo/Dummy", None, (1.0, 0.0, 1.0), False),
    ("Demo/Crate", "Demo_Crate.png", (1, 1, 1), True),
    ("Demo/Wall", "Demo_Brick.png", (1, 1, 1), True),
    ("Demo/Floor", "Demo_Planks.png", (1, 1, 1), True),
    ("Demo/Tool", None, (0.45, 0.45, 0.5), True),
    ("Demo/WorkerClothes", "Demo_Clothes.png", (1, 1, 1), True),
    ("Demo/WorkerSkin", None, (0.93, 0.75, 0.6), True),
    ("Demo/WorkerClothesWoman", None, (0.75, 0.3, 0.35), True),
    ("Demo/NoJob", None, (1.0, 0.55, 0.0), False),
    ("Demo/Team0", None, (0.9, 0.9, 0.9), True),
    ("Demo/Team1", None, (0.85, 0.15, 0.15), True),
    ("Demo/Team2", None, (0.15, 0.4, 0.85), True),
    ("Demo/Team3", None, (0.2, 0.7, 0.25), True),
    ("Demo/Team4", None, (0.95, 0.8, 0.1), True),
    ("Demo/Preview", None, (0.45, 0.75, 1.0), False),
    ("Demo/SelectionMark", None, (1.0, 0.85, 0.1), False),
    ("Demo/Glass", None, (0.6, 0.8, 0.9), True),
    ("Demo/Concrete", None, (0.72, 0.71, 0.68), True),
    ("Demo/Steel", None, (0.35, 0.38, 0.42), True),
    ("Demo/Plaster", None, (0.92, 0.9, 0.85), True),
    ("Demo/Grass", "Demo_Grass.png", (1, 1, 1), True),
    ("Demo/Dirt", None, (0.55, 0.45, 0.33), True),
    ("Demo/Stake", None, (0.95, 0.55, 0.1), True),
    ("Demo/Roof", None, (0.62, 0.22, 0.16), True),
    ("Demo/Bark", None, (0.5, 0.36, 0.22), True),
    ("Demo/Leaves", None, (0.3, 0.62, 0.25), True),
    ("Demo/Site", "Demo_Site.png", (1, 1, 1), True),
    ("Demo/Earth", "Demo_Earth.png", (1, 1, 1), True),
    # The ground work below the ground floor: hard rock, and soil soaked with ground water.
    ("Mat_GroundWork_Stone", "Demo_Stone.png", (1, 1, 1), True),
    ("Mat_GroundWork_Water", None, (0.3, 0.45, 0.6), True),
    ("Demo/TruckBody", None, (0.85, 0.25, 0.15), True),
    ("Demo/ExcavatorBody", None, (0.9, 0.7, 0.1), True),
    ("Demo/Tyre", None, (0.12, 0.12, 0.12), True),
    ("Demo/CraneSteel", None, (0.95, 0.75, 0.1), True),
    # The delivery area: its unit pads and their painted lines, its margins, the entry lane and the arrival strip.
    ("Demo/DischargeFloor", None, (0.66, 0.64, 0.6), True),
    ("Demo/DischargeLine", None, (0.95, 0.85, 0.2), False),
    ("Demo/DischargeMargin", None, (0.55, 0.53, 0.5), True),
    ("Demo/SiteEntry", None, (0.38, 0.38, 0.4), True),
    ("Demo/ZoneWorkers", None, (0.55, 0.8, 0.95), False),
    # Building work: mud, trench boards, scaffold rails and bracing.
    ("Demo/Mud", None, (0.36, 0.27, 0.18), True),
    ("Demo/Boards", "Demo_Planks.png", (1, 1, 1), True),
    ("Demo/Rail", None, (0.95, 0.45, 0.1), True),
]

# file, pattern, colours
TEXTURES = [
    ("Demo_Crate.png", "crate", [(150, 105, 55), (110, 75, 35)]),
    ("Demo_Brick.png", "bricks", [(160, 70, 50), (200, 195, 185)]),
    ("Demo_Planks.png", "planks", [(180, 140, 90), (140, 100, 60)]),
    # Top half the safety vest, bottom half the trousers.
    ("Demo_Clothes.png", "bands", [(240, 140, 20), (40, 60, 120)]),
    ("Demo_Grass.png", "speckles", [(88, 120, 60), (70, 100, 48)]),
    ("Demo_Site.png", "speckles", [(160, 132, 92), (128, 104, 70)]),
    ("Demo_Earth.png", "speckles", [(120, 90, 60), (95, 70, 45)]),
    ("Demo_Stone.png", "cobbles", [(140, 140, 135), (90, 90, 88)]),
]


# --- geometry ---------------------------------------------------------------
class Part:
    """One box of a mesh: its size, centre, sub-mesh, bone and texture area,
    which of its faces it has (all six unless given), and how far its top's
    -x and +x edges lean in (a slope; none unless given)."""

    def __init__(self, size, centre, submesh=0, bone=None, uv=(0, 0, 1, 1), tile=None, faces=None, lean=None):
        self.size, self.centre, self.submesh, self.bone, self.uv, self.tile = size, centre, submesh, bone, uv, tile
        self.faces, self.lean = faces, lean


def shape_boxes(size):
    """Boxes given one by one: (size, centre, sub-mesh) each, and its top's lean (Part) when it slopes."""
    return [Part(box[0], box[1], submesh=box[2], tile=10, lean=box[3] if len(box) > 3 else None) for box in size]


def shape_box(size):
    x, y, z = size
    return [Part(size, (0, y / 2, 0), tile=10)]


def shape_slab(size):
    x, y, z = size
    return [Part(size, (0, -y / 2, 0), tile=10)]


def shape_ceiling_slab(size):
    """A slab a little proud of the walls it rests on, so that none of its faces
    shares a plane with theirs (such faces flicker): its top stands over the
    walls' tops, its sides out of their outer faces. Neighbouring slabs
    overlap: their tops meet in one plane with the same texture (it repeats
    every cell), and the top is a plate a little above the block under it,
    whose sides would otherwise end on the neighbour's top."""
    x, y, z = size
    proud, rim = 0.2, 0.1
    wide, deep = x + 2 * proud, z + 2 * proud
    block = y + proud - rim
    return [Part((wide, 0, deep), (0, proud, 0), tile=10, faces=[2]),
            Part((wide, block, deep), (0, block / 2 - y, 0), tile=10)]


def shape_plate(size):
    """The top face alone, at y = 0, seen from above."""
    x, y, z = size
    return [Part((x, 0, z), (0, 0, 0), tile=10, faces=[2])]


def shape_frame(size):
    """Four walls standing on the edges of the size's floor plan, 2 thick."""
    x, y, z = size
    t = 2.0
    return [Part((x, y, t), (0, y / 2, -(z - t) / 2), tile=10), Part((x, y, t), (0, y / 2, (z - t) / 2), tile=10),
            Part((t, y, z), (-(x - t) / 2, y / 2, 0), tile=10), Part((t, y, z), ((x - t) / 2, y / 2, 0), tile=10)]


def shape_hammer(size):
    w, h, d = size
    handle = (d * 0.75, h, d * 0.75)
    return [Part(handle, (0, -h / 2, 0)), Part((w, d * 1.2, d), (0, -h, 0))]


def shape_wheelbarrow(size):
    """A tray on a wheel and two legs, with two handles behind it; the tray's
    top is at the size's height (the loads sit on it)."""
    w, h, d = size
    tray = h / 2
    return [Part((w, tray, d * 0.55), (0, h - tray / 2, -d * 0.1)),
            Part((1, h - tray, h - tray), (0, (h - tray) / 2, -d * 0.38)),
            Part((0.6, h - tray, 0.6), (-w / 3, (h - tray) / 2, d * 0.12)),
            Part((0.6, h - tray, 0.6), (w / 3, (h - tray) / 2, d * 0.12)),
            Part((0.6, 0.6, d * 0.45), (-w / 2.5, h - tray, d * 0.27)),
            Part((0.6, 0.6, d * 0.45), (w / 2.5, h - tray, d * 0.27))]


def shape_worker(size):
    """A figure of boxes on the Worker skeleton: sub-mesh 0 clothes, 1 skin."""
    w, h, d = size
    unit = h / 18.0
    arm = 1.5 * unit
    top, bottom = (0, 0, 1, 0.5), (0, 0.5, 1, 1)
    return [
        Part((1.9 * unit, 9 * unit, 2 * unit), (-1 * unit, 4.5 * unit, 0), 0, "LegL", bottom),
        Part((1.9 * unit, 9 * unit, 2 * unit), (1 * unit, 4.5 * unit, 0), 0, "LegR", bottom),
        Part((6 * unit, 6 * unit, d), (0, 12 * unit, 0), 0, "Spine", top),
        Part((arm, 6 * unit, arm), (-3.75 * unit, 12 * unit, 0), 0, "ArmL", top),
        Part((arm, 6 * unit, arm), (3.75 * unit, 12 * unit, 0), 0, "ArmR", top),
        Part((3 * unit, 3 * unit, 3 * unit), (0, 16.5 * unit, 0), 1, "Spine"),
        Part((arm, arm, arm), (3.75 * unit, 9 * unit - arm / 2, 0), 1, "HandR"),
    ]


# --- the hired workers' models ------------------------------------------------
ACTOR_MODELS = os.path.join(ROOT, "Data", "Models", "Actors")
# What a hired worker does beyond the demo worker: (posture, state) and its
# actions as (name, skeleton animation, attributes).
WORKER_EXTRA_STATES = [
    ("upright", "upright", [("wait", "Idle", 'loop="yes"')]),
    ("upright", "humor", [("irritated", "Irritated", "")]),
    ("upright", "order", [("mucking around", "Idle", 'loop="yes"'), ("give order pause", "Point", 'loop="yes"'),
                          ("repair", "Point", 'loop="yes"'), ("wait", "Idle", 'loop="yes"')]),
    ("upright", "hurt", [("hurt", "Hurt", "")]),
    ("upright", "wait bag", [("wait", "Idle", 'loop="yes"')]),
    ("upright", "vehicles", [("enter", "Wave", ""), ("leave", "Wave", "")]),
    ("upright", "repair", [("repair", "Hammer", 'loop="yes"'), ("maintenance", "Hammer", 'loop="yes"')]),
    # The demo rules' work on the building.
    ("upright", "work", [(action, "Hammer", 'loop="yes" sound="hammer" sound_delay="0.3"')
                         for action in ("build", "paint", "pour", "screw", "sweep", "tile")]),
    ("move", "move hurt", [("move", "Limp", 'loop="yes" speed="6" curve_speed="5" acceleration="30" brake_power="4" '
                                            'turn_speed="200" turn_tolerance="60"'),
                           ("turn_left", "TurnLeft", 'loop="yes"'), ("turn_right", "TurnRight", 'loop="yes"'),
                           ("stair up", "Limp", 'loop="yes" speed="4" turn_speed="180" turn_tolerance="90"'),
                           ("stair down", "Limp", 'loop="yes" speed="4" turn_speed="180" turn_tolerance="90"')]),
    ("move", "move bag", [("move", "Walk", 'loop="yes" speed="12" curve_speed="9" acceleration="50" brake_power="4" '
                                          'turn_speed="300" turn_tolerance="60"'),
                          ("turn_left", "TurnLeft", 'loop="yes"'), ("turn_right", "TurnRight", 'loop="yes"'),
                          ("stair up", "Climb", 'loop="yes" speed="7" turn_speed="180" turn_tolerance="90"'),
                          ("stair down", "Climb", 'loop="yes" speed="7" turn_speed="180" turn_tolerance="90"')]),
]
# The small actors without handling of their own: the job indicator and the crew symbol.
SMALL_MODELS = {
    "NoJob": ("The job indicator over an idle crew's members: it turns slowly.",
              '<POSTURE name="upright">\n\t\t<STATE name="wait">\n'
              '\t\t\t<ACTION name="wait" loop="yes">Spin</ACTION>\n\t\t</STATE>\n\t</POSTURE>'),
    "TeamSymbol01": ("A crew symbol at its crew's rally point: a flag on a pole (meshes TeamSymbol00 to 04).", ""),
    "PrefabGantry": ("The prefabrication area's gantry, which the placed facility shows in place of its box.", ""),
}


def worker_state_xml(state, actions):
    lines = ['\t\t<STATE name="%s">' % state]
    for name, animation, attributes in actions:
        lines.append('\t\t\t<ACTION name="%s"%s>%s</ACTION>' % (name, " " + attributes if attributes else "",
                                                              animation))
    lines.append("\t\t</STATE>")
    return "\n".join(lines)


def worker_model_xml(template, profile):
    """The demo worker's model with the hired workers' states added to its postures."""
    head = '<?xml version="1.0" encoding="UTF-8"?>\n'
    body = template.split("?>", 1)[1].lstrip("\n")
    body = "<!-- Made by tools/make_meshes.py from Worker.xml: the hired %s. -->\n" % profile.lower() + body
    for posture in ("upright", "move"):
        opening = '<POSTURE name="%s">' % posture
        start = body.index(opening)
        end = body.index("</POSTURE>", start)
        inside = body[start:end]
        extra = []
        for p, state, actions in WORKER_EXTRA_STATES:
            if p != posture:
                continue
            existing = '<STATE name="%s">' % state
            if existing in inside:
                # Actions added to a state the demo worker has already.
                at = body.index(existing, start) + len(existing)
                added = "".join("\n\t\t\t<ACTION name=\"%s\"%s>%s</ACTION>" % (n, " " + a if a else "", anim)
                                for n, anim, a in actions)
                body = body[:at] + added + body[at:]
                end = body.index("</POSTURE>", start)
            else:
                extra.append(worker_state_xml(state, actions))
        if extra:
            body = body[:end].rstrip() + "\n" + "\n".join(extra) + "\n\t" + body[end:]
    return head + body


def write_worker_models():
    with open(os.path.join(ACTOR_MODELS, "Worker.xml")) as source:
        template = source.read()
    for profile in ("Man", "Woman"):
        with open(os.path.join(ACTOR_MODELS, profile + ".xml"), "w") as out:
            out.write(worker_model_xml(template, profile))
    for name, (comment, inner) in SMALL_MODELS.items():
        with open(os.path.join(ACTOR_MODELS, name + ".xml"), "w") as out:
            out.write('<?xml version="1.0" encoding="UTF-8"?>\n<!-- Made by tools/make_meshes.py. %s -->\n'
                      '<ACTOR>\n\t<ENTITY size="0.2"/>\n%s</ACTOR>\n'
                      % (comment, "\t" + inner + "\n" if inner else ""))
    return 2 + len(SMALL_MODELS)


def shape_nojob(size):
    """A small block floating over a worker's head, on the NoJob skeleton."""
    return [Part(size, (0, 22, 0), 0, "Root")]


def shape_flag(size):
    """A pole (sub-mesh 0) with a cloth at its top (sub-mesh 1)."""
    w, h, d = size
    return [Part((0.8, h, 0.8), (0, h / 2, 0)), Part((w, w * 0.6, d), (w / 2, h - w * 0.3, 0), 1)]


def shape_truck(size):
    """A cab at the front (-z), a bed behind it, and four wheels on their bones:
    sub-mesh 0 the body, 1 the tyres."""
    w, h, d = size
    wheel = 8
    body = [Part((w * 0.9, h * 0.45, d * 0.3), (0, h * 0.55 + 2, -d * 0.33), 0, "Root"),
            Part((w, h * 0.2, d * 0.95), (0, wheel * 0.75, 0), 0, "Root"),
            Part((w, h * 0.25, d * 0.6), (0, wheel * 0.75 + h * 0.2, d * 0.18), 0, "Root")]
    tyres = [Part((3, wheel, wheel), (x, wheel / 2, z), 1, bone)
             for bone, x, z in (("WheelFL", -10, -15), ("WheelFR", 10, -15), ("WheelBL", -10, 15),
                                ("WheelBR", 10, 15))]
    return body + tyres


def shape_crane(size):
    """The ballast block (sub-mesh 1) with the mast's foot (sub-mesh 0)."""
    w, h, d = size
    return [Part((w, h, d), (0, h / 2, 0), 1, "Root"), Part((6, 2, 6), (0, h + 1, 0), 0, "Root")]


def shape_crane_part(size):
    """A crane element: boxes of (size, centre, sub-mesh) on the one bone."""
    return [Part(box, centre, submesh, "Root") for box, centre, submesh in size]


def shape_crane_cable(size):
    """The cable from the trolley (Bone01) down to the hook (Bone02), and the hook block."""
    thickness, length = size[0], size[1]
    return [Part((thickness, length, thickness), (0, -length / 2, 0), 0, ("Bone01", "Bone02")),
            Part((2, 2, 2), (0, -length - 1, 0), 0, "Bone02")]


def shape_hoist(size):
    """A mast with an arm at its top (sub-mesh 0) and the hook on the Bone_Hook
    bone (sub-mesh 1), which moves up and down from the ground."""
    w, h, d = size
    return [Part((d, h, d), (-w / 2 + d / 2, h / 2, 0), 0, "Root"),
            Part((w, d / 2, d), (0, h - d / 4, 0), 0, "Root"),
            Part((3, 3, 3), (w / 2 - 2, 1.5, 0), 1, "Bone_Hook")]


def along_x(size):
    """Whether a wall-like piece runs along x (else along z)."""
    return size[0] >= size[2]


def wall_band(size, bottom, top, submesh=0, thickness=1.0):
    """A horizontal band of a wall-like piece, from height bottom to top (fractions of its height)."""
    x, y, z = size
    band = (x, (top - bottom) * y, z * thickness) if along_x(size) else (x * thickness, (top - bottom) * y, z)
    return Part(band, (0, (bottom + top) / 2 * y, 0), submesh, tile=10)


def shape_lintel(size):
    """The wall above a door opening."""
    return [wall_band(size, 0.73, 1)]


def shape_window(size):
    """Wall below and above a window opening (sub-mesh 0) and the pane between (sub-mesh 1)."""
    return [wall_band(size, 0, 0.3), wall_band(size, 0.7, 1), wall_band(size, 0.3, 0.7, 1, 0.3)]


def shape_window_one_look(size):
    """The same window in one sub-mesh: a material may serve one sub-mesh only."""
    return [Part(p.size, p.centre, 0, tile=p.tile) for p in shape_window(size)]


def scaffold_posts(size):
    x, y, z = size
    post = (x * 0.05, y, z * 0.05)
    return [Part(post, (sx * x * 0.45, y / 2, sz * z * 0.45)) for sx in (-1, 1) for sz in (-1, 1)]


def shape_scaffold(size):
    """Four posts (sub-mesh 0) and a deck at the top (sub-mesh 1)."""
    x, y, z = size
    return scaffold_posts(size) + [Part((x, 0.5, z), (0, y - 0.25, 0), 1, tile=10)]


def steps(size, axis, sign, count):
    """Solid steps rising to the full height toward the sign's end of the axis (0 x, 2 z)."""
    x, y, z = size
    length = size[axis]
    parts = []
    for i in range(count):
        height = (i + 1) * y / count
        along = sign * (-length / 2 + (i + 0.5) * length / count)
        step = (length / count, height, z) if axis == 0 else (x, height, length / count)
        centre = (along, height / 2, 0) if axis == 0 else (0, height / 2, along)
        parts.append(Part(step, centre, 0, tile=10))
    return parts


def shape_scaffold_stairs(size):
    """Posts (sub-mesh 0) around a flight of steps climbing north (sub-mesh 1)."""
    flight = [Part(p.size, p.centre, 1, tile=10) for p in steps(size, 2, -1, 6)]
    return scaffold_posts(size) + flight


def shape_house(size):
    """Walls (sub-mesh 0) under a roof of three steps along z (sub-mesh 1)."""
    x, y, z = size
    wall = y * 0.6
    parts = [Part((x, wall, z), (0, wall / 2, 0), tile=10)]
    step = (y - wall) / 3
    for i in range(3):
        depth = z * (1.1 - 0.35 * i)
        parts.append(Part((x * 1.05, step, depth), (0, wall + (i + 0.5) * step, 0), 1))
    return parts


def shape_tree(size):
    """A trunk (sub-mesh 0) under a crown of three narrowing boxes (sub-mesh 1)."""
    x, y, z = size
    trunk = y * 0.3
    parts = [Part((x * 0.15, trunk, z * 0.15), (0, trunk / 2, 0))]
    step = (y - trunk) / 3
    for i in range(3):
        width = 1 - 0.3 * i
        parts.append(Part((x * width, step, z * width), (0, trunk + (i + 0.5) * step, 0), 1))
    return parts


def shape_pad(size):
    """A plate (sub-mesh 0) inside a painted border (sub-mesh 1), both on the ground."""
    x, y, z = size
    line = 1.0
    return [Part((x - 2 * line, 0, z - 2 * line), (0, 0, 0), 0, tile=10, faces=[2]),
            Part((x, 0, line), (0, 0, -(z - line) / 2), 1, faces=[2]),
            Part((x, 0, line), (0, 0, (z - line) / 2), 1, faces=[2]),
            Part((line, 0, z - 2 * line), (-(x - line) / 2, 0, 0), 1, faces=[2]),
            Part((line, 0, z - 2 * line), ((x - line) / 2, 0, 0), 1, faces=[2])]


def shape_arrival_strip(size):
    """A plate whose first cell's centre is at the origin, a little above y = 10."""
    x, y, z = size
    return [Part((x, 0, z), (x / 2 - 5, 10.1, z / 2 - 5), tile=10, faces=[2])]


def shape_rail(size):
    """A hand rail: a top bar and a middle bar between two end posts."""
    x, y, z = size
    along_x = x >= z
    length = x if along_x else z
    bar = (length, 0.5, 0.5) if along_x else (0.5, 0.5, length)
    post = (0.5, y, 0.5)
    end = lambda sign: (sign * (length - 0.5) / 2, y / 2, 0) if along_x else (0, y / 2, sign * (length - 0.5) / 2)
    return [Part(bar, (0, y - 0.25, 0)), Part(bar, (0, y / 2, 0)), Part(post, end(-1)), Part(post, end(1))]


def shape_cross(size):
    """Cross bracing over two cells: two diagonals of small blocks."""
    x, y, z = size
    along_x = x >= z
    length = x if along_x else z
    count = 12
    parts = []
    for i in range(count):
        t = (i + 0.5) / count
        for rising in (True, False):
            h = t * y if rising else (1 - t) * y
            a = -length / 2 + t * length
            block = (length / count, y / count, 0.4) if along_x else (0.4, y / count, length / count)
            parts.append(Part(block, (a, h, 0) if along_x else (0, h, a)))
    return parts


def shape_ring(size):
    """A dotted ring on the ground, as wide and deep as the size, its dots a
    little above y = 0 (seen from above)."""
    x, y, z = size
    dots, dot = 48, 0.12
    parts = []
    for i in range(dots):
        angle = 2 * math.pi * i / dots
        parts.append(Part((dot, 0, dot), ((x - dot) / 2 * math.cos(angle), y, (z - dot) / 2 * math.sin(angle)),
                          faces=[2]))
    return parts


def shape_stack(size):
    """A box standing on the ground, a little short of its cell's edges."""
    return shape_box(size)


SHAPES = {"boxes": shape_boxes, "box": shape_box, "slab": shape_slab, "ceiling_slab": shape_ceiling_slab, "plate": shape_plate,
          "frame": shape_frame, "hammer": shape_hammer, "wheelbarrow": shape_wheelbarrow, "worker": shape_worker, "truck": shape_truck, "crane": shape_crane,
          "lintel": shape_lintel, "window": shape_window, "window_one_look": shape_window_one_look,
          "scaffold": shape_scaffold, "house": shape_house, "tree": shape_tree,
          "scaffold_stairs": shape_scaffold_stairs,
          "steps_north": lambda size: steps(size, 2, -1, 10), "steps_south": lambda size: steps(size, 2, 1, 10),
          "steps_east": lambda size: steps(size, 0, 1, 10), "steps_west": lambda size: steps(size, 0, -1, 10),
          "pad": shape_pad, "arrival_strip": shape_arrival_strip, "stack": shape_stack, "rail": shape_rail,
          "cross": shape_cross, "ring": shape_ring, "nojob": shape_nojob, "flag": shape_flag,
          "crane_part": shape_crane_part, "crane_cable": shape_crane_cable, "hoist": shape_hoist}
SKELETON_OF_SHAPE = {"worker": "Worker", "truck": "Truck", "crane": "Crane", "nojob": "NoJob", "crane_part": "CranePart",
                     "crane_cable": "CraneCable", "hoist": "Palan"}

# The six faces: normal, then the face's u and v axes (u x v = normal, so the
# corners run counter-clockwise seen from outside).
FACES = [
    ((1, 0, 0), (0, 0, -1), (0, 1, 0)),
    ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
    ((0, 1, 0), (1, 0, 0), (0, 0, -1)),
    ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
    ((0, 0, 1), (1, 0, 0), (0, 1, 0)),
    ((0, 0, -1), (-1, 0, 0), (0, 1, 0)),
]


def corner(part, signs):
    """The box's corner on the sides the signs give (each -1 or 1), its top leaning in as the part says."""
    p = [part.centre[i] + signs[i] * part.size[i] / 2 for i in range(3)]
    if part.lean and signs[1] > 0:
        p[0] += part.lean[0] if signs[0] < 0 else -part.lean[1]
    return tuple(p)


def unit(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


def box_geometry(part):
    """24 vertices (position, normal, uv) and 12 triangles of one box."""
    if part.lean:
        return leaning_box_geometry(part)
    half = [s / 2 for s in part.size]
    vertices, faces = [], []
    for index, (n, u, v) in enumerate(FACES):
        if part.faces is not None and index not in part.faces:
            continue
        extent_u = sum(abs(u[i]) * part.size[i] for i in range(3))
        extent_v = sum(abs(v[i]) * part.size[i] for i in range(3))
        first = len(vertices)
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = tuple(part.centre[i] + n[i] * half[i] + su * u[i] * half[i] + sv * v[i] * half[i] for i in range(3))
            if part.tile:  # textures repeat once per tile units
                tu, tv = (su + 1) / 2 * extent_u / part.tile, (1 - sv) / 2 * extent_v / part.tile
            else:
                u0, v0, u1, v1 = part.uv
                tu, tv = u0 + (su + 1) / 2 * (u1 - u0), v0 + (1 - sv) / 2 * (v1 - v0)
            vertices.append((p, n, (tu, tv)))
        faces += [(first, first + 1, first + 2), (first, first + 2, first + 3)]
    return vertices, faces


def leaning_box_geometry(part):
    """A box whose top leans in: each face a flat quad through its four corners, its normal its own."""
    vertices, faces = [], []
    for index, (n, u, v) in enumerate(FACES):
        if part.faces is not None and index not in part.faces:
            continue
        extent_u = sum(abs(u[i]) * part.size[i] for i in range(3))
        extent_v = sum(abs(v[i]) * part.size[i] for i in range(3))
        quad = [corner(part, [n[i] + su * u[i] + sv * v[i] for i in range(3)])
                for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
        a = [quad[1][i] - quad[0][i] for i in range(3)]
        b = [quad[3][i] - quad[0][i] for i in range(3)]
        normal = unit((a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]))
        first = len(vertices)
        for (su, sv), p in zip(((-1, -1), (1, -1), (1, 1), (-1, 1)), quad):
            tu, tv = (su + 1) / 2 * extent_u / part.tile, (1 - sv) / 2 * extent_v / part.tile
            vertices.append((p, normal, (tu, tv)))
        faces += [(first, first + 1, first + 2), (first, first + 2, first + 3)]
    return vertices, faces


def number(value):
    text = "%.6f" % value
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def mesh_xml(name, shape, size, materials):
    parts = SHAPES[shape](size)
    skeleton_name = SKELETON_OF_SHAPE.get(shape)
    bone_ids = {}
    if skeleton_name:
        bone_ids = {bone[0]: i for i, bone in enumerate(SKELETONS[skeleton_name]["bones"])}
    lines = ["<mesh>", "    <submeshes>"]
    for index, material in enumerate(materials):
        vertices, faces, assignments = [], [], []
        for part in (p for p in parts if p.submesh == index):
            v, f = box_geometry(part)
            first = len(vertices)
            vertices += v
            faces += [(a + first, b + first, c + first) for a, b, c in f]
            if isinstance(part.bone, tuple):  # the upper half on the first bone, the lower on the second
                upper, lower = part.bone
                assignments += [(first + i, bone_ids[upper if vertex[0][1] >= part.centre[1] else lower])
                                for i, vertex in enumerate(v)]
            elif part.bone:
                assignments += [(first + i, bone_ids[part.bone]) for i in range(len(v))]
        lines.append('        <submesh material="%s" usesharedvertices="false" use32bitindexes="false" '
                     'operationtype="triangle_list">' % material)
        lines.append('            <faces count="%d">' % len(faces))
        lines += ['                <face v1="%d" v2="%d" v3="%d" />' % f for f in faces]
        lines.append("            </faces>")
        lines.append('            <geometry vertexcount="%d">' % len(vertices))
        # Positions and normals in one buffer, texture coordinates in another:
        # skinning in software rewrites the first buffer only.
        lines.append('                <vertexbuffer positions="true" normals="true">')
        for p, n, t in vertices:
            lines.append("                    <vertex>")
            lines.append('                        <position x="%s" y="%s" z="%s" />' % tuple(map(number, p)))
            lines.append('                        <normal x="%s" y="%s" z="%s" />' % tuple(map(number, n)))
            lines.append("                    </vertex>")
        lines.append("                </vertexbuffer>")
        lines.append('                <vertexbuffer texture_coords="1" texture_coord_dimensions_0="2">')
        for p, n, t in vertices:
            lines.append("                    <vertex>")
            lines.append('                        <texcoord u="%s" v="%s" />' % tuple(map(number, t)))
            lines.append("                    </vertex>")
        lines.append("                </vertexbuffer>")
        lines.append("            </geometry>")
        if assignments:
            lines.append("            <boneassignments>")
            lines += ['                <vertexboneassignment vertexindex="%d" boneindex="%d" weight="1" />' % a
                      for a in assignments]
            lines.append("            </boneassignments>")
        lines.append("        </submesh>")
    lines.append("    </submeshes>")
    if skeleton_name:
        lines.append('    <skeletonlink name="%s.skeleton" />' % skeleton_name)
    lines.append("</mesh>")
    return "\n".join(lines) + "\n"


def rotation_xml(tag, axis, degrees, indent):
    return ['%s<%s angle="%s">' % (indent, tag, number(math.radians(degrees))),
            '%s    <axis x="%s" y="%s" z="%s" />' % ((indent,) + tuple(map(number, axis))),
            "%s</%s>" % (indent, tag)]


def skeleton_xml(skeleton):
    lines = ["<skeleton>", "    <bones>"]
    for i, (name, parent, position) in enumerate(skeleton["bones"]):
        lines.append('        <bone id="%d" name="%s">' % (i, name))
        lines.append('            <position x="%s" y="%s" z="%s" />' % tuple(map(number, position)))
        lines += rotation_xml("rotation", (1, 0, 0), 0, "            ")
        lines.append("        </bone>")
    lines += ["    </bones>", "    <bonehierarchy>"]
    lines += ['        <boneparent bone="%s" parent="%s" />' % (name, parent)
              for name, parent, _ in skeleton["bones"] if parent]
    lines += ["    </bonehierarchy>", "    <animations>"]
    for name, length, tracks in skeleton["animations"]:
        lines.append('        <animation name="%s" length="%s">' % (name, number(length)))
        lines.append("            <tracks>")
        for bone, keyframes in tracks:
            lines.append('                <track bone="%s">' % bone)
            lines.append("                    <keyframes>")
            for time, axis, degrees in keyframes:
                lines.append('                        <keyframe time="%s">' % number(time))
                lines.append('                            <translate x="0" y="0" z="0" />')
                lines += rotation_xml("rotate", axis, degrees, "                            ")
                lines.append("                        </keyframe>")
            lines.append("                    </keyframes>")
            lines.append("                </track>")
        lines.append("            </tracks>")
        lines.append("        </animation>")
    lines += ["    </animations>", "</skeleton>"]
    return "\n".join(lines) + "\n"


def material_script():
    lines = ["// Generated by tools/make_meshes.py; do not edit."]
    for name, texture, colour, lit in MATERIALS:
        r, g, b = (number(c) for c in colour)
        lines += ["material %s" % name, "{", "    technique", "    {", "        pass", "        {"]
        if lit:
            lines += ["            ambient %s %s %s" % (r, g, b), "            diffuse %s %s %s" % (r, g, b)]
        else:
            lines += ["            lighting off", "            diffuse %s %s %s" % (r, g, b)]
        if texture:
            lines += ["            texture_unit", "            {", "                texture %s" % texture,
                      "            }"]
        elif not lit:
            lines += ["            texture_unit", "            {",
                      "                colour_op_ex source1 src_manual src_current %s %s %s" % (r, g, b),
                      "            }"]
        lines += ["        }", "    }", "}", ""]
    return "\n".join(lines)


# --- textures ---------------------------------------------------------------
def texture_pixels(pattern, colours, size=64):
    a, b = colours
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if pattern == "crate":
                edge = x < 4 or y < 4 or x >= size - 4 or y >= size - 4 or abs(x - y) < 3
                c = b if edge else a
            elif pattern == "bricks":
                course = y // 16
                offset = 16 if course % 2 else 0
                c = b if y % 16 < 2 or (x + offset) % 32 < 2 else a
            elif pattern == "speckles":
                c = b if (x * 7 + y * 13 + (x * y) % 5) % 11 == 0 else a
            elif pattern == "cobbles":
                c = b if x % 16 < 1 or (y + (x // 16) * 8) % 16 < 1 else a
            elif pattern == "planks":
                c = b if x % 16 < 1 or (y + (x // 16) * 23) % 64 < 1 else a
            else:  # bands: the first colour above, the second below
                c = a if y < size // 2 else b
            row.append(c + (255,))
        rows.append(row)
    return rows


# --- the tower crane's parts --------------------------------------------------
# The crane of Data/Models/Actors/Crane.xml is a row of element actors per
# part (the CRANE and PART elements between the two crane comments there);
# each part's elements share an actor model, written here to
# Data/Models/Actors/<model>.xml with its mesh. Lengths of PART are in model
# units (the scene's UNIT_SIZE, 10 world units, each); cable_modifier is in
# world units: how far under the hook the load's element stands. The jib's
# pieces run along +x, the jib's direction at angle 0.
ACTORS_DIR = os.path.join(ROOT, "Data", "Models", "Actors")
CRANE_FILE = os.path.join(ACTORS_DIR, "Crane.xml")
CRANE_BEGIN = "\t<!-- The crane's parts: made by tools/make_meshes.py. -->"
CRANE_END = "\t<!-- End of the crane's parts. -->"
CRANE_SPEEDS = {"tray_speed": "1", "rotation_speed": "8", "cable_speed": "6"}
STEEL, CONCRETE, CRATE = "Demo/CraneSteel", "Demo/Concrete", "Demo/Crate"
# part name, element model, PART attributes, boxes (size, centre, material) or a cable
CRANE_PARTS = [
    ("tower", "Crane_Tower", {"amount": "10", "space": "0,1", "place": "0,0.6"},
     [((5, 10, 5), (0, 5, 0), STEEL)]),
    ("pivot", "Crane_Pivot", {"place": "0,10.6"}, [((8, 3, 8), (0, 1.5, 0), STEEL)]),
    ("body", "Crane_Body", {"place": "0,10.9"},
     [((24, 2, 3), (-10, 1, 0), STEEL), ((7, 5, 7), (-20, 2.5, 0), CONCRETE), ((4, 4, 4), (2, 2, 3), STEEL)]),
    ("arm", "Crane_Arm", {"stance": "jib", "radius": "1", "radius_space": "1", "amount": "11", "place": "0,11"},
     [((10, 3, 3), (5, 1.5, 0), STEEL)]),
    ("pike", "Crane_Pike", {"stance": "jib", "radius": "12", "place": "0,11"}, [((2, 6, 2), (0, 3, 0), STEEL)]),
    ("tray", "Crane_Tray", {"stance": "jib", "radius": "2", "place": "0,10.8"}, [((5, 2, 4), (0, 1, 0), STEEL)]),
    ("cable", "Crane_Cable", {"stance": "jib", "radius": "2", "place": "0,10.8"}, "cable"),
    ("load", "Crane_Load", {"cable_modifier": "7"}, [((9, 6, 9), (0, 3, 0), CRATE), ((1, 1, 1), (0, 6.5, 0), STEEL)]),
    ("concrete", "Crane_Concrete", {"cable_modifier": "8"}, [((6, 7, 6), (0, 3.5, 0), CONCRETE)]),
    ("fixer", "Crane_Fixer", {"cable_modifier": "20"},
     [((14, 1, 34), (0, 18.5, 0), STEEL), ((1, 18, 1), (0, 9, -16), STEEL), ((1, 18, 1), (0, 9, 16), STEEL)]),
    ("steel_bar", "Crane_SteelBar", {"cable_modifier": "4"},
     [((1, 1, 26), (x, 0.5, 0), STEEL) for x in (-1.5, 0, 1.5)]),
]
CRANE_ATTRIBUTE_ORDER = ["name", "stance", "radius", "amount", "space", "radius_space", "model", "cable_modifier",
                         "place"]


def crane_part_meshes():
    meshes = []
    for _, model, _, boxes in CRANE_PARTS:
        if boxes == "cable":
            meshes.append((model, "crane_cable", (0.4, 30, 0.4), [STEEL]))
            continue
        materials = sorted({material for _, _, material in boxes})
        meshes.append((model, "crane_part", [(size, centre, materials.index(material))
                                             for size, centre, material in boxes], materials))
    return meshes


def crane_element_model(model):
    return "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<!-- A tower crane's element, made by tools/make_meshes.py: it waits, and",
        "     plays its unfold and fold animations as the crane is erected and taken down. -->",
        "<ACTOR>",
        '\t<ENTITY size="1"/>',
        '\t<POSTURE name="upright">',
        '\t\t<STATE name="wait">',
        '\t\t\t<ACTION name="wait" loop="yes">Idle</ACTION>',
        "\t\t</STATE>",
        '\t\t<STATE name="animation">',
        '\t\t\t<ACTION name="unfold">Unfold</ACTION>',
        '\t\t\t<ACTION name="fold">Fold</ACTION>',
        "\t\t</STATE>",
        "\t</POSTURE>",
        '\t<FROM posture="upright" state="wait">',
        '\t\t<TO posture="upright" state="animation" sub="1">NONE</TO>',
        "\t</FROM>",
        '\t<FROM posture="upright" state="animation">',
        '\t\t<TO posture="upright" state="wait" sub="1">NONE</TO>',
        "\t</FROM>",
        "</ACTOR>", ""])


def write_crane_models():
    """The element models, and the CRANE and PART elements of Crane.xml."""
    for _, model, _, _ in CRANE_PARTS:
        with open(os.path.join(ACTORS_DIR, model + ".xml"), "w") as out:
            out.write(crane_element_model(model))
    lines = [CRANE_BEGIN, "\t<CRANE %s/>" % " ".join('%s="%s"' % item for item in CRANE_SPEEDS.items())]
    for name, model, attributes, _ in CRANE_PARTS:
        values = dict(attributes, name=name, model=model)
        lines.append("\t<PART %s/>" % " ".join('%s="%s"' % (key, values[key])
                                               for key in CRANE_ATTRIBUTE_ORDER if key in values))
    lines.append(CRANE_END)
    block = "\n".join(lines)
    with open(CRANE_FILE) as source:
        text = source.read()
    if CRANE_BEGIN in text:
        text = text[:text.index(CRANE_BEGIN)] + block + text[text.index(CRANE_END) + len(CRANE_END):]
    else:
        last = text.rindex("</ACTOR>")
        text = text[:last] + block + "\n" + text[last:]
    with open(CRANE_FILE, "w") as out:
        out.write(text)
    return len(CRANE_PARTS)


# --- conversion -------------------------------------------------------------
def convert(work, xml_name, binary_path):
    converter = shutil.which("OgreXMLConverter")
    if not converter:
        sys.exit("OgreXMLConverter is missing: install ogre-1.12-tools (scripts/deps.sh)")
    result = subprocess.run([converter, "-q", "-log", os.path.join(work, "converter.log"),
                             os.path.join(work, xml_name), binary_path], cwd=work, capture_output=True, text=True)
    if result.returncode != 0 or not os.path.exists(binary_path):
        sys.exit("OgreXMLConverter failed on %s:\n%s%s" % (xml_name, result.stdout, result.stderr))


def main():
    MESHES.extend(plan_mark_meshes())
    MESHES.extend(storage_meshes())
    MESHES.extend(building_meshes())
    MATERIALS.extend(building_materials())
    MESHES.extend(site_mark_meshes())
    MATERIALS.extend(site_mark_materials())
    MESHES.extend(facility_meshes())
    MATERIALS.extend(facility_materials())
    MESHES.extend(landscaping_meshes())
    MATERIALS.extend(landscaping_materials())
    MESHES.extend(crane_part_meshes())
    MESHES.extend(showcase_meshes())
    MATERIALS.extend(("Plan/%s" % colour, None, rgb, False) for colour, rgb, _ in PLAN_MARK_COLOURS)
    MATERIALS.extend(("Stack/%s" % colour, None, rgb, True) for _, colour, rgb in STACK_COLOURS)
    os.makedirs(OUT, exist_ok=True)
    work = tempfile.mkdtemp()
    try:
        used_skeletons = sorted({SKELETON_OF_SHAPE[s] for _, s, _, _ in MESHES if s in SKELETON_OF_SHAPE})
        for name in used_skeletons:
            with open(os.path.join(work, name + ".skeleton.xml"), "w") as out:
                out.write(skeleton_xml(SKELETONS[name]))
            convert(work, name + ".skeleton.xml", os.path.join(OUT, name + ".skeleton"))
        for name, shape, size, materials in MESHES:
            for folder in (work, OUT):  # meshes named with a folder live in it
                os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
            with open(os.path.join(work, name + ".mesh.xml"), "w") as out:
                out.write(mesh_xml(name, shape, size, materials))
            convert(work, name + ".mesh.xml", os.path.join(OUT, name + ".mesh"))
    finally:
        shutil.rmtree(work)
    with open(os.path.join(OUT, "Demo.material"), "w") as out:
        out.write(material_script())
    for file, pattern, colours in TEXTURES:
        write_png_rows(os.path.join(OUT, file), texture_pixels(pattern, colours))
    print("%d meshes, %d skeletons, %d materials, %d textures in %s"
          % (len(MESHES), len(used_skeletons), len(MATERIALS), len(TEXTURES), os.path.relpath(OUT, ROOT)))
    print("%d plan marks in %s" % (write_plan_mark_components(), os.path.relpath(LEGO_FILE, ROOT)))
    print("the storage looks of %d material families in %s" % (write_storage_components(),
                                                              os.path.relpath(LEGO_FILE, ROOT)))
    print("%d building-work pieces in %s" % (write_building_components(), os.path.relpath(LEGO_FILE, ROOT)))
    print("%d site marks in %s" % (write_site_mark_components(), os.path.relpath(LEGO_FILE, ROOT)))
    print("%d site facilities in %s" % (write_facility_components(), os.path.relpath(LEGO_FILE, ROOT)))
    print("%d actor models in %s" % (write_worker_models(), os.path.relpath(ACTOR_MODELS, ROOT)))
    print("%d landscaping looks in %s" % (write_landscaping_components(), os.path.relpath(LEGO_FILE, ROOT)))
    print("%d crane parts in %s" % (write_crane_models(), os.path.relpath(CRANE_FILE, ROOT)))


if __name__ == "__main__":
    main()
