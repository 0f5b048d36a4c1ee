// KQScrollLayer: arrow buttons, the page-dot bar, backgrounds, fades and
// visibility.
#include "engine/scene/GradientLayer.h"
#include "toolkit/KQUtils.h"
#include "toolkit/widgets/KQScrollLayer.h"

// ---- Arrow buttons ------------------------------------------------------------------------------------

void KQScrollLayer::makeScrollButtons(const std::string& leftFile, const std::string& rightFile, float scale,
                                      const char* sound, engine::Node* parent, float leftX, float leftY, float rightX,
                                      float rightY) {
  // An earlier pair goes first, so calling again replaces the buttons instead of adding more.
  removeScrollButton();
  buttonSound_ = sound ? sound : "";
  // Without a parent of its own yet, the strip holds its buttons itself.
  engine::Node* holder = parent ? parent : (getParent() ? getParent() : this);
  const bool horizontal = isHScrollbox();
  const engine::Rect& w = scrollRect_;
  auto make = [&](const std::string& file, int tag, float x, float y, bool left) -> KQSprite* {
    KQSprite* button = KQSprite::create(file);
    if (!button) return nullptr;
    button->setScale(scale);
    button->setTag(tag);
    // Hidden until updateScrollButtons, at the end, decides by the strip's position.
    button->setVisible(false);
    button->swallowTouches = true;
    // Two steps from the strip's priority, where the items are one step from it.
    button->touchPriority = touchPriority - 2;
    button->setOnClick(this, &KQScrollLayer::onScrollButtonClick);
    // Decided once, at creation: pageMode must be set by now, and showScrollButton binds the
    // handler before calling this. In free scrolling a button without a handler takes no clicks.
    button->clickAble = pageMode || onButtonClick_.isSet();
    // Position 0, 0 asks for the default place, flush with the window's edge and centred across
    // it. In a window from 0 to 480, buttons 40 wide after scaling sit at x 20 and 460. On a
    // vertical strip "left" is the top button.
    if (x == 0 && y == 0) {
      const engine::Size size = button->getBoundingBox().size;
      if (horizontal) {
        x = left ? w.minX() + size.width / 2 : w.maxX() - size.width / 2;
        y = w.midY();
      } else {
        x = w.midX();
        y = left ? w.maxY() - size.height / 2 : w.minY() + size.height / 2;
      }
    }
    button->setPosition(x, y);
    holder->addChild(button, BUTTON_Z, tag);
    return button;
  };
  leftButton_ = make(leftFile, LEFT_BUTTON_TAG, leftX, leftY, true);
  rightButton_ = make(rightFile, RIGHT_BUTTON_TAG, rightX, rightY, false);
  updateScrollButtons(axisOf(getPosition()));
}

void KQScrollLayer::removeScrollButton() {
  // The buttons may hang in another node, so each is taken out of its holder before the reference
  // is dropped.
  if (leftButton_) leftButton_->removeFromParent(true);
  if (rightButton_) rightButton_->removeFromParent(true);
  leftButton_ = nullptr;
  rightButton_ = nullptr;
}

// Takes the position as a parameter because showPage passes the place the strip is heading for.
void KQScrollLayer::updateScrollButtons(float position) {
  bool left = true, right = true;
  // When pages wrap there is no end, so both arrows stay. Otherwise an arrow goes at its own end:
  // with limits -520 to 0, a horizontal strip shows only the right one at 0, both at -200 and only
  // the left one at -520. Content that fits the window shows neither.
  if (pageScrollAni_ && !pageWrap) {
    const float lo = getMinPosition(), hi = getMaxPosition();
    if (isHScrollbox()) {
      left = position < hi;
      right = position > lo;
    } else {
      left = position > lo;
      right = position < hi;
    }
  }
  if (leftButton_) leftButton_->setVisible(left);
  if (rightButton_) rightButton_->setVisible(right);
}

void KQScrollLayer::setScrollButtonVisible(bool visible) {
  if (visible) {
    // Showing does not force both arrows on; an arrow at its end of the strip stays hidden.
    updateScrollButtons(axisOf(getPosition()));
    return;
  }
  if (leftButton_) leftButton_->setVisible(false);
  if (rightButton_) rightButton_->setVisible(false);
}

