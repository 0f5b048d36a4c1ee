/*
 * Fixes the scroll layer's movement to the horizontal axis and answers its position queries along
 * it.
 */
#include "toolkit/widgets/KQHScrollLayer.h"

#include <algorithm>

KQHScrollLayer::KQHScrollLayer() {
  moveX = true;
  moveY = false;
}

bool KQHScrollLayer::getPageItems(int page, int& first, int& last, float& offset) {
  return pageItemsAlongAxis(page, first, last, offset);
}

// An extent of 300 with a minimum position of 120 gives -300; a minimum of 400 gives -400.
float KQHScrollLayer::getItemScrollPosition(int n) { return -std::max(extentThrough(n), getMinPosition()); }
