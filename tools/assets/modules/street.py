"""The street: fifteen house fronts whose doors sit on the fixed door
rectangles, the hanging lanterns and their glow, the distant skyline layout
and the duty speech bubble."""
import math
import random

from assetgen import draw as D
from assetgen import palette as P
from assetgen import plistlayout as L
from assetgen import scenery
from assetgen.context import seed_for

HW, HH = 512, 800      # house picture; the screen shows its lower 683 px
PAVEMENT = 215         # pavement height from the bottom edge

# Door rectangles (x, y, w, h) in house pixels, y up from the bottom edge.
SIGNS = {  # room -> (sign text, colour, icon painter name)
    "home": ("CASTLE", P.PINK, "crown"), "spa": ("SPA", P.MINT, "drop"),
    "makeup": ("MAKE-UP", P.ROSE, "lipstick"), "dress": ("DRESSES", P.LAVENDER, "dress"),
    "prince": ("PRINCE", P.BLUE, "crown"), "show": ("FASHION SHOW", P.GOLD, "star"),
    "party": ("PARTY HALL", P.PURPLE, "heart"), "ship": ("CRUISE", P.SKY, "anchor"),
    "games": ("GAMES", P.ORANGE, "games"),
}
# house -> body colour, roof top (y up), roof kind, [(door rect, room)], [(shop window, room)]
HOUSES = {
    1: (P.rgb("fbe3f0"), 670, "tower", [((116, 235, 204, 325), "home")], []),
    2: (P.rgb("ffe9c7"), 600, "gable", [], []),
    3: (P.rgb("d8f5ea"), 640, "dome", [((102, 247, 219, 287), "spa")], []),
    4: (P.rgb("e6e0ff"), 580, "flat", [], []),
    5: (P.rgb("ffdbe6"), 683, "gable", [((244, 291, 251, 292), "makeup")], []),
    6: (P.rgb("dff0ff"), 600, "tower", [], []),
    7: (P.rgb("efe2ff"), 640, "dome", [((348, 233, 165, 286), "dress")], []),
    8: (P.rgb("fff3d6"), 590, "gable", [], []),
    9: (P.rgb("d9e8ff"), 650, "flat", [((51, 255, 209, 284), "prince")], []),
    10: (P.rgb("fff0c2"), 640, "venue", [((198, 230, 314, 233), "show")], []),
    11: (P.rgb("fff0c2"), 640, "venue", [((-2, 218, 382, 247), "show")], []),
    12: (P.rgb("eadcff"), 683, "palace", [((303, 378, 211, 393), "party")], []),
    13: (P.rgb("eadcff"), 683, "palace", [((-1, 385, 90, 383), "party")],
         [(218, 236, 209, 276), (453, 235, 62, 276)]),
    14: (P.rgb("ffe4cc"), 670, "flat", [((301, 343, 157, 217), "ship")], [(-2, 234, 149, 278)]),
    15: (P.rgb("e4f7e0"), 600, "tower", [], []),
}
# Entrances that span two pictures: each picture draws the whole arch in its own
# coordinates, so the halves meet at the seam (the tap rectangles stay as above).
SPANS = {10: (198, 228, 692, 240), 11: (-314, 228, 692, 240),
         12: (303, 380, 298, 391), 13: (-209, 380, 298, 391)}
SHOP_SIGN_X = {13: 438, 14: -74}


def yd(y_up):
    return HH - y_up


def icon_path(cr, name, cx, cy, s):
    if name in ("crown", "star", "heart", "games"):
        D.icon(cr, name, cx, cy, s, P.WHITE)
    elif name == "drop":
        cr.move_to(cx, cy - s * 0.45)
        cr.curve_to(cx + s * 0.45, cy + s * 0.05, cx + s * 0.3, cy + s * 0.42, cx, cy + s * 0.42)
        cr.curve_to(cx - s * 0.3, cy + s * 0.42, cx - s * 0.45, cy + s * 0.05, cx, cy - s * 0.45)
        D.fill(cr, P.WHITE)
    elif name == "lipstick":
        D.rounded_rect(cr, cx - s * 0.16, cy - s * 0.05, s * 0.32, s * 0.45, 3)
        D.fill(cr, P.WHITE)
        D.polygon(cr, [(cx - s * 0.12, cy - s * 0.05), (cx - s * 0.12, cy - s * 0.3),
                       (cx + s * 0.12, cy - s * 0.45), (cx + s * 0.12, cy - s * 0.05)])
        D.fill(cr, P.RED)
    elif name == "dress":
        D.polygon(cr, [(cx - s * 0.14, cy - s * 0.42), (cx + s * 0.14, cy - s * 0.42),
                       (cx + s * 0.1, cy - s * 0.1), (cx + s * 0.4, cy + s * 0.42),
                       (cx - s * 0.4, cy + s * 0.42), (cx - s * 0.1, cy - s * 0.1)])
        D.fill(cr, P.WHITE)
    elif name == "anchor":
        cr.move_to(cx, cy - s * 0.35)
        cr.line_to(cx, cy + s * 0.38)
        cr.move_to(cx - s * 0.2, cy - s * 0.18)
        cr.line_to(cx + s * 0.2, cy - s * 0.18)
        cr.move_to(cx - s * 0.35, cy + s * 0.1)
        cr.curve_to(cx - s * 0.3, cy + s * 0.42, cx + s * 0.3, cy + s * 0.42, cx + s * 0.35, cy + s * 0.1)
        D.stroke(cr, P.WHITE, s * 0.09)
        D.circle(cr, cx, cy - s * 0.4, s * 0.08)
        D.stroke(cr, P.WHITE, s * 0.06)


