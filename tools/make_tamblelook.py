#!/usr/bin/env python3
"""Draws the "TambleLook" GUI look: its image atlas, imageset, font and scheme.

Writes Data/Interface/TambleLook/{TambleLook.png, TambleLook.imageset,
TambleLook-10.font, TambleLook-8.font, TambleLook.scheme}. Only the standard library is used.
Run from anywhere: python3 tools/make_tamblelook.py
"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "Data", "Interface", "TambleLook")

# Palette: dark ink outlines, ochre frames with a light bevel, parchment panels.
INK = (58, 46, 32, 255)
OCHRE = (176, 138, 72, 255)
LIGHT = (236, 214, 160, 255)
SHADOW = (120, 90, 50, 255)
AMBER = (222, 166, 52, 255)
AMBER_LIGHT = (250, 214, 128, 255)
DEEP = (92, 70, 40, 255)
PARCHMENT = (244, 236, 216, 255)
BROWN = (104, 80, 48, 255)
TAN = (140, 104, 58, 255)
GREY = (150, 150, 150, 255)
GREY_LIGHT = (200, 200, 200, 255)
WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)
RED = (200, 40, 40, 255)
SLATE = (110, 118, 128, 255)
CLEAR = (0, 0, 0, 0)


class Picture:
    def __init__(self, width, height, fill=CLEAR):
        self.width, self.height = width, height
        self.pixels = [[fill] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def get(self, x, y):
        return self.pixels[y][x]


def shade(colour, factor):
    r, g, b, a = colour
    return (min(255, int(r * factor)), min(255, int(g * factor)), min(255, int(b * factor)), a)


# --- frame pieces -----------------------------------------------------------
# A frame is described by its profile: colours from the outer edge inwards.
# Each side is a pixel thicker than the one before it (left, top, right,
# bottom), so that a look that mixes up two sides draws, places or insets
# something visibly wrong and its tests see it.
SIDE_EXTRA = {"Left": 0, "Top": 1, "Right": 2, "Bottom": 3}

# The lift of the floor bar: its width, a floor's row and the cap's height.
LIFT_WIDTH, LIFT_ROW, LIFT_CAP = 40, 14, 6


def side_profile(profile, side):
    """The profile of one side: the base profile with its innermost colour repeated."""
    return list(profile) + [profile[-1]] * SIDE_EXTRA[side]


def edge(profile, side, length=4):
    colours = side_profile(profile, side)
    t = len(colours)
    horizontal = side in ("Top", "Bottom")
    pic = Picture(length if horizontal else t, t if horizontal else length)
    for y in range(pic.height):
        for x in range(pic.width):
            d = {"Top": y, "Bottom": t - 1 - y, "Left": x, "Right": t - 1 - x}[side]
            pic.set(x, y, colours[d])
    return pic


def corner(profile, which):
    """As wide as the frame's vertical edge on its side and as high as its horizontal one."""
    across = side_profile(profile, "Left" if "Left" in which else "Right")
    down = side_profile(profile, "Top" if "Top" in which else "Bottom")
    width, height = len(across), len(down)
    pic = Picture(width, height)
    for y in range(height):
        for x in range(width):
            lx = x if "Left" in which else width - 1 - x
            ly = y if "Top" in which else height - 1 - y
            if lx + ly < 1:
                continue  # rounded outer corner
            pic.set(x, y, across[lx] if lx <= ly else down[ly])
    return pic


def fill(colour, size=8, gradient=0.0):
    pic = Picture(size, size)
    for y in range(size):
        factor = 1.0 - gradient * y / max(1, size - 1)
        for x in range(size):
            pic.set(x, y, shade(colour, factor))
    return pic


def frame_family(images, prefix, profile, fill_colour=None, fill_gradient=0.0, edge_names=None):
    names = edge_names or {
        "Left": "Left", "Right": "Right", "Top": "Top", "Bottom": "Bottom",
        "TopLeft": "TopLeft", "TopRight": "TopRight", "BottomLeft": "BottomLeft", "BottomRight": "BottomRight"}
    for side in ("Left", "Right", "Top", "Bottom"):
        images[prefix + names[side]] = edge(profile, side)
    for which in ("TopLeft", "TopRight", "BottomLeft", "BottomRight"):
        images[prefix + names[which]] = corner(profile, which)
    if fill_colour is not None:
        images[prefix + "Fill"] = fill(fill_colour, gradient=fill_gradient)


