"""The bug-catching game: a meadow with nine holes in three rows (each row's
hole lip in front of the creatures that rise from it), a hanging sky, the
score bar and the time label."""
from assetgen import draw as D
from assetgen import items as I
from assetgen import layout as J
from assetgen import palette as P
from assetgen import scenery

G = "games/game003/"
XS = (164, 384, 604)
ROWS = (620, 430, 240)          # back, middle, front row centres (y up)
CREATURE_Z = (5, 15, 25)        # what the game gives the creatures of each row


def paint_ground(cr, w, h):
    cr.rectangle(0, 0, w, h)
    D.fill_grad(cr, 0, h, P.rgb("b8ec9a"), P.rgb("5fbf5f"))
    scenery.flowers(cr, w, 20, h - 10, seed=31, count=40)


def paint_sky(cr, w, h):
    scenery.sky(cr, w, h, P.rgb("7fbfff"), P.rgb("d9f0ff"))
    scenery.cloud(cr, w * 0.2, h * 0.4, 26)
    scenery.cloud(cr, w * 0.75, h * 0.3, 20)
    scenery.hills(cr, w, h, h * 0.82, P.rgb("8fd88f"), seed=32, amp=14)


def paint_hole(cr, w, h):
    D.oval(cr, w / 2.0, h / 2.0, w / 2.0 - 4, (w / 2.0 - 4) * (h / float(w)))
    D.fill_grad(cr, 0, h, P.rgb("3b2418"), P.rgb("6b4630"))


def paint_lip(cr, w, h):
    """The front half of the mound around a hole: hides a creature's lower body."""
    cr.move_to(0, 8)
    cr.curve_to(w * 0.25, 30, w * 0.75, 30, w, 8)
    cr.line_to(w, h * 0.6)
    cr.curve_to(w * 0.75, h, w * 0.25, h, 0, h * 0.6)
    cr.close_path()
    D.fill_grad(cr, 0, h, P.rgb("a87550"), P.rgb("7a5034"), preserve=True)
    D.stroke(cr, P.rgb("5a3a24"), 3)
    for x in (0.2, 0.5, 0.8):
        D.circle(cr, w * x, h * 0.55, 6)
        D.fill(cr, P.rgb("5fbf5f"))


def generate(ctx):
    ctx.png(G + "ground.png", 384, 512, paint_ground, opaque=True)
    ctx.png(G + "sky.png", 384, 200, paint_sky, opaque=True)
    ctx.png(G + "hole.png", 190, 80, paint_hole)
    ctx.png(G + "holeFront.png", 200, 70, paint_lip)
    ctx.png(G + "progressBg.png", 320, 34, I.gauge_track, P.GREEN)
    ctx.png(G + "progress.png", 310, 24, I.gauge_fill, P.GOLD, P.ORANGE)
    ctx.png(G + "timePlaque.png", 150, 64, I.time_plaque)
    kids = [J.image("ground", G + "ground.png", 384, 512, scale=2),
            J.panel("bgTop", 768, 400, x=384, y=1024, z=1, anchor=(0.5, 1), children=[
                # Child offsets count from the panel's anchor point (its top centre).
                J.image("sky", G + "sky.png", 0, -200, scale=2)])]
    n = 0
    for r, y in enumerate(ROWS):
        for x in XS:
            n += 1
            kids.append(J.panel("appear_rect_%d" % n, 160, 160, x=x - 80, y=y - 80, z=CREATURE_Z[r] - 1))
            kids.append(J.image("hole_%d" % n, G + "hole.png", x, y - 20, z=CREATURE_Z[r] - 2))
            kids.append(J.image("lip_%d" % n, G + "holeFront.png", x, y - 52, z=CREATURE_Z[r] + 5))
    kids += [J.image("progressBg", G + "progressBg.png", 190, 960, z=40, anchor=(0, 0.5)),
             J.image("progress", G + "progress.png", 195, 960, z=41, anchor=(0, 0.5)),
             J.image("timePlaque", G + "timePlaque.png", 630, 960, z=40),
             J.label("score_label", "60", 650, 960, z=41, size=38, color=(47, 127, 208))]
    ctx.layout("games/game_003.json", J.panel("root", 768, 1024, children=kids))
