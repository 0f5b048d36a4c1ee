"""Game items drawn in a box of side s centred at (cx, cy): crowns, gems, bugs,
butterflies, boxes, the pillow and the boyfriend's clothes, and the
mini-games' time and score bars. Shared by the mini-games, their explanation
dialogs, the duty icons and the prizes."""
import math

from . import draw as D
from . import palette as P


def crown(cr, cx, cy, s, color=P.GOLD, jewel=P.ROSE):
    D.crown_path(cr, cx, cy + s * 0.05, s * 0.9, s * 0.62)
    D.fill_grad(cr, cy - s * 0.3, cy + s * 0.35, P.lighter(color, 0.45), P.darker(color, 0.1), preserve=True)
    D.stroke(cr, P.darker(color, 0.45), max(2, s * 0.04))
    cr.rectangle(cx - s * 0.45, cy + s * 0.22, s * 0.9, s * 0.14)
    D.fill(cr, P.darker(color, 0.15))
    for dx, c in ((-0.26, P.SKY), (0, jewel), (0.26, P.MINT)):
        D.circle(cr, cx + dx * s, cy + s * 0.08, s * 0.07)
        D.fill(cr, c)
    for dx, dy in ((-0.45, -0.24), (0, -0.3), (0.45, -0.24)):
        D.circle(cr, cx + dx * s, cy + dy * s, s * 0.06)
        D.fill(cr, P.WHITE)


def gem(cr, cx, cy, s, color=P.SKY):
    top, mid, bot = cy - s * 0.32, cy - s * 0.08, cy + s * 0.4
    D.polygon(cr, [(cx - s * 0.24, top), (cx + s * 0.24, top), (cx + s * 0.44, mid),
                   (cx, bot), (cx - s * 0.44, mid)])
    D.fill_grad(cr, top, bot, P.lighter(color, 0.5), P.darker(color, 0.2), preserve=True)
    D.stroke(cr, P.darker(color, 0.5), max(2, s * 0.035))
    cr.move_to(cx - s * 0.44, mid)
    cr.line_to(cx + s * 0.44, mid)
    cr.move_to(cx - s * 0.24, top)
    cr.line_to(cx - s * 0.12, mid)
    cr.line_to(cx, bot)
    cr.line_to(cx + s * 0.12, mid)
    cr.line_to(cx + s * 0.24, top)
    D.stroke(cr, P.WHITE, max(1.5, s * 0.02), 0.7)
    D.sparkle(cr, cx + s * 0.3, cy - s * 0.32, s * 0.12, P.WHITE)


def bug(cr, cx, cy, s, color=P.rgb("6cbf3c"), spots=P.darker(P.rgb("6cbf3c"), 0.5), squashed=False):
    """A round beetle, looking at the player; squashed shows it tapped (dizzy eyes)."""
    for side in (-1, 1):
        for k in range(3):
            y = cy - s * 0.05 + k * s * 0.16
            cr.move_to(cx + side * s * 0.2, y)
            cr.line_to(cx + side * s * 0.44, y + s * 0.08)
        cr.move_to(cx + side * s * 0.08, cy - s * 0.3)
        cr.curve_to(cx + side * s * 0.1, cy - s * 0.45, cx + side * s * 0.25, cy - s * 0.48,
                    cx + side * s * 0.3, cy - s * 0.44)
    D.stroke(cr, P.INK, max(2, s * 0.04))
    D.oval(cr, cx, cy + s * 0.08, s * 0.3, s * 0.3 * (1.12 if not squashed else 0.8))
    D.fill_grad(cr, cy - s * 0.25, cy + s * 0.4, P.lighter(color, 0.3), color, preserve=True)
    D.stroke(cr, P.INK, max(2, s * 0.035))
    cr.move_to(cx, cy - s * 0.1)
    cr.line_to(cx, cy + s * 0.4)
    D.stroke(cr, P.INK, max(1.5, s * 0.025))
    for dx, dy in ((-0.14, 0.12), (0.15, 0.05), (-0.1, 0.28), (0.13, 0.26)):
        D.circle(cr, cx + dx * s, cy + dy * s, s * 0.05)
        D.fill(cr, spots)
    D.circle(cr, cx, cy - s * 0.2, s * 0.16)
    D.fill(cr, P.INK)
    for side in (-1, 1):
        ex, ey = cx + side * s * 0.07, cy - s * 0.22
        if squashed:
            cr.move_to(ex - s * 0.04, ey - s * 0.04)
            cr.line_to(ex + s * 0.04, ey + s * 0.04)
            cr.move_to(ex + s * 0.04, ey - s * 0.04)
            cr.line_to(ex - s * 0.04, ey + s * 0.04)
            D.stroke(cr, P.WHITE, max(1.5, s * 0.025))
        else:
            D.circle(cr, ex, ey, s * 0.05)
            D.fill(cr, P.WHITE)
            D.circle(cr, ex, ey + s * 0.01, s * 0.025)
            D.fill(cr, P.INK)
    if squashed:
        for k in range(3):
            D.star_path(cr, cx + (k - 1) * s * 0.22, cy - s * 0.4, s * 0.06)
            D.fill(cr, P.GOLD)


