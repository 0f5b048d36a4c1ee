"""The pack's small palette: RGB tuples in 0..1, named by role."""


def rgb(hex_text):
    h = hex_text.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


PINK = rgb("f27aa8")
ROSE = rgb("d6457e")
BLUSH = rgb("ffd3e4")
LAVENDER = rgb("b48be6")
PURPLE = rgb("7a4fc2")
SKY = rgb("7cc4f2")
BLUE = rgb("2f7fd0")
MINT = rgb("7fdcb4")
GREEN = rgb("3aa86b")
GOLD = rgb("f5c542")
ORANGE = rgb("f59a42")
RED = rgb("e0463c")
CREAM = rgb("fff4dc")
WHITE = (1.0, 1.0, 1.0)
INK = rgb("3b2a4a")
GREY = rgb("9a93a3")
BROWN = rgb("8a5a3c")
NIGHT = rgb("23204a")
DUSK = rgb("5a4b9a")

# Skin tones for the four princess skins.
SKINS = {
    "white": rgb("ffe2cf"),
    "lightBrown": rgb("e8b58c"),
    "darkBrown": rgb("a8714a"),
    "black": rgb("6b4330"),
}

# A cycle of cheerful colours for numbered items.
CYCLE = [PINK, SKY, MINT, GOLD, LAVENDER, ORANGE, ROSE, BLUE, GREEN, PURPLE]


def lighter(c, f=0.35):
    return tuple(v + (1.0 - v) * f for v in c)


def darker(c, f=0.3):
    return tuple(v * (1.0 - f) for v in c)


def cycle(n):
    return CYCLE[n % len(CYCLE)]
