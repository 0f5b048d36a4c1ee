"""Toolbar, corner-menu and snapshot buttons with their state variants.

Names that get a "_selected" or "_opened" variant by suffix have no "_" in
their own base name (the toolkit's suffix swap would cut it there)."""
from assetgen import draw as D
from assetgen import palette as P

SIZE = 96

# file stem -> (colour, icon, label or None)
ROUND = {
    "info": (P.SKY, "info", None),
    "music_def_on": (P.MINT, "music", None),
    "music_def_off": (P.GREY, "music_off", None),
    "music_on": (P.MINT, "music", None),
    "music_off": (P.GREY, "music_off", None),
    "home": (P.PINK, "home", None),
    "camera": (P.LAVENDER, "camera", None),
    "rate": (P.GOLD, "star", "Rate"),
    "moregame": (P.ORANGE, "games", "Games"),
}
# Buttons with a pressed ("_selected") picture.
SNAPSHOT = {
    "facebook": (P.BLUE, "share", "Share"),
    "email": (P.ROSE, "mail", "E-mail"),
    "photos": (P.GREEN, "photos", "Save"),
}


def paint_round(cr, w, h, color, icon, label, state="normal"):
    D.round_button(cr, w, h, color, icon, label, state)


def paint_back(cr, w, h):
    D.pill_button(cr, w, h, P.ROSE, "Back", icon_name="back")


def generate(ctx):
    for stem in sorted(ROUND):
        color, icon, label = ROUND[stem]
        ctx.png("button/%s.png" % stem, SIZE, SIZE, paint_round, color, icon, label)
    # The corner menu and its opened form.
    ctx.png("button/menu.png", SIZE, SIZE, paint_round, P.PINK, "menu", None)
    ctx.png("button/menu_opened.png", SIZE, SIZE, paint_round, P.PINK, "close", None, "opened")
    ctx.png("button/menu_selected.png", SIZE, SIZE, paint_round, P.PINK, "menu", None, "selected")
    ctx.png("button/back.png", 150, 80, paint_back)
    ctx.png("button/snapshot/close.png", 80, 80, paint_round, P.RED, "close", None)
    for stem in sorted(SNAPSHOT):
        color, icon, label = SNAPSHOT[stem]
        ctx.png("button/snapshot/%s.png" % stem, 120, 120, paint_round, color, icon, label)
        ctx.png("button/snapshot/%s_selected.png" % stem, 120, 120, paint_round, color, icon,
                label, "selected")
