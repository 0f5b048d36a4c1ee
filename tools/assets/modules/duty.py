"""Daily duties: the duty button, duty icons and bubble goods, the duty list,
the won and lost dialogs, and the mini-games' explanation dialogs."""
from assetgen import draw as D
from assetgen import items as I
from assetgen import layout as J
from assetgen import palette as P
from modules.street import icon_path

DUTY = "games/duty/"
EXPLAIN = DUTY + "explain/"

# duty number -> (caption, colour, motif painter(cr, cx, cy, s))
DUTIES = {
    1: ("Jigsaw", P.SKY, lambda cr, x, y, s: I.jigsaw_piece(cr, x, y, s * 1.2, P.SKY)),
    2: ("Boxes", P.ORANGE, lambda cr, x, y, s: (I.box(cr, x - s * 0.15, y + s * 0.1, s * 0.7),
                                                I.crown(cr, x + s * 0.22, y - s * 0.2, s * 0.5))),
    3: ("Bugs", P.GREEN, lambda cr, x, y, s: I.bug(cr, x, y, s)),
    4: ("Catch", P.PINK, lambda cr, x, y, s: (I.pillow(cr, x, y + s * 0.25, s * 0.9, s * 0.35),
                                              I.gem(cr, x - s * 0.2, y - s * 0.22, s * 0.4),
                                              I.crown(cr, x + s * 0.2, y - s * 0.28, s * 0.4))),
    5: ("Spa", P.MINT, lambda cr, x, y, s: _room_icon(cr, "drop", x, y, s, P.MINT)),
    6: ("Make-up", P.ROSE, lambda cr, x, y, s: _room_icon(cr, "lipstick", x, y, s, P.ROSE)),
    7: ("Dress-up", P.LAVENDER, lambda cr, x, y, s: _room_icon(cr, "dress", x, y, s, P.LAVENDER)),
}


def _room_icon(cr, name, x, y, s, color):
    D.circle(cr, x, y, s * 0.42)
    D.fill(cr, P.darker(color, 0.2))
    icon_path(cr, name, x, y, s * 0.6)


def paint_duty_card(cr, w, h, n):
    caption, color, motif = DUTIES[n]
    D.glossy_panel(cr, 3, 3, w - 6, h - 6, 22, P.lighter(color, 0.55), border=color, border_w=5)
    motif(cr, w / 2.0, h * 0.42, w * 0.62)
    D.text(cr, caption, w / 2.0, h * 0.84, h * 0.15, P.WHITE, outline=P.darker(color, 0.45),
           max_w=w * 0.85)


def paint_goods(cr, w, h, n):
    _, _, motif = DUTIES[n]
    motif(cr, w / 2.0, h / 2.0, w * 0.85)


def paint_duty_button(cr, w, h):
    D.round_button(cr, w, h, P.GOLD, "scroll", "Duties")


def paint_slot(cr, w, h):
    D.rounded_rect(cr, 4, 4, w - 8, h - 8, 22)
    D.fill(cr, P.BLUSH, preserve=True)
    D.stroke(cr, P.PINK, 4)


def paint_tick(cr, w, h):
    D.circle(cr, w / 2.0, h / 2.0, w / 2.0 - 3)
    D.fill(cr, P.GREEN, preserve=True)
    D.stroke(cr, P.WHITE, 4)
    D.icon(cr, "ok", w / 2.0, h / 2.0, w * 0.65)


def paint_pill(cr, w, h, color, label, icon=None):
    D.pill_button(cr, w, h, color, label, icon_name=icon)


def paint_dialog(cr, w, h, color, title, lines, art=None):
    """A dialog card: title ribbon, an optional picture in the middle, text lines below."""
    D.dialog_panel(cr, 4, 36, w - 4, h - 36, color, title, 38)
    if art:
        art(cr, w / 2.0, h * 0.42, min(w, h) * 0.36)
    y = h * 0.66
    for line in lines:
        D.text(cr, line, w / 2.0, y, 30, P.INK, max_w=w - 90)
        y += 40


def art_stars(cr, x, y, s):
    for dx, dy, r in ((-0.55, 0.1, 0.25), (0.55, 0.1, 0.25), (0, -0.15, 0.4)):
        D.star_path(cr, x + dx * s, y + dy * s, r * s)
        D.fill(cr, P.GOLD, preserve=True)
        D.stroke(cr, P.darker(P.GOLD, 0.4), 4)


def art_sad(cr, x, y, s):
    D.heart_path(cr, x, y, s * 1.1)
    D.fill(cr, P.PINK, preserve=True)
    D.stroke(cr, P.darker(P.PINK, 0.4), 4)
    cr.move_to(x - s * 0.05, y - s * 0.4)
    cr.line_to(x + s * 0.08, y - s * 0.1)
    cr.line_to(x - s * 0.06, y + s * 0.1)
    cr.line_to(x + s * 0.04, y + s * 0.4)
    D.stroke(cr, P.WHITE, 8)


def art_jigsaw(cr, x, y, s):
    D.rounded_rect(cr, x - s * 0.2, y - s * 0.5, s * 0.9, s * 0.9, 12)
    D.stroke(cr, P.ROSE, 6)
    I.jigsaw_piece(cr, x - s * 0.6, y + s * 0.25, s * 0.7)
    cr.move_to(x - s * 0.4, y)
    cr.line_to(x + s * 0.05, y - s * 0.2)
    D.stroke(cr, P.ROSE, 8)
    I.clock(cr, x + s * 0.65, y + s * 0.45, s * 0.45)


