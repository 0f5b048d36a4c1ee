"""The make-up room: the princess's head in stacked layers, the make-up source
pictures for every colour, the appliers, hair styles, lenses, jewellery, the
side-menu thumbnails and the nine tool pages.

Every face layer is drawn in the model layer's own space at the position the
room shows it (LAYERS), so the stack lines up by construction."""
import math

from assetgen import draw as D
from assetgen import face as F
from assetgen import hair as H
from assetgen import jewels as J
from assetgen import palette as P
from assetgen import plistlayout as L
from assetgen import princess as PR
from assetgen import stack as S
from assetgen import thumbs as T

MU = "makeUp/"
# picture -> (centre x, centre y, scale, width, height) in the model layer.
LAYERS = {
    "model": (374, 411, 1, 720, 820),
    "bathTowel": (313, 109, 1, 780, 220),
    "eyeLid": (374, 560, 1, 380, 130),
    "eyeWhite": (375, 549, 1, 360, 100),
    "lens": (376, 548.5, 1, 360, 100),
    "eyeBase": (376, 542, 1, 380, 120),
    "lashDefault": (376, 552, 1, 420, 150),
    "shadow": (375, 555, 1, 440, 180),
    "liner": (375, 552, 1, 420, 120),
    "lash": (375, 558.5, 1, 460, 180),
    "blusher": (378, 501, 0.99, 460, 180),
    "lip": (376, 404, 1, 160, 90),
    "hair": (374, 492, 1.5, 500, 640),
    "earring": (379, 409, 1, 460, 200),
    "necklace": (360, 115, 2, 120, 90),
    "tiara": (383, 860, 1, 220, 150),
}
COUNTS = {"hair": 18, "lens": 10, "liner": 7, "shadow": 16, "blusher": 10, "lip": 16,
          "earring": 22, "necklace": 21, "tiara": 26}
TIARA_LIGHTS = 5          # tiaraAni/001..005; the others have none
LASH_NUMBERS = [c + 10 * (k - 1) for k in range(1, 5) for c in range(1, 5)]
THUMB = 100


def layer(ctx, rel, key, fn, *args):
    cx, cy, s, w, h = LAYERS[key]
    ctx.png(rel, w, h, S.paint_placed, cx, cy, s, fn, *args)


# -- painters for tools and chrome (y down) ------------------------------------
def paint_background(cr, w, h):
    cr.rectangle(0, 0, w, h)
    D.fill_grad(cr, 0, h, P.rgb("ffe6f0"), P.rgb("f7c6dc"))
    for k in range(0, w, 40):  # wallpaper stripes
        cr.rectangle(k, 0, 18, h * 0.7)
        D.fill(cr, P.WHITE, 0.25)
    D.rounded_rect(cr, w * 0.1, h * 0.06, w * 0.8, h * 0.62, w * 0.38)   # the mirror
    D.fill_grad(cr, 0, h * 0.7, P.rgb("eaf6ff"), P.rgb("c9e4f7"), preserve=True)
    D.stroke(cr, P.GOLD, 18)
    for k in range(9):
        a = math.pi * (0.05 + 0.9 * k / 8)
        D.circle(cr, w / 2 - math.cos(a) * w * 0.42, h * 0.37 - math.sin(a) * h * 0.33, 12)
        D.fill(cr, P.rgb("fff6c8"))
    cr.rectangle(0, h * 0.72, w, h * 0.28)                           # the table
    D.fill_grad(cr, h * 0.72, h, P.rgb("f7b6d2"), P.rgb("d97aa6"))
    cr.rectangle(0, h * 0.72, w, 14)
    D.fill(cr, P.WHITE, 0.6)


def paint_towel(cr):
    cx = 374.0
    cr.move_to(cx - 330, 200)
    cr.curve_to(cx - 160, 240, cx + 160, 240, cx + 330, 200)
    cr.line_to(cx + 340, -10)
    cr.line_to(cx - 340, -10)
    cr.close_path()
    D.fill_grad(cr, 240, 0, P.WHITE, P.rgb("d8eefc"), preserve=True)
    D.stroke(cr, P.rgb("9cc8e8"), 5)
    for k in range(-3, 4):
        cr.move_to(cx + k * 90, 210 - abs(k) * 8)
        cr.curve_to(cx + k * 95, 140, cx + k * 100, 60, cx + k * 104, 0)
        D.stroke(cr, P.rgb("b8dcf2"), 4)
    cr.move_to(cx - 60, 225)
    cr.curve_to(cx - 20, 150, cx + 20, 150, cx + 60, 225)
    D.stroke(cr, P.rgb("9cc8e8"), 5)


