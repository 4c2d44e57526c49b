#!/usr/bin/env python3
"""The CEGUI layout writer the interface scripts share: a window is a tuple
(kind, name, properties, children), a property named "UserString:Name" being
the window's user string Name; a layout file holds one root window under
its script's header and a comment. Only the standard library is used."""
import os
from xml.sax.saxutils import quoteattr


def window(kind, name, props=None, children=()):
    return (kind, name, props or {}, list(children))


def write_window(lines, node, depth):
    kind, name, props, children = node
    pad = "    " * depth
    lines.append('%s<Window type="%s" name=%s>' % (pad, kind, quoteattr(name)))
    for key in sorted(props):
        # "UserString:Name" is a user string of the window, not a property.
        if key.startswith("UserString:"):
            lines.append('%s    <UserString name="%s" value=%s />' % (pad, key[11:], quoteattr(props[key])))
        else:
            lines.append('%s    <Property name="%s" value=%s />' % (pad, key, quoteattr(props[key])))
    for child in children:
        write_window(lines, child, depth + 1)
    lines.append("%s</Window>" % pad)


def write_layout_file(path, header, comment, root):
    """Writes the layout at path (its folder made when missing)."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', header, "<!-- %s -->" % comment, '<GUILayout version="4">']
    write_window(lines, root, 1)
    lines.append("</GUILayout>")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")
