"""Particles of the salon, the wardrobe and the stages: shower spray, hot air,
steam, a plucked-brow puff, glitter liquid, powder dust, the dress sparkle and
the firework burst, with their textures."""
from assetgen import draw as D
from assetgen import palette as P
from modules.particles import GL_ONE_MINUS_SRC_ALPHA, emitter


def paint_drop(cr, w, h):
    D.soft_dot(cr, w, h, P.rgb("c8ecff"), 0.5)


def paint_puff(cr, w, h):
    D.soft_dot(cr, w, h, P.WHITE, 0.0)


def paint_glint(cr, w, h):
    D.soft_dot(cr, w, h, P.WHITE, 0.2)
    D.sparkle(cr, w / 2.0, h / 2.0, w * 0.48, P.WHITE)


def generate(ctx):
    ctx.png("particles/waterDrop.png", 24, 24, paint_drop)
    ctx.png("particles/puff.png", 48, 48, paint_puff)
    ctx.png("particles/glint.png", 32, 32, paint_glint)
    water = dict(startColorRed=0.75, startColorGreen=0.9, startColorBlue=1.0,
                 finishColorRed=0.6, finishColorGreen=0.85, finishColorBlue=1.0,
                 blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA)
    ctx.write_plist("particles/shower2.plist", emitter(
        "particles/waterDrop.png", maxParticles=120, particleLifespan=0.6, angle=270.0,
        angleVariance=12.0, speed=420.0, speedVariance=60.0, gravityy=-500.0,
        sourcePositionVariancex=30.0, startParticleSize=14.0, finishParticleSize=8.0, **water))
    ctx.write_plist("particles/dryer.plist", emitter(
        "particles/puff.png", maxParticles=50, particleLifespan=0.7, angle=200.0, angleVariance=10.0,
        speed=260.0, startParticleSize=30.0, finishParticleSize=70.0, startColorAlpha=0.35,
        startColorRed=1.0, startColorGreen=0.85, startColorBlue=0.7,
        blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA))
    ctx.write_plist("particles/steam.plist", emitter(
        "particles/puff.png", maxParticles=60, particleLifespan=1.6, angle=100.0, angleVariance=20.0,
        speed=70.0, startParticleSize=40.0, finishParticleSize=110.0, startColorAlpha=0.45,
        blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA))
    ctx.write_plist("particles/eyebrow.plist", emitter(
        "particles/puff.png", maxParticles=20, duration=0.2, particleLifespan=0.8,
        angleVariance=180.0, speed=80.0, startParticleSize=24.0, finishParticleSize=6.0,
        startColorGreen=0.85, startColorBlue=0.9, blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA))
    ctx.write_plist("particles/fendiye.plist", emitter(
        "particles/glint.png", maxParticles=60, particleLifespan=0.9, angleVariance=180.0,
        speed=40.0, sourcePositionVariancex=20.0, sourcePositionVariancey=20.0,
        startParticleSize=20.0, finishParticleSize=4.0, startColorRed=1.0, startColorGreen=0.8,
        startColorBlue=1.0, startColorVarianceRed=0.2, startColorVarianceGreen=0.3,
        rotationEnd=180.0))
    ctx.write_plist("particles/fendi.plist", emitter(
        "particles/puff.png", maxParticles=50, particleLifespan=1.0, angle=270.0, angleVariance=60.0,
        speed=30.0, gravityy=-40.0, startParticleSize=18.0, finishParticleSize=30.0,
        startColorGreen=0.9, startColorBlue=0.85, startColorAlpha=0.6,
        blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA))
    ctx.write_plist("particles/dress.plist", emitter(
        "particles/glint.png", maxParticles=40, duration=0.4, particleLifespan=1.0,
        angleVariance=180.0, speed=120.0, speedVariance=50.0, sourcePositionVariancex=60.0,
        sourcePositionVariancey=120.0, startParticleSize=30.0, finishParticleSize=6.0,
        startColorRed=1.0, startColorGreen=0.9, startColorBlue=0.5, startColorVarianceBlue=0.5,
        rotationEnd=270.0))
    # A firework in the night sky: a dense ring of large bright sparks that
    # falls a little and fades within the 1 s the deck keeps it.
    ctx.write_plist("particles/yanhua.plist", emitter(
        "particles/glint.png", maxParticles=140, duration=0.1, particleLifespan=0.85,
        particleLifespanVariance=0.1, angleVariance=180.0, speed=240.0, speedVariance=20.0,
        gravityy=-90.0, startParticleSize=40.0, finishParticleSize=12.0, startColorRed=1.0,
        startColorGreen=0.7, startColorBlue=0.4, startColorVarianceRed=0.0,
        startColorVarianceGreen=0.3, startColorVarianceBlue=0.6))
