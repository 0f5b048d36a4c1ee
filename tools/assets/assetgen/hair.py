"""Hair styles in make-up space (y up), drawn around the face of assetgen.face.

One style is one drawing: the make-up room shows it round her head, the
wardrobe and the show draw it again at 1/4.5 (longer styles then reach down
her back), and the spa uses a fuller, washable variant.
"""
import math

from . import draw as D
from . import palette as P
from . import princess as PR

# Style colours: 1, 2, 11 and 15 are the four princesses' own hair (their defaults).
COLORS = [PR.MODELS[1]["hair"], PR.MODELS[4]["hair"], P.rgb("c0392b"), P.rgb("e8c39e"),
          P.rgb("6a3d9a"), P.rgb("f27aa8"), P.rgb("d98c3f"), P.rgb("3b6fb6"),
          P.rgb("b0b0c0"), P.rgb("a0522d"), PR.MODELS[2]["hair"], P.rgb("f5e08a"),
          P.rgb("2e8b57"), P.rgb("ff9a6b"), PR.MODELS[3]["hair"], P.rgb("9b59b6"),
          P.rgb("ffd1dc"), P.rgb("7b4a2e")]
FRINGES = ["straight", "side", "middle", "swept"]
EXTRAS = ["none", "bun", "ponytail", "curls", "braids", "pigtails", "bow", "none", "curls",
          "none", "none", "bun", "braids", "bow", "none", "ponytail", "curls", "pigtails"]
LENGTHS = [-380, 80, -250, 330, 140, -120, 250, -400, 40, -300, -200, 200, -60, 300, -320,
           100, -150, 180]
COUNT = 18


def style(n):
    i = (n - 1) % COUNT
    return {"color": COLORS[i], "fringe": FRINGES[i % 4], "extra": EXTRAS[i],
            "bottom": LENGTHS[i], "wave": i % 3 == 2}


def curtain(cr, side, top, bottom, inner, outer, wave):
    """One side of long hair from the temple (top) to `bottom`; side -1 left, +1 right."""
    cx = 374.0
    xi, xo = cx + side * inner, cx + side * outer
    cr.move_to(cx + side * (inner - 10), top)
    cr.curve_to(xo + side * 20, top + 40, xo + side * 10, (top + bottom) / 2, xo, bottom)
    if wave:
        steps = 4
        for k in range(steps):
            x0 = xo + (xi - xo) * k / steps
            x1 = xo + (xi - xo) * (k + 1) / steps
            cr.curve_to(x0, bottom - 30, x1, bottom - 30, x1, bottom)
    else:
        cr.curve_to(xo - side * 30, bottom - 25, xi + side * 20, bottom - 25, xi, bottom + 10)
    under_chin = min(top, 260.0)
    if bottom < under_chin:
        cr.line_to(cx + side * (inner + 40), under_chin)
    cr.curve_to(cx + side * (inner - 4), 420, cx + side * (inner - 4), 560, cx + side * (inner - 10), top)
    cr.close_path()


def cap(cr, fringe):
    """Top of the head down to the hairline, with the fringe's lower edge."""
    cx = 374.0
    cr.move_to(cx - 222, 560)
    cr.curve_to(cx - 250, 820, cx - 120, 880, cx, 880)
    cr.curve_to(cx + 120, 880, cx + 250, 820, cx + 222, 560)
    if fringe == "straight":
        cr.curve_to(cx + 190, 640, cx + 170, 670, cx + 120, 668)
        cr.line_to(cx - 120, 668)
        cr.curve_to(cx - 170, 670, cx - 190, 640, cx - 222, 560)
    elif fringe == "side":
        cr.curve_to(cx + 190, 700, cx + 60, 740, cx - 60, 700)
        cr.curve_to(cx - 130, 670, cx - 190, 640, cx - 222, 560)
    elif fringe == "middle":
        cr.curve_to(cx + 190, 690, cx + 60, 730, cx, 750)
        cr.curve_to(cx - 60, 730, cx - 190, 690, cx - 222, 560)
    else:
        cr.curve_to(cx + 200, 650, cx + 120, 690, cx + 20, 676)
        cr.curve_to(cx - 80, 700, cx - 160, 720, cx - 222, 560)
    cr.close_path()


def _shade(cr, color, top, bottom, line=True):
    D.fill_grad(cr, top, bottom, P.lighter(color, 0.22), P.darker(color, 0.12), preserve=True)
    if line:
        D.stroke(cr, P.darker(color, 0.45), 5)
    else:
        cr.new_path()


