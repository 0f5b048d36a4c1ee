"""The jigsaw: two pictures per level cut into 6, 12 or 20 interlocking
pieces, and the six board layouts whose targets tile the finished picture."""
import math
import random

from assetgen import draw as D
from assetgen import layout as J
from assetgen import palette as P
from assetgen import princess, scenery
from assetgen.context import seed_for

G = "games/game001/"
# level -> (columns, rows, cell width, cell height); piece pictures add a tab margin.
LEVELS = {1: (2, 3, 200, 132), 2: (3, 4, 132, 99), 3: (4, 5, 100, 80)}
BOARD_X, BOARD_Y, BOARD_SCALE = 384, 560, 1.5


def margin(level):
    _, _, cw, ch = LEVELS[level]
    return int(round(0.22 * min(cw, ch)))


def paint_motif(cr, w, h, variant):
    """The finished picture: 1 a castle under a rainbow, 2 a princess in a garden."""
    if variant == 1:
        scenery.sky(cr, w, h, P.rgb("7fb6ff"), P.rgb("ffe1f0"))
        for k, c in enumerate([P.RED, P.ORANGE, P.GOLD, P.GREEN, P.SKY, P.PURPLE]):
            cr.arc(w / 2, h * 0.75, w * 0.48 - k * 12, math.pi, 2 * math.pi)
            D.stroke(cr, c, 12, 0.75)
        scenery.hills(cr, w, h, h * 0.78, P.rgb("8fd88f"), seed=7, amp=20)
        scenery.castle(cr, w / 2, h * 0.82, w * 0.09)
        scenery.cloud(cr, w * 0.2, h * 0.18, w * 0.07)
        scenery.flowers(cr, w, h * 0.86, h * 0.98, seed=8, count=14)
    else:
        scenery.sky(cr, w, h, P.rgb("ffc7e0"), P.rgb("fff2c9"))
        scenery.rays(cr, w / 2, h * 0.3, w, 14, 0.15)
        scenery.hills(cr, w, h, h * 0.72, P.rgb("a6e3a1"), seed=9, amp=18)
        scenery.flowers(cr, w, h * 0.75, h * 0.98, seed=10, count=26)
        princess.draw_figure(cr, 2, w / 2, h * 0.97, h * 0.85 / princess.FIGURE_HEIGHT, "face_smile")


def edge_signs(level, variant):
    """+1/-1 for every inner edge (tab out of the lower/right piece or into it)."""
    cols, rows, _, _ = LEVELS[level]
    rng = random.Random(seed_for("jigsaw%d_%d" % (level, variant)))
    horiz = [[rng.choice((-1, 1)) for _ in range(cols)] for _ in range(rows - 1)]
    vert = [[rng.choice((-1, 1)) for _ in range(cols - 1)] for _ in range(rows)]
    return horiz, vert


def edge(cr, ax, ay, bx, by, nx, ny, sign, r):
    """A straight edge from a to b with a round tab (sign +1 out along n, -1 in)."""
    if sign == 0:
        cr.line_to(bx, by)
        return
    px, py = ax + (bx - ax) * 0.36, ay + (by - ay) * 0.36
    qx, qy = ax + (bx - ax) * 0.64, ay + (by - ay) * 0.64
    cr.line_to(px, py)
    k = sign * r * 1.6
    cr.curve_to(px + nx * k - (bx - ax) * 0.12, py + ny * k - (by - ay) * 0.12,
                qx + nx * k + (bx - ax) * 0.12, qy + ny * k + (by - ay) * 0.12, qx, qy)
    cr.line_to(bx, by)


def piece_path(cr, level, variant, col, row):
    cols, rows, cw, ch = LEVELS[level]
    m = margin(level)
    horiz, vert = edge_signs(level, variant)
    top = -horiz[row - 1][col] if row > 0 else 0
    bottom = horiz[row][col] if row < rows - 1 else 0
    left = -vert[row][col - 1] if col > 0 else 0
    right = vert[row][col] if col < cols - 1 else 0
    x0, y0, x1, y1 = m, m, m + cw, m + ch
    r = m * 0.62
    cr.move_to(x0, y0)
    edge(cr, x0, y0, x1, y0, 0, -1, top, r)
    edge(cr, x1, y0, x1, y1, 1, 0, right, r)
    edge(cr, x1, y1, x0, y1, 0, 1, bottom, r)
    edge(cr, x0, y1, x0, y0, -1, 0, left, r)
    cr.close_path()


def paint_piece(cr, w, h, level, variant, col, row):
    cols, rows, cw, ch = LEVELS[level]
    m = margin(level)
    piece_path(cr, level, variant, col, row)
    cr.save()
    cr.clip()
    cr.translate(m - col * cw, m - row * ch)
    paint_motif(cr, cols * cw, rows * ch, variant)
    cr.restore()
    piece_path(cr, level, variant, col, row)
    D.stroke(cr, P.WHITE, 3, 0.9)


def paint_thumb(cr, w, h, level, variant):
    cols, rows, cw, ch = LEVELS[level]
    cr.scale(w / float(cols * cw), h / float(rows * ch))
    paint_motif(cr, cols * cw, rows * ch, variant)


