"""TrueType faces under the names the game asks for: fonts/<name>.ttf.

"Arial" is Liberation Sans (metric-compatible); "Aharoni", a heavy display
face in the jigsaw countdown, is Liberation Sans Bold.
"""
import os

LIBERATION = "/usr/share/fonts/truetype/liberation2"
FACES = {"Arial": "LiberationSans-Regular.ttf", "Aharoni": "LiberationSans-Bold.ttf"}


def generate(ctx):
    for name in sorted(FACES):
        ctx.copy_file("fonts/%s.ttf" % name, os.path.join(LIBERATION, FACES[name]))
