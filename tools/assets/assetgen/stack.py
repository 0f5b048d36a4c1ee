"""Layered pictures that line up: each layer is drawn in its parent's space.

A scene shows a layer picture centred at (cx, cy) of its parent, at some
scale, with y pointing up. `paint_placed` sets the cairo matrix so that the
drawing function works directly in those parent coordinates: whatever it draws
lands exactly where the scene will show it, and the picture's border merely
crops. Every stacked layer of a princess is drawn this way, so the layers of
one figure can only disagree if the positions the scenes use disagree.

Spaces (y up):
- make-up space: the make-up room's 768 x 1024 model layer; the face box M
  (129, 158, 484, 653) centred at (371, 484.5);
- body space: the full-length princess picture of the wardrobe and the show
  (352 x 848, origin at its bottom-left); the make-up face appears there at
  1/4.5 around FACE_IN_BODY;
- spa space: the spa close-up's 768 x 1024 layer; the make-up face appears
  there at SPA_SCALE, and the spa's full figure is the close-up at half size.
"""
MAKEUP_FACE_CENTRE = (371.0, 484.5)
BODY_SIZE = (352, 848)
FACE_IN_BODY = (155.5, 768.0)             # where M's centre lands in body space
BODY_FROM_MAKEUP = 1.0 / 4.5

SPA_SCALE = 0.8
SPA_EYES_MID = (369.0, 534.5)             # spa close-up point of the make-up point (374, 549)
MAKEUP_EYES_MID = (374.0, 549.0)
SPA_FULL_OFFSET = (199.5, 269.0)          # full figure = close-up x 0.5 + this


def paint_placed(cr, w, h, cx, cy, scale, fn, *args):
    """Painter: the picture w x h shown centred at (cx, cy) at `scale`; fn(cr, *args)
    draws in the parent's y-up coordinates."""
    cr.translate(w / 2.0, h / 2.0)
    cr.scale(1.0 / scale, -1.0 / scale)
    cr.translate(-cx, -cy)
    fn(cr, *args)


def makeup_in_body(cr):
    """From here on, draw in make-up space inside body space."""
    cr.translate(*FACE_IN_BODY)
    cr.scale(BODY_FROM_MAKEUP, BODY_FROM_MAKEUP)
    cr.translate(-MAKEUP_FACE_CENTRE[0], -MAKEUP_FACE_CENTRE[1])


def makeup_in_spa(cr):
    """From here on, draw in make-up space inside the spa close-up."""
    cr.translate(*SPA_EYES_MID)
    cr.scale(SPA_SCALE, SPA_SCALE)
    cr.translate(-MAKEUP_EYES_MID[0], -MAKEUP_EYES_MID[1])


def spa_point(x, y):
    """The spa close-up point of a make-up point."""
    return (SPA_EYES_MID[0] + SPA_SCALE * (x - MAKEUP_EYES_MID[0]),
            SPA_EYES_MID[1] + SPA_SCALE * (y - MAKEUP_EYES_MID[1]))


def spa_full(x, y):
    return (0.5 * x + SPA_FULL_OFFSET[0], 0.5 * y + SPA_FULL_OFFSET[1])


def upright(cr, fn, cx, cy, *args):
    """Call a y-down drawing helper fn(cr, cx, cy, *args) inside a y-up space."""
    cr.save()
    cr.translate(cx, cy)
    cr.scale(1, -1)
    fn(cr, 0, 0, *args)
    cr.restore()

