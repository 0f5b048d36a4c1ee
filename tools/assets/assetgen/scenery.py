"""Backgrounds shared by several screens: skies, castles, hills, meadows."""
import math
import random

from . import draw as D
from . import palette as P


def sky(cr, w, h, top=P.rgb("8fb8ff"), bottom=P.rgb("ffd6ec")):
    cr.rectangle(0, 0, w, h)
    D.fill_grad(cr, 0, h, top, bottom)


def rays(cr, cx, cy, r, count=16, alpha=0.12):
    for i in range(count):
        a0 = i * 2 * math.pi / count
        a1 = a0 + math.pi / count
        cr.move_to(cx, cy)
        cr.line_to(cx + r * math.cos(a0), cy + r * math.sin(a0))
        cr.line_to(cx + r * math.cos(a1), cy + r * math.sin(a1))
        cr.close_path()
    D.fill(cr, P.WHITE, alpha)


def cloud(cr, cx, cy, s, alpha=0.9):
    for dx, dy, r in ((-0.6, 0.1, 0.45), (0, -0.15, 0.6), (0.6, 0.1, 0.45), (0.25, 0.2, 0.4),
                      (-0.25, 0.2, 0.4)):
        D.circle(cr, cx + dx * s, cy + dy * s, r * s)
    D.fill(cr, P.WHITE, alpha)


def castle(cr, cx, base_y, s, color=P.rgb("f6e3ff"), roof=P.ROSE, windows=P.GOLD):
    """A fairy-tale castle standing on base_y, about 4 s tall."""
    edge = P.darker(color, 0.35)

    def tower(x, w, h):
        cr.rectangle(x - w / 2, base_y - h, w, h)
        D.fill_grad(cr, base_y - h, base_y, P.lighter(color, 0.3), color, preserve=True)
        D.stroke(cr, edge, max(1.5, s * 0.03))
        D.polygon(cr, [(x - w * 0.65, base_y - h), (x, base_y - h - w * 1.1), (x + w * 0.65, base_y - h)])
        D.fill_grad(cr, base_y - h - w * 1.1, base_y - h, P.lighter(roof, 0.2), roof, preserve=True)
        D.stroke(cr, P.darker(roof, 0.4), max(1.5, s * 0.03))
        D.polygon(cr, [(x, base_y - h - w * 1.1), (x, base_y - h - w * 1.1 - s * 0.35),
                       (x + s * 0.25, base_y - h - w * 1.1 - s * 0.25), (x, base_y - h - w * 1.1 - s * 0.18)])
        D.fill(cr, P.GOLD)
        D.rounded_rect(cr, x - w * 0.15, base_y - h * 0.8, w * 0.3, h * 0.18, w * 0.15)
        D.fill(cr, windows)

    cr.rectangle(cx - 1.6 * s, base_y - 1.8 * s, 3.2 * s, 1.8 * s)
    D.fill_grad(cr, base_y - 1.8 * s, base_y, P.lighter(color, 0.2), color, preserve=True)
    D.stroke(cr, edge, max(1.5, s * 0.03))
    for i in range(8):  # battlements
        cr.rectangle(cx - 1.6 * s + i * 0.4 * s + 0.05 * s, base_y - 2.0 * s, 0.3 * s, 0.22 * s)
    D.fill(cr, color)
    tower(cx - 1.5 * s, 0.7 * s, 2.6 * s)
    tower(cx + 1.5 * s, 0.7 * s, 2.6 * s)
    tower(cx, 0.9 * s, 3.2 * s)
    cr.move_to(cx - 0.45 * s, base_y)
    cr.line_to(cx - 0.45 * s, base_y - 0.6 * s)
    cr.arc(cx, base_y - 0.6 * s, 0.45 * s, math.pi, 0)
    cr.line_to(cx + 0.45 * s, base_y)
    cr.close_path()
    D.fill(cr, P.darker(roof, 0.3))


def hills(cr, w, h, y, color=P.rgb("9fe0a0"), seed=1, amp=30):
    rng = random.Random(seed)
    cr.move_to(0, h)
    cr.line_to(0, y)
    x = 0
    while x < w:
        step = rng.uniform(120, 220)
        cr.curve_to(x + step * 0.3, y - amp, x + step * 0.7, y - amp, x + step, y + rng.uniform(-10, 10))
        x += step
    cr.line_to(w, h)
    cr.close_path()
    D.fill_grad(cr, y - amp, h, P.lighter(color, 0.2), P.darker(color, 0.15))


def flowers(cr, w, y0, y1, seed, count=30, colors=(P.PINK, P.WHITE, P.GOLD, P.LAVENDER)):
    rng = random.Random(seed)
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(y0, y1)
        r = rng.uniform(5, 9)
        c = rng.choice(colors)
        for i in range(5):
            a = i * 2 * math.pi / 5
            D.circle(cr, x + r * math.cos(a), y + r * math.sin(a), r * 0.7)
        D.fill(cr, c)
        D.circle(cr, x, y, r * 0.5)
        D.fill(cr, P.GOLD if c != P.GOLD else P.ORANGE)
