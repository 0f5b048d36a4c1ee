"""The boyfriend: his body in four skin tones (plus the blank "away" picture),
every garment, the skin and category icons and his layout "boyFriend/boyFriend.json".

Garments are drawn in the node space of the layout's "people" image
(PEOPLE_W x PEOPLE_H, y up) at the positions of the placeholders under it, so
they fit every skin. (The garment icons are the duty prizes of modules/prizes.py.)"""
from assetgen import draw as D
from assetgen import items as I
from assetgen import layout as J
from assetgen import palette as P
from assetgen import stack as S
from assetgen import thumbs as T

BF = "boyFriend/"
PEOPLE_W, PEOPLE_H = 300, 700
SKINS = [P.SKINS[k] for k in ("white", "lightBrown", "darkBrown", "black")]
# placeholder -> (picture folder, count, centre in people space, picture size, z)
GARMENTS = {
    "cloak": ("clock", 7, (150, 400), (270, 360), -1),
    "pants": ("pants", 10, (150, 215), (140, 350), 1),
    "shoe": ("shoe", 10, (150, 40), (150, 70), 2),
    "clothes": ("clothes", 10, (150, 455), (240, 230), 3),
    "epaulet": ("epaulet", 6, (150, 540), (190, 50), 4),
    "sword": ("sword", 6, (215, 300), (60, 210), 5),
    "crown": ("crown", 6, (150, 675), (100, 60), 6),
}
CLOTHES_SHIFT = 1   # the room puts the clothes picture 1 point right of its placeholder


def draw_body(cr, tone):
    """The prince standing, arms by his sides, in plain shirt and shorts."""
    skin = SKINS[tone - 1] if tone <= 4 else None
    if skin is None:
        return  # away: nothing to show
    e = P.darker(skin, 0.35)
    for x in (128, 172):                                  # legs
        D.rounded_rect(cr, x - 16, 30, 32, 360, 12)
        D.fill(cr, skin, preserve=True)
        D.stroke(cr, e, 3)
    for x in (80, 220):                                   # arms
        D.rounded_rect(cr, x - 14, 320, 28, 225, 12)
        D.fill(cr, skin, preserve=True)
        D.stroke(cr, e, 3)
    D.rounded_rect(cr, 95, 360, 110, 185, 30)            # vest and shorts
    D.fill(cr, P.WHITE, preserve=True)
    D.stroke(cr, P.GREY, 3)
    D.rounded_rect(cr, 105, 300, 90, 80, 14)
    D.fill(cr, P.rgb("dfe6f2"), preserve=True)
    D.stroke(cr, P.GREY, 3)
    D.rounded_rect(cr, 138, 540, 24, 30, 6)               # neck
    D.fill(cr, skin)
    D.circle(cr, 150, 612, 48)                            # head
    D.fill(cr, skin, preserve=True)
    D.stroke(cr, e, 3)
    hair = P.rgb("5a3520")
    cr.move_to(100, 620)
    cr.curve_to(96, 690, 204, 690, 200, 620)
    cr.curve_to(180, 650, 130, 655, 100, 620)
    D.fill(cr, hair)
    for x in (133, 167):                                  # eyes
        D.circle(cr, x, 612, 6)
        D.fill(cr, P.INK)
    cr.move_to(138, 588)
    cr.curve_to(145, 580, 155, 580, 162, 588)
    D.stroke(cr, P.ROSE, 3)


def garment_color(folder, n):
    return P.cycle(n + len(folder))


def draw_garment(cr, folder, n):
    c = garment_color(folder, n)
    if folder == "clock":
        cr.move_to(108, 545)
        cr.curve_to(60, 420, 30, 300, 28, 230)
        cr.curve_to(100, 215, 200, 215, 272, 230)
        cr.curve_to(270, 300, 240, 420, 192, 545)
        cr.close_path()
        D.fill_grad(cr, 545, 220, P.lighter(c, 0.2), P.darker(c, 0.25), preserve=True)
        D.stroke(cr, P.darker(c, 0.5), 3)
    elif folder == "pants":
        D.polygon(cr, [(104, 390), (196, 390), (192, 50), (156, 50), (150, 300), (144, 50), (108, 50)])
        D.fill_grad(cr, 390, 50, P.lighter(c, 0.2), c, preserve=True)
        D.stroke(cr, P.darker(c, 0.5), 3)
        cr.rectangle(104, 375, 92, 14)
        D.fill(cr, P.darker(c, 0.35))
    elif folder == "shoe":
        for x in (128, 172):
            D.rounded_rect(cr, x - 22, 8, 44, 50, 10)
            D.fill(cr, c, preserve=True)
            D.stroke(cr, P.darker(c, 0.5), 3)
            cr.rectangle(x - 20, 48, 40, 8)
            D.fill(cr, P.GOLD)
    elif folder == "clothes":
        x = 150 + CLOTHES_SHIFT
        cr.save()
        cr.translate(CLOTHES_SHIFT, 0)
        for ax in (80, 220):                             # sleeves
            D.rounded_rect(cr, ax - 17, 360, 34, 185, 14)
            D.fill(cr, P.darker(c, 0.1), preserve=True)
            D.stroke(cr, P.darker(c, 0.5), 3)
        cr.restore()
        S.upright(cr, I.jacket, x, 455, 230, c)
    elif folder == "epaulet":
        for x in (103, 197):
            S.upright(cr, I.epaulet, x, 540, 70, c)
    elif folder == "sword":
        S.upright(cr, I.sword, 215, 300, 200, c)
    else:
        S.upright(cr, I.crown, 150, 675, 90, c)


