"""The princess's face in make-up space (768 x 1024, y up), part by part.

The make-up room stacks these parts as separate pictures; the wardrobe, the
show and the spa draw the same functions through a scale (assetgen.stack), so
her face is one drawing wherever she appears. Colours (skin, hair, eyes) are
the princesses' own from assetgen.princess.
"""
import math

from . import draw as D
from . import palette as P
from . import princess as PR

FACE = (374.0, 500.0, 190.0, 250.0)        # centre x, centre y, half-width, half-height
EYES = ((270.0, 549.0), (480.0, 549.0))
EYE_RX, EYE_RY, IRIS_R = 54.0, 30.0, 25.0
BROW_Y = 618.0
MOUTH = (376.0, 404.0)
CHEEKS = ((252.0, 478.0), (500.0, 478.0))
EARS = ((180.0, 520.0), (568.0, 520.0))
LOBES = ((184.0, 468.0), (564.0, 468.0))
NECK = (374.0, 48.0)                       # centre x, half-width

# Distinct lens colours; 1, 4, 2 and 6 are the four princesses' own eyes.
LENS = [PR.MODELS[1]["eyes"], PR.MODELS[3]["eyes"], P.rgb("8a5cc8"), PR.MODELS[2]["eyes"],
        P.rgb("2fb3a8"), PR.MODELS[4]["eyes"], P.rgb("e0609a"), P.rgb("7a8a99"),
        P.rgb("d4a020"), P.rgb("c0362c")]


def skin(model):
    return PR.skin_color(model)


def edge(model):
    return P.darker(skin(model), 0.35)


# Per princess: face width and length factors, brow arch and weight, nose kind.
# The eyes, mouth and cheeks stay where the shared make-up pictures expect them.
LOOKS = {1: (1.0, 1.0, 16, 10, 0), 2: (1.04, 0.98, 6, 13, 1), 3: (0.97, 1.03, 22, 9, 2),
         4: (1.05, 1.01, 10, 14, 3)}
WIDEST = 1.06   # covers every princess's face (the spa's creams)


def face_path(cr, model=None, grow=1.0):
    """The face: an egg, wide at the forehead and cheeks, narrow at the chin (y up)."""
    cx, cy, rx, ry = FACE
    if model is not None:
        rx, ry = rx * LOOKS[model][0], ry * LOOKS[model][1]
    rx, ry = rx * grow, ry * grow
    cr.move_to(cx, cy + ry)
    cr.curve_to(cx + rx * 1.05, cy + ry, cx + rx * 1.02, cy - ry * 0.2, cx + rx * 0.55, cy - ry * 0.8)
    cr.curve_to(cx + rx * 0.3, cy - ry * 1.02, cx - rx * 0.3, cy - ry * 1.02, cx - rx * 0.55, cy - ry * 0.8)
    cr.curve_to(cx - rx * 1.02, cy - ry * 0.2, cx - rx * 1.05, cy + ry, cx, cy + ry)
    cr.close_path()


def eye_path(cr, ex, ey, grow=0.0):
    """An almond: fuller upper lid, flatter lower lid."""
    rx, ry = EYE_RX + grow, EYE_RY + grow
    cr.move_to(ex - rx, ey)
    cr.curve_to(ex - rx * 0.5, ey + ry * 1.35, ex + rx * 0.5, ey + ry * 1.35, ex + rx, ey + ry * 0.15)
    cr.curve_to(ex + rx * 0.5, ey - ry * 1.1, ex - rx * 0.5, ey - ry * 1.1, ex - rx, ey)
    cr.close_path()


def upper_lid(cr, ex, ey, lift=0.0):
    rx, ry = EYE_RX, EYE_RY
    cr.move_to(ex - rx, ey)
    cr.curve_to(ex - rx * 0.5, ey + ry * 1.35 + lift, ex + rx * 0.5, ey + ry * 1.35 + lift,
                ex + rx, ey + ry * 0.15)