def paint_frame_bg(cr, w, h):
    D.rounded_rect(cr, 0, 0, w, h, 24)
    D.fill(cr, P.CREAM, preserve=True)
    D.stroke(cr, P.BLUSH, 6)
    for j in range(0, h, 40):  # faint grid so the empty board reads as a puzzle board
        cr.move_to(10, j)
        cr.line_to(w - 10, j)
    for i in range(0, w, 40):
        cr.move_to(i, 10)
        cr.line_to(i, h - 10)
    D.stroke(cr, P.BLUSH, 1.5)


def paint_frame(cr, w, h, hole):
    """A gilded frame around a transparent hole of hole x hole pixels."""
    b = (w - hole) / 2.0
    D.rounded_rect(cr, 0, 0, w, h, 26)
    cr.rectangle(w - b, b, -hole, hole)  # reversed: cuts the hole
    D.fill_grad(cr, 0, h, P.lighter(P.GOLD, 0.4), P.darker(P.GOLD, 0.2))
    D.rounded_rect(cr, 6, 6, w - 12, h - 12, 22)
    D.stroke(cr, P.WHITE, 3, 0.7)
    for x, y in ((b / 2, b / 2), (w - b / 2, b / 2), (b / 2, h - b / 2), (w - b / 2, h - b / 2)):
        D.heart_path(cr, x, y, b * 0.7)
        D.fill(cr, P.ROSE)


def paint_tray(cr, w, h, frame):
    if frame:
        D.rounded_rect(cr, 3, 3, w - 6, h - 6, 30)
        D.stroke(cr, P.ROSE, 8)
        return
    D.rounded_rect(cr, 6, 6, w - 12, h - 12, 28)
    D.fill_grad(cr, 0, h, P.lighter(P.PINK, 0.6), P.lighter(P.PINK, 0.25))


def paint_arrow(cr, w, h, left):
    D.round_button(cr, w, h, P.ROSE)
    cx, cy, s = w / 2.0, h / 2.0, w * 0.22
    pts = [(cx + s, cy - s * 1.2), (cx - s, cy), (cx + s, cy + s * 1.2)]
    if not left:
        pts = [(2 * cx - x, y) for x, y in pts]
    D.polygon(cr, pts)
    D.fill(cr, P.WHITE)


def paint_time(cr, w, h):
    D.pill_button(cr, w, h, P.WHITE, "")
    D.rounded_rect(cr, 6, 6, w - 12, h - 12, (h - 12) / 2)
    D.stroke(cr, P.RED, 3)


def paint_bg(cr, w, h):
    scenery.sky(cr, w, h, P.rgb("ffd9ea"), P.rgb("e9dcff"))
    for i in range(0, w + 40, 48):  # wallpaper of little hearts
        for j in range(0, h + 40, 48):
            D.heart_path(cr, i + (24 if (j // 48) % 2 else 0), j, 14)
            D.fill(cr, P.WHITE, 0.35)


def piece_file(level, variant, n):
    return G + "level%d/p%d/picture/%03d.png" % (level, variant, n)


def board_layout(level, variant):
    cols, rows, cw, ch = LEVELS[level]
    pw, ph = cols * cw, rows * ch
    kids = [J.image("bg", G + "bg.png", 384, 512, z=0, scale=2),
            J.image("jigsawFrameBg", G + "frameBg.png", BOARD_X, BOARD_Y, z=1, scale=1.5),
            J.image("jigsawFrame", G + "frame.png", BOARD_X, BOARD_Y, z=3, scale=1.5),
            J.image("bottomBg", G + "bottomBg.png", 384, 92, z=5, scale=1.3),
            J.image("bottomFrame", G + "bottomFrame.png", 384, 92, z=4, scale=1.3),
            J.image("icon", G + "icon_%d_%d.png" % (level, variant), 680, 930, z=6),
            J.image("time", G + "time.png", 384, 975, z=6)]
    n = 0
    for row in range(rows):
        for col in range(cols):
            n += 1
            x = BOARD_X + ((col + 0.5) * cw - pw / 2.0) * BOARD_SCALE
            y = BOARD_Y - ((row + 0.5) * ch - ph / 2.0) * BOARD_SCALE
            kids.append(J.image("%03d" % n, piece_file(level, variant, n), x, y, z=2,
                                scale=BOARD_SCALE))
    return J.panel("root", 768, 1024, children=kids)


def generate(ctx):
    ctx.png(G + "bg.png", 384, 512, paint_bg, opaque=True)
    ctx.png(G + "frameBg.png", 420, 420, paint_frame_bg)
    ctx.png(G + "frame.png", 440, 440, paint_frame, 400)
    ctx.png(G + "bottomBg.png", 513, 138, paint_tray, False)
    ctx.png(G + "bottomFrame.png", 513, 130, paint_tray, True)
    ctx.png(G + "leftButton.png", 56, 56, paint_arrow, True)
    ctx.png(G + "rightButton.png", 56, 56, paint_arrow, False)
    ctx.png(G + "time.png", 110, 46, paint_time)
    for level in sorted(LEVELS):
        cols, rows, cw, ch = LEVELS[level]
        m = margin(level)
        for variant in (1, 2):
            ctx.png(G + "icon_%d_%d.png" % (level, variant), 120, 120, paint_thumb, level, variant)
            n = 0
            for row in range(rows):
                for col in range(cols):
                    n += 1
                    ctx.png(piece_file(level, variant, n), cw + 2 * m, ch + 2 * m, paint_piece,
                            level, variant, col, row)
            ctx.layout(G + "game001_%d_%d.json" % (level, variant), board_layout(level, variant))
