/*
 * Reads, writes and converts RGBA8 pixels in place and flood-fills regions of an image. A fill
 * clamps its start into the picture, picks a rule object that tells boundary from fillable pixels,
 * and runs scanFill with it. That loop pops a seed, paints the horizontal span around it, and lets
 * searchRow push new seeds for the rows above and below until the stack is empty. Pixel addresses
 * are not range-checked, so coordinates must already lie inside the image.
 */
#include "toolkit/KQGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/image/Image.h"

namespace {

// The offset 4 x (y x w + x), computed in size_t so no picture overflows it.
const uint8_t* pixelAt(const engine::Image& image, int x, int y) {
  return image.getData() + 4 * (static_cast<size_t>(y) * static_cast<size_t>(image.getWidth()) + static_cast<size_t>(x));
}

uint8_t* pixelAt(engine::Image& image, int x, int y) {
  // as_const selects the const overload; without it this function would call itself without end.
  // Casting const away is allowed because the caller's image is not const.
  return const_cast<uint8_t*>(pixelAt(std::as_const(image), x, y));
}

uint32_t packed(const uint8_t* p) {
  uint32_t v;
  // memcpy avoids alignment and aliasing trouble. The number depends on the machine's byte order,
  // so compare it only with other packed values.
  std::memcpy(&v, p, 4);
  return v;
}

uint32_t packed(const engine::Color4B& c) {
  const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
  return packed(bytes);
}

int distance(const uint8_t* p, const uint8_t* q) {
  // The bytes are promoted to int before subtracting, so 10 - 250 gives -240 and counts as 240.
  return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) + std::abs(p[3] - q[3]);
}

// What stops the fill and what may seed it, decided per pixel: any colour
// of a list, within a tolerance.
class FillRule {
 public:
  FillRule(const engine::Color4B& fill, const std::vector<engine::Color4B>& boundaries, int tolerance)
      : fill_(packed(fill)), tolerance_(tolerance) {
    boundaries_.reserve(boundaries.size());
    for (const engine::Color4B& b : boundaries) boundaries_.push_back(Bytes{{b.r, b.g, b.b, b.a}});
  }

  bool isBoundary(const uint8_t* p) const {
    // Zero tolerance means an exact match, which one word compare per colour decides. A negative
    // tolerance matches nothing, since a distance is never below 0.
    if (tolerance_ == 0) {
      const uint32_t v = packed(p);
      for (const Bytes& b : boundaries_) {
        if (v == packed(b.c)) return true;
      }
      return false;
    }
    for (const Bytes& b : boundaries_) {
      if (distance(p, b.c) <= tolerance_) return true;
    }
    return false;
  }
  // Differs from the fill colour and is no boundary.
  bool isFillable(const uint8_t* p) const { return packed(p) != fill_ && !isBoundary(p); }
  void write(uint8_t* p) const { std::memcpy(p, &fill_, 4); }

 private:
  // A struct is needed because a vector cannot hold plain arrays.
  struct Bytes {
    uint8_t c[4];
  };
  uint32_t fill_;
  int tolerance_;
  std::vector<Bytes> boundaries_;
};

// The common case, one exact boundary colour, as two word compares.
class OneColourRule {
 public:
  OneColourRule(const engine::Color4B& fill, const engine::Color4B& boundary)
      : fill_(packed(fill)), boundary_(packed(boundary)) {}
  bool isBoundary(const uint8_t* p) const { return packed(p) == boundary_; }
  bool isFillable(const uint8_t* p) const {
    const uint32_t v = packed(p);
    return v != fill_ && v != boundary_;
  }
  void write(uint8_t* p) const { std::memcpy(p, &fill_, 4); }

 private:
  uint32_t fill_;
  uint32_t boundary_;
};

// Rows 0 and h - 1 never get seeds.
bool rowTakesSeeds(int y, int h) { return y > 0 && y < h - 1; }

// Pushes a seed after every run of fillable pixels of the row segment
// [left, right] (left <= right), or at the run's end when it reaches right.
template <class Rule>
void searchRow(const uint8_t* row, int left, int right, int y, KQGraphics::SeedStack& seeds, const Rule& rule) {
  const uint8_t* p = row + 4 * static_cast<size_t>(left);
  // -1 means that no run is open; column numbers are never negative.
  int lastFillable = -1;
  for (int x = left; x <= right; ++x, p += 4) {
    if (rule.isFillable(p)) {
      lastFillable = x;
    } else if (lastFillable >= 0) {
      // The seed may sit on a boundary pixel, because scanFill looks leftwards from the pixel
      // before it. With boundaries at 2 and 6 and pixels 3 to 5 open, the seed is 6; its scan
      // paints 5, 4, 3 and stops at once on the right.
      seeds.push_back({x, y});
      lastFillable = -1;
    }
  }
  // Here the seed is the run's own last pixel, so the rightward scan can go on past `right` and
  // follow the region under an overhang.
  if (lastFillable >= 0) seeds.push_back({lastFillable, y});
}

