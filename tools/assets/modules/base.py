"""Shared small pictures: the transparent placeholder, the selection-frame
corner, page dots, paint brushes, the snapshot frame and camera flash."""
from assetgen import draw as D
from assetgen import palette as P


def paint_none(cr, w, h):
    pass  # fully transparent


def paint_frame_corner(cr, w, h):
    # Top-left bracket; the toolkit flips it for the other three corners.
    cr.move_to(4, h - 4)
    cr.line_to(4, 4)
    cr.line_to(w - 4, 4)
    D.stroke(cr, P.WHITE, 8)
    cr.move_to(4, h - 4)
    cr.line_to(4, 4)
    cr.line_to(w - 4, 4)
    D.stroke(cr, P.ROSE, 4)


def paint_dot(cr, w, h, color, ring):
    D.circle(cr, w / 2.0, h / 2.0, w / 2.0 - 3)
    D.fill(cr, color, preserve=True)
    D.stroke(cr, ring, 2.5)


def paint_brush(cr, w, h, hardness):
    D.soft_dot(cr, w, h, P.WHITE, hardness)


def paint_snapshot_frame(cr, w, h):
    """A picture frame: pink rim, cream mat; photo and buttons go on top."""
    D.rounded_rect(cr, 0, 0, w, h, 22)
    D.fill_grad(cr, 0, h, P.lighter(P.PINK, 0.2), P.ROSE, preserve=True)
    D.stroke(cr, P.WHITE, 5)
    D.rounded_rect(cr, 8, 8, w - 16, h - 16, 16)
    D.fill_grad(cr, 0, h, P.WHITE, P.CREAM)
    for x, y in ((20, 20), (w - 20, 20), (20, h - 20), (w - 20, h - 20)):
        D.heart_path(cr, x, y, 22)
        D.fill(cr, P.PINK)


def paint_white(cr, w, h):
    cr.set_source_rgb(1, 1, 1)
    cr.paint()


def generate(ctx):
    ctx.png("base/none.png", 2, 2, paint_none)
    ctx.png("base/frameleft.png", 32, 32, paint_frame_corner)
    ctx.png("dotGray.png", 24, 24, paint_dot, P.GREY, P.WHITE)
    ctx.png("dotWhite.png", 24, 24, paint_dot, P.WHITE, P.ROSE)
    ctx.png("pen/solid_32.png", 32, 32, paint_brush, 0.45)
    ctx.png("pen/solid_brush.png", 64, 64, paint_brush, 0.3)
    ctx.png("snapshotBg.png", 384, 512, paint_snapshot_frame)
    ctx.png("snapshotEffect.png", 320, 320, paint_white, opaque=True)
