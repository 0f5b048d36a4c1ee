"""The wardrobe: the princess full length (body space, 352 x 848, y up), her
full-length hair styles and closed eyes, every item of the ten categories with
its numbered thumbnail, the bars and the room.

Her head is the make-up room's drawing at 1/4.5 (assetgen.stack), so the
make-up layers and jewellery the wardrobe and the show put on her face land on
it. Items are drawn in body space at the positions the wardrobe shows them."""
import math

from assetgen import draw as D
from assetgen import face as F
from assetgen import hair as H
from assetgen import palette as P
from assetgen import princess as PR
from assetgen import stack as S
from assetgen import thumbs as T

DU = "dressUp/"
BODY_W, BODY_H = S.BODY_SIZE
L_HAND, R_HAND = (72.0, 520.0), (272.0, 518.0)
L_ARM = [(104, 676), (86, 600), (76, 545), L_HAND]
R_ARM = [(207, 676), (236, 600), (266, 545), R_HAND]
FEET = [(130.0, 72.0), (181.0, 72.0)]
# category -> (count, body-space centre, picture size, thumbnail row)
ITEMS = {
    "dress": (31, (156, 364), (340, 660)),
    "tippet": (9, (155, 649), (240, 130)),
    "glove": (11, (171, 556), (260, 170)),
    "bracelet": (21, (270, 540), (50, 40)),
    "stockings": (9, (147, 272), (140, 340)),
    "shoe": (16, (160, 90), (130, 80)),
    "prop": (15, (262, 495), (150, 220)),
}
BUTTONS = ["dress", "tippet", "necklace", "earring", "tiara", "glove", "bracelet", "stockings",
           "shoe", "prop"]
THUMB = 100


def item_color(category, n):
    return F.spread(n, 31, 0.6, 0.9, {"dress": 0.0, "tippet": 0.3, "glove": 0.5, "bracelet": 0.15,
                                      "stockings": 0.7, "shoe": 0.85, "prop": 0.4}[category])


def limb(cr, points, width, color, outline):
    for w, c in ((width + 5, outline), (width, color)):
        cr.move_to(*points[0])
        for p in points[1:]:
            cr.line_to(*p)
        D.stroke(cr, c, w)


# -- the body -------------------------------------------------------------------
def torso_path(cr):
    cr.move_to(100, 688)
    cr.curve_to(104, 660, 112, 650, 112, 636)
    cr.curve_to(116, 580, 128, 540, 128, 520)
    cr.curve_to(120, 480, 110, 450, 112, 430)
    cr.line_to(200, 430)
    cr.curve_to(202, 450, 190, 480, 183, 520)
    cr.curve_to(184, 540, 196, 580, 200, 636)
    cr.curve_to(200, 650, 208, 660, 211, 688)
    cr.curve_to(180, 700, 131, 700, 100, 688)
    cr.close_path()


def draw_body(cr, model):
    s, e = F.skin(model), F.edge(model)
    for x0, x1, a0, a1 in ((122, 152, 124, 142), (160, 190, 170, 188)):   # legs
        D.polygon(cr, [(x0, 440), (x1, 440), (a1, 100), (a0, 100)])
        D.fill(cr, s, preserve=True)
        D.stroke(cr, e, 2.5)
    for fx, fy in FEET:
        D.oval(cr, fx, fy, 17, 10)
        D.fill(cr, s, preserve=True)
        D.stroke(cr, e, 2.5)
    limb(cr, L_ARM[:-1], 18, s, e)
    limb(cr, R_ARM[:-1], 18, s, e)
    for hx, hy in (L_HAND, R_HAND):
        D.circle(cr, hx, hy, 12)
        D.fill(cr, s, preserve=True)
        D.stroke(cr, e, 2.5)
    torso_path(cr)
    D.fill(cr, s, preserve=True)
    D.stroke(cr, e, 2.5)
    # Underwear: a slip and shorts in the princess's colour.
    c = P.lighter(PR.MODELS[model]["dress"], 0.5)
    cr.save()
    torso_path(cr)
    cr.clip()
    cr.rectangle(0, 400, BODY_W, 236)
    D.fill(cr, c)
    cr.restore()
    D.rounded_rect(cr, 110, 392, 92, 50, 12)
    D.fill(cr, c, preserve=True)
    D.stroke(cr, P.darker(c, 0.3), 2)
    cr.save()
    S.makeup_in_body(cr)
    F.head(cr, model, with_shoulders=False)
    cr.restore()