# --- small pictures ------------------------------------------------------------

def polygon(width, height, points, colour, outline=None):
    pic = Picture(width, height)

    def inside(px, py):
        hit = False
        n = len(points)
        for i in range(n):
            x1, y1 = points[i]
            x2, y2 = points[(i + 1) % n]
            if (y1 > py) != (y2 > py) and px < (x2 - x1) * (py - y1) / (y2 - y1) + x1:
                hit = not hit
        return hit

    for y in range(height):
        for x in range(width):
            if inside(x + 0.5, y + 0.5):
                pic.set(x, y, colour)
    if outline:
        edge_pixels = []
        for y in range(height):
            for x in range(width):
                if pic.get(x, y)[3] == 0 and any(
                        0 <= x + dx < width and 0 <= y + dy < height and pic.get(x + dx, y + dy) == colour
                        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    edge_pixels.append((x, y))
        for x, y in edge_pixels:
            pic.set(x, y, outline)
    return pic


def arrow(direction, size, colour=INK):
    s = size
    m = 2
    pts = {
        "Up": [(s / 2, m), (s - m, s - m - 1), (m, s - m - 1)],
        "Down": [(m, m + 1), (s - m, m + 1), (s / 2, s - m)],
        "Left": [(m, s / 2), (s - m - 1, m), (s - m - 1, s - m)],
        "Right": [(m + 1, m), (s - m, s / 2), (m + 1, s - m)],
    }[direction]
    return polygon(s, s, pts, colour)


def box(width, height, border, inside, thickness=1):
    pic = Picture(width, height, inside)
    for y in range(height):
        for x in range(width):
            if x < thickness or y < thickness or x >= width - thickness or y >= height - thickness:
                pic.set(x, y, border)
    return pic


def grip(width, height, vertical_lines):
    pic = Picture(width, height)
    if vertical_lines:
        for x in range(1, width, 3):
            for y in range(1, height - 1):
                pic.set(x, y, SHADOW)
                pic.set(x + 1, y, LIGHT)
    else:
        for y in range(1, height, 3):
            for x in range(1, width - 1):
                pic.set(x, y, SHADOW)
                pic.set(x, y + 1, LIGHT)
    return pic


def cursor(kind):
    if kind == "MouseArrow":
        return polygon(16, 20, [(1, 1), (1, 16), (5, 12.5), (8, 18.5), (10.5, 17.5), (7.5, 11.5), (12.5, 11.5)],
                       BLACK, WHITE)
    if kind == "MouseTextBar":
        pic = Picture(9, 18)
        for y in range(1, 17):
            pic.set(4, y, BLACK)
        for x in range(1, 8):
            pic.set(x, 1, BLACK)
            pic.set(x, 16, BLACK)
        return pic
    pic = Picture(20, 20)
    # Double-headed arrows for the resize cursors; a cross for the move cursor.
    lines = {
        "MouseEsWeCursor": [((2, 10), (17, 10))],
        "MouseNoSoCursor": [((10, 2), (10, 17))],
        "MouseNeSwCursor": [((17, 2), (2, 17))],
        "MouseNwSeCursor": [((2, 2), (17, 17))],
        "MouseMoveCursor": [((2, 10), (17, 10)), ((10, 2), (10, 17))],
    }[kind]
    for (x1, y1), (x2, y2) in lines:
        steps = max(abs(x2 - x1), abs(y2 - y1))
        for i in range(steps + 1):
            x = round(x1 + (x2 - x1) * i / steps)
            y = round(y1 + (y2 - y1) * i / steps)
            for dx, dy in ((0, 0), (1, 0), (0, 1), (-1, 0), (0, -1)):
                if pic.get(min(19, max(0, x + dx)), min(19, max(0, y + dy))) != BLACK:
                    pic.set(x + dx, y + dy, WHITE)
            pic.set(x, y, BLACK)
        for (ex, ey), (ox, oy) in (((x1, y1), (x2, y2)), ((x2, y2), (x1, y1))):
            dx = (ox > ex) - (ox < ex)
            dy = (oy > ey) - (oy < ey)
            for k in range(1, 4):
                for px, py in ((ex + dx * k - dy * k, ey + dy * k + dx * k), (ex + dx * k + dy * k, ey + dy * k - dx * k)):
                    pic.set(px, py, BLACK)
    return pic


# The camera's cursors: an arrow per scroll direction, its tip on the mouse
# position, and a turning arrow for the rotate mode.
SCROLL_ARROW_UP = [(10, 1), (18, 9), (13, 9), (13, 18), (7, 18), (7, 9), (2, 9)]
SCROLL_ARROW_UP_LEFT = [(1, 1), (12, 1), (8.5, 4.5), (17.5, 13.5), (13.5, 17.5), (4.5, 8.5), (1, 12)]
# Quarter turns clockwise from the up and up-left arrows.
SCROLL_CURSORS = {"ScrollUp": (SCROLL_ARROW_UP, 0), "ScrollRight": (SCROLL_ARROW_UP, 1),
                  "ScrollDown": (SCROLL_ARROW_UP, 2), "ScrollLeft": (SCROLL_ARROW_UP, 3),
                  "ScrollUpLeft": (SCROLL_ARROW_UP_LEFT, 0), "ScrollUpRight": (SCROLL_ARROW_UP_LEFT, 1),
                  "ScrollDownRight": (SCROLL_ARROW_UP_LEFT, 2), "ScrollDownLeft": (SCROLL_ARROW_UP_LEFT, 3)}


def quarter_turns(points, turns):
    for _ in range(turns):
        points = [(20 - y, x) for x, y in points]
    return points


def scroll_cursor(name):
    """The arrow and the offset that puts its tip on the mouse position."""
    shape, turns = SCROLL_CURSORS[name]
    points = quarter_turns(shape, turns)
    tip = points[0]
    offset = (-min(19, int(tip[0])), -min(19, int(tip[1])))
    return polygon(20, 20, points, BLACK, WHITE), offset


def rotate_cursor():
    """Three quarters of a ring with an arrow head, centred on the mouse position."""
    pic = Picture(20, 20)
    for y in range(20):
        for x in range(20):
            dx, dy = x + 0.5 - 10, y + 0.5 - 10
            r = (dx * dx + dy * dy) ** 0.5
            if 5 <= r <= 7.5 and not (dx > 0 and dy < 0):
                pic.set(x, y, BLACK)
            elif 4 <= r <= 8.5 and not (dx > 0 and dy < 0):
                pic.set(x, y, WHITE)
    head = polygon(20, 20, [(10, 0), (15, 3.5), (10, 8)], BLACK, WHITE)
    for y in range(20):
        for x in range(20):
            if head.get(x, y)[3] and pic.get(x, y) != BLACK:
                pic.set(x, y, head.get(x, y))
    return pic, (-10, -10)


def select_cursor():
    """A ring with a cross, centred on the mouse position: something to pick."""
    pic = Picture(20, 20)
    for y in range(20):
        for x in range(20):
            dx, dy = x + 0.5 - 10, y + 0.5 - 10
            r = (dx * dx + dy * dy) ** 0.5
            if 5.5 <= r <= 7 or (r <= 9 and (abs(dx) < 0.6 or abs(dy) < 0.6) and r >= 2.5):
                pic.set(x, y, BLACK)
            elif 4.5 <= r <= 8 or (r <= 9.5 and (abs(dx) < 1.6 or abs(dy) < 1.6) and r >= 1.5):
                pic.set(x, y, WHITE)
    return pic, (-10, -10)


def foundations_cursor(refused):
    """Four cells of the site's grid, centred on the mouse position; struck
    through in red where nothing can be traced."""
    pic = Picture(20, 20)
    for y in range(2, 19):
        for x in range(2, 19):
            line = x in (2, 10, 18) or y in (2, 10, 18)
            near = x in (1, 3, 9, 11, 17, 19) or y in (1, 3, 9, 11, 17, 19)
            if line:
                pic.set(x, y, BLACK)
            elif near:
                pic.set(x, y, WHITE)
    if refused:
        for i in range(1, 19):
            for d in (-1, 0, 1):
                if 0 <= i + d < 20:
                    pic.set(i + d, i, RED)
    return pic, (-10, -10)


def build_images():
    images = {}
    bevel = [INK, OCHRE, OCHRE, LIGHT]
    focus = [INK, AMBER, AMBER, AMBER_LIGHT]
    pushed = [INK, DEEP, SHADOW, SHADOW]
    grey = [SHADOW, GREY, GREY, GREY_LIGHT]
    thin = [SHADOW, OCHRE, LIGHT]

    # Buttons: near-white fills, so that the looks' state colours tint them.
    # The extended, radio, navigation and menu buttons keep CEGUI's white labels: dark fills.
    frame_family(images, "ButtonNormal", bevel, TAN, 0.15)
    frame_family(images, "ButtonPushed", pushed, DEEP, 0.1)
    frame_family(images, "ButtonArrow", bevel, WHITE, 0.12)
    frame_family(images, "ButtonArrowFocus", focus)
    frame_family(images, "ButtonScroll", bevel, shade(LIGHT, 1.02), 0.15)
    frame_family(images, "ButtonScrollFocus", focus)
    frame_family(images, "ButtonNavNormal", bevel, BROWN, 0.1)
    frame_family(images, "ButtonNavFocus", focus, TAN, 0.1)
    frame_family(images, "ButtonNavPushed", pushed, DEEP, 0.1)
    frame_family(images, "ButtonNavGrey", grey, GREY, 0.1)
    for state, profile, colour in (("Normal", bevel, BROWN), ("Focus", focus, TAN),
                                   ("Clicked", pushed, DEEP), ("Desactived", grey, GREY)):
        cap = Picture(8, 24)
        for y in range(24):
            for x in range(8):
                d = min(y, 23 - y, x)
                cap.set(x, y, profile[d] if d < len(profile) else shade(colour, 1.0 - 0.1 * y / 23))
        cap.set(0, 0, CLEAR)
        cap.set(0, 23, CLEAR)
        images["ButtonMenu" + state + "Left"] = cap
        right = Picture(8, 24)
        for y in range(24):
            for x in range(8):
                right.set(x, y, cap.get(7 - x, y))
        images["ButtonMenu" + state + "Right"] = right
        middle = Picture(8, 24)
        for y in range(24):
            for x in range(8):
                d = min(y, 23 - y)
                middle.set(x, y, profile[d] if d < len(profile) else shade(colour, 1.0 - 0.1 * y / 23))
        images["ButtonMenu" + state + "Middle"] = middle

    # Panels and edit fields.
    frame_family(images, "StaticFrame", thin, PARCHMENT)
    frame_family(images, "StaticFrameList", thin)
    frame_family(images, "EditFrame", [INK, SHADOW, WHITE])
    frame_family(images, "WindowFrame", [INK, BROWN, OCHRE, OCHRE, LIGHT, SHADOW])
    frame_family(images, "Titlebar", [INK, BROWN, OCHRE], BROWN, 0.2)
    frame_family(images, "Menu", thin)
    frame_family(images, "PopupMenuFrame", [INK, OCHRE, LIGHT])
    frame_family(images, "Tooltip", [INK, PARCHMENT], edge_names={
        "Left": "LeftEdge", "Right": "RightEdge", "Top": "TopEdge", "Bottom": "BottomEdge",
        "TopLeft": "TopLeft", "TopRight": "TopRight", "BottomLeft": "BottomLeft", "BottomRight": "BottomRight"})
    images["TooltipMiddle"] = fill(PARCHMENT)
    # A mid slate: the looks tint it light and write on it in white (edit
    # boxes, menus, lists) as well as in black (the multi-line edit box).
    images["Background"] = fill(SLATE)
    images["DiagramBase"] = fill(WHITE)
    images["DiagramCorner"] = polygon(8, 8, [(0, 8), (8, 0), (8, 8)], WHITE)

    # Tabs: pieces of a raised tab and of the pane below it. The looks tint
    # the fills (a gradient on the middle of a tab, a warm white on the
    # selected tab and the pane), so the fills are white; the sides are as
    # wide as the corners above them, so that the pieces join. An unselected
    # tab's lower edge and the filler right of the last tab draw the pane's
    # top edge; the selected tab has none and opens into the pane.
    def tab_piece(width, height, left=False, right=False, top=False, bottom=False, inside=WHITE):
        pic = Picture(width, height, inside)
        for y in range(height):
            for x in range(width):
                if (left and x == 0) or (right and x == width - 1) or (top and y == 0) or (bottom and y == height - 1):
                    pic.set(x, y, INK)
        if top and left:
            pic.set(0, 0, CLEAR)
        if top and right:
            pic.set(width - 1, 0, CLEAR)
        return pic

    side = shade(WHITE, 0.88)  # the sides of an unselected tab, between its gradient's ends
    for state, fill_colour in (("Normal", side), ("Selected", WHITE)):
        images["TabButtonUpperLeft" + state] = tab_piece(4, 4, left=True, top=True, inside=fill_colour)
        images["TabButtonUpper" + state] = tab_piece(4, 4, top=True)
        images["TabButtonUpperRight" + state] = tab_piece(4, 4, right=True, top=True, inside=fill_colour)
        images["TabButtonLeft" + state] = tab_piece(4, 4, left=True, inside=fill_colour)
        images["TabButtonMiddle" + state] = tab_piece(4, 4)
        images["TabButtonRight" + state] = tab_piece(4, 4, right=True, inside=fill_colour)
    images["TabButtonLowerLeftNormal"] = tab_piece(4, 2, bottom=True, inside=side)
    images["TabButtonLowerNormal"] = tab_piece(4, 2, bottom=True, inside=side)
    images["TabButtonLowerRightNormal"] = tab_piece(4, 2, bottom=True, inside=side)
    images["TabControlButtonPaneFiller"] = tab_piece(4, 2, bottom=True, inside=CLEAR)
    images["TabPaneLeft"] = tab_piece(4, 4, left=True)
    images["TabPaneMiddle"] = tab_piece(4, 4)
    images["TabPaneRight"] = tab_piece(4, 4, right=True)
    images["TabPaneLowerLeft"] = tab_piece(4, 2, left=True, bottom=True)
    images["TabPaneLower"] = tab_piece(4, 2, bottom=True)
    images["TabPaneLowerRight"] = tab_piece(4, 2, right=True, bottom=True)

    # Arrows, marks and grips.
    for direction in ("Up", "Down", "Left", "Right"):
        images["Large" + direction + "Arrow"] = arrow(direction, 12)
    images["SmallUpArrow"] = arrow("Up", 8)
    images["SmallDownArrow"] = arrow("Down", 8)
    images["PopupMenuArrowLeft"] = arrow("Left", 8)
    images["PopupMenuArrowRight"] = arrow("Right", 8)
    images["AdvisorArrow"] = polygon(12, 16, [(2, 1), (11, 8), (2, 15)], AMBER, INK)
    images["NavigateOpen"] = arrow("Down", 12, SHADOW)
    images["NavigateClose"] = arrow("Right", 12, SHADOW)
    nav_point = Picture(12, 12)
    for y in range(12):
        for x in range(12):
            if (x - 5.5) ** 2 + (y - 5.5) ** 2 <= 6:
                nav_point.set(x, y, SHADOW)
    images["NavigatePoint"] = nav_point
    images["HorzScrollbarGrip"] = grip(8, 10, True)
    images["VertScrollbarGrip"] = grip(10, 8, False)
    images["HeaderSplitter"] = box(2, 16, SHADOW, LIGHT)
    images["EditBoxCarat"] = Picture(2, 16, INK)

    images["CheckboxNormal"] = box(14, 14, INK, WHITE)
    images["CheckboxHover"] = box(14, 14, AMBER, AMBER_LIGHT, 2)
    images["CheckboxMark"] = polygon(14, 14, [(3, 7), (5, 6), (6.5, 8.5), (10.5, 3), (12, 4.5), (6.5, 11.5)], INK)
    # The floor bar's lift: a cap, one floor's row (a floor button that writes
    # the floor's name over it) and a foot; the shaft's sides run through all three.
    for state, border, inside in (("Normal", INK, PARCHMENT), ("Focus", AMBER, AMBER_LIGHT),
                                  ("Pushed", INK, OCHRE)):
        pic = Picture(LIFT_WIDTH, LIFT_ROW)
        for y in range(LIFT_ROW):
            for x in range(LIFT_WIDTH):
                side = x < 2 or x >= LIFT_WIDTH - 2
                pic.set(x, y, SHADOW if side else (border if y in (0, LIFT_ROW - 1) or x in (2, LIFT_WIDTH - 3)
                                                   else inside))
        images["LiftMiddle" + state] = pic
    for name, rows in (("LiftTop", range(LIFT_CAP)), ("LiftBottom", range(LIFT_CAP - 1, -1, -1))):
        pic = Picture(LIFT_WIDTH, LIFT_CAP)
        for i, y in enumerate(rows):
            for x in range(LIFT_WIDTH):
                # Narrow at the outer end, the shaft's width where it meets the rows.
                inset = max(0, (LIFT_CAP - 1 - i) * 2 - 2)
                if inset <= x < LIFT_WIDTH - inset:
                    pic.set(x, y, SHADOW if i == 0 or x in (inset, LIFT_WIDTH - 1 - inset) else OCHRE)
        images[name] = pic

    # The info box's answers: a tick and a cross, in the four states of a
    # standardised frame.
    for state, ring in (("Normal", INK), ("Focus", AMBER), ("Clicked", DEEP), ("Disabled", GREY)):
        ok = box(29, 30, ring, PARCHMENT, 2)
        tick = polygon(29, 30, [(6, 15), (10, 12), (13, 17), (22, 7), (25, 10), (13, 23)], ring)
        cancel = box(29, 30, ring, PARCHMENT, 2)
        for y in range(30):
            for x in range(29):
                if tick.get(x, y)[3]:
                    ok.set(x, y, tick.get(x, y))
                if 7 <= x <= 21 and 7 <= y <= 22 and (abs(x - (y - 1)) <= 1 or abs((28 - x) - (y - 1)) <= 1):
                    cancel.set(x, y, ring)
        images["ButtonOK" + state] = ok
        images["ButtonCancel" + state] = cancel

    for kind in ("Close", "Minimize", "Titleize"):
        for state, border, inside in (("Normal", INK, OCHRE), ("Hover", INK, AMBER), ("Pushed", INK, DEEP)):
            pic = box(16, 16, border, inside)
            mark = LIGHT if state != "Hover" else INK
            for i in range(4, 12):
                if kind == "Close":
                    pic.set(i, i, mark)
                    pic.set(15 - i, i, mark)
                elif kind == "Minimize":
                    pic.set(i, 11, mark)
                    pic.set(i, 10, mark)
                else:
                    pic.set(i, 4, mark)
                    pic.set(i, 5, mark)
            images[kind + "Button" + state] = pic

    images["TaskbarLeft"] = box(8, 28, INK, BROWN)
    images["TaskbarRight"] = box(8, 28, INK, BROWN)
    images["TaskbarMiddle"] = Picture(8, 28, BROWN)
    images["TaskbarButtonNormal"] = box(24, 24, INK, OCHRE)
    images["TaskbarButtonHover"] = box(24, 24, INK, AMBER)
    images["TaskbarButtonMark"] = polygon(24, 24, [(16, 2), (22, 2), (22, 8)], AMBER_LIGHT)

    # A task-bar button's own bitmap in its four forms, for windows that show one.
    for state, border, inside in (("", INK, OCHRE), ("Focus", AMBER, OCHRE), ("Select", INK, DEEP),
                                  ("SelectFocus", AMBER, DEEP)):
        pic = box(64, 20, border, inside, 2)
        for x in range(8, 22):
            for y in range(5, 15):
                if x in (8, 21) or y in (5, 6, 14):
                    pic.set(x, y, LIGHT)
        for x in range(26, 58, 3):
            for y in range(8, 12):
                pic.set(x, y, LIGHT)
        images["TaskbarWindow" + state] = pic

    images["SliderThumbNormal"] = box(10, 18, INK, OCHRE)
    images["SliderThumbHover"] = box(10, 18, INK, AMBER)
    images["SliderTick"] = Picture(2, 6, SHADOW)
    images["SliderTrackLeft"] = box(4, 6, SHADOW, LIGHT)
    images["SliderTrackRight"] = box(4, 6, SHADOW, LIGHT)
    images["SlidertrackMiddle"] = edge([SHADOW, LIGHT, LIGHT, LIGHT, LIGHT, SHADOW], "Top", 8)
    images["ClockBackground"] = box(64, 20, INK, PARCHMENT)

    for kind in ("MouseArrow", "MouseTextBar", "MouseEsWeCursor", "MouseNoSoCursor", "MouseNeSwCursor",
                 "MouseNwSeCursor", "MouseMoveCursor"):
        images[kind] = cursor(kind)
    for name in SCROLL_CURSORS:
        images[name], OFFSETS[name] = scroll_cursor(name)
    images["Rotate"], OFFSETS["Rotate"] = rotate_cursor()
    # The input modes' cursors.
    images["MouseSelect"], OFFSETS["MouseSelect"] = select_cursor()
    images["MouseFoundations"], OFFSETS["MouseFoundations"] = foundations_cursor(False)
    images["MouseFoundationsNo"], OFFSETS["MouseFoundationsNo"] = foundations_cursor(True)
    menu_images(images)
    return images


def menu_images(images):
    """The menus' own pieces: the deactivated look of the city map's tutorial
    rows, the lists' selection brush and the briefings' arrow, cross and OK
    buttons in the four states of a standardised frame."""
    frame_family(images, "ButtonDesactived", [SHADOW, GREY, GREY, GREY_LIGHT], GREY, 0.1)
    images["Selection_Brush"] = fill(AMBER_LIGHT)
    shapes = {
        "ArrowRight": [(8, 11), (18, 11), (18, 6), (26, 15), (18, 24), (18, 19), (8, 19)],
        "ArrowLeft": [(26, 11), (16, 11), (16, 6), (8, 15), (16, 24), (16, 19), (26, 19)],
        "OK": [(7, 15), (11, 12), (15, 17), (24, 7), (27, 10), (15, 23)],
    }
    for state, ring, inside in (("Normal", INK, PARCHMENT), ("Focus", AMBER, AMBER_LIGHT),
                                ("Clicked", DEEP, TAN), ("Disabled", GREY, LIGHT)):
        for kind in ("ArrowRight", "ArrowLeft", "OK", "Cross"):
            pic = box(34, 30, ring, inside, 2)
            if kind == "Cross":
                for y in range(30):
                    for x in range(34):
                        if 9 <= x <= 25 and 6 <= y <= 23 and (abs((x - 9) - (y - 6)) <= 1 or abs((25 - x) - (y - 6)) <= 1):
                            pic.set(x, y, ring)
            else:
                mark = polygon(34, 30, shapes[kind], ring)
                for y in range(30):
                    for x in range(34):
                        if mark.get(x, y)[3]:
                            pic.set(x, y, mark.get(x, y))
            images["ButtonProject" + kind + state] = pic


# Where an image is drawn from the point it is shown at (cursors whose hot spot
# is not their top left corner).
OFFSETS = {}


# --- atlas -----------------------------------------------------------------

def pack(images, width=512, padding=2):
    """Shelf packing, tallest first. Each image is extruded by one pixel so that
    filtering at its edges does not pick up its neighbours."""
    order = sorted(images, key=lambda n: (-images[n].height, -images[n].width, n))
    x = y = padding
    shelf = 0
    places = {}
    for name in order:
        pic = images[name]
        if x + pic.width + padding > width:
            x = padding
            y += shelf + padding
            shelf = 0
        places[name] = (x, y)
        x += pic.width + padding
        shelf = max(shelf, pic.height)
    height = 1
    while height < y + shelf + padding:
        height *= 2
    atlas = Picture(width, height)
    for name, (px, py) in places.items():
        pic = images[name]
        for yy in range(-1, pic.height + 1):
            for xx in range(-1, pic.width + 1):
                sx = min(max(xx, 0), pic.width - 1)
                sy = min(max(yy, 0), pic.height - 1)
                atlas.set(px + xx, py + yy, pic.get(sx, sy))
    return atlas, places


def write_png_rows(path, rows):
    """An RGBA PNG of rows of (r, g, b, a) pixels, top row first: the one writer of every generating script."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for pixel in row:
            raw += bytes(pixel)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def write_png(path, pic):
    write_png_rows(path, pic.pixels)


# The window types of the module, as CEGUI's scheme lists them.
WINDOW_TYPES = [
    "StaticLayout", "StaticText", "StaticImage", "StaticImageEx", "Button", "ButtonEx", "MultiColumnListEx",
    "TreeViewMultiColumnListEx", "Titlebar", "CloseButton", "FrameWindow", "Editbox", "Checkbox", "TaskbarButton",
    "ProgressBar", "SliderThumb", "Slider", "VerticalScrollbarThumb", "VerticalScrollbar", "HorizontalScrollbarThumb",
    "HorizontalScrollbar", "Listbox", "ComboDropList", "Combobox", "WidgetDropDownList", "WidgetDropDownListbox",
    "MultiLineEditbox", "ListHeaderSegment", "ListHeader", "MultiColumnList", "TabControl", "TabButton", "TabPane",
    "Spinner", "ScrollablePane", "ScrolledContainer", "Tooltip", "TextItem", "TextItemEx", "MenubarItem",
    "PopupMenuItem", "Menubar", "PopupMenu", "Taskbar", "Clock", "TreeView", "ToggleButton", "RadioButton", "Diagram",
    "SmartButtonNodeItem", "MenuButton", "AnimatedStaticImage",
]


def main():
    os.makedirs(OUT, exist_ok=True)
    images = build_images()
    atlas, places = pack(images)
    write_png(os.path.join(OUT, "TambleLook.png"), atlas)

    lines = ['<?xml version="1.0" ?>',
             '<!-- Generated by tools/make_tamblelook.py; do not edit. -->',
             '<Imageset version="2" name="TambleLook" imagefile="TambleLook.png" '
             'nativeHorzRes="1024" nativeVertRes="768" autoScaled="false">']
    for name in sorted(images):
        x, y = places[name]
        pic = images[name]
        offset = ""
        if name in OFFSETS:
            offset = ' xOffset="%d" yOffset="%d"' % OFFSETS[name]
        lines.append('    <Image name="%s" xPos="%d" yPos="%d" width="%d" height="%d"%s />'
                     % (name, x, y, pic.width, pic.height, offset))
    lines.append('</Imageset>')
    with open(os.path.join(OUT, "TambleLook.imageset"), "w") as out:
        out.write("\n".join(lines) + "\n")

    with open(os.path.join(OUT, "TambleLook-10.font"), "w") as out:
        out.write('<?xml version="1.0" ?>\n'
                  '<!-- Generated by tools/make_tamblelook.py; do not edit.\n'
                  '     DejaVuSans.ttf comes from the fonts-dejavu-core package. -->\n'
                  '<Font version="3" name="TambleLook-10" filename="DejaVuSans.ttf" type="FreeType" size="10" '
                  'nativeHorzRes="1024" nativeVertRes="768" autoScaled="disabled" antiAlias="true" />\n')

    # A smaller face for labels that must fit narrow cells (the site's credits).
    with open(os.path.join(OUT, "TambleLook-8.font"), "w") as out:
        out.write('<?xml version="1.0" ?>\n'
                  '<!-- Generated by tools/make_tamblelook.py; do not edit.\n'
                  '     DejaVuSans.ttf comes from the fonts-dejavu-core package. -->\n'
                  '<Font version="3" name="TambleLook-8" filename="DejaVuSans.ttf" type="FreeType" size="8" '
                  'nativeHorzRes="1024" nativeVertRes="768" autoScaled="disabled" antiAlias="true" />\n')

    lines = ['<?xml version="1.0" ?>',
             '<!-- Generated by tools/make_tamblelook.py; do not edit. -->',
             '<GUIScheme version="5" name="TambleLook">',
             '    <Imageset filename="TambleLook.imageset" />',
             '    <Font filename="TambleLook-10.font" />',
             '    <Font filename="TambleLook-8.font" />',
             '    <WindowSet filename="CEGUITambleLook">']
    lines += ['        <WindowFactory name="TambleLook/%s" />' % name for name in WINDOW_TYPES]
    lines += ['    </WindowSet>', '</GUIScheme>']
    with open(os.path.join(OUT, "TambleLook.scheme"), "w") as out:
        out.write("\n".join(lines) + "\n")
    print("%d images on a %dx%d atlas" % (len(images), atlas.width, atlas.height))


if __name__ == "__main__":
    main()
