/*
 * Builds a row of dots from stored pictures, spacing and count, and marks one of them with a
 * separate sprite. Changing the pictures or the count rebuilds the whole row, and until both are
 * known the rebuild only clears it, so they may be set in either order. Dots carry their index as
 * tag, which is how a selection finds them.
 */
#include "toolkit/widgets/KQTrackBar.h"

bool KQTrackBar::init() {
  if (!KQLayer::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  ignoreAnchorPointForPosition(false);
  return true;
}

void KQTrackBar::setSpriteFile(const std::string& dotFile, const std::string& selectedDotFile, float scale,
                               float spacing) {
  dotFile_ = dotFile;
  selectedDotFile_ = selectedDotFile;
  dotScale_ = scale;
  spacing_ = spacing;
  recreateSprites();
}

void KQTrackBar::setCount(int n) {
  if (n <= 0) return;
  count_ = n;
  recreateSprites();
  // With n = 1 index 1 is out of range, so the selection that recreateSprites restored stands.
  setSelectIndex(1);
}

void KQTrackBar::recreateSprites() {
  // Saved first, because the reset below would lose it.
  const int selected = selectedIndex_;
  removeAllChildren(true);
  marker_ = nullptr;
  selectedIndex_ = -1;
  if (count_ < 1 || dotFile_.empty()) return;
  KQSprite* marker = KQSprite::create(selectedDotFile_);
  if (!marker) return;  // logged by the sprite factory
  marker_ = marker;
  marker->setScale(dotScale_);
  marker->setAnchorPoint({0, 0});
  marker->setVisible(false);
  addChild(marker, 1, MARKER_TAG);
  const engine::Size size = marker->getBoundingBox().size;
  // Five dots 10 wide with spacing 4 take 5 x 10 + 4 x 4 = 66. The marker's scaled width sets the
  // pitch, not the dots' own.
  setContentSize({count_ * size.width + (count_ - 1) * spacing_, size.height});
  for (int i = 0; i < count_; ++i) {
    KQSprite* dot = KQSprite::create(dotFile_);
    if (!dot) continue;
    dot->setScale(dotScale_);
    dot->setAnchorPoint({0, 0});
    dot->setPosition(static_cast<float>(i) * (size.width + spacing_), 0);
    addChild(dot, 0, i);
  }
  // The new dots show the same selection (an index past the new count is dropped).
  setSelectIndex(selected);
}

void KQTrackBar::setSelectIndex(int index) {
  if (index < 0 || index >= count_ || !marker_) return;
  if (engine::Node* previous = selectedIndex_ >= 0 ? getChildByTag(selectedIndex_) : nullptr) previous->setVisible(true);
  engine::Node* dot = getChildByTag(index);
  if (dot) marker_->setPosition(dot->getPosition());
  marker_->setVisible(true);
  selectedIndex_ = index;
  // Hidden last: when the same index is selected again, the line that shows the previous dot has
  // just shown this one.
  if (dot) dot->setVisible(false);
}

KQBase* KQTrackBar::clone(bool /*copyAll*/, bool /*deep*/) {
  KQTrackBar* copy = create();
  if (!copy) return nullptr;
  copyProperties(this, copy, true);
  copy->dotFile_ = dotFile_;
  copy->selectedDotFile_ = selectedDotFile_;
  copy->dotScale_ = dotScale_;
  copy->spacing_ = spacing_;
  copy->count_ = count_;
  copy->recreateSprites();
  // The copy starts with no selection, so its rebuild has none to restore.
  copy->setSelectIndex(selectedIndex_);
  return copy;
}
