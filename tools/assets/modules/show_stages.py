"""The show: the gallery line, and the three stages with their layouts (a
changing room with a lit mirror, a party hall, a ship's deck at night), their
twinkles, and the dolphin that leaps from the sea (a skeleton).

Each stage layout is a 768 x 1024 root with anchor (0, 0); the princess goes in
at z 15, so scenery below 15 is behind her and above 15 in front of her."""
import json
import math

from assetgen import atlas
from assetgen import draw as D
from assetgen import layout as J
from assetgen import palette as P
from assetgen import scenery

SH = "show/"
DOLPHIN = SH + "deck/dolphinJump/dolphinJump/"
# The seven mirror lights, in the changing-room picture's own space (y up).
FLICKERS = [(300, 725), (350, 690), (323, 735), (456, 680), (125, 725), (300, 543), (296, 500)]


def paint_line(cr, w, h):
    cr.move_to(10, 30)
    cr.curve_to(w * 0.3, 70, w * 0.7, 70, w - 10, 30)
    D.stroke(cr, P.BROWN, 5)
    for k in range(9):
        x = 40 + k * (w - 80) / 8.0
        D.heart_path(cr, x, 40 + 30 * math.sin(math.pi * k / 8), 18)
        D.fill(cr, P.cycle(k))


def paint_changeroom(cr, w, h):
    cr.rectangle(0, 0, w, h)
    D.fill_grad(cr, 0, h, P.rgb("ffe0ef"), P.rgb("f2b8d4"))
    for x in (0, w * 0.78):                                     # curtains
        cr.rectangle(x, 0, w * 0.22, h * 0.8)
        D.fill_grad(cr, 0, h * 0.8, P.ROSE, P.darker(P.ROSE, 0.3))
    # The mirror: its lights are the twinkles, at FLICKERS (y up).
    D.rounded_rect(cr, 110, h - 760, 360, 300, 150)
    D.fill_grad(cr, h - 760, h - 460, P.rgb("eef8ff"), P.rgb("b8dcf4"), preserve=True)
    D.stroke(cr, P.GOLD, 16)
    for x, y in FLICKERS:
        D.circle(cr, x, h - y, 9)
        D.fill(cr, P.rgb("fff4b0"))
    cr.rectangle(0, h * 0.78, w, h * 0.22)
    D.fill_grad(cr, h * 0.78, h, P.rgb("c98ab0"), P.rgb("a0608a"))
    D.rounded_rect(cr, w * 0.62, h * 0.56, w * 0.2, h * 0.24, 10)   # a dressing table
    D.fill(cr, P.WHITE, 0.9)


def paint_party(cr, w, h):
    cr.rectangle(0, 0, w, h)
    D.fill_grad(cr, 0, h, P.rgb("3a2a6a"), P.rgb("8a4aa0"))
    for k in range(6):                                          # columns
        cr.rectangle(20 + k * 140, h * 0.2, 40, h * 0.6)
        D.fill_grad(cr, 0, h, P.rgb("f6e8ff"), P.rgb("c8a8e0"))
    cr.rectangle(0, h * 0.8, w, h * 0.2)
    D.fill_grad(cr, h * 0.8, h, P.rgb("e8c060"), P.rgb("a07a30"))
    for k in range(16):                                         # floor tiles
        cr.rectangle(k * w / 16.0, h * 0.8, w / 32.0, h * 0.2)
        D.fill(cr, P.WHITE, 0.15)
    for k in range(5):                                          # garlands
        cr.move_to(k * w / 5.0, 40)
        cr.curve_to(k * w / 5.0 + 50, 110, (k + 1) * w / 5.0 - 50, 110, (k + 1) * w / 5.0, 40)
        D.stroke(cr, P.GOLD, 5)