def draw_closed_eyes(cr, model):
    S.makeup_in_body(cr)
    F.closed_eyes(cr, model)


def draw_hair(cr, n):
    S.makeup_in_body(cr)
    H.draw(cr, n)


# -- items (body space) -------------------------------------------------------------
def pattern(cr, kind, color, box):
    x0, y0, x1, y1 = box
    if kind == 1:
        for y in range(int(y0), int(y1), 22):
            for x in range(int(x0) + (y // 22 % 2) * 11, int(x1), 22):
                D.circle(cr, x, y, 3.5)
        D.fill(cr, P.WHITE, 0.7)
    elif kind == 2:
        for x in range(int(x0), int(x1), 18):
            cr.rectangle(x, y0, 7, y1 - y0)
        D.fill(cr, P.lighter(color, 0.45), 0.7)
    elif kind == 3:
        for y in range(int(y0) + 10, int(y1), 40):
            for x in range(int(x0) + 10, int(x1), 40):
                D.star_path(cr, x, y, 8)
        D.fill(cr, P.GOLD, 0.9)
    elif kind == 4:
        for y in range(int(y0), int(y1), 30):
            cr.move_to(x0, y)
            for x in range(int(x0), int(x1), 20):
                cr.curve_to(x + 5, y + 8, x + 15, y + 8, x + 20, y)
        D.stroke(cr, P.WHITE, 3, 0.6)


def draw_dress(cr, n):
    c = item_color("dress", n)
    shape = (n - 1) % 4          # ball gown, A-line, mermaid, short
    neck = ((n - 1) // 4) % 3    # straps, sweetheart, off-shoulder
    hem = [40, 150, 40, 330][shape]
    half = [150, 100, 120, 75][shape]
    cx = 156.0
    cr.move_to(104 if neck != 1 else 112, 680 if neck == 0 else 640)
    if neck == 1:
        cr.curve_to(130, 660, 150, 650, cx, 636)
        cr.curve_to(162, 650, 182, 660, 200, 640)
    else:
        cr.line_to(208, 680 if neck == 0 else 640)
    cr.curve_to(200, 600, 186, 560, 184, 520)
    if shape == 2:   # tight over the hips and legs, flaring at the knees
        cr.curve_to(202, 440, 200, 300, 198, 200)
        cr.curve_to(204, 130, cx + half, 80, cx + half, hem)
    else:
        cr.curve_to(cx + half * 0.6, 420, cx + half, 200, cx + half, hem)
    cr.curve_to(cx + half * 0.4, hem - 18, cx - half * 0.4, hem - 18, cx - half, hem)
    if shape == 2:
        cr.curve_to(cx - half, 80, 108, 130, 114, 200)
        cr.curve_to(112, 300, 110, 440, 128, 520)
    else:
        cr.curve_to(cx - half, 200, cx - half * 0.6, 420, 128, 520)
    cr.curve_to(126, 560, 112, 600, 104 if neck != 1 else 112, 680 if neck == 0 else 640)
    cr.close_path()
    D.fill_grad(cr, 690, hem, P.lighter(c, 0.25), P.darker(c, 0.12), preserve=True)
    cr.save()
    cr.clip_preserve()
    pattern(cr, (n - 1) % 5, c, (cx - half, hem - 20, cx + half, 690))
    cr.restore()
    D.stroke(cr, P.darker(c, 0.45), 3)
    if neck == 2:    # off-shoulder frill
        for k in range(7):
            D.circle(cr, 104 + k * 17, 642, 11)
            D.fill(cr, P.lighter(c, 0.4), preserve=True)
            D.stroke(cr, P.darker(c, 0.3), 1.5)
    elif neck == 0:  # puff sleeves
        for x in (104, 208):
            D.circle(cr, x, 672, 16)
            D.fill(cr, P.lighter(c, 0.3), preserve=True)
            D.stroke(cr, P.darker(c, 0.4), 2)
    D.rounded_rect(cr, 126, 512, 60, 12, 6)         # sash
    D.fill(cr, P.lighter(c, 0.5) if n % 2 else P.GOLD)
    if n % 3 == 0:
        D.heart_path(cr, cx, 580, 18)
        D.fill(cr, P.WHITE, 0.8)


def draw_tippet(cr, n):
    c = item_color("tippet", n)
    cr.move_to(80, 690)
    cr.curve_to(110, 720, 200, 720, 232, 690)
    cr.curve_to(236, 650, 220, 610 - (n % 3) * 6, 200, 600)
    cr.curve_to(180, 630, 132, 630, 112, 600)
    cr.curve_to(92, 610 - (n % 3) * 6, 76, 650, 80, 690)
    cr.close_path()
    D.fill_grad(cr, 720, 600, P.lighter(c, 0.3), c, preserve=True)
    D.stroke(cr, P.darker(c, 0.4), 2.5)
    if n % 2:
        for k in range(12):
            D.circle(cr, 84 + k * 13, 694 + math.sin(k * 0.8) * 4, 6)
        D.fill(cr, P.WHITE, 0.9)
    D.circle(cr, 156, 632, 7)
    D.fill(cr, P.GOLD)


def draw_glove(cr, n):
    c = item_color("glove", n)
    long_ = n % 2 == 1
    for arm in (L_ARM, R_ARM):
        pts = arm[1:] if long_ else arm[2:]
        limb(cr, pts, 15, c, P.darker(c, 0.4))
        D.circle(cr, arm[-1][0], arm[-1][1], 13)
        D.fill(cr, c, preserve=True)
        D.stroke(cr, P.darker(c, 0.4), 2.5)
        if n % 3 == 0:
            D.circle(cr, pts[0][0], pts[0][1], 6)
            D.fill(cr, P.WHITE)


def draw_bracelet(cr, n):
    c = item_color("bracelet", n)
    x, y = 266.0, 545.0
    cr.save()
    cr.translate(x, y)
    cr.rotate(-0.5)
    D.oval(cr, 0, 0, 15, 6)
    cr.restore()
    D.stroke(cr, P.GOLD if n % 2 else P.rgb("d8d8e8"), 5)
    for k in range(3 + n % 3):
        a = math.pi * (1.1 + 0.8 * k / (2 + n % 3))
        D.circle(cr, x + math.cos(a) * 14, y + math.sin(a) * 7, 3.5)
        D.fill(cr, c)


def draw_stockings(cr, n):
    c = item_color("stockings", n)
    for x0, x1, a0, a1 in ((121, 153, 123, 143), (159, 191, 169, 189)):
        top = 425 if n % 2 else 330
        D.polygon(cr, [(x0 + (x1 - x0) * 0.02, top), (x1, top), (a1 + 1, 98), (a0 - 1, 98)])
        D.fill(cr, c, 0.85, preserve=True)
        cr.save()
        cr.clip_preserve()
        pattern(cr, [0, 1, 2, 4][n % 4], c, (x0 - 4, 90, x1 + 4, top))
        cr.restore()
        D.stroke(cr, P.darker(c, 0.3), 1.5)
        cr.rectangle(x0, top - 8, x1 - x0, 8)
        D.fill(cr, P.lighter(c, 0.5))
    for fx, fy in FEET:
        D.oval(cr, fx, fy, 18, 11)
        D.fill(cr, c, 0.85)


def draw_shoe(cr, n):
    c = item_color("shoe", n)
    kind = (n - 1) % 3   # pumps, boots, sandals
    for k, (fx, fy) in enumerate(FEET):
        out = -1 if k == 0 else 1
        if kind == 1:    # boot shaft
            D.rounded_rect(cr, fx - 12, fy, 24, 44, 6)
            D.fill(cr, c, preserve=True)
            D.stroke(cr, P.darker(c, 0.4), 2)
        if kind != 2:    # heel, under the outer side
            D.polygon(cr, [(fx + out * 10, fy - 4), (fx + out * 18, fy - 4), (fx + out * 16, fy - 26),
                           (fx + out * 13, fy - 26)])
            D.fill(cr, P.darker(c, 0.35))
        D.oval(cr, fx, fy, 20, 11)
        D.fill_grad(cr, fy + 11, fy - 11, P.lighter(c, 0.3), c, preserve=True)
        D.stroke(cr, P.darker(c, 0.4), 2)
        if kind == 2:    # sandal straps
            for dy in (-4, 4):
                cr.move_to(fx - 16, fy + dy)
                cr.line_to(fx + 16, fy + dy)
            D.stroke(cr, P.WHITE, 3)
        if n % 4 == 0:
            D.circle(cr, fx, fy + 2, 5)
            D.fill(cr, P.GOLD)


def draw_prop(cr, n):
    c = item_color("prop", n)
    hx, hy = R_HAND
    kind = (n - 1) % 5   # wand, fan, bag, bouquet, parasol
    if kind == 0:
        cr.move_to(hx, hy - 10)
        cr.line_to(hx - 20, hy + 90)
        D.stroke(cr, P.WHITE, 5)
        D.star_path(cr, hx - 22, hy + 100, 24)
        D.fill(cr, c, preserve=True)
        D.stroke(cr, P.GOLD, 3)
    elif kind == 1:
        for k in range(9):
            a = math.pi * (0.15 + 0.7 * k / 8)
            cr.move_to(hx, hy)
            cr.line_to(hx + math.cos(a) * 70, hy + math.sin(a) * 70)
            cr.line_to(hx + math.cos(a + 0.09) * 70, hy + math.sin(a + 0.09) * 70)
            cr.close_path()
            D.fill(cr, c if k % 2 else P.lighter(c, 0.4))
    elif kind == 2:
        cr.arc(hx, hy - 10, 16, 0, math.pi)   # the handle, up to the hand (y up)
        D.stroke(cr, P.darker(c, 0.3), 4)
        D.rounded_rect(cr, hx - 28, hy - 60, 56, 50, 10)
        D.fill(cr, c, preserve=True)
        D.stroke(cr, P.darker(c, 0.4), 2.5)
    elif kind == 3:
        cr.move_to(hx, hy)
        cr.line_to(hx, hy + 40)
        D.stroke(cr, P.GREEN, 6)
        for k in range(6):
            a = k * math.pi / 3
            D.circle(cr, hx + math.cos(a) * 18, hy + 56 + math.sin(a) * 14, 12)
            D.fill(cr, c if k % 2 else P.WHITE, preserve=True)
            D.stroke(cr, P.darker(c, 0.3), 1.5)
    else:
        cr.move_to(hx, hy - 12)
        cr.line_to(hx - 10, hy + 80)
        D.stroke(cr, P.BROWN, 4)
        cr.move_to(hx - 70, hy + 80)
        cr.curve_to(hx - 60, hy + 140, hx + 40, hy + 140, hx + 50, hy + 80)
        cr.curve_to(hx + 20, hy + 95, hx - 40, hy + 95, hx - 70, hy + 80)
        D.fill(cr, c, preserve=True)
        D.stroke(cr, P.darker(c, 0.4), 2)


DRAW = {"dress": draw_dress, "tippet": draw_tippet, "glove": draw_glove,
        "bracelet": draw_bracelet, "stockings": draw_stockings, "shoe": draw_shoe, "prop": draw_prop}


def item_box(category):
    _, (cx, cy), (w, h) = ITEMS[category]
    return (cx - w / 2.0, cy - h / 2.0, cx + w / 2.0, cy + h / 2.0)


# -- room pictures (y down) -------------------------------------------------------
def paint_room(cr, w, h):
    cr.rectangle(0, 0, w, h)
    D.fill_grad(cr, 0, h, P.rgb("fbe6ff"), P.rgb("e8c8f4"))
    for k in range(3):                                   # wardrobes
        x = w * (0.04 + k * 0.33)
        D.rounded_rect(cr, x, h * 0.12, w * 0.26, h * 0.62, 30)
        D.fill_grad(cr, h * 0.12, h * 0.74, P.rgb("fff4fa"), P.rgb("f2c8de"), preserve=True)
        D.stroke(cr, P.GOLD, 10)
        cr.move_to(x + w * 0.13, h * 0.14)
        cr.line_to(x + w * 0.13, h * 0.72)
        D.stroke(cr, P.GOLD, 5)
        for j in range(4):
            D.rounded_rect(cr, x + 20 + j * (w * 0.26 - 40) / 4, h * 0.2, (w * 0.26 - 60) / 4, h * 0.22, 12)
            D.fill(cr, P.cycle(k * 4 + j), 0.8)
    cr.rectangle(0, h * 0.76, w, h * 0.24)
    D.fill_grad(cr, h * 0.76, h, P.rgb("f7c6dc"), P.rgb("d98cb4"))
    for k in range(12):
        D.circle(cr, w * (k + 0.5) / 12, h * 0.05, 10)
        D.fill(cr, P.GOLD, 0.8)


def paint_bar(cr, w, h, color):
    D.rounded_rect(cr, 3, 3, w - 6, h - 6, 26)
    D.fill_grad(cr, 0, h, P.lighter(color, 0.55), P.lighter(color, 0.15), 0.95, preserve=True)
    D.stroke(cr, P.WHITE, 6)


def paint_item_thumb(cr, w, h, n, category):
    T.paint_thumb(cr, w, h, n, item_color(category, n), item_box(category), DRAW[category], n)


def paint_category(cr, w, h, k):
    """A category button: a round badge with the category's first item."""
    name = BUTTONS[k]
    D.round_button(cr, w, h, P.cycle(k))
    cr.save()
    if name in ITEMS:
        T.fit_box(cr, w, h, item_box(name), 20)
        DRAW[name](cr, 2)
    else:
        from assetgen import jewels as J
        box = {"necklace": (270, 40, 480, 215), "earring": (140, 370, 230, 490),
               "tiara": (280, 820, 486, 940)}[name]
        T.fit_box(cr, w, h, box, 22)
        {"necklace": J.necklace, "earring": J.earrings, "tiara": J.tiara}[name](cr, 2)
    cr.restore()


def generate(ctx):
    ctx.png(DU + "bg.png", 1024, 1366, paint_room, opaque=True)
    ctx.png(DU + "button/bottomBar.png", 768, 140, paint_bar, P.LAVENDER)
    ctx.png(DU + "button/sideBar.png", 140, 760, paint_bar, P.LAVENDER)
    for k in range(len(BUTTONS)):
        ctx.png(DU + "button/%03d.png" % (k + 1), 100, 100, paint_category, k)
    for model in sorted(PR.MODELS):
        ctx.png(DU + "model/%03d.png" % model, BODY_W, BODY_H, S.paint_placed, BODY_W / 2.0,
                BODY_H / 2.0, 1, draw_body, model)
        ctx.png(DU + "eye/%03d.png" % model, 72, 26, S.paint_placed, 155, 784, 1,
                draw_closed_eyes, model)
    for n in range(1, H.COUNT + 1):
        ctx.png(DU + "hair/hairLeft/%03d.png" % n, 200, 350, S.paint_placed, 146, 705, 1, draw_hair, n)
    for category in sorted(ITEMS):
        count, (cx, cy), (w, h) = ITEMS[category]
        for n in range(1, count + 1):
            ctx.png(DU + "%s/%s/%03d.png" % (category, category, n), w, h, S.paint_placed, cx, cy, 1,
                    DRAW[category], n)
            ctx.png(DU + "%s/%sThumb/%03d.png" % (category, category, n), THUMB, THUMB,
                    paint_item_thumb, n, category)