def art_memorise(cr, x, y, s):
    I.crown(cr, x - s * 0.5, y, s * 0.6)
    I.gem(cr, x + s * 0.05, y, s * 0.55)
    I.box(cr, x + s * 0.6, y, s * 0.5)


def art_open_boxes(cr, x, y, s):
    I.box(cr, x - s * 0.5, y, s * 0.6)
    I.hand(cr, x - s * 0.35, y + s * 0.1, s * 0.5)
    I.bug(cr, x + s * 0.45, y, s * 0.6)
    I.no_sign(cr, x + s * 0.45, y, s * 0.36)


def art_tap_bugs(cr, x, y, s):
    D.oval(cr, x, y + s * 0.4, s * 0.55, s * 0.55 * 0.35)
    D.fill(cr, P.BROWN)
    I.bug(cr, x, y, s * 0.8)
    I.hand(cr, x + s * 0.3, y + s * 0.05, s * 0.6)


def art_no_butterfly(cr, x, y, s):
    I.butterfly_wings(cr, x, y, s * 0.9)
    I.butterfly_body(cr, x, y, s * 0.9)
    I.no_sign(cr, x, y, s * 0.55)


def art_catch(cr, x, y, s):
    I.pillow(cr, x, y + s * 0.45, s * 1.1, s * 0.35)
    I.crown(cr, x - s * 0.35, y - s * 0.3, s * 0.45)
    I.gem(cr, x + s * 0.05, y - s * 0.05, s * 0.4)
    I.bug(cr, x + s * 0.55, y - s * 0.35, s * 0.4)
    I.no_sign(cr, x + s * 0.55, y - s * 0.35, s * 0.24)


# explanation dialog -> (title colour, lines, picture)
EXPLANATIONS = {
    "game001_1": (P.SKY, ["Drag the pieces into the frame", "before the time runs out!"], art_jigsaw),
    "game002_1": (P.ORANGE, ["Remember where the", "crowns and gems are!"], art_memorise),
    "game002_2": (P.ORANGE, ["Open boxes to find them.", "Watch out for the bugs!"], art_open_boxes),
    "game003_1": (P.GREEN, ["Tap the bugs when they", "pop out of the holes!"], art_tap_bugs),
    "game003_2": (P.GREEN, ["Don't tap the butterflies!", ""], art_no_butterfly),
    "game004_1": (P.PINK, ["Move the pillow to catch", "crowns and gems. No bugs!"], art_catch),
}
DLG_W, DLG_H = 560, 640


def dialog_layout(bg, buttons, extra=(), size=(DLG_W, DLG_H)):
    w, h = size
    children = [J.image("bg", bg, w / 2.0, h / 2.0, z=0)] + list(extra) + list(buttons)
    return J.panel("root", w, h, children=children)


def generate(ctx):
    ctx.png(DUTY + "duty.png", 96, 96, paint_duty_button)
    for n in sorted(DUTIES):
        ctx.png(DUTY + "%03d.png" % n, 150, 170, paint_duty_card, n)
        ctx.png(DUTY + "goods%03d.png" % n, 150, 150, paint_goods, n)
    ctx.png(DUTY + "slot.png", 160, 180, paint_slot)
    ctx.png(DUTY + "ok.png", 64, 64, paint_tick)
    ctx.png(DUTY + "close.png", 76, 76, D.round_button, P.RED, "close")
    ctx.png(DUTY + "buttonOk.png", 220, 84, paint_pill, P.GREEN, "OK", "ok")
    ctx.png(DUTY + "newdutyBg.png", 600, 720, paint_dialog, P.GOLD, "Today's Duties", [])
    ctx.png(DUTY + "winBg.png", DLG_W, DLG_H, paint_dialog, P.PINK, "Well Done!", [], art_stars)
    ctx.png(DUTY + "winFrame.png", 240, 240, paint_slot)
    ctx.png(DUTY + "loseBg.png", DLG_W, 560, paint_dialog, P.LAVENDER, "Oh No!",
            ["Better luck next time!"], art_sad)

    slots, ticks = [], []
    for k, (x, y) in enumerate(((170, 430), (430, 430), (170, 200), (430, 200))):
        name = "duty%03d" % (k + 1)
        slots.append(J.image(name, DUTY + "slot.png", x, y, z=2))
        ticks.append(J.image(name + "ok", DUTY + "ok.png", x + 55, y - 65, z=5, visible=False))
    close = J.button("closeButton", DUTY + "close.png", 556, 664, z=10)
    ctx.layout(DUTY + "newduty.json",
               dialog_layout(DUTY + "newdutyBg.png", [close], slots + ticks, size=(600, 720)))
    win_pic = J.image("winPic", DUTY + "winFrame.png", DLG_W / 2.0, 300, z=3)
    ctx.layout("games/dailyBonusWin.json", dialog_layout(
        DUTY + "winBg.png", [J.button("buttonClose", DUTY + "buttonOk.png", DLG_W / 2.0, 90, z=10)],
        [win_pic]))
    ctx.layout("games/dailyBonusLose.json", dialog_layout(
        DUTY + "loseBg.png", [J.button("buttonClose", DUTY + "buttonOk.png", DLG_W / 2.0, 90, z=10)],
        size=(DLG_W, 560)))

    for stem in sorted(EXPLANATIONS):
        color, lines, art = EXPLANATIONS[stem]
        ctx.png(EXPLAIN + stem + ".png", DLG_W, DLG_H, paint_dialog, color, "How to Play", lines, art)
        ok = J.button("ok", DUTY + "buttonOk.png", DLG_W / 2.0, 90, z=10)
        ctx.layout(EXPLAIN + stem + ".json", dialog_layout(EXPLAIN + stem + ".png", [ok]))
