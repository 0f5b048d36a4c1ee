"""The spa: the bathroom, the bath, the tools on nine pages and the princess in
two layers, the close-up (head and shoulders) and the full figure in the bath,
which shows the very same pictures at half size (full = close-up x 0.5 +
SPA_FULL_OFFSET, the mapping the scene uses to move parts between them)."""
import math

from assetgen import draw as D
from assetgen import face as F
from assetgen import hair as H
from assetgen import palette as P
from assetgen import plistlayout as L
from assetgen import princess as PR
from assetgen import stack as S

SPA = "spa/"
FACE_BOX = (180, 307, 360, 433)                       # F: x, y, width, height (close-up)
FACE_CENTRE = (FACE_BOX[0] + FACE_BOX[2] / 2.0, FACE_BOX[1] + FACE_BOX[3] / 2.0)
ACNE = [(238.5, 471), (360.5, 506), (428.5, 492), (313.5, 441), (479.5, 422), (312.5, 371),
        (419.5, 354), (307.5, 622), (468.5, 633)]
EYES = [S.spa_point(*e) for e in F.EYES]
BROWS = ([(258 + 14 * k, 622 + (2 - abs(k - 2)) * 4) for k in range(5)] +
         [(424 + 14 * k, 622 + (2 - abs(k - 2)) * 4) for k in range(5)])
# part -> (close-up centre, width, height); the face parts are exactly F.
PARTS = {
    "body": ((369, 500), 800, 1000),
    "closedEye": ((369, 534.5), 300, 90),
    "hair": ((352, 519), 614, 826),
    "towel": ((370, 800), 520, 360),
    "waterAni": ((369, 760), 560, 420),
    "cuke1": (EYES[0], 124, 124),
    "cuke2": (EYES[1], 124, 124),
    "hairStray": ((369, 700), 600, 520),
}
FACE_PARTS = ["pouch", "faceDirty", "freckle", "acne_shadow", "acne", "faceBubble", "faceGreen",
              "facePink"]
ORDER = (["body", "pouch", "closedEye", "faceDirty", "freckle", "acne_shadow", "acne", "faceBubble",
          "faceGreen", "facePink", "cuke1", "cuke2"] + ["brow_%d" % k for k in range(1, 11)] +
         ["hair", "hair_wet", "towel", "hair_conditioner"])
HIDDEN_FULL = {"waterAni", "faceBubble", "faceGreen", "facePink", "cuke1", "cuke2", "closedEye",
               "pouch", "hair_conditioner", "towel"}
HIDDEN_CLOSE = {"closedEye", "towel", "waterAni", "faceBubble", "faceGreen", "facePink", "cuke1",
                "cuke2", "hair_conditioner"}


def part_file(model, key):
    shared = key in FACE_PARTS or key in ("towel", "waterAni", "cuke1", "cuke2", "hair_conditioner")
    return SPA + "model/%s.png" % key if shared else SPA + "model/%03d/%s.png" % (model, key)


def part_geometry(key):
    if key in FACE_PARTS:
        return FACE_CENTRE, FACE_BOX[2], FACE_BOX[3]
    if key.startswith("brow_"):
        return BROWS[int(key[5:]) - 1], 24, 30
    if key.startswith("hair_"):
        return PARTS["hair"]
    return PARTS[key]


# -- the princess's parts, drawn in close-up space (y up) -----------------------
def in_makeup(cr, fn, *args):
    cr.save()
    S.makeup_in_spa(cr)
    fn(cr, *args)
    cr.restore()


def draw_body(cr, model):
    in_makeup(cr, F.head, model, True, True, F.default_lens(model))


def draw_closed(cr, model):
    in_makeup(cr, F.closed_eyes, model)


def draw_hair(cr, model, state):
    in_makeup(cr, H.spa_hair, model, state)


def face_clip(cr):
    cr.save()
    S.makeup_in_spa(cr)
    F.face_path(cr, grow=F.WIDEST)
    cr.restore()
    cr.clip()


