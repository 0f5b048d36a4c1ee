/*
 * Fixes the strip to vertical movement, leaves paging to the inherited axis helper and caps item
 * targets at the maximum position.
 */
#include "toolkit/widgets/KQVScrollLayer.h"

#include <algorithm>

KQVScrollLayer::KQVScrollLayer() {
  moveX = false;
  moveY = true;
}

bool KQVScrollLayer::getPageItems(int page, int& first, int& last, float& offset) {
  return pageItemsAlongAxis(page, first, last, offset);
}

float KQVScrollLayer::getItemScrollPosition(int n) { return std::min(extentThrough(n), getMaxPosition()); }
