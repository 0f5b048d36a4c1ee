// KQPen: colour modes — a fixed colour, a random palette colour per stamp,
// or a gradient that walks through the palette a few stamps per entry.
#include <algorithm>

#include "engine/sprite/Sprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/paint/KQPen.h"

void KQPen::setPenColorArray(const engine::Color3B* colors, int count) {
  // The gradient position is not reset here; smoothColor takes it modulo the new size, so an index
  // from a longer palette stays in range. With no palette, random colours come from the full RGB
  // range and the gradient calls do nothing.
  palette_.clear();
  if (colors && count > 0) palette_.assign(colors, colors + count);
}

void KQPen::randomPenColor(int index) {
  if (smoothColorEveryPoint_) {
    randomSmoothPenColor();
    return;
  }
  engine::Color3B color;
  if (!palette_.empty()) {
    color = palette_[static_cast<size_t>(KQUtils::randomInt(static_cast<int>(palette_.size())))];
  } else {
    color = {static_cast<uint8_t>(KQUtils::randomInt(256)), static_cast<uint8_t>(KQUtils::randomInt(256)),
             static_cast<uint8_t>(KQUtils::randomInt(256))};
  }
  setPenColor(color, index);
}

void KQPen::setSmoothPenColorEveryPoint(bool on, int steps) {
  smoothSteps_ = steps;
  smoothColorEveryPoint_ = on;
  if (on) randomSmoothPenColor();
}

void KQPen::randomSmoothPenColor() {
  if (palette_.empty()) return;
  smoothColorIndex_ = KQUtils::randomInt(static_cast<int>(palette_.size()));
  smoothStep_ = KQUtils::randomInt(smoothSteps());
}

// Needs a non-empty palette, since it divides by its size; the callers check this first. The last
// entry blends towards the first.
engine::Color3B KQPen::smoothColor() const {
  const size_t count = palette_.size();
  const engine::Color3B from = palette_[static_cast<size_t>(smoothColorIndex_) % count];
  const engine::Color3B to = palette_[(static_cast<size_t>(smoothColorIndex_) + 1) % count];
  const int steps = smoothSteps();
  auto mix = [&](uint8_t a, uint8_t b) {
    // From 100 to 200, step 1 of 4 gives 125. The clamp matters for negative steps, which
    // setSmoothPenColor can store and which extrapolate away from the second colour.
    return static_cast<uint8_t>(std::clamp(a + (b - a) * smoothStep_ / steps, 0, 255));
  };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b)};
}

void KQPen::nextSmoothPenColor(int index) {
  if (palette_.empty()) return;
  // The step runs from 0 through the full count, so 2 steps take three stamps per entry, and the
  // last of them already has the next entry's colour.
  if (++smoothStep_ > smoothSteps()) {
    smoothStep_ = 0;
    smoothColorIndex_ = (smoothColorIndex_ + 1) % static_cast<int>(palette_.size());
  }
  setPenColor(smoothColor(), index);
}

void KQPen::setSmoothPenColor(int colorIndex, int step) {
  if (palette_.empty()) return;
  const int steps = smoothSteps();
  const int count = static_cast<int>(palette_.size());
  if (step > steps || step < -steps) {
    colorIndex += step / steps;
    step %= steps;
    if (step <= 0) step += steps;
  }
  colorIndex %= count;
  // The remainder keeps the sign of the dividend: with 3 colours, index -1 stays -1 and becomes 2
  // here.
  if (colorIndex < 0) colorIndex += count;
  smoothColorIndex_ = colorIndex;
  smoothStep_ = step;
  setPenColor(smoothColor(), 0);
}

void KQPen::backupPenColor() {
  // The gradient position is saved with the colour, so the gradient resumes where it was after
  // restorePenColor.
  backupColor_ = getPenColor(0);
  backupColorIndex_ = smoothColorIndex_;
  backupStep_ = smoothStep_;
}

void KQPen::restorePenColor() {
  setPenColor(backupColor_, 0);
  smoothColorIndex_ = backupColorIndex_;
  smoothStep_ = backupStep_;
}