void KQScrollLayer::onScrollButtonClick(engine::Node* button, const engine::Touch& touch) {
  if (!button) return;
  // In free scrolling the strip does not move here; the click goes on to the handler.
  if (pageMode) {
    if (button->getTag() == LEFT_BUTTON_TAG) showPrevPage();
    else if (button->getTag() == RIGHT_BUTTON_TAG) showNextPage();
  }
  // Effects are played by key, the file's base name.
  if (!buttonSound_.empty()) KQUtils::playEffect(KQUtils::getFileBaseName(buttonSound_), false);
  // Called last, so in page mode the handler already finds the new page as the current one.
  onButtonClick_(button, touch);
}

void KQScrollLayer::setVisible(bool visible) {
  KQLayer::setVisible(visible);
  // Arrows held by another parent would not follow the strip's visibility by themselves.
  setScrollButtonVisible(visible);
}

// ---- Page dots ------------------------------------------------------------------------------------------

void KQScrollLayer::setPageChangedTrackbar(KQTrackBar* trackBar) {
  trackBar_ = trackBar;
  if (!trackBar) return;
  // The page count is read now, so attach the bar after the items are laid out. Later page changes
  // reach it through showPage. A single page shows no dots.
  trackBar->setCount(pageCount_);
  trackBar->setSelectIndex(currentPage_);
  trackBar->setVisible(pageCount_ > 1);
}

// ---- Backgrounds ------------------------------------------------------------------------------------------

void KQScrollLayer::setBackground(KQBase* background, float x, float y) {
  // The background is a child of the strip and scrolls with it. A new one replaces the old, and
  // null just removes it.
  if (background_) background_->removeFromParent(true);
  background_ = nullptr;
  if (!background) return;
  engine::Node* node = background->nodeInstance();
  node->setPosition(x, y);
  addChild(node, BACKGROUND_Z);
  background_ = node;
}

void KQScrollLayer::setBackgroundColor(engine::Color4B color) { setBackgroundGradientColor(color, color, {0, -1}); }

void KQScrollLayer::setBackgroundGradientColor(engine::Color4B start, engine::Color4B end, engine::Vec2 direction) {
  // An existing gradient only changes its colours and direction; its size stays as it was made. A
  // new layout drops it, and the next call then measures the new content.
  if (gradient_) {
    gradient_->setStartColor(start);
    gradient_->setEndColor(end);
    gradient_->setVector(direction);
    return;
  }
  engine::GradientLayer* gradient = engine::GradientLayer::create(start, end, direction);
  if (!gradient) return;
  // The content plus one window on each side along the axis.
  const engine::Rect& w = scrollRect_;
  if (isHScrollbox()) {
    // Window 0 to 480 with content 1000 gives a width of 1960, from -480 to 1480, so the colour
    // still fills the window when the strip is pulled past an end.
    gradient->setContentSize({contentSize_.width + 2 * w.size.width, w.size.height});
    gradient->setPosition(w.minX() - w.size.width, w.minY());
  } else {
    gradient->setContentSize({w.size.width, contentSize_.height + 2 * w.size.height});
    // Placed by its top edge: window 0 to 600 with content 900 gives height 2100, from 1200 down
    // to -900.
    gradient->setPosition(w.minX(), w.maxY() + w.size.height - gradient->getContentSize().height);
  }
  addChild(gradient, GRADIENT_Z);
  gradient_ = gradient;
}

// ---- Fades ----------------------------------------------------------------------------------------------------

void KQScrollLayer::runActionFadeIn(float duration, float delay, bool whenHidden) {
  KQLayer::runActionFadeIn(duration, delay, whenHidden, 1, true);
  // The arrows may belong to another parent, so they are faded separately. One hidden at its end
  // of the strip is left out and stays hidden.
  for (KQSprite* button : {leftButton_.get(), rightButton_.get()}) {
    if (button && button->isVisible()) button->runActionFadeIn(duration, delay, false, 0, true);
  }
}

void KQScrollLayer::runActionFadeOut(float duration, float delay) {
  KQLayer::runActionFadeOut(duration, delay, false, 1, true);
  for (KQSprite* button : {leftButton_.get(), rightButton_.get()}) {
    if (button && button->isVisible()) button->runActionFadeOut(duration, delay, false, 0, true);
  }
}