def paint_chandelier_glow(cr, w, h):
    cr.set_source(D.radial(w / 2, h / 2, w / 2, P.rgb("fff6c8"), P.rgb("fff6c8"), 0.9, 0.0))
    D.circle(cr, w / 2, h / 2, w / 2)
    cr.fill()
    for k in range(8):
        a = k * math.pi / 4
        D.sparkle(cr, w / 2 + math.cos(a) * w * 0.3, h / 2 + math.sin(a) * h * 0.3, 12)


def paint_balloons(cr, w, h):
    for k, x in enumerate((40, 90, w - 90, w - 40)):
        cr.move_to(x, h * 0.5)
        cr.line_to(x + 10, h)
        D.stroke(cr, P.WHITE, 2)
        F = 1 if k % 2 else 0.85
        D.oval(cr, x, h * 0.3 + k % 2 * 30, 34 * 1.0 * F, 34 * 1.25 * F)
        D.fill(cr, P.cycle(k), preserve=True)
        D.stroke(cr, P.WHITE, 2)


def paint_deck(cr, w, h):
    scenery.sky(cr, w, h * 0.6, P.NIGHT, P.DUSK)
    for k in range(40):
        D.circle(cr, (k * 97) % w, (k * 53) % int(h * 0.5), 1.5 + k % 3)
        D.fill(cr, P.WHITE, 0.8)
    D.circle(cr, w * 0.8, h * 0.12, 40)
    D.fill(cr, P.rgb("fff4d0"))
    cr.rectangle(0, h * 0.45, w, h * 0.2)                       # the sea
    D.fill_grad(cr, h * 0.45, h * 0.65, P.rgb("2a4a8a"), P.rgb("1a2a5a"))
    cr.move_to(0, h * 0.62)                                     # the deck planks
    cr.line_to(w, h * 0.6)
    cr.line_to(w, h)
    cr.line_to(0, h)
    cr.close_path()
    D.fill_grad(cr, h * 0.6, h, P.rgb("b07a4a"), P.rgb("7a4a2a"))
    for k in range(10):
        cr.move_to(k * w / 9.0, h * 0.62)
        cr.line_to(k * w / 9.0 * 1.3 - w * 0.15, h)
        D.stroke(cr, P.rgb("6a3a1a"), 2)


def paint_rail(cr, w, h):
    cr.rectangle(0, 10, w, 14)
    D.fill(cr, P.WHITE)
    for k in range(13):
        cr.rectangle(10 + k * (w - 20) / 12.0, 20, 8, h - 20)
        D.fill(cr, P.WHITE, 0.9)
    D.circle(cr, w - 90, h * 0.55, 40)                           # a life ring
    D.stroke(cr, P.RED, 18)


def paint_twinkle(cr, w, h):
    D.soft_dot(cr, w, h, P.rgb("fff4b0"), 0.2)
    D.sparkle(cr, w / 2, h / 2, w * 0.5, P.WHITE)


def stage(bg_path, extra):
    return J.panel("root", 768, 1024, children=[J.image("bg", bg_path, 384, 512, z=0)] + extra)


# -- the dolphin skeleton ------------------------------------------------------------
REGIONS = {"dolphin": (220, 110), "splash": (200, 90)}


def draw_dolphin(cr, w, h):
    cr.move_to(10, h * 0.55)
    cr.curve_to(40, 10, w * 0.6, 0, w - 40, h * 0.35)
    cr.line_to(w - 5, h * 0.15)
    cr.line_to(w - 15, h * 0.5)
    cr.line_to(w - 5, h * 0.85)
    cr.line_to(w - 40, h * 0.6)
    cr.curve_to(w * 0.6, h * 0.9, 60, h * 0.9, 10, h * 0.55)
    cr.close_path()
    D.fill_grad(cr, 0, h, P.rgb("8ab8e8"), P.rgb("3a6aa8"), preserve=True)
    D.stroke(cr, P.rgb("2a4a7a"), 3)
    D.polygon(cr, [(w * 0.45, h * 0.18), (w * 0.55, -2), (w * 0.62, h * 0.2)])
    D.fill(cr, P.rgb("3a6aa8"))
    D.circle(cr, 40, h * 0.45, 5)
    D.fill(cr, P.INK)