def butterfly_wings(cr, cx, cy, s, color=P.PINK):
    for side in (-1, 1):
        cr.save()
        cr.translate(cx + side * s * 0.2, cy - s * 0.1)
        cr.rotate(side * 0.3)
        cr.scale(1.0, 1.3)
        D.circle(cr, 0, 0, s * 0.22)
        cr.restore()
        D.fill_grad(cr, cy - s * 0.4, cy + s * 0.2, P.lighter(color, 0.4), color, preserve=True)
        D.stroke(cr, P.darker(color, 0.5), max(2, s * 0.03))
        D.circle(cr, cx + side * s * 0.18, cy + s * 0.2, s * 0.14)
        D.fill(cr, P.lighter(color, 0.2), preserve=True)
        D.stroke(cr, P.darker(color, 0.5), max(2, s * 0.03))
        D.circle(cr, cx + side * s * 0.22, cy - s * 0.12, s * 0.07)
        D.fill(cr, P.WHITE, 0.8)


def butterfly_body(cr, cx, cy, s, happy=True):
    D.rounded_rect(cr, cx - s * 0.06, cy - s * 0.3, s * 0.12, s * 0.6, s * 0.06)
    D.fill(cr, P.PURPLE)
    D.circle(cr, cx, cy - s * 0.32, s * 0.09)
    D.fill(cr, P.PURPLE)
    for side in (-1, 1):
        cr.move_to(cx + side * s * 0.03, cy - s * 0.38)
        cr.line_to(cx + side * s * 0.14, cy - s * 0.5)
        D.stroke(cr, P.PURPLE, max(1.5, s * 0.025))
        D.circle(cr, cx + side * s * 0.14, cy - s * 0.5, s * 0.03)
        D.fill(cr, P.PURPLE)
        D.circle(cr, cx + side * s * 0.035, cy - s * 0.33, s * 0.022)
        D.fill(cr, P.WHITE)
    if not happy:
        D.text(cr, "!", cx + s * 0.32, cy - s * 0.35, s * 0.3, P.RED, outline=P.WHITE)


def box(cr, cx, cy, s, color=P.rgb("d9a066")):
    x, y, w = cx - s * 0.45, cy - s * 0.45, s * 0.9
    D.rounded_rect(cr, x, y, w, w, s * 0.08)
    D.fill_grad(cr, y, y + w, P.lighter(color, 0.3), P.darker(color, 0.1), preserve=True)
    D.stroke(cr, P.darker(color, 0.5), max(2, s * 0.035))
    cr.rectangle(cx - s * 0.07, y, s * 0.14, w)
    cr.rectangle(x, cy - s * 0.07, w, s * 0.14)
    D.fill(cr, P.ROSE)
    D.circle(cr, cx - s * 0.1, y + s * 0.02, s * 0.09)
    D.circle(cr, cx + s * 0.1, y + s * 0.02, s * 0.09)
    D.stroke(cr, P.ROSE, max(2, s * 0.04))
    D.text(cr, "?", cx + s * 0.24, cy + s * 0.24, s * 0.24, P.WHITE, outline=P.darker(color, 0.5))