def sign(cr, room, cx, bottom_yd, width, keep_inside=True):
    text, color, icon = SIGNS[room]
    w, h = max(240, min(width, 360)), 84
    if keep_inside:
        cx = min(max(cx, w / 2.0 + 8), HW - w / 2.0 - 8)
    x, y = cx - w / 2, bottom_yd - h - 8
    D.glossy_panel(cr, x, y, w, h, 24, color, border=P.WHITE, border_w=5)
    D.circle(cr, x + 44, y + h / 2, 32)
    D.fill(cr, P.darker(color, 0.25))
    icon_path(cr, icon, x + 44, y + h / 2, 46)
    D.text(cr, text, cx + 22, y + h / 2, 40, P.WHITE, outline=P.darker(color, 0.45), max_w=w - 100)


def archway(cr, rect, color):
    """An open arched doorway with a warm lit interior (the lantern hangs inside)."""
    x, y, w, h = rect
    top, bottom = yd(y + h), yd(y)
    r = min(w / 2.0, h * 0.4)
    cr.move_to(x, bottom)
    cr.line_to(x, top + r)
    cr.arc(x + w / 2.0, top + r, w / 2.0, math.pi, 2 * math.pi) if r == w / 2.0 else \
        cr.curve_to(x, top, x + w, top, x + w, top + r)
    cr.line_to(x + w, bottom)
    cr.close_path()
    cr.save()
    cr.clip_preserve()
    cr.set_source(D.radial(x + w / 2.0, top + h * 0.45, max(w, h) * 0.7,
                           P.rgb("fff2b8"), P.rgb("e89a5a")))
    cr.fill_preserve()
    cr.restore()
    D.stroke(cr, P.darker(color, 0.45), 10, preserve=True)
    D.stroke(cr, P.WHITE, 3)
    # A red carpet leading in, and two potted flowers.
    D.polygon(cr, [(x + w * 0.3, bottom), (x + w * 0.7, bottom), (x + w * 0.6, bottom - h * 0.25),
                   (x + w * 0.4, bottom - h * 0.25)])
    D.fill(cr, P.RED, 0.8)


def shop_window(cr, rect):
    x, y, w, h = rect
    D.rounded_rect(cr, x, yd(y + h), w, h, 12)
    D.fill_grad(cr, yd(y + h), yd(y), P.rgb("c8ecff"), P.rgb("7fb8e8"), preserve=True)
    D.stroke(cr, P.darker(P.ORANGE, 0.3), 8)
    # Toys on display: a ball, a gamepad, a star.
    cx, cy = x + w / 2.0, yd(y) - h * 0.35
    if w > 100:
        D.icon(cr, "games", cx - w * 0.22, cy, min(w, h) * 0.3, P.WHITE)
        D.circle(cr, cx + w * 0.2, cy + 10, min(w, h) * 0.12)
        D.fill(cr, P.PINK)
        D.icon(cr, "star", cx, cy - h * 0.3, min(w, h) * 0.22, P.GOLD)
    else:
        D.icon(cr, "star", cx, cy, w * 0.6, P.GOLD)


def windows(cr, color, top, doors, seed):
    rng = random.Random(seed)
    frame = P.darker(color, 0.4)
    for row in range(4):
        y_up = PAVEMENT + 60 + row * 105
        if y_up + 80 > top - 30:
            break
        for col in range(3):
            x = 60 + col * 150
            box = (x - 10, y_up - 10, 110, 100)
            if any(not (box[0] + box[2] < d[0] - 10 or box[0] > d[0] + d[2] + 10 or
                        box[1] + box[3] < d[1] - 10 or box[1] > d[1] + d[3] + 90) for d in doors):
                continue
            D.rounded_rect(cr, x, yd(y_up + 80), 90, 80, 30)
            D.fill_grad(cr, yd(y_up + 80), yd(y_up), P.rgb("d7f0ff"), P.rgb("9cc8ee"), preserve=True)
            D.stroke(cr, frame, 6)
            cr.move_to(x + 45, yd(y_up + 80))
            cr.line_to(x + 45, yd(y_up))
            D.stroke(cr, frame, 4)
            D.rounded_rect(cr, x - 6, yd(y_up) - 2, 102, 14, 6)  # flower box
            D.fill(cr, P.darker(color, 0.3))
            for k in range(4):
                D.circle(cr, x + 10 + k * 24, yd(y_up) - 4, 8)
                D.fill(cr, rng.choice([P.PINK, P.RED, P.GOLD, P.WHITE]))