def draw_face_part(cr, key):
    cr.save()
    face_clip(cr)
    if key in ("faceBubble", "faceGreen", "facePink"):
        color = {"faceBubble": P.WHITE, "faceGreen": P.rgb("9ed98a"), "facePink": P.rgb("ffb3cf")}[key]
        cr.set_source_rgba(*color, 0.88)
        cr.paint()
        for k in range(60):
            x = 180 + (k * 67) % 360
            y = 307 + (k * 131) % 433
            D.circle(cr, x, y, 6 + k % 5 * 3)
            D.fill(cr, P.lighter(color, 0.5) if key != "faceBubble" else P.rgb("e4f2ff"), 0.9)
        for ex, ey in EYES:      # eyes stay free
            D.oval(cr, ex, ey, 46 * 1.2, 46 * 0.8)
            cr.set_operator(0)   # CLEAR
            cr.fill()
            cr.set_operator(2)   # OVER
    elif key == "faceDirty":
        for k, (x, y) in enumerate([(250, 430), (480, 470), (330, 660), (440, 380), (300, 350)]):
            cr.save()
            cr.translate(x, y)
            cr.scale(1.4, 0.9)
            cr.set_source(D.radial(0, 0, 34, P.rgb("8a6a4a"), P.rgb("8a6a4a"), 0.7, 0.0))
            D.circle(cr, 0, 0, 34)
            cr.fill()
            cr.restore()
    elif key == "freckle":
        for side in (-1, 1):
            for k in range(9):
                x = 369 + side * (70 + (k * 17) % 60)
                y = 470 + (k * 23) % 40
                D.circle(cr, x, y, 3.5)
                D.fill(cr, P.rgb("9a5a3a"), 0.7)
    elif key == "acne_shadow":
        for x, y in ACNE:
            cr.set_source(D.radial(x, y, 17, P.rgb("e05050"), P.rgb("e05050"), 0.5, 0.0))
            D.circle(cr, x, y, 17)
            cr.fill()
    elif key == "acne":
        for x, y in ACNE:
            D.circle(cr, x, y, 8)
            cr.set_source(D.radial(x - 2, y + 2, 9, P.rgb("ffb0a0"), P.rgb("d8483c")))
            cr.fill()
    elif key == "pouch":
        for ex, ey in EYES:
            cr.move_to(ex - 40, ey - 22)
            cr.curve_to(ex - 20, ey - 48, ex + 20, ey - 48, ex + 40, ey - 22)
            D.stroke(cr, P.rgb("6a4a7a"), 9, 0.45)
            cr.move_to(ex - 30, ey - 36)
            cr.curve_to(ex - 10, ey - 54, ex + 10, ey - 54, ex + 30, ey - 36)
            D.stroke(cr, P.rgb("6a4a7a"), 5, 0.3)
    cr.restore()


def draw_brow_hair(cr, model, k):
    x, y = BROWS[k - 1]
    cr.move_to(x - 3, y - 10)
    cr.curve_to(x, y - 2, x + 2, y + 4, x + 4 * (1 if k % 2 else -1), y + 11)
    D.stroke(cr, P.darker(PR.MODELS[model]["hair"], 0.35), 4)


def draw_towel(cr):
    cx, cy = 370, 800
    D.oval(cr, cx, cy, 240, 240 * 0.62)
    D.fill_grad(cr, cy + 150, cy - 150, P.WHITE, P.rgb("bfe3f7"), preserve=True)
    D.stroke(cr, P.rgb("8cc0e0"), 6)
    for k in range(-2, 3):
        cr.move_to(cx - 220, cy + k * 40)
        cr.curve_to(cx - 80, cy + k * 40 + 30, cx + 80, cy + k * 40 + 30, cx + 220, cy + k * 40)
        D.stroke(cr, P.rgb("a8d4ee"), 5)
    D.circle(cr, cx + 150, cy + 110, 50)
    D.fill(cr, P.WHITE, preserve=True)
    D.stroke(cr, P.rgb("8cc0e0"), 5)


def draw_water(cr):
    for k in range(14):
        x = 130 + k * 36
        y0 = 960 - (k % 3) * 20
        cr.move_to(x, y0)
        cr.curve_to(x + 8, y0 - 100, x - 8, y0 - 200, x + 4, y0 - 330 + (k % 4) * 30)
        D.stroke(cr, P.rgb("9fd8ff"), 6, 0.8)
        D.circle(cr, x + 4, y0 - 340 + (k % 4) * 30, 7)
        D.fill(cr, P.rgb("c8ecff"), 0.9)