def draw_splash(cr, w, h):
    for k in range(9):
        x = 20 + k * (w - 40) / 8.0
        D.circle(cr, x, h * 0.6 - (4 - abs(k - 4)) * 10, 12)
        D.fill(cr, P.rgb("d8f0ff"), 0.9)


def paint_dolphin_page(cr, w, h, places):
    for name, fn in (("dolphin", draw_dolphin), ("splash", draw_splash)):
        x, y = places[name]
        rw, rh = REGIONS[name]
        cr.save()
        cr.translate(x, y)
        cr.rectangle(0, 0, rw, rh)
        cr.clip()
        fn(cr, rw, rh)
        cr.restore()


def dolphin_json():
    # One leap: out of the water on the right, over an arc, back in on the left. Keys
    # are offsets from the setup pose (the dolphin level at the origin).
    times = [0, 0.4, 0.8, 1.2, 1.6]
    xs = [160, 80, 0, -80, -160]
    ys = [-60, 80, 130, 80, -60]
    angles = [-35, -15, 0, 20, 40]
    anim = {"bones": {"body": {
        "translate": [{"time": t, "x": x, "y": y} for t, x, y in zip(times, xs, ys)],
        "rotate": [{"time": t, "angle": a} for t, a in zip(times, angles)]}},
        "slots": {"splash": {"attachment": [{"time": 0, "name": "splash"}, {"time": 0.3, "name": None},
                                            {"time": 1.4, "name": "splash"}, {"time": 1.6, "name": None}]}}}
    w, h = REGIONS["dolphin"]
    sw, shh = REGIONS["splash"]
    return {"skeleton": {"hash": "velmora-dolphin", "spine": "2.1.27", "width": 400, "height": 260,
                         "images": ""},
            "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
            "slots": [{"name": "dolphin", "bone": "body", "attachment": "dolphin"},
                      {"name": "splash", "bone": "root"}],
            "skins": {"default": {
                "dolphin": {"dolphin": {"x": 0, "y": 0, "width": w, "height": h}},
                "splash": {"splash": {"x": 0, "y": -50, "width": sw, "height": shh}}}},
            "animations": {"animation": anim}}


def generate(ctx):
    ctx.png(SH + "line.png", 600, 120, paint_line)
    ctx.png(SH + "changeRoom/bg.png", 768, 1024, paint_changeroom, opaque=True)
    ctx.png(SH + "changeRoom/flicker.png", 32, 32, paint_twinkle)
    ctx.layout(SH + "changeRoom/changeroom_1.json", stage(SH + "changeRoom/bg.png", []))
    ctx.png(SH + "party/bg.png", 768, 1024, paint_party, opaque=True)
    ctx.png(SH + "party/flicker001_01.png", 260, 260, paint_chandelier_glow)
    ctx.png(SH + "party/balloons.png", 768, 300, paint_balloons)
    ctx.layout(SH + "party/party_1.json", stage(SH + "party/bg.png", [
        J.image("flicker001_01", SH + "party/flicker001_01.png", 384, 900, z=5),
        J.image("balloons", SH + "party/balloons.png", 384, 150, z=20)]))
    ctx.png(SH + "deck/bg.png", 768, 1024, paint_deck, opaque=True)
    ctx.png(SH + "deck/rail.png", 768, 160, paint_rail)
    ctx.layout(SH + "deck/deck_1.json", stage(SH + "deck/bg.png", [
        J.image("rail", SH + "deck/rail.png", 384, 80, z=20)]))
    places, height = atlas.pack(REGIONS, 256)
    ctx.png(DOLPHIN + "skeleton.png", 256, height, paint_dolphin_page, places)
    ctx.write_bytes(DOLPHIN + "skeleton.atlas", atlas.skeleton_atlas_text(
        "skeleton.png", (256, height), places, REGIONS).encode())
    ctx.write_bytes(DOLPHIN + "skeleton.json",
                    (json.dumps(dolphin_json(), indent=1) + "\n").encode())
