"""The desktop stand-in's AR camera: it has no camera, so its "photo" is the
game's capture of the princess laid over this backdrop, a garden seen through
a phone held upright (768 x 1024, opaque)."""
from assetgen import draw as D
from assetgen import palette as P
from assetgen import scenery

BACKDROP = "desktop/arCameraBackdrop.png"


def paint_backdrop(cr, w, h):
    scenery.sky(cr, w, h * 0.6, P.rgb("7fb2f0"), P.rgb("e8f4ff"))
    scenery.cloud(cr, w * 0.25, h * 0.12, 90)
    scenery.cloud(cr, w * 0.75, h * 0.2, 70)
    scenery.castle(cr, w * 0.72, h * 0.52, 55)
    scenery.hills(cr, w, h, h * 0.5, P.rgb("8fd88f"), seed=7, amp=40)
    scenery.hills(cr, w, h, h * 0.62, P.rgb("6cc070"), seed=3, amp=30)
    cr.move_to(w * 0.42, h * 0.62)                              # a garden path
    cr.curve_to(w * 0.3, h * 0.75, w * 0.7, h * 0.85, w * 0.55, h)
    cr.line_to(w * 0.95, h)
    cr.curve_to(w * 1.0, h * 0.85, w * 0.55, h * 0.75, w * 0.58, h * 0.62)
    cr.close_path()
    D.fill_grad(cr, h * 0.62, h, P.rgb("f4e2c0"), P.rgb("d8b888"))
    scenery.flowers(cr, w, h * 0.66, h * 0.98, seed=11, count=60)


def generate(ctx):
    ctx.png(BACKDROP, 768, 1024, paint_backdrop, opaque=True)