def draw_cuke(cr, centre):
    x, y = centre
    D.circle(cr, x, y, 56)
    D.fill(cr, P.rgb("3e8e3a"))
    D.circle(cr, x, y, 49)
    D.fill(cr, P.rgb("d8f0a8"))
    for k in range(8):
        a = k * math.pi / 4
        D.circle(cr, x + math.cos(a) * 26, y + math.sin(a) * 26, 5)
        D.fill(cr, P.rgb("f4ffe0"))


def draw_stray(cr, model):
    """Loose strands hanging over both sides of the hair."""
    c = P.lighter(PR.MODELS[model]["hair"], 0.15)
    for side in (-1, 1):
        for k in range(4):
            x = 369 + side * (170 + k * 32)
            cr.move_to(x, 820 - k * 30)
            cr.curve_to(x + side * 50, 700, x - side * 40, 560, x + side * 30, 460 - k * 20)
            D.stroke(cr, c, 6)


def part_drawer(model, key):
    if key == "body":
        return draw_body, (model,)
    if key == "closedEye":
        return draw_closed, (model,)
    if key.startswith("hair") and key != "hairStray":
        return draw_hair, (model, key)
    if key in FACE_PARTS:
        return draw_face_part, (key,)
    if key.startswith("brow_"):
        return draw_brow_hair, (model, int(key[5:]))
    if key == "towel":
        return draw_towel, ()
    if key == "waterAni":
        return draw_water, ()
    if key in ("cuke1", "cuke2"):
        return draw_cuke, (PARTS[key][0],)
    return draw_stray, (model,)


def model_layer(model, full):
    keys = ORDER + (["hairStray", "waterAni"] if full else ["waterAni"])
    sprites = []
    for key in keys:
        (x, y), _, _ = part_geometry(key)
        hidden = key in (HIDDEN_FULL if full else HIDDEN_CLOSE)
        pos, scale = (S.spa_full(x, y), 0.5) if full else ((x, y), 1)
        opacity = 0 if (key == "hair_wet" and full) else None
        sprites.append((key, L.sprite(part_file(model, key), pos, scale=scale,
                                      visible=False if hidden else None, opacity=opacity)))
    return L.layer((768, 1024), sprites)


# -- room pictures (y down unless placed) ---------------------------------------
def paint_bg(cr, w, h):
    cr.rectangle(0, 0, w, h)
    D.fill_grad(cr, 0, h, P.rgb("dff4ff"), P.rgb("bfe6f7"))
    for y in range(0, int(h * 0.7), 50):       # tiles
        for x in range(0, w, 50):
            D.rounded_rect(cr, x + 3, y + 3, 44, 44, 6)
            D.fill(cr, P.WHITE, 0.35)
    cr.rectangle(0, h * 0.7, w, h * 0.3)
    D.fill_grad(cr, h * 0.7, h, P.rgb("f7d9e8"), P.rgb("e4b3cc"))
    D.rounded_rect(cr, w * 0.68, h * 0.12, w * 0.24, h * 0.26, 20)   # a window
    D.fill_grad(cr, h * 0.12, h * 0.38, P.rgb("a8dcff"), P.WHITE, preserve=True)
    D.stroke(cr, P.WHITE, 8)
    for k in range(3):  # towels on a rail
        D.rounded_rect(cr, w * 0.08 + k * 60, h * 0.3, 50, 110, 10)
        D.fill(cr, P.cycle(k))


def draw_foam_base(cr, color):
    """The tub (full-figure space) with its foam line."""
    cr.move_to(60, 330)
    cr.line_to(700, 330)
    cr.curve_to(690, 160, 620, 90, 540, 80)
    cr.line_to(220, 80)
    cr.curve_to(140, 90, 70, 160, 60, 330)
    cr.close_path()
    D.fill_grad(cr, 330, 80, P.WHITE, P.rgb("d6e8f4"), preserve=True)
    D.stroke(cr, P.rgb("9cb8d0"), 6)
    for k in range(16):
        D.circle(cr, 80 + k * 40, 330 + (k % 3) * 8, 26)
        D.fill(cr, P.lighter(color, 0.55))


