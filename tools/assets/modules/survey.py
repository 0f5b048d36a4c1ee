"""The player survey: the gender question and the age keypads (pink and green)."""
from assetgen import draw as D
from assetgen import layout as J
from assetgen import palette as P

W, H = 560, 720


def paint_panel(cr, w, h, color, title, subtitle):
    D.dialog_panel(cr, 4, 36, w - 4, h - 36, color, title, 38)
    D.text(cr, subtitle, w / 2.0, 120, 30, P.INK, max_w=w - 90)


def paint_display(cr, w, h, color):
    D.rounded_rect(cr, 3, 3, w - 6, h - 6, 16)
    D.fill(cr, P.WHITE, preserve=True)
    D.stroke(cr, color, 4)


def paint_person(cr, w, h, color, label, girl):
    D.glossy_panel(cr, 3, 3, w - 6, h - 6, 26, color, border=P.WHITE, border_w=5)
    cx = w / 2.0
    D.circle(cr, cx, h * 0.3, w * 0.16)
    D.fill(cr, P.SKINS["white"], preserve=True)
    D.stroke(cr, P.INK, 3)
    if girl:
        D.polygon(cr, [(cx - w * 0.1, h * 0.44), (cx + w * 0.1, h * 0.44), (cx + w * 0.26, h * 0.74),
                       (cx - w * 0.26, h * 0.74)])
        D.fill(cr, P.ROSE)
        D.crown_path(cr, cx, h * 0.12, w * 0.2, h * 0.07)
        D.fill(cr, P.GOLD)
    else:
        D.rounded_rect(cr, cx - w * 0.17, h * 0.44, w * 0.34, h * 0.3, 12)
        D.fill(cr, P.BLUE)
    D.text(cr, label, cx, h * 0.87, h * 0.11, P.WHITE, outline=P.darker(color, 0.45))


def paint_key(cr, w, h, color, label):
    D.round_button(cr, w, h, color)
    D.text(cr, label, w / 2.0, h / 2.0, h * 0.5, P.WHITE, outline=P.darker(color, 0.45))


def paint_pill(cr, w, h, color, label, icon):
    D.pill_button(cr, w, h, color, label, icon_name=icon)


def age_layout(folder, stem, color):
    base = "playerSurvey/%s/" % folder
    kids = [J.image("bg", base + "bg.png", W / 2.0, H / 2.0),
            J.image("display", base + "display.png", W / 2.0, 545, z=1),
            J.label("textAge", "", W / 2.0, 545, z=2, size=44, color=(59, 42, 74))]
    # Keypad 1-9 in three rows, 0 under them, like a phone.
    for d in range(10):
        col, row = ((d - 1) % 3, (d - 1) // 3) if d else (1, 3)
        kids.append(J.button("num%d" % d, base + "num%d.png" % d, 160 + col * 120, 440 - row * 90, z=3))
    kids.append(J.button("btnCancel", base + "cancel.png", 150, 70, z=3))
    kids.append(J.button("btnOK", base + "ok.png", 410, 70, z=3))
    return J.panel("root", W, H, children=kids)


def generate(ctx):
    g = "playerSurvey/gender/"
    ctx.png(g + "bg.png", W, 560, paint_panel, P.PINK, "Hello!", "Are you a girl or a boy?")
    ctx.png(g + "girl.png", 220, 300, paint_person, P.PINK, "Girl", True)
    ctx.png(g + "boy.png", 220, 300, paint_person, P.SKY, "Boy", False)
    ctx.layout(g + "gender.json", J.panel("root", W, 560, children=[
        J.image("bg", g + "bg.png", W / 2.0, 280),
        J.button("btnGirl", g + "girl.png", 150, 240, z=2),
        J.button("btnBoy", g + "boy.png", 410, 240, z=2)]))
    for folder, color in (("age_pink", P.PINK), ("age_green", P.GREEN)):
        base = "playerSurvey/%s/" % folder
        ctx.png(base + "bg.png", W, H, paint_panel, color, "How old are you?", "Tap your age")
        ctx.png(base + "display.png", 260, 76, paint_display, color)
        for d in range(10):
            ctx.png(base + "num%d.png" % d, 84, 84, paint_key, color, str(d))
        ctx.png(base + "cancel.png", 200, 76, paint_pill, P.GREY, "Cancel", "back")
        ctx.png(base + "ok.png", 200, 76, paint_pill, P.darker(color, 0.1), "OK", "ok")
        ctx.layout(base + folder + ".json", age_layout(folder, folder, color))
