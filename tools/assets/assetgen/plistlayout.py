"""Builders for the property-list layout format of the toolkit's plist layers.

Every value is a string: pairs are "{x,y}", numbers and booleans are text.
Sub-sprites and rects always carry an explicit "index" (0..N-1 in the order
given), because the index is the node's tag and z-order and a dictionary's
enumeration order is not something the reader may rely on.
"""


def num(v):
    """A number as short, stable text: 12 -> "12", 0.5 -> "0.5"."""
    text = ("%.4f" % float(v)).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pair(x, y):
    return "{%s,%s}" % (num(x), num(y))


def _attributes(position=None, anchor=None, scale=None, rotation=None, visible=None,
                size=None, opacity=None):
    d = {}
    if position is not None:
        d["position"] = pair(*position)
    if anchor is not None:
        d["anchorPoint"] = pair(*anchor)
    if scale is not None:
        d["scale"] = num(scale)
    if rotation is not None:
        d["rotation"] = num(rotation)
    if visible is not None:
        d["visible"] = "true" if visible else "false"
    if size is not None:
        d["contentSize"] = pair(*size)
    if opacity is not None:
        d["opacity"] = num(opacity)
    return d


def sprite(filename, position, **attributes):
    """One sub-sprite entry; its index is filled in by `layer`."""
    d = {"filename": filename}
    d.update(_attributes(position=position, **attributes))
    return d


def rect(position, size):
    return {"position": pair(*position), "size": pair(*size)}


def layer(content_size, sprites, rects=(), filename=None, **attributes):
    """A plist layout: sprites and rects are lists of (name, entry) in index order."""
    top = {}
    if filename is not None:
        top["filename"] = filename
    top["contentSize"] = pair(*content_size)
    top.update(_attributes(**attributes))
    sub = {}
    for index, (name, entry) in enumerate(sprites):
        if name in sub:
            raise ValueError("duplicate sub-sprite name " + name)
        sub[name] = dict(entry, index=str(index))
    top["subSprite"] = sub
    if rects:
        rd = {}
        for index, (name, entry) in enumerate(rects):
            rd[name] = dict(entry, index=str(index))
        top["rects"] = rd
    return top