def pillow(cr, cx, cy, w, h, color=P.PINK):
    D.rounded_rect(cr, cx - w / 2, cy - h / 2, w, h, h * 0.45)
    D.fill_grad(cr, cy - h / 2, cy + h / 2, P.lighter(color, 0.45), color, preserve=True)
    D.stroke(cr, P.darker(color, 0.4), max(2, h * 0.05))
    for side in (-1, 1):
        D.circle(cr, cx + side * (w / 2 - h * 0.1), cy, h * 0.16)
        D.fill(cr, P.GOLD)
    D.heart_path(cr, cx, cy, h * 0.45)
    D.fill(cr, P.WHITE, 0.85)


def hand(cr, cx, cy, s):
    """A pointing finger, tip at (cx, cy)."""
    D.rounded_rect(cr, cx - s * 0.08, cy, s * 0.16, s * 0.45, s * 0.08)
    D.rounded_rect(cr, cx - s * 0.2, cy + s * 0.3, s * 0.42, s * 0.4, s * 0.14)
    D.fill(cr, P.SKINS["white"], preserve=True)
    D.stroke(cr, P.INK, max(2, s * 0.03))


def no_sign(cr, cx, cy, r):
    D.circle(cr, cx, cy, r)
    cr.move_to(cx - r * 0.7, cy - r * 0.7)
    cr.line_to(cx + r * 0.7, cy + r * 0.7)
    D.stroke(cr, P.RED, max(3, r * 0.16))


def clock(cr, cx, cy, s):
    D.circle(cr, cx, cy, s * 0.42)
    D.fill(cr, P.WHITE, preserve=True)
    D.stroke(cr, P.ROSE, max(2, s * 0.08))
    cr.move_to(cx, cy)
    cr.line_to(cx, cy - s * 0.28)
    cr.move_to(cx, cy)
    cr.line_to(cx + s * 0.2, cy)
    D.stroke(cr, P.INK, max(2, s * 0.06))


# -- the mini-games' bars, each a whole picture of w x h -------------------------
def gauge_track(cr, w, h, edge):
    """The pale rounded track a time or score bar fills."""
    D.rounded_rect(cr, 0, 0, w, h, h / 2.0)
    D.fill(cr, P.WHITE, 0.8, preserve=True)
    D.stroke(cr, edge, 3)


def gauge_fill(cr, w, h, light, color):
    """The bar itself: a rounded gradient from a lighter `light` down to `color`."""
    D.rounded_rect(cr, 0, 0, w, h, h / 2.0)
    D.fill_grad(cr, 0, h, P.lighter(light, 0.4), color)


def time_plaque(cr, w, h):
    """The plain plaque the remaining time is written on, a clock at its left."""
    D.pill_button(cr, w, h, P.WHITE, "")
    clock(cr, 30, h / 2.0, 40)


# -- the boyfriend's clothes (prize icons) ---------------------------------------
def jacket(cr, cx, cy, s, c):
    D.polygon(cr, [(cx - s * 0.2, cy - s * 0.38), (cx + s * 0.2, cy - s * 0.38), (cx + s * 0.42, cy - s * 0.2),
                   (cx + s * 0.36, cy + s * 0.4), (cx - s * 0.36, cy + s * 0.4), (cx - s * 0.42, cy - s * 0.2)])
    D.fill_grad(cr, cy - s * 0.4, cy + s * 0.4, P.lighter(c, 0.3), c, preserve=True)
    D.stroke(cr, P.darker(c, 0.5), max(2, s * 0.03))
    D.polygon(cr, [(cx - s * 0.12, cy - s * 0.38), (cx, cy - s * 0.1), (cx + s * 0.12, cy - s * 0.38)])
    D.fill(cr, P.WHITE)
    for k in range(3):
        D.circle(cr, cx, cy + k * s * 0.12, s * 0.035)
        D.fill(cr, P.GOLD)


def pants(cr, cx, cy, s, c):
    D.polygon(cr, [(cx - s * 0.28, cy - s * 0.4), (cx + s * 0.28, cy - s * 0.4), (cx + s * 0.32, cy + s * 0.42),
                   (cx + s * 0.06, cy + s * 0.42), (cx, cy - s * 0.05), (cx - s * 0.06, cy + s * 0.42),
                   (cx - s * 0.32, cy + s * 0.42)])
    D.fill_grad(cr, cy - s * 0.4, cy + s * 0.4, P.lighter(c, 0.3), c, preserve=True)
    D.stroke(cr, P.darker(c, 0.5), max(2, s * 0.03))
    cr.rectangle(cx - s * 0.28, cy - s * 0.4, s * 0.56, s * 0.08)
    D.fill(cr, P.darker(c, 0.3))