def draw_foam_top(cr, color):
    """Foam heaped round her: high at the sides, low across the chest, down to the tub."""
    for y in (280, 318):
        for k in range(15):
            D.circle(cr, 170 + k * 30 + (y % 3) * 10, y, 28)
            D.fill(cr, P.lighter(color, 0.6))
    for k in range(22):
        t = k / 21.0
        x = 90 + t * 560
        y = 345 + 200 * (abs(t - 0.5) * 2) ** 2.2 * (1 if abs(t - 0.5) > 0.18 else 0.2)
        for j in range(3):
            D.circle(cr, x + (j - 1) * 14, y - j * 36, 30 - j * 4)
            D.fill(cr, P.lighter(color, 0.6 - j * 0.1))
            D.circle(cr, x + (j - 1) * 14 - 8, y - j * 36 + 8, 8)
            D.fill(cr, P.WHITE, 0.8)


def paint_flower(cr, w, h, n):
    c = [P.PINK, P.GOLD, P.LAVENDER][n - 1]
    cx, cy = w / 2, h / 2
    for i in range(6 + n):
        a = i * 2 * math.pi / (6 + n)
        cr.save()
        cr.translate(cx + math.cos(a) * h * 0.22, cy + math.sin(a) * h * 0.16)
        cr.rotate(a)
        cr.scale(1.0, 0.6)
        D.circle(cr, 0, 0, h * 0.2)
        cr.restore()
        D.fill(cr, c, preserve=True)
        D.stroke(cr, P.darker(c, 0.3), 2)
    D.circle(cr, cx, cy, h * 0.12)
    D.fill(cr, P.WHITE if n != 2 else P.ORANGE)


def paint_bubble(cr, w, h, color):
    D.circle(cr, w / 2, h / 2, w * 0.45)
    cr.set_source(D.radial(w * 0.4, h * 0.35, w * 0.55, P.WHITE, P.lighter(color, 0.3), 0.3, 0.7))
    cr.fill_preserve()
    D.stroke(cr, P.WHITE, 3)
    D.circle(cr, w * 0.35, h * 0.32, w * 0.1)
    D.fill(cr, P.WHITE, 0.9)


def paint_hand(cr, w, h):
    from assetgen import items as I
    I.hand(cr, w / 2, h / 2, w * 0.9)


def paint_strip(cr, w, h):
    D.rounded_rect(cr, 0, 8, w, h - 8, 30)
    D.fill_grad(cr, 8, h, P.rgb("c6ecff"), P.rgb("7cc4f2"), 0.95, preserve=True)
    D.stroke(cr, P.WHITE, 6)


def paint_bottle(cr, w, h, color, label):
    D.rounded_rect(cr, w * 0.38, 4, w * 0.24, h * 0.2, 6)
    D.fill(cr, P.WHITE)
    D.rounded_rect(cr, w * 0.18, h * 0.2, w * 0.64, h * 0.76, w * 0.2)
    D.fill_grad(cr, h * 0.2, h, P.lighter(color, 0.35), color, preserve=True)
    D.stroke(cr, P.darker(color, 0.4), 3)
    D.rounded_rect(cr, w * 0.26, h * 0.45, w * 0.48, h * 0.26, 8)
    D.fill(cr, P.WHITE, 0.85)
    D.text(cr, label, w / 2, h * 0.58, h * 0.11, P.darker(color, 0.4), max_w=w * 0.44)


def paint_nothing(cr, w, h):
    """A clear picture: a touch area that shows nothing."""


def paint_shower(cr, w, h, back=False):
    D.rounded_rect(cr, w * 0.42, h * 0.4, w * 0.16, h * 0.56, 8)
    D.fill(cr, P.rgb("c8d0dc"), preserve=True)
    D.stroke(cr, P.rgb("8a94a4"), 3)
    D.oval(cr, w / 2, h * 0.26, w * 0.4, w * 0.4 * 0.7)
    D.fill_grad(cr, 0, h * 0.5, P.rgb("eef2f8"), P.rgb("a8b4c4"), preserve=True)
    D.stroke(cr, P.rgb("7a8494"), 4)
    if back:
        for k in range(7):
            D.circle(cr, w * (0.24 + k * 0.087), h * 0.3, 4)
            D.fill(cr, P.rgb("5a6474"))
        for k in range(5):  # spray
            cr.move_to(w * (0.3 + k * 0.1), h * 0.02)
            cr.line_to(w * (0.26 + k * 0.12), -10)
        D.stroke(cr, P.SKY, 3)
    else:
        D.circle(cr, w / 2, h * 0.26, w * 0.18)
        D.fill(cr, P.WHITE, 0.6)


