"""Side-menu and wardrobe thumbnails: a card with the item drawn to fit and its
number in the corner, so every numbered item is told apart at a glance."""
from . import draw as D
from . import palette as P


def fit_box(cr, w, h, box, margin=10, y_up=True):
    """Map box (x0, y0, x1, y1) of a drawing space into the w x h picture."""
    x0, y0, x1, y1 = box
    s = min((w - 2 * margin) / float(x1 - x0), (h - 2 * margin) / float(y1 - y0))
    cr.translate(w / 2.0, h / 2.0)
    cr.scale(s, -s if y_up else s)
    cr.translate(-(x0 + x1) / 2.0, -(y0 + y1) / 2.0)


def card(cr, w, h, color):
    D.glossy_panel(cr, 3, 3, w - 6, h - 6, min(w, h) * 0.14, P.lighter(color, 0.65),
                   border=P.WHITE, border_w=3)


def number(cr, w, h, n, color):
    D.circle(cr, w - 17, h - 17, 14)
    D.fill(cr, P.darker(color, 0.35))
    D.text(cr, "%d" % n, w - 17, h - 17, 17 if n < 100 else 13, P.WHITE, max_w=24)


def paint_thumb(cr, w, h, n, color, box, fn, *args):
    """Card + fn(cr, *args) fitted from box (a y-up space) + the number n."""
    card(cr, w, h, color)
    cr.save()
    fit_box(cr, w, h, box)
    fn(cr, *args)
    cr.restore()
    number(cr, w, h, n, color)


def paint_swatch(cr, w, h, n, color):
    """A round colour swatch with its number."""
    card(cr, w, h, color)
    D.circle(cr, w / 2.0, h / 2.0 - 4, min(w, h) * 0.3)
    cr.set_source(D.radial(w * 0.42, h * 0.36, min(w, h) * 0.4, P.lighter(color, 0.4), color))
    cr.fill_preserve()
    D.stroke(cr, P.WHITE, 4)
    number(cr, w, h, n, color)
