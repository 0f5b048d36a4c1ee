"""Renders a JSON UI layout roughly as the layout loader places it, for the
contact sheets: child position = (x + parent width x parent anchor x, y + ...)
in the parent's space (y up), pictures drawn at their anchor and scale, panels
outlined, labels as text. Hidden nodes are skipped."""
import json
import os

import cairo

_cache = {}


def _picture(pack, rel):
    if rel not in _cache:
        path = os.path.join(pack, rel)
        _cache[rel] = cairo.ImageSurface.create_from_png(path) if os.path.exists(path) else None
    return _cache[rel]


def _opt(o, key, default):
    for k, v in o.items():
        if k.lower() == key.lower():
            return v
    return default


def _size(pack, w):
    o, kind = w["options"], w["classname"]
    if kind == "ImageView" or kind == "Button":
        data = _opt(o, "fileNameData", None) or _opt(o, "normalData", None)
        pic = _picture(pack, data["path"]) if data else None
        if pic is not None and _opt(o, "ignoreSize", True):
            return pic.get_width(), pic.get_height(), pic
        return _opt(o, "width", 0), _opt(o, "height", 0), pic
    return _opt(o, "width", 0), _opt(o, "height", 0), None


def _draw(cr, pack, w, parent_size, parent_anchor, show_hidden):
    o = w["options"]
    if _opt(o, "visible", True) is not True and not show_hidden:
        return
    width, height, pic = _size(pack, w)
    ax, ay = _opt(o, "anchorPointX", 0.5), _opt(o, "anchorPointY", 0.5)
    x = _opt(o, "x", 0) + parent_size[0] * parent_anchor[0]
    y = _opt(o, "y", 0) + parent_size[1] * parent_anchor[1]
    cr.save()
    cr.translate(x, y)
    cr.scale(_opt(o, "scaleX", 1), _opt(o, "scaleY", 1))
    cr.translate(-ax * width, -ay * height)  # now at the node's bottom-left, y up
    kids = sorted(enumerate(w.get("children", [])),
                  key=lambda kv: (_opt(kv[1]["options"], "ZOrder", 0), kv[0]))
    below = [k for _, k in kids if _opt(k["options"], "ZOrder", 0) < 0]
    above = [k for _, k in kids if _opt(k["options"], "ZOrder", 0) >= 0]
    for k in below:
        _draw(cr, pack, k, (width, height), (ax, ay), show_hidden)
    if pic is not None:
        cr.save()
        cr.translate(0, height)
        cr.scale(width / pic.get_width(), -height / pic.get_height())
        cr.set_source_surface(pic, 0, 0)
        cr.paint()
        cr.restore()
    elif w["classname"] == "Label":
        cr.save()
        cr.scale(1, -1)
        cr.select_font_face("Liberation Sans", 0, 1)
        cr.set_font_size(_opt(o, "fontSize", 20))
        cr.set_source_rgb(_opt(o, "colorR", 255) / 255., _opt(o, "colorG", 255) / 255.,
                          _opt(o, "colorB", 255) / 255.)
        text = _opt(o, "text", "") or "[%s]" % _opt(o, "name", "")
        e = cr.text_extents(text)
        cr.move_to(width / 2 - e.width / 2 - e.x_bearing, -height / 2 + e.height / 2)
        cr.show_text(text)
        cr.restore()
    elif w["classname"] == "Panel" and parent_size != (0, 0):
        cr.rectangle(0, 0, width, height)
        cr.set_source_rgba(0, 0.4, 1, 0.5)
        cr.set_line_width(2)
        cr.stroke()
    for k in above:
        _draw(cr, pack, k, (width, height), (ax, ay), show_hidden)
    cr.restore()


def render(pack, layout_rel, size=(768, 1024), show_hidden=False, backdrop=(0.2, 0.2, 0.25)):
    data = json.load(open(os.path.join(pack, layout_rel), encoding="utf-8"))
    root = data["widgetTree"]
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, *size)
    cr = cairo.Context(surface)
    cr.set_source_rgb(*backdrop)
    cr.paint()
    o = root["options"]
    rw, rh = _opt(o, "width", size[0]), _opt(o, "height", size[1])
    cr.translate((size[0] - rw) / 2.0, size[1] - (size[1] - rh) / 2.0)
    cr.scale(1, -1)
    root = dict(root, options=dict(o, x=0, y=0, anchorPointX=0, anchorPointY=0))
    _draw(cr, pack, root, (0, 0), (0, 0), show_hidden)
    return surface