def roof(cr, kind, color, top, left, right, seed):
    rc = P.cycle(seed)
    edge = P.darker(rc, 0.4)
    mid = (left + right) / 2.0
    if kind == "gable":
        D.polygon(cr, [(left - 16, yd(top)), (mid, yd(top + 90)), (right + 16, yd(top))])
        D.fill_grad(cr, yd(top + 90), yd(top), P.lighter(rc, 0.2), rc, preserve=True)
        D.stroke(cr, edge, 5)
        D.circle(cr, mid, yd(top + 45), 22)
        D.fill(cr, P.WHITE, preserve=True)
        D.stroke(cr, edge, 4)
    elif kind == "dome":
        cr.move_to(left + 20, yd(top))
        cr.curve_to(left + 20, yd(top + 140), right - 20, yd(top + 140), right - 20, yd(top))
        cr.close_path()
        D.fill_grad(cr, yd(top + 140), yd(top), P.lighter(rc, 0.3), rc, preserve=True)
        D.stroke(cr, edge, 5)
        D.star_path(cr, mid, yd(top + 125), 18)
        D.fill(cr, P.GOLD)
    elif kind == "tower":
        for x in (left + 40, right - 40):
            D.polygon(cr, [(x - 45, yd(top)), (x, yd(top + 100)), (x + 45, yd(top))])
            D.fill_grad(cr, yd(top + 100), yd(top), P.lighter(rc, 0.2), rc, preserve=True)
            D.stroke(cr, edge, 4)
        cr.rectangle(left + 80, yd(top + 18), right - left - 160, 18)
        D.fill(cr, P.darker(color, 0.15))
    elif kind in ("flat", "venue", "palace"):
        for i in range(int((right - left) // 40)):
            cr.rectangle(left + i * 40 + 6, yd(top + 26), 28, 28)
        D.fill(cr, P.darker(color, 0.12))
        cr.rectangle(left - 8, yd(top + 4), right - left + 16, 14)
        D.fill(cr, P.darker(color, 0.25))


def paint_house(cr, w, h, number):
    color, top, kind, doors, shops = HOUSES[number]
    seed = seed_for("house%d" % number)
    left, right = (0, w) if number in SPANS or number in (13, 14) else (14, w - 14)
    # Pavement: pale tiles and a kerb, continuous from house to house.
    cr.rectangle(0, yd(PAVEMENT), w, PAVEMENT)
    D.fill_grad(cr, yd(PAVEMENT), h, P.rgb("f3dbe6"), P.rgb("d9b3c6"))
    for i in range(0, w, 64):
        cr.move_to(i, yd(PAVEMENT))
        cr.line_to(i - 40, h)
    D.stroke(cr, P.WHITE, 2, 0.5)
    cr.rectangle(0, h - 26, w, 26)
    D.fill(cr, P.rgb("b58aa0"))
    # The building.
    cr.rectangle(left, yd(top), right - left, top - PAVEMENT + 6)
    D.fill_grad(cr, yd(top), yd(PAVEMENT), P.lighter(color, 0.3), color, preserve=True)
    D.stroke(cr, P.darker(color, 0.3), 4)
    for yy in range(PAVEMENT + 40, top, 44):  # brick courses
        cr.move_to(left, yd(yy))
        cr.line_to(right, yd(yy))
    D.stroke(cr, P.darker(color, 0.08), 2)
    roof(cr, kind, color, top, left, right, seed % 10)
    windows(cr, color, top, [d for d, _ in doors] + list(shops), seed)
    for rect in shops:
        shop_window(cr, rect)
    if shops:
        sign(cr, "games", SHOP_SIGN_X[number], yd(max(r[1] + r[3] for r in shops)), 300, False)
    for rect, room in doors:
        rect = SPANS.get(number, rect)
        x, y, dw, dh = rect
        if y > PAVEMENT + 10:  # raised doors get steps down to the pavement
            for k in range(int((y - PAVEMENT) // 24) + 1):
                sy = y - k * 24
                cr.rectangle(x - 10 - k * 8, yd(sy), dw + 20 + k * 16, 24)
            D.fill(cr, P.rgb("e9d3de"), preserve=True)
            D.stroke(cr, P.rgb("c7a2b5"), 2)
        archway(cr, rect, color)
        # The sign hangs over the entrance, or across it when the arch is taller
        # than the visible part of the picture.
        door_top = y + dh
        sign(cr, room, x + dw / 2.0, yd(door_top + 8 if door_top < 590 else 560), dw,
             number not in SPANS)


def paint_light(cr, w, h):
    """A hanging lantern, mirror-symmetric (it swings by flipping)."""
    cx = w / 2.0
    cr.move_to(cx, 0)
    cr.line_to(cx, 18)
    D.stroke(cr, P.INK, 3)
    D.polygon(cr, [(cx - 18, 18), (cx + 18, 18), (cx + 24, 28), (cx - 24, 28)])
    D.fill(cr, P.darker(P.GOLD, 0.3))
    D.rounded_rect(cr, cx - 20, 28, 40, 46, 8)
    D.fill_grad(cr, 28, 74, P.rgb("fff7c2"), P.GOLD, preserve=True)
    D.stroke(cr, P.darker(P.GOLD, 0.45), 3)
    cr.move_to(cx, 28)
    cr.line_to(cx, 74)
    D.stroke(cr, P.darker(P.GOLD, 0.45), 2)
    D.polygon(cr, [(cx - 24, 74), (cx + 24, 74), (cx + 12, 86), (cx - 12, 86)])
    D.fill(cr, P.darker(P.GOLD, 0.3))


def paint_glow(cr, w, h):
    cr.set_source(D.radial(w / 2.0, h / 2.0, w / 2.0, P.rgb("fff1a8"), P.rgb("ffd36b"), 0.85, 0.0))
    cr.paint()


def paint_skyline(cr, w, h, index):
    scenery.sky(cr, w, h, P.rgb("9cc2ff"), P.rgb("ffe0ef"))
    rng = random.Random(seed_for("skyline%d" % index))
    scenery.cloud(cr, rng.uniform(60, w - 60), rng.uniform(40, 120), rng.uniform(22, 34))
    # Distant towers in two lavender layers, kept off the tile edges so tiles join.
    for layer, tint in ((0, P.rgb("c9b6ef")), (1, P.rgb("b39ce6"))):
        x = 20 + layer * 30
        while x < w - 60:
            bw, bh = rng.uniform(30, 60), rng.uniform(80, 200) - layer * 40
            base = h * 0.78
            cr.rectangle(x, base - bh, bw, bh + h)
            D.fill(cr, tint)
            if rng.random() < 0.5:
                D.polygon(cr, [(x - 4, base - bh), (x + bw / 2, base - bh - bw), (x + bw + 4, base - bh)])
                D.fill(cr, P.darker(tint, 0.1))
            x += bw + rng.uniform(4, 30)
    if index % 3 == 1:
        scenery.castle(cr, w / 2, h * 0.78, 18, P.rgb("d9c9f5"), P.rgb("c88ad6"), P.rgb("f1e6ff"))
    cr.rectangle(0, h * 0.78, w, h * 0.22)
    D.fill(cr, P.rgb("c5a8e0"))


def paint_bubble(cr, w, h):
    """Speech bubble; its round body is centred at (110, 95) from the bottom-left."""
    cx, cy = 110, h - 95
    cr.move_to(40, h - 6)
    cr.line_to(70, cy + 50)
    cr.line_to(110, cy + 60)
    cr.close_path()
    D.fill(cr, P.WHITE, preserve=True)
    D.stroke(cr, P.ROSE, 5)
    D.oval(cr, cx, cy, 96, 96 * 0.86)
    D.fill(cr, P.WHITE, preserve=True)
    D.stroke(cr, P.ROSE, 6)
    D.sparkle(cr, 190, 24, 14, P.GOLD)


SKYLINE_TILES, SKYLINE_TILE = 8, 512


def generate(ctx):
    for n in sorted(HOUSES):
        ctx.png("show/street/street/%03d.png" % n, HW, HH, paint_house, n)
    ctx.png("show/street/light.png", 64, 90, paint_light)
    ctx.png("show/street/lightShadow.png", 200, 200, paint_glow)
    ctx.png("show/street/bubble.png", 230, 200, paint_bubble)
    sprites = []
    for i in range(SKYLINE_TILES):
        rel = "show/street/street/panoramas/%03d.png" % (i + 1)
        ctx.png(rel, SKYLINE_TILE, SKYLINE_TILE, paint_skyline, i, opaque=True)
        sprites.append(("%03d" % (i + 1), L.sprite(rel, (SKYLINE_TILE + i * 2 * SKYLINE_TILE, 512),
                                                    scale=2)))
    ctx.write_plist("show/street/street/panoramas/panoramas.plist",
                    L.layer((SKYLINE_TILES * 2 * SKYLINE_TILE, 1024), sprites))