def paint_towel_tool(cr, w, h, moving=False):
    if moving:
        cr.move_to(10, 20)
        cr.curve_to(w * 0.4, 0, w * 0.6, 40, w - 10, 20)
        cr.line_to(w - 20, h - 10)
        cr.curve_to(w * 0.6, h - 40, w * 0.4, h, 20, h - 20)
        cr.close_path()
    else:
        D.rounded_rect(cr, 8, h * 0.25, w - 16, h * 0.5, 18)
    D.fill_grad(cr, 0, h, P.WHITE, P.rgb("bfe3f7"), preserve=True)
    D.stroke(cr, P.rgb("8cc0e0"), 4)
    cr.move_to(16, h * 0.5)
    cr.line_to(w - 16, h * 0.5)
    D.stroke(cr, P.PINK, 6)


def paint_dryer(cr, w, h):
    D.rounded_rect(cr, w * 0.1, h * 0.12, w * 0.62, h * 0.36, h * 0.18)
    D.fill_grad(cr, 0, h * 0.5, P.lighter(P.PINK, 0.3), P.PINK, preserve=True)
    D.stroke(cr, P.ROSE, 4)
    D.rounded_rect(cr, w * 0.7, h * 0.2, w * 0.2, h * 0.2, 6)
    D.fill(cr, P.ROSE)
    D.rounded_rect(cr, w * 0.3, h * 0.45, w * 0.2, h * 0.5, 10)
    D.fill(cr, P.ROSE)


def paint_stick(cr, w, h, color, tip):
    D.rounded_rect(cr, w * 0.35, h * 0.3, w * 0.3, h * 0.66, 10)
    D.fill_grad(cr, 0, h, P.lighter(color, 0.3), color, preserve=True)
    D.stroke(cr, P.darker(color, 0.4), 3)
    D.rounded_rect(cr, w * 0.38, h * 0.04, w * 0.24, h * 0.3, 10)
    D.fill(cr, tip)


def paint_steamer(cr, w, h, steaming):
    D.rounded_rect(cr, w * 0.15, h * 0.35, w * 0.7, h * 0.6, 20)
    D.fill_grad(cr, h * 0.35, h, P.WHITE, P.rgb("c8dcea"), preserve=True)
    D.stroke(cr, P.rgb("8aa4b8"), 4)
    cr.move_to(w * 0.5, h * 0.36)
    cr.curve_to(w * 0.5, h * 0.2, w * 0.3, h * 0.15, w * 0.2, h * 0.1)
    D.stroke(cr, P.rgb("8aa4b8"), 12)
    D.circle(cr, w * 0.5, h * 0.65, 10)
    D.fill(cr, P.GREEN if steaming else P.GREY)
    if steaming:
        for k in range(3):
            cr.move_to(w * 0.18 - k * 6, h * 0.08)
            cr.curve_to(w * 0.1, 0, w * 0.2, -10, w * 0.05, -20)
            D.stroke(cr, P.WHITE, 5, 0.8)


def paint_roller(cr, w, h):
    D.rounded_rect(cr, w * 0.44, h * 0.3, w * 0.12, h * 0.66, 5)
    D.fill(cr, P.GOLD)
    D.oval(cr, w / 2, h * 0.16, w * 0.3, w * 0.3 * 0.55)
    D.fill_grad(cr, 0, h * 0.3, P.rgb("d6f5e8"), P.MINT, preserve=True)
    D.stroke(cr, P.GREEN, 3)


def paint_tweezers(cr, w, h, closed):
    gap = 2 if closed else 16
    for side in (-1, 1):
        cr.move_to(w / 2, h * 0.96)
        cr.line_to(w / 2 + side * 20, h * 0.5)
        cr.line_to(w / 2 + side * gap / 2.0, h * 0.04)
        D.stroke(cr, P.rgb("a8b0c0"), 9)
    D.circle(cr, w / 2, h * 0.96, 8)
    D.fill(cr, P.ROSE)