template <class Rule>
void scanFill(engine::Image& image, KQGraphics::Seed first, const Rule& rule) {
  const int w = image.getWidth();
  const int h = image.getHeight();
  const size_t stride = 4 * static_cast<size_t>(w);
  KQGraphics::SeedStack seeds;
  seeds.reserve(256);
  seeds.push_back(first);
  while (!seeds.empty()) {
    // Copied out, because the pushes below may reallocate the stack.
    const KQGraphics::Seed s = seeds.back();
    seeds.pop_back();
    uint8_t* row = pixelAt(image, 0, s.y);

    // Leftwards from the pixel before the seed, never into column 0.
    int left = s.x;
    for (int n = s.x - 1; n >= 1; --n) {
      uint8_t* p = row + 4 * static_cast<size_t>(n);
      if (rule.isBoundary(p)) break;
      rule.write(p);
      left = n;
    }
    // Rightwards from the seed itself, never into column w - 1.
    int right = s.x - 1;
    for (int i = s.x; i <= w - 2; ++i) {
      uint8_t* p = row + 4 * static_cast<size_t>(i);
      if (rule.isBoundary(p)) break;
      rule.write(p);
      right = i;
    }
    // Nothing was painted: a seed at 5 with boundaries at 4 and 5 leaves left 5 and right 4.
    if (left > right) continue;
    // The row test must come first, as it keeps row - stride and row + stride inside the image.
    // Pictures of one or two rows get no further seeds.
    if (rowTakesSeeds(s.y - 1, h)) searchRow(row - stride, left, right, s.y - 1, seeds, rule);
    if (rowTakesSeeds(s.y + 1, h)) searchRow(row + stride, left, right, s.y + 1, seeds, rule);
  }
}

// The seed's float coordinate moved into [0, side - 1] (NaN goes to the
// upper end, as fmin picks the number), then truncated.
int clampSeed(float v, int side) {
  // For side 100, -3.5 becomes 0, 42.9 becomes 42 and 250 becomes 99. The side must be at least 1.
  return static_cast<int>(std::fmax(0.0f, std::fmin(v, static_cast<float>(side - 1))));
}

}  // namespace

uint32_t KQGraphics::getImagePointColor(const engine::Image& image, int x, int y) {
  return packed(pixelAt(image, x, y));
}

void KQGraphics::getImagePointColor(const engine::Image& image, int x, int y, engine::Color4B& color) {
  const uint8_t* p = pixelAt(image, x, y);
  color = engine::Color4B(p[0], p[1], p[2], p[3]);
}

void KQGraphics::setImagePointColor(engine::Image& image, int x, int y, const engine::Color4B& color) {
  uint8_t* p = pixelAt(image, x, y);
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

void KQGraphics::blendAlpha(engine::Image& image) {
  uint8_t* p = image.getData();
  for (size_t i = 0; i + 3 < image.getDataLength(); i += 4) {
    const unsigned a = p[i + 3];
    // Channel 200 at alpha 128 gives 25600 / 255, cut to 100. Running this twice darkens the
    // picture twice.
    for (size_t c = 0; c < 3; ++c) p[i + c] = static_cast<uint8_t>(p[i + c] * a / 255);
  }
}

void KQGraphics::unblendAlpha(engine::Image& image) {
  uint8_t* p = image.getData();
  for (size_t i = 0; i + 3 < image.getDataLength(); i += 4) {
    const unsigned a = p[i + 3];
    // Avoids a division by zero.
    if (a == 0) continue;
    // 100 at alpha 128 comes back as 199, not 200, so a round trip can lose a little. The clamp
    // matters when a channel exceeds its alpha: 200 at alpha 100 would give 510.
    for (size_t c = 0; c < 3; ++c) p[i + c] = static_cast<uint8_t>(std::min(255u, p[i + c] * 255u / a));
  }
}

int KQGraphics::colorDistance(const engine::Color4B& a, const engine::Color4B& b) {
  const uint8_t p[4] = {a.r, a.g, a.b, a.a};
  const uint8_t q[4] = {b.r, b.g, b.b, b.a};
  return distance(p, q);
}

void KQGraphics::searchNewSeed(const engine::Image& image, SeedStack& seeds, int left, int right, int y,
                               const engine::Color4B& fill, const std::vector<engine::Color4B>& boundaries,
                               int tolerance) {
  // Only the row and the order of the limits are checked; left and right must lie inside the row.
  if (!rowTakesSeeds(y, image.getHeight()) || left > right) return;
  searchRow(pixelAt(image, 0, y), left, right, y, seeds, FillRule(fill, boundaries, tolerance));
}

void KQGraphics::fillColor(engine::Image& image, engine::Vec2 seed, const engine::Color4B& fill,
                           const engine::Color4B& boundary, int tolerance) {
  // The one-entry list still reaches the faster OneColourRule when the tolerance is 0.
  fillColor(image, seed, fill, std::vector<engine::Color4B>{boundary}, tolerance);
}

void KQGraphics::fillColor(engine::Image& image, engine::Vec2 seed, const engine::Color4B& fill,
                           const std::vector<engine::Color4B>& boundaries, int tolerance) {
  const int w = image.getWidth();
  const int h = image.getHeight();
  // Must precede the clamping, which needs at least one column and one row.
  if (image.isEmpty() || w <= 0 || h <= 0) return;
  const Seed first{clampSeed(seed.x, w), clampSeed(seed.y, h)};
  if (tolerance == 0 && boundaries.size() == 1) scanFill(image, first, OneColourRule(fill, boundaries[0]));
  else scanFill(image, first, FillRule(fill, boundaries, tolerance));
}
