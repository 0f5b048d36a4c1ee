// KQVScrollLayer: a scroll layer whose strip runs top to bottom and moves vertically.
#pragma once

#include "toolkit/widgets/KQScrollLayer.h"

class KQVScrollLayer : public KQScrollLayer {
 public:
  static KQVScrollLayer* create() { return engine::createDefault<KQVScrollLayer>(); }
  KQVScrollLayer();

  bool isHScrollbox() const override { return false; }
  bool getPageItems(int page, int& first, int& last, float& offset) override;
  // min(sum of (height + spacing) over items 0 .. n, max position).
  float getItemScrollPosition(int n) override;
};
