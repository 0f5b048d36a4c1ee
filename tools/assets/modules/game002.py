"""The box game board: a top frame with score and progress bar, and 36 plain
items on a 6 x 6 grid (crowns, gems and bugs are swapped in at run time)."""
import math

from assetgen import draw as D
from assetgen import items as I
from assetgen import layout as J
from assetgen import palette as P
from assetgen import scenery

G = "games/game002/"
PLAIN = ["flower", "shell", "heart", "candy"]
CELL, COLS = 110, 6


def paint_bg(cr, w, h):
    scenery.sky(cr, w, h, P.rgb("ffe7c2"), P.rgb("ffd1e6"))
    scenery.flowers(cr, w, 10, h - 10, seed=21, count=24, colors=(P.WHITE,))


def paint_top(cr, w, h):
    D.rounded_rect(cr, 10, -30, w - 20, h + 20, 30)
    D.fill_grad(cr, 0, h, P.lighter(P.ORANGE, 0.3), P.ORANGE, preserve=True)
    D.stroke(cr, P.WHITE, 5)
    D.rounded_rect(cr, 400, h * 0.42, 320, 36, 18)  # progress track
    D.fill(cr, P.darker(P.ORANGE, 0.35))
    D.text(cr, "Find the treasure!", 560, h * 0.22, 26, P.WHITE, outline=P.darker(P.ORANGE, 0.4))


def paint_plain(cr, w, h, kind):
    cx, cy, s = w / 2.0, h / 2.0, w * 0.9
    if kind == "flower":
        for k in range(6):
            a = k * math.pi / 3
            D.circle(cr, cx + s * 0.22 * math.cos(a), cy + s * 0.22 * math.sin(a), s * 0.17)
        D.fill(cr, P.PINK)
        D.circle(cr, cx, cy, s * 0.15)
        D.fill(cr, P.GOLD)
    elif kind == "shell":
        cr.move_to(cx - s * 0.4, cy + s * 0.25)
        cr.curve_to(cx - s * 0.45, cy - s * 0.45, cx + s * 0.45, cy - s * 0.45, cx + s * 0.4, cy + s * 0.25)
        cr.close_path()
        D.fill_grad(cr, cy - s * 0.4, cy + s * 0.3, P.BLUSH, P.PINK, preserve=True)
        D.stroke(cr, P.ROSE, 3)
        for k in range(-2, 3):
            cr.move_to(cx, cy + s * 0.25)
            cr.line_to(cx + k * s * 0.15, cy - s * 0.25)
        D.stroke(cr, P.ROSE, 2)
    elif kind == "heart":
        D.heart_path(cr, cx, cy, s * 0.8)
        D.fill(cr, P.RED, preserve=True)
        D.stroke(cr, P.darker(P.RED, 0.4), 3)
    else:
        D.circle(cr, cx, cy, s * 0.28)
        D.fill(cr, P.LAVENDER, preserve=True)
        D.stroke(cr, P.PURPLE, 3)
        for side in (-1, 1):
            D.polygon(cr, [(cx + side * s * 0.26, cy), (cx + side * s * 0.48, cy - s * 0.15),
                           (cx + side * s * 0.48, cy + s * 0.15)])
            D.fill(cr, P.LAVENDER)


def generate(ctx):
    ctx.png(G + "bg.png", 384, 512, paint_bg, opaque=True)
    ctx.png(G + "topFrame.png", 768, 150, paint_top)
    ctx.png(G + "progress.png", 320, 36, I.gauge_fill, P.GREEN, P.GREEN)
    for kind in PLAIN:
        ctx.png(G + "%s.png" % kind, 90, 90, paint_plain, kind)
    # topFrame hangs from its top centre; its children are offset from that point.
    # The score starts right of the back button in the top-left corner.
    top = J.image("topFrame", G + "topFrame.png", 384, 1024, z=100, anchor=(0.5, 1), children=[
        J.image("progress1", G + "progress.png", 400 - 384, 69 - 150, z=2,
                anchor=(0, 0.5)),
        J.label("label_score", "Score : 00", 250 - 384, 75 - 150, z=3, size=28,
                color=(255, 255, 255))])
    kids = [J.image("bg", G + "bg.png", 384, 512, scale=2), top]
    x0, y0 = 384 - (COLS - 1) * CELL / 2.0, 770
    for i in range(COLS * COLS):
        row, col = divmod(i, COLS)
        kids.append(J.image("%03d" % (i + 1), G + "%s.png" % PLAIN[(row + col) % len(PLAIN)],
                            x0 + col * CELL, y0 - row * CELL, z=i + 1, tag=i + 1))
    ctx.layout("games/game002.json", J.panel("root", 768, 1024, children=kids))