def paint_people(cr, w, h, tone):
    S.paint_placed(cr, w, h, w / 2.0, h / 2.0, 1, draw_body, tone)


def paint_skin_icon(cr, w, h, tone):
    T.card(cr, w, h, SKINS[tone - 1])
    cr.save()
    T.fit_box(cr, w, h, (90, 540, 210, 690), 14)
    draw_body(cr, tone)
    cr.restore()
    T.number(cr, w, h, tone, SKINS[tone - 1])


def paint_category(cr, w, h, k):
    """Category icons: skin, clothes, pants, cloak, crown, epaulet, sword, shoes."""
    D.round_button(cr, w, h, P.cycle(k + 2))
    s = w * 0.55
    painters = [None, I.jacket, I.pants, I.cloak, I.crown, I.epaulet, I.sword, I.boot]
    if k == 0:
        D.circle(cr, w / 2, h / 2, w * 0.2)
        D.fill(cr, SKINS[1], preserve=True)
        D.stroke(cr, P.WHITE, 3)
    elif k == 4:
        I.crown(cr, w / 2, h / 2, s)
    else:
        painters[k](cr, w / 2, h / 2, s, P.WHITE)


def paint_frame(cr, w, h):
    D.rounded_rect(cr, 3, 3, w - 6, h - 6, 24)
    D.fill_grad(cr, 0, h, P.rgb("d8ecff"), P.rgb("9cc8f0"), 0.95, preserve=True)
    D.stroke(cr, P.WHITE, 6)


def paint_room(cr, w, h):
    cr.rectangle(0, 0, w, h)
    D.fill_grad(cr, 0, h, P.rgb("dfeaff"), P.rgb("b8cdf2"))
    for k in range(4):
        cr.rectangle(60 + k * 180, 120, 110, 360)
        D.fill_grad(cr, 120, 480, P.rgb("f4f8ff"), P.rgb("cddcf4"))
        cr.rectangle(60 + k * 180, 120, 110, 360)
        D.stroke(cr, P.GOLD, 6)
    cr.rectangle(0, h * 0.72, w, h * 0.28)
    D.fill_grad(cr, h * 0.72, h, P.rgb("8aa4d8"), P.rgb("5a74b0"))


def layout():
    children = []
    for name in ("clothes", "pants", "cloak", "crown", "epaulet", "sword", "shoe"):
        _, _, (x, y), _, z = GARMENTS[name]
        children.append(J.image(name, None, x - PEOPLE_W / 2.0, y - PEOPLE_H / 2.0, z=z,
                                visible=False))
    people = J.image("people", BF + "s01.png", 384, 540, z=5, children=children)
    return J.panel("root", 768, 1024, children=[
        J.image("bg", BF + "bg.png", 384, 512, z=0), people,
        J.image("frame1", BF + "frame1.png", 384, 65, z=10),
        J.image("frame2", BF + "frame2.png", 690, 540, z=10)])


def generate(ctx):
    ctx.png(BF + "bg.png", 768, 1024, paint_room, opaque=True)
    ctx.png(BF + "frame1.png", 768, 130, paint_frame)
    ctx.png(BF + "frame2.png", 130, 600, paint_frame)
    for tone in range(1, 6):
        ctx.png(BF + "s%02d.png" % tone, PEOPLE_W, PEOPLE_H, paint_people, tone)
    for tone in range(1, 5):
        ctx.png(BF + "skinIcon/%03d.png" % tone, 120, 120, paint_skin_icon, tone)
    for k in range(8):
        ctx.png(BF + "icon/%03d.png" % (k + 1), 100, 100, paint_category, k)
    for name in sorted(GARMENTS):
        folder, count, (cx, cy), (w, h), _ = GARMENTS[name]
        if name == "clothes":
            cx += CLOTHES_SHIFT
        for n in range(1, count + 1):
            ctx.png(BF + "%s/%03d.png" % (folder, n), w, h, S.paint_placed, cx, cy, 1,
                    draw_garment, folder, n)
    ctx.layout(BF + "boyFriend.json", layout())
