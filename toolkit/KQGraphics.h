// KQGraphics: pixel operations on images (RGBA8, four bytes a pixel, rows
// top first): single pixels, straight <-> premultiplied alpha, and a
// scan-line seed flood fill bounded by a list of colours. Static operations
// only; the image belongs to the caller. Any thread (no engine state).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {
class Image;
}

class KQGraphics {
 public:
  // A pixel position waiting on the fill's stack.
  struct Seed {
    int x = 0, y = 0;
    constexpr bool operator==(const Seed&) const = default;
  };
  // Last in, first out: the fill keeps its pending seeds here, on the heap,
  // so no picture is too large for it.
  using SeedStack = std::vector<Seed>;

  // ---- Single pixels (no bounds checks: pass coordinates inside the image) ----
  // The four bytes R, G, B, A in memory order, as one value.
  static uint32_t getImagePointColor(const engine::Image& image, int x, int y);
  static void getImagePointColor(const engine::Image& image, int x, int y, engine::Color4B& color);
  static void setImagePointColor(engine::Image& image, int x, int y, const engine::Color4B& color);

  // ---- Alpha --------------------------------------------------------------------
  // Premultiplies: R, G and B each become truncate(channel x A / 255).
  static void blendAlpha(engine::Image& image);
  // Back to straight alpha: channel x 255 / A (clamped to 255) for A > 0;
  // fully transparent pixels are left as they are.
  static void unblendAlpha(engine::Image& image);

  // ---- Flood fill -------------------------------------------------------------------
  // |dR| + |dG| + |dB| + |dA| (0 .. 1020).
  static int colorDistance(const engine::Color4B& a, const engine::Color4B& b);
  // Fills from `seed` (moved into the image first, then truncated) with
  // `fill`, stopping at pixels within `tolerance` of any boundary colour.
  // Column w - 1 is never written, column 0 only in rows whose seed lies
  // there, the first and last rows only when the first seed does. An empty
  // image is left alone.
  static void fillColor(engine::Image& image, engine::Vec2 seed, const engine::Color4B& fill,
                        const std::vector<engine::Color4B>& boundaries, int tolerance);
  static void fillColor(engine::Image& image, engine::Vec2 seed, const engine::Color4B& fill,
                        const engine::Color4B& boundary, int tolerance);
  // Pushes a seed for every run of fillable pixels (not the fill colour, not
  // a boundary) in row y between left and right: the pixel just after the
  // run, or the run's last pixel when it reaches `right`. Rows 0 and h - 1
  // never get seeds.
  static void searchNewSeed(const engine::Image& image, SeedStack& seeds, int left, int right, int y,
                            const engine::Color4B& fill, const std::vector<engine::Color4B>& boundaries,
                            int tolerance);
};
