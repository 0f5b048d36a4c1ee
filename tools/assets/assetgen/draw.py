"""Cairo drawing helpers shared by every art module.

All painters take a cairo context whose origin is the picture's top-left
corner (cairo's y axis points down). Pictures are written with cairo's PNG
writer, which stores no time stamp, so the same painter gives the same bytes.
"""
import math
import os

import cairo

from . import palette as P

FONT = "Liberation Sans"


def render_png(path, width, height, painter, opaque, args, kwargs):
    fmt = cairo.FORMAT_RGB24 if opaque else cairo.FORMAT_ARGB32
    surface = cairo.ImageSurface(fmt, int(width), int(height))
    cr = cairo.Context(surface)
    cr.set_antialias(cairo.ANTIALIAS_GOOD)
    painter(cr, width, height, *args, **kwargs)
    surface.flush()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    surface.write_to_png(path)


# -- paths --------------------------------------------------------------------
def rounded_rect(cr, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    cr.close_path()


def star_path(cr, cx, cy, r_out, r_in=None, points=5, rotation=0.0):
    r_in = r_out * 0.45 if r_in is None else r_in
    for i in range(points * 2):
        a = rotation - math.pi / 2 + i * math.pi / points
        r = r_out if i % 2 == 0 else r_in
        (cr.move_to if i == 0 else cr.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    cr.close_path()


def heart_path(cr, cx, cy, size):
    s = size / 2.0
    cr.move_to(cx, cy + s * 0.9)
    cr.curve_to(cx - s * 1.4, cy - s * 0.1, cx - s * 0.7, cy - s * 1.2, cx, cy - s * 0.45)
    cr.curve_to(cx + s * 0.7, cy - s * 1.2, cx + s * 1.4, cy - s * 0.1, cx, cy + s * 0.9)
    cr.close_path()


def circle(cr, cx, cy, r):
    cr.new_sub_path()
    cr.arc(cx, cy, r, 0, 2 * math.pi)


def oval(cr, cx, cy, rx, ry):
    """An ellipse of radii rx, ry centred at (cx, cy), as a closed sub-path."""
    cr.save()
    cr.translate(cx, cy)
    cr.scale(rx, ry)
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()


def polygon(cr, points):
    for i, (x, y) in enumerate(points):
        (cr.move_to if i == 0 else cr.line_to)(x, y)
    cr.close_path()


# -- fills --------------------------------------------------------------------
def vgrad(y0, y1, top, bottom, alpha=1.0):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgba(0, *top, alpha)
    g.add_color_stop_rgba(1, *bottom, alpha)
    return g


def fill_grad(cr, y0, y1, top, bottom, alpha=1.0, preserve=False):
    cr.set_source(vgrad(y0, y1, top, bottom, alpha))
    cr.fill_preserve() if preserve else cr.fill()


def radial(cx, cy, r, inner, outer, a_in=1.0, a_out=1.0):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, *inner, a_in)
    g.add_color_stop_rgba(1, *outer, a_out)
    return g


def stroke(cr, color, width, alpha=1.0, preserve=False):
    cr.set_source_rgba(*color, alpha)
    cr.set_line_width(width)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.stroke_preserve() if preserve else cr.stroke()


def fill(cr, color, alpha=1.0, preserve=False):
    cr.set_source_rgba(*color, alpha)
    cr.fill_preserve() if preserve else cr.fill()


def glossy_panel(cr, x, y, w, h, r, color, border=None, border_w=4):
    """A rounded panel with a vertical gradient, a soft top shine and a border."""
    rounded_rect(cr, x, y, w, h, r)
    fill_grad(cr, y, y + h, P.lighter(color, 0.35), P.darker(color, 0.12), preserve=True)
    stroke(cr, border or P.darker(color, 0.35), border_w)
    rounded_rect(cr, x + border_w, y + border_w, w - 2 * border_w, h * 0.45, max(1, r - border_w))
    g = cairo.LinearGradient(0, y, 0, y + h * 0.45)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.55)
    g.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    cr.set_source(g)
    cr.fill()