# -- the head ----------------------------------------------------------------
def shoulders(cr, model, bottom=-320.0):
    s, e = skin(model), edge(model)
    cx, hw = NECK
    cr.move_to(cx - hw, 300)
    cr.line_to(cx - hw, 190)
    cr.curve_to(cx - 120, 150, cx - 300, 150, cx - 345, 60)
    cr.line_to(cx - 360, bottom)
    cr.line_to(cx + 360, bottom)
    cr.line_to(cx + 345, 60)
    cr.curve_to(cx + 300, 150, cx + 120, 150, cx + hw, 190)
    cr.line_to(cx + hw, 300)
    cr.close_path()
    D.fill_grad(cr, 300, bottom, s, P.darker(s, 0.08), preserve=True)
    D.stroke(cr, e, 5)
    cr.move_to(cx - 150, 120)
    cr.curve_to(cx - 60, 100, cx - 30, 110, cx, 130)
    cr.curve_to(cx + 30, 110, cx + 60, 100, cx + 150, 120)
    D.stroke(cr, P.darker(s, 0.15), 4, 0.6)


def neck(cr, model):
    cx, hw = NECK
    cr.rectangle(cx - hw, 150, 2 * hw, 160)
    D.fill(cr, P.darker(skin(model), 0.06))


def head(cr, model, with_shoulders=True, with_eyes=False, lens=None):
    """Head, neck, ears, brows, nose and natural lips (eyes only when asked)."""
    s, e = skin(model), edge(model)
    if with_shoulders:
        shoulders(cr, model)
    neck(cr, model)
    for (x, y) in EARS:
        D.oval(cr, x, y, 26, 44)
        D.fill(cr, s, preserve=True)
        D.stroke(cr, e, 5)
    face_path(cr, model)
    cx, cy, rx, ry = FACE
    cr.set_source(D.radial(cx, cy + 60, ry * 1.3, P.lighter(s, 0.18), P.darker(s, 0.05)))
    cr.fill_preserve()
    D.stroke(cr, e, 5)
    brows(cr, model)
    nose(cr, model)
    natural_lips(cr, model)
    for (x, y) in CHEEKS:
        D.oval(cr, x, y, 44, 26)
        D.fill(cr, P.rgb("ff8fb1"), 0.18)
    if with_eyes:
        open_eyes(cr, model, lens or default_lens(model))


def brows(cr, model):
    color = P.darker(PR.MODELS[model]["hair"], 0.3)
    arch, weight = LOOKS[model][2], LOOKS[model][3]
    for k, (ex, _) in enumerate(EYES):
        d = -1 if k == 0 else 1
        cr.move_to(ex - d * 60, BROW_Y - 6)
        cr.curve_to(ex - d * 20, BROW_Y + arch, ex + d * 30, BROW_Y + arch, ex + d * 62, BROW_Y - 4)
        D.stroke(cr, color, weight)


def nose(cr, model):
    kind = LOOKS[model][4]
    e = edge(model)
    if kind == 0:     # a small hook
        cr.move_to(364, 500)
        cr.curve_to(356, 470, 372, 458, 390, 466)
        D.stroke(cr, e, 4, 0.7)
    elif kind == 1:   # a longer line
        cr.move_to(370, 530)
        cr.curve_to(362, 490, 360, 470, 380, 462)
        D.stroke(cr, e, 4, 0.7)
    elif kind == 2:   # two nostrils
        for x in (360, 388):
            D.circle(cr, x, 466, 5)
            D.fill(cr, e, 0.55)
    else:             # a soft wide tip
        cr.move_to(352, 470)
        cr.curve_to(362, 456, 386, 456, 396, 470)
        D.stroke(cr, e, 4, 0.7)


def lips_path(cr, scale=1.0):
    x, y = MOUTH
    w, h = 50 * scale, 20 * scale
    cr.move_to(x - w, y + 2)
    cr.curve_to(x - w * 0.6, y + h * 1.1, x - w * 0.25, y + h * 1.2, x, y + h * 0.55)
    cr.curve_to(x + w * 0.25, y + h * 1.2, x + w * 0.6, y + h * 1.1, x + w, y + 2)
    cr.curve_to(x + w * 0.6, y - h * 1.2, x - w * 0.6, y - h * 1.2, x - w, y + 2)
    cr.close_path()


def natural_lips(cr, model):
    lips_path(cr)
    D.fill(cr, P.darker(P.lighter(P.ROSE, 0.35), 0.1 + 0.1 * model))
    cr.move_to(MOUTH[0] - 48, MOUTH[1] + 2)
    cr.curve_to(MOUTH[0] - 20, MOUTH[1] - 4, MOUTH[0] + 20, MOUTH[1] - 4, MOUTH[0] + 48, MOUTH[1] + 2)
    D.stroke(cr, P.darker(P.ROSE, 0.45), 3)


def default_lens(model):
    return {1: 1, 2: 4, 3: 2, 4: 6}[model]