def draw(cr, n, bottom=None):
    """Hair style n; `bottom` overrides how far the longest locks reach."""
    st = style(n)
    c = st["color"]
    low = st["bottom"] if bottom is None else bottom
    extra = st["extra"]
    if extra == "ponytail":
        cr.move_to(560, 760)
        cr.curve_to(720, 760, 700, 500, 640, 300)
        cr.curve_to(620, 450, 600, 600, 520, 700)
        cr.close_path()
        _shade(cr, c, 760, 300)
    if extra == "pigtails":
        for side in (-1, 1):
            cr.save()
            cr.translate(374 + side * 250, 620)
            cr.rotate(side * 0.3)
            cr.scale(0.6, 1.0)
            D.circle(cr, 0, -60, 110)
            cr.restore()
            _shade(cr, c, 700, 400)
    for side in (-1, 1):
        curtain(cr, side, 600, max(low, -600), 186, 236 if low < 300 else 222, st["wave"])
        _shade(cr, c, 600, low)
    if extra == "braids":
        for side in (-1, 1):
            x = 374 + side * 214
            y = 420
            while y > max(low, -560) + 30:
                D.circle(cr, x, y, 26)
                _shade(cr, P.darker(c, 0.05), y + 26, y - 26)
                y -= 40
    cap(cr, st["fringe"])
    _shade(cr, c, 880, 560)
    if extra == "bun":
        D.circle(cr, 374, 890, 70)
        _shade(cr, c, 960, 820)
    if extra == "curls":
        for side in (-1, 1):
            y = 560
            while y > max(low, -560) + 20:
                D.circle(cr, 374 + side * 232, y, 24)
                _shade(cr, P.lighter(c, 0.05), y + 24, y - 24)
                y -= 46
    if extra == "bow":
        for side in (-1, 1):
            D.polygon(cr, [(560, 760), (560 + side * 60, 800), (560 + side * 60, 720)])
            D.fill(cr, P.PINK, preserve=True)
            D.stroke(cr, P.ROSE, 4)
        D.circle(cr, 560, 760, 14)
        D.fill(cr, P.ROSE)
    # Shine: two soft streaks across the crown.
    for dx in (-80, 60):
        cr.move_to(374 + dx - 40, 800)
        cr.curve_to(374 + dx - 10, 840, 374 + dx + 30, 845, 374 + dx + 60, 830)
        D.stroke(cr, P.lighter(c, 0.6), 9, 0.55)
    for side in (-1, 1):  # a few strands down the locks
        for k in range(3):
            x = 374 + side * (198 + k * 12)
            cr.move_to(x, 560)
            cr.curve_to(x + side * 10, 440, x - side * 6, 300, x + side * 4, max(low, -560) + 40)
            D.stroke(cr, P.darker(c, 0.25), 3, 0.45)


# -- the spa's hair: full and covering the whole scalp, in three states ---------
def spa_hair(cr, model, state):
    """Dry ("hair"), wet and flat ("hair_wet") or under conditioner ("hair_conditioner")."""
    c = PR.MODELS[model]["hair"]
    if state == "hair_wet":
        c = P.darker(c, 0.3)
    def shape():
        # A full crown down to the hairline above the brows, and locks down both
        # sides from the temples to the shoulders, over the edges of her cheeks.
        cx = 374.0
        top, half, r = (1034, 304, 250) if state != "hair_wet" else (1026, 296, 230)
        cr.move_to(cx - half, 700)
        cr.line_to(cx - half, top - r)
        cr.curve_to(cx - half, top, cx - half, top, cx - half + r, top)
        cr.curve_to(cx - 60, top + 12, cx + 60, top + 12, cx + half - r, top)
        cr.curve_to(cx + half, top, cx + half, top, cx + half, top - r)
        cr.line_to(cx + half, 700)
        cr.curve_to(cx + 120, 720, cx + 60, 660, cx, 690)
        cr.curve_to(cx - 60, 660, cx - 120, 720, cx - half, 700)
        cr.close_path()
        for side in (-1, 1):
            x_out = cx + side * 348
            cr.move_to(cx + side * 150, 760)
            cr.curve_to(x_out, 760, x_out, 400, x_out, 56)
            cr.curve_to(x_out - side * 60, 40, cx + side * 190, 40, cx + side * 150, 56)
            cr.curve_to(cx + side * 156, 300, cx + side * 156, 500, cx + side * 150, 760)
            cr.close_path()
    # Outline first, fill over it: only the outer edge of the joined locks shows.
    shape()
    if state == "hair_conditioner":
        D.stroke(cr, P.rgb("d9c8ef"), 10, preserve=True)
        D.fill(cr, P.rgb("fbf4ff"))
        for k in range(40):
            a = k * 2.399
            r = 40 + (k * 37) % 260
            x, y = 374 + math.cos(a) * r * 1.0, 560 + math.sin(a) * r * 1.3
            D.circle(cr, x, y, 14 + k % 4 * 4)
            D.fill(cr, P.rgb("efe4fb"), 0.9)
        return
    D.stroke(cr, P.darker(c, 0.45), 12, preserve=True)
    D.fill_grad(cr, 1040, 60, P.lighter(c, 0.2), P.darker(c, 0.1))
    for dx in (-110, 40):   # shine across the crown
        cr.move_to(374 + dx - 60, 930)
        cr.curve_to(374 + dx - 20, 975, 374 + dx + 40, 980, 374 + dx + 90, 960)
        D.stroke(cr, P.lighter(c, 0.6), 12, 0.5)
    for side in (-1, 1):
        for k in range(4):
            x = 374 + side * (220 + k * 28)
            cr.move_to(x, 760)
            cr.curve_to(x + side * 18, 520, x - side * 8, 300, x, 90)
            D.stroke(cr, P.lighter(c, 0.45) if state == "hair_wet" else P.darker(c, 0.3), 4, 0.6)
    if state == "hair_wet":
        for k in range(12):
            x = 200 + k * 31
            D.circle(cr, x, 880 - (k * 53) % 120, 6)
            D.fill(cr, P.WHITE, 0.7)