# -- text ---------------------------------------------------------------------
def text(cr, s, cx, cy, size, color=P.WHITE, bold=True, outline=None, outline_w=None, max_w=None,
         align="center"):
    """Draw s with its centre (or left/right edge, by align) at (cx, cy), shrinking to max_w."""
    cr.select_font_face(FONT, cairo.FONT_SLANT_NORMAL,
                        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(size)
    ext = cr.text_extents(s)
    if max_w and ext.width > max_w:
        size = size * max_w / ext.width
        cr.set_font_size(size)
        ext = cr.text_extents(s)
    if align == "left":
        x = cx - ext.x_bearing
    elif align == "right":
        x = cx - ext.x_bearing - ext.width
    else:
        x = cx - ext.x_bearing - ext.width / 2.0
    y = cy - ext.y_bearing - ext.height / 2.0
    cr.move_to(x, y)
    cr.text_path(s)
    if outline:
        stroke(cr, outline, outline_w or max(2.0, size / 7.0), preserve=True)
    fill(cr, color)


# -- icons: drawn in a box of side `size` centred at (cx, cy) ------------------
def icon(cr, name, cx, cy, size, color=P.WHITE):
    cr.save()
    cr.translate(cx, cy)
    cr.scale(size / 100.0, size / 100.0)
    ICONS[name](cr, color)
    cr.restore()


def _i_home(cr, c):
    polygon(cr, [(-40, -2), (0, -40), (40, -2), (28, -2), (28, 36), (-28, 36), (-28, -2)])
    fill(cr, c)
    rounded_rect(cr, -9, 10, 18, 26, 3)
    fill(cr, P.ROSE)


def _i_note(cr, c):
    circle(cr, -18, 26, 13)
    circle(cr, 22, 18, 13)
    fill(cr, c)
    polygon(cr, [(-8, 26), (-8, -30), (32, -40), (32, 18), (28, 18), (28, -26), (-4, -18), (-4, 26)])
    fill(cr, c)


def _i_note_off(cr, c):
    _i_note(cr, c)
    cr.move_to(-38, -38)
    cr.line_to(38, 38)
    stroke(cr, P.RED, 12)


def _i_camera(cr, c):
    rounded_rect(cr, -42, -24, 84, 58, 10)
    fill(cr, c)
    rounded_rect(cr, -16, -36, 32, 16, 4)
    fill(cr, c)
    circle(cr, 0, 5, 20)
    fill(cr, P.INK)
    circle(cr, 0, 5, 12)
    fill(cr, P.SKY)
    circle(cr, 28, -12, 5)
    fill(cr, P.GOLD)


def _i_star(cr, c):
    star_path(cr, 0, 4, 44)
    fill(cr, c)


def _i_info(cr, c):
    circle(cr, 0, -28, 10)
    fill(cr, c)
    rounded_rect(cr, -9, -10, 18, 50, 5)
    fill(cr, c)


def _i_menu(cr, c):
    for y in (-26, 0, 26):
        rounded_rect(cr, -36, y - 7, 72, 14, 7)
        fill(cr, c)


def _i_close(cr, c):
    cr.move_to(-28, -28)
    cr.line_to(28, 28)
    cr.move_to(28, -28)
    cr.line_to(-28, 28)
    stroke(cr, c, 16)


def _i_back(cr, c):
    polygon(cr, [(-40, 0), (-6, -34), (-6, -14), (38, -14), (38, 14), (-6, 14), (-6, 34)])
    fill(cr, c)


def _i_mail(cr, c):
    rounded_rect(cr, -40, -28, 80, 56, 6)
    fill(cr, c)
    cr.move_to(-38, -24)
    cr.line_to(0, 6)
    cr.line_to(38, -24)
    stroke(cr, P.ROSE, 6)


def _i_share(cr, c):
    for x, y in ((-24, 0), (24, -26), (24, 26)):
        circle(cr, x, y, 12)
        fill(cr, c)
    cr.move_to(-24, 0)
    cr.line_to(24, -26)
    cr.move_to(-24, 0)
    cr.line_to(24, 26)
    stroke(cr, c, 7)


def _i_photos(cr, c):
    rounded_rect(cr, -40, -30, 80, 60, 6)
    fill(cr, c)
    polygon(cr, [(-32, 22), (-8, -8), (8, 8), (18, -2), (32, 22)])
    fill(cr, P.GREEN)
    circle(cr, 18, -16, 7)
    fill(cr, P.GOLD)


def _i_games(cr, c):
    rounded_rect(cr, -42, -22, 84, 48, 20)
    fill(cr, c)
    for dx, dy in ((-22, 2),):
        cr.rectangle(dx - 10, dy - 3, 20, 6)
        cr.rectangle(dx - 3, dy - 10, 6, 20)
        fill(cr, P.INK)
    circle(cr, 18, -4, 6)
    circle(cr, 28, 8, 6)
    fill(cr, P.RED)


def _i_crown(cr, c):
    crown_path(cr, 0, 0, 90, 70)
    fill(cr, c)


def _i_heart(cr, c):
    heart_path(cr, 0, 2, 80)
    fill(cr, c)


def _i_gift(cr, c):
    rounded_rect(cr, -36, -10, 72, 46, 4)
    fill(cr, c)
    rounded_rect(cr, -42, -24, 84, 16, 4)
    fill(cr, c)
    cr.rectangle(-6, -24, 12, 60)
    fill(cr, P.RED)
    circle(cr, -12, -30, 9)
    circle(cr, 12, -30, 9)
    stroke(cr, P.RED, 6)


def _i_scroll(cr, c):
    rounded_rect(cr, -30, -40, 60, 80, 6)
    fill(cr, c)
    for y in (-22, -6, 10, 26):
        cr.move_to(-18, y)
        cr.line_to(18, y)
    stroke(cr, P.GREY, 5)


def _i_thumb(cr, c):
    heart_path(cr, 0, 0, 78)
    fill(cr, c)
    star_path(cr, 28, -28, 14)
    fill(cr, P.GOLD)


def _i_ok(cr, c):
    cr.move_to(-30, 2)
    cr.line_to(-8, 24)
    cr.line_to(32, -22)
    stroke(cr, c, 16)


ICONS = {
    "home": _i_home, "music": _i_note, "music_off": _i_note_off, "camera": _i_camera,
    "star": _i_star, "info": _i_info, "menu": _i_menu, "close": _i_close, "back": _i_back,
    "mail": _i_mail, "share": _i_share, "photos": _i_photos, "games": _i_games,
    "crown": _i_crown, "heart": _i_heart, "gift": _i_gift, "scroll": _i_scroll,
    "like": _i_thumb, "ok": _i_ok,
}


# -- composite pieces -----------------------------------------------------------
def crown_path(cr, cx, cy, w, h):
    x0, y0 = cx - w / 2.0, cy - h / 2.0
    polygon(cr, [(x0, y0 + h), (x0, y0 + h * 0.25), (x0 + w * 0.25, y0 + h * 0.55),
                 (cx, y0), (x0 + w * 0.75, y0 + h * 0.55), (x0 + w, y0 + h * 0.25),
                 (x0 + w, y0 + h)])


def round_button(cr, w, h, color, icon_name=None, label=None, state="normal"):
    """A round glossy button filling the picture; states: normal, selected, disabled, opened."""
    if state == "disabled":
        color = P.GREY
    elif state == "selected":
        color = P.darker(color, 0.2)
    r = min(w, h) / 2.0 - 3
    cx, cy = w / 2.0, h / 2.0
    circle(cr, cx, cy + 2, r)
    fill(cr, P.INK, 0.25)
    circle(cr, cx, cy, r - 1)
    cr.set_source(radial(cx, cy - r * 0.4, r * 1.4, P.lighter(color, 0.45), P.darker(color, 0.1)))
    cr.fill_preserve()
    stroke(cr, P.WHITE, max(2.0, r * 0.09))
    if state == "opened":
        circle(cr, cx, cy, r - r * 0.16)
        stroke(cr, P.GOLD, max(2.0, r * 0.08))
    if icon_name:
        size = r * (1.05 if label is None else 0.85)
        icon(cr, icon_name, cx, cy - (r * 0.18 if label else 0), size)
    if label:
        text(cr, label, cx, cy + r * 0.55, r * 0.32, P.WHITE, outline=P.darker(color, 0.4),
             max_w=r * 1.5)


def pill_button(cr, w, h, color, label, state="normal", icon_name=None):
    """A rounded-rectangle button with a centred label (and optional icon on the left)."""
    if state == "disabled":
        color = P.GREY
    elif state == "selected":
        color = P.darker(color, 0.2)
    glossy_panel(cr, 2, 2, w - 4, h - 5, (h - 5) / 2.0, color, border=P.WHITE, border_w=max(2, h // 16))
    tx = w / 2.0
    if icon_name:
        icon(cr, icon_name, h * 0.55, h / 2.0, h * 0.55)
        tx = w / 2.0 + h * 0.25
    text(cr, label, tx, h / 2.0, h * 0.42, P.WHITE, outline=P.darker(color, 0.45),
         max_w=w - h * (1.2 if icon_name else 0.6))


def numbered_thumb(cr, w, h, number, color, caption=None, motif=None):
    """A framed card with a big readable number: the stand-in for any numbered item."""
    glossy_panel(cr, 3, 3, w - 6, h - 6, min(w, h) * 0.12, color, border=P.WHITE,
                 border_w=max(2, min(w, h) // 30))
    if motif:
        motif(cr, w, h, color)
    label = "%d" % number if isinstance(number, int) else str(number)
    text(cr, label, w / 2.0, h * (0.45 if caption else 0.5), min(w, h) * 0.42, P.WHITE,
         outline=P.darker(color, 0.5), max_w=w * 0.8)
    if caption:
        text(cr, caption, w / 2.0, h * 0.82, min(w, h) * 0.14, P.WHITE,
             outline=P.darker(color, 0.5), max_w=w * 0.85)


def dialog_panel(cr, x, y, w, h, color=P.PINK, title=None, title_size=44):
    """A dialog card: cream body, coloured rim and an optional title ribbon."""
    rounded_rect(cr, x + 4, y + 8, w - 8, h - 8, 36)
    fill(cr, P.INK, 0.25)
    rounded_rect(cr, x, y, w - 8, h - 8, 36)
    fill_grad(cr, y, y + h, P.lighter(color, 0.25), P.darker(color, 0.15), preserve=True)
    stroke(cr, P.WHITE, 6)
    rounded_rect(cr, x + 22, y + 22, w - 52, h - 52, 24)
    fill_grad(cr, y, y + h, P.WHITE, P.CREAM)
    if title:
        rw = w * 0.7
        rounded_rect(cr, x + (w - 8 - rw) / 2.0, y - 8, rw, title_size * 1.6, title_size * 0.6)
        fill_grad(cr, y - 8, y + title_size * 1.6, P.lighter(color, 0.1), P.darker(color, 0.25),
                  preserve=True)
        stroke(cr, P.WHITE, 5)
        text(cr, title, x + (w - 8) / 2.0, y - 8 + title_size * 0.8, title_size, P.WHITE,
             outline=P.darker(color, 0.5), max_w=rw - 30)


def sparkle(cr, cx, cy, r, color=P.WHITE, alpha=1.0):
    star_path(cr, cx, cy, r, r * 0.22, points=4)
    fill(cr, color, alpha)


def soft_dot(cr, w, h, color=P.WHITE, hardness=0.0):
    """A round white dab fading to transparent: particle textures and brushes."""
    cx, cy, r = w / 2.0, h / 2.0, min(w, h) / 2.0
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, *color, 1.0)
    g.add_color_stop_rgba(max(0.0, min(0.99, hardness)), *color, 1.0)
    g.add_color_stop_rgba(1, *color, 0.0)
    cr.set_source(g)
    circle(cr, cx, cy, r)
    cr.fill()
