"""The title screen: background, logo, the four princesses in two property-
list layouts (768 and 578 points wide), the info dialog and the loading picture."""
import math

from assetgen import draw as D
from assetgen import palette as P
from assetgen import plistlayout as L
from assetgen import princess
from assetgen import scenery

# Princess picture: the figure fills the lower FIG_AREA px (feet 20 px above the
# bottom); the clear headroom above lifts the logo, which hangs from the top of
# princess "002", clear of the faces.
FIG_W, FIG_H, FIG_AREA = 280, 900, 740
PLATE_W, PLATE_H = 230, 70


def paint_bg(cr, w, h):
    scenery.sky(cr, w, h, P.rgb("b69cff"), P.rgb("ffd1ea"))
    scenery.rays(cr, w / 2, h * 0.35, w * 1.2, 18, 0.10)
    scenery.cloud(cr, w * 0.15, h * 0.12, 40)
    scenery.cloud(cr, w * 0.85, h * 0.2, 34)
    scenery.castle(cr, w / 2, h * 0.62, 42)
    scenery.hills(cr, w, h, h * 0.6, P.rgb("a8e6b0"), seed=3)
    scenery.flowers(cr, w, h * 0.66, h * 0.98, seed=4, count=40)


def paint_bottom(cr, w, h):
    # A hedge of roses along the bottom edge; the top fades into the picture.
    cr.move_to(0, h)
    for i in range(13):
        x = i * w / 12.0
        cr.line_to(x, 30 + 10 * math.sin(i * 1.7))
    cr.line_to(w, h)
    cr.close_path()
    D.fill_grad(cr, 20, h, P.rgb("6fcf7f"), P.rgb("2f8f4f"))
    scenery.flowers(cr, w, 40, h - 6, seed=11, count=50, colors=(P.PINK, P.ROSE, P.WHITE))


def paint_logo(cr, w, h, big=True):
    D.rounded_rect(cr, 10, h * 0.22, w - 20, h * 0.62, h * 0.3)
    D.fill_grad(cr, h * 0.22, h * 0.84, P.lighter(P.PINK, 0.3), P.ROSE, preserve=True)
    D.stroke(cr, P.WHITE, max(3, h * 0.03))
    D.crown_path(cr, w / 2, h * 0.13, h * 0.34, h * 0.22)
    D.fill_grad(cr, 0, h * 0.25, P.lighter(P.GOLD, 0.4), P.GOLD, preserve=True)
    D.stroke(cr, P.darker(P.GOLD, 0.4), max(2, h * 0.015))
    D.text(cr, "Velmora", w / 2, h * 0.46, h * 0.3, P.WHITE, outline=P.darker(P.ROSE, 0.4),
           max_w=w * 0.8)
    D.text(cr, "Princess Makeover", w / 2, h * 0.71, h * 0.12, P.CREAM,
           outline=P.darker(P.ROSE, 0.45), max_w=w * 0.7)
    for x, y, r in ((0.08, 0.2, 0.09), (0.93, 0.28, 0.07), (0.85, 0.9, 0.06), (0.12, 0.88, 0.05)):
        D.sparkle(cr, w * x, h * y, h * r, P.WHITE)


def paint_star(cr, w, h):
    D.sparkle(cr, w / 2, h / 2, w * 0.48, P.WHITE)
    D.circle(cr, w / 2, h / 2, w * 0.1)
    D.fill(cr, P.GOLD)


def paint_stage(cr, w, h, ground):
    """Transparent full-size layer picture: only a soft stage where the princesses stand."""
    D.oval(cr, w / 2, h - ground, w * 0.48, w * 0.48 * 0.16)
    D.fill(cr, P.WHITE, 0.35)


def paint_figure(cr, w, h, model):
    princess.draw_figure(cr, model, w / 2, h - 20, (FIG_AREA - 40) / float(princess.FIGURE_HEIGHT))


def paint_plate(cr, w, h, model):
    m = princess.MODELS[model]
    D.pill_button(cr, w, h, P.darker(m["dress"], 0.05), m["name"])
    D.sparkle(cr, 18, 14, 12, P.GOLD)


def paint_loading(cr, w, h):
    scenery.sky(cr, w, h, P.rgb("b69cff"), P.rgb("ffd1ea"))
    scenery.rays(cr, w / 2, h * 0.42, w * 1.3, 20, 0.12)
    D.crown_path(cr, w / 2, h * 0.4, 260, 180)
    D.fill_grad(cr, h * 0.4 - 90, h * 0.4 + 90, P.lighter(P.GOLD, 0.4), P.GOLD, preserve=True)
    D.stroke(cr, P.darker(P.GOLD, 0.4), 6)
    for x, c in ((-70, P.PINK), (0, P.SKY), (70, P.MINT)):
        D.circle(cr, w / 2 + x, h * 0.4 + 30, 16)
        D.fill(cr, c)
    D.text(cr, "Loading...", w / 2, h * 0.58, 72, P.WHITE, outline=P.ROSE)
    for i in range(5):
        D.circle(cr, w / 2 - 100 + i * 50, h * 0.65, 12)
        D.fill(cr, P.WHITE, 0.4 + 0.12 * i)