def paint_mask_brush(cr, w, h):
    D.rounded_rect(cr, w * 0.44, h * 0.36, w * 0.12, h * 0.6, 5)
    D.fill(cr, P.rgb("b07a5a"))
    D.rounded_rect(cr, w * 0.26, h * 0.04, w * 0.48, h * 0.34, 10)
    D.fill(cr, P.rgb("9ed98a"), preserve=True)
    D.stroke(cr, P.GREEN, 3)


def paint_puff(cr, w, h):
    D.circle(cr, w / 2, h / 2, w * 0.42)
    D.fill_grad(cr, 0, h, P.rgb("fff0f6"), P.rgb("f7c6dc"), preserve=True)
    D.stroke(cr, P.PINK, 4)
    D.rounded_rect(cr, w * 0.3, h * 0.12, w * 0.4, h * 0.14, 6)
    D.fill(cr, P.ROSE)


def paint_cuke(cr, w, h):
    cr.translate(w / 2, h / 2)
    cr.scale(w / 124.0, -h / 124.0)
    draw_cuke(cr, (0, 0))


def paint_drop(cr, w, h):
    cr.move_to(w / 2, 2)
    cr.curve_to(w * 0.8, h * 0.4, w * 0.95, h * 0.65, w / 2, h - 2)
    cr.curve_to(w * 0.05, h * 0.65, w * 0.2, h * 0.4, w / 2, 2)
    D.fill_grad(cr, 0, h, P.rgb("dff4ff"), P.rgb("6ab8ee"), preserve=True)
    D.stroke(cr, P.WHITE, 2)


def paint_water_frame(cr, w, h, k):
    for j in range(6):
        x = 30 + j * 45 + (k * 7) % 20
        y0 = (k * 40 + j * 23) % 80
        cr.move_to(x, y0)
        cr.curve_to(x + 6, y0 + 60, x - 6, y0 + 120, x + 3, y0 + 200)
        D.stroke(cr, P.rgb("9fd8ff"), 7, 0.85)
        D.circle(cr, x + 3, y0 + 210, 7)
        D.fill(cr, P.rgb("c8ecff"), 0.9)


# -- tool pages: screen design coordinates, items within y 0..158 --------------
def pages():
    def it(name, rel, x, y=78, scale=0.8):
        return (name, L.sprite(rel, (x, y), scale=scale))
    return [
        [it("hair_shampoo1", SPA + "01_shampoo.png", 90), it("hair_shampoo2", SPA + "01_shampoo2.png", 190),
         it("hair_shampoo3", SPA + "01_shampoo3.png", 290), it("flower1", SPA + "01_flower1.png", 400, 80, 0.5),
         it("flower2", SPA + "01_flower2.png", 480, 80, 0.5), it("flower3", SPA + "01_flower3.png", 560, 80, 0.5),
         it("shower", SPA + "shower.png", 680)],
        # A wider grip round this shower hands its touch on to it.
        [it("shower", SPA + "shower.png", 250), it("hair_conditioner", SPA + "02_conditioner.png", 500),
         ("to_shower", L.sprite(SPA + "showerGrip.png", (250, 79)))],
        [it("towel", SPA + "03_towel.png", 250), it("dryer", SPA + "03_dryer.png", 500)],
        # The cleanser's page has a shower of its own: foam and dirt wash off there.
        [it("002", SPA + "04_cleanser.png", 300), it("shower", SPA + "shower.png", 520)],
        [it("002", SPA + "05_essence.png", 384)],
        [it("001", SPA + "06_steamer.png", 200), it("002", SPA + "06_acne.png", 384),
         it("003", SPA + "06_concealer.png", 560)],
        [it("002", SPA + "07_mask.png", 150), it("cuke1", SPA + "cuke.png", 300, 80, 0.8),
         it("cuke2", SPA + "cuke.png", 420, 80, 0.8), it("shower", SPA + "shower.png", 600)],
        [it("001", SPA + "08_roller.png", 250), it("002", SPA + "tweezers1/1.png", 500)],
        [it("002", SPA + "09_glitter.png", 200), it("004", SPA + "09_powder.png", 400),
         it("next", "button/next.png", 640, 80, 0.8)],
    ]


