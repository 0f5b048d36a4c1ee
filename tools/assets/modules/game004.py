"""The falling-things game: a sky, the pillow, the time bar, hint arrows and
four drop points along the top."""
from assetgen import draw as D
from assetgen import items as I
from assetgen import layout as J
from assetgen import palette as P
from assetgen import scenery

G = "games/game004/"


def paint_bg(cr, w, h):
    scenery.sky(cr, w, h, P.rgb("a9d2ff"), P.rgb("ffe6f2"))
    for x, y, s in ((0.2, 0.15, 30), (0.7, 0.3, 24), (0.4, 0.55, 20)):
        scenery.cloud(cr, w * x, h * y, s)
    scenery.hills(cr, w, h, h * 0.9, P.rgb("9fe0a0"), seed=41, amp=12)


def paint_pillow(cr, w, h):
    I.pillow(cr, w / 2.0, h / 2.0, w - 8, h - 8)


def paint_arrow(cr, w, h, direction):
    cx, cy = w / 2.0, h / 2.0
    pts = {"left": [(w - 6, cy - h * 0.2), (w * 0.45, cy - h * 0.2), (w * 0.45, 6), (6, cy),
                    (w * 0.45, h - 6), (w * 0.45, cy + h * 0.2), (w - 6, cy + h * 0.2)]}
    pts["right"] = [(w - x, y) for x, y in pts["left"]]
    pts["down"] = [(cx - w * 0.2, 6), (cx + w * 0.2, 6), (cx + w * 0.2, h * 0.5), (w - 6, h * 0.5),
                   (cx, h - 6), (6, h * 0.5), (cx - w * 0.2, h * 0.5)]
    D.polygon(cr, pts[direction])
    D.fill_grad(cr, 0, h, P.lighter(P.GOLD, 0.4), P.ORANGE, preserve=True)
    D.stroke(cr, P.WHITE, 4)


def generate(ctx):
    ctx.png(G + "bg.png", 384, 512, paint_bg, opaque=True)
    ctx.png(G + "pillow.png", 220, 90, paint_pillow)
    ctx.png(G + "timeBack.png", 320, 34, I.gauge_track, P.ROSE)
    ctx.png(G + "timeFront.png", 310, 24, I.gauge_fill, P.PINK, P.ROSE)
    ctx.png(G + "timePlaque.png", 150, 64, I.time_plaque)
    for d in ("left", "right"):
        ctx.png(G + "arrow_%s.png" % d, 100, 70, paint_arrow, d)
    ctx.png(G + "arrow_down.png", 70, 90, paint_arrow, "down")
    kids = [J.image("bg", G + "bg.png", 384, 512, scale=2),
            J.image("pillow", G + "pillow.png", 384, 35, z=10, anchor=(0.5, 0)),
            J.image("leftButton", G + "arrow_left.png", 384 - 130, 45, z=11, anchor=(1, 0), visible=False),
            J.image("rightButton", G + "arrow_right.png", 384 + 130, 45, z=11, anchor=(0, 0), visible=False),
            J.image("thisButton", G + "arrow_down.png", 384, 140, z=11, anchor=(0.5, 0), visible=False),
            J.image("timeBack", G + "timeBack.png", 190, 960, z=20, anchor=(0, 0.5)),
            # The score bar: empty until the first catch.
            J.image("timeFront", G + "timeFront.png", 195, 960, z=21, anchor=(0, 0.5), scale=(0, 1)),
            J.image("timePlaque", G + "timePlaque.png", 630, 960, z=20),
            J.label("label", "30", 650, 960, z=21, size=50, color=(47, 127, 208))]
    for k, x in enumerate((120, 300, 470, 650)):
        kids.append(J.panel("birthPlace%d" % (k + 1), 10, 10, x=x, y=995, z=5))
    ctx.layout("games/game004.json", J.panel("root", 768, 1024, children=kids))
