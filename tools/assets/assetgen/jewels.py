"""Earrings, necklaces and tiaras in make-up space (y up): the make-up room
shows them on her head, the wardrobe and the show reuse the same pictures."""
import math

from . import draw as D
from . import face as F
from . import palette as P

METALS = [P.GOLD, P.rgb("d8d8e8"), P.rgb("f0b8a0")]


def gem_color(n):
    return F.spread(n, 22, 0.7, 0.95, 0.1)


def _gem(cr, x, y, r, color, shape):
    if shape == 0:
        D.circle(cr, x, y, r)
    elif shape == 1:
        D.polygon(cr, [(x, y + r), (x + r * 0.8, y), (x, y - r * 1.2), (x - r * 0.8, y)])
    elif shape == 2:
        D.star_path(cr, x, y, r * 1.2)
    else:
        cr.save()
        cr.translate(x, y)
        cr.scale(1, -1)
        D.heart_path(cr, 0, 0, r * 2.2)
        cr.restore()
    cr.set_source(D.radial(x - r * 0.3, y + r * 0.3, r * 1.4, P.lighter(color, 0.6), color))
    cr.fill_preserve()
    D.stroke(cr, P.darker(color, 0.45), 2.5)


def earrings(cr, n):
    metal = METALS[n % 3]
    color = gem_color(n)
    kind = (n - 1) % 4          # stud, drop, hoop, chandelier
    shape = ((n - 1) // 4) % 4
    for (x, y) in F.LOBES:
        D.circle(cr, x, y, 7)
        D.fill(cr, metal)
        if kind == 0:
            _gem(cr, x, y - 6, 16, color, shape)
        elif kind == 1:
            cr.move_to(x, y)
            cr.line_to(x, y - 40)
            D.stroke(cr, metal, 4)
            _gem(cr, x, y - 58, 18, color, shape)
        elif kind == 2:
            D.circle(cr, x, y - 34, 32)
            D.stroke(cr, metal, 7)
            _gem(cr, x, y - 66, 10, color, shape)
        else:
            for k, dx in enumerate((-18, 0, 18)):
                cr.move_to(x, y)
                cr.line_to(x + dx, y - 36 - (k == 1) * 20)
                D.stroke(cr, metal, 3)
                _gem(cr, x + dx, y - 44 - (k == 1) * 20, 10, color, shape)


def necklace(cr, n):
    """Chain from the sides of the neck, pendant low on the chest."""
    metal = METALS[(n + 1) % 3]
    color = gem_color(n + 5)
    kind = (n - 1) % 3           # chain + pendant, beads, collar
    shape = ((n - 1) // 3) % 4
    cx = 374.0
    if kind == 1:
        for k in range(15):
            a = math.pi * (0.1 + 0.8 * k / 14)
            x, y = cx - math.cos(a) * 90, 190 - math.sin(a) * 80
            D.circle(cr, x, y, 9)
            cr.set_source(D.radial(x - 3, y + 3, 12, P.WHITE, color if n % 2 else P.rgb("f4ecff")))
            cr.fill()
        _gem(cr, cx, 98, 16, color, shape)
        return
    if kind == 2:
        cr.move_to(cx - 62, 200)
        cr.curve_to(cx - 50, 140, cx + 50, 140, cx + 62, 200)
        D.stroke(cr, metal, 14)
        for k in range(5):
            _gem(cr, cx - 40 + k * 20, 152 - (2 - abs(k - 2)) * 3, 8, color, shape)
        return
    cr.move_to(cx - 62, 205)
    cr.curve_to(cx - 60, 120, cx - 20, 100, cx, 96)
    cr.curve_to(cx + 20, 100, cx + 60, 120, cx + 62, 205)
    D.stroke(cr, metal, 4)
    _gem(cr, cx, 78, 22, color, shape)


def tiara(cr, n, glint=False):
    """A band over the top of the hair with points and jewels; glint = only the sparkles."""
    cx, cy = 383.0, 850.0
    metal = METALS[(n + 2) % 3]
    color = gem_color(n + 11)
    peaks = 3 + (n - 1) % 5
    height = 40 + ((n - 1) // 5) * 10
    width = 170.0
    pts = []
    for i in range(peaks * 2 + 1):
        t = i / (peaks * 2.0)
        x = cx - width / 2 + width * t
        base = cy + 14 * math.sin(math.pi * t)
        up = height * (1 - 0.5 * abs(t - 0.5) * 2) if i % 2 == 1 else 8
        pts.append((x, base + up))
    if glint:
        for (x, y) in pts[1::2]:
            D.sparkle(cr, x, y + 8, 16, P.WHITE)
        D.sparkle(cr, cx, cy + height + 16, 24, P.WHITE)
        return
    cr.move_to(cx - width / 2, cy - 6)
    for p in pts:
        cr.line_to(*p)
    cr.line_to(cx + width / 2, cy - 6)
    cr.curve_to(cx + width / 4, cy + 6, cx - width / 4, cy + 6, cx - width / 2, cy - 6)
    cr.close_path()
    D.fill_grad(cr, cy + height, cy - 6, P.lighter(metal, 0.4), P.darker(metal, 0.15), preserve=True)
    D.stroke(cr, P.darker(metal, 0.5), 3)
    shape = (n - 1) % 4
    for (x, y) in pts[1::2]:
        _gem(cr, x, y - 10, 8, color, shape)
    _gem(cr, cx, cy + 14, 12, P.lighter(color, 0.2), (shape + 1) % 4)