def cloak(cr, cx, cy, s, c):
    cr.move_to(cx - s * 0.15, cy - s * 0.4)
    cr.curve_to(cx - s * 0.3, cy, cx - s * 0.45, cy + s * 0.3, cx - s * 0.42, cy + s * 0.42)
    cr.line_to(cx + s * 0.42, cy + s * 0.42)
    cr.curve_to(cx + s * 0.45, cy + s * 0.3, cx + s * 0.3, cy, cx + s * 0.15, cy - s * 0.4)
    cr.close_path()
    D.fill_grad(cr, cy - s * 0.4, cy + s * 0.4, P.lighter(c, 0.3), c, preserve=True)
    D.stroke(cr, P.darker(c, 0.5), max(2, s * 0.03))
    D.circle(cr, cx, cy - s * 0.36, s * 0.07)
    D.fill(cr, P.GOLD)


def epaulet(cr, cx, cy, s, c):
    D.oval(cr, cx, cy - s * 0.08, s * 0.34, s * 0.34 * 0.55)
    D.fill_grad(cr, cy - s * 0.3, cy + s * 0.1, P.lighter(c, 0.3), c, preserve=True)
    D.stroke(cr, P.darker(c, 0.5), max(2, s * 0.03))
    for k in range(7):
        x = cx - s * 0.3 + k * s * 0.1
        cr.move_to(x, cy + s * 0.06)
        cr.line_to(x, cy + s * 0.38)
    D.stroke(cr, P.GOLD, max(2, s * 0.05))
    D.star_path(cr, cx, cy - s * 0.08, s * 0.1)
    D.fill(cr, P.WHITE)


def sword(cr, cx, cy, s, c):
    D.polygon(cr, [(cx - s * 0.04, cy - s * 0.42), (cx + s * 0.04, cy - s * 0.42), (cx + s * 0.05, cy + s * 0.15),
                   (cx - s * 0.05, cy + s * 0.15)])
    D.fill_grad(cr, cy - s * 0.4, cy + s * 0.15, P.WHITE, P.GREY, preserve=True)
    D.stroke(cr, P.INK, max(1.5, s * 0.02))
    D.rounded_rect(cr, cx - s * 0.22, cy + s * 0.13, s * 0.44, s * 0.07, s * 0.03)
    D.fill(cr, c)
    D.rounded_rect(cr, cx - s * 0.04, cy + s * 0.2, s * 0.08, s * 0.16, s * 0.03)
    D.fill(cr, P.BROWN)
    D.circle(cr, cx, cy + s * 0.4, s * 0.05)
    D.fill(cr, c)


def boot(cr, cx, cy, s, c):
    D.polygon(cr, [(cx - s * 0.2, cy - s * 0.4), (cx + s * 0.08, cy - s * 0.4), (cx + s * 0.08, cy + s * 0.15),
                   (cx + s * 0.4, cy + s * 0.25), (cx + s * 0.4, cy + s * 0.4), (cx - s * 0.2, cy + s * 0.4)])
    D.fill_grad(cr, cy - s * 0.4, cy + s * 0.4, P.lighter(c, 0.3), c, preserve=True)
    D.stroke(cr, P.darker(c, 0.5), max(2, s * 0.03))
    cr.rectangle(cx - s * 0.22, cy - s * 0.4, s * 0.32, s * 0.08)
    D.fill(cr, P.GOLD)


def jigsaw_piece(cr, cx, cy, s, c=P.SKY):
    r = s * 0.1
    x, y, w = cx - s * 0.3, cy - s * 0.3, s * 0.6
    cr.move_to(x, y)
    cr.line_to(cx - r, y)
    cr.arc(cx, y, r, math.pi, 0)
    cr.line_to(x + w, y)
    cr.line_to(x + w, cy - r)
    cr.arc(x + w, cy, r, -math.pi / 2, math.pi / 2)
    cr.line_to(x + w, y + w)
    cr.line_to(x, y + w)
    cr.close_path()
    D.fill_grad(cr, y, y + w, P.lighter(c, 0.3), c, preserve=True)
    D.stroke(cr, P.darker(c, 0.5), max(2, s * 0.04))
