"""Duty prizes: the stage backgrounds won in the salon duties (also shown in
the show scene's gallery) and the boyfriend's item icons won in mini-games
(also the icons of the boyfriend's room)."""
from assetgen import draw as D
from assetgen import items as I
from assetgen import palette as P
from assetgen import scenery

BG_W, BG_H = 200, 260
BOY_ICONS = {  # folder -> (count, painter)
    "clothesIcon": (10, I.jacket), "pantsIcon": (10, I.pants), "cloakIcon": (7, I.cloak),
    "crownIcon": (6, I.crown), "epauletIcon": (6, I.epaulet),
    "swordIcon": (6, I.sword), "shoeIcon": (10, I.boot),
}
ICON = 120


def paint_room(cr, w, h, n):
    """A changing room: curtains in the number's colour, a mirror and a rug."""
    c = P.cycle(n)
    cr.rectangle(0, 0, w, h)
    D.fill_grad(cr, 0, h, P.lighter(c, 0.6), P.lighter(c, 0.3))
    cr.rectangle(0, h * 0.75, w, h * 0.25)
    D.fill(cr, P.darker(c, 0.1))
    D.rounded_rect(cr, w * 0.32, h * 0.2, w * 0.36, h * 0.5, w * 0.18)
    D.fill_grad(cr, h * 0.2, h * 0.7, P.WHITE, P.rgb("cfe8ff"), preserve=True)
    D.stroke(cr, P.GOLD, 6)
    for side in (0, 1):
        x = 0 if side == 0 else w * 0.78
        cr.rectangle(x, 0, w * 0.22, h * 0.8)
        D.fill_grad(cr, 0, h * 0.8, c, P.darker(c, 0.25))
    D.text(cr, "%d" % n, w * 0.85, h * 0.9, 30, P.WHITE, outline=P.darker(c, 0.5))


def paint_deck(cr, w, h, n):
    """A sunset scene (party terrace / ship deck) in the number's colours."""
    c = P.cycle(n + 3)
    scenery.sky(cr, w, h, P.lighter(c, 0.3), P.rgb("ffe3c4"))
    D.circle(cr, w / 2, h * 0.55, w * 0.2)
    D.fill(cr, P.GOLD, 0.8)
    cr.rectangle(0, h * 0.58, w, h * 0.42)
    D.fill_grad(cr, h * 0.58, h, P.rgb("6fb7e8"), P.rgb("2f6fa8"))
    for k in range(6):
        D.rounded_rect(cr, k * w / 6 + 4, h * 0.72, w / 6 - 8, 10, 5)
    D.fill(cr, P.WHITE, 0.6)
    for k in range(5):
        D.circle(cr, w * (0.1 + 0.2 * k), h * 0.12, 7)
        D.fill(cr, P.cycle(k))
    D.text(cr, "%d" % n, w * 0.85, h * 0.9, 30, P.WHITE, outline=P.darker(c, 0.5))


def paint_boy_icon(cr, w, h, folder, n):
    painter = BOY_ICONS[folder][1]
    c = P.cycle(n)
    D.glossy_panel(cr, 3, 3, w - 6, h - 6, 20, P.lighter(c, 0.6), border=P.WHITE, border_w=4)
    painter(cr, w / 2.0, h / 2.0, w * 0.8, c)
    D.text(cr, "%d" % n, w - 18, h - 18, 20, P.WHITE, outline=P.darker(c, 0.5))


def generate(ctx):
    for n in range(1, 7):
        ctx.png("show/changeroomBg/%03d.png" % n, BG_W, BG_H, paint_room, n, opaque=True)
        ctx.png("show/changeroomBg2/%03d.png" % n, BG_W, BG_H, paint_deck, n, opaque=True)
    for folder in sorted(BOY_ICONS):
        for n in range(1, BOY_ICONS[folder][0] + 1):
            ctx.png("boyFriend/%s/%03d.png" % (folder, n), ICON, ICON, paint_boy_icon, folder, n)
