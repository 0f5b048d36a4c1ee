"""Room chrome beyond the shared corner menu: street, reset, the camera of the
show, the "next" arrows, the make-up sponge and the boyfriend menu buttons.
Names with an "_opened" variant have no "_" in their base name."""
from assetgen import draw as D
from assetgen import items as I
from assetgen import palette as P

SIZE = 96


def paint_round(cr, w, h, color, icon, label=None, state="normal"):
    D.round_button(cr, w, h, color, icon, label, state)


def paint_street(cr, w, h):
    D.round_button(cr, w, h, P.SKY)
    D.polygon(cr, [(w * 0.25, h * 0.52), (w * 0.5, h * 0.3), (w * 0.75, h * 0.52)])
    D.fill(cr, P.ROSE)
    cr.rectangle(w * 0.3, h * 0.5, w * 0.4, h * 0.22)
    D.fill(cr, P.WHITE)
    cr.rectangle(w * 0.45, h * 0.58, w * 0.1, h * 0.14)
    D.fill(cr, P.BROWN)


def paint_reset(cr, w, h):
    D.round_button(cr, w, h, P.ORANGE)
    cr.arc(w / 2, h / 2, w * 0.22, 0.6, 5.6)
    D.stroke(cr, P.WHITE, w * 0.08)
    D.polygon(cr, [(w * 0.66, h * 0.22), (w * 0.76, h * 0.42), (w * 0.56, h * 0.42)])
    D.fill(cr, P.WHITE)


def paint_arrow(cr, w, h, color, label):
    """A fat arrow pointing right, for the rooms' "next" steps."""
    D.polygon(cr, [(4, h * 0.3), (w * 0.6, h * 0.3), (w * 0.6, 6), (w - 4, h / 2),
                   (w * 0.6, h - 6), (w * 0.6, h * 0.7), (4, h * 0.7)])
    D.fill_grad(cr, 0, h, P.lighter(color, 0.35), color, preserve=True)
    D.stroke(cr, P.WHITE, 5)
    D.text(cr, label, w * 0.36, h / 2, h * 0.22, P.WHITE, outline=P.darker(color, 0.5), max_w=w * 0.5)


def paint_sponge(cr, w, h):
    D.rounded_rect(cr, 8, h * 0.2, w - 16, h * 0.6, 22)
    D.fill_grad(cr, 0, h, P.rgb("fff3c4"), P.rgb("f5d77a"), preserve=True)
    D.stroke(cr, P.rgb("c9a440"), 4)
    for k in range(9):
        D.circle(cr, 20 + (k * 37) % (w - 40), h * 0.3 + (k * 23) % int(h * 0.4), 5)
        D.fill(cr, P.rgb("e8c35a"))


def paint_boy(cr, w, h, here, state="normal"):
    D.round_button(cr, w, h, P.BLUE if here else P.GREY, state=state)
    D.circle(cr, w / 2, h * 0.4, w * 0.15)
    D.fill(cr, P.SKINS["white"])
    I.crown(cr, w / 2, h * 0.24, w * 0.22)
    D.rounded_rect(cr, w * 0.33, h * 0.55, w * 0.34, h * 0.2, 8)
    D.fill(cr, P.BLUE if not here else P.WHITE)
    if not here:
        D.text(cr, "?", w * 0.74, h * 0.3, h * 0.28, P.WHITE, outline=P.INK)


def paint_boy_dress(cr, w, h):
    D.round_button(cr, w, h, P.MINT)
    I.jacket(cr, w / 2, h / 2, w * 0.5, P.BLUE)


def generate(ctx):
    ctx.png("button/street.png", SIZE, SIZE, paint_street)
    ctx.png("button/reset.png", SIZE, SIZE, paint_reset)
    ctx.png("button/arcamera.png", SIZE, SIZE, paint_round, P.PURPLE, "camera", "AR")
    ctx.png("button/next.png", 150, 100, paint_arrow, P.GREEN, "Next")
    ctx.png("button/boyNext.png", 150, 100, paint_arrow, P.BLUE, "Show")
    ctx.png("button/clean.png", 130, 100, paint_sponge)
    ctx.png("button/boyfriendMiss.png", SIZE, SIZE, paint_boy, False)
    ctx.png("button/boyfriendMiss_opened.png", SIZE, SIZE, paint_boy, False, "opened")
    ctx.png("button/boyfriendHere.png", SIZE, SIZE, paint_boy, True)
    ctx.png("button/boyfriendHere_opened.png", SIZE, SIZE, paint_boy, True, "opened")
    ctx.png("button/boyDressUp.png", SIZE, SIZE, paint_boy_dress)
