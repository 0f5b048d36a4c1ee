"""Particle definitions (the common particle property-list keys) and their
textures: the title's glitter and flower burst, the duty suggestion's trail."""
import math

from assetgen import draw as D
from assetgen import palette as P

GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA = 1, 770, 771


def emitter(texture, **keys):
    """A gravity emitter with every key written (defaults below, overridden by keys)."""
    d = {
        "maxParticles": 40, "duration": -1.0, "particleLifespan": 1.0,
        "particleLifespanVariance": 0.3, "angle": 90.0, "angleVariance": 30.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
        "startParticleSize": 24.0, "startParticleSizeVariance": 8.0,
        "finishParticleSize": 4.0, "finishParticleSizeVariance": 2.0,
        "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0,
        "startColorAlpha": 1.0, "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0,
        "startColorVarianceBlue": 0.0, "startColorVarianceAlpha": 0.0,
        "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0,
        "finishColorAlpha": 0.0, "finishColorVarianceRed": 0.0,
        "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0,
        "finishColorVarianceAlpha": 0.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 0.0,
        "rotationEndVariance": 0.0,
        "emitterType": 0, "gravityx": 0.0, "gravityy": 0.0, "speed": 60.0,
        "speedVariance": 20.0, "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "blendFuncSource": GL_SRC_ALPHA, "blendFuncDestination": GL_ONE,
        "positionType": 0, "textureFileName": texture,
    }
    for k, v in keys.items():
        if k not in d:
            raise KeyError("unknown particle key " + k)
        d[k] = v
    return d


def paint_glow(cr, w, h):
    D.soft_dot(cr, w, h, P.WHITE, 0.15)
    D.sparkle(cr, w / 2.0, h / 2.0, w * 0.45, P.WHITE, 0.9)


def paint_flower(cr, w, h):
    cx, cy, r = w / 2.0, h / 2.0, w * 0.22
    for i in range(5):
        a = i * 2 * math.pi / 5
        D.circle(cr, cx + r * math.cos(a), cy + r * math.sin(a), r * 0.95)
        D.fill(cr, P.WHITE)
    D.circle(cr, cx, cy, r * 0.7)
    D.fill(cr, P.GOLD)


def paint_star(cr, w, h):
    D.star_path(cr, w / 2.0, h / 2.0 + 1, w * 0.46)
    D.fill(cr, P.WHITE)


def generate(ctx):
    ctx.png("particles/firefly.png", 32, 32, paint_glow)
    ctx.png("particles/flower.png", 48, 48, paint_flower)
    ctx.png("particles/star.png", 32, 32, paint_star)
    # Gentle glitter drifting up around the title, forever.
    ctx.write_plist("particles/firefly.plist", emitter(
        "particles/firefly.png", maxParticles=50, particleLifespan=2.5,
        particleLifespanVariance=1.0, angleVariance=180.0, speed=25.0, speedVariance=15.0,
        sourcePositionVariancex=300.0, sourcePositionVariancey=120.0, gravityy=10.0,
        startParticleSize=22.0, finishParticleSize=6.0,
        startColorGreen=0.95, startColorBlue=0.7, startColorVarianceBlue=0.3,
        finishColorRed=1.0, finishColorGreen=0.6, finishColorBlue=0.9))
    # A short burst of petals where the player tapped a princess.
    ctx.write_plist("particles/flower-hd.plist", emitter(
        "particles/flower.png", maxParticles=30, duration=0.3, particleLifespan=1.2,
        particleLifespanVariance=0.4, angleVariance=180.0, speed=220.0, speedVariance=80.0,
        gravityy=-300.0, startParticleSize=36.0, startParticleSizeVariance=12.0,
        finishParticleSize=18.0, rotationStartVariance=180.0, rotationEnd=360.0,
        rotationEndVariance=180.0, startColorRed=1.0, startColorGreen=0.6, startColorBlue=0.8,
        startColorVarianceGreen=0.3, startColorVarianceBlue=0.2, finishColorRed=1.0,
        finishColorGreen=0.8, finishColorBlue=0.9,
        blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA))
    # The trail of stars following the duty suggestion to the duty button.
    ctx.write_plist("particles/desktop.plist", emitter(
        "particles/star.png", maxParticles=60, particleLifespan=0.8,
        particleLifespanVariance=0.3, angleVariance=180.0, speed=50.0,
        startParticleSize=30.0, finishParticleSize=8.0, startColorRed=1.0,
        startColorGreen=0.85, startColorBlue=0.3, finishColorRed=1.0, finishColorGreen=0.5,
        finishColorBlue=0.8, rotationEnd=180.0, positionType=0))
