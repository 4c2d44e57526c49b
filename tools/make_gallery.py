#!/usr/bin/env python3
"""Writes Data/Interface/Gallery.layout: one window of every "TambleLook" type
in a grid, each under a caption naming its type.

The widget of a type is named "Gallery" followed by the type, its caption the
same followed by "Caption". Run from anywhere: python3 tools/make_gallery.py
"""
import os
from xml.sax.saxutils import quoteattr

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "Data", "Interface", "Gallery.layout")

COLUMNS = 6
CELL_WIDTH, CELL_HEIGHT = 170, 85
CAPTION_HEIGHT = 18
MARGIN = 7

# Each type with the properties that make it show something, and its children
# as (type, name, properties, children); sizes are the cell's unless given.
# The tree beside its list sizes itself wider than a cell: it ends a row.
GALLERY = [
    ("StaticLayout", {"BackgroundEnabled": "True"}, []),
    ("StaticText", {"Text": "Static text"}, []),
    ("StaticImage", {"Image": "TambleLook/ClockBackground"}, []),
    ("StaticImageEx", {"Image": "TambleLook/TaskbarButtonNormal", "FrameEnabled": "True"}, []),
    ("Button", {"Text": "Button", "TooltipText": "A tip of the button"}, []),
    ("ButtonEx", {"Text": "Extended"}, []),
    ("MultiColumnListEx", {}, []),
    ("Editbox", {"Text": "Edit box"}, []),
    ("Titlebar", {"Text": "Title bar"}, []),
    ("CloseButton", {"Size": "{{0,24},{0,24}}"}, []),
    ("FrameWindow", {"Text": "Frame window"}, []),
    ("TreeViewMultiColumnListEx", {}, []),
    ("Checkbox", {"Text": "Check box", "Selected": "True"}, []),
    ("TaskbarButton", {"Text": "Task"}, []),
    ("ProgressBar", {"CurrentProgress": "0.6", "ImageLeft": "TambleLook/ButtonArrowFocusLeft",
                     "ImageMiddle": "TambleLook/ButtonArrowFocusTop", "ImageRight": "TambleLook/ButtonArrowFocusRight"},
     []),
    ("SliderThumb", {"Size": "{{0,10},{0,18}}"}, []),
    ("Slider", {"MaximumValue": "100", "ClickStepSize": "10", "CurrentValue": "40"}, []),
    ("VerticalScrollbarThumb", {"Size": "{{0,20},{0,50}}"}, []),
    ("VerticalScrollbar", {"Size": "{{0,20},{1,0}}", "DocumentSize": "100", "PageSize": "30"}, []),
    ("HorizontalScrollbarThumb", {"Size": "{{0,60},{0,20}}"}, []),
    ("HorizontalScrollbar", {"Size": "{{1,0},{0,20}}", "DocumentSize": "100", "PageSize": "30"}, []),
    ("Listbox", {}, []),
    ("ComboDropList", {"Visible": "True"}, []),
    ("Combobox", {"Text": "Combo box"}, []),
    ("WidgetDropDownList", {}, []),
    ("WidgetDropDownListbox", {}, []),
    ("MultiLineEditbox", {"Text": "Several lines\nof text\nto edit"}, []),
    ("ListHeaderSegment", {"Size": "{{1,0},{0,22}}", "Text": "Segment"}, []),
    ("ListHeader", {"Size": "{{1,0},{0,22}}"}, []),
    ("MultiColumnList", {}, []),
    ("TabControl", {"TabHeight": "{0,24}"},
     [("DefaultWindow", "GallerySite", {"Text": "Site"}, []),
      ("DefaultWindow", "GalleryCrew", {"Text": "Crew"}, [])]),
    ("TabButton", {"Size": "{{0,70},{0,24}}", "Text": "Tab"}, []),
    ("TabPane", {}, []),
    ("Spinner", {"Size": "{{0,90},{0,26}}", "CurrentValue": "12"}, []),
    ("ScrollablePane", {},
     [("TambleLook/StaticImage", "GalleryPaneContent",
       {"Area": "{{0,0},{0,0},{0,300},{0,160}}", "Image": "TambleLook/ClockBackground"}, [])]),
    ("ScrolledContainer", {},
     [("TambleLook/StaticImage", "GalleryContainerContent",
       {"Area": "{{0,0},{0,0},{0,120},{0,60}}", "Image": "TambleLook/ClockBackground"}, [])]),
    ("Tooltip", {"Text": "Tooltip"}, []),
    ("TextItem", {"Text": "Text item"}, []),
    ("TextItemEx", {"Text": "A text item\nthat scrolls\nits lines\nwhen they\ndo not fit"}, []),
    ("MenubarItem", {"Size": "{{0,80},{0,20}}", "Text": "Menu item"}, []),
    ("PopupMenuItem", {"Size": "{{0,120},{0,20}}", "Text": "Pop-up item"}, []),
    ("Menubar", {"Size": "{{1,0},{0,24}}"},
     [("TambleLook/MenubarItem", "GalleryMenuSite", {"Text": "Site"}, []),
      ("TambleLook/MenubarItem", "GalleryMenuCrews", {"Text": "Crews"}, [])]),
    ("PopupMenu", {"Visible": "True"},
     [("TambleLook/PopupMenuItem", "GalleryPopupHire", {"Text": "Hire"}, []),
      ("TambleLook/PopupMenuItem", "GalleryPopupFire", {"Text": "Dismiss"}, [])]),
    ("Taskbar", {}, []),
    ("Clock", {}, []),
    ("TreeView", {}, []),
    ("ToggleButton", {"Text": "Toggle"}, []),
    ("RadioButton", {"Text": "Radio"}, []),
    ("Diagram", {}, []),
    ("SmartButtonNodeItem", {"Text": "Smart node"}, []),
    ("MenuButton", {"Size": "{{0,140},{0,24}}", "Text": "Menu button"}, []),
    ("AnimatedStaticImage", {"Image": "TambleLook/TaskbarButtonHover"}, []),
]