# -- the eye stack -----------------------------------------------------------
def eyelid(cr, model):
    """Skin round the eyes: a soft crease above each eye, mostly see-through so
    that the eye shadow below shows."""
    s = skin(model)
    for ex, ey in EYES:
        upper_lid(cr, ex, ey, 20)
        D.stroke(cr, P.darker(s, 0.25), 4, 0.7)
        eye_path(cr, ex, ey, 12)
        eye_path(cr, ex, ey)
        cr.set_fill_rule(1)  # even-odd: a ring round the eye
        D.fill(cr, P.darker(s, 0.1), 0.35)
        cr.set_fill_rule(0)


def eye_white(cr):
    for ex, ey in EYES:
        eye_path(cr, ex, ey)
        D.fill_grad(cr, ey + EYE_RY, ey - EYE_RY, P.rgb("e6e1ee"), P.WHITE)


def lens(cr, n):
    c = LENS[(n - 1) % len(LENS)]
    for ex, ey in EYES:
        cr.save()
        eye_path(cr, ex, ey)
        cr.clip()
        cr.set_source(D.radial(ex, ey, IRIS_R, P.lighter(c, 0.35), P.darker(c, 0.3)))
        D.circle(cr, ex, ey, IRIS_R)
        cr.fill()
        D.circle(cr, ex, ey, IRIS_R)
        D.stroke(cr, P.darker(c, 0.55), 3)
        D.circle(cr, ex, ey, IRIS_R * 0.42)
        D.fill(cr, P.INK)
        D.circle(cr, ex + 8, ey + 9, 6)
        D.fill(cr, P.WHITE, 0.9)
        cr.restore()


def eye_base(cr, model):
    """The eye outline: a strong upper lid line, a faint lower one; open at the iris."""
    line = P.darker(edge(model), 0.5)
    for ex, ey in EYES:
        upper_lid(cr, ex, ey)
        D.stroke(cr, line, 7)
        cr.move_to(ex - EYE_RX + 6, ey - 3)
        cr.curve_to(ex - 20, ey - EYE_RY * 1.0, ex + 20, ey - EYE_RY * 1.0, ex + EYE_RX - 4, ey + 2)
        D.stroke(cr, line, 2.5, 0.6)


def lid_point(ex, ey, u):
    """A point on the upper lid curve, u from the left corner (0) to the right (1)."""
    p = [(ex - EYE_RX, ey), (ex - EYE_RX * 0.5, ey + EYE_RY * 1.35),
         (ex + EYE_RX * 0.5, ey + EYE_RY * 1.35), (ex + EYE_RX, ey + EYE_RY * 0.15)]
    a, b = (1 - u), u
    w = (a ** 3, 3 * a * a * b, 3 * a * b * b, b ** 3)
    return (sum(wi * q[0] for wi, q in zip(w, p)), sum(wi * q[1] for wi, q in zip(w, p)))


def lashes(cr, count=5, length=16.0, width=4.0, color=P.INK, curl=0.4):
    """Lashes along the upper lids, longer and more tilted towards the outer corners."""
    for k, (ex, ey) in enumerate(EYES):
        d = -1 if k == 0 else 1
        for i in range(count):
            t = 0.3 + 0.68 * i / max(1, count - 1)      # 0 inner .. 1 outer corner
            u = 1 - t if d < 0 else t
            x, y = lid_point(ex, ey, u)
            a = math.pi / 2 - d * (0.15 + 0.75 * t)
            L = length * (0.75 + 0.6 * t)
            bend = a - d * curl
            cr.move_to(x, y)
            cr.curve_to(x + math.cos(a) * L * 0.5, y + math.sin(a) * L * 0.5,
                        x + math.cos(bend) * L * 0.9, y + math.sin(bend) * L * 0.9,
                        x + math.cos(bend - d * curl) * L, y + math.sin(bend - d * curl) * L * 0.8)
            D.stroke(cr, color, width)


def default_lashes(cr):
    lashes(cr)


def open_eyes(cr, model, n):
    eyelid(cr, model)
    eye_white(cr)
    lens(cr, n)
    eye_base(cr, model)
    default_lashes(cr)