# -- info dialog -------------------------------------------------------------------
DLG_W, DLG_H = 440, 580


def paint_info_panel(cr, w, h):
    D.dialog_panel(cr, 4, 40, w - 4, h - 40, P.LAVENDER, "About", 40)
    D.text(cr, "Velmora", w / 2, 150, 54, P.ROSE, outline=P.WHITE)
    D.text(cr, "Princess Makeover", w / 2, 200, 28, P.INK, bold=False)
    D.text(cr, "Dress up, make up and shine!", w / 2, 240, 22, P.GREY, bold=False)


def paint_info_button(cr, w, h, color, label, icon):
    D.pill_button(cr, w, h, color, label, icon_name=icon)


def title_layout(width, figure_scale, spacing):
    """Four princesses on a stage; the layout's own space is y up from its bottom."""
    ground = 150
    cx = width / 2.0
    xs = [cx + (i - 1.5) * spacing for i in range(4)]
    lift = [0, 40, 40, 0]          # the middle two stand further back, so 002 is the top-most
    sprites = [("stage", L.sprite("welcome/stage.png", (cx, 512)))]
    for i in range(4):
        n = i + 1
        sprites.append(("%03d" % n, L.sprite("welcome/princess/%03d.png" % n,
                                             (xs[i], ground + lift[i] - 20 * figure_scale),
                                             anchor=(0.5, 0), scale=figure_scale)))
    for i in range(4):
        sprites.append(("name_%03d" % (i + 1), L.sprite(
            "welcome/name/%03d.png" % (i + 1), (xs[i], ground - 40), scale=figure_scale * 1.4,
            visible=(i == 0))))
    half = spacing / 2.0 - 4
    rects = [("rect_%03d" % (i + 1),
              L.rect((xs[i] - half, ground + lift[i] - 60), (2 * half, FIG_AREA * figure_scale)))
             for i in range(4)]
    return L.layer((width, 1024), sprites, rects)


def generate(ctx):
    ctx.png("welcome/bg.png", 512, 683, paint_bg, opaque=True)
    # Low enough to leave the name labels (at y 110 in the layouts) in view.
    ctx.png("welcome/bottom.png", 768, 90, paint_bottom)
    ctx.png("welcome/title.png", 620, 300, paint_logo)
    ctx.png("welcome/titleSmall.png", 260, 126, paint_logo)
    ctx.png("welcome/star/002.png", 96, 96, paint_star)
    ctx.png("welcome/loading.png", 768, 1024, paint_loading, opaque=True)
    ctx.png("welcome/stage.png", 768, 1024, paint_stage, 170)
    for n in sorted(princess.MODELS):
        ctx.png("welcome/princess/%03d.png" % n, FIG_W, FIG_H, paint_figure, n)
        ctx.png("welcome/name/%03d.png" % n, PLATE_W, PLATE_H, paint_plate, n)
    # Wide screens use the 768-point layout, tall phones the 578-point one.
    ctx.write_plist("welcome/welcome_android_googleplay.plist", title_layout(768, 0.62, 186))
    ctx.write_plist("welcome/welcome_android.plist", title_layout(578, 0.5, 142))

    ctx.png("infoDialog/dialog.png", DLG_W, DLG_H, paint_info_panel)
    ctx.png("infoDialog/close.png", 76, 76, D.round_button, P.RED, "close")
    buttons = [("btnLikeUs", "likeUs", P.BLUE, "Like Us", "heart"),
               ("btnContactUs", "contactUs", P.MINT, "Contact Us", "mail"),
               ("btnRateForUs", "rateForUs", P.GOLD, "Rate Us", "star")]
    sprites = [("btnClose", L.sprite("infoDialog/close.png", (DLG_W - 40, DLG_H - 60)))]
    for k, (name, stem, color, label, icon) in enumerate(buttons):
        ctx.png("infoDialog/%s.png" % stem, 300, 74, paint_info_button, color, label, icon)
        sprites.append((name, L.sprite("infoDialog/%s.png" % stem, (DLG_W / 2, 270 - k * 90))))
    ctx.write_plist("infoDialog/dialog.plist",
                    L.layer((DLG_W, DLG_H), sprites, filename="infoDialog/dialog.png"))
