"""Builders for the JSON UI layout format the toolkit's layout loader reads.

A layout is {"widgetTree": root}; every widget is {"classname", "options",
"children"}. Panels get anchor (0, 0) and an explicit size, so a child's x/y are
measured from its parent's bottom-left corner. "visible" is always written,
because the loader treats only the literal true as visible.
"""


def _widget(classname, name, x, y, z, anchor, visible, tag, scale, children, extra):
    """`scale` is one factor or an (x, y) pair."""
    sx, sy = scale if isinstance(scale, tuple) else (scale, scale)
    options = {"name": name, "x": x, "y": y, "ZOrder": z,
               "anchorPointX": anchor[0], "anchorPointY": anchor[1],
               "scaleX": sx, "scaleY": sy, "visible": bool(visible)}
    if tag is not None:
        options["tag"] = tag
    options.update(extra)
    return {"classname": classname, "options": options, "children": list(children)}


def panel(name, width, height, x=0, y=0, z=0, children=(), visible=True, tag=None,
          anchor=(0, 0), clip=False):
    return _widget("Panel", name, x, y, z, anchor, visible, tag, 1,
                   children, {"width": width, "height": height, "clipAble": clip})


def image(name, path, x, y, z=0, anchor=(0.5, 0.5), visible=True, tag=None, scale=1,
          children=(), size=None):
    extra = {}
    if path is not None:
        extra["fileNameData"] = {"path": path}
    if size is not None:
        extra.update({"ignoreSize": False, "width": size[0], "height": size[1]})
    return _widget("ImageView", name, x, y, z, anchor, visible, tag, scale, children, extra)


def button(name, normal, x, y, z=0, pressed=None, disabled=None, anchor=(0.5, 0.5),
           visible=True, tag=None, scale=1, text=None, font="Arial", font_size=20,
           text_color=(255, 255, 255)):
    extra = {"normalData": {"path": normal}}
    if pressed:
        extra["pressedData"] = {"path": pressed}
    if disabled:
        extra["disabledData"] = {"path": disabled}
    if text is not None:
        extra.update({"text": text, "fontName": font, "fontSize": font_size,
                      "textColorR": text_color[0], "textColorG": text_color[1],
                      "textColorB": text_color[2]})
    return _widget("Button", name, x, y, z, anchor, visible, tag, scale, (), extra)


def label(name, text, x, y, z=0, font="Arial", size=28, color=(255, 255, 255),
          anchor=(0.5, 0.5), visible=True, area=(0, 0), halign=1, valign=1, tag=None):
    extra = {"text": text, "fontName": font, "fontSize": size,
             "colorR": color[0], "colorG": color[1], "colorB": color[2], "opacity": 255,
             "areaWidth": area[0], "areaHeight": area[1],
             "hAlignment": halign, "vAlignment": valign}
    return _widget("Label", name, x, y, z, anchor, visible, tag, 1, (), extra)


def layout(root):
    if root.get("classname") != "Panel":
        raise ValueError("a layout's root widget must be a Panel")
    return {"widgetTree": root}


def walk(widget):
    """Depth-first pre-order, the loader's lookup order."""
    yield widget
    for child in widget.get("children", []):
        yield from walk(child)
