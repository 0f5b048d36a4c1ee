"""Pictures the mini-games share under games/: crowns, gems, bugs, the
butterfly, the cover box, the countdown numbers and the win star."""
from assetgen import draw as D
from assetgen import items as I
from assetgen import palette as P

BUG1, BUG2, BUG4 = P.rgb("6cbf3c"), P.rgb("e0463c"), P.rgb("8a5ad0")


def paint_crown(cr, w, h):
    I.crown(cr, w / 2.0, h / 2.0, w * 0.95)


def paint_gem(cr, w, h):
    I.gem(cr, w / 2.0, h / 2.0, w * 0.95)


def paint_bug(cr, w, h, color, squashed=False):
    I.bug(cr, w / 2.0, h / 2.0, w * 0.95, color, P.darker(color, 0.5), squashed)


def paint_box(cr, w, h):
    I.box(cr, w / 2.0, h / 2.0, w * 1.08)


def paint_butterfly(cr, w, h, happy):
    I.butterfly_body(cr, w / 2.0, h / 2.0, w * 0.95, happy)


def paint_wings(cr, w, h):
    I.butterfly_wings(cr, w / 2.0, h / 2.0, w * 0.95)


def paint_number(cr, w, h, n):
    D.star_path(cr, w / 2.0, h / 2.0 + 6, w * 0.48, w * 0.3, points=8)
    D.fill_grad(cr, 0, h, P.lighter(P.GOLD, 0.4), P.ORANGE, preserve=True)
    D.stroke(cr, P.WHITE, 6)
    D.text(cr, "GO!" if n == 0 else str(n), w / 2.0, h / 2.0 + 6, h * (0.3 if n == 0 else 0.5),
           P.WHITE, outline=P.ROSE)


def paint_star(cr, w, h):
    D.star_path(cr, w / 2.0, h / 2.0 + 6, w * 0.46)
    D.fill_grad(cr, 0, h, P.lighter(P.GOLD, 0.5), P.GOLD, preserve=True)
    D.stroke(cr, P.darker(P.GOLD, 0.4), 6)
    D.sparkle(cr, w * 0.8, h * 0.15, w * 0.1)
    D.sparkle(cr, w * 0.15, h * 0.75, w * 0.08)


def generate(ctx):
    ctx.png("games/imperialCrown.png", 100, 100, paint_crown)
    ctx.png("games/imperialCrown2.png", 90, 90, paint_crown)
    ctx.png("games/gem.png", 100, 100, paint_gem)
    ctx.png("games/gem2.png", 90, 90, paint_gem)
    ctx.png("games/bug_1.png", 110, 110, paint_bug, BUG1)
    ctx.png("games/bug_1_flap.png", 110, 110, paint_bug, BUG1, True)
    ctx.png("games/bug_2.png", 110, 110, paint_bug, BUG2)
    ctx.png("games/bug_2_flap.png", 110, 110, paint_bug, BUG2, True)
    ctx.png("games/bug_4.png", 90, 90, paint_bug, BUG4)
    ctx.png("games/butterfly.png", 110, 110, paint_butterfly, True)
    ctx.png("games/butterfly_flap.png", 110, 110, paint_butterfly, False)
    ctx.png("games/butterfly_m.png", 110, 110, paint_wings)
    ctx.png("games/box.png", 92, 92, paint_box)
    for n in range(4):
        ctx.png("games/%d.png" % n, 220, 220, paint_number, n)
    ctx.png("games/star.png", 220, 220, paint_star)
