"""The rooms' duty explanation dialogs (spa, make-up, wardrobe, show), in the
style of the mini-games' explanations; each has the button "ok"."""
from assetgen import draw as D
from assetgen import layout as J
from assetgen import palette as P
from modules.duty import DLG_H, DLG_W, DUTY, EXPLAIN, dialog_layout, paint_dialog
from modules.street import icon_path

ROOMS = {  # stem -> (colour, lines, room icon)
    "spaGame": (P.MINT, ["Wash her hair and care", "for her face!"], "drop"),
    "makeUpGame": (P.ROSE, ["Paint her make-up and", "choose her jewels!"], "lipstick"),
    "dressUpGame": (P.LAVENDER, ["Pick a dress and", "accessories for her!"], "dress"),
    "showGame": (P.GOLD, ["Take a photo of her", "on the stage!"], "crown"),
}


def art_room(icon, color):
    def art(cr, x, y, s):
        D.circle(cr, x, y, s * 0.5)
        D.fill(cr, P.darker(color, 0.15))
        icon_path(cr, icon, x, y, s * 0.7)
    return art


def paint_room_dialog(cr, w, h, stem):
    color, lines, icon = ROOMS[stem]
    paint_dialog(cr, w, h, color, "Your Duty", lines, art_room(icon, color))


def generate(ctx):
    for stem in sorted(ROOMS):
        ctx.png(EXPLAIN + stem + ".png", DLG_W, DLG_H, paint_room_dialog, stem)
        ok = J.button("ok", DUTY + "buttonOk.png", DLG_W / 2.0, 90, z=10)
        ctx.layout(EXPLAIN + stem + ".json", dialog_layout(EXPLAIN + stem + ".png", [ok]))
