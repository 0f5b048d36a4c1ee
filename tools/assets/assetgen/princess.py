"""The four princesses, drawn from parts so that full figures (title screen,
loading picture) and the street skeleton's attachments share one look.

Each part is drawn around its own pivot at (0, 0), y down, in figure pixels
of a figure about 600 px tall. PARTS gives each part's box (left, top, width,
height relative to the pivot) and POSE where the pivot sits in the standing
figure, relative to the feet (y up, as skeleton bones measure it).
"""
import math

from . import draw as D
from . import palette as P

# Model number -> looks. Skin keys are the skeleton's skin names.
MODELS = {
    1: {"skin": "white", "hair": P.rgb("f7d36b"), "dress": P.PINK, "trim": P.WHITE,
        "eyes": P.rgb("3d8fd6"), "name": "Rosalie"},
    2: {"skin": "lightBrown", "hair": P.rgb("8a4b2a"), "dress": P.LAVENDER, "trim": P.GOLD,
        "eyes": P.rgb("5c7a2e"), "name": "Amara"},
    3: {"skin": "darkBrown", "hair": P.rgb("2b1b16"), "dress": P.MINT, "trim": P.WHITE,
        "eyes": P.rgb("6b3f1f"), "name": "Leila"},
    4: {"skin": "black", "hair": P.rgb("1d1412"), "dress": P.ORANGE, "trim": P.GOLD,
        "eyes": P.rgb("4a2a14"), "name": "Nia"},
}

# part -> (left, top, width, height) around the pivot (y down).
PARTS = {
    "hairBack": (-115, -120, 230, 330),
    "legs": (-60, -10, 120, 150),
    "dress": (-140, -20, 280, 330),
    "armL": (-25, -15, 50, 180),
    "armR": (-25, -15, 50, 180),
    "head": (-85, -175, 170, 190),
    "face": (-60, -110, 120, 80),
    "face_talk": (-60, -110, 120, 80),
    "face_smile": (-60, -110, 120, 80),
    "hairFront": (-95, -200, 190, 150),
    "crown": (-45, -45, 90, 50),
}
# part -> pivot position relative to the feet, y up (bone space).
POSE = {
    "legs": (0, 140), "dress": (0, 440), "hairBack": (0, 540), "armL": (-75, 420),
    "armR": (75, 420), "head": (0, 450), "face": (0, 450), "face_talk": (0, 450),
    "face_smile": (0, 450), "hairFront": (0, 450), "crown": (0, 640),
}
DRAW_ORDER = ["hairBack", "legs", "dress", "armL", "armR", "head", "face", "hairFront", "crown"]


def skin_color(model):
    return P.SKINS[MODELS[model]["skin"]]