def paint_strip(cr, w, h, color):
    D.rounded_rect(cr, 0, 10, w, h - 10, 30)
    D.fill_grad(cr, 10, h, P.lighter(color, 0.5), color, 0.95, preserve=True)
    D.stroke(cr, P.WHITE, 6)


def paint_side_bar(cr, w, h, color):
    D.rounded_rect(cr, 4, 4, w - 8, h - 8, 28)
    D.fill_grad(cr, 0, h, P.lighter(color, 0.55), P.lighter(color, 0.2), 0.95, preserve=True)
    D.stroke(cr, P.WHITE, 6)


def paint_pencil(cr, w, h, color, shadow=False):
    """A liner pencil lying diagonally, its tip at the lower left."""
    cr.translate(w * 0.14, h * 0.86)
    cr.rotate(-math.radians(35))
    body = P.INK if shadow else P.lighter(color, 0.25)
    alpha = 0.3 if shadow else 1.0
    D.polygon(cr, [(0, 0), (40, -14), (40, 14)])
    D.fill(cr, P.INK if shadow else color, alpha)
    D.rounded_rect(cr, 40, -16, 250, 32, 8)
    D.fill(cr, body, alpha)
    if not shadow:
        D.rounded_rect(cr, 40, -16, 250, 32, 8)
        D.stroke(cr, P.darker(color, 0.5), 3)
        cr.rectangle(230, -16, 20, 32)
        D.fill(cr, P.GOLD)


def paint_shadow_brush(cr, w, h, color, shadow=False):
    """A sponge-tip applier: the coloured tip at the bottom."""
    alpha = 0.3 if shadow else 1.0
    D.rounded_rect(cr, w / 2 - 9, 6, 18, h * 0.62, 8)
    D.fill(cr, P.INK if shadow else P.rgb("f4e4ee"), alpha)
    D.oval(cr, w / 2, h * 0.78, w * 0.22, w * 0.22 * 1.5)
    D.fill(cr, P.INK if shadow else color, alpha, preserve=True)
    if not shadow:
        D.stroke(cr, P.darker(color, 0.4), 3)


def paint_mascara(cr, w, h, style, color_number, shadow=False):
    """A mascara wand, bristles (style) at the bottom in the mascara colour."""
    c = F.MASCARA[color_number - 1]
    alpha = 0.3 if shadow else 1.0
    D.rounded_rect(cr, w / 2 - 16, 4, 32, h * 0.5, 10)
    D.fill(cr, P.INK if shadow else P.cycle(style + 3), alpha)
    cr.rectangle(w / 2 - 3, h * 0.5, 6, h * 0.2)
    D.fill(cr, P.GREY if not shadow else P.INK, alpha)
    length = h * (0.18 + 0.02 * style)
    for k in range(12):
        y = h * 0.7 + k * length / 12
        half = w * (0.12 + 0.05 * style) * (1 - abs(k - 6) / 9.0)
        cr.move_to(w / 2 - half, y)
        cr.line_to(w / 2 + half, y)
    D.stroke(cr, P.INK if shadow else c, 4, alpha)


def paint_compact(cr, w, h, color):
    """A round blusher compact seen from above."""
    D.circle(cr, w / 2, h / 2, min(w, h) * 0.45)
    D.fill_grad(cr, 0, h, P.rgb("fff0f6"), P.rgb("e8b8cc"), preserve=True)
    D.stroke(cr, P.GOLD, 5)
    D.circle(cr, w / 2, h / 2, min(w, h) * 0.32)
    cr.set_source(D.radial(w * 0.45, h * 0.42, min(w, h) * 0.35, P.lighter(color, 0.3), color))
    cr.fill()


def paint_blush_brush(cr, w, h, color):
    D.rounded_rect(cr, w / 2 - 8, h * 0.45, 16, h * 0.52, 7)
    D.fill(cr, P.rgb("b07a5a"))
    cr.move_to(w / 2 - 10, h * 0.47)
    cr.curve_to(w * 0.05, h * 0.3, w * 0.2, h * 0.02, w / 2, h * 0.02)
    cr.curve_to(w * 0.8, h * 0.02, w * 0.95, h * 0.3, w / 2 + 10, h * 0.47)
    cr.close_path()
    D.fill_grad(cr, 0, h * 0.47, color, P.rgb("f2dccb"), preserve=True)
    D.stroke(cr, P.darker(color, 0.4), 3)