def window(lines, indent, kind, name, properties, children):
    pad = "    " * indent
    lines.append('%s<Window type=%s name=%s>' % (pad, quoteattr(kind), quoteattr(name)))
    for key, value in properties.items():
        lines.append('%s    <Property name=%s value=%s />' % (pad, quoteattr(key), quoteattr(value)))
    for child in children:
        window(lines, indent + 1, *child)
    lines.append('%s</Window>' % pad)


def main():
    lines = ['<?xml version="1.0" ?>',
             '<!-- Generated by tools/make_gallery.py; do not edit. -->',
             '<GUILayout version="4">',
             '    <Window type="DefaultWindow" name="GalleryRoot">',
             '        <Property name="Area" value="{{0,0},{0,0},{1,0},{1,0}}" />']
    for index, (kind, properties, children) in enumerate(GALLERY):
        x = MARGIN + (index % COLUMNS) * CELL_WIDTH
        y = MARGIN + (index // COLUMNS) * CELL_HEIGHT
        width, height = CELL_WIDTH - 2 * MARGIN, CELL_HEIGHT - CAPTION_HEIGHT - MARGIN
        window(lines, 2, "TambleLook/StaticText", "Gallery%sCaption" % kind,
               {"Area": "{{0,%d},{0,%d},{0,%d},{0,%d}}" % (x, y, x + width, y + CAPTION_HEIGHT),
                "FrameEnabled": "False", "HorzFormatting": "HorzCentred", "Text": kind}, [])
        cell = {"Position": "{{0,%d},{0,%d}}" % (x, y + CAPTION_HEIGHT),
                "Size": "{{0,%d},{0,%d}}" % (width, height)}
        if "Size" in properties:
            # Sizes relative to the cell, as the widget's own.
            w, h = properties["Size"].strip("{}").split("},{")
            ws, wo = (float(v) for v in w.split(","))
            hs, ho = (float(v) for v in h.split(","))
            cell["Size"] = "{{0,%d},{0,%d}}" % (ws * width + wo, hs * height + ho)
        cell.update({k: v for k, v in properties.items() if k != "Size"})
        window(lines, 2, "TambleLook/" + kind, "Gallery" + kind, cell, children)
    lines += ['    </Window>', '</GUILayout>']
    with open(OUT, "w") as out:
        out.write("\n".join(lines) + "\n")
    print("%d types in %s" % (len(GALLERY), os.path.relpath(OUT, ROOT)))


if __name__ == "__main__":
    main()