def draw_part(cr, part, model):
    """Draw one part of princess `model` with its pivot at the origin."""
    m = MODELS[model]
    skin = skin_color(model)
    edge = P.darker(skin, 0.35)
    if part == "hairBack":
        D.rounded_rect(cr, -105, -110, 210, 300, 90)
        D.fill_grad(cr, -110, 190, P.lighter(m["hair"], 0.15), P.darker(m["hair"], 0.2), preserve=True)
        D.stroke(cr, P.darker(m["hair"], 0.4), 4)
    elif part == "legs":
        for x in (-28, 28):
            D.rounded_rect(cr, x - 14, 0, 28, 110, 12)
            D.fill(cr, skin, preserve=True)
            D.stroke(cr, edge, 3)
            D.rounded_rect(cr, x - 24, 104, 48, 30, 14)
            D.fill(cr, P.darker(m["dress"], 0.25), preserve=True)
            D.stroke(cr, P.darker(m["dress"], 0.5), 3)
    elif part == "dress":
        # Bodice from the pivot (shoulders) down to the waist, then a bell skirt.
        D.polygon(cr, [(-48, -10), (48, -10), (36, 90), (-36, 90)])
        D.fill_grad(cr, -10, 90, P.lighter(m["dress"], 0.2), m["dress"], preserve=True)
        D.stroke(cr, P.darker(m["dress"], 0.4), 4)
        cr.move_to(-36, 88)
        cr.curve_to(-80, 150, -130, 240, -132, 300)
        cr.curve_to(-60, 318, 60, 318, 132, 300)
        cr.curve_to(130, 240, 80, 150, 36, 88)
        cr.close_path()
        D.fill_grad(cr, 88, 310, P.lighter(m["dress"], 0.15), P.darker(m["dress"], 0.15), preserve=True)
        D.stroke(cr, P.darker(m["dress"], 0.4), 4)
        for i in range(5):  # skirt folds and a trim of dots
            x = -80 + i * 40
            cr.move_to(x * 0.35, 100)
            cr.line_to(x, 296)
            D.stroke(cr, P.darker(m["dress"], 0.2), 3, 0.6)
        for i in range(11):
            D.circle(cr, -120 + i * 24, 302, 6)
            D.fill(cr, m["trim"])
        D.rounded_rect(cr, -40, 78, 80, 16, 8)
        D.fill(cr, m["trim"], preserve=True)
        D.stroke(cr, P.darker(m["trim"], 0.3), 2)
        D.heart_path(cr, 0, 30, 30)
        D.fill(cr, m["trim"])
    elif part in ("armL", "armR"):
        D.rounded_rect(cr, -15, -10, 30, 150, 15)
        D.fill(cr, skin, preserve=True)
        D.stroke(cr, edge, 3)
        D.circle(cr, 0, 142, 17)
        D.fill(cr, skin, preserve=True)
        D.stroke(cr, edge, 3)
        D.rounded_rect(cr, -22, -12, 44, 50, 20)  # puff sleeve
        D.fill(cr, P.lighter(m["dress"], 0.2), preserve=True)
        D.stroke(cr, P.darker(m["dress"], 0.4), 3)
    elif part == "head":
        D.rounded_rect(cr, -16, -20, 32, 30, 8)  # neck
        D.fill(cr, skin)
        D.oval(cr, 0, -90, 72, 72 * 1.08)
        D.fill_grad(cr, -170, -10, P.lighter(skin, 0.15), skin, preserve=True)
        D.stroke(cr, edge, 4)
        for x in (-74, 74):  # ears
            D.circle(cr, x, -84, 12)
            D.fill(cr, skin, preserve=True)
            D.stroke(cr, edge, 3)
    elif part.startswith("face"):
        for x in (-28, 28):
            D.oval(cr, x, -82, 13, 13 * 1.3)
            D.fill(cr, P.WHITE)
            D.circle(cr, x, -80, 10)
            D.fill(cr, m["eyes"])
            D.circle(cr, x, -80, 5)
            D.fill(cr, P.INK)
            D.circle(cr, x + 4, -84, 3.5)
            D.fill(cr, P.WHITE)
            for k in (-1, 0, 1):  # lashes
                cr.move_to(x + k * 8, -96)
                cr.line_to(x + k * 11, -103)
            D.stroke(cr, P.INK, 3)
        for x in (-44, 44):
            D.circle(cr, x, -56, 11)
            D.fill(cr, P.rgb("ff8fb1"), 0.45)
        if part == "face_talk":
            D.oval(cr, 0, -46, 11, 11 * 0.8)
            D.fill(cr, P.ROSE, preserve=True)
            D.stroke(cr, P.darker(P.ROSE, 0.4), 2)
        elif part == "face_smile":
            cr.move_to(-20, -52)
            cr.curve_to(-10, -30, 10, -30, 20, -52)
            cr.close_path()
            D.fill(cr, P.ROSE, preserve=True)
            D.stroke(cr, P.darker(P.ROSE, 0.4), 2)
        else:
            cr.move_to(-13, -50)
            cr.curve_to(-5, -42, 5, -42, 13, -50)
            D.stroke(cr, P.ROSE, 4)
    elif part == "hairFront":
        hair = m["hair"]
        cr.move_to(-84, -66)
        cr.curve_to(-96, -222, 96, -222, 84, -66)
        cr.curve_to(66, -118, 24, -132, 0, -112)
        cr.curve_to(-24, -132, -66, -118, -84, -66)
        cr.close_path()
        D.fill_grad(cr, -175, -70, P.lighter(hair, 0.25), hair, preserve=True)
        D.stroke(cr, P.darker(hair, 0.4), 4)
        cr.move_to(-40, -150)
        cr.curve_to(-20, -160, 10, -160, 30, -152)
        D.stroke(cr, P.lighter(hair, 0.5), 5, 0.7)
    elif part == "crown":
        D.crown_path(cr, 0, -20, 80, 44)
        D.fill_grad(cr, -42, 2, P.lighter(P.GOLD, 0.4), P.darker(P.GOLD, 0.1), preserve=True)
        D.stroke(cr, P.darker(P.GOLD, 0.45), 3)
        for x, c in ((-22, P.PINK), (0, P.SKY), (22, P.PINK)):
            D.circle(cr, x, -8, 5)
            D.fill(cr, c)
    else:
        raise KeyError(part)


def draw_figure(cr, model, feet_x, feet_y, scale=1.0, face="face"):
    """The whole standing princess with her feet at (feet_x, feet_y), y down."""
    cr.save()
    cr.translate(feet_x, feet_y)
    cr.scale(scale, scale)
    cr.save()
    cr.scale(1.0, 0.25)
    D.circle(cr, 0, 40, 120)
    cr.restore()
    D.fill(cr, P.INK, 0.18)
    for part in DRAW_ORDER:
        name = face if part == "face" else part
        px, py = POSE[name]
        cr.save()
        cr.translate(px, -py)
        if part == "armL":
            cr.rotate(math.radians(12))
        elif part == "armR":
            cr.rotate(math.radians(-12))
        draw_part(cr, name, model)
        cr.restore()
    cr.restore()


FIGURE_HEIGHT = 700  # feet to crown tip, in figure pixels