def paint_lipstick(cr, w, h, color):
    """A tall lipstick: coloured bullet on a gold tube."""
    cr.move_to(w * 0.3, h * 0.34)
    cr.line_to(w * 0.3, h * 0.12)
    cr.line_to(w * 0.7, h * 0.02)
    cr.line_to(w * 0.7, h * 0.34)
    cr.close_path()
    D.fill_grad(cr, 0, h * 0.34, P.lighter(color, 0.25), color, preserve=True)
    D.stroke(cr, P.darker(color, 0.4), 3)
    D.rounded_rect(cr, w * 0.22, h * 0.34, w * 0.56, h * 0.18, 6)
    D.fill_grad(cr, h * 0.34, h * 0.52, P.lighter(P.GOLD, 0.4), P.GOLD)
    D.rounded_rect(cr, w * 0.16, h * 0.52, w * 0.68, h * 0.46, 10)
    D.fill_grad(cr, h * 0.52, h, P.darker(color, 0.2), P.darker(color, 0.5), preserve=True)
    D.stroke(cr, P.GOLD, 4)


def paint_lip_cap(cr, w, h, color):
    D.rounded_rect(cr, w * 0.16, h * 0.1, w * 0.68, h * 0.85, 12)
    D.fill_grad(cr, 0, h, P.darker(color, 0.2), P.darker(color, 0.5), preserve=True)
    D.stroke(cr, P.GOLD, 4)
    D.heart_path(cr, w / 2, h * 0.4, w * 0.35)
    D.fill(cr, P.lighter(color, 0.5))


def paint_proxy(cr, w, h, color, art, *args):
    """A round menu button with a picture: opens a side menu or picks a colour."""
    D.round_button(cr, w, h, color)
    cr.save()
    art(cr, w, h, *args)
    cr.restore()


def art_hair(cr, w, h):
    T.fit_box(cr, w, h, (60, 180, 690, 960), 18)
    F.head(cr, 1, with_shoulders=False)
    H.draw(cr, 1, 300)


def art_eye(cr, w, h):
    T.fit_box(cr, w, h, (210, 490, 540, 610), 14)
    F.eye_white(cr)
    F.lens(cr, 3)
    F.eye_base(cr, 1)


