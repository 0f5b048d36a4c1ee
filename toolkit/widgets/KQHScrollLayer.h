// KQHScrollLayer: a scroll layer whose strip runs and moves horizontally.
#pragma once

#include "toolkit/widgets/KQScrollLayer.h"

class KQHScrollLayer : public KQScrollLayer {
 public:
  static KQHScrollLayer* create() { return engine::createDefault<KQHScrollLayer>(); }
  KQHScrollLayer();

  bool isHScrollbox() const override { return true; }
  bool getPageItems(int page, int& first, int& last, float& offset) override;
  // -max(sum of (width + spacing) over items 0 .. n, min position).
  float getItemScrollPosition(int n) override;
};