def generate(ctx):
    ctx.png(SPA + "bg.png", 600, 800, paint_bg, opaque=True)
    colors = [P.PINK, P.SKY, P.MINT]
    for n in (1, 2, 3):
        c = colors[n - 1]
        ctx.png(SPA + "bubbleAndFlower/flower/%03d.png" % n, 200, 140, paint_flower, n)
        ctx.png(SPA + "bubbleAndFlower/%d.png" % n, 760, 300, S.paint_placed, 379, 219, 1,
                draw_foam_base, c)
        ctx.png(SPA + "bubbleAndFlower/%02d.png" % n, 680, 440, S.paint_placed, 369, 470, 1,
                draw_foam_top, c)
        ctx.png(SPA + "bubbleAndFlower/%03d.png" % n, 80, 80, paint_bubble, c)
        ctx.png(SPA + "01_shampoo%s.png" % ("" if n == 1 else n), 90, 150, paint_bottle, c, "Shampoo")
        ctx.png(SPA + "01_flower%d.png" % n, 200, 140, paint_flower, n)
    ctx.png(SPA + "hand.png", 120, 120, paint_hand)
    ctx.png(SPA + "scrollBg.png", 768, 158, paint_strip)
    ctx.png(SPA + "shower.png", 120, 170, paint_shower)
    ctx.png(SPA + "shower_back.png", 120, 170, paint_shower, True)
    ctx.png(SPA + "showerGrip.png", 150, 158, paint_nothing)
    ctx.png(SPA + "02_conditioner.png", 90, 150, paint_bottle, P.LAVENDER, "Cond.")
    ctx.png(SPA + "03_towel.png", 150, 120, paint_towel_tool)
    ctx.png(SPA + "towel_moving.png", 200, 160, paint_towel_tool, True)
    ctx.png(SPA + "03_dryer.png", 170, 150, paint_dryer)
    ctx.png(SPA + "04_cleanser.png", 90, 150, paint_bottle, P.SKY, "Clean")
    ctx.png(SPA + "05_essence.png", 90, 150, paint_bottle, P.GOLD, "Essence")
    ctx.png(SPA + "06_steamer.png", 150, 150, paint_steamer, False)
    ctx.png(SPA + "06_steamer02.png", 150, 150, paint_steamer, True)
    ctx.png(SPA + "06_acne.png", 70, 160, paint_stick, P.MINT, P.WHITE)
    ctx.png(SPA + "06_concealer.png", 70, 160, paint_stick, P.PINK, P.SKINS["white"])
    ctx.png(SPA + "07_mask.png", 80, 170, paint_mask_brush)
    ctx.png(SPA + "08_roller.png", 100, 170, paint_roller)
    for k in (1, 2, 3):
        ctx.png(SPA + "tweezers1/%d.png" % k, 80, 170, paint_tweezers, k == 2)
    ctx.png(SPA + "09_glitter.png", 90, 150, paint_bottle, P.PURPLE, "Glitter")
    ctx.png(SPA + "09_powder.png", 130, 130, paint_puff)
    ctx.png(SPA + "cuke.png", 110, 110, paint_cuke)
    ctx.png(SPA + "water.png", 30, 42, paint_drop)
    for k in range(1, 7):
        ctx.png(SPA + "waterAni/%d.png" % k, 300, 300, paint_water_frame, k)

    made = set()
    for model in sorted(PR.MODELS):
        for key in ORDER + ["hairStray", "waterAni"]:
            rel = part_file(model, key)
            if rel in made:
                continue
            made.add(rel)
            (cx, cy), w, h = part_geometry(key)
            fn, args = part_drawer(model, key)
            ctx.png(rel, w, h, S.paint_placed, cx, cy, 1, fn, *args)
        ctx.write_plist(SPA + "modelLayer%03d.plist" % model, model_layer(model, True))
        ctx.write_plist(SPA + "modelLayer%02d.plist" % model, model_layer(model, False))
    for k, items in enumerate(pages(), start=1):
        ctx.write_plist(SPA + "pageLayer%03d.plist" % k, L.layer((768, 158), items))