def art_palette(cr, w, h):
    for k in range(4):
        D.circle(cr, w * (0.32 + 0.36 * (k % 2)), h * (0.32 + 0.36 * (k // 2)), w * 0.14)
        D.fill(cr, F.shadow_color(k * 3 + 1))


def art_pencil_dot(cr, w, h):
    D.circle(cr, w / 2, h / 2, w * 0.22)
    D.fill(cr, P.INK)
    D.sparkle(cr, w * 0.66, h * 0.34, w * 0.12)


def art_item(cr, w, h, fn, box, n):
    T.fit_box(cr, w, h, box, 16)
    fn(cr, n)


def paint_mascara_swatch(cr, w, h, c):
    T.paint_swatch(cr, w, h, c, F.MASCARA[c - 1])


def hair_thumb(cr, n):
    F.head(cr, 1, with_shoulders=False)
    H.draw(cr, n, 200)


def lens_thumb(cr, n):
    F.eye_white(cr)
    F.lens(cr, n)
    F.eye_base(cr, 1)


# -- the tool pages ------------------------------------------------------------
def page_layouts():
    """{file stem: [(name, entry)]} in index order (index = tag = z-order)."""
    B = MU + "button/"
    pages = {}
    pages["page1"] = [("toHair", L.sprite(B + "toHair.png", (250, 100))),
                      ("toEye", L.sprite(B + "toEye.png", (500, 100)))]
    pages["page2"] = [
        ("to01", L.sprite(B + "toLiner.png", (110, 105))),
        ("01", L.sprite(MU + "liner/linerApplier/001.png", (300, 100), scale=0.6)),
        ("01reflection", L.sprite(MU + "liner/linerApplier/linerShadow/001.png", (306, 92), scale=0.6)),
        ("03", L.sprite(MU + "shadow/shadowApplier/001.png", (540, 100), scale=0.8, rotation=20)),
        ("03reflection", L.sprite(MU + "shadow/shadowApplierShadow/001.png", (546, 94), scale=0.8,
                                  rotation=20)),
        ("to03", L.sprite(B + "toShadow.png", (670, 105)))]
    mascara = [("mascara%d" % c, L.sprite(MU + "lash/mascara/%d.png" % c, (70 + (c - 1) * 70, 140),
                                          scale=0.55)) for c in range(1, 5)]
    wands = [("lash%02d" % k, L.sprite(MU + "lash/lashApplier/%03d-1.png" % k,
                                       (380 + (k - 1) * 95, 100), scale=0.55)) for k in range(1, 5)]
    shines = [("lash%02dreflection" % k, L.sprite(MU + "lash/reflectionMascara_1.png",
                                                  (386 + (k - 1) * 95, 94), scale=0.55))
              for k in range(1, 5)]
    pages["page3"] = mascara + wands + shines
    for page, first in (("page4", 1), ("page5", 6)):
        items = []
        for j in range(5):
            n = first + j
            x = 90 + j * 145
            items.append(("toBlush%d" % n, L.sprite(MU + "blusher/compact/%03d.png" % n, (x, 70),
                                                    scale=0.8)))
            items.append(("blush%d" % n, L.sprite(MU + "blusher/brush/%03d.png" % n, (x + 30, 120),
                                                  scale=0.6)))
        pages[page] = items
    for page, first in (("page6", 1), ("page7", 9)):
        items = []
        for k in range(8):
            n = first + k
            x = 60 + k * 92
            items.append(("bottle%02d" % (k + 1), L.sprite(MU + "lip/cap/%03d.png" % n, (x, 60),
                                                           scale=0.45)))
            items.append(("%02d" % (k + 1), L.sprite(MU + "lip/stick/%03d.png" % n, (x, 110),
                                                     scale=0.45)))
        pages[page] = items
    pages["page8"] = [("toEarring", L.sprite(B + "toEarring.png", (250, 100))),
                      ("toNecklace", L.sprite(B + "toNecklace.png", (500, 100)))]
    pages["page9"] = [("next", L.sprite("button/next.png", (600, 100))),
                      ("toTiara", L.sprite(B + "toTiara.png", (250, 100)))]
    return pages


def generate(ctx):
    ctx.png(MU + "backGround.png", 600, 800, paint_background, opaque=True)
    layer(ctx, MU + "bathTowel.png", "bathTowel", paint_towel)
    for model in sorted(PR.MODELS):
        layer(ctx, MU + "model/%03d.png" % model, "model", F.head, model)
        layer(ctx, MU + "model/eyeLid%03d.png" % model, "eyeLid", F.eyelid, model)
        layer(ctx, MU + "model/eyeBase%03d.png" % model, "eyeBase", F.eye_base, model)
    layer(ctx, MU + "model/eyeWhite.png", "eyeWhite", F.eye_white)
    layer(ctx, MU + "model/lashDefault.png", "lashDefault", F.default_lashes)

    # Make-up sources and their appliers.
    for n in range(1, COUNTS["liner"] + 1):
        c = F.LINER_COLORS[n - 1]
        layer(ctx, MU + "liner/liner/%03d.png" % n, "liner", F.eye_liner, c)
        ctx.png(MU + "liner/linerColor/%03d.png" % n, THUMB, THUMB, T.paint_swatch, n, c)
        ctx.png(MU + "liner/linerApplier/%03d.png" % n, 320, 240, paint_pencil, c)
        ctx.png(MU + "liner/linerApplier/linerShadow/%03d.png" % n, 320, 240, paint_pencil, c, True)
    for n in range(1, COUNTS["shadow"] + 1):
        c = F.shadow_color(n)
        layer(ctx, MU + "shadow/shadow/%03d.png" % n, "shadow", F.eye_shadow, c)
        ctx.png(MU + "shadow/shadowColor/%03d.png" % n, THUMB, THUMB, T.paint_swatch, n, c)
        ctx.png(MU + "shadow/shadowApplier/%03d.png" % n, 110, 160, paint_shadow_brush, c)
        ctx.png(MU + "shadow/shadowApplierShadow/%03d.png" % n, 110, 160, paint_shadow_brush, c, True)
    for number in LASH_NUMBERS:
        style, color = (number - 1) // 10 + 1, (number - 1) % 10 + 1
        layer(ctx, MU + "lash/lash/%03d.png" % number, "lash", F.mascara, style, color)
    for k in range(1, 5):
        for c in range(1, 5):
            ctx.png(MU + "lash/lashApplier/%03d-%d.png" % (k, c), 90, 300, paint_mascara, k, c)
    for c in range(1, 5):
        ctx.png(MU + "lash/reflectionMascara_%d.png" % c, 90, 300, paint_mascara, 1, c, True)
        ctx.png(MU + "lash/mascara/%d.png" % c, THUMB, THUMB, paint_mascara_swatch, c)
    for n in range(1, COUNTS["blusher"] + 1):
        c = F.BLUSHER_COLORS[n - 1]
        layer(ctx, MU + "blusher/blusher/%03d.png" % n, "blusher", F.blusher, c)
        ctx.png(MU + "blusher/compact/%03d.png" % n, 110, 110, paint_compact, c)
        ctx.png(MU + "blusher/brush/%03d.png" % n, 90, 200, paint_blush_brush, c)
    for n in range(1, COUNTS["lip"] + 1):
        c = F.LIP_COLORS[n - 1]
        layer(ctx, MU + "lip/lip/%03d.png" % n, "lip", F.lipstick, c)
        ctx.png(MU + "lip/stick/%03d.png" % n, 90, 320, paint_lipstick, c)
        ctx.png(MU + "lip/cap/%03d.png" % n, 90, 160, paint_lip_cap, c)

    # Hair, lenses and jewellery with their side-menu thumbnails.
    for n in range(1, COUNTS["hair"] + 1):
        layer(ctx, MU + "hair/hairLeft/%03d.png" % n, "hair", H.draw, n)
        ctx.png(MU + "hair/hairThumb/%03d.png" % n, THUMB, THUMB, T.paint_thumb, n,
                H.style(n)["color"], (80, 160, 670, 960), hair_thumb, n)
    for n in range(1, COUNTS["lens"] + 1):
        layer(ctx, MU + "eye/eye/%03d.png" % n, "lens", F.lens, n)
        ctx.png(MU + "eye/lence/%03d.png" % n, THUMB, THUMB, T.paint_thumb, n, F.LENS[n - 1],
                (210, 480, 330, 620), lens_thumb, n)
    for n in range(1, COUNTS["earring"] + 1):
        layer(ctx, MU + "earring/earring/%03d.png" % n, "earring", J.earrings, n)
        ctx.png(MU + "earring/earringThumb/%03d.png" % n, THUMB, THUMB, T.paint_thumb, n,
                J.gem_color(n), (140, 370, 230, 490), J.earrings, n)
    for n in range(1, COUNTS["necklace"] + 1):
        layer(ctx, MU + "necklace/necklace/%03d.png" % n, "necklace", J.necklace, n)
        ctx.png(MU + "necklace/necklaceThumb/%03d.png" % n, THUMB, THUMB, T.paint_thumb, n,
                J.gem_color(n + 5), (270, 40, 480, 215), J.necklace, n)
    for n in range(1, COUNTS["tiara"] + 1):
        layer(ctx, MU + "tiara/tiara/%03d.png" % n, "tiara", J.tiara, n)
        ctx.png(MU + "tiara/tiaraThumb/%03d.png" % n, THUMB, THUMB, T.paint_thumb, n,
                J.gem_color(n + 11), (280, 820, 486, 940), J.tiara, n)
    for n in range(1, TIARA_LIGHTS + 1):
        layer(ctx, MU + "tiara/tiaraAni/%03d.png" % n, "tiara", J.tiara, n, True)

    # Menus and page buttons.
    ctx.png(MU + "button/scrollBg.png", 768, 200, paint_strip, P.PINK)
    ctx.png(MU + "button/sideBar.png", 130, 745, paint_side_bar, P.PINK)
    B = MU + "button/"
    ctx.png(B + "toHair.png", 120, 120, paint_proxy, P.GOLD, art_hair)
    ctx.png(B + "toEye.png", 120, 120, paint_proxy, P.SKY, art_eye)
    ctx.png(B + "toLiner.png", 90, 90, paint_proxy, P.LAVENDER, art_pencil_dot)
    ctx.png(B + "toShadow.png", 90, 90, paint_proxy, P.MINT, art_palette)
    ctx.png(B + "toEarring.png", 120, 120, paint_proxy, P.ROSE, art_item, J.earrings,
            (140, 370, 230, 490), 2)
    ctx.png(B + "toNecklace.png", 120, 120, paint_proxy, P.ORANGE, art_item, J.necklace,
            (270, 40, 480, 215), 1)
    ctx.png(B + "toTiara.png", 120, 120, paint_proxy, P.PURPLE, art_item, J.tiara,
            (280, 820, 486, 940), 3)
    for stem, items in sorted(page_layouts().items()):
        ctx.write_plist(MU + "pageLayer/%s.plist" % stem, L.layer((768, 200), items))