def closed_eyes(cr, model):
    """Lids shut: skin over the whole eye, a lash line curving down."""
    s = skin(model)
    for k, (ex, ey) in enumerate(EYES):
        eye_path(cr, ex, ey, 6)
        D.fill(cr, P.darker(s, 0.03))
        cr.move_to(ex - EYE_RX, ey + 2)
        cr.curve_to(ex - 25, ey - 22, ex + 25, ey - 22, ex + EYE_RX, ey + 4)
        D.stroke(cr, P.darker(edge(model), 0.5), 7)
        d = -1 if k == 0 else 1
        for i in range(4):
            x = ex + d * (-10 + i * 14)
            cr.move_to(x, ey - 14)
            cr.line_to(x + d * 5, ey - 30)
        D.stroke(cr, P.INK, 4)


# -- make-up source pictures: only the make-up, transparent elsewhere ---------
def eye_shadow(cr, color):
    for k, (ex, ey) in enumerate(EYES):
        d = -1 if k == 0 else 1
        cr.save()
        cr.translate(ex + d * 8, ey + 22)
        cr.scale(1.25, 0.85)
        g = D.radial(0, 0, 62, color, color, 0.95, 0.0)
        cr.set_source(g)
        D.circle(cr, 0, 0, 62)
        cr.fill()
        cr.restore()


def eye_liner(cr, color):
    for k, (ex, ey) in enumerate(EYES):
        d = -1 if k == 0 else 1
        upper_lid(cr, ex, ey, 3)
        D.stroke(cr, color, 10)
        tip = (ex + d * (EYE_RX + 22), ey + 24)
        cr.move_to(ex + d * (EYE_RX - 14), ey + 14)
        cr.line_to(*tip)
        cr.line_to(ex + d * (EYE_RX - 4), ey + 4)
        cr.close_path()
        D.fill(cr, color)


MASCARA = [P.INK, P.rgb("5a3520"), P.rgb("2a55b8"), P.rgb("7a2f9a")]


def mascara(cr, style, color_number):
    """Lash style 1..4 (count and length) in mascara colour 1..4."""
    color = MASCARA[(color_number - 1) % 4]
    count, length, width, curl = [(6, 26, 5, 0.3), (8, 32, 4.5, 0.5), (7, 40, 6, 0.6),
                                  (10, 36, 4, 0.8)][(style - 1) % 4]
    lashes(cr, count, length, width, color, curl)
    for ex, ey in EYES:
        upper_lid(cr, ex, ey, 1)
        D.stroke(cr, color, 4)


def blusher(cr, color):
    for (x, y) in CHEEKS:
        cr.save()
        cr.translate(x, y)
        cr.scale(1.5, 1.0)
        cr.set_source(D.radial(0, 0, 50, color, color, 0.8, 0.0))
        D.circle(cr, 0, 0, 50)
        cr.fill()
        cr.restore()


def lipstick(cr, color, gloss=True):
    lips_path(cr, 1.06)
    D.fill_grad(cr, MOUTH[1] + 22, MOUTH[1] - 22, P.lighter(color, 0.15), P.darker(color, 0.15))
    cr.move_to(MOUTH[0] - 50, MOUTH[1] + 2)
    cr.curve_to(MOUTH[0] - 20, MOUTH[1] - 4, MOUTH[0] + 20, MOUTH[1] - 4, MOUTH[0] + 50, MOUTH[1] + 2)
    D.stroke(cr, P.darker(color, 0.45), 3)
    if gloss:
        D.oval(cr, MOUTH[0] + 10, MOUTH[1] - 10, 14, 4)
        D.fill(cr, P.WHITE, 0.6)


# -- colour sets ----------------------------------------------------------------
def spread(n, count, sat=0.65, val=0.85, offset=0.0):
    """count clearly different hues; n from 1."""
    import colorsys
    h = (offset + (n - 1) * 0.618034) % 1.0
    return colorsys.hsv_to_rgb(h, sat, val)


SHADOW_COLORS = 16
LINER_COLORS = [P.INK, P.rgb("5a3520"), P.BLUE, P.GREEN, P.PURPLE, P.ROSE, P.GOLD]
BLUSHER_COLORS = [P.rgb(c) for c in ("ff8fb1", "ff7a7a", "f59a8a", "e86aa0", "ffa07a",
                                     "d6457e", "f0a0c0", "c9627a", "ff6f91", "e89070")]
LIP_COLORS = [P.rgb(c) for c in ("e0463c", "d6457e", "f27aa8", "b02a4a", "ff6f61", "c03a8a",
                                 "e85a90", "8a2040", "f59a8a", "ff3d6e", "a04070", "d47a5a",
                                 "7a2f9a", "ff8fb1", "c0362c", "e06070")]


def shadow_color(n):
    return spread(n, SHADOW_COLORS, 0.6, 0.9, 0.55)
