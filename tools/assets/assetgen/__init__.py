"""Core of the Velmora asset-pack generator.

Modules under tools/assets/modules/ describe what they produce through a
Context (assetgen.context); this package holds the shared writers and drawing
helpers they use, so new art only ever adds a module.
"""
