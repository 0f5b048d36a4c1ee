"""A small shelf packer and the two atlas text formats the engine reads.

`pack` places named rectangles on one page; `skeleton_atlas_text` writes the
line-based skeleton atlas (starting with an empty line, which the layout
preloader needs to find the page name); `sprite_frames_plist` writes the
sprite-frame atlas property list ("frames" + "metadata").
"""


class PackError(Exception):
    pass


def pack(sizes, page_width, padding=2):
    """sizes: {name: (w, h)}. Returns ({name: (x, y)}, page_height).

    Tallest first (ties by name) along shelves of page_width; positions are
    top-left corners in picture pixels (y down). The page height is rounded up
    to a multiple of 4.
    """
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    places = {}
    x = y = shelf = padding
    shelf_h = 0
    for name in order:
        w, h = (int(v) for v in sizes[name])
        if w + 2 * padding > page_width:
            raise PackError("%s (%d px) is wider than the page" % (name, w))
        if x + w + padding > page_width:
            y += shelf_h + padding
            x, shelf_h = padding, 0
        places[name] = (x, y)
        x += w + padding
        shelf_h = max(shelf_h, h)
    height = y + shelf_h + padding
    return places, (height + 3) // 4 * 4


def skeleton_atlas_text(page_name, page_size, places, sizes):
    lines = ["", page_name, "size: %d,%d" % page_size, "format: RGBA8888",
             "filter: Linear,Linear", "repeat: none"]
    for name in sorted(places):
        (x, y), (w, h) = places[name], sizes[name]
        lines += [name, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                  "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"


def sprite_frames_plist(texture_name, page_size, places, sizes):
    """The sprite-frame atlas dictionary (format 2), frames sorted by name."""
    frames = {}
    for name in sorted(places):
        (x, y), (w, h) = places[name], sizes[name]
        frames[name] = {
            "frame": "{{%d,%d},{%d,%d}}" % (x, y, w, h),
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": "{{0,0},{%d,%d}}" % (w, h),
            "sourceSize": "{%d,%d}" % (w, h),
        }
    return {"frames": frames,
            "metadata": {"format": 2, "size": "{%d,%d}" % page_size,
                         "textureFileName": texture_name, "realTextureFileName": texture_name}}
